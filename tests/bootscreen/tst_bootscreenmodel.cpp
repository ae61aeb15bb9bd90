// The boot-screen page's state without its widgets: the reaction chains of
// the style, the default-screen box and the titles, the preview, the save
// of the page and its restore from an opened image.

#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "bootscreen/LcdColors.h"
#include "bootscreen/LcdPreview.h"
#include "image/Codepage.h"
#include "image/ImageLayout.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

using namespace hmk;

namespace {

// The face that a new model names in both font lists and uses for both title fields, as
// initialState checks; restore and reset tests compare against it.
const QString Song = QStringLiteral("宋体");

// An opened image: the page's switches and the stored titles.
struct Stored
{
    // 0 makes a restore check the default-screen box and load the default titles instead of the
    // stored ones; 1 restores the stored titles.
    quint32 includeScreen = 1;
    // 0 makes a restore set notEnableParam, as the "titles only, no parameters" row shows.
    quint32 includeParam = 1;
    // Read back as the style: 0 is titles, and any value from 1 up to 0x7FFFFFFF is the picture. A
    // value with the top bit set, such as 0x80000000 or 0xFFFFFFFF, gives style -1, which behaves
    // as titles.
    quint32 logoUsePic = 0;
    QString mainTitle = QStringLiteral("Stored main");
    QString subTitle = QStringLiteral("Stored sub");
    QString mainFont = QStringLiteral("黑体");
    QString subFont = Song;
};

// Builds an image the way a save lays it out. Each text is encoded to cp936, and its byte count
// goes into the length field. The bytes are then copied to the text's room offset. Lengths are not
// cut here, so a test can store a text longer than the model accepts, or overwrite the lengths
// afterwards.
THMK725ConfigData image(const Stored& s)
{
    THMK725ConfigData config;
    config.setIncludeScreen(s.includeScreen);
    config.setIncludeParam(s.includeParam);
    config.setLogoUsePic(s.logoUsePic);
    // lengthField is a field index read by GetByIndex, while room is the byte offset where the
    // encoded text starts.
    auto text = [&](int lengthField, int room, const QString& value) {
        const QByteArray bytes = cp936::encode(value);
        config.SetByIndex(lengthField, quint32(bytes.size()));
        config.ExportLogoDesc(bytes, quint32(room), int(bytes.size()));
    };
    text(layout::Logo1Len, layout::Logo1Desc, s.mainTitle);
    text(layout::Logo2Len, layout::Logo2Desc, s.subTitle);
    text(layout::Logo1FontLen, layout::Logo1FontName, s.mainFont);
    text(layout::Logo2FontLen, layout::Logo2FontName, s.subFont);
    return config;
}

// The screen bitmap is the LogoPixelFontsSize bytes at LogoPixelFonts. Both the title strips and a
// picture's bands land there, so one slice compares either style.
QByteArray screenBitmap(const THMK725ConfigData& config)
{
    return config.bytes().sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize);
}

// Everything a model answers about its state, one line each, so that two
// models compare with the first difference named.
QStringList stateOf(const BootScreenModel& m)
{
    // QVariant turns bools, ints, strings and the hex of pictureBytes into text. A QStringList
    // compare then reports the first line whose name=value differs.
    const auto line = [](const char* name, const auto& value) {
        return QLatin1String(name) + u'=' + QVariant(value).toString();
    };
    return {line("styleIndex", m.styleIndex()),
            line("isPic", m.isPic()),
            line("useDefaultScreen", m.useDefaultScreen()),
            line("notEnableParam", m.notEnableParam()),
            line("mainTitle", m.mainTitle()),
            line("subTitle", m.subTitle()),
            line("mainRefused", m.mainRefused()),
            line("subRefused", m.subRefused()),
            line("mainFontName", m.mainFontName()),
            line("subFontName", m.subFontName()),
            line("mainTitleFont", m.mainTitleFont()),
            line("subTitleFont", m.subTitleFont()),
            line("changePenColor", m.changePenColor()),
            line("picFileName", m.picFileName()),
            line("titlesEnabled", m.titlesEnabled()),
            line("useDefaultEnabled", m.useDefaultEnabled()),
            line("loadPicEnabled", m.loadPicEnabled()),
            line("hasPicture", m.hasPicture()),
            line("pictureBytes", m.pictureBytes().toHex())};
}

// What a save of the page writes, as far as the boot screen goes.
QByteArray exported(BootScreenModel& m)
{
    // A fresh config, so the returned bytes hold only what exportScreen writes; two models that
    // save alike give equal arrays.
    THMK725ConfigData config;
    m.exportScreen(config);
    return config.bytes();
}

} // namespace

