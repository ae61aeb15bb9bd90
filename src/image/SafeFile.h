#pragma once

// Writing a file whole, the one way every save of the program writes: the
// configuration image, the service report and hkftool's pictures. A file is
// either replaced by the complete new content or keeps its old one; a write
// error is reported with the file's name and the system's reason, never
// taken for success.

#include "CfgHMK725.h"

#include <QByteArrayView>
#include <QString>

namespace hmk {

// Writes `bytes` as the content of `path`:
// - a regular file, a new name, or a symbolic link to either (chains too) is
//   replaced atomically: the bytes go to a temporary file in the target's
//   folder, which is flushed to the disk and then renamed over the target.
//   A link keeps pointing at the file it replaces; a replaced file keeps its
//   permissions. On any failure the old file keeps its content and the
//   temporary file is removed. Temporary files of the same target that an
//   interrupted save left behind (by a crash, a kill or a power cut) are
//   removed first.
// - a device (/dev/null, a serial port, a card reader) is written in place:
//   renaming a file over it would replace the device node itself.
// - a folder, a pipe or a socket is refused without waiting: opening a pipe
//   for writing would wait for a reader.
// The error says "无法写入文件“PATH”：REASON", PATH as given.
Expected<> writeFileWhole(const QString& path, QByteArrayView bytes);

// What writeFileWhole would refuse before writing anything: a folder, a pipe
// or a socket, a chain of links that never ends. For a command that would
// otherwise work a long time (or complain about the name) first. A name that
// does not exist yet passes.
Expected<> checkWriteTarget(const QString& path);

// The temporary file of a save is named ".NAME.XXXXXX.tmp" in the target's
// folder, NAME the target's file name and XXXXXX six letters or digits, so
// that one left behind is recognisable beside its file, and is removed by the
// next save of that file. True when `fileName` is such a name for the target
// file name `targetName`.
bool isSaveTemporaryOf(const QString& fileName, const QString& targetName);

} // namespace hmk
