#pragma once

// A file held open by another program, as an editor, a virus scanner or a
// second copy of the tool holds it on Windows: opened with no sharing, so
// that nobody else may read, write, replace or delete it until it is closed.
// The sharing check is the same whichever process holds the handle, so the
// test holds it itself. Windows only; the POSIX fixtures are FIFOs and
// permissions instead.

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>
#include <QString>

#include <qt_windows.h>

namespace hmk {

class HeldOpenFile
{
public:
    explicit HeldOpenFile(const QString& path)
        : handle_(
              CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr))
    {}
    ~HeldOpenFile()
    {
        if (isOpen())
            CloseHandle(handle_);
    }
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

} // namespace hmk

#endif
