// The boot screen as the device shows it: the bytes the page computes for
// its device view are the bytes a save writes, the view draws exactly those
// pixels, and the fit warning names the characters the cells cut.

#include "bootscreen/BootScreenModel.h"
#include "bootscreen/DeviceView.h"
#include "bootscreen/FontList.h"
#include "bootscreen/GlyphFit.h"
#include "bootscreen/LcdColors.h"
#include "image/Codepage.h"
#include "image/ImageLayout.h"

#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

// Tests the boot screen model by setting it up as a user would, through setUp, and then comparing
// three things. First, the bytes that deviceScreen computes must match the LogoPixelFonts slice
// that exportScreen writes. Second, deviceView must paint each bit of those 192x32 band bytes at
// the chosen scale. Third, the warning and font notes must name the characters that cells cut or
// that code page 936 refuses. titleCuts and fitWarning are also checked on their own, so a wrong
// message can be traced to the measurement or to the wording.
const QString Song = QStringLiteral("宋体");
// Drawn with WenQuanYi Zen Hei Sharp, whose Latin capitals W and M are
// wider than 8 columns and whose descenders hang below the Windows face's.
const QString Hei = QStringLiteral("黑体");

// One boot screen page as the tests build it. Style 0 draws the titles, 1 shows a picture and -1
// selects no style. The faces default to Song.
struct Page
{
    int style = 0;
    bool useDefault = false;
    QString main;
    QString sub;
    QString mainFace = Song;
    QString subFace = Song;
};

// The page as a user leaves it: style, switch, fonts chosen in the lists,
// titles typed.
void setUp(BootScreenModel& model, const Page& page)
{
    // Each face is set in its list and then its change handler is called, as a font combo box
    // would do. Titles are typed only when the default screen is off. The style is chosen last,
    // after the fonts and titles.
    model.setUseDefaultScreen(page.useDefault);
    model.setMainFontList(page.mainFace);
    model.cbFontMainChange();
    model.setSubFontList(page.subFace);
    model.cbFontSubChange();
    if (!page.useDefault) {
        model.setMainTitle(page.main);
        model.setSubTitle(page.sub);
    }
    model.setStyleIndex(page.style);
}

QByteArray savedScreen(BootScreenModel& model)
{
    THMK725ConfigData config;
    model.exportScreen(config);
    // Only the pixel area of the written config is kept. The other fields are not part of what the
    // view must reproduce.
    return config.bytes().sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize);
}

} // namespace

// Page and TitleCuts must be metatypes, or addColumn and QFETCH cannot carry them.
Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(hmk::TitleCuts)

class DeviceScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void viewShowsWhatASaveWrites_data();
    void viewShowsWhatASaveWrites();
    void pictureInTheView();
    void cutCharacters_data();
    void cutCharacters();
    void warningGoesWithTheCutCharacters();
    void refusedCharactersAreNamedAndNotSaved();
    void standInsAreNamed_data();
    void standInsAreNamed();
    void warningText_data();
    void warningText();
    void gridAndScale();
};

void DeviceScreenTest::viewShowsWhatASaveWrites_data()
{
    QTest::addColumn<Page>("page");
    // Cut must be true exactly when deviceScreen reports a cut in either title.
    QTest::addColumn<bool>("cut");   // some ink of the titles is lost in the cells
    QTest::addColumn<bool>("inked"); // the screen has ink at all

    QTest::newRow("default screen") << Page{0, true, {}, {}} << false << true;
    QTest::newRow("own titles, Song")
        << Page{0, false, QStringLiteral("ABC 切割"), QStringLiteral("Line 3")} << false << true;
    QTest::newRow("Hei: W and M wider than their cells")
        << Page{0, false, QStringLiteral("WMW"), QStringLiteral("MAX"), Hei, Hei} << true << true;
    // Cleared titles give a blank screen: the save does not fall back to the default screen.
    QTest::newRow("empty titles: no default in the save")
        << Page{0, false, QString(), QString()} << false << false;
    // The 26-letter main title is longer than the 24 bytes a save keeps. The view must still match
    // the truncated save.
    QTest::newRow("title beyond 24 bytes")
        << Page{0, false, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("中文")}
        << false << true;
    QTest::newRow("no style selected saves the titles")
        << Page{-1, false, QStringLiteral("X"), QStringLiteral("Y")} << false << true;
    // With the picture style and no picture loaded, the screen stays blank even though titles are
    // typed.
    QTest::newRow("picture style without a picture")
        << Page{1, false, QStringLiteral("X"), QStringLiteral("Y")} << false << false;
}

