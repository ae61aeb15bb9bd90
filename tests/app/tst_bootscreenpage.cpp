// The boot-screen page's device view, fit warning and picture import
// dialog, driven through the widgets: the view shows the bytes a save
// writes, the warning names exactly the cut characters, the dialog's
// choices import as they say and its cancel changes nothing, and hkftool's
// options give the same bytes.

#include "BitmapFiles.h"
#include "ScriptedDialogs.h"
#include "TestImages.h"
#include "WindowDriving.h"

#include "ChoiceGroup.h"
#include "PictureImportDialog.h"
#include "bootscreen/BmpFile.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "bootscreen/LcdColors.h"
#include "image/Codepage.h"
#include "image/ImageLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace hmk;

namespace {

// The settings file next to the built binaries, given to every window this test creates.
const QString Settings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");
// The command-line tool from the same build; HMK_EXE_SUFFIX adds the platform's executable suffix.
const QString Tool = QStringLiteral(HMK_BIN_DIR "/hkftool" HMK_EXE_SUFFIX);

// The screen pixels of the device view's pixmap, read at the middle of each
// device pixel, as the 768 bytes they stand for.
QByteArray shownScreen(QLabel* view)
{
    // Reads back what the label shows, so the check covers the drawn pixmap and not the model.
    const QImage image = view->pixmap().toImage();
    // Whole device pixels per screen pixel. A 576-pixel-wide view gives 576 / 192 = 3.
    const int scale = image.width() / layout::ScreenWidth;
    // Starts all clear, and only ink pixels set bits.
    QByteArray bytes(layout::LogoPixelFontsSize, '\0');
    for (int y = 0; y < layout::ScreenHeight; ++y) {
        for (int x = 0; x < layout::ScreenWidth; ++x) {
            // Samples at x*scale + scale/2, so with scale 3 device pixel 0 is read at screen pixel
            // 1. Only the exact LcdInk colour counts as set.
            if (image.pixelColor(x * scale + scale / 2, y * scale + scale / 2) == LcdInk)
                bytes[(y / 8) * layout::BandSize + x] |= char(1u << (y % 8));
        }
    }
    // Packs the screen as bands of eight rows: pixel (5, 10) sets bit 10 % 8 = 2 of byte BandSize
    // + 5.
    return bytes;
}

// Makes a picture with no pure black, so it shows how each ink rule treats mid grey.
QImage greyLogo(QSize size)
{
    // A dark-grey logo, as scanned: no pure black at all.
    QImage image(size, QImage::Format_RGB32);
    // The background is pure white.
    image.fill(Qt::white);
    // Draws a 6-by-6 checkerboard of grey 0x50 (80) over the middle half of the height and the
    // middle three quarters of the width. For 192 by 32 that is rows 8 to 23 and columns 24 to
    // 167.
    for (int y = size.height() / 4; y < size.height() * 3 / 4; ++y)
        for (int x = size.width() / 8; x < size.width() * 7 / 8; ++x)
            if ((x / 6 + y / 6) % 2 == 0)
                image.setPixel(x, y, qRgb(0x50, 0x50, 0x50));
    return image;
}

} // namespace

// Lets the optional options be a data column; an empty optional means no answer is queued for the
// import dialog.
Q_DECLARE_METATYPE(std::optional<hmk::PictureOptions>)

class TestBootScreenPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deviceViewShowsTheSave();
    void fitWarningNamesTheCutCharacters();
    void fontListsBesideTheTitles();
    void pictureStyleWithoutPictureIsBlue();
    void importWithOptions_data();
    void importWithOptions();
    void cancelledImportChangesNothing();
    void damagedBitmapRefusedBeforeTheDialog();
    void dialogShowsTheStoredPicture();
    void dialogAndToolGiveTheSameBytes();

private:
    // Saves through the window's save command and returns the screen bytes of the written image.
    QByteArray save();
    QString writePicture(const QString& name, const QImage& image);

    // Made once for the whole test object, so files outlive single tests; save and writePicture
    // overwrite fixed names.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;
};

