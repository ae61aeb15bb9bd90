// The picture boot screen: which pixel becomes which bit, which pictures
// are refused, and that what a save writes is always the picture shown.

#include "BitmapFiles.h"
#include "TestImages.h"
#include "bootscreen/BmpFile.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/LcdColors.h"
#include "image/ImageLayout.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace hmk;
using namespace hmk::test;

namespace {

// Every bit clear: the screen bitmap with no ink at all, the base the expected results are built
// on.
QByteArray zeros()
{
    return QByteArray(layout::LogoPixelFontsSize, '\0');
}

// The screen bitmap a picture-style save writes.
QByteArray savedPicture(BootScreenModel& model)
{
    // Switches the model to the picture style before exporting, so each call also leaves the model
    // in that style; tests that compare title and picture saves rely on this.
    model.setStyleIndex(1);
    THMK725ConfigData config;
    model.exportScreen(config);
    // Only the screen bitmap is compared; the rest of the exported configuration is checked
    // separately in pictureSaveKeepsTitleFields.
    return config.bytes().sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize);
}

// The screen bitmap with ink exactly at `ink`, or everywhere but there.
QByteArray inkAt(const QList<QPoint>& ink, bool elsewhere = false)
{
    // With `elsewhere` the bitmap starts all ink, and the XOR below clears the listed pixels
    // instead of setting them, which is how inverted imports are described.
    QByteArray bytes(layout::LogoPixelFontsSize, elsewhere ? '\xFF' : '\0');
    // Each screen column holds a byte per band of 8 rows, least significant bit on top: pixel (5,
    // 13) is band 1, byte BandSize + 5, bit 13 % 8 = 5, value 0x20. A point listed twice toggles
    // back to its starting value.
    for (const QPoint& p : ink)
        bytes[(p.y() / 8) * layout::BandSize + p.x()] ^= char(1u << (p.y() % 8));
    return bytes;
}

} // namespace

// Needed so PictureOptions can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(hmk::PictureOptions)

class BootPictureTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bitPositions_data();
    void bitPositions();
    void onlyPureBlackIsInk_data();
    void onlyPureBlackIsInk();
    void wrongSizeChangesNothing_data();
    void wrongSizeChangesNothing();
    void unreadableChangesNothing_data();
    void unreadableChangesNothing();
    void bitmapsRefused_data();
    void bitmapsRefused();
    void bitmapPixelsByColourAlone_data();
    void bitmapPixelsByColourAlone();
    void alphaInUse_data();
    void alphaInUse();
    void runLengthCodesRead_data();
    void runLengthCodesRead();
    void defaultImportIsThePlainOne();
    void importOptions_data();
    void importOptions();
    void fitToScreen_data();
    void fitToScreen();
    void optionsShowInTheHolder();
    void penColourShowsButSavesTheSame();
    void secondPictureReplacesFirst();
    void pictureSaveWritesTheShownPicture();
    void pictureSaveKeepsTitleFields();

private:
    // A white picture with the given black pixels, saved in `format`.
    QString picture(const QString& name, QSize size, const QList<QPoint>& black = {},
                    QImage::Format pixelFormat = QImage::Format_Mono);
    // Replaced in each init(), so every test function writes its pictures into a new, empty
    // directory and the previous one is removed with its files.
    std::unique_ptr<QTemporaryDir> dir;
};

void BootPictureTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString BootPictureTest::picture(const QString& name, QSize size, const QList<QPoint>& black,
                                 QImage::Format pixelFormat)
{
    // Drawn in 32-bit colour first, so black pixels can be set whatever the target format, and
    // only then converted for saving.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint& p : black)
        image.setPixel(p, qRgb(0, 0, 0));
    const QString path = dir->filePath(name);
    // The helper returns the path, so QVERIFY cannot be used here; a picture that cannot be
    // written stops the whole run instead.
    if (!image.convertToFormat(pixelFormat).save(path))
        qFatal("cannot write the test picture %s", qPrintable(path));
    return path;
}

