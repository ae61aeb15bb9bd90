#pragma once

// The history of saved files: before a save replaces an existing file, the
// content it replaces is kept in the user's data folder, so that no save is
// ever without a way back. Each file has a folder of its own there, named by
// a hash of the file's canonical absolute path (the same file by any
// spelling is one history; on Windows, where names ignore letter case, in
// any case too), holding the path itself for listing and one file per
// version, named by the time it was replaced. The last MaxVersions versions
// of a file are kept; every write is atomic (writeFileWhole).

#include "image/Expected.h"
#include "image/Text.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace hmk {

inline constexpr Text HistoryNotKeptMessage =
    HMK_TEXT("Messages", "文件已保存，但它替换的旧版本未能保留在历史版本中：\n%1");
inline constexpr Text HistoryTooLargeReason =
    HMK_TEXT("Messages", "文件大于 1 MB，不是HMK725配置文件");

// One kept version of a file.
struct HistoryVersion
{
    QDateTime time; // when it was replaced, in UTC
    qint64 size = 0;
    // The checksums stored in its header, boot-screen and parameter blocks
    // (as written, not recomputed); none for content shorter than an image.
    std::optional<std::array<quint16, 3>> checksums;
    QString path; // the file in the history that holds it
};

class FileHistory
{
public:
    static constexpr int MaxVersions = 100;
    // A configuration image is 4 KB; a file far beyond that is something
    // else that happened to be named .hkf, and is not copied.
    static constexpr qint64 MaxKeptSize = 1024 * 1024;

    // The histories under `folder`, by default the "history" folder in the
    // user's data folder.
    explicit FileHistory(QString folder = defaultFolder());
    static QString defaultFolder();
    const QString& folder() const { return FFolder; }

    // What identifies a file: its canonical absolute path when it exists
    // (links resolved), otherwise its cleaned absolute path; case-folded on
    // Windows.
    static QString fileKey(const QString& path);
    // The folder holding the versions of `path`.
    QString folderOf(const QString& path) const;

    // Before `path` is replaced: keeps what it holds now as a version
    // replaced at `when`. A name that is no regular file (none yet, a
    // device) has nothing to keep, which is no error.
    Expected<> keepCurrent(const QString& path,
                           const QDateTime& when = QDateTime::currentDateTimeUtc());
    // Keeps `content` as a version of `path` replaced at `when`, then
    // removes the oldest versions beyond MaxVersions.
    Expected<> keep(const QString& path, QByteArrayView content, const QDateTime& when);

    // The versions of `path`, newest first; none when it has no history.
    QList<HistoryVersion> versions(const QString& path) const;
    // The content of a version as it was kept.
    static Expected<QByteArray> read(const HistoryVersion& version);

private:
    QString FFolder;
};

} // namespace hmk