// Each test starts from a new window on the boot-screen page with fresh scripted dialogs.
void TestBootScreenPage::init()
{
    QVERIFY(dir.isValid());
    // Drops answers and records left over from the previous test.
    dialogs = ScriptedDialogs();
    window = std::make_unique<TfrmConfig>(dialogs, Settings);
    QVERIFY(activate(*window));
    // Shows the boot-screen page, so the visibility checks in later tests see its widgets.
    window->btnScreenClick();
}

void TestBootScreenPage::cleanup()
{
    // Destroys the window before the next init builds another one on the same dialogs object.
    window.reset();
}

QByteArray TestBootScreenPage::save()
{
    const QString path = dir.filePath(QStringLiteral("machine1.hkf"));
    // Removes the old file first, so a save that writes nothing cannot leave an earlier test's
    // bytes to read back.
    QFile::remove(path);
    // The save dialog answers with this path.
    dialogs.saveAnswers << path;
    window->btnSaveClick();
    const QByteArray image = readAll(path);
    // Returns an empty array for a missing or wrongly sized file, so comparisons fail instead of
    // slicing past the end.
    if (image.size() != layout::ImageSize)
        return {};
    // Keeps only the screen area of the image.
    return image.sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize);
}

QString TestBootScreenPage::writePicture(const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    // QImage::save picks the format from the file suffix. A picture that cannot be written ends
    // the run, since the import tests depend on it.
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The device view must draw exactly the bytes a save writes, for the default screen, for titles
// and for a picture.
void TestBootScreenPage::deviceViewShowsTheSave()
{
    auto* lcd = child<QRadioButton>(*window, "rbLcdPreview");
    auto* device = child<QRadioButton>(*window, "rbDeviceView");
    // The LCD preview comes first, as the page always was.
    QVERIFY(lcd->isChecked());
    QVERIFY(child<QLabel>(*window, "imgLcd")->isVisible());
    QVERIFY(!child<QLabel>(*window, "imgDevice")->isVisible());
    // Switching to the device view hides the LCD preview and shows imgDevice.
    click(device);
    auto* view = child<QLabel>(*window, "imgDevice");
    QVERIFY(view->isVisible());
    QCOMPARE(view->pixmap().width(), 576); // 192 at the page's whole scale of 3

    // With the default screen, the view already matches the save.
    QCOMPARE(shownScreen(view), save());

    // Titles in the Hei face, whose W and M the cells cut: the view follows
    // each keystroke and the font, and still shows what a save writes.
    child<QCheckBox>(*window, "cbUseDefaultScreen")->click();
    BootScreenModel& model = window->bootScreen();
    // Sets the face and then calls the change handler, as a user's choice in the list would.
    model.setMainFontList(QStringLiteral("黑体"));
    model.cbFontMainChange();
    type(child<QLineEdit>(*window, "edtMainTitle"), QStringLiteral("WMAX 切割"));
    const QByteArray titles = shownScreen(view);
    type(child<QLineEdit>(*window, "edtSubTitle"), QStringLiteral("Mw"));
    // The second title changes the view on its own, so the view follows each keystroke before any
    // save.
    QVERIFY(shownScreen(view) != titles);
    QCOMPARE(shownScreen(view), save());

    // A picture.
    QImage picture(192, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 192; x += 5)
        picture.setPixel(x, (x * 7) % 32, qRgb(0, 0, 0));
    // The second button of the style group is the picture style, style index 1.
    click(child<ChoiceGroup>(*window, "rgStyleScreen")->findChildren<QAbstractButton*>().at(1));
    // No picture answer is queued, so the import dialog is left to its defaults, as in the
    // defaults row of importWithOptions.
    dialogs.openAnswers << writePicture(QStringLiteral("dots.bmp"), picture);
    child<QPushButton>(*window, "btnLoadPic")->click();
    // No message appeared, so the picture was accepted.
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(shownScreen(view), save());
    // The view matches both the save and the model's own picture bytes.
    QCOMPARE(shownScreen(view), window->bootScreen().pictureBytes());

    click(lcd);
    QVERIFY(child<QLabel>(*window, "imgLcd")->isVisible());
}

void TestBootScreenPage::fitWarningNamesTheCutCharacters()
{
    auto* warning = child<QLabel>(*window, "lblFitWarning");
    // Text is set only when some character is cut.
    QVERIFY(warning->text().isEmpty()); // the default title in the default face fits
    child<QCheckBox>(*window, "cbUseDefaultScreen")->click();
    BootScreenModel& model = window->bootScreen();
    model.setMainFontList(QStringLiteral("黑体"));
    model.cbFontMainChange();
    auto* mainTitle = child<QLineEdit>(*window, "edtMainTitle");
    // In the Hei face, W and M each need more than 8 columns; H fits, so it is not named, though
    // it appears twice.
    type(mainTitle, QStringLiteral("HWHM"));
    // The cut characters are listed in the order they first appear in the title.
    QCOMPARE(warning->text(), QStringLiteral("主标题：字符 W、M 超出 8 列，设备上会被截断"));
    QVERIFY(warning->isVisible()); // shown with the LCD preview too

    // Removing the cut characters one by one.
    mainTitle->setFocus();
    mainTitle->end(false);
    QTest::keyClick(mainTitle, Qt::Key_Backspace);
    QCOMPARE(warning->text(), QStringLiteral("主标题：字符 W 超出 8 列，设备上会被截断"));
    // Puts the cursor after "HW", so the next backspace removes the W.
    mainTitle->setCursorPosition(2);
    QTest::keyClick(mainTitle, Qt::Key_Backspace);
    QCOMPARE(mainTitle->text(), QStringLiteral("HH"));
    // Once nothing is cut, the warning is empty.
    QVERIFY(warning->text().isEmpty());
}

// Each title has a visible font list of the standard Windows faces. A face
// chosen there draws the title field, the preview and the save, is stored by
// its name, and the page says which installed font stands in for it. A face
// from an opened image that the list does not offer is shown as it is.
void TestBootScreenPage::fontListsBesideTheTitles()
{
    // Both lists exist and show, one beside each title.
    auto* list = child<QComboBox>(*window, "cbFontMain");
    auto* subList = child<QComboBox>(*window, "cbFontSub");
    QVERIFY(list->isVisible() && subList->isVisible());
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // The main list offers exactly offeredFaceNames, in that order.
    QCOMPARE(items, offeredFaceNames());
    QCOMPARE(list->currentText(), QStringLiteral("宋体"));
    QVERIFY(!list->isEnabled()); // locked with the titles while the default screen is in use

    child<QCheckBox>(*window, "cbUseDefaultScreen")->click();
    QVERIFY(list->isEnabled());
    auto* mainTitle = child<QLineEdit>(*window, "edtMainTitle");
    type(mainTitle, QStringLiteral("切割"));
    // The bytes saved in the Song face, kept to show that a different face changes the save.
    const QByteArray inSong = save();
    // Down three times from 宋体: 新宋体, 黑体, 楷体, each chosen as it is reached.
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("楷体"));
    BootScreenModel& model = window->bootScreen();
    QCOMPARE(model.mainFontName(), QStringLiteral("楷体"));
    QCOMPARE(model.mainTitleFont(), QStringLiteral("楷体"));
    // The title field draws with whatever family drawingFamily maps the chosen face to.
    QCOMPARE(mainTitle->font().family(), drawingFamily(QStringLiteral("楷体")));
    // Windows draws the face itself; elsewhere the page names its stand-in.
    const QString standIns = child<QLabel>(*window, "lblStandIns")->text();
#ifdef Q_OS_WIN
    QVERIFY2(!standIns.contains(QStringLiteral("楷体")), qPrintable(standIns));
#else
    QVERIFY(standIns.contains(QStringLiteral("主标题字体 楷体 以 %1 代替绘制")
                                  .arg(drawingFamily(QStringLiteral("楷体")))));
#endif
    // A different face must change the saved screen bytes.
    QVERIFY(save() != inSong);
    const QByteArray image = readAll(dir.filePath(QStringLiteral("machine1.hkf")));
    // The face is stored by its name, encoded in code page 936, at the main title's font-name
    // field.
    const QByteArray kai = cp936::encode(QStringLiteral("楷体"));
    QCOMPARE(image.sliced(layout::Logo1FontName, kai.size()), kai);

    // Faces set from outside the list.
    model.setMainFontList(QStringLiteral("SimHei"));
    QCOMPARE(list->currentText(), QStringLiteral("SimHei"));
    QCOMPARE(list->count(), offeredFaceNames().size() + 1);
    // This face leaves the list with no current item.
    model.setMainFontList(QStringLiteral("No Such Face"));
    QCOMPARE(list->currentIndex(), -1);
    // Going back to an offered face removes the extra item again.
    model.setMainFontList(QStringLiteral("黑体"));
    QCOMPARE(list->currentText(), QStringLiteral("黑体"));
    QCOMPARE(list->count(), offeredFaceNames().size());
}