void DeviceScreenTest::viewShowsWhatASaveWrites()
{
    QFETCH(Page, page);
    QFETCH(bool, cut);
    QFETCH(bool, inked);
    BootScreenModel model;
    setUp(model, page);

    const QByteArray before = savedScreen(model);
    const DeviceScreen device = model.deviceScreen();
    QCOMPARE(device.bytes, before);
    // Reading the save again after deviceScreen proves that computing the view has no side effect
    // on the model.
    QCOMPARE(savedScreen(model), before); // computing the view changed nothing a save reads
    QCOMPARE(device.mainCuts.isEmpty() && device.subCuts.isEmpty(), !cut);

    const int scale = 3;
    const QImage view = deviceView(device.bytes, {scale, LcdInk, LcdBlue, true});
    QCOMPARE(view.size(), QSize(192 * scale, 32 * scale));
    int ink = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 192; ++x) {
            // Bytes are stored as four 8-row bands of 192 columns, and bit y%8 is row y within its
            // band. For example, device pixel (100, 20) is byte 2*192+100 = 484, bit 4.
            const bool set = quint8(before[(y / 8) * 192 + x]) & (1u << (y % 8));
            ink += set;
            // The inside of each device pixel, clear of the grid line.
            const QColor shown = view.pixelColor(x * scale + 1, y * scale + 1);
            if (shown != (set ? LcdInk : LcdBlue))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    QCOMPARE(ink > 0, inked);
}

void DeviceScreenTest::pictureInTheView()
{
    QTemporaryDir dir;
    // The three black pixels sit in the top-left corner, in the third band and in the bottom-right
    // corner. This checks the band mapping at its edges and in the middle.
    QImage picture(192, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(100, 20, qRgb(0, 0, 0));
    picture.setPixel(191, 31, qRgb(0, 0, 0));
    const QString path = dir.filePath(QStringLiteral("pic.bmp"));
    QVERIFY(picture.save(path));

    BootScreenModel model;
    model.setStyleIndex(1);
    QVERIFY(model.LoadLogoPicture(path) == PictureImport::Loaded);
    const DeviceScreen device = model.deviceScreen();
    // The picture style carries no title cells, so no warning can arise from it.
    QCOMPARE(device.bytes, savedScreen(model));
    QVERIFY(device.warning().isEmpty());
    const QImage view = deviceView(device.bytes, {2, LcdInk, LcdBlue, false});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x)
            QCOMPARE(view.pixelColor(2 * x + 1, 2 * y + 1) == LcdInk,
                     picture.pixel(x, y) == qRgb(0, 0, 0));
}