// QTest runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot of the same name without it.
class BootScreenModelTest : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void enableStates_data();
    void enableStates();
    void checkingDefaultReplacesTitles();
    void pictureStyleUnchecksDefault();
    void titleAndFontReactions();
    void titleExitCuts();
    void exportedStyle_data();
    void exportedStyle();

    void panelGeometry();
    void previewPanel();
    void emptyMainTitlePreviewsDefault();
    void wideTitleClippedBothSides();
    void pictureStyleRepaintsUpperFaceOnly();

    void restoreSwitchesAndStyle_data();
    void restoreSwitchesAndStyle();
    void restoreTitlesAndFonts();
    void windowsFacesKeptThroughOpenAndSave_data();
    void windowsFacesKeptThroughOpenAndSave();
    void restoreFontNotInstalled();
    void restoreCutsLengthsAtRoom();
    void restoreEmptyMainTitle();
    void restoredPictureSavedUnchanged_data();
    void restoredPictureSavedUnchanged();

    void resetReturnsToNewModel_data();
    void resetReturnsToNewModel();
};

// A new model is in titles style with the default screen checked. So the title fields are locked
// and picture loading is off, the picture bytes are all zero, and the preview image is 585 by 192.
void BootScreenModelTest::initialState()
{
    BootScreenModel model;
    QCOMPARE(model.styleIndex(), 0);
    QVERIFY(!model.isPic());
    QVERIFY(model.useDefaultScreen());
    QVERIFY(model.notEnableParam());
    QCOMPARE(model.mainTitle(), DefaultMainTitle);
    QCOMPARE(model.subTitle(), QString());
    QCOMPARE(model.mainFontName(), Song);
    QCOMPARE(model.subFontName(), Song);
    QCOMPARE(model.mainTitleFont(), Song);
    QVERIFY(model.changePenColor());
    QVERIFY(model.picFileName().isEmpty());
    QVERIFY(!model.titlesEnabled());
    QVERIFY(model.useDefaultEnabled());
    QVERIFY(!model.loadPicEnabled());
    QVERIFY(!model.hasPicture());
    QCOMPARE(model.pictureBytes(), QByteArray(layout::LogoPixelFontsSize, '\0'));
    QCOMPARE(model.imgLcd().size(), QSize(585, 192));
}

// The default box is set before the styles, and each style in the list is applied in order. Take
// "picture, back to titles": picture unchecks the default box and switching back to 0 leaves it
// unchecked, so the titles end up enabled even though the default was set first.
void BootScreenModelTest::enableStates_data()
{
    QTest::addColumn<bool>("useDefault");   // set first
    QTest::addColumn<QList<int>>("styles"); // then these styles in turn
    QTest::addColumn<bool>("titlesEnabled");
    QTest::addColumn<bool>("defaultChecked");
    QTest::addColumn<bool>("defaultEnabled");
    QTest::addColumn<bool>("loadPicEnabled");
    QTest::addColumn<bool>("isPic");

    QTest::newRow("titles, default screen")
        << true << QList<int>{0} << false << true << true << false << false;
    QTest::newRow("titles, own screen")
        << false << QList<int>{0} << true << false << true << false << false;
    QTest::newRow("picture") << true << QList<int>{1} << false << false << false << true << true;
    QTest::newRow("picture, back to titles")
        << true << QList<int>{1, 0} << true << false << true << false << false;
    QTest::newRow("no style is titles")
        << false << QList<int>{1, -1} << true << false << true << false << false;
}

// The order matters because choosing the picture style changes the default box, so setting the box
// last would hide that reaction.
void BootScreenModelTest::enableStates()
{
    QFETCH(bool, useDefault);
    QFETCH(QList<int>, styles);
    BootScreenModel model;
    model.setUseDefaultScreen(useDefault);
    for (int style : styles)
        model.setStyleIndex(style);
    QTEST(model.titlesEnabled(), "titlesEnabled");
    QTEST(model.useDefaultScreen(), "defaultChecked");
    QTEST(model.useDefaultEnabled(), "defaultEnabled");
    QTEST(model.loadPicEnabled(), "loadPicEnabled");
    QTEST(model.isPic(), "isPic");
}

