#pragma once

// A file held open by another program, as an editor, a virus scanner or a
// second copy of the tool holds it on Windows: another process
// (hmk_holdfile) opens it with no sharing, so that nobody else may read,
// write, replace or delete it until it lets go. Windows only; the POSIX
// fixtures are FIFOs and permissions instead.

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>
#include <QProcess>
#include <QString>

namespace hmk {

// While it lives, `path` (made empty when missing) is held open.
class HeldOpenFile
{
public:
    explicit HeldOpenFile(const QString& path)
    {
        holder_.start(QStringLiteral(HMK_HOLDFILE), {QDir::toNativeSeparators(path)});
        held_ = holder_.waitForReadyRead(30000) && holder_.readLine().startsWith("held");
    }
    ~HeldOpenFile()
    {
        holder_.closeWriteChannel();
        if (!holder_.waitForFinished(10000))
            holder_.kill();
    }
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

    bool held() const { return held_; }

private:
    QProcess holder_;
    bool held_ = false;
};

} // namespace hmk

#endif
