/*
 * Keeps the earlier contents of saved files as timestamped versions in a folder per file, and
 * lists and reads them back. keepCurrent reads the file about to be replaced, within a size bound,
 * and hands its bytes to keep. keep makes the folder, refreshes the stored path, writes the
 * version under the first free name, then trims the oldest through versions. versions parses the
 * names in the folder, sorts them newest first and reads each image-sized version's three stored
 * checksums. All versions of one file meet only because every call derives the folder from fileKey
 * through folderOf.
 */
#include "FileHistory.h"

#include "UserDataLocation.h"
#include "image/ImageLayout.h"
#include "image/SafeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace hmk {

namespace {

// In each file's folder: the file's path, and the versions.
const QString PathFileName = QStringLiteral("path.txt");
// Only names ending in this suffix can parse as versions, so path.txt in the same folder is never
// listed or trimmed.
const QString VersionSuffix = QStringLiteral(".hkf");
// A version's name: the time it was replaced (UTC, to the millisecond),
// then a number telling apart versions of the same millisecond.
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmsszzz");
// The length of a TimeFormat stamp: 8 date digits, a dash, 6 time digits and 3 millisecond digits;
// the dash before the sequence sits at index 18.
constexpr qsizetype TimeLength = 18;

Error readError(const QString& path, const QString& reason)
{
    return Error{path, reason,
                 QCoreApplication::translate("Messages", "无法读取文件“%1”：%2")
                     .arg(QDir::toNativeSeparators(path), reason)};
}

Error folderError(const QString& folder)
{
    return Error{folder, QString(),
                 QCoreApplication::translate("Messages", "无法创建文件夹“%1”")
                     .arg(QDir::toNativeSeparators(folder))};
}

struct VersionName
{
    QDateTime time;
    int sequence = 0;
};

// Parses the "stamp-sequence.hkf" names keep writes; any other name gives nullopt. For a
// 25-character name (stamp, "-00", ".hkf") the sequence is the 2 characters from index 19 (25 - 18
// - 1 - 4). A stamp that is no real time, or a sequence that is not a number, drops the name.
std::optional<VersionName> parseVersionName(const QString& fileName)
{
    if (!fileName.endsWith(VersionSuffix) || fileName.size() < TimeLength + 2 ||
        fileName[TimeLength] != QLatin1Char('-'))
        return std::nullopt;
    QDateTime time = QDateTime::fromString(fileName.left(TimeLength), TimeFormat);
    bool numbered = false;
    const int sequence =
        fileName.mid(TimeLength + 1, fileName.size() - TimeLength - 1 - VersionSuffix.size())
            .toInt(&numbered);
    if (!time.isValid() || !numbered)
        return std::nullopt;
    // fromString reads the digits as local time; setting the spec to UTC keeps the same fields and
    // marks them UTC, as keep wrote them, instead of converting them.
    time.setTimeSpec(Qt::UTC);
    return VersionName{time, sequence};
}

// The bytes at the block's two checksum offsets, joined low byte first; versions calls this only
// on a buffer a whole image long.
quint16 storedChecksum(const QByteArray& image, const layout::Block& block)
{
    return quint16(quint8(image[block.crcLow()]) | (quint8(image[block.crcHigh()]) << 8));
}

} // namespace

FileHistory::FileHistory(QString folder) : FFolder(std::move(folder)) {}

QString FileHistory::defaultFolder()
{
    return QDir(userDataFolder()).filePath(QStringLiteral("history"));
}

QString FileHistory::fileKey(const QString& path)
{
    const QFileInfo info(path);
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    key = key.toCaseFolded();
#endif
    return key;
}

QString FileHistory::folderOf(const QString& path) const
{
    const QByteArray hash =
        QCryptographicHash::hash(fileKey(path).toUtf8(), QCryptographicHash::Sha256).toHex();
    // The SHA-256 hex of the key's UTF-8 is 64 characters; its first 32 name the folder, so one
    // key always gives one folder.
    return QDir(FFolder).filePath(QString::fromLatin1(hash.left(32)));
}

