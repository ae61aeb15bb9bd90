// The picture import dialog's note: it says when the size is refused, and
// warns when the options leave no ink at all, as they change; the warning
// does not stop the import. Each ink rule chosen in the dialog is the rule
// it returns and the screen it stores.

#include "PictureImportDialog.h"
#include "bootscreen/BootScreenModel.h"
#include "image/ImageLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace hmk;

namespace {

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Dark grey squares on white, as a scanned logo: no pure black at all.
QImage greyLogo(QSize size)
{
    QImage image = filled(size, qRgb(255, 255, 255));
    for (int y = size.height() / 4; y < size.height() * 3 / 4; ++y)
        for (int x = size.width() / 8; x < size.width() * 7 / 8; ++x)
            if ((x / 6 + y / 6) % 2 == 0)
                image.setPixel(x, y, qRgb(0x50, 0x50, 0x50));
    return image;
}

template <typename T> T* child(QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

enum class Note
{
    None,
    NoInk,
    WrongSize,
};

} // namespace

Q_DECLARE_METATYPE(Note)
Q_DECLARE_METATYPE(PictureOptions::InkRule)

namespace {

// A left-to-right grey ramp: pure black and a threshold give solid blocks,
// each dither its own pattern of dots.
QImage ramp(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int grey = x * 255 / (size.width() - 1);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

const char* ruleButton(PictureOptions::InkRule rule)
{
    switch (rule) {
    case PictureOptions::InkRule::PureBlack:
        return "rbPureBlack";
    case PictureOptions::InkRule::Threshold:
        return "rbThreshold";
    case PictureOptions::InkRule::FloydSteinberg:
        return "rbDiffusion";
    case PictureOptions::InkRule::Bayer4:
        return "rbOrdered";
    }
    return "";
}

} // namespace

class TestPictureImportDialog : public QObject
{
    Q_OBJECT
private slots:
    void note_data();
    void note();
    void rule_data();
    void rule();
};

void TestPictureImportDialog::note_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("threshold"); // 0: the pure-black rule
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<Note>("note");