// Issue: in picture style with no picture, the preview kept the titles while
// a save wrote an empty screen.
void TestBootScreenPage::pictureStyleWithoutPictureIsBlue()
{
    // In picture style with no picture loaded, the preview shows blue where the titles would be.
    auto* lcd = child<QLabel>(*window, "imgLcd");
    click(child<ChoiceGroup>(*window, "rgStyleScreen")->findChildren<QAbstractButton*>().at(1));
    QCOMPARE(window->bootScreen().styleIndex(), 1);
    const QImage shown = lcd->pixmap().toImage();
    // Checks every pixel of the rectangle from x 45 to 530 and y 15 to 99; the first one that is
    // not LcdBlue fails with its position.
    for (int y = 15; y < 100; ++y)
        for (int x = 45; x < 531; ++x)
            if (shown.pixelColor(x, y) != LcdBlue)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
    // The save writes an all-clear screen, in line with the preview.
    QCOMPARE(save(), QByteArray(layout::LogoPixelFontsSize, '\0'));
}

void TestBootScreenPage::importWithOptions_data()
{
    // A picture size, the dialog's answer (empty means none queued) and whether the import should
    // succeed.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<std::optional<PictureOptions>>("options");
    QTest::addColumn<bool>("loaded");

    using Rule = PictureOptions::InkRule;
    // Under the default options, the grey logo has no ink.
    QTest::newRow("defaults: the grey logo is empty")
        << QSize(192, 32) << std::optional<PictureOptions>() << true;
    QTest::newRow("threshold 128")
        << QSize(192, 32) << std::optional(PictureOptions{Rule::Threshold, 128, false, false})
        << true;
    // The grey is 0x50 (80), which is above 64, so a threshold of 64 finds no ink.
    QTest::newRow("threshold 64, the grey is above it")
        << QSize(192, 32) << std::optional(PictureOptions{Rule::Threshold, 64, false, false})
        << true;
    QTest::newRow("invert") << QSize(192, 32)
                            << std::optional(PictureOptions{Rule::PureBlack, 128, true, false})
                            << true;
    // A 384 by 64 picture is refused unless fitting is chosen.
    QTest::newRow("another size, refused")
        << QSize(384, 64) << std::optional(PictureOptions{Rule::Threshold, 128, false, false})
        << false;
    QTest::newRow("another size, fitted")
        << QSize(384, 64) << std::optional(PictureOptions{Rule::Threshold, 128, false, true})
        << true;
}