// Checking the default box overwrites both titles with the defaults, including a sub title that
// was empty before. Unchecking restores nothing.
void BootScreenModelTest::checkingDefaultReplacesTitles()
{
    BootScreenModel model;
    model.setUseDefaultScreen(false);
    model.setMainTitle(QStringLiteral("Mine"));
    model.setSubTitle(QStringLiteral("Sub"));
    model.setUseDefaultScreen(true);
    QCOMPARE(model.mainTitle(), DefaultMainTitle);
    QCOMPARE(model.subTitle(), DefaultSubTitle);
    QVERIFY(!model.titlesEnabled());
    // Unchecking unlocks and keeps the defaults for editing.
    model.setUseDefaultScreen(false);
    QCOMPARE(model.mainTitle(), DefaultMainTitle);
    QVERIFY(model.titlesEnabled());
}

// Choosing the picture style unchecks and disables the default box but leaves the title texts as
// they were. Each style switch causes exactly one redraw: one after picture, two after switching
// back.
void BootScreenModelTest::pictureStyleUnchecksDefault()
{
    BootScreenModel model;
    QSignalSpy changed(&model, &BootScreenModel::changed);
    QSignalSpy redrawn(&model, &BootScreenModel::previewChanged);
    model.setStyleIndex(1);
    QVERIFY(!model.useDefaultScreen());
    QVERIFY(!model.useDefaultEnabled());
    QVERIFY(!model.titlesEnabled());
    QCOMPARE(model.mainTitle(), DefaultMainTitle);
    QVERIFY(!changed.isEmpty());
    // Both switches redraw, so the preview always shows what a save writes.
    QCOMPARE(redrawn.size(), 1);
    model.setStyleIndex(0);
    QCOMPARE(redrawn.size(), 2);
}

// Setters redraw only on a real change: the same sub title set twice counts one previewChanged.
void BootScreenModelTest::titleAndFontReactions()
{
    BootScreenModel model;
    QSignalSpy redrawn(&model, &BootScreenModel::previewChanged);
    model.setSubTitle(QStringLiteral("x"));
    QCOMPARE(redrawn.size(), 1);
    model.setSubTitle(QStringLiteral("x")); // no change, no reaction
    QCOMPARE(redrawn.size(), 1);

    // A font list set in code runs no reaction: the field keeps its font.
    model.setMainFontList(QStringLiteral("黑体"));
    QCOMPARE(model.mainFontName(), QStringLiteral("黑体"));
    QCOMPARE(model.mainTitleFont(), Song);
    QCOMPARE(redrawn.size(), 1);
    model.cbFontMainChange();
    QCOMPARE(model.mainTitleFont(), QStringLiteral("黑体"));
    QCOMPARE(redrawn.size(), 2);

    // A face that is not installed leaves the list without a choice, and an
    // empty name leaves the field's font as it was.
    model.setSubFontList(QStringLiteral("No Such Face"));
    QCOMPARE(model.subFontName(), QString());
    model.cbFontSubChange();
    QCOMPARE(model.subTitleFont(), Song);
}

// Both title rooms hold 24 cp936 bytes, as the sub title's cut from 30 to 24 'b' shows. The main
// title's 23 ASCII bytes plus one two-byte character would make 25, so the character is dropped
// whole rather than split, leaving 23 bytes. TitleExit(true) cuts only the main title and
// TitleExit(false) only the sub title.
void BootScreenModelTest::titleExitCuts()
{
    BootScreenModel model;
    model.setUseDefaultScreen(false);
    model.setMainTitle(QString(23, QLatin1Char('a')) + QStringLiteral("调"));
    model.setSubTitle(QString(30, QLatin1Char('b')));
    model.TitleExit(true);
    QCOMPARE(model.mainTitle(), QString(23, QLatin1Char('a')));
    QCOMPARE(model.subTitle(), QString(30, QLatin1Char('b')));
    model.TitleExit(false);
    QCOMPARE(model.subTitle(), QString(24, QLatin1Char('b')));
}

// Style -1 is stored as the unsigned value 0xFFFFFFFF, yet the titles are still written, because
// no style behaves as titles.
void BootScreenModelTest::exportedStyle_data()
{
    QTest::addColumn<qint64>("style");
    QTest::addColumn<quint32>("logoUsePic");
    QTest::addColumn<bool>("titles");
    QTest::newRow("titles") << qint64(0) << 0u << true;
    QTest::newRow("picture") << qint64(1) << 1u << false;
    QTest::newRow("no style: saved as titles") << qint64(-1) << 0xFFFFFFFFu << true;
}

