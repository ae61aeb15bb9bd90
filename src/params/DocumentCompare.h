#pragma once

// Comparing documents: the 47 parameter values as the controls hold them and
// the boot-screen page (style, default-screen switch, both titles with their
// fonts, the picture). The other document comes from the settings file
// (factory or last saved, as a fresh window would load it) or from a .hkf
// file (as opening it would put it in). The differences come back in a fixed
// order, boot-screen items first as on the overview, then the parameters in
// catalogue order, each value formatted as its page shows it.

#include "ConfigDocument.h"
#include "ParamValues.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace hmk {

struct BootItemInfo
{
    BootItem item;
    const char* name;  // as hkftool names it: "MainTitle", "MainTitleFont"
    const char* label; // as the page names it: "主标题"
};
const std::array<BootItemInfo, BootItemCount>& bootItems();

// The other document of a comparison.
struct OtherDocument
{
    Document document;
    bool paramsIncluded = true; // false: compare the boot screen only
    QString note;               // said to the user with the differences
};

// What opening the image would leave in a window that holds `current`
// (openedDocument), compared boot screen only when the image carries no
// parameters.
OtherDocument openedOther(const Document& current, const quint8* image);

// The usual check of a file to open, then openedOther. A file that cannot
// be read or fails its check gives the open path's message.
Expected<OtherDocument> fileDocument(const Document& current, const QString& path);

struct Difference
{
    const ParamEntry* param = nullptr; // nullptr: a boot-screen item
    BootItem bootItem = BootItem::Style;
    QString name;  // "PunchHeight", "MainTitle"
    QString label; // "穿孔高度", "主标题"
    QString ours;  // as the page shows it
    QString theirs;
    int pixels = 0; // the picture: number of differing pixels
};

// The differences between `ours` and `theirs`. Parameters are compared only
// when `params` is true. The picture counts only when either side shows it
// (picture style): in title style the saved screen is drawn from the titles.
QList<Difference> compareDocuments(const Document& ours, const Document& theirs,
                                   bool params = true);

// How many of the screen's pixels differ between two stored screens
// (LogoPixelFonts bytes; a shorter one counts as background beyond its end).
int differingPixels(const QByteArray& a, const QByteArray& b);

// Whether two documents hold exactly the same edits: every value, the boot
// screen's style, switches, titles, fonts, faces and picture bytes. The name
// and the image object a save writes over are not edits and do not count.
bool sameEdits(const Document& a, const Document& b);

// Whether two values of the parameter are the same for its control.
bool sameValue(const ParamEntry& entry, const ParamValue& a, const ParamValue& b);

// Whether a numeric value lies outside its field's limits; fields without
// limits never do.
bool outsideLimits(const ParamEntry& entry, Thousandths value);
// The limits as the field shows them, "0.20 ～ 10.00".
QString limitsText(const ParamEntry& entry);

} // namespace hmk