void DeviceScreenTest::cutCharacters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("face");
    // Narrow lists characters wider than their 8-column cell and wide lists those wider than 16
    // columns. Rows lists those that overrun the rows. Each character appears once, in title
    // order.
    QTest::addColumn<QString>("narrow");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QString>("rows");

    QTest::newRow("Song fits its cells")
        << QStringLiteral("WM 中文 j[") << Song << QString() << QString() << QString();
    QTest::newRow("Hei W and M, each once, in title order")
        << QStringLiteral("HWMHWM") << Hei << QStringLiteral("WM") << QString() << QString();
    QTest::newRow("Hei j reaches left of its cell")
        << QStringLiteral("ij") << Hei << QStringLiteral("j") << QString() << QString();
    QTest::newRow("Hei Chinese fills its cells")
        << QStringLiteral("独立中鬱") << Hei << QString() << QString() << QString();
    QTest::newRow("Hei descenders kept in the rows; j and _ overrun their columns")
        << QStringLiteral("gjpqy_|()") << Hei << QStringLiteral("j_") << QString() << QString();
    QTest::newRow("Kai fits its cells") << QStringLiteral("独立中鬱 gy_|") << QStringLiteral("楷体")
                                        << QString() << QString() << QString();
    // The W is the 25th byte, past the 24 that are saved, so it is never drawn and is not
    // reported.
    QTest::newRow("only the 24 bytes a save keeps") << QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHHW")
                                                    << Hei << QString() << QString() << QString();
}

void DeviceScreenTest::cutCharacters()
{
    QFETCH(QString, title);
    QFETCH(QString, face);
    QFETCH(QString, narrow);
    QFETCH(QString, wide);
    QFETCH(QString, rows);
#ifdef Q_OS_WIN
    // On Windows, Hei is drawn by the installed face of that name. That face's glyph widths differ
    // from the shapes the expected lists were measured on.
    if (face == Hei)
        QSKIP("what a Hei title overruns depends on the installed face's shapes; these are "
              "those of the Linux stand-in");
#endif
    const TitleCuts cuts = titleCuts(title, titleFont(face));
    QCOMPARE(cuts.narrow, narrow);
    QCOMPARE(cuts.wide, wide);
    QCOMPARE(cuts.rows, rows);
}

void DeviceScreenTest::warningGoesWithTheCutCharacters()
{
    BootScreenModel model;
    // The main title in Hei cuts W and M. The subtitle in Song fits, so the warning names only the
    // main title.
    setUp(model, Page{0, false, QStringLiteral("HWM"), QStringLiteral("Line"), Hei, Song});
    QCOMPARE(model.deviceScreen().warning(),
             QStringLiteral("主标题：字符 W、M 超出 8 列，设备上会被截断"));
    // Setting the list alone, without calling the change handler, is enough for the save and the
    // view to use Hei.
    model.setSubFontList(Hei); // a list set in code: the save draws with it
    model.setSubTitle(QStringLiteral("LMN"));
    // Both titles are joined into one message: the main part first, then the sub part, with the
    // truncation phrase at the end.
    QCOMPARE(
        model.deviceScreen().warning(),
        QStringLiteral("主标题：字符 W、M 超出 8 列；副标题：字符 M 超出 8 列，设备上会被截断"));
    model.setMainTitle(QStringLiteral("HH"));
    model.setSubTitle(QStringLiteral("LN"));
    QCOMPARE(model.deviceScreen().warning(), QString());
    model.setMainTitle(QStringLiteral("HHW"));
    // The main title still holds W, but switching to the picture style leaves no title cells and
    // so clears the warning.
    model.setStyleIndex(1); // a picture has no title cells
    QCOMPARE(model.deviceScreen().warning(), QString());
}

