// Writing a file whole on POSIX systems: write(2), fsync(2) and rename(2),
// with flock(2) telling a live save's temporary file from a stale one.

#include "SafeFile.h"

#include "SafeFilePlatform.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hmk {

namespace {

// Links are followed up to the limit open(2) has on Linux; a longer chain is
// taken for a loop, as open(2) takes it.
constexpr int MaxLinks = 40;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a name finally stands for, its links followed.
struct Target
{
    QByteArray path;
    bool exists = false;
    struct stat st = {};
    int error = 0; // errno when the name cannot be followed to its end
};

Target resolve(const QString& name)
{
    Target target;
    target.path = QFile::encodeName(name);
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(target.path.constData(), &st) != 0) {
            // No such file yet (or a link to nothing: the file is made where
            // the link points). Other errors (a folder of the name that is a
            // file, one that may not be searched) are the reason.
            if (errno != ENOENT)
                target.error = errno;
            return target;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.exists = true;
            target.st = st;
            return target;
        }
        if (links == MaxLinks) {
            target.error = ELOOP;
            return target;
        }
        QByteArray link(4096, '\0');
        const ssize_t length = ::readlink(target.path.constData(), link.data(), link.size());
        if (length < 0 || length == link.size()) {
            target.error = length < 0 ? errno : ENAMETOOLONG;
            return target;
        }
        link.truncate(length);
        target.path = link.startsWith('/') ? link : folderOf(target.path) + '/' + link;
    }
}

// 0, or the errno of the write that failed. A short write is tried again, so
// that the system says why it stopped (a full disk) instead of the file
// ending early without an error.
int writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        left -= written;
    }
    return 0;
}

// Removes the temporary files of `fileName` in `folder` that no save is
// writing: a save holds a lock on its temporary file until it has renamed
// it, and the system releases the lock of a process that died.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& fileName)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QString target = QFile::decodeName(fileName);
    while (const dirent* entry = ::readdir(dir)) {
        // Every temporary's name begins with a dot; the other names are
        // passed over before decoding, which in a folder of many files
        // (a table's output) would otherwise cost each save the most.
        if (entry->d_name[0] != '.' || !isSaveTemporaryOf(QFile::decodeName(entry->d_name), target))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// The rename is on the disk only once the folder is; a system without that
// (or a folder that cannot be opened) still has the file renamed.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new temporary name for `fileName` in `folder`.
QByteArray temporaryPath(const QByteArray& folder, const QByteArray& fileName)
{
    return folder + '/' +
           QFile::encodeName(
               safefile::temporaryName(QFile::decodeName(fileName), safefile::randomSuffix()));
}

// A file of its own name beside the target: -1 with errno when none can be
// made there.
int createNamed(const QByteArray& folder, const QByteArray& fileName, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryPath(folder, fileName);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the unnamed file `fd` a temporary name, so that it can be renamed
// over the target. False when the system cannot (no /proc).
bool nameUnnamed(int fd, const QByteArray& folder, const QByteArray& fileName,
                 QByteArray& temporary)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryPath(folder, fileName);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

Expected<> replaceAtomically(const QString& name, const Target& target, QByteArrayView bytes)
{
    const QByteArray folder = folderOf(target.path);
    const QByteArray fileName = fileNameOf(target.path);
    removeStaleTemporaries(folder, fileName);

    // Where the system has them, the bytes go to an unnamed file first, so
    // that a save killed while writing leaves nothing at all; it is named
    // only for the rename. Elsewhere the named temporary file is made at
    // once, and a killed save leaves it for the next save to remove.
    for (const bool unnamed : {true, false}) {
        QByteArray temporary;
        int fd = -1;
        if (unnamed) {
#ifdef O_TMPFILE
            fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
            if (fd < 0)
                continue;
        } else {
            fd = createNamed(folder, fileName, temporary);
            if (fd < 0)
                return safefile::writeFailure(name, systemReason(errno));
        }
        // Held until the rename is done, so that no other save takes the
        // file for a stale one. A file system without locks still gets the
        // file.
        ::flock(fd, LOCK_EX);
        if (target.exists)
            ::fchmod(fd, target.st.st_mode & 07777);

        int error = writeAll(fd, bytes);
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        if (error == 0 && unnamed && !nameUnnamed(fd, folder, fileName, temporary)) {
            ::close(fd);
            continue;
        }
        if (error == 0 && ::rename(temporary.constData(), target.path.constData()) != 0)
            error = errno;
        if (error != 0 && !temporary.isEmpty())
            ::unlink(temporary.constData());
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0)
            return safefile::writeFailure(name, systemReason(error));
        syncFolder(folder);
        return {};
    }
    return safefile::writeFailure(name, systemReason(EIO));
}

Expected<> writeDeviceInPlace(const QString& name, const Target& target, QByteArrayView bytes)
{
    // Not waiting in open(2): should the name have become a pipe meanwhile,
    // it is refused below instead of blocking.
    const int fd = ::open(target.path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return safefile::writeFailure(name, systemReason(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) {
        ::close(fd);
        return safefile::writeFailure(name, translated(NotRegularFileReason));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return safefile::writeFailure(name, systemReason(error));
    return {};
}

// The reason a target that exists cannot take the file, or nothing.
QString refusal(const Target& target)
{
    if (target.error != 0)
        return systemReason(target.error);
    if (!target.exists)
        return {};
    if (S_ISDIR(target.st.st_mode))
        return translated(IsFolderReason);
    if (!S_ISREG(target.st.st_mode) && !S_ISCHR(target.st.st_mode) && !S_ISBLK(target.st.st_mode))
        return translated(NotRegularFileReason);
    return {};
}

} // namespace

Expected<> writeFileWhole(const QString& path, QByteArrayView bytes)
{
    const Target target = resolve(path);
    if (const QString reason = refusal(target); !reason.isEmpty())
        return safefile::writeFailure(path, reason);
    if (target.exists && !S_ISREG(target.st.st_mode))
        return writeDeviceInPlace(path, target, bytes);
    return replaceAtomically(path, target, bytes);
}

Expected<> checkWriteTarget(const QString& path)
{
    if (const QString reason = refusal(resolve(path)); !reason.isEmpty())
        return safefile::writeFailure(path, reason);
    return {};
}

} // namespace hmk
