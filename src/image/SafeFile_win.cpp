// Writing a file whole on Windows: the bytes go to a temporary file beside
// the target (named as on every system), which is flushed to the disk and
// then put in the target's place by ReplaceFileW, which keeps the target's
// attributes and permissions, or by MoveFileExW for a new name. Windows has
// no device nodes among files and no pipes in folders; what it has instead is
// a file that another program holds open, which cannot be replaced while it
// does.

#include "SafeFile.h"

#include "SafeFilePlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <string>

#include <windows.h>

namespace hmk {

namespace {

constexpr Text InUseReason = HMK_TEXT("Messages", "另一个程序正打开着这个文件，请关闭它后再试");
constexpr Text ReadOnlyReason = HMK_TEXT("Messages", "这个文件是只读的");

// A virus scanner or an indexer opens a new file for a moment; a save that
// meets one waits this long before it says that another program has the
// file.
constexpr int BusyRetries = 20;
constexpr unsigned long BusyWaitMs = 50;

std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

QString systemReason(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString reason = n > 0 ? QString::fromWCharArray(buffer, int(n)).trimmed()
                           : QStringLiteral("error %1").arg(error);
    if (buffer)
        LocalFree(buffer);
    return reason;
}

bool isBusy(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_USER_MAPPED_FILE;
}

QString reasonFor(DWORD error)
{
    return isBusy(error) ? translated(InUseReason) : systemReason(error);
}

// The target as Windows names it: its folder and file name with native
// separators, so that a network path (\\server\share\...) and a drive
// letter stay what they are.
struct Target
{
    QString folder; // ends without a separator, except a drive's root ("C:\")
    QString fileName;
    QString path;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    DWORD error = 0; // why the attributes could not be read, when not "no such file"
    bool exists() const { return attributes != INVALID_FILE_ATTRIBUTES; }
};

QString inFolder(const Target& target, const QString& fileName)
{
    return target.folder.endsWith(QLatin1Char('\\')) ? target.folder + fileName
                                                     : target.folder + QLatin1Char('\\') + fileName;
}

Target resolve(const QString& name)
{
    Target target;
    const QFileInfo info(name);
    target.folder = QDir::toNativeSeparators(info.absolutePath());
    target.fileName = info.fileName();
    target.path = inFolder(target, target.fileName);
    target.attributes = GetFileAttributesW(wide(target.path).c_str());
    if (!target.exists()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            target.error = error;
    }
    return target;
}

// The reason a target cannot take the file before anything is written, or
// nothing.
QString refusal(const Target& target)
{
    if (target.error != 0)
        return systemReason(target.error);
    if (!target.exists())
        return {};
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY)
        return translated(IsFolderReason);
    if (target.attributes & FILE_ATTRIBUTE_READONLY)
        return translated(ReadOnlyReason);
    return {};
}

// Whether another program holds the existing target open so that it cannot
// be replaced, asked by opening it as the replacement will: for deleting,
// sharing everything. Waits briefly for one that lets it go.
DWORD waitUntilFree(const Target& target)
{
    for (int attempt = 0;; ++attempt) {
        const HANDLE h = CreateFileW(wide(target.path).c_str(), DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return 0;
        }
        const DWORD error = GetLastError();
        if (!isBusy(error) || attempt == BusyRetries)
            return error;
        QThread::msleep(BusyWaitMs);
    }
}

// Removes the temporary files of the target that no save is writing: a save
// holds its temporary file open without letting it be deleted until it is
// put in place, and Windows closes the files of a process that died.
void removeStaleTemporaries(const Target& target)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(
        wide(inFolder(target, QLatin1Char('.') + target.fileName + QStringLiteral(".*.tmp")))
            .c_str(),
        &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            isSaveTemporaryOf(name, target.fileName))
            DeleteFileW(wide(inFolder(target, name)).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// 0, or the error of the write that failed.
DWORD writeAll(HANDLE h, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        data += written;
        left -= written;
    }
    return 0;
}

// Puts the temporary file in the target's place, trying again while
// another program has the target open for a moment.
DWORD replace(const Target& target, const QString& temporary)
{
    for (int attempt = 0;; ++attempt) {
        BOOL done;
        if (GetFileAttributesW(wide(target.path).c_str()) != INVALID_FILE_ATTRIBUTES)
            done = ReplaceFileW(wide(target.path).c_str(), wide(temporary).c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        else
            done = MoveFileExW(wide(temporary).c_str(), wide(target.path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (done)
            return 0;
        const DWORD error = GetLastError();
        if (!(isBusy(error) || error == ERROR_ACCESS_DENIED) || attempt == BusyRetries)
            return error;
        QThread::msleep(BusyWaitMs);
    }
}

Expected<> replaceAtomically(const QString& name, const Target& target, QByteArrayView bytes)
{
    if (target.exists()) {
        if (const DWORD error = waitUntilFree(target); error != 0)
            return safefile::writeFailure(name, reasonFor(error));
    }
    removeStaleTemporaries(target);

    QString temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temporary =
            inFolder(target, safefile::temporaryName(target.fileName, safefile::randomSuffix()));
        // Not shared for deleting: another save takes it for a live one.
        h = CreateFileW(wide(temporary).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE)
        return safefile::writeFailure(name, reasonFor(GetLastError()));

    DWORD error = writeAll(h, bytes);
    if (error == 0 && !FlushFileBuffers(h))
        error = GetLastError();
    // Closed before the replacement, which opens the file itself for
    // deleting.
    if (!CloseHandle(h) && error == 0)
        error = GetLastError();
    // ReplaceFileW keeps the replaced file's attributes on Windows, not on
    // every system that offers it (Wine): the file gets them itself.
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (error == 0 && target.exists() && (target.attributes & Kept) != 0)
        SetFileAttributesW(wide(temporary).c_str(), target.attributes & Kept);
    if (error == 0)
        error = replace(target, temporary);
    if (error != 0) {
        DeleteFileW(wide(temporary).c_str());
        return safefile::writeFailure(name, reasonFor(error));
    }
    return {};
}

} // namespace

Expected<> writeFileWhole(const QString& path, QByteArrayView bytes)
{
    const Target target = resolve(path);
    if (const QString reason = refusal(target); !reason.isEmpty())
        return safefile::writeFailure(path, reason);
    return replaceAtomically(path, target, bytes);
}

Expected<> checkWriteTarget(const QString& path)
{
    if (const QString reason = refusal(resolve(path)); !reason.isEmpty())
        return safefile::writeFailure(path, reason);
    return {};
}

} // namespace hmk
