/*
 * Implements the boot-screen model on a private state block that holds the switches, both titles
 * with their fonts, the picture's 768 bytes, the picture holder and two preview images made on
 * first use. Each setter compares the new value with the stored one and runs its reaction only on
 * a change; the reaction redraws the preview and emits changed. An import runs readPictureFile,
 * storedPicture, pictureBands and then ConvertPenColor before the preview is redrawn. A restore
 * reads the image's words through the same setters, so the enable states come out as the page's
 * own clicks leave them. exportScreen and deviceScreen make the same choice between picture bytes
 * and encoded titles.
 */
#include "BootScreenModel.h"

#include "BootPicture.h"
#include "FontList.h"
#include "LcdPreview.h"
#include "image/ImageLayout.h"

#include <algorithm>

namespace hmk {

namespace {

// The size of imgLcd, the whole preview panel, which is larger than the raster its face shows.
constexpr int PreviewWidth = 585;
constexpr int PreviewHeight = 192;

} // namespace

struct BootScreenModel::Private
{
    int styleIndex = 0;
    bool isPic = false;
    bool useDefault = true;
    bool notEnableParam = true;
    QString mainTitle = DefaultMainTitle;
    QString subTitle = DefaultSubTitle;
    QString mainRefused;
    QString subRefused;
    QString mainFont;
    QString subFont;
    // The face the title field shows and draws with, apart from mainFont, which is the font list's
    // choice and may be empty; encodingFont falls back to this face when the list has none.
    QString mainTitleFont = DefaultTitleFace;
    QString subTitleFont = DefaultTitleFace;
    bool changePenColor = true;
    QString picFileName;

    // These start in the state a title style with the default screen on leaves: titles locked, the
    // default switch free, picture loading off.
    bool titlesEnabled = false;
    bool useDefaultEnabled = true;
    bool loadPicEnabled = false;
    bool previewDrawn = true;