// Offsets count in the whole configuration image, so band 0 starts at 0x200 and band 1 at 0x2C0,
// 192 bytes on; (191, 31) is band 3, 0x200 + 3 * 192 + 191 = 0x4FF, bit 31 % 8 = 7, value 0x80.
void BootPictureTest::bitPositions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");

    const struct
    {
        const char* name;
        QPoint pixel;
        int offset;
        int value;
    } cases[] = {
        {"top-left", {0, 0}, 0x200, 0x01},       {"bottom-right", {191, 31}, 0x4FF, 0x80},
        {"band 1 starts", {0, 8}, 0x2C0, 0x01},  {"band 2 starts", {0, 16}, 0x380, 0x01},
        {"inside band 1", {5, 13}, 0x2C5, 0x20}, {"last column of band 0", {191, 7}, 0x2BF, 0x80},
    };
    // A monochrome bitmap as the page asks for, and a colour PNG, which is
    // read with the same ink rule.
    for (const char* file : {"mono.bmp", "colour.png"}) {
        for (const auto& c : cases) {
            QTest::addRow("%s %s", file, c.name)
                << QString::fromLatin1(file) << c.pixel << c.offset << c.value;
        }
    }
}

void BootPictureTest::bitPositions()
{
    QFETCH(QString, file);
    QFETCH(QPoint, pixel);
    QFETCH(int, offset);
    QFETCH(int, value);
    BootScreenModel model;
    // The bitmap is saved in the monochrome format; the PNG keeps 32-bit colour, so both readers
    // reach the same ink rule.
    const QImage::Format format =
        file.endsWith(QLatin1String(".bmp")) ? QImage::Format_Mono : QImage::Format_RGB32;
    // The result compares equal to PictureImport::Loaded only on success; other tests read
    // WrongSize or a failed result with its message from the same type.
    QVERIFY(model.LoadLogoPicture(picture(file, {192, 32}, {pixel}, format)) ==
            PictureImport::Loaded);
    QByteArray expected = zeros();
    // Shifts the table's image offset into the bitmap slice, so "top-left" sets index 0 to 0x01.
    expected[offset - layout::LogoPixelFonts] = char(value);
    QCOMPARE(savedPicture(model), expected);
}

void BootPictureTest::onlyPureBlackIsInk_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("dark grey, colour bitmap") << "grey.bmp" << QColor(0x20, 0x20, 0x20);
    QTest::newRow("near black, PNG") << "near.png" << QColor(0, 0, 1);
    QTest::newRow("half transparent black, PNG") << "alpha.png" << QColor(0, 0, 0, 128);
    QTest::newRow("transparent black, PNG") << "clear.png" << QColor(0, 0, 0, 0);
}

void BootPictureTest::onlyPureBlackIsInk()
{
    QFETCH(QString, file);
    QFETCH(QColor, colour);
    // ARGB32 keeps the alpha values, so the two transparent rows reach the file with their
    // transparency.
    QImage image(192, 32, QImage::Format_ARGB32);
    image.fill(colour);
    // (7, 0) is band 0, byte 7, bit 0, hence expected[7] = 0x01 below; every other pixel holds the
    // row's colour and must give no ink.
    image.setPixelColor(7, 0, Qt::black); // one real ink pixel
    const QString path = dir->filePath(file);
    QVERIFY(image.save(path));
    BootScreenModel model;
    QVERIFY(model.LoadLogoPicture(path) == PictureImport::Loaded);
    QByteArray expected = zeros();
    expected[7] = 0x01;
    QCOMPARE(savedPicture(model), expected);
}

void BootPictureTest::wrongSizeChangesNothing_data()
{
    QTest::addColumn<QSize>("size");
    // One column too many, one row too few, and the screen turned on its side: 32 x 192 has the
    // same pixel count, so the check must be on width and height, not on area.
    QTest::newRow("193 x 32") << QSize(193, 32);
    QTest::newRow("192 x 31") << QSize(192, 31);
    QTest::newRow("32 x 192") << QSize(32, 192);
}

void BootPictureTest::wrongSizeChangesNothing()
{
    QFETCH(QSize, size);
    BootScreenModel model;
    model.setStyleIndex(1);
    const QString first = picture("first.bmp", {192, 32}, {{3, 3}});
    QVERIFY(model.LoadLogoPicture(first) == PictureImport::Loaded);
    // Snapshot of the picture the model holds before the failing import, compared whole
    // afterwards.
    const PictureState before(model);

    // The wrong-size picture carries ink at (0, 0), so a partial import would show in the saved
    // bitmap compared below.
    const PictureResult result = model.LoadLogoPicture(picture("wrong.bmp", size, {{0, 0}}));
    QVERIFY(result == PictureImport::WrongSize);
    QCOMPARE(model.picFileName(), first);
    QVERIFY(PictureState(model) == before);
    QCOMPARE(savedPicture(model), before.bytes);
}

