#pragma once

// What an image holds that the window or the controller would not take as
// it is: values the window shows outside their field's limits, choice
// indices that select nothing or lie beyond the last choice, address parts
// the save check refuses, text lengths beyond their rooms, text bytes that
// are not code page 936, switches other than 0 or 1, reserved bytes that are
// not zero, network addresses that no network would take, title faces that
// no installed font draws. The checksums are not looked at here.

#include <QList>
#include <QString>
#include <optional>

namespace hmk {

struct ImageFinding
{
    QString name;    // field name: "PunchHeight", "Logo1Len", "reserved 0x020-0x1FD"
    QString label;   // parameters: their label without the colon; else empty
    QString value;   // what the field holds, as the window shows it
    QString problem; // in English, for hkftool: "outside its range 0.20 to 10.00 mm"
};

// `image` is a whole 4096-byte image. The parameters are looked at only
// when the image carries them (IncludeParam not 0), as the window shows
// them only then.
QList<ImageFinding> imageFindings(const quint8* image);

class IniFile;

// What the settings file holds that the window cannot take as it is: title
// faces in its factory and last-saved sections that no installed font
// draws (the window draws those titles in the system's font and saves no
// face name). Each is named "LogoDef.MainTitleFont".
QList<ImageFinding> settingsFindings(const IniFile& ini);

// What no network would take in the controller's three addresses (dotted
// texts): an address 0.0.0.0 or 255.255.255.255, a mask that is not ones
// followed by zeros, a gateway outside the address's subnet. Texts that are
// not four parts 0-255 are left to the address check itself.
QList<ImageFinding> networkFindings(const QString& address, const QString& mask,
                                    const QString& gateway);

enum class ImageCheck;

// What a file read as an image is as a whole, before its fields are looked
// at. Its size when it is not exactly one image: named "size", the file's
// byte count as its value, "shorter than 4096 bytes" or "longer than 4096
// bytes" (the window reads the first 4096 bytes of a longer file, but a
// file that has grown is not what was written). Nothing for 4096 bytes.
std::optional<ImageFinding> sizeFinding(qint64 fileSize);

// The first block whose checksum does not match: named "checksum", the
// block ("header", "boot screen", "parameters") as its value. Nothing for
// an image that passes, or one too short to have checksums.
std::optional<ImageFinding> checksumFinding(ImageCheck check);

// A size or checksum finding as the one phrase every command words it in:
// "shorter than 4096 bytes (4095 bytes)", "header block checksum does not
// match".
QString fileFindingText(const ImageFinding& finding);

} // namespace hmk