    const QSize screen(192, 32);
    const QSize large(384, 64);
    QImage dots = filled(screen, qRgb(255, 255, 255));
    for (int x = 0; x < 192; x += 5)
        dots.setPixel(x, (x * 7) % 32, qRgb(0, 0, 0));
    QTest::newRow("black dots") << dots << 0 << false << false << Note::None;
    QTest::newRow("grey logo, pure black")
        << greyLogo(screen) << 0 << false << false << Note::NoInk;
    QTest::newRow("grey logo, threshold 128")
        << greyLogo(screen) << 128 << false << false << Note::None;
    QTest::newRow("grey logo, threshold 60: grey 80 is not below")
        << greyLogo(screen) << 60 << false << false << Note::NoInk;
    QTest::newRow("white") << filled(screen, qRgb(255, 255, 255)) << 0 << false << false
                           << Note::NoInk;
    QTest::newRow("white, inverted")
        << filled(screen, qRgb(255, 255, 255)) << 0 << true << false << Note::None;
    QTest::newRow("black, inverted")
        << filled(screen, qRgb(0, 0, 0)) << 0 << true << false << Note::NoInk;
    QTest::newRow("grey logo of another size, refused")
        << greyLogo(large) << 0 << false << false << Note::WrongSize;
    QTest::newRow("grey logo of another size, fit")
        << greyLogo(large) << 0 << false << true << Note::NoInk;
    QTest::newRow("grey logo of another size, fit, threshold 128")
        << greyLogo(large) << 128 << false << true << Note::None;
}

void TestPictureImportDialog::note()
{
    QFETCH(QImage, picture);
    QFETCH(int, threshold);
    QFETCH(bool, invert);
    QFETCH(bool, fit);
    QFETCH(Note, note);

    PictureImportDialog dialog(picture);
    dialog.show();
    // Options chosen one after another, as a user would: the note follows.
    if (threshold != 0) {
        child<QRadioButton>(dialog, "rbThreshold")->click();
        child<QSpinBox>(dialog, "spnThreshold")->setValue(threshold);
    }
    if (invert)
        child<QCheckBox>(dialog, "cbInvert")->click();
    if (fit)
        child<QRadioButton>(dialog, "rbFit")->click();

    auto* label = child<QLabel>(dialog, "lblImportNote");
    const QString expected = note == Note::NoInk       ? translated(NoInkWarning)
                             : note == Note::WrongSize ? translated(WrongSizeMessage)
                                                       : QString();
    QCOMPARE(label->text(), expected);
    QCOMPARE(label->isVisible(), note != Note::None);

    // A blank screen is a warning, not a refusal: the dialog still takes it.
    child<QPushButton>(dialog, "btnImportOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.storedBytes().isEmpty(), note == Note::WrongSize);
}

void TestPictureImportDialog::rule_data()
{
    using Rule = PictureOptions::InkRule;
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<Rule>("ink");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("fit");

    const QSize screen(192, 32);
    const QSize large(384, 64);
    QTest::newRow("pure black") << ramp(screen) << Rule::PureBlack << false << false;
    QTest::newRow("threshold") << ramp(screen) << Rule::Threshold << false << false;
    QTest::newRow("error diffusion") << ramp(screen) << Rule::FloydSteinberg << false << false;
    QTest::newRow("ordered") << ramp(screen) << Rule::Bayer4 << false << false;
    QTest::newRow("error diffusion, inverted")
        << ramp(screen) << Rule::FloydSteinberg << true << false;
    QTest::newRow("ordered, inverted") << ramp(screen) << Rule::Bayer4 << true << false;
    QTest::newRow("error diffusion of another size, fit")
        << ramp(large) << Rule::FloydSteinberg << false << true;
    QTest::newRow("ordered of another size, fit, inverted")
        << ramp(large) << Rule::Bayer4 << true << true;
    QTest::newRow("ordered of another size, refused")
        << ramp(large) << Rule::Bayer4 << false << false;
}

void TestPictureImportDialog::rule()
{
    QFETCH(QImage, picture);
    QFETCH(PictureOptions::InkRule, ink);
    QFETCH(bool, invert);
    QFETCH(bool, fit);

    PictureImportDialog dialog(picture);
    dialog.show();
    // The plain import until the user chooses otherwise.
    QCOMPARE(dialog.options(), PictureOptions{});
    const QByteArray plain = dialog.storedBytes();

    child<QRadioButton>(dialog, ruleButton(ink))->click();
    if (invert)
        child<QCheckBox>(dialog, "cbInvert")->click();
    if (fit)
        child<QRadioButton>(dialog, "rbFit")->click();
    // The threshold's value belongs to the threshold rule alone.
    QCOMPARE(child<QSpinBox>(dialog, "spnThreshold")->isEnabled(),
             ink == PictureOptions::InkRule::Threshold);

    PictureOptions expected;
    expected.ink = ink;
    expected.invert = invert;
    expected.fit = fit;
    QCOMPARE(dialog.options(), expected);

    const QImage stored = storedPicture(picture, expected);
    if (stored.isNull()) {
        QVERIFY(dialog.storedBytes().isEmpty());
        return;
    }
    GlyphBuffers glyphs;
    const QByteArray bytes = pictureBands(glyphs, stored);
    QCOMPARE(dialog.storedBytes(), bytes);
    QCOMPARE(bytes.size(), int(layout::LogoPixelFontsSize));
    // A dither is no solid block: it stores another screen than the plain
    // import of the same picture.
    if (expected.dithered() && !invert && !fit)
        QVERIFY(bytes != plain);
}

QTEST_MAIN(TestPictureImportDialog)
#include "tst_pictureimportdialog.moc"