void BootPictureTest::unreadableChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::newRow("missing file") << "missing.bmp" << QByteArray();
    QTest::newRow("damaged bitmap") << "damaged.bmp" << QByteArray("BM not really a bitmap");
    QTest::newRow("unknown format") << "notes.txt" << QByteArray("just text");
}

void BootPictureTest::unreadableChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = dir->filePath(name);
    // An empty content leaves the file unwritten, which is how the missing-file row is made.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    BootScreenModel model;
    model.setStyleIndex(1);
    const QString first = picture("first.bmp", {192, 32}, {{3, 3}});
    QVERIFY(model.LoadLogoPicture(first) == PictureImport::Loaded);
    const PictureState before(model);

    const PictureResult result = model.LoadLogoPicture(path);
    // A failed load converts to false and carries an error with a message.
    QVERIFY(!result);
    QVERIFY2(result.error().message.contains(name), qPrintable(result.error().message));
    // The message must be longer than the path plus a few characters, so the file name alone is
    // not enough; a reason has to follow it.
    QVERIFY(result.error().message.size() > path.size() + 4); // and a reason
    QCOMPARE(model.picFileName(), first);
    QVERIFY(PictureState(model) == before);
}

void BootPictureTest::bitmapsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Ink at both corners, so the first and last stored rows carry pixels and cutting any part of
    // the data loses some.
    const QList<QPoint> ink{{0, 0}, {191, 31}};
    QTest::newRow("monochrome, cut short")
        << qtBitmap(QImage::Format_Mono, ink).chopped(10) << translated(BmpPixelsShortReason);
    QTest::newRow("24 bits, cut short")
        << qtBitmap(QImage::Format_RGB888, ink).chopped(1) << translated(BmpPixelsShortReason);
    QTest::newRow("32 bits, cut short")
        << directBitmap(32, 40, ink).chopped(192 * 4) << translated(BmpPixelsShortReason);
    QTest::newRow("run-length coded, without its end")
        << rleBitmap({3}, false).chopped(100) << translated(BmpPixelsShortReason);
    // 30 bytes keep the 14-byte file header but not the whole info header that follows it.
    QTest::newRow("header cut") << qtBitmap(QImage::Format_Mono, ink).first(30)
                                << translated(BmpHeaderShortReason);
    QByteArray unknownHeader = qtBitmap(QImage::Format_Mono, ink);
    // Offset 14 is where the BMP info header states its own size; 99 is no size the reader
    // accepts.
    put32(unknownHeader, 14, 99);
    QTest::newRow("header of unknown size") << unknownHeader << translated(BmpHeaderDamagedReason);
    QByteArray noWidth = directBitmap(32, 40, ink);
    // Offset 18 is the width field of the info header.
    put32(noWidth, 18, 0);
    QTest::newRow("no width") << noWidth << translated(BmpHeaderDamagedReason);
    QByteArray pixelsInHeader = directBitmap(32, 40, ink);
    // Offset 10 is where the file header says the pixel data start; 20 lies inside the 14 + 40
    // bytes of headers.
    put32(pixelsInHeader, 10, 20);
    QTest::newRow("pixels inside the header")
        << pixelsInHeader << translated(BmpHeaderDamagedReason);

    // Run-length codes that leave the rows: Qt's reader would follow them.
    const QByteArray end("\0\1", 2);
    const QString outside = translated(BmpRunOutsideReason);
    QTest::newRow("run past the end of its row")
        << rleCodes(QByteArray("\xC1\1", 2) + end) << outside;
    QTest::newRow("run of 4-bit pixels past the end of its row")
        << rleCodes(QByteArray("\xC1\x11", 2) + end, 4) << outside;
    QTest::newRow("pixels one by one past the end of their row")
        << rleCodes(QByteArray("\xBE\0\0\3\0\0\1\0", 8) + end) << outside;
    QTest::newRow("move past the end of the row")
        << rleCodes(QByteArray("\0\2\xC1\0", 4) + end) << outside;
    QTest::newRow("move above the top row")
        << rleCodes(QByteArray("\0\2\0\x21", 4) + end) << outside;
    QTest::newRow("pixels after the last line")
        << rleCodes(QByteArray("\0\0", 2).repeated(32) + QByteArray("\1\1", 2) + end) << outside;
    QTest::newRow("a line end beyond the last line")
        << rleCodes(QByteArray("\0\0", 2).repeated(33) + end) << outside;
    // Offset 30 is the compression field; 1 there declares 8-bit run-length codes while the bitmap
    // is 4 bits per pixel.
    QTest::newRow("8-bit codes in a 4-bit bitmap") << [] {
        QByteArray b = rleCodes(QByteArray("\1\1\0\1", 4), 4);
        put32(b, 30, 1);
        return b;
    }() << translated(BmpHeaderDamagedReason);

    // Colour masks that are no masks.
    const QString masks = translated(BmpMasksDamagedReason);
    // Builds a bitmap and overwrites one 32-bit field. The masks follow a 40-byte info header at
    // file offset 54 and sit at the same offsets inside a 124-byte header: red 54, green 58, blue
    // 62, alpha 66.
    const auto withMask = [&](int bits, int infoSize, int at, quint32 mask) {
        QByteArray b = directBitmap(bits, infoSize, ink);
        put32(b, at, mask);
        return b;
    };
    // With a zero mask a channel has no bits at all.
    QTest::newRow("16 bits, green mask 0") << withMask(16, 40, 58, 0) << masks;
    QTest::newRow("16 bits, red and green overlap") << withMask(16, 40, 54, 0xFC00) << masks;
    QTest::newRow("16 bits, red mask wider than the pixel")
        << withMask(16, 40, 54, 0x1F800) << masks;
    QTest::newRow("32 bits, blue mask 0 in a version 5 header")
        << withMask(32, 124, 62, 0) << masks;
    QTest::newRow("32 bits, alpha mask over red") << withMask(32, 124, 66, 0x80FF0000) << masks;

    // Too large to be worth reading, said from the header alone: no pixel
    // data follow, and a run-length coded picture of any size takes a few
    // bytes.
    QTest::newRow("10000 x 10000, 32 bits")
        << bitmapHeaders(10000, 10000, 32) << pictureTooLarge(10000, 10000);
    // Refused though a monochrome picture of this size needs about 8 MB while 24-bit 8000 x 4000,
    // about 96 MB, is still read, so the limit goes by pixel count rather than by the bytes the
    // file would take.
    QTest::newRow("8192 x 8192, monochrome")
        << bitmapHeaders(8192, 8192, 1) << pictureTooLarge(8192, 8192);
    // 8000 x 4000 = 32,000,000 pixels passes the size check; bitmapHeaders writes headers only, so
    // the read then fails for lack of pixels.
    QTest::newRow("at the limit: read, and found short")
        << bitmapHeaders(8000, 4000, 24) << translated(BmpPixelsShortReason);
    // A row more than the case above puts the count over the limit, and the header alone decides.
    QTest::newRow("one pixel past the limit")
        << bitmapHeaders(8000, 4001, 24) << pictureTooLarge(8000, 4001);
    QTest::newRow("10000 x 10000, run-length coded")
        << rleCodes(end, 8, 10000, 10000) << pictureTooLarge(10000, 10000);
    // A single-colour PNG of this size compresses to little, yet it is refused by its size as the
    // bitmaps are.
    QTest::newRow("10000 x 10000, PNG") << [] {
        QImage big(10000, 10000, QImage::Format_Mono);
        big.fill(1);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "PNG");
        return bytes;
    }() << pictureTooLarge(10000, 10000);
}