// In titles style the default main title encodes to 18 bytes, the sub title "AB" to 2, and the
// main font name to 4. Picture style without a loaded picture writes zero lengths and an all-zero
// bitmap.
void BootScreenModelTest::exportedStyle()
{
    QFETCH(qint64, style);
    QFETCH(quint32, logoUsePic);
    QFETCH(bool, titles);
    BootScreenModel model;
    model.setUseDefaultScreen(false);
    model.setSubTitle(QStringLiteral("AB"));
    model.setStyleIndex(style);
    THMK725ConfigData config;
    model.exportScreen(config);
    QCOMPARE(config.LogoUsePic(), logoUsePic);
    QCOMPARE(config.Logo1Len(), titles ? 18u : 0u);
    QCOMPARE(config.Logo2Len(), titles ? 2u : 0u);
    QCOMPARE(config.Logo1FontLen(), titles ? 4u : 0u);
    QCOMPARE(screenBitmap(config) != QByteArray(layout::LogoPixelFontsSize, '\0'), titles);
}

// With a scale of 2.025, the face is 486 by 162, which is 240 by 80 scaled. It is placed at (45,
// 15), so it spans x 45 to 530 and y 15 to 176. Both shadows start 6 pixels in from the face's
// left or top edge and sit just past its right and bottom edges. The picture face covers only y 15
// to 99.
void BootScreenModelTest::panelGeometry()
{
    const LcdPanelGeometry g = lcdPanelGeometry({585, 192});
    QCOMPARE(g.s, 2.025);
    QCOMPARE(g.cw, 486);
    QCOMPARE(g.ch, 162);
    QCOMPARE(g.left, 45);
    QCOMPARE(g.top, 15);
    QCOMPARE(g.face, QRect(45, 15, 486, 162));
    QCOMPARE(g.pictureFace, QRect(QPoint(45, 15), QPoint(530, 99)));
    QCOMPARE(g.rightShadow, QRect(QPoint(531, 21), QPoint(536, 182)));
    QCOMPARE(g.bottomShadow, QRect(QPoint(51, 177), QPoint(536, 183)));
}

