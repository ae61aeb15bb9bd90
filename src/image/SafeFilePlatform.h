#pragma once

// What SafeFile.cpp shares with the writer of the platform (SafeFile_posix.cpp
// or SafeFile_win.cpp, chosen by the build).

#include "CfgHMK725.h"

#include <QString>

namespace hmk::safefile {

// "无法写入文件“PATH”：REASON".
Expected<> writeFailure(const QString& path, const QString& reason);

// The name of a temporary file for the target file name `targetName`, with
// the six letters or digits `suffix`.
QString temporaryName(const QString& targetName, const QString& suffix);

// Six random letters or digits.
QString randomSuffix();

} // namespace hmk::safefile
