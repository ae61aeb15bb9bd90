#pragma once

// The boot-screen page's state and its reactions, without widgets: style,
// default-screen switch, the two titles with their fonts, the boot picture,
// the glyph buffers and the LCD preview. Every setter runs the reaction that
// the same change made by the user runs on the page (the settings loader and
// the restore of an opened image rely on that); the page only shows this
// object and forwards what the user does.

#include "BootPicture.h"
#include "GlyphEncoder.h"
#include "GlyphFit.h"
#include "image/CfgHMK725.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace hmk {

inline const QString DefaultMainTitle = QStringLiteral("HMK725独立式调高器");
inline const QString DefaultSubTitle;
// The face of the titles when neither the settings file nor an image names one.
inline const QString DefaultTitleFace = QStringLiteral("宋体");

// What importing a picture that could be read came to. A picture of the
// wrong size is no failure of the file: it was read and refused, the screen
// keeps what it had, and the fixed WrongSizeMessage, which names no file, is
// shown; loading the settings goes on after it, while a file that cannot be
// read (the error) ends it.
enum class PictureImport
{
    Loaded,
    WrongSize, // not 192 x 32 (nor fitted): WrongSizeMessage is to be shown
};
using PictureResult = Expected<PictureImport>;
// The two boot-screen styles, by their index (ScreenStyle, LogoUsePic).
// hkftool names the styles by their Chinese source.
inline constexpr std::array<Text, 2> StyleCaptions{HMK_TEXT("BootScreen", "文字输入"),
                                                   HMK_TEXT("BootScreen", "导入图片")};

inline constexpr Text WrongSizeMessage = HMK_TEXT("Messages", "需要大小为 192 * 32 的 bmp 图片！");

// The screen a save would write now, and the title characters it cuts.
struct DeviceScreen
{
    QByteArray bytes; // 768 bytes, bands 0-3, as LogoPixelFonts
    TitleCuts mainCuts;
    TitleCuts subCuts;
    QString mainRefused; // what each title refused at its last edit
    QString subRefused;
    QString standIns; // which installed fonts draw the titles' faces (standInNote)
    QString warning() const { return fitWarning(mainCuts, subCuts, mainRefused, subRefused); }
};

class BootScreenModel : public QObject
{
    Q_OBJECT
public:
    explicit BootScreenModel(QObject* parent = nullptr);
    ~BootScreenModel() override;

    // Back to the state a new model starts in: no picture, the default
    // titles, fonts and switches. The preview shows that state at once (when
    // drawn), and the page hears of it as of any change.
    void reset();

    // --- state -------------------------------------------------------------
    int styleIndex() const;                // rgStyleScreen: 0 titles, 1 picture, -1 none
    bool styleIs(ScreenStyle style) const; // styleIndex() selects that style
    bool isPic() const;                    // FIsPic
    bool useDefaultScreen() const;         // cbUseDefaultScreen
    bool notEnableParam() const;           // cbNotEnableParam
    QString mainTitle() const;             // edtMainTitle text
    QString subTitle() const;              // edtSubTitle text
    // The characters the last change of a title refused (titleCharacters),
    // each once; "" when it took them all.
    QString mainRefused() const;
    QString subRefused() const;
    QString mainFontName() const;  // cbFontMain: installed face name, or ""
    QString subFontName() const;   // cbFontSub
    QString mainTitleFont() const; // the font edtMainTitle shows (and draws) with
    QString subTitleFont() const;
    bool changePenColor() const; // FChangePenColor
    QString picFileName() const; // FPicFileName

    // Enable states the reactions leave.
    bool titlesEnabled() const;
    bool useDefaultEnabled() const;
    bool loadPicEnabled() const;

    // --- changes, each running its control's reaction ---------------------
    void setStyleIndex(qint64 index); // limited like a choice group; rgStyleScreenClick on change
    void rgStyleScreenClick();
    void setUseDefaultScreen(bool checked); // cbUseDefaultScreenClick on change
    void cbUseDefaultScreenClick();
    void setNotEnableParam(bool checked);
    // A title keeps what titleCharacters() takes of `text` and notes what
    // it refuses; edtMainTitleChange / edtSubTitleChange on change.
    void setMainTitle(const QString& text);
    void setSubTitle(const QString& text);
    void edtMainTitleChange();
    void edtSubTitleChange();
    void TitleExit(bool main); // cuts the title to 24 bytes

