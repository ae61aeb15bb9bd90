#pragma once

// Which files are configuration images, as the file type
// application/x-hmk725-config says: a name ending in ".hkf", or first bytes
// that are the product tag every saved image begins with. A file manager
// hands the program a file of that type whatever its name, so a file named
// from outside the window (command line, drop) is judged the same way; the
// window's own Open dialog offers the ".hkf" names only.

#include <QString>

namespace hmk {

// Whether the file's first bytes are the product tag "HMK725  ". Reads at
// most those bytes, and only from a regular file: a folder, a pipe or a
// device is never opened, as reading it could block. False when the file
// cannot be read.
bool startsWithProductTag(const QString& path);

// Named *.hkf (in any letter case), or starting with the product tag.
bool isConfigFileType(const QString& path);

// A file named from outside that is to be refused as not a configuration
// image: a readable regular file that is neither. A file that cannot be
// read (missing, a folder, no permission) is not refused here, so that the
// open path can say why it cannot be opened.
bool isOtherFileType(const QString& path);

} // namespace hmk