void TestBootScreenPage::importWithOptions()
{
    QFETCH(QSize, size);
    QFETCH(std::optional<PictureOptions>, options);
    QFETCH(bool, loaded);
    // Writes the grey logo at the row's size and switches the page to picture style before the
    // import.
    const QString path = writePicture(QStringLiteral("grey.bmp"), greyLogo(size));
    window->bootScreen().setStyleIndex(1);
    dialogs.openAnswers << path;
    // Queues an answer only when the row has options; otherwise the dialog runs unanswered.
    if (options)
        dialogs.pictureAnswers << options;
    child<QPushButton>(*window, "btnLoadPic")->click();

    // The import dialog was shown once, with the picture at its own size.
    QCOMPARE(dialogs.picturesShown.size(), 1);
    QCOMPARE(dialogs.picturesShown.constFirst().size(), size);
    // A separate model loads the same file with the same options, or with default options when
    // none were queued, to give the bytes the window should hold.
    BootScreenModel expected;
    const PictureResult result = expected.LoadLogoPicture(path, options.value_or(PictureOptions{}));
    QCOMPARE(result == PictureImport::Loaded, loaded);
    if (!loaded) {
        // A refused picture gives only the wrong-size message, and the window holds no picture.
        QCOMPARE(dialogs.messages, QStringList{translated(WrongSizeMessage)});
        QVERIFY(!window->bootScreen().hasPicture());
        return;
    }
    QVERIFY(dialogs.messages.isEmpty());
    // The window's save and file name match the separately loaded picture.
    QCOMPARE(save(), expected.pictureBytes());
    QCOMPARE(window->bootScreen().picFileName(), path);
    // The grey logo has ink exactly where the rule finds it.
    const bool empty = expected.pictureBytes() == QByteArray(layout::LogoPixelFontsSize, '\0');
    // Empty only for the defaults and for threshold 64 without invert. Every other successful row,
    // including the fitted one, has ink.
    QCOMPARE(empty, !options || (options->threshold == 64 && !options->invert));
}