// A title keeps what code page 936 stores and names what it refused until
// its next change; the save stores what it kept.
void DeviceScreenTest::refusedCharactersAreNamedAndNotSaved()
{
    BootScreenModel model;
    setUp(model, Page{0, false, QStringLiteral("Café€한😀"), QStringLiteral("a\tb"), Song, Song});
    // é and € are stored by code page 936 and kept. 한 and 😀 are dropped, and so is the tab in the
    // subtitle.
    QCOMPARE(model.mainTitle(), QStringLiteral("Café€"));
    QCOMPARE(model.subTitle(), QStringLiteral("ab"));
    QCOMPARE(model.deviceScreen().warning(),
             QStringLiteral("主标题：字符 한、😀 无法以 GBK 编码保存，已拒绝；"
                            "副标题：字符 U+0009 无法以 GBK 编码保存，已拒绝"));
    THMK725ConfigData config;
    model.exportScreen(config);
    // The stored length is the encoded byte count of the kept text, not its character count.
    QCOMPARE(config.Logo1Len(), quint32(cp936::byteCount(QStringLiteral("Café€"))));
    QCOMPARE(config.bytes().sliced(layout::Logo1Desc, int(config.Logo1Len())),
             cp936::encode(QStringLiteral("Café€")));
    QCOMPARE(config.bytes().sliced(layout::Logo2Desc, 2), QByteArray("ab"));
    // Refused characters alone change nothing but the note.
    model.setMainTitle(QStringLiteral("Café€😀"));
    QCOMPARE(model.mainTitle(), QStringLiteral("Café€"));
    QCOMPARE(model.mainRefused(), QStringLiteral("😀"));
    // A change that is accepted clears the refused notes of both titles.
    model.setMainTitle(QStringLiteral("Café€!"));
    model.setSubTitle(QStringLiteral("abc"));
    QCOMPARE(model.deviceScreen().warning(), QString());
}

// The device view says which installed font draws a face the machine lacks.
void DeviceScreenTest::standInsAreNamed_data()
{
    QTest::addColumn<QString>("mainFace");
    QTest::addColumn<QString>("subFace");
    QTest::addColumn<QString>("note");

#ifdef Q_OS_WIN
    // Windows draws its faces with the installed fonts of their names.
    QTest::newRow("both Windows faces") << Hei << QStringLiteral("楷体") << QString();
    QTest::newRow("an installed family is itself")
        << QStringLiteral("AR PL UMing CN") << QStringLiteral("SimSun") << QString();
#else
    // On other systems, each Windows face is drawn by a different installed family, and the note
    // names that family for each title.
    QTest::newRow("both Windows faces")
        << Hei << QStringLiteral("楷体")
        << QStringLiteral("主标题字体 黑体 以 WenQuanYi Zen Hei Sharp 代替绘制；"
                          "副标题字体 楷体 以 AR PL UKai CN 代替绘制");
    // A face the machine has installed is drawn by itself, so only the absent SimSun subtitle face
    // is reported.
    QTest::newRow("an installed family is itself")
        << QStringLiteral("AR PL UMing CN") << QStringLiteral("SimSun")
        << QStringLiteral("副标题字体 SimSun 以 AR PL UMing CN 代替绘制");
#endif
}

void DeviceScreenTest::standInsAreNamed()
{
    QFETCH(QString, mainFace);
    QFETCH(QString, subFace);
    QFETCH(QString, note);
    BootScreenModel model;
    setUp(model, Page{0, false, QStringLiteral("A"), QStringLiteral("B"), mainFace, subFace});
    QCOMPARE(model.deviceScreen().standIns, note);
    // The picture style clears the note, because no font draws a picture.
    model.setStyleIndex(1); // a picture is drawn by no font
    QCOMPARE(model.deviceScreen().standIns, QString());
}

