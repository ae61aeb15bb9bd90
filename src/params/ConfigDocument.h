#pragma once

// One configuration as the window edits it: the 47 parameter values and the
// boot-screen page, with the configuration name and what the image object
// keeps between saves. It is made from the settings file, from an opened
// image or from a build's template image, and it makes the image a save
// writes. The window, the comparison, hkftool and the undo history all hold
// configurations as this value.

#include "IniFile.h"
#include "ParamValues.h"
#include "SettingsLoader.h"
#include "image/CfgHMK725.h"
#include "image/Expected.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace hmk {

class BootScreenModel;

// The boot-screen page's part of a document.
struct BootScreenState
{
    std::optional<ScreenStyle> style = ScreenStyle::Titles; // rgStyleScreen; none selected: empty
    bool useDefaultScreen = true;                           // cbUseDefaultScreen
    bool notEnableParam = false; // cbNotEnableParam: a save writes the boot screen only
    QString mainTitle;
    QString mainFont; // the font list's face, "" when it shows none
    QString subTitle;
    QString subFont;
    // The faces the title fields show and draw with when their list shows
    // none (a face no installed font draws, as the settings file may name).
    QString mainFace;
    QString subFace;
    QByteArray picture; // the 768 picture bytes, bands 0-3

    bool isPicture() const { return style == ScreenStyle::Picture; }
    // The style as the choice group's index: 0 titles, 1 picture, -1 none.
    int styleIndex() const { return style ? int(*style) : -1; }
};

struct Document
{
    ParamValues params;
    BootScreenState boot;
    // The name a save writes into the header (a file name up to its first
    // dot); empty: the header keeps the name in `kept`.
    QString configName;
    // The image object before the save: a save writes the header, the boot
    // screen and (unless only the boot screen is set) the parameters over it,
    // so what it does not write (the title texts behind a picture, the
    // parameters behind a boot-screen-only save) comes from here.
    ImageBytes kept{};
};

BootScreenState bootStateOf(const BootScreenModel& boot);
// The values and the boot screen; no name, a fresh image object.
Document documentOf(const ParamValues& values, const BootScreenModel& boot);

// The items of the boot-screen page, in the order a user would set them.
enum class BootItem
{
    Style,
    UseDefaultScreen,
    MainTitle,
    MainFont,
    SubTitle,
    SubFont,
    Picture,
};
inline constexpr int BootItemCount = 7;

// Puts one item of `state` into `boot` through the setter the page uses, so
// that its reactions run: the style and the switch change the titles' locks
// (switching the default screen on puts the default titles in), a font goes
// into its list and its title field, a picture is painted in the LCD colours.
void applyBootItem(BootScreenModel& boot, BootItem item, const BootScreenState& state);

// Puts `state` into `boot` through the setters the page uses, item by item as
// applyBootItem does, the boot-screen-only switch after the default-screen
// one.
void applyBootState(BootScreenModel& boot, const BootScreenState& state);

// What LoadSettings puts into a fresh window (form values and a fresh boot
// screen, the setters' reactions included): the factory sections, or the
// last-saved ones. Without a settings file, the fresh window itself.
// `showMessage` receives the loader's own messages (a missing picture).
Expected<Document> settingsDocument(const IniFile* ini, bool factory,
                                    const ShowMessage& showMessage);

// What opening the image leaves in a window that holds `current`: the
// boot screen restored onto it, the parameters when the image carries them,
// the image's configuration name. The image object is not touched by an
// open, so `kept` stays the current one. `image` is a whole image whose
// checksums have passed.
Document openedDocument(const Document& current, const quint8* image);

// A fresh window's state with the image put in as a build starts from it:
// as opening it, and besides, the font lists take the stored faces also
// while the default screen is in use (an open leaves them alone), so that
// the default titles are drawn again in the faces the image was built with;
// and `kept` is the image object of the run that wrote it: the stored title
// texts and font names (which a picture save keeps) and the parameter
// fields (which a boot-screen-only save keeps).
Document templateDocument(const QByteArray& image);

// The image a save writes of `document`: the header, the boot screen, and
// unless the document sets the boot screen only, the 47 parameters, over
// `kept`, with the block checksums. A full save whose network address does
// not pass CheckNetAddress is refused: the error's message is
// NetAddressInvalidMessage, its reason the first failing address.
Expected<ImageBytes> documentImage(const Document& document);

// The image's bytes as a file holds them.
inline QByteArray imageByteArray(const ImageBytes& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

} // namespace hmk
