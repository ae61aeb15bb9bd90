// hkftool's picture options, run as a process: build --picture with
// --threshold or --dither, --invert and --fit gives the bytes the window's
// import with the same options gives; damaged bitmaps are refused; render
// --grid draws the device pixels with their grid.

#include "BitmapFiles.h"
#include "TestFiles.h"
#include "ToolProcess.h"
#include "bootscreen/BmpFile.h"
#include "bootscreen/BootScreenModel.h"
#include "image/ImageLayout.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;
using namespace hmk::test;

namespace {

// Cuts the screen's pixel bytes out of a whole built image, so a comparison ignores every other
// byte the image holds.
QByteArray screenOf(const QByteArray& image)
{
    return image.sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize);
}

} // namespace

// QTest data columns and QFETCH need PictureOptions registered as a metatype; without this line
// the addColumn<PictureOptions> calls would not compile.
Q_DECLARE_METATYPE(hmk::PictureOptions)

class TestHkftoolPicture : public QObject
{
    Q_OBJECT

private:
    // One temporary directory serves the whole test case, so the pictures written in initTestCase
    // stay available to every later test.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // The grey picture is twice the device size of 192 * 32 that the refusal rows name, so it
    // needs --fit, while its exact half is saved as exact.png at the device size.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A grey logo of another size: greys of brightness 40 and 160.
        QImage grey(384, 64, QImage::Format_RGB32);
        grey.fill(Qt::white);
        // Only rows 8 to 55 and columns 20 to 359 are painted, so a white border stays. Each
        // stripe is 20 pixels wide: x = 20 gives 20 / 20 = 1, odd, so grey 40; x = 40 gives 2,
        // even, so grey 160.
        for (int y = 8; y < 56; ++y)
            for (int x = 20; x < 360; ++x)
                grey.setPixel(x, y, (x / 20) % 2 ? qRgb(40, 40, 40) : qRgb(160, 160, 160));
        QVERIFY(grey.save(path("grey.bmp")));
        QImage exact = grey.scaled(192, 32);
        QVERIFY(exact.save(path("exact.png")));
        QImage white(192, 32, QImage::Format_RGB32);
        white.fill(Qt::white);
        // A picture with no dark pixel at all, for the no-ink and invert cases.
        QVERIFY(white.save(path("white.bmp")));
    }

    // A picture that imports to no ink builds a blank boot screen, as the
    // window's dialog allows, with a warning that names the picture.
    void noInkWarns_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("warned");

        // Neither grey is pure black, so the default rule finds no ink. Under threshold 100 the
        // grey of 40 counts as ink, while 30 is darker than both greys, so that screen stays
        // blank.
        QTest::newRow("grey, pure black") << "exact.png" << QStringList{} << true;
        QTest::newRow("grey, threshold 100")
            << "exact.png" << QStringList{"--threshold", "100"} << false;
        QTest::newRow("grey, threshold 30")
            << "exact.png" << QStringList{"--threshold", "30"} << true;
        QTest::newRow("white") << "white.bmp" << QStringList{} << true;
        // Inverting all-white turns every pixel into ink, so no warning.
        QTest::newRow("white, inverted") << "white.bmp" << QStringList{"--invert"} << false;
        QTest::newRow("grey of another size, fit") << "grey.bmp" << QStringList{"--fit"} << true;
    }

    void noInkWarns()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(bool, warned);
        // The previous row's output is removed, so the exists check proves this run wrote the file
        // even when it warned.
        QFile::remove(path("blank.hkf"));
        const Run run =
            hkftool(QStringList{"build", "-o", path("blank.hkf"), "--picture", path(file)} + args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(QFile::exists(path("blank.hkf")));
        const bool blank =
            screenOf(readAll(path("blank.hkf"))) == QByteArray(layout::LogoPixelFontsSize, '\0');
        QCOMPARE(blank, warned);
        const QString warning = QStringLiteral("hkftool build: warning: %1: the picture imports "
                                               "to no ink at all")
                                    .arg(path(file));
        // The warning must appear exactly when the screen bytes are all zero, and it quotes the
        // path as it was passed.
        QVERIFY2(run.err.contains(warning) == warned, qPrintable(run.err));
    }

    void optionsGiveTheWindowsBytes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<PictureOptions>("options");

        using Rule = PictureOptions::InkRule;
        // Braced values follow the order rule, threshold, invert, fit, as the rows with only
        // --invert or only --fit show; 128 stands wherever no --threshold is given.
        QTest::newRow("plain") << "exact.png" << QStringList{} << PictureOptions{};
        QTest::newRow("threshold 100") << "exact.png" << QStringList{"--threshold", "100"}
                                       << PictureOptions{Rule::Threshold, 100, false, false};
        QTest::newRow("invert") << "exact.png" << QStringList{"--invert"}
                                << PictureOptions{Rule::PureBlack, 128, true, false};
        QTest::newRow("fit, threshold 200, invert")
            << "grey.bmp" << QStringList{"--fit", "--threshold", "200", "--invert"}
            << PictureOptions{Rule::Threshold, 200, true, true};
        QTest::newRow("fit, pure black") << "grey.bmp" << QStringList{"--fit"}
                                         << PictureOptions{Rule::PureBlack, 128, false, true};
        QTest::newRow("dither fs") << "exact.png" << QStringList{"--dither", "fs"}
                                   << PictureOptions{Rule::FloydSteinberg, 128, false, false};
        QTest::newRow("dither bayer, fit, invert")
            << "grey.bmp" << QStringList{"--dither", "bayer", "--fit", "--invert"}
            << PictureOptions{Rule::Bayer4, 128, true, true};
    }

    void optionsGiveTheWindowsBytes()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(PictureOptions, options);
        const Run run =
            hkftool(QStringList{"build", "-o", path("pic.hkf"), "--picture", path(file)} + args);
        QVERIFY2(run.status == 0, qPrintable(run.err));

        // The reference bytes come from the window's model loaded with the same options. Only the
        // screen region of the built file is compared with pictureBytes.
        BootScreenModel model;
        model.setStyleIndex(1);
        QVERIFY(model.LoadLogoPicture(path(file), options) == PictureImport::Loaded);
        QCOMPARE(screenOf(readAll(path("pic.hkf"))), model.pictureBytes());
    }

    void optionsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");

        const QString grey = path("grey.bmp");
        // Both ends of 0 to 255 are refused; the message names the allowed range 1 to 254.
        QTest::newRow("threshold 0")
            << QStringList{"--picture", grey, "--threshold", "0"} << "1 to 254";
        QTest::newRow("threshold 255")
            << QStringList{"--picture", grey, "--threshold", "255"} << "1 to 254";
        QTest::newRow("threshold not a number")
            << QStringList{"--picture", grey, "--threshold", "dark"} << "\"dark\"";
        QTest::newRow("invert without a picture") << QStringList{"--invert"} << "--picture";
        QTest::newRow("dither without a picture") << QStringList{"--dither", "fs"} << "--picture";
        // --fit is given, so the only fault left in this row is the dither kind.
        QTest::newRow("dither of an unknown kind")
            << QStringList{"--picture", grey, "--fit", "--dither", "atkinson"}
            << "--dither takes fs (Floyd-Steinberg) or bayer (ordered, 4 x 4), not \"atkinson\"";
        QTest::newRow("dither and threshold")
            << QStringList{"--picture", grey, "--fit", "--dither", "fs", "--threshold", "100"}
            << "--threshold and --dither";
        // grey.bmp is 384 * 64, so even a valid threshold is refused without --fit, and the
        // message names the device size.
        QTest::newRow("another size without --fit")
            << QStringList{"--picture", grey, "--threshold", "128"} << "192 * 32";
    }

    void optionsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // A refusal exits with status 2 and must leave no output file behind.
        const Run run = hkftool(QStringList{"build", "-o", path("refused.hkf")} + args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QVERIFY(!QFile::exists(path("refused.hkf")));
    }

    void damagedBitmapsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");

        // Ink at opposite corners means the first and the last pixel of the picture both matter.
        const QList<QPoint> ink{{0, 0}, {191, 31}};
        // hkftool gives the reader's reasons in English.
        QTest::newRow("cut short") << qtBitmap(QImage::Format_Mono, ink).chopped(40)
                                   << QStringLiteral("the bitmap pixel data is incomplete");
        QByteArray damaged = qtBitmap(QImage::Format_Mono, ink);
        // A BMP file header is 14 bytes long, so byte 14 starts the info header's size field; 3
        // matches no known header size.
        damaged[14] = 3; // an info header of no known size
        QTest::newRow("damaged header")
            << damaged << QStringLiteral("the bitmap header is damaged");
        QTest::newRow("run outside its row")
            << rleCodes(QByteArray("\xC1\1\0\1", 4))
            << QStringLiteral("run outside the rows of the picture");
        // Only the headers are written. The size alone is refused, and the reason names both
        // dimensions.
        QTest::newRow("too large") << bitmapHeaders(10000, 10000, 32) << "10000 * 10000";
    }

    void damagedBitmapsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QVERIFY(writeAll(path("cut.bmp"), content));
        const Run run = hkftool({"build", "-o", path("cut.hkf"), "--picture", path("cut.bmp")});
        QCOMPARE(run.status, 2);
        // The error must name the file with native separators as well as the reader's reason.
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(path("cut.bmp"))) &&
                     run.err.contains(reason),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(path("cut.hkf")));
    }

    // Alpha bytes all 0, as some programs write 32-bit bitmaps: the black
    // pixels are ink all the same.
    void zeroAlphaBitmap()
    {
        const QList<QPoint> ink{{7, 0}, {100, 13}, {191, 31}};
        QVERIFY(writeAll(path("alpha.bmp"), directBitmap(32, 124, ink, 0)));
        const Run run = hkftool({"build", "-o", path("alpha.hkf"), "--picture", path("alpha.bmp")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QByteArray expected(layout::LogoPixelFontsSize, '\0');
        // Each byte holds 8 rows of one column: byte (y / 8) * 192 + x, bit y % 8. For (100, 13)
        // that is byte 192 + 100 = 292 with bit 5, value 32; for (191, 31) it is byte 767 with bit
        // 7.
        for (const QPoint& p : ink)
            expected[(p.y() / 8) * 192 + p.x()] = char(1u << (p.y() % 8));
        QCOMPARE(screenOf(readAll(path("alpha.hkf"))), expected);
    }

    void renderGrid()
    {
        const QList<QPoint> ink{{0, 0}, {191, 31}};
        QVERIFY(writeAll(path("corners.bmp"), qtBitmap(QImage::Format_Mono, ink)));
        QCOMPARE(
            hkftool({"build", "-o", path("corners.hkf"), "--picture", path("corners.bmp")}).status,
            0);
        const Run run =
            hkftool({"render", path("corners.hkf"), "-o", path("grid.png"), "--lcd", "--grid"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QImage png(path("grid.png"));
        // 768 * 128 is four image pixels per device pixel each way. The ink pixel (0, 0) shows
        // white inside, while the plain pixel (1, 1) shows blue.
        QCOMPARE(png.size(), QSize(768, 128));
        // Inside each device pixel its own colour; along its top and left
        // edge the grid: blue a fifth toward white, white a fifth toward blue.
        const QColor blue(0x53, 0x53, 0xFF);
        QCOMPARE(png.pixelColor(1, 1), QColor(Qt::white));
        // The white pixel's corner takes the grid: 255 - (255 - 0x53) / 5 = 220.6, truncated to
        // 220 = 0xDC.
        QCOMPARE(png.pixelColor(0, 0), QColor(0xDC, 0xDC, 0xFF));
        QCOMPARE(png.pixelColor(5, 5), blue);
        // x = 4 is the left edge of device pixel (1, 1): 0x53 + (255 - 0x53) / 5 = 83 + 34.4,
        // truncated to 117 = 0x75.
        QCOMPARE(png.pixelColor(4, 5), QColor(0x75, 0x75, 0xFF));
        QCOMPARE(png.pixelColor(767, 127), QColor(Qt::white));
        // Device pixel (191, 31) starts at x = 764. Row 127 is not its top edge, but column 764 is
        // its left edge, so it takes the grid colour.
        QCOMPARE(png.pixelColor(764, 127), QColor(0xDC, 0xDC, 0xFF));

        const Run small = hkftool(
            {"render", path("corners.hkf"), "-o", path("small.png"), "--grid", "--scale", "2"});
        // A grid at scale 2 is refused with status 2, and the message names --scale 3.
        QCOMPARE(small.status, 2);
        QVERIFY2(small.err.contains("--scale 3"), qPrintable(small.err));
    }
};

// The test class is declared in this .cpp, so its Q_OBJECT code comes from the moc file included
// at the end.
QTEST_MAIN(TestHkftoolPicture)
#include "tst_hkftoolpicture.moc"