// Qt's reader would fill the missing rows of these; they become ink with
// some rules. They are refused, naming the file and what is wrong, and
// nothing changes.
void BootPictureTest::bitmapsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = dir->filePath(QStringLiteral("damaged.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    BootScreenModel model;
    model.setStyleIndex(1);
    QVERIFY(model.LoadLogoPicture(picture("first.bmp", {192, 32}, {{3, 3}})) ==
            PictureImport::Loaded);
    const PictureState before(model);
    const PictureResult result =
        model.LoadLogoPicture(path, {PictureOptions::InkRule::Threshold, 200, true, true});
    QVERIFY(!result);
    QVERIFY2(result.error().message.contains(QStringLiteral("damaged.bmp")),
             qPrintable(result.error().message));
    QVERIFY2(result.error().message.endsWith(reason), qPrintable(result.error().message));
    // A refused file leaves the earlier picture in place as it was.
    QVERIFY(PictureState(model) == before);
}

void BootPictureTest::bitmapPixelsByColourAlone_data()
{
    QTest::addColumn<QByteArray>("content");

    const QList<QPoint> ink{{7, 0}, {100, 13}, {191, 31}};
    // Alpha bytes all 0 are read as opaque, so the pixels count by colour and the three ink points
    // appear.
    QTest::newRow("32 bits, all alpha 0") << directBitmap(32, 40, ink, 0);
    QTest::newRow("32 bits with an alpha mask, all alpha 0") << directBitmap(32, 124, ink, 0);
    QTest::newRow("32 bits with an alpha mask, opaque") << directBitmap(32, 124, ink, 0xFF);
    // A negative height stores the rows from the top down; the ink must land on the same screen
    // rows as in the bottom-up rows.
    QTest::newRow("32 bits, rows top-down") << directBitmap(32, 40, ink, 0, -32);
    QTest::newRow("16 bits, 5-6-5 masks") << directBitmap(16, 40, ink);
    QTest::newRow("16 bits, 5-6-5 masks in a version 5 header") << directBitmap(16, 124, ink);
    // A control case through Qt's own bitmap writer, expected to give the same ink.
    QTest::newRow("monochrome") << qtBitmap(QImage::Format_Mono, ink);
}

void BootPictureTest::bitmapPixelsByColourAlone()
{
    QFETCH(QByteArray, content);
    const QString path = dir->filePath(QStringLiteral("pixels.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    BootScreenModel model;
    const PictureResult result = model.LoadLogoPicture(path);
    QVERIFY2(result == PictureImport::Loaded, qPrintable(result.errorMessage()));
    QCOMPARE(savedPicture(model), inkAt({{7, 0}, {100, 13}, {191, 31}}));
}

// Where some pixel sets the alpha channel, it counts: a transparent pixel is
// what the picture shows on white, background, and a half transparent one
// is no longer pure black. (Alpha bytes all 0 are read as opaque, above.)
void BootPictureTest::alphaInUse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QPoint>>("ink");

    // A filled circle of radius 10 around (96, 16), which fits the 32 rows: (96, 6) is in it, (96,
    // 5) is not.
    QList<QPoint> circle;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x)
            if ((x - 96) * (x - 96) + (y - 16) * (y - 16) <= 100)
                circle << QPoint(x, y);
    // Makes a pixel function for argbBitmap: opaque black inside the circle, `clear` everywhere
    // else.
    const auto onClear = [&](quint32 clear) {
        return [=](int x, int y) {
            return circle.contains(QPoint(x, y)) ? quint32(0xFF000000) : clear;
        };
    };
    QTest::newRow("black circle on transparent black, reserved byte as alpha")
        << argbBitmap(40, false, onClear(0)) << circle;
    QTest::newRow("black circle on transparent black, alpha mask after the header")
        << argbBitmap(40, true, onClear(0)) << circle;
    QTest::newRow("black circle on transparent black, alpha mask in a version 5 header")
        << argbBitmap(124, false, onClear(0)) << circle;
    // Transparent white shows as white on white, so it is background exactly as transparent black
    // is.
    QTest::newRow("black circle on transparent white")
        << argbBitmap(40, false, onClear(0x00FFFFFF)) << circle;
    // A single pixel with alpha set is enough for alpha to count, so all the other, alpha 0 pixels
    // become background rather than black ink.
    QTest::newRow("one opaque pixel among transparent black ones")
        << argbBitmap(40, false, [](int x, int y) { return x == 5 && y == 2 ? 0xFF000000 : 0u; })
        << QList<QPoint>{{5, 2}};
    // The background is opaque white, so alpha is in use; the circle at alpha 0x80 is not pure
    // black and gives no ink.
    QTest::newRow("half transparent black circle on white")
        << argbBitmap(124, false,
                      [&](int x, int y) {
                          return circle.contains(QPoint(x, y)) ? 0x80000000 : 0xFFFFFFFF;
                      })
        << QList<QPoint>{};
}

void BootPictureTest::alphaInUse()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QPoint>, ink);
    const QString path = dir->filePath(QStringLiteral("alpha.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    BootScreenModel model;
    const PictureResult result = model.LoadLogoPicture(path);
    QVERIFY2(result == PictureImport::Loaded, qPrintable(result.errorMessage()));
    QCOMPARE(savedPicture(model), inkAt(ink));
}

// Run-length codes that stay within their rows are read: runs, pixels one
// by one, moves, lines that end early, the end of the last line marked.
// The pixels they skip are palette entry 0, white here, wherever the
// picture was read before (Qt's reader left them as its memory held them).
// Rows count from the bottom.
void BootPictureTest::runLengthCodesRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QPoint>>("ink");

    // The marker that ends the whole bitmap, appended to every row's codes.
    const QByteArray end("\0\1", 2);
    QTest::newRow("runs, bottom row")
        << rleCodes(QByteArray("\7\0\1\1\0\0", 6) + end) << QList<QPoint>{{7, 31}};
    QTest::newRow("move, then a run")
        << rleCodes(QByteArray("\0\2\x64\x12\1\1", 6) + end) << QList<QPoint>{{100, 13}};
    QTest::newRow("pixels one by one up to the end of the row")
        << rleCodes(QByteArray("\0\2\xBD\0\0\3\0\0\1\0", 10) + end) << QList<QPoint>{{191, 31}};
    QTest::newRow("a run to the end of the row") << rleCodes(QByteArray("\xC0\1", 2) + end) << [] {
        QList<QPoint> row;
        for (int x = 0; x < 192; ++x)
            row << QPoint(x, 31);
        return row;
    }();
    // Thirty-one line ends pass every row but the top one, whose two pixels land at (0, 0) and (1,
    // 0).
    QTest::newRow("every line ended, the last one too")
        << rleCodes(QByteArray("\0\0", 2).repeated(31) + QByteArray("\2\1\0\0", 4) + end)
        << QList<QPoint>{{0, 0}, {1, 0}};
    QTest::newRow("4 bits") << rleCodes(QByteArray("\7\0\1\x10", 4) + end, 4)
                            << QList<QPoint>{{7, 31}};
}