void DeviceScreenTest::warningText_data()
{
    QTest::addColumn<TitleCuts>("main");
    QTest::addColumn<TitleCuts>("sub");
    QTest::addColumn<QString>("mainRefused");
    QTest::addColumn<QString>("subRefused");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing cut") << TitleCuts{} << TitleCuts{} << QString() << QString()
                                 << QString();
    QTest::newRow("narrow, main title")
        << TitleCuts{QStringLiteral("WM"), {}, {}} << TitleCuts{} << QString() << QString()
        << QStringLiteral("主标题：字符 W、M 超出 8 列，设备上会被截断");
    QTest::newRow("wide, subtitle")
        << TitleCuts{} << TitleCuts{{}, QStringLiteral("中"), {}} << QString() << QString()
        << QStringLiteral("副标题：字符 中 超出 16 列，设备上会被截断");
    QTest::newRow("every kind, both titles")
        << TitleCuts{QStringLiteral("W"), QStringLiteral("中文"), {}}
        << TitleCuts{{}, {}, QStringLiteral("独")} << QString() << QString()
        << QStringLiteral("主标题：字符 W 超出 8 列，字符 中、文 超出 16 列；"
                          "副标题：字符 独 超出 16 行，设备上会被截断");
    // A control character is written as its U+ code, because it cannot be shown in the message.
    QTest::newRow("refused, a control character by its code")
        << TitleCuts{} << TitleCuts{} << QStringLiteral("한😀") << QStringLiteral("\t")
        << QStringLiteral("主标题：字符 한、😀 无法以 GBK 编码保存，已拒绝；"
                          "副标题：字符 U+0009 无法以 GBK 编码保存，已拒绝");
    // The cut message and the refused message stay separate. The truncation phrase ends the cut
    // part, and then the refused part follows.
    QTest::newRow("cut and refused")
        << TitleCuts{QStringLiteral("W"), {}, {}} << TitleCuts{} << QStringLiteral("한")
        << QString()
        << QStringLiteral("主标题：字符 W 超出 8 列，设备上会被截断；"
                          "主标题：字符 한 无法以 GBK 编码保存，已拒绝");
}

void DeviceScreenTest::warningText()
{
    QFETCH(TitleCuts, main);
    QFETCH(TitleCuts, sub);
    QFETCH(QString, mainRefused);
    QFETCH(QString, subRefused);
    QFETCH(QString, text);
    QCOMPARE(fitWarning(main, sub, mainRefused, subRefused), text);
}

void DeviceScreenTest::gridAndScale()
{
    QByteArray bands(layout::LogoPixelFontsSize, '\0');
    bands[0] = 0x01; // pixel (0, 0)
    const QColor ink(Qt::black);
    const QColor background(Qt::white);

    const QImage plain = deviceView(bands, {4, ink, background, false});
    // Without a grid the image has only the two colours ink and background.
    QCOMPARE(plain.colorCount(), 2);
    QCOMPARE(plain.pixelColor(0, 0), ink);
    // At scale 4, device pixel (0, 0) fills image pixels 0 to 3 in both directions. Image pixel 4
    // already belongs to device pixel (1, 0).
    QCOMPARE(plain.pixelColor(3, 3), ink);
    QCOMPARE(plain.pixelColor(4, 0), background);

    // Grid lines along the top and left edge of every device pixel, each
    // colour a fifth of the way toward the other.
    const QImage grid = deviceView(bands, {4, ink, background, true});
    // The grid line on an ink cell is black moved a fifth of the way toward white: 255/5 = 51.
    QCOMPARE(grid.pixelColor(0, 0), QColor(51, 51, 51));
    QCOMPARE(grid.pixelColor(3, 0), QColor(51, 51, 51));
    QCOMPARE(grid.pixelColor(1, 1), ink);
    // The grid line on a background cell is white moved a fifth toward black: 255 - 51 = 204.
    QCOMPARE(grid.pixelColor(4, 1), QColor(204, 204, 204));
    QCOMPARE(grid.pixelColor(5, 5), background);
    // 767 and 127 are the last image pixels, 192*4-1 and 32*4-1.
    QCOMPARE(grid.pixelColor(767, 127), background);

    // A width of 585 holds three 192-column copies but not four (768), so the scale is 3. A 100x20
    // area holds not even one copy and still gets scale 1.
    QCOMPARE(deviceViewScale({585, 192}), 3);
    QCOMPARE(deviceViewScale({100, 20}), 1);
}

// QTEST_MAIN runs each private slot in turn, and each _data slot supplies the rows for the test of
// the same name.
QTEST_MAIN(DeviceScreenTest)
#include "tst_devicescreen.moc"
