// The picture import dialog's note: it says when the size is refused, and
// warns when the options leave no ink at all, as they change; the warning
// does not stop the import.

#include "PictureImportDialog.h"
#include "bootscreen/BootScreenModel.h"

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

class TestPictureImportDialog : public QObject
{
    Q_OBJECT
private slots:
    void note_data();
    void note();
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

QTEST_MAIN(TestPictureImportDialog)
#include "tst_pictureimportdialog.moc"