void BootPictureTest::runLengthCodesRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QPoint>, ink);
    const QString path = dir->filePath(QStringLiteral("rle.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    BootScreenModel model;
    const PictureResult result = model.LoadLogoPicture(path);
    QVERIFY2(result == PictureImport::Loaded, qPrintable(result.errorMessage()));
    QCOMPARE(savedPicture(model), inkAt(ink));
}

// A picture of many colours: only its pure black pixels are ink, and the
// holder keeps its own colours, as a plain import always did.
void BootPictureTest::defaultImportIsThePlainOne()
{
    QImage image(192, 32, QImage::Format_RGB32);
    QList<QPoint> black;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 192; ++x) {
            // Black wherever x * 7 + y * 13 is a multiple of 64: (0, 0), and for instance (1, 29),
            // where 7 + 377 = 384; every other pixel gets a colour of its own.
            const int v = (x * 7 + y * 13) % 64;
            image.setPixel(x, y, v == 0 ? qRgb(0, 0, 0) : qRgb(v, v / 2, 255 - v));
            if (v == 0)
                black << QPoint(x, y);
        }
    }
    const QString path = dir->filePath(QStringLiteral("colours.bmp"));
    QVERIFY(image.save(path));
    BootScreenModel model;
    // The holder then shows the imported image unchanged, which the last comparison needs.
    model.setChangePenColor(false);
    QVERIFY(model.LoadLogoPicture(path, PictureOptions{}) == PictureImport::Loaded);
    QCOMPARE(savedPicture(model), inkAt(black));
    // With default options and no pen colours the holder keeps the file's own colours, not a
    // black-and-white rendering.
    QCOMPARE(model.imgScreen(), image);
}

