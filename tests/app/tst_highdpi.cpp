// The window at 100, 125, 150 and 200 % display scaling: the LCD preview, the
// device view and the import preview draw every pixel of the screen as an
// equal square of whole device pixels in the LCD colours, the ribbon icons
// are drawn at the screen's resolution, and no dialog clips or overlaps its
// contents.
//
// Qt reads the scale factor once, before the application starts, so each
// row of TestHighDpi runs this program again with "--scale F", which sets
// QT_SCALE_FACTOR and runs TestAtScale in that process.

#include "CompareDialog.h"
#include "ConfigMain.h"
#include "DevicePixelLabel.h"
#include "Dialogs.h"
#include "FileSelect.h"
#include "InterfaceTranslation.h"
#include "PageControl.h"
#include "PictureImportDialog.h"
#include "RibbonBar.h"
#include "ScriptedDialogs.h"
#include "bootscreen/DeviceView.h"
#include "bootscreen/LcdColors.h"
#include "bootscreen/LcdPreview.h"
#include "image/ImageLayout.h"
#include "params/Pages.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <optional>

using namespace hmk;

namespace {

const QString Settings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");

// The expected colour of pixel (i, j) of the square of `cell` device pixels
// that stands for raster pixel (x, y).
using Expected = std::function<QRgb(int x, int y, int i, int j, int cell)>;

// The bounding box of the pixels of `shot` for which `in` holds.
QRect boxOf(const QImage& shot, const std::function<bool(QRgb)>& in, QRect within = {})
{
    if (within.isNull())
        within = shot.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (in(shot.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Checks that the screen's area `face` of `shot` holds the w x h raster as
// equal squares of whole device pixels. The square's size and the raster's
// corner come from where the ink is: the ink's bounding box in the shot
// must be a whole multiple of the one in the raster. An empty string when
// all is well.
QString checkSquares(const QImage& shot, QRect face, int w, int h,
                     const std::function<bool(QRgb)>& shotInk,
                     const std::function<bool(int, int)>& rasterInk, const Expected& expected,
                     int* cellOut = nullptr)
{
    const QRect shotBox = boxOf(shot, shotInk, face);
    QRect rasterBox;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rasterInk(x, y))
                rasterBox |= QRect(x, y, 1, 1);
    if (rasterBox.isEmpty() || shotBox.isEmpty())
        return QStringLiteral("no ink to measure by");
    const int cell = shotBox.width() / rasterBox.width();
    if (shotBox.width() != cell * rasterBox.width() ||
        shotBox.height() != cell * rasterBox.height())
        return QStringLiteral("ink %1 x %2 device pixels for %3 x %4 pixels: uneven squares")
            .arg(shotBox.width())
            .arg(shotBox.height())
            .arg(rasterBox.width())
            .arg(rasterBox.height());
    const QPoint origin = shotBox.topLeft() - cell * rasterBox.topLeft();
    if (!shot.rect().contains(QRect(origin, QSize(w * cell, h * cell))))
        return QStringLiteral("the raster at %1,%2 in squares of %3 leaves the shot")
            .arg(origin.x())
            .arg(origin.y())
            .arg(cell);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int j = 0; j < cell; ++j)
                for (int i = 0; i < cell; ++i) {
                    const QRgb got =
                        shot.pixel(origin.x() + x * cell + i, origin.y() + y * cell + j);
                    const QRgb want = expected(x, y, i, j, cell);
                    if (got != want)
                        return QStringLiteral("pixel (%1, %2), device pixel (%3, %4) of its square "
                                              "of %5: #%6, not #%7")
                            .arg(x)
                            .arg(y)
                            .arg(i)
                            .arg(j)
                            .arg(cell)
                            .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                }
    if (cellOut)
        *cellOut = cell;
    return {};
}

// The device view of `bytes` in `shot`: each square in ink or blue, its top
// row and left column (the grid) in a colour of its own near the square's,
// the same for every square of that colour. Four colours in all.
QString checkDeviceView(const QImage& shot, const QByteArray& bytes, int* cell = nullptr)
{
    const QRgb ink = LcdInk.rgb();
    const QRgb blue = LcdBlue.rgb();
    // The screen is where blue or its grid colour is, the colours nearest
    // to it.
    const QRgb corner = shot.pixel(0, 0);
    const QRect face = boxOf(shot, [&](QRgb c) { return c != corner && c != ink; });
    if (face.isEmpty())
        return QStringLiteral("no screen");
    QSet<QRgb> colours;
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            colours.insert(shot.pixel(x, y));
    colours.remove(ink);
    colours.remove(blue);
    if (colours.size() != 2)
        return QStringLiteral("%1 colours besides ink and blue, not the two of the grid")
            .arg(colours.size());
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    QRgb inkGrid = *colours.begin();
    QRgb blueGrid = *std::next(colours.begin());
    if (distance(inkGrid, ink) > distance(blueGrid, ink))
        std::swap(inkGrid, blueGrid);
    const auto inkAt = [&](int x, int y) { return devicePixel(bytes, x, y); };
    return checkSquares(
        shot, face, layout::ScreenWidth, layout::ScreenHeight,
        [&](QRgb c) { return c == ink || c == inkGrid; }, inkAt,
        [&](int x, int y, int i, int j, int) -> QRgb {
            const bool set = inkAt(x, y);
            if (i > 0 && j > 0)
                return set ? ink : blue;
            return set ? inkGrid : blueGrid;
        },
        cell);
}

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether `layout` or a layout inside it places `widget`.
bool inLayout(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || inLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// Widgets of `top` that leave their parent, overlap a sibling, or have
// less room than their text needs.
QStringList clipped(QWidget* top)
{
    QStringList faults;
    const auto name = [](const QWidget* w) {
        return QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(w->metaObject()->className()),
                 w->objectName().isEmpty() ? w->property("text").toString() : w->objectName());
    };
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(top) || w->isWindow())
            continue;
        QWidget* parent = w->parentWidget();
        // What scrolls is meant to leave its viewport.
        bool scrolled = false;
        for (QWidget* p = parent; p && p != top; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p))
                scrolled = true;
        if (scrolled)
            continue;
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 leaves %6 (%7x%8)")
                          .arg(name(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(name(parent))
                          .arg(parent->width())
                          .arg(parent->height());
        const auto* label = qobject_cast<QLabel*>(w);
        const bool text = (label && !label->wordWrap() && !label->text().isEmpty()) ||
                          (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QToolButton*>(w));
        const QSize hint = w->sizeHint();
        if (text && (w->width() < hint.width() || w->height() < hint.height()))
            faults << QStringLiteral("%1 is %2x%3, its text needs %4x%5")
                          .arg(name(w))
                          .arg(w->width())
                          .arg(w->height())
                          .arg(hint.width())
                          .arg(hint.height());
        // Widgets a layout places must not lie on each other; those placed
        // by hand (the ribbon's chevron in the corner of its last group, the
        // frame's parts that share a border) are placed so on purpose.
        const auto laidOut = [parent](QWidget* c) { return inLayout(parent->layout(), c); };
        if (!laidOut(w))
            continue;
        for (QObject* o : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (!sibling || sibling == w || !sibling->isVisibleTo(top) || !laidOut(sibling) ||
                all.indexOf(sibling) < all.indexOf(w))
                continue;
            if (w->geometry().intersects(sibling->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(name(w), name(sibling));
        }
    }
    return faults;
}

} // namespace

class TestAtScale : public QObject
{
    Q_OBJECT
private:
    qreal ratio = 1;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;

    BootScreenModel& model() { return window->bootScreen(); }
    void showBootPage(bool device);

private slots:
    void initTestCase();
    void lcdPreview_data();
    void lcdPreview();
    void deviceViews_data();
    void deviceViews();
    void placedOnWholeDevicePixels();
    void ribbonIcons();
    void dialogsFit_data();
    void dialogsFit();
};

void TestAtScale::initTestCase()
{
    ratio = qApp->devicePixelRatio();
    QVERIFY2(ratio == qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(),
             qPrintable(QStringLiteral("device pixel ratio %1").arg(ratio)));
    window = std::make_unique<TfrmConfig>(dialogs, Settings);
    window->move(0, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestAtScale::showBootPage(bool device)
{
    window->pcMain()->setActivePageIndex(pageIndex(Page::BootScreen));
    auto* button = window->findChild<QAbstractButton*>(device ? QStringLiteral("rbDeviceView")
                                                              : QStringLiteral("rbLcdPreview"));
    QVERIFY(button);
    button->click();
    QApplication::processEvents();
}

namespace {

enum class Screen
{
    DefaultTitles,
    OwnTitles,
    Picture,
    PictureStyleWithoutPicture,
};

void setScreen(BootScreenModel& model, Screen screen)
{
    model.setStyleIndex(0);
    model.setUseDefaultScreen(screen == Screen::DefaultTitles);
    if (screen == Screen::OwnTitles) {
        model.setMainTitle(QStringLiteral("切割 HMK-725"));
        model.setSubTitle(QStringLiteral("Mw 1.5"));
    }
    if (screen == Screen::Picture || screen == Screen::PictureStyleWithoutPicture)
        model.setStyleIndex(1);
    if (screen == Screen::Picture) {
        // Single pixels and lines, so that an uneven row or column shows.
        QByteArray bands(layout::LogoPixelFontsSize, '\0');
        for (int x = 0; x < layout::ScreenWidth; ++x)
            bands[(x % 4) * layout::BandSize + x] = char(1u << (x % 8));
        model.setPictureBands(bands);
    }
}

} // namespace

namespace {

// The raster the preview draws at other ratios stands for the page's
// preview image: each of its pixels has the colour found in the middle of
// the area the page stretches it over. In picture style the upper 32 rows
// are stretched over the picture's part of the face, and the rows of the
// start-up lines that part covers are not compared.
QString compareWithPageImage(const QImage& lcd, const QImage& raster, bool picture)
{
    const LcdPanelGeometry g = lcdPanelGeometry(lcd.size());
    const int half = LcdScreenHeight / 2;
    for (int y = 0; y < LcdScreenHeight; ++y) {
        const bool inPicture = picture && y < half;
        const QRect area = inPicture ? g.pictureFace : g.face;
        const int rows = inPicture ? half : LcdScreenHeight;
        const int sy = area.top() + int((y + 0.5) * area.height() / rows);
        if (picture && !inPicture && g.pictureFace.contains(g.face.left(), sy))
            continue;
        for (int x = 0; x < LcdScreenWidth; ++x) {
            const int sx = area.left() + int((x + 0.5) * area.width() / LcdScreenWidth);
            if (lcd.pixel(sx, sy) != raster.pixel(x, y))
                return QStringLiteral("raster pixel (%1, %2) differs from the page's preview")
                    .arg(x)
                    .arg(y);
        }
    }
    return {};
}

} // namespace

void TestAtScale::lcdPreview_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("default titles") << Screen::DefaultTitles;
    QTest::newRow("own titles") << Screen::OwnTitles;
    // Before any picture is imported.
    QTest::newRow("picture style, no picture") << Screen::PictureStyleWithoutPicture;
    QTest::newRow("picture") << Screen::Picture;
}

void TestAtScale::lcdPreview()
{
    QFETCH(Screen, screen);
    setScreen(model(), screen);
    showBootPage(false);
    auto* lcd = window->findChild<QLabel*>(QStringLiteral("imgLcd"));
    const QImage shot = grabbed(lcd);
    QCOMPARE(shot.size(), (QSizeF(lcd->size()) * ratio).toSize());
    const QString differs = compareWithPageImage(
        model().imgLcd().convertToFormat(QImage::Format_RGB32),
        model().lcdScreen().convertToFormat(QImage::Format_RGB32), model().styleIndex() == 1);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    if (ratio == 1) {
        // At 100 % the preview is the panel exactly as the page draws it.
        QCOMPARE(shot, model().imgLcd().convertToFormat(QImage::Format_RGB32));
        return;
    }
    const QImage raster = model().lcdScreen().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = LcdInk.rgb();
    int cell = 0;
    const QRect face = boxOf(shot, [](QRgb c) { return c == LcdBlue.rgb(); });
    const QString fault = checkSquares(
        shot, face, raster.width(), raster.height(), [ink](QRgb c) { return c == ink; },
        [&](int x, int y) { return raster.pixel(x, y) == ink; },
        [&](int x, int y, int, int, int) { return raster.pixel(x, y); }, &cell);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // As large as the face at this ratio allows: the face is 486 x 162
    // pixels of the page.
    QCOMPARE(cell, int(486 * ratio) / 192);
    // Nothing else on the panel but its own colours.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c != LcdBlue && c != LcdInk && c != LcdShadow && c != Qt::white)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(c.name())));
        }
}

void TestAtScale::deviceViews_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<bool>("importDialog");
    QTest::newRow("page, own titles") << Screen::OwnTitles << false;
    QTest::newRow("page, picture") << Screen::Picture << false;
    QTest::newRow("import preview") << Screen::Picture << true;
}

void TestAtScale::deviceViews()
{
    QFETCH(Screen, screen);
    QFETCH(bool, importDialog);
    setScreen(model(), screen);
    QByteArray bytes;
    QImage shot;
    int room = 0;
    if (importDialog) {
        // A 192 x 32 picture with the picture row's pixels in pure black.
        bytes = model().pictureBytes();
        QImage picture(layout::ScreenWidth, layout::ScreenHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < layout::ScreenHeight; ++y)
            for (int x = 0; x < layout::ScreenWidth; ++x)
                if (devicePixel(bytes, x, y))
                    picture.setPixel(x, y, qRgb(0, 0, 0));
        PictureImportDialog dialog(picture, window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* preview = dialog.findChild<QLabel*>(QStringLiteral("imgImportPreview"));
        shot = grabbed(preview);
        room = int(preview->width() * ratio);
    } else {
        showBootPage(true);
        bytes = model().deviceScreen().bytes;
        auto* view = window->findChild<QLabel*>(QStringLiteral("imgDevice"));
        shot = grabbed(view);
        room = int(view->width() * ratio);
    }
    int cell = 0;
    const QString fault = checkDeviceView(shot, bytes, &cell);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(cell, room / layout::ScreenWidth);
}

// Placed where a widget starts inside a device pixel (1 logical pixel at
// 150 % is 1.5 device pixels), a picture of single device pixels keeps
// every one of them.
void TestAtScale::placedOnWholeDevicePixels()
{
    QWidget parent;
    parent.resize(40, 40);
    auto* label = new DevicePixelLabel(&parent);
    label->setGeometry(1, 1, 20, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPainter([](qreal r) {
        QImage checks(int(20 * r), int(20 * r), QImage::Format_RGB32);
        for (int y = 0; y < checks.height(); ++y)
            for (int x = 0; x < checks.width(); ++x)
                checks.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return checks;
    });
    label->refresh();
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage shot = grabbed(&parent);
    const int side = int(20 * ratio);
    const QPoint corner(int(std::lround(ratio)), int(std::lround(ratio)));
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x) {
            const QRgb c = shot.pixel(corner.x() + x, corner.y() + y);
            const QRgb want = (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (c != want)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) of the picture is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        }
}

void TestAtScale::ribbonIcons()
{
    auto* ribbon = window->findChild<RibbonBar*>();
    QVERIFY(ribbon);
    window->pcMain()->setActivePageIndex(0);
    const QList<QToolButton*> buttons = ribbon->findChildren<QToolButton*>();
    int withIcons = 0;
    for (QToolButton* button : buttons) {
        if (button->icon().isNull() || !button->isVisible())
            continue;
        ++withIcons;
        const QSize logical = button->iconSize();
        const QPixmap pixmap = button->icon().pixmap(logical, ratio);
        // Drawn at the device's size, not a smaller picture stretched.
        QCOMPARE(pixmap.size(), (QSizeF(logical) * ratio).toSize());
        if (ratio != 2)
            continue;
        // At 200 % a picture drawn at 100 % and doubled is squares of 2 x 2
        // equal device pixels on even coordinates; one drawn at 200 % has
        // edges inside them. The icon lies across the top of the button.
        const QImage shot = grabbed(button);
        const int top = int(logical.height() * ratio) + 8;
        int fine = 0;
        for (int y = 0; y + 1 < std::min(top, shot.height()); y += 2)
            for (int x = 0; x + 1 < shot.width(); x += 2) {
                const QRgb c = shot.pixel(x, y);
                if (shot.pixel(x + 1, y) != c || shot.pixel(x, y + 1) != c ||
                    shot.pixel(x + 1, y + 1) != c)
                    ++fine;
            }
        QVERIFY2(fine >= 20, qPrintable(button->objectName()));
    }
    QVERIFY(withIcons >= 5);
}

void TestAtScale::dialogsFit_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<Language>("language");
    const QStringList whats{"startup", "pages", "import", "differences", "compare", "message"};
    for (const Language language : {Language::Chinese, Language::English})
        for (const QString& what : whats)
            QTest::addRow("%s, %s", qPrintable(what),
                          language == Language::English ? "English" : "Chinese")
                << what << language;
}

void TestAtScale::dialogsFit()
{
    QFETCH(QString, what);
    QFETCH(Language, language);
    // The English texts are the longer ones.
    std::optional<InterfaceTranslation> translation;
    if (language == Language::English)
        translation.emplace(language);
    QStringList faults;
    const auto check = [&faults](QWidget* top, const QString& where) {
        QApplication::processEvents();
        for (const QString& fault : clipped(top))
            faults << where + QStringLiteral(": ") + fault;
    };
    if (what == u"startup") {
        int choice = 0;
        TfrmOpenFile startup(choice);
        startup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&startup));
        check(&startup, what);
    } else if (what == u"pages") {
        std::unique_ptr<TfrmConfig> english;
        TfrmConfig* shown = window.get();
        if (language == Language::English) {
            english = std::make_unique<TfrmConfig>(dialogs, Settings, QString(), nullptr, language);
            english->show();
            QVERIFY(QTest::qWaitForWindowExposed(english.get()));
            shown = english.get();
        }
        for (int page = 0; page < shown->pcMain()->pageCount(); ++page) {
            shown->pcMain()->setActivePageIndex(page);
            check(shown, QStringLiteral("page %1").arg(page));
        }
    } else if (what == u"import") {
        QImage picture(384, 64, QImage::Format_RGB32);
        picture.fill(Qt::white);
        PictureImportDialog import(picture, window.get());
        import.show();
        QVERIFY(QTest::qWaitForWindowExposed(&import));
        check(&import, what);
    } else if (what == u"differences") {
        QList<Dialogs::DifferenceRow> rows;
        for (int i = 0; i < 6; ++i)
            rows.append({QStringLiteral("参数 %1").arg(i), QString::number(i),
                         QString::number(i * 10), QStringLiteral("mm")});
        DifferencesDialog differences(QStringLiteral("比较"), QStringLiteral("与出厂设定值比较"),
                                      rows, window.get());
        differences.show();
        QVERIFY(QTest::qWaitForWindowExposed(&differences));
        check(&differences, what);
    } else {
        // The real message boxes, looked at while they wait for an answer.
        QtDialogs real;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                faults << QStringLiteral("no dialog shown");
                return;
            }
            if (!QTest::qWaitForWindowExposed(box))
                faults << QStringLiteral("the dialog was not shown");
            check(box, what);
            box->close();
        });
        if (what == u"compare")
            real.compareSource(window.get());
        else
            real.message(window.get(),
                         QStringLiteral("无法保存文件 “/home/user/配置/HMK725-车间二-切割机.hkf”："
                                        "磁盘已满。"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void atScale_data();
    void atScale();
};

void TestHighDpi::atScale_data()
{
    QTest::addColumn<QString>("factor");
    QTest::newRow("100 %") << "1";
    QTest::newRow("125 %") << "1.25";
    QTest::newRow("150 %") << "1.5";
    QTest::newRow("200 %") << "2";
}

void TestHighDpi::atScale()
{
    QFETCH(QString, factor);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scale"), factor});
    QVERIFY(run.waitForFinished(180000));
    // The run's own report, whole.
    const QByteArray output = run.readAll();
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             "the run at this factor failed, its report is above");
}

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const qsizetype at = args.indexOf(QStringLiteral("--scale"));
    if (at > 0 && at + 1 < args.size()) {
        qputenv("QT_SCALE_FACTOR", args[at + 1].toLatin1());
        // What the run environment may set must not change the factor.
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale::c());
        TestAtScale test;
        args.remove(at, 2);
        return QTest::qExec(&test, args);
    }
    QCoreApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
