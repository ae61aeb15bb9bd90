#pragma once

// Where the user's own data of the program lives (the recovery copy, the
// history, presets, the recent files): a folder of the user's, the same for
// the window and for hkftool, on Windows under %APPDATA%, elsewhere under
// the XDG data folder (~/.local/share).

#include <QString>

namespace hmk {

// The name of the folder, that of the application.
inline const QString UserDataFolderName = QStringLiteral("HMK725Config");

// The absolute path of the user data folder, which may not exist yet: the
// application data location Qt gives (QStandardPaths::AppDataLocation) for
// the application HMK725Config, whichever of the programs asks.
QString userDataFolder();

} // namespace hmk