void BootPictureTest::importOptions_data()
{
    QTest::addColumn<PictureOptions>("options");
    QTest::addColumn<QList<QPoint>>("ink");
    QTest::addColumn<bool>("elsewhere"); // ink everywhere but at `ink`

    using Rule = PictureOptions::InkRule;
    // The test picture: black at (1, 0), then greys of brightness 64, 127,
    // 128 and 192 at (2, 0) to (5, 0); white elsewhere.
    const QList<QPoint> black{{1, 0}};
    // Brightness below the threshold is ink: with 128, black, 64 and 127 are ink and 128 is not.
    const QList<QPoint> below128{{1, 0}, {2, 0}, {3, 0}};
    const QList<QPoint> allDark{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    QTest::newRow("pure black") << PictureOptions{} << black << false;
    // Option fields in order: ink rule, threshold, invert, fit.
    QTest::newRow("threshold 128")
        << PictureOptions{Rule::Threshold, 128, false, false} << below128 << false;
    QTest::newRow("threshold 1") << PictureOptions{Rule::Threshold, 1, false, false} << black
                                 << false;
    QTest::newRow("threshold 254")
        << PictureOptions{Rule::Threshold, 254, false, false} << allDark << false;
    QTest::newRow("threshold 65: 64 is below") << PictureOptions{Rule::Threshold, 65, false, false}
                                               << QList<QPoint>{{1, 0}, {2, 0}} << false;
    // Invert turns the rule round: ink everywhere except where pure black was.
    QTest::newRow("invert") << PictureOptions{Rule::PureBlack, 128, true, false} << black << true;
    QTest::newRow("threshold 128, invert")
        << PictureOptions{Rule::Threshold, 128, true, false} << below128 << true;
    QTest::newRow("fit changes nothing at 192 x 32")
        << PictureOptions{Rule::PureBlack, 128, false, true} << black << false;
}

void BootPictureTest::importOptions()
{
    QFETCH(PictureOptions, options);
    QFETCH(QList<QPoint>, ink);
    QFETCH(bool, elsewhere);
    // Pixels (2, 0) to (5, 0) get the four greys listed above; the rest stays white.
    QImage image(192, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 0, qRgb(0, 0, 0));
    const int greys[] = {64, 127, 128, 192};
    for (int i = 0; i < 4; ++i)
        image.setPixel(2 + i, 0, qRgb(greys[i], greys[i], greys[i]));
    const QString path = dir->filePath(QStringLiteral("greys.png"));
    QVERIFY(image.save(path));
    BootScreenModel model;
    QVERIFY(model.LoadLogoPicture(path, options) == PictureImport::Loaded);
    QCOMPARE(savedPicture(model), inkAt(ink, elsewhere));
}

void BootPictureTest::fitToScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QByteArray>("expected");

    // Nothing is scaled; the 96 columns start at (192 - 96) / 2 = 48, so (0, 0) goes to (48, 0)
    // and (95, 31) to (143, 31).
    QTest::newRow("narrower: centred, not scaled")
        << QSize(96, 32) << QList<QPoint>{{0, 0}, {95, 31}} << false << inkAt({{48, 0}, {143, 31}});
    // Halving both sides maps the block (10..11, 10..11) to (5, 5); the whole block must be black
    // for ink.
    QTest::newRow("twice the size: a 2 x 2 block is one pixel")
        << QSize(384, 64) << QList<QPoint>{{10, 10}, {11, 10}, {10, 11}, {11, 11}} << false
        << inkAt({{5, 5}});
    QTest::newRow("twice the size: a quarter of a pixel is no ink")
        << QSize(384, 64) << QList<QPoint>{{10, 10}} << false << inkAt({});
    // 192 x 64 is halved to fit 32 rows, giving 96 columns centred at 48, so the block at (0..1,
    // 0..1) becomes (48, 0).
    QTest::newRow("taller: the height governs")
        << QSize(192, 64) << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}} << false
        << inkAt({{48, 0}});
    QList<QPoint> picture;
    for (int y = 0; y < 32; ++y)
        for (int x = 48; x < 144; ++x)
            picture << QPoint(x, y);
    // An all-white 96 x 32 picture inverted is ink in columns 48 to 143 only; the margins added by
    // fitting are not inverted.
    QTest::newRow("inverted: the margins stay background")
        << QSize(96, 32) << QList<QPoint>{} << true << inkAt(picture);
}