Expected<> FileHistory::keepCurrent(const QString& path, const QDateTime& when)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    // Refused before reading; the read below is bounded as well, to one byte past the limit.
    if (info.size() > MaxKeptSize)
        return readError(path, translated(HistoryTooLargeReason));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readError(path, file.errorString());
    const QByteArray content = file.read(MaxKeptSize + 1);
    if (file.error() != QFileDevice::NoError)
        return readError(path, file.errorString());
    return keep(path, content, when);
}

Expected<> FileHistory::keep(const QString& path, QByteArrayView content, const QDateTime& when)
{
    const QString folder = folderOf(path);
    if (!QDir().mkpath(folder))
        return folderError(folder);

    // The path, for listing the histories; written again when the file was
    // named otherwise (another spelling of the same file).
    const QString pathFile = QDir(folder).filePath(PathFileName);
    const QByteArray shownPath =
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toUtf8();
    QFile known(pathFile);
    // A path file that is missing or unreadable counts as different and is rewritten; an unchanged
    // one is left alone.
    if (!known.open(QIODevice::ReadOnly) || known.readAll() != shownPath) {
        known.close();
        if (Expected<> written = writeFileWhole(pathFile, shownPath); !written)
            return written;
    }

    const QString stamp = when.toUTC().toString(TimeFormat);
    QString versionPath;
    // The first free sequence for this millisecond: 00, then 01 and so on; past 99 the number just
    // gets wider, which parseVersionName still reads.
    for (int sequence = 0;; ++sequence) {
        versionPath = QDir(folder).filePath(QStringLiteral("%1-%2%3")
                                                .arg(stamp)
                                                .arg(sequence, 2, 10, QLatin1Char('0'))
                                                .arg(VersionSuffix));
        if (!QFileInfo::exists(versionPath))
            break;
    }
    if (Expected<> written = writeFileWhole(versionPath, content); !written)
        return written;

    // Listed again after the write, newest first, so every entry from index MaxVersions on is
    // older than the newest hundred and is removed.
    const QList<HistoryVersion> all = versions(path);
    for (qsizetype i = MaxVersions; i < all.size(); ++i)
        QFile::remove(all[i].path);
    return {};
}

QList<HistoryVersion> FileHistory::versions(const QString& path) const
{
    struct Found
    {
        VersionName name;
        QFileInfo info;
    };
    QList<Found> found;
    const QDir folder(folderOf(path));
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (const std::optional<VersionName> name = parseVersionName(info.fileName()))
            found.append({*name, info});
    }
    // Newest time first; within one millisecond the higher sequence, written later, comes first.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.name.time != b.name.time ? a.name.time > b.name.time
                                          : a.name.sequence > b.name.sequence;
    });

    QList<HistoryVersion> list;
    for (const Found& f : found) {
        HistoryVersion version;
        version.time = f.name.time;
        version.size = f.info.size();
        version.path = f.info.filePath();
        // Checksums only for content at least an image long that reads whole; shorter or
        // unreadable versions are still listed with their size.
        if (version.size >= layout::ImageSize) {
            QFile file(version.path);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray image = file.read(layout::ImageSize);
                if (image.size() == layout::ImageSize)
                    version.checksums = {storedChecksum(image, layout::HeaderBlock),
                                         storedChecksum(image, layout::ScreenBlock),
                                         storedChecksum(image, layout::ParamBlock)};
            }
        }
        list.append(version);
    }
    return list;
}

Expected<QByteArray> FileHistory::read(const HistoryVersion& version)
{
    QFile file(version.path);
    if (!file.open(QIODevice::ReadOnly))
        return readError(version.path, file.errorString());
    // Bounded like keepCurrent's read: at most MaxKeptSize + 1 bytes come back, whatever the
    // file's size.
    const QByteArray content = file.read(MaxKeptSize + 1);
    if (file.error() != QFileDevice::NoError)
        return readError(version.path, file.errorString());
    return content;
}

} // namespace hmk
