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

} // namespace hmk