    // Font lists set in code: select the entry, no reaction.
    void setMainFontList(const QString& faceName);
    void setSubFontList(const QString& faceName);
    // A title edit's font set in code (empty: no effect), no reaction.
    void setMainTitleFont(const QString& faceName);
    void setSubTitleFont(const QString& faceName);
    // The user chose another font in a list.
    void cbFontMainChange();
    void cbFontSubChange();

    void setChangePenColor(bool on);
    void setPicFileName(const QString& name);

    // --- picture -----------------------------------------------------------
    // Reads and imports a picture; the default options are the plain
    // import (pure black is ink, another size is refused).
    PictureResult LoadLogoPicture(const QString& FileName, const PictureOptions& options = {});
    // Imports a picture already read from FileName (readPictureFile).
    PictureResult importPicture(const QString& FileName, const Expected<QImage>& file,
                                const PictureOptions& options);
    bool hasPicture() const;
    QByteArray pictureBytes() const; // 768 bytes, bands 0-3; zeros before any picture
    const QImage& imgScreen() const; // the picture holder, 192 x 32
    // A picture given as its 768 stored bytes (bands 0-3), as an opened
    // image gives it: holder, picture bytes and preview, no file name.
    void setPictureBands(QByteArrayView bands);

    // --- save and restore -------------------------------------------------
    // Writes the boot-screen part of a save: LogoUsePic, then the titles or
    // the picture.
    void exportScreen(THMK725ConfigData& config);
    // One title as a save writes it, drawn in the font list's face (the
    // title field's font when the list has none).
    void EncodeLogoTitle(THMK725ConfigData& config, const QString& Title, const QString& FontName,
                         bool IsMain);
    // The picture that the preview shows; zeros when there never was one.
    void WriteLogoPicture(THMK725ConfigData& config) const;
    // `image` is a whole 4096-byte image whose checksums have passed.
    void RestoreLogo(const quint8* image);
    void RestoreLogoTitles(const quint8* image);
    void RestoreLogoPicture(const quint8* image);

    // What a save would write into the screen bitmap now, computed apart:
    // nothing a save reads changes.
    DeviceScreen deviceScreen() const;

    // --- preview -----------------------------------------------------------
    // A model that no one looks at (hkftool's builds) need not draw its
    // preview at every change; a save never reads it. Drawn by default.
    void setPreviewDrawn(bool drawn);
    void DrawLcdPreview();
    void DrawBlankLcd();
    const QImage& imgLcd() const; // 585 x 192
    // The 192 x 64 raster that the face of imgLcd shows, pixel for pixel.
    const QImage& lcdScreen() const;

signals:
    void changed();        // any state or enable change
    void previewChanged(); // imgLcd was redrawn

private:
    struct Private;
    Private* d;
};

// The title byte cut and centring, in code page 936 bytes.
QString TruncateTitle(const QString& Text, int MaxBytes);
QString CenterTitle(const QString& Title);

// Whether a title can hold `c`: a character that code page 936 stores and
// that is not a control character. The title fields and hkftool refuse the
// others: stored, they would come back as "?" or as a character the device
// cannot draw.
bool titleCharacterAccepted(char32_t c);

// `text` split into what a title takes and what it refuses.
struct TitleCharacters
{
    QString kept;
    QString refused; // each refused character once, in the order met
};
TitleCharacters titleCharacters(const QString& text);

// A character as a message names it: itself, or U+XXXX for one that shows
// nothing (a control character, a blank other than the space).
QString characterName(char32_t c);

// The key rule of the title fields: false when a printable key or Ctrl+V
// (code 22) meets a field that already holds 24 bytes or more.
bool titleKeyAccepted(const QString& currentText, char16_t key);

// What the key rule takes of the text an input method commits into a title:
// its characters one after the other, as if each were typed. `before` is the
// field's text before the commit, `kept` what of it stays once the first
// character has replaced the selection. So a full title takes nothing, and
// one at 23 bytes takes one more character of any width. Control characters
// are not typed text and are dropped. A character that a title refuses
// (titleCharacterAccepted) is passed on without taking bytes, for the title
// to drop and name.
QString titleCommitAccepted(const QString& before, const QString& kept, const QString& committed);

} // namespace hmk
