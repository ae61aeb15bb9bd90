/*
 * Keeps the recently opened files in the user's native settings under RecentFilesKey, newest first
 * and at most MaxRecentFiles long. Each change reads the list, edits it and writes it back with
 * sync. Entries are compared by FileHistory::fileKey, so two spellings of one file count as one
 * entry.
 */
#include "RecentFiles.h"

#include "FileHistory.h"
#include "UserDataLocation.h"

#include <QDir>
#include <QFileInfo>

namespace hmk {

namespace {

void store(QSettings& settings, const QStringList& files)
{
    settings.setValue(QLatin1String(RecentFilesKey), files);
    settings.sync();
}

// Without the entries that name the file `path` names, by any spelling.
QStringList without(const QStringList& files, const QString& path)
{
    const QString key = FileHistory::fileKey(path);
    QStringList kept;
    for (const QString& file : files) {
        if (FileHistory::fileKey(file) != key)
            kept << file;
    }
    return kept;
}

} // namespace

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       UserDataFolderName, UserDataFolderName);
}

QStringList recentFiles(const QSettings& settings)
{
    QStringList files = settings.value(QLatin1String(RecentFilesKey)).toStringList();
    files.removeAll(QString());
    // Empty entries are dropped before the cut, so blanks in the stored list take up no places.
    return files.mid(0, MaxRecentFiles);
}

void addRecentFile(QSettings& settings, const QString& path)
{
    QStringList files = without(recentFiles(settings), path);
    // The path is stored absolute with native separators, whatever form the caller passed.
    files.prepend(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    store(settings, files.mid(0, MaxRecentFiles));
}

void removeRecentFile(QSettings& settings, const QString& path)
{
    store(settings, without(recentFiles(settings), path));
}

void clearRecentFiles(QSettings& settings)
{
    settings.remove(QLatin1String(RecentFilesKey));
    settings.sync();
}

} // namespace hmk