void BootPictureTest::fitToScreen()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, black);
    QFETCH(bool, invert);
    QFETCH(QByteArray, expected);
    const QString path = picture("other.bmp", size, black);
    BootScreenModel model;
    PictureOptions options;
    options.invert = invert;
    // Without fit a picture of another size is refused, even with other options set.
    QVERIFY(model.LoadLogoPicture(path, options) == PictureImport::WrongSize);
    options.fit = true;
    QVERIFY(model.LoadLogoPicture(path, options) == PictureImport::Loaded);
    QCOMPARE(savedPicture(model), expected);
}

// Without the pen colours the holder shows the picture as stored, black on
// white, once an option has changed it.
void BootPictureTest::optionsShowInTheHolder()
{
    QImage image(192, 32, QImage::Format_RGB32);
    // Brightness 0x20 is below the threshold of 128, so the whole picture is ink except (0, 0),
    // whose 0xF0 is above it.
    image.fill(QColor(0x20, 0x20, 0x20));
    image.setPixel(0, 0, qRgb(0xF0, 0xF0, 0xF0));
    const QString path = dir->filePath(QStringLiteral("grey.png"));
    QVERIFY(image.save(path));
    BootScreenModel model;
    model.setChangePenColor(false);
    QVERIFY(model.LoadLogoPicture(path, {PictureOptions::InkRule::Threshold, 128, false, false}) ==
            PictureImport::Loaded);
    // The holder shows the thresholded result, black for ink, instead of the file's dark grey.
    QCOMPARE(model.imgScreen().pixelColor(1, 0), QColor(Qt::black));
    QCOMPARE(model.imgScreen().pixelColor(0, 0), QColor(Qt::white));
    // Everywhere ink except (0, 0), matching what the holder shows.
    QCOMPARE(savedPicture(model), inkAt({{0, 0}}, true));
}

