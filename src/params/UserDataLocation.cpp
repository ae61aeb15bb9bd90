#include "UserDataLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hmk {

QString userDataFolder()
{
    // The location ends in the running program's name (hkftool, a test);
    // the folder beside it of the application's name is the one all of
    // them share.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(QFileInfo(own).path()).filePath(UserDataFolderName);
}

} // namespace hmk
