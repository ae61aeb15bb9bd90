#pragma once

// Places a save can be sent to that are not an ordinary writable folder: a
// real file system that is full, and device nodes of the test's own (POSIX
// only: mount, mknod; the tests that use them skip elsewhere); on Windows a
// file that another process holds open and a read-only file.

#include "HeldOpenFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace hmk::test {

#ifdef _WIN32

// Windows mounts no small file system for a test and has no device nodes
// among files.
class FullFileSystem
{
public:
    bool ok() const { return false; }
    QString skipReason() const
    {
        return QStringLiteral("a small full file system needs mount(2), which Windows lacks");
    }
    QString path(const QString&) const { return {}; }
    bool fill() { return false; }
    QStringList entries() const { return {}; }
};

inline QString characterDevice(const QString&, const QString&, unsigned, QString& skip)
{
    skip = QStringLiteral("Windows has no device nodes among files");
    return {};
}

inline bool isCharacterDevice(const QString&)
{
    return false;
}

// Sets or clears the read-only attribute of a file.
inline bool setReadOnly(const QString& path, bool readOnly)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    return SetFileAttributesW(name.c_str(), readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                                     : attributes & ~FILE_ATTRIBUTE_READONLY);
}

#else

// A small tmpfs mounted on a temporary folder, which fill() then fills to
// the last block: the full disk a save meets in the field. Mounting needs
// root; skipReason() says why there is none.
class FullFileSystem
{
public:
    FullFileSystem()
    {
        if (::geteuid() != 0) {
            skip_ = QStringLiteral("mounting a small full file system needs root");
            return;
        }
        if (!dir_.isValid()) {
            skip_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray where = QFile::encodeName(dir_.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            skip_ = QStringLiteral("this system refuses to mount a tmpfs: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool ok() const { return mounted_; }
    QString skipReason() const { return skip_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Takes every free block with a filler file; true when the file system
    // then refuses the next byte.
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(512, 'f');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i) {
            if (::write(fd, block.constData(), size_t(block.size())) < 0)
                full = errno == ENOSPC;
        }
        for (int i = 0; i < 1000 && full; ++i) {
            if (::write(fd, block.constData(), 1) < 0)
                break;
        }
        ::close(fd);
        return full;
    }

    // The names in the file system besides the filler.
    QStringList entries() const
    {
        QStringList names =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString skip_;
};

// A character device that behaves as /dev/null (minor 3) or /dev/full
// (minor 7). As root it is a node of its own in `folder`, made with mknod,
// so that a program that wrongly replaces it cannot harm the system's one;
// a user gets the system's node, which a user cannot replace. Empty, with
// `skip` set, when there is neither.
inline QString characterDevice(const QString& folder, const QString& name, unsigned minor,
                               QString& skip)
{
    const QString system = minor == 3 ? QStringLiteral("/dev/null") : QStringLiteral("/dev/full");
    if (::geteuid() != 0) {
        if (QFile::exists(system))
            return system;
        skip = QStringLiteral("this system has no %1").arg(system);
        return {};
    }
    const QString own = QDir(folder).filePath(name);
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
        skip = QStringLiteral("mknod refused a device node of the test's own: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    return own;
}

// True when `path` is still a character device.
inline bool isCharacterDevice(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

#endif

} // namespace hmk::test