void TestBootScreenPage::cancelledImportChangesNothing()
{
    BootScreenModel& model = window->bootScreen();
    model.setStyleIndex(1);
    QImage first(192, 32, QImage::Format_RGB32);
    first.fill(Qt::white);
    // A single black pixel at (3, 3), loaded with no answer queued, so it becomes the stored
    // picture.
    first.setPixel(3, 3, qRgb(0, 0, 0));
    dialogs.openAnswers << writePicture(QStringLiteral("first.bmp"), first);
    child<QPushButton>(*window, "btnLoadPic")->click();
    // Snapshots the model's picture state after the first import, for the comparison after the
    // cancel.
    const PictureState before(model);
    const QByteArray saved = save();

    dialogs.openAnswers << writePicture(QStringLiteral("grey.bmp"), greyLogo({192, 32}));
    // An empty answer cancels the import dialog.
    dialogs.pictureAnswers << std::nullopt;
    child<QPushButton>(*window, "btnLoadPic")->click();
    // The dialog was shown for both imports, and the cancel raised no message.
    QCOMPARE(dialogs.picturesShown.size(), 2);
    QVERIFY(dialogs.messages.isEmpty());
    // After the cancel, both the model's state and the saved bytes are as they were after the
    // first import.
    QVERIFY(PictureState(model) == before);
    QCOMPARE(save(), saved);
}

void TestBootScreenPage::damagedBitmapRefusedBeforeTheDialog()
{
    BootScreenModel& model = window->bootScreen();
    model.setStyleIndex(1);
    const PictureState before(model);
    const QString path = dir.filePath(QStringLiteral("cut.bmp"));
    // A 1-bit bitmap with its last 16 bytes cut off, so its header promises more pixel data than
    // the file holds.
    QVERIFY(writeAll(path, test::qtBitmap(QImage::Format_Mono, {{0, 0}}).chopped(16)));
    dialogs.openAnswers << path;
    child<QPushButton>(*window, "btnLoadPic")->click();
    // The file is refused before the import dialog opens.
    QVERIFY(dialogs.picturesShown.isEmpty());
    QCOMPARE(dialogs.messages.size(), 1);
    // The message names the file and gives the short-pixel-data reason.
    QVERIFY(dialogs.messages.constFirst().contains(QStringLiteral("cut.bmp")));
    QVERIFY(dialogs.messages.constFirst().contains(translated(BmpPixelsShortReason)));
    QVERIFY(PictureState(model) == before);
}