// The probes check both ends of each shadow, the first white column after the right shadow, face
// pixels next to the shadows, and the white pixels just above and left of the face.
void BootScreenModelTest::previewPanel()
{
    BootScreenModel model;
    model.DrawLcdPreview();
    const QImage& lcd = model.imgLcd();
    const QColor grey = LcdShadow;
    QCOMPARE(lcd.pixelColor(531, 21), grey);
    QCOMPARE(lcd.pixelColor(536, 182), grey);
    QCOMPARE(lcd.pixelColor(51, 183), grey);
    QCOMPARE(lcd.pixelColor(537, 100), QColor(Qt::white));
    QCOMPARE(lcd.pixelColor(530, 20), LcdBlue);
    QCOMPARE(lcd.pixelColor(45, 176), LcdBlue);
    QCOMPARE(lcd.pixelColor(44, 15), QColor(Qt::white));
    QCOMPARE(lcd.pixelColor(45, 14), QColor(Qt::white));
    // Only blue, white and grey: the LCD is drawn without smoothing.
    for (int y = 0; y < lcd.height(); ++y) {
        for (int x = 0; x < lcd.width(); ++x) {
            const QColor c = lcd.pixelColor(x, y);
            // The white surround must pass as LcdInk here, so any smoothed edge pixel of a mixed
            // colour fails with its coordinates.
            QVERIFY2(c == LcdBlue || c == LcdInk || c == grey,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

// The reference is a new model, whose preview shows DefaultMainTitle. An empty main title must
// draw the same image, while a one-letter title must not. The model redraws by itself on
// setMainTitle, whereas the reference needs an explicit DrawLcdPreview.
void BootScreenModelTest::emptyMainTitlePreviewsDefault()
{
    BootScreenModel reference;
    reference.DrawLcdPreview();

    BootScreenModel model;
    model.setUseDefaultScreen(false);
    model.setMainTitle(QString());
    QCOMPARE(model.imgLcd(), reference.imgLcd());
    model.setMainTitle(QStringLiteral("X"));
    QVERIFY(model.imgLcd() != reference.imgLcd());
}

// Twenty-four 'M's in 黑体 are wider than the screen by more than 16 pixels. Ink in rows 1 to 16 at
// both the first and the last column shows the title is placed so that it overflows on both sides,
// not only on the right.
void BootScreenModelTest::wideTitleClippedBothSides()
{
    const QFont hei = titleFont(QStringLiteral("黑体"));
    const QString wide(24, QLatin1Char('M'));
    QVERIFY(QFontMetrics(hei).horizontalAdvance(wide) > LcdScreenWidth + 16);
    const QImage screen = composeTitleScreen(wide, hei, QString(), hei);
    auto inkInColumn = [&](int x) {
        for (int y = 1; y < 17; ++y) {
            if (screen.pixelColor(x, y) == LcdInk)
                return true;
        }
        return false;
    };
    QVERIFY(inkInColumn(0));
    QVERIFY(inkInColumn(LcdScreenWidth - 1));
}

// Picture style repaints the rectangle (45, 15)-(531, 100) and keeps the
// rest of the face: the start-up lines of the last full drawing.
void BootScreenModelTest::pictureStyleRepaintsUpperFaceOnly()
{
    // The titles preview is copied before the style change, because imgLcd returns a reference to
    // an image the model repaints.
    BootScreenModel model;
    model.DrawLcdPreview();
    const QImage titles = model.imgLcd();
    // Choosing picture style before any picture shows what a save then
    // writes, an empty screen, at once.
    model.setStyleIndex(1);
    const QImage& lcd = model.imgLcd();
    // The loop bounds match pictureFace from panelGeometry: x 45 to 530 and y 15 to 99, all
    // background blue.
    for (int y = 15; y < 100; ++y) {
        for (int x = 45; x < 531; ++x)
            QVERIFY(lcd.pixelColor(x, y) == LcdBlue);
    }
    // Rows 100 to 191 keep the earlier drawing byte for byte, while the upper rows must change.
    QCOMPARE(lcd.copy(0, 100, 585, 92), titles.copy(0, 100, 585, 92));
    QVERIFY(lcd.copy(0, 0, 585, 100) != titles.copy(0, 0, 585, 100));
}

void BootScreenModelTest::restoreSwitchesAndStyle_data()
{
    QTest::addColumn<quint32>("includeScreen");
    QTest::addColumn<quint32>("includeParam");
    QTest::addColumn<quint32>("logoUsePic");
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<bool>("notEnableParam");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("mainTitle");
    QTest::addColumn<bool>("titlesEnabled");

    // A row's expected main title tells where the text came from. "stored" means the image's title
    // was restored, "before" means the field kept the text set before the restore, and
    // DefaultMainTitle means the default box replaced it.
    const QString stored = Stored().mainTitle;
    const QString before = QStringLiteral("Before");
    QTest::newRow("default screen: stored titles ignored")
        << 0u << 1u << 0u << true << false << 0 << DefaultMainTitle << false;
    QTest::newRow("own titles") << 1u << 1u << 0u << false << false << 0 << stored << true;
    QTest::newRow("titles only, no parameters")
        << 1u << 0u << 0u << false << true << 0 << stored << true;
    QTest::newRow("picture keeps the fields' texts")
        << 1u << 1u << 1u << false << false << 1 << before << false;
    // includeScreen 0 still loads the default titles here, but the picture style leaves the
    // default box unchecked and disabled.
    QTest::newRow("picture with default screen")
        << 0u << 1u << 1u << false << false << 1 << DefaultMainTitle << false;
    QTest::newRow("style 7 is the picture")
        << 1u << 1u << 7u << false << false << 1 << before << false;
    // Style values are read as signed. Up to 0x7FFFFFFF they are positive and give the picture,
    // and from 0x80000000 they are negative and give -1, with the stored titles restored.
    QTest::newRow("style 2^31-1 is the picture")
        << 1u << 1u << 0x7FFFFFFFu << false << false << 1 << before << false;
    QTest::newRow("style 2^31 is no style")
        << 1u << 1u << 0x80000000u << false << false << -1 << stored << true;
    QTest::newRow("style FFFFFFFF is no style")
        << 1u << 1u << 0xFFFFFFFFu << false << false << -1 << stored << true;
}

void BootScreenModelTest::restoreSwitchesAndStyle()
{
    QFETCH(quint32, includeScreen);
    QFETCH(quint32, includeParam);
    QFETCH(quint32, logoUsePic);
    QFETCH(int, style);
    QFETCH(bool, titlesEnabled);
    Stored s;
    s.includeScreen = includeScreen;
    s.includeParam = includeParam;
    s.logoUsePic = logoUsePic;
    const THMK725ConfigData config = image(s);

    // The field holds "Before" with the default unchecked, so a row whose restore leaves the texts
    // alone can be told apart from one that replaces them.
    BootScreenModel model;
    model.setUseDefaultScreen(false);
    model.setMainTitle(QStringLiteral("Before"));
    // RestoreLogo reads straight from the image's raw bytes, so the image must stay alive until it
    // returns.
    model.RestoreLogo(config.data().data());

    QTEST(model.useDefaultScreen(), "useDefault");
    QTEST(model.notEnableParam(), "notEnableParam");
    QCOMPARE(model.styleIndex(), style);
    QCOMPARE(model.isPic(), style == 1);
    // Loading a picture and the default box are tied to the style: one is enabled exactly when the
    // other is not.
    QCOMPARE(model.loadPicEnabled(), style == 1);
    QCOMPARE(model.useDefaultEnabled(), style != 1);
    QTEST(model.mainTitle(), "mainTitle");
    QCOMPARE(model.titlesEnabled(), titlesEnabled);
}

void BootScreenModelTest::restoreTitlesAndFonts()
{
    // The default Stored has includeScreen 1, so the stored titles and fonts are restored rather
    // than the defaults.
    const THMK725ConfigData config = image(Stored());
    BootScreenModel model;
    model.RestoreLogo(config.data().data());
    QCOMPARE(model.mainTitle(), QStringLiteral("Stored main"));
    QCOMPARE(model.subTitle(), QStringLiteral("Stored sub"));
    QCOMPARE(model.mainFontName(), QStringLiteral("黑体"));
    QCOMPARE(model.mainTitleFont(), QStringLiteral("黑体"));
    QCOMPARE(model.subFontName(), Song);

    // Saved again: texts and font names come back unchanged.
    THMK725ConfigData again;
    model.exportScreen(again);
    // The length fields and every text room from Logo1Desc up to offset 0x7F0 must match. So
    // neither the texts nor any bytes after them in the rooms change on a round trip.
    for (int field :
         {layout::Logo1Len, layout::Logo2Len, layout::Logo1FontLen, layout::Logo2FontLen})
        QCOMPARE(again.GetByIndex(field), config.GetByIndex(field));
    QCOMPARE(again.bytes().sliced(layout::Logo1Desc, 0x7F0 - layout::Logo1Desc),
             config.bytes().sliced(layout::Logo1Desc, 0x7F0 - layout::Logo1Desc));
}

void BootScreenModelTest::windowsFacesKeptThroughOpenAndSave_data()
{
    QTest::addColumn<QString>("face");
    // The faces offered on this machine plus Windows names that may not be installed. Each one
    // must still survive an open and a save.
    QStringList faces = offeredFaceNames();
    faces << QStringLiteral("SimHei") << QStringLiteral("KaiTi") << QStringLiteral("FangSong")
          << QStringLiteral("Microsoft YaHei") << QStringLiteral("楷体_GB2312");
    // The face name is the row name, so a failing face is named in the output.
    for (const QString& face : faces)
        QTest::newRow(qPrintable(face)) << face;
}

// An image made on Windows names its faces; opened here and saved again it
// keeps the names, and the titles are drawn (by the face's stand-in) in the
// face the image names, not in the one the field had.
void BootScreenModelTest::windowsFacesKeptThroughOpenAndSave()
{
    QFETCH(QString, face);
    Stored s;
    s.mainFont = face;
    s.subFont = face;
    s.mainTitle = QStringLiteral("中文标题");
    const THMK725ConfigData config = image(s);
    BootScreenModel model;
    model.RestoreLogo(config.data().data());
    QCOMPARE(model.mainFontName(), face);
    QCOMPARE(model.mainTitleFont(), face);

    THMK725ConfigData again;
    model.exportScreen(again);
    const QByteArray stored = cp936::encode(face);
    // The names are compared as cp936 bytes with their lengths, because that is the form a save
    // writes.
    QCOMPARE(again.Logo1FontLen(), quint32(stored.size()));
    QCOMPARE(again.bytes().sliced(layout::Logo1FontName, int(stored.size())), stored);
    QCOMPARE(again.Logo2FontLen(), quint32(stored.size()));
    QCOMPARE(again.bytes().sliced(layout::Logo2FontName, int(stored.size())), stored);

    // The main title is drawn straight into a fresh image with titleFont of the stored face. Its
    // first TitleStripSize bytes must equal what the restored model saves, so the restored field
    // draws with that face.
    THMK725ConfigData drawn;
    GlyphBuffers glyphs;
    EncodeLogoTitle(drawn, glyphs, s.mainTitle, face, titleFont(face), true);
    QCOMPARE(screenBitmap(again).first(layout::TitleStripSize),
             screenBitmap(drawn).first(layout::TitleStripSize));
}

// A stored font that this machine lacks leaves the list without a choice
// and the field with its font; saving again stores an empty font name.
void BootScreenModelTest::restoreFontNotInstalled()
{
    // Only the main font is missing. The sub font stays at its installed default, and the main
    // title's length is kept on saving again.
    Stored s;
    s.mainFont = QStringLiteral("No Such Face");
    const THMK725ConfigData config = image(s);
    BootScreenModel model;
    model.RestoreLogo(config.data().data());
    QCOMPARE(model.mainFontName(), QString());
    QCOMPARE(model.mainTitleFont(), Song);
    THMK725ConfigData again;
    model.exportScreen(again);
    QCOMPARE(again.Logo1FontLen(), 0u);
    QCOMPARE(again.Logo1Len(), config.Logo1Len());
}

// Damaged lengths are cut at their rooms: nothing is read beyond them.
void BootScreenModelTest::restoreCutsLengthsAtRoom()
{
    // Both titles are 24 bytes, which fills their rooms. Then the lengths are overwritten: 25 is
    // one past the room, and 0xFFFFFFFF and 0x80000000 are far past it or negative if read as
    // signed. Each restored title stops at 24 characters.
    Stored s;
    s.mainTitle = QString(24, QLatin1Char('m'));
    s.subTitle = QString(24, QLatin1Char('s'));
    THMK725ConfigData config = image(s);
    config.setLogo1Len(25);
    config.setLogo2Len(0xFFFFFFFF);
    config.setLogo1FontLen(0x80000000);
    config.setLogo2FontLen(0xFFFFFFFF);
    BootScreenModel model;
    model.RestoreLogo(config.data().data());
    QCOMPARE(model.mainTitle(), QString(24, QLatin1Char('m')));
    QCOMPARE(model.subTitle(), QString(24, QLatin1Char('s')));
}

void BootScreenModelTest::restoreEmptyMainTitle()
{
    // The default Stored has includeScreen 1, so the empty stored title is restored as empty
    // rather than replaced by the default.
    Stored s;
    s.mainTitle.clear();
    const THMK725ConfigData config = image(s);
    BootScreenModel model;
    model.RestoreLogo(config.data().data());
    QCOMPARE(model.mainTitle(), QString());

    // The reference shows the default main title with the stored sub title and main font. The
    // restored model with an empty main title must preview exactly this.
    BootScreenModel reference;
    reference.setUseDefaultScreen(false);
    reference.setMainTitle(DefaultMainTitle);
    reference.setSubTitle(s.subTitle);
    reference.setMainFontList(s.mainFont);
    reference.cbFontMainChange();
    QCOMPARE(model.imgLcd(), reference.imgLcd());
}

void BootScreenModelTest::restoredPictureSavedUnchanged_data()
{
    // The pen-colour switch is set before the restore. Both rows must give the same saved bytes
    // and the same two preview pixels.
    QTest::addColumn<bool>("penColour");
    QTest::newRow("pen colour on") << true;
    QTest::newRow("pen colour off") << false;
}

// A picture image is its bytes: opened and saved again, they come back byte
// for byte, and the preview shows them in the LCD colours.
void BootScreenModelTest::restoredPictureSavedUnchanged()
{
    QFETCH(bool, penColour);
    Stored s;
    s.logoUsePic = 1;
    THMK725ConfigData config = image(s);
    // Byte i is (37 i + 11) mod 256, so bytes 0 and 1 are 11 and 48. The pattern has no run of
    // zeros, so any shifted or dropped band shows in the compare.
    QByteArray bands(layout::LogoPixelFontsSize, '\0');
    for (int i = 0; i < bands.size(); ++i)
        bands[i] = char((i * 37 + 11) & 0xFF);
    config.ExportLogoFonts(bands, layout::LogoPixelFonts, int(bands.size()));

    BootScreenModel model;
    model.setChangePenColor(penColour);
    // The file name is set before the restore and survives it: opening an image changes the bands,
    // not the file name.
    model.setPicFileName(QStringLiteral("earlier.bmp"));
    model.RestoreLogo(config.data().data());
    QVERIFY(model.hasPicture());
    QCOMPARE(model.picFileName(), QStringLiteral("earlier.bmp"));
    // (0, 0) is bit 0 of 0x0B: ink; (1, 0) bit 0 of 0x30: background.
    QCOMPARE(model.imgScreen().pixelColor(0, 0), LcdInk);
    QCOMPARE(model.imgScreen().pixelColor(1, 0), LcdBlue);

    THMK725ConfigData again;
    model.exportScreen(again);
    QCOMPARE(again.LogoUsePic(), 1u);
    QCOMPARE(screenBitmap(again), bands);

    // The lower face shows the blank start-up lines, not a title.
    BootScreenModel blank;
    // DrawBlankLcd gives the start-up lines that a picture preview keeps on the lower face.
    blank.DrawBlankLcd();
    QCOMPARE(model.imgLcd().copy(0, 100, 585, 92), blank.imgLcd().copy(0, 100, 585, 92));
}

void BootScreenModelTest::resetReturnsToNewModel_data()
{
    QTest::addColumn<QString>("leftBy");
    QTest::addColumn<bool>("previewDrawn");
    // Each of the four ways of leaving state runs with the preview drawn and not drawn, making
    // eight rows. The suffix keeps the row names apart.
    for (const bool drawn : {true, false}) {
        const char* preview = drawn ? "" : ", preview not drawn";
        for (const char* leftBy :
             {"picture opened", "titles opened", "titles edited", "picture given, style none"})
            QTest::addRow("%s%s", leftBy, preview) << QString::fromLatin1(leftBy) << drawn;
    }
}

// A model that has held a picture, other titles, fonts and switches comes
// back from a reset as a new one: the same answers, the same save, the same
// preview, and the page told of the change.
void BootScreenModelTest::resetReturnsToNewModel()
{
    QFETCH(QString, leftBy);
    QFETCH(bool, previewDrawn);
    BootScreenModel model;
    model.setPreviewDrawn(previewDrawn);
    // A different pattern from the restore test, (53 i + 7) mod 256. It is used by the picture
    // rows.
    QByteArray bands(layout::LogoPixelFontsSize, '\0');
    for (int i = 0; i < bands.size(); ++i)
        bands[i] = char((i * 53 + 7) & 0xFF);
    Stored s;
    // includeParam 0 makes both opened rows change notEnableParam as well as the titles.
    s.includeParam = 0;
    if (leftBy == QLatin1String("picture opened")) {
        s.logoUsePic = 1;
        THMK725ConfigData config = image(s);
        config.ExportLogoFonts(bands, layout::LogoPixelFonts, int(bands.size()));
        model.setChangePenColor(false);
        model.setPicFileName(QStringLiteral("earlier.bmp"));
        model.RestoreLogo(config.data().data());
    } else if (leftBy == QLatin1String("titles opened")) {
        model.RestoreLogo(image(s).data().data());
    } else if (leftBy == QLatin1String("titles edited")) {
        model.setNotEnableParam(false);
        model.setUseDefaultScreen(false);
        // Control characters in the titles and a sub font set directly on the field make sure
        // reset clears texts and fonts that no list choice produced.
        model.setMainTitle(QStringLiteral("主标题\u0001"));
        model.setSubTitle(QStringLiteral("Sub\u0002"));
        model.setMainFontList(QStringLiteral("黑体"));
        model.cbFontMainChange();
        model.setSubTitleFont(QStringLiteral("楷体"));
    } else {
        // Bands can be given only in picture style. Switching to -1 afterwards keeps them, so the
        // model holds a picture while answering as titles.
        model.setStyleIndex(1);
        model.setPictureBands(bands);
        model.setStyleIndex(-1);
    }
    BootScreenModel fresh;
    fresh.setPreviewDrawn(previewDrawn);
    // Each row must actually leave the model unlike a new one, or the comparison after reset
    // proves nothing.
    QVERIFY(stateOf(model) != stateOf(fresh));

    QSignalSpy changed(&model, &BootScreenModel::changed);
    model.reset();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(stateOf(model), stateOf(fresh));
    QCOMPARE(model.imgScreen(), fresh.imgScreen());
    // Besides the answers, the reset model must produce the same save, the same device bytes and
    // the same warning text as a new model.
    QCOMPARE(exported(model), exported(fresh));
    const DeviceScreen device = model.deviceScreen();
    const DeviceScreen freshDevice = fresh.deviceScreen();
    QCOMPARE(device.bytes, freshDevice.bytes);
    QCOMPARE(device.warning(), freshDevice.warning());
    // Drawn, the preview shows the reset state at once; not drawn, it is
    // left blank as a new model's.
    if (previewDrawn)
        fresh.DrawLcdPreview();
    QCOMPARE(model.imgLcd(), fresh.imgLcd());
    QCOMPARE(model.lcdScreen(), fresh.lcdScreen());
}

// QTEST_MAIN makes the application object and runs every slot. The class is declared in this file,
// so its meta-object code comes from the included moc file.
QTEST_MAIN(BootScreenModelTest)
#include "tst_bootscreenmodel.moc"
