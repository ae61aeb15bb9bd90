#pragma once

// The files last opened or saved, most recent first, kept in the user's
// settings of the program (the registry on Windows, a file in the user's
// configuration folder elsewhere): never in the settings file beside the
// program, which the program only reads.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace hmk {

inline constexpr int MaxRecentFiles = 8;
// The key of the list in the user's settings.
inline constexpr char RecentFilesKey[] = "recentFiles";

// The user's settings of the program, the same for every program of it.
std::unique_ptr<QSettings> userSettings();

QStringList recentFiles(const QSettings& settings);
// `path` (made absolute) first; the same file by another spelling, and
// files beyond the last MaxRecentFiles, leave the list.
void addRecentFile(QSettings& settings, const QString& path);
void removeRecentFile(QSettings& settings, const QString& path);
void clearRecentFiles(QSettings& settings);

} // namespace hmk