    // Scratch buffers shared by picture slicing and title encoding; each use overwrites what the
    // last one left.
    GlyphBuffers glyphs;
    // The picture's bands, kept apart from the glyph buffers that a title
    // save overwrites: a picture save writes what the preview shows.
    QByteArray picture = QByteArray(layout::LogoPixelFontsSize, '\0');
    bool hasPicture = false;
    // The picture holder: after an import it is the stored picture in black on white, or its LCD
    // colours when changePenColor was on; after setPictureBands it is always in LCD colours.
    QImage imgScreen;
    // Made on first use: a model whose preview is never drawn or shown
    // (hkftool) does not pay for it.
    QImage imgLcd;
    // Also reached from the const getter imgLcd(), because d is a pointer, so even a read can
    // create the image.
    QImage& lcd()
    {
        if (imgLcd.isNull()) {
            imgLcd = QImage(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
            imgLcd.fill(Qt::white);
        }
        return imgLcd;
    }
    // The raster the face of imgLcd shows, kept for drawing the preview at
    // other device pixel ratios; blank like imgLcd until first drawn.
    QImage lcdScreen;
    QImage& screen()
    {
        if (lcdScreen.isNull()) {
            lcdScreen = QImage(LcdScreenWidth, LcdScreenHeight, QImage::Format_RGB32);
            lcdScreen.fill(Qt::white);
        }
        return lcdScreen;
    }

    QFont encodingFont(const QString& FontName, bool IsMain) const;
};

// The font lists start on the installed name found for the default face, while the title-field
// fonts keep the default face name as it is written.
BootScreenModel::BootScreenModel(QObject* parent) : QObject(parent), d(new Private)
{
    d->mainFont = installedFaceName(DefaultTitleFace);
    d->subFont = d->mainFont;
}

// Assigning a fresh Private also drops the preview images and zeroes the picture bytes, so the
// next lcd() or screen() call starts them blank again.
void BootScreenModel::reset()
{
    // Whether the preview is drawn is the owner's choice, not the page's
    // state: it stays.
    const bool previewDrawn = d->previewDrawn;
    *d = Private();
    d->mainFont = installedFaceName(DefaultTitleFace);
    d->subFont = d->mainFont;
    d->previewDrawn = previewDrawn;
    DrawLcdPreview();
    emit changed();
}

BootScreenModel::~BootScreenModel()
{
    delete d;
}

int BootScreenModel::styleIndex() const
{
    return d->styleIndex;
}

bool BootScreenModel::styleIs(ScreenStyle style) const
{
    return d->styleIndex == int(style);
}

bool BootScreenModel::isPic() const
{
    return d->isPic;
}

bool BootScreenModel::useDefaultScreen() const
{
    return d->useDefault;
}

bool BootScreenModel::notEnableParam() const
{
    return d->notEnableParam;
}

QString BootScreenModel::mainTitle() const
{
    return d->mainTitle;
}

QString BootScreenModel::subTitle() const
{
    return d->subTitle;
}

QString BootScreenModel::mainRefused() const
{
    return d->mainRefused;
}

QString BootScreenModel::subRefused() const
{
    return d->subRefused;
}

QString BootScreenModel::mainFontName() const
{
    return d->mainFont;
}

QString BootScreenModel::subFontName() const
{
    return d->subFont;
}

QString BootScreenModel::mainTitleFont() const
{
    return d->mainTitleFont;
}

QString BootScreenModel::subTitleFont() const
{
    return d->subTitleFont;
}

bool BootScreenModel::changePenColor() const
{
    return d->changePenColor;
}

QString BootScreenModel::picFileName() const
{
    return d->picFileName;
}

bool BootScreenModel::titlesEnabled() const
{
    return d->titlesEnabled;
}

bool BootScreenModel::useDefaultEnabled() const
{
    return d->useDefaultEnabled;
}

bool BootScreenModel::loadPicEnabled() const
{
    return d->loadPicEnabled;
}

// RestoreLogo calls rgStyleScreenClick itself afterwards, so the reaction runs there even when the
// index is unchanged.
void BootScreenModel::setStyleIndex(qint64 index)
{
    // A choice group of two items: indices above 1 select the last item,
    // below -1 select none.
    const int limited = int(std::clamp<qint64>(index, -1, 1));
    if (limited == d->styleIndex)
        return;
    d->styleIndex = limited;
    rgStyleScreenClick();
}

// In the picture branch the flags are set after setUseDefaultScreen(false), so the reaction that
// call may run cannot leave titlesEnabled on. In the other branch edtMainTitleChange resets
// titlesEnabled to !useDefault, which overrides the true set just before it.
void BootScreenModel::rgStyleScreenClick()
{
    if (styleIs(ScreenStyle::Picture)) {
        // A picture is always a boot screen of its own.
        d->loadPicEnabled = true;
        setUseDefaultScreen(false);
        d->isPic = true;
        d->useDefaultEnabled = false;
        d->titlesEnabled = false;
        // The preview shows what a save writes at once: the picture, or an
        // empty screen before there is one.
        DrawLcdPreview();
        emit changed();
        return;
    }
    d->loadPicEnabled = false;
    d->useDefaultEnabled = true;
    d->titlesEnabled = true;
    d->isPic = false;
    edtMainTitleChange();
}

void BootScreenModel::setUseDefaultScreen(bool checked)
{
    if (checked == d->useDefault)
        return;
    d->useDefault = checked;
    cbUseDefaultScreenClick();
}

// Turning the switch on puts the default titles back through the setters; each setter that changes
// a title redraws and emits changed, so one click can emit more than once.
void BootScreenModel::cbUseDefaultScreenClick()
{
    if (d->useDefault) {
        setMainTitle(DefaultMainTitle);
        setSubTitle(DefaultSubTitle);
    }
    d->titlesEnabled = !d->useDefault;
    emit changed();
}

void BootScreenModel::setNotEnableParam(bool checked)
{
    if (checked == d->notEnableParam)
        return;
    d->notEnableParam = checked;
    emit changed();
}

// For example, with the title at "AB" and text "AB" followed by a tab, the kept text is unchanged
// and only the refused text differs: changed is emitted, but the preview is not redrawn.
void BootScreenModel::setMainTitle(const QString& text)
{
    // A refused character never enters the title, as a 25th byte never
    // does; what was refused is kept for the warning under the view.
    const TitleCharacters split = titleCharacters(text);
    const bool noted = split.refused != d->mainRefused;
    d->mainRefused = split.refused;
    if (split.kept == d->mainTitle) {
        if (noted)
            emit changed();
        return;
    }
    d->mainTitle = split.kept;
    edtMainTitleChange();
}

void BootScreenModel::setSubTitle(const QString& text)
{
    const TitleCharacters split = titleCharacters(text);
    const bool noted = split.refused != d->subRefused;
    d->subRefused = split.refused;
    if (split.kept == d->subTitle) {
        if (noted)
            emit changed();
        return;
    }
    d->subTitle = split.kept;
    // Unlike the main title's reaction, this one leaves titlesEnabled alone.
    edtSubTitleChange();
}

void BootScreenModel::edtMainTitleChange()
{
    DrawLcdPreview();
    d->titlesEnabled = !d->useDefault;
    emit changed();
}

void BootScreenModel::edtSubTitleChange()
{
    DrawLcdPreview();
    emit changed();
}

// Goes through the setter, so the preview is redrawn only when the cut actually shortened the
// title.
void BootScreenModel::TitleExit(bool main)
{
    if (main)
        setMainTitle(TruncateTitle(d->mainTitle, layout::TitleRoom));
    else
        setSubTitle(TruncateTitle(d->subTitle, layout::TitleRoom));
}

// Emits changed even when the name is the same; installedFaceName may give "", which encodingFont
// treats as no choice.
void BootScreenModel::setMainFontList(const QString& faceName)
{
    d->mainFont = installedFaceName(faceName);
    emit changed();
}

void BootScreenModel::setSubFontList(const QString& faceName)
{
    d->subFont = installedFaceName(faceName);
    emit changed();
}

// Ignoring an empty name keeps the field's face when the list has no choice, so cbFontMainChange
// with an empty list changes nothing but the redraw.
void BootScreenModel::setMainTitleFont(const QString& faceName)
{
    if (faceName.isEmpty())
        return;
    d->mainTitleFont = faceName;
    emit changed();
}

void BootScreenModel::setSubTitleFont(const QString& faceName)
{
    if (faceName.isEmpty())
        return;
    d->subTitleFont = faceName;
    emit changed();
}

void BootScreenModel::cbFontMainChange()
{
    setMainTitleFont(d->mainFont);
    DrawLcdPreview();
}

void BootScreenModel::cbFontSubChange()
{
    setSubTitleFont(d->subFont);
    DrawLcdPreview();
}

// Only later imports read this flag; the holder already shown keeps its colours.
void BootScreenModel::setChangePenColor(bool on)
{
    d->changePenColor = on;
    emit changed();
}

void BootScreenModel::setPicFileName(const QString& name)
{
    d->picFileName = name;
    emit changed();
}

PictureResult BootScreenModel::LoadLogoPicture(const QString& FileName,
                                               const PictureOptions& options)
{
    return importPicture(FileName, readPictureFile(FileName), options);
}

PictureResult BootScreenModel::importPicture(const QString& FileName, const Expected<QImage>& file,
                                             const PictureOptions& options)
{
    // Nothing changes until the picture has passed: a refused or unreadable
    // file leaves the holder, the file name, the bytes and the preview alone.
    if (!file)
        return file.error();
    // storedPicture gives null both for an empty picture and for a size refused without fit, so
    // both report WrongSize.
    const QImage stored = storedPicture(*file, options);
    if (stored.isNull())
        return PictureImport::WrongSize;

    d->picFileName = FileName;
    d->imgScreen = stored;
    // pictureBands resets d->glyphs before slicing. The bands are copied out, so a later title
    // encode cannot change what a picture save writes.
    d->picture = pictureBands(d->glyphs, d->imgScreen);
    d->hasPicture = true;
    // The holder is repainted from the bands, so it shows exactly the bits that were stored, not
    // the picture as it was read.
    if (d->changePenColor)
        ConvertPenColor(d->imgScreen, d->picture);
    DrawLcdPreview();
    emit changed();
    return PictureImport::Loaded;
}

bool BootScreenModel::hasPicture() const
{
    return d->hasPicture;
}

QByteArray BootScreenModel::pictureBytes() const
{
    return d->picture;
}

const QImage& BootScreenModel::imgScreen() const
{
    return d->imgScreen;
}

void BootScreenModel::exportScreen(THMK725ConfigData& config)
{
    // No style selected (-1) is stored as its 32-bit pattern and saves the
    // titles.
    config.setLogoUsePic(quint32(d->styleIndex));
    // The picture style writes d->picture, the bytes the preview shows; a title save below writes
    // through d->glyphs.
    if (styleIs(ScreenStyle::Picture)) {
        WriteLogoPicture(config);
        return;
    }
    EncodeLogoTitle(config, d->mainTitle, d->mainFont, true);
    EncodeLogoTitle(config, d->subTitle, d->subFont, false);
}

QFont BootScreenModel::Private::encodingFont(const QString& FontName, bool IsMain) const
{
    // A font list without a choice leaves the drawing to the font the title
    // field shows, which is also what the preview draws with.
    return titleFont(!FontName.isEmpty() ? FontName : (IsMain ? mainTitleFont : subTitleFont));
}

void BootScreenModel::EncodeLogoTitle(THMK725ConfigData& config, const QString& Title,
                                      const QString& FontName, bool IsMain)
{
    hmk::EncodeLogoTitle(config, d->glyphs, Title, FontName, d->encodingFont(FontName, IsMain),
                         IsMain);
}

// Uses local glyph buffers, so d->glyphs and everything a save reads stay as they were, which lets
// this be const.
DeviceScreen BootScreenModel::deviceScreen() const
{
    // The same choice as exportScreen, drawn with glyph buffers of its own.
    if (styleIs(ScreenStyle::Picture))
        return {d->picture, {}, {}, {}, {}, {}};
    GlyphBuffers glyphs;
    const QFont mainFont = d->encodingFont(d->mainFont, true);
    const QFont subFont = d->encodingFont(d->subFont, false);
    const auto face = [this](const QString& FontName, bool IsMain) {
        return !FontName.isEmpty() ? FontName : (IsMain ? d->mainTitleFont : d->subTitleFont);
    };
    // The face list repeats encodingFont's fallback, so standInNote names the faces the titles are
    // really drawn in.
    return {titleStrip(glyphs, d->mainTitle, mainFont) + titleStrip(glyphs, d->subTitle, subFont),
            titleCuts(d->mainTitle, mainFont),
            titleCuts(d->subTitle, subFont),
            d->mainRefused,
            d->subRefused,
            standInNote(face(d->mainFont, true), face(d->subFont, false))};
}

void BootScreenModel::WriteLogoPicture(THMK725ConfigData& config) const
{
    hmk::WriteLogoPicture(config, d->picture);
}

// The default switch is set before the style. For the picture style, rgStyleScreenClick then
// forces it off whatever the image stored. A word of 0xFFFFFFFF becomes -1 through qint32, selects
// no style and restores the titles.
void BootScreenModel::RestoreLogo(const quint8* image)
{
    setUseDefaultScreen(readWord(image, layout::IncludeScreen) == 0);
    setNotEnableParam(readWord(image, layout::IncludeParam) == 0);
    setStyleIndex(qint32(readWord(image, layout::LogoUsePic)));
    rgStyleScreenClick();
    if (d->isPic)
        RestoreLogoPicture(image);
    else
        RestoreLogoTitles(image);
}

// Each title font is copied from its font list just restored; when the list comes out empty, the
// title font keeps its previous face.
void BootScreenModel::RestoreLogoTitles(const quint8* image)
{
    if (d->useDefault) {
        setMainTitle(DefaultMainTitle);
        setSubTitle(DefaultSubTitle);
    } else {
        setMainTitle(storedText(image, layout::Logo1Len, layout::Logo1Desc, layout::TitleRoom));
        setMainFontList(
            storedText(image, layout::Logo1FontLen, layout::Logo1FontName, layout::Logo1FontRoom));
        setMainTitleFont(d->mainFont);
        setSubTitle(storedText(image, layout::Logo2Len, layout::Logo2Desc, layout::TitleRoom));
        setSubFontList(
            storedText(image, layout::Logo2FontLen, layout::Logo2FontName, layout::Logo2FontRoom));
        setSubTitleFont(d->subFont);
    }
    d->titlesEnabled = !d->useDefault;
    DrawLcdPreview();
    emit changed();
}

void BootScreenModel::RestoreLogoPicture(const quint8* image)
{
    // The blank panel is drawn first; setPictureBands then draws the picture face and rows over
    // imgLcd and lcdScreen through DrawLcdPreview.
    DrawBlankLcd();
    setPictureBands(QByteArrayView(image + layout::LogoPixelFonts, layout::LogoPixelFontsSize));
}

void BootScreenModel::setPictureBands(QByteArrayView bands)
{
    // A picture from bytes is always shown in the LCD colours: the bytes are
    // its only record.
    d->picture =
        bands.first(std::min<qsizetype>(bands.size(), layout::LogoPixelFontsSize)).toByteArray();
    d->picture.resize(layout::LogoPixelFontsSize, '\0');
    d->hasPicture = true;
    // Always converted, whatever changePenColor says, unlike importPicture.
    ConvertPenColor(d->imgScreen, d->picture);
    DrawLcdPreview();
    emit changed();
}

void BootScreenModel::setPreviewDrawn(bool drawn)
{
    // Nothing is redrawn here: after turning drawing back on, the preview stays stale until the
    // next change draws it.
    d->previewDrawn = drawn;
}

void BootScreenModel::DrawLcdPreview()
{
    if (!d->previewDrawn)
        return;
    if (d->isPic) {
        drawPictureFace(d->lcd(), d->imgScreen);
        drawPictureRows(d->screen(), d->imgScreen);
    } else {
        // The truncated and default texts are used for the preview only; the stored titles are
        // left as they are.
        QString main = TruncateTitle(d->mainTitle, layout::TitleRoom);
        if (main.isEmpty())
            main = DefaultMainTitle;
        QString sub = TruncateTitle(d->subTitle, layout::TitleRoom);
        if (sub.isEmpty())
            sub = DefaultSubTitle;
        // For titles the raster is rebuilt from scratch, while a picture is drawn into the
        // existing images.
        d->lcdScreen =
            composeTitleScreen(main, titleFont(d->mainTitleFont), sub, titleFont(d->subTitleFont));
        drawPanel(d->lcd(), d->lcdScreen);
    }
    emit previewChanged();
}

void BootScreenModel::DrawBlankLcd()
{
    if (!d->previewDrawn)
        return;
    d->lcdScreen = composeBlankScreen();
    drawPanel(d->lcd(), d->lcdScreen);
    emit previewChanged();
}

const QImage& BootScreenModel::imgLcd() const
{
    return d->lcd();
}

const QImage& BootScreenModel::lcdScreen() const
{
    return d->screen();
}

} // namespace hmk