// The pen-colour option repaints the holder in the LCD colours; what is
// saved is the same either way.
void BootPictureTest::penColourShowsButSavesTheSame()
{
    const QString path = picture("pic.bmp", {192, 32}, {{0, 0}, {100, 20}, {191, 31}});
    BootScreenModel on;
    BootScreenModel off;
    // `on` keeps the default, which by the checks below paints in the LCD colours.
    off.setChangePenColor(false);
    QVERIFY(on.LoadLogoPicture(path) == PictureImport::Loaded);
    QVERIFY(off.LoadLogoPicture(path) == PictureImport::Loaded);
    QCOMPARE(savedPicture(on), savedPicture(off));
    // Guards against both sides being equal because nothing was imported.
    QVERIFY(savedPicture(on) != zeros());

    // (100, 20) is ink and (100, 21) just below it is background, so each colour is checked on a
    // neighbouring pair.
    QCOMPARE(on.imgScreen().pixelColor(100, 20), LcdInk);
    QCOMPARE(on.imgScreen().pixelColor(100, 21), LcdBlue);
    QCOMPARE(off.imgScreen().pixelColor(100, 20), QColor(Qt::black));
    QCOMPARE(off.imgScreen().pixelColor(100, 21), QColor(Qt::white));
}

void BootPictureTest::secondPictureReplacesFirst()
{
    BootScreenModel model;
    QVERIFY(model.LoadLogoPicture(picture("a.bmp", {192, 32}, {{0, 0}, {50, 30}})) ==
            PictureImport::Loaded);
    const QString second = picture("b.bmp", {192, 32}, {{191, 31}});
    QVERIFY(model.LoadLogoPicture(second) == PictureImport::Loaded);
    QByteArray expected = zeros();
    // (191, 31) sits in the last byte, bit 7; the first picture's (0, 0) and (50, 30) must be
    // gone, not merged.
    expected[layout::LogoPixelFontsSize - 1] = char(0x80);
    QCOMPARE(savedPicture(model), expected);
    QCOMPARE(model.picFileName(), second);
}

// A title save reuses the glyph buffers; the picture's bytes are kept
// apart, so switching back to the picture saves the picture, not the last
// title. Without any picture a picture save writes an empty screen.
void BootPictureTest::pictureSaveWritesTheShownPicture()
{
    BootScreenModel never;
    // A title export writes the title's glyphs into the same bytes; the check below requires a
    // default model to leave some set.
    never.setStyleIndex(0);
    THMK725ConfigData scratch;
    never.exportScreen(scratch);
    QVERIFY(scratch.bytes().sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize) != zeros());
    // savedPicture switches to the picture style; with no picture loaded the bitmap is all clear,
    // not the glyphs just written.
    QCOMPARE(savedPicture(never), zeros());

    BootScreenModel model;
    model.setStyleIndex(1);
    QVERIFY(model.LoadLogoPicture(picture("pic.bmp", {192, 32}, {{9, 9}})) ==
            PictureImport::Loaded);
    // Kept before the title export that overwrites the glyph area of `scratch`.
    const QByteArray shown = model.pictureBytes();
    model.setStyleIndex(0);
    // Overwrites the shared bytes with title glyphs; the picture save afterwards must still
    // produce `shown`.
    model.exportScreen(scratch);
    QCOMPARE(savedPicture(model), shown);
}

void BootPictureTest::pictureSaveKeepsTitleFields()
{
    BootScreenModel model;
    THMK725ConfigData config;
    // Fills the configuration with a title save, whose fields the picture save must not disturb.
    model.exportScreen(config); // a title save first
    const QByteArray before = config.bytes();
    model.setStyleIndex(1);
    QVERIFY(model.LoadLogoPicture(picture("pic.bmp", {192, 32}, {{0, 0}})) ==
            PictureImport::Loaded);
    model.exportScreen(config);
    const QByteArray after = config.bytes();
    QCOMPARE(config.LogoUsePic(), 1u);
    // From the end of the bitmap up to the LogoUsePic field; these bytes must match the title
    // save.
    const int tail = layout::LogoPixelFonts + layout::LogoPixelFontsSize;
    QCOMPARE(after.sliced(tail, layout::LogoUsePic - tail),
             before.sliced(tail, layout::LogoUsePic - tail));
    // Pixel (0, 0) gives bit 0 of the first bitmap byte.
    QCOMPARE(after[layout::LogoPixelFonts], '\x01');
}

QTEST_MAIN(BootPictureTest)
#include "tst_bootpicture.moc"
