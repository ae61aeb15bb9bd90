#pragma once

// The words the system gives for a failed call, as the program's messages
// quote them after the file's name: strerror's on POSIX, FormatMessage's
// (through Qt) on Windows. A test names the error of each system, so that
// it checks the reason on both.

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace hmk {

inline QString systemReason([[maybe_unused]] int posixError, [[maybe_unused]] int windowsError)
{
#ifdef Q_OS_WIN
    return qt_error_string(windowsError);
#else
    return QString::fromLocal8Bit(std::strerror(posixError));
#endif
}

// Windows error codes (winerror.h), named here so that a test needs no
// windows.h.
enum WindowsError : int
{
    WinFileNotFound = 2,
    WinPathNotFound = 3,
    WinAccessDenied = 5,
    WinSharingViolation = 32,
    WinDiskFull = 112,
};

} // namespace hmk