void TestBootScreenPage::dialogShowsTheStoredPicture()
{
    // Runs once for the device's own 192 by 32 size and once for twice that size.
    for (const QSize size : {QSize(192, 32), QSize(384, 64)}) {
        const QImage grey = greyLogo(size);
        PictureImportDialog dialog(grey);
        dialog.show();
        auto* sizeBox = dialog.findChild<QGroupBox*>(QStringLiteral("grpPictureSize"));
        auto* preview = dialog.findChild<QLabel*>(QStringLiteral("imgImportPreview"));
        auto* note = dialog.findChild<QLabel*>(QStringLiteral("lblImportNote"));
        auto* threshold = dialog.findChild<QRadioButton*>(QStringLiteral("rbThreshold"));
        auto* value = dialog.findChild<QSpinBox*>(QStringLiteral("spnThreshold"));
        QVERIFY(sizeBox && preview && note && threshold && value);
        // The size choice shows only for a picture that is not 192 by 32.
        QCOMPARE(sizeBox->isVisible(), size != QSize(192, 32));
        QCOMPARE(dialog.options(), PictureOptions{});
        // The threshold value stays disabled until the threshold rule is chosen.
        QVERIFY(!value->isEnabled());

        // Works out the stored bytes apart from the dialog, through storedPicture and
        // pictureBands. A null stored picture counts as no bytes, which gets the wrong-size note
        // and an all-clear preview; bytes with no ink get the no-ink warning.
        const auto expect = [&](const PictureOptions& options) {
            const QImage stored = storedPicture(grey, options);
            GlyphBuffers glyphs;
            const QByteArray bytes = stored.isNull() ? QByteArray() : pictureBands(glyphs, stored);
            QCOMPARE(dialog.options(), options);
            QCOMPARE(dialog.storedBytes(), bytes);
            QCOMPARE(note->text(), bytes.isEmpty()  ? translated(WrongSizeMessage)
                                   : !hasInk(bytes) ? translated(NoInkWarning)
                                                    : QString());
            QCOMPARE(shownScreen(preview),
                     bytes.isEmpty() ? QByteArray(layout::LogoPixelFontsSize, '\0') : bytes);
        };
        // Each step adds one change to the same options, so the checks cover the options together.
        PictureOptions options;
        expect(options);
        click(threshold);
        QVERIFY(value->isEnabled());
        options.ink = PictureOptions::InkRule::Threshold;
        expect(options);
        value->setValue(60);
        options.threshold = 60;
        expect(options);
        click(dialog.findChild<QCheckBox*>(QStringLiteral("cbInvert")));
        options.invert = true;
        expect(options);
        // Fitting applies only to the picture that is not 192 by 32; before it, that picture gets
        // the wrong-size note.
        if (size != QSize(192, 32)) {
            click(dialog.findChild<QRadioButton*>(QStringLiteral("rbFit")));
            options.fit = true;
            expect(options);
        }
        // The cancel button rejects the dialog.
        click(dialog.findChild<QPushButton*>(QStringLiteral("btnImportCancel")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

void TestBootScreenPage::dialogAndToolGiveTheSameBytes()
{
    // A 300 by 40 picture, which needs fitting to be stored at all.
    const QString path = writePicture(QStringLiteral("grey.bmp"), greyLogo({300, 40}));
    window->bootScreen().setStyleIndex(1);
    dialogs.openAnswers << path;
    // Threshold 100, inverted and fitted; the tool call below gives the same choices as options.
    dialogs.pictureAnswers << PictureOptions{PictureOptions::InkRule::Threshold, 100, true, true};
    child<QPushButton>(*window, "btnLoadPic")->click();
    QVERIFY(dialogs.messages.isEmpty());
    const QByteArray fromWindow = save();

    // The tool writes into its own subfolder, so it cannot collide with the window's machine1.hkf.
    const QString image = dir.filePath(QStringLiteral("tool/machine1.hkf"));
    QDir(dir.path()).mkpath(QStringLiteral("tool"));
    QProcess tool;
    tool.start(Tool, {QStringLiteral("build"), QStringLiteral("-o"), image,
                      QStringLiteral("--picture"), path, QStringLiteral("--threshold"),
                      QStringLiteral("100"), QStringLiteral("--invert"), QStringLiteral("--fit")});
    // Waits up to 30 seconds; the standard error output is shown if the tool fails.
    QVERIFY(tool.waitForFinished(30000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    // Both images must hold the same screen bytes.
    QCOMPARE(readAll(image).sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize), fromWindow);
    // Rules out a match between two empty screens.
    QVERIFY(fromWindow != QByteArray(layout::LogoPixelFontsSize, '\0'));
}

QTEST_MAIN(TestBootScreenPage)
#include "tst_bootscreenpage.moc"
