// Dithered picture import: Floyd-Steinberg and ordered (Bayer 4 x 4) on the
// luminance. Small pictures checked by hand, and the 768 stored bytes of two
// shaded 192 x 32 pictures compared with known bytes.
//
// How the known bytes were established: they are what the import wrote
// once, and the test checks them against referenceDither() below, a plain
// two-dimensional implementation written apart from the program's (bounds
// checked per neighbour instead of padded rows; the Bayer matrix built by
// its recursive definition instead of written out), and the first pixels of
// each were followed by hand (see handChecked). The known bytes stand on
// their own, so a change to both implementations alike still fails.

#include "bootscreen/BootPicture.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/PictureDither.h"
#include "image/ImageLayout.h"

#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace hmk;

// Registers the options struct and its ink rule with Qt's meta-type system, so that
// QTest::addColumn can carry them as data columns and QFETCH can read them back in the test
// functions.
Q_DECLARE_METATYPE(hmk::PictureOptions)
Q_DECLARE_METATYPE(hmk::PictureOptions::InkRule)

namespace {

using Rule = PictureOptions::InkRule;

// Builds an 8-bit grey picture from rows of grey levels, one byte per pixel, so the dither input
// is exactly the numbers written in a data row. Every row must be at least as long as the first
// one, and the list must not be empty.
QImage greys(const std::vector<std::vector<int>>& rows)
{
    // The width comes from the first row alone, and rows.front() on an empty vector is undefined.
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uchar(rows[size_t(y)][size_t(x)]);
    return image;
}

// The ink of a dithered picture as text, one line per row: '#' ink, '.'
// background.
QStringList inkRows(const QImage& ink)
{
    // Reads the first byte of each pixel as its level, which fits one-byte-per-pixel images such
    // as the grey ones built by greys().
    QStringList rows;
    for (int y = 0; y < ink.height(); ++y) {
        QString row;
        for (int x = 0; x < ink.width(); ++x)
            row += ink.constScanLine(y)[x] < 128 ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

// A horizontal grey ramp, black at the left to white at the right.
QImage ramp()
{
    QImage image(192, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x) {
            // The integer ramp maps column 0 to 0 and column 191 to 255. Column 96 gives 24480 /
            // 191 = 128, the first level that is not ink under the half-way rule.
            const int v = x * 255 / 191;
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

// A coloured, shaded picture: red across, green down, blue fixed, so the
// luminance mixes all three channels.
QImage shaded()
{
    QImage image(192, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x)
            image.setPixel(x, y, qRgb(x * 255 / 191, y * 255 / 31, 128));
    return image;
}

// The reference: ink (true) per screen pixel, computed from scratch.
std::vector<std::vector<bool>> referenceDither(const QImage& picture, Rule rule)
{
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::vector<int>> v(static_cast<size_t>(h),
                                    std::vector<int>(static_cast<size_t>(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = picture.pixel(x, y);
            // The weights 11, 16 and 5 add up to 32, so white stays 255 and black stays 0. For
            // example, (255, 0, 128) gives (2805 + 0 + 640) / 32 = 107.
            v[size_t(y)][size_t(x)] = (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) / 32;
        }
    std::vector<std::vector<bool>> ink(static_cast<size_t>(h),
                                       std::vector<bool>(static_cast<size_t>(w)));
    // Spreads error only onto pixels inside the picture. The check needs no y >= 0 because error
    // never goes upward. The x >= 0 test drops the below-left share at column 0, and x < w drops
    // the right-hand shares at the last column.
    const auto add = [&](int x, int y, int amount) {
        if (x >= 0 && x < w && y < h)
            v[size_t(y)][size_t(x)] += amount;
    };
    // This is the 4 x 4 Bayer matrix built from the 2 x 2 one: the fine cell is weighted by four
    // and the coarse cell is added. It gives 0 at (0, 0), 8 at (1, 0), 12 at (0, 1) and 4 at (1,
    // 1), and every value from 0 to 15 appears once in each 4 x 4 tile.
    const auto bayer = [](int x, int y) {
        const int m2[2][2] = {{0, 2}, {3, 1}};
        return 4 * m2[y % 2][x % 2] + m2[(y / 2) % 2][(x / 2) % 2];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rule == Rule::Bayer4) {
                // The limits run from 8 to 248 in steps of 16, and a pixel is ink only when its
                // value is strictly below the limit. For a grey of 128, (0, 0) with limit 8 stays
                // background, while (1, 0) with limit 136 becomes ink.
                ink[size_t(y)][size_t(x)] = v[size_t(y)][size_t(x)] < bayer(x, y) * 16 + 8;
                continue;
            }
            // The value read here already includes the error that earlier pixels passed on,
            // because the rows are scanned left to right and top to bottom, and the spreading
            // writes into v in place.
            const int old = v[size_t(y)][size_t(x)];
            const bool dark = old < 128;
            ink[size_t(y)][size_t(x)] = dark;
            // Integer division truncates toward zero, so negative error is also rounded toward
            // zero. For example, -127 * 7 / 16 gives -55, not -56, as the hand-checked rows
            // expect.
            const int error = old - (dark ? 0 : 255);
            add(x + 1, y, error * 7 / 16);
            add(x - 1, y + 1, error * 3 / 16);
            add(x, y + 1, error * 5 / 16);
            add(x + 1, y + 1, error * 1 / 16);
        }
    return ink;
}

// Packs the reference ink into the stored screen layout. There are four bands of BandSize bytes,
// one byte per column, and bit y % 8 of band y / 8 holds row y. The loops fix the size at 192 x
// 32, so the picture must be at least that large.
QByteArray referenceBands(const QImage& picture, Rule rule, bool invert)
{
    const auto ink = referenceDither(picture, rule);
    // Starts from all-zero bytes, so only the pixels set below ever carry a bit.
    QByteArray bands(layout::LogoPixelFontsSize, '\0');
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x)
            if (ink[size_t(y)][size_t(x)] != invert)
                bands[(y / 8) * layout::BandSize + x] |= char(1u << (y % 8));
    return bands;
}

// Known bytes: the stored screen, bands 0-3, without invert.
const char* const RampFs = "ffffffffffffffffffffffffffdfffeffff7ffffdffbffdffbffbfebffffadff"
                           "db7ffdd77fddf77fd5ff5df7adffd57fd57fd57fd57bddb7eabf55fbaed57fd5"
                           "aaff957ad76dd63de35ee9977ad52ed9a77c837ec936cd32ed16e956a956a956"
                           "a956a956a956a9528d728d50a758254ab1469825d20c51a64895225489522489"
                           "520852a508a2184229842288224822882288224802900aa00288208a00208a00"
                           "2400920040041000440010000440001000080000000040000000000000000000"
                           "ffffffffffffffffffffbffddfffeffffdff7eeffff7febff7febff7fedbff6d"
                           "fff75dffb7fdefbbeeffabfd6fbadff55ff55ff5dfb56efb56bdf7aa5ff26fda"
                           "b5deb55bf64dba57ed5aad72cf3ae59e69d72cf38e719f60df22dda25db24db2"
                           "4db24db24db24c936c914eb04738c31c618e30c51a618a542944992254895224"
                           "89620994224805522882510450250842900aa005a0082288200228801200a400"
                           "4900240020048110004200110000400400820001000040000000004000000000"
                           "ffffffffffffffffffffffefffff7ffbdffffffbdffeeffffddff77eeffdb7ff"
                           "ddf77fddf7beef7adff66fbdfb6fda7fd57feb5ef55ff5dbadfeab5debbe6bd6"
                           "bd66bd6bd66ddb35ee55eb1ef1af54bb669977c837ec13ee31ce31de21de21de"
                           "21de21de21da2558a748b649926d902758a512a45b8036499225c815a25409a2"
                           "5409a21449228924914428055089228822882208a2002a80441104a00208a002"
                           "08a0014400120040080200210080042000000800040000000040000000000000"
                           "ffffffffffffffffffffdffeffffeffffffbbffeefff76ffbff6ff7bdffd7fd7"
                           "febbffedbfee7bdffd57fddf75dff5bfd57fd57fd5bbeedbbcf7aa5ff5aedb75"
                           "aedb6dbb66ddb36ed53be65daa75cb3ee15fa47b86799768d72ad5aa55ba45ba"
                           "45ba45ba45aa55a25da254ab146a813ec114ab5421cc1364893244aa04699224"
                           "4992248954218a208a24910aa00aa00a204a8015401280240841841042080052"
                           "0024001280012004801100840020000480020040010000002000000000000000";
// Hex text in the same form as RampFs, for the ordered rule on the ramp. It is turned into bytes
// by QByteArray::fromHex in knownBytes_data.
const char* const RampBayer = "ffffffffffffffffeeffffffeeffffffeeffbbffeeffbbffeeffbbffeeffaaff"
                              "eeffaaffeeffaaffeeffaaffaaffaaffaaffaaffaaffaaffaaddaaffaaddaaff"
                              "aaddaa77aaddaa77aaddaa77aaddaa55aaddaa55aaddaa55aaddaa55aa55aa55"
                              "aa55aa55aa55aa55aa44aa55aa44aa55aa44aa11aa44aa11aa44aa11aa44aa00"
                              "aa44aa00aa44aa00aa44aa00aa00aa00aa00aa00aa00aa008800aa008800aa00"
                              "8800220088002200880022008800000088000000880000008800000000000000"
                              "ffffffffffffffffeeffffffeeffffffeeffbbffeeffbbffeeffbbffeeffaaff"
                              "eeffaaffeeffaaffeeffaaffaaffaaffaaffaaffaaffaaffaaddaaffaaddaaff"
                              "aaddaa77aaddaa77aaddaa77aaddaa55aaddaa55aaddaa55aaddaa55aa55aa55"
                              "aa55aa55aa55aa55aa44aa55aa44aa55aa44aa11aa44aa11aa44aa11aa44aa00"
                              "aa44aa00aa44aa00aa44aa00aa00aa00aa00aa00aa00aa008800aa008800aa00"
                              "8800220088002200880022008800000088000000880000008800000000000000"
                              "ffffffffffffffffeeffffffeeffffffeeffbbffeeffbbffeeffbbffeeffaaff"
                              "eeffaaffeeffaaffeeffaaffaaffaaffaaffaaffaaffaaffaaddaaffaaddaaff"
                              "aaddaa77aaddaa77aaddaa77aaddaa55aaddaa55aaddaa55aaddaa55aa55aa55"
                              "aa55aa55aa55aa55aa44aa55aa44aa55aa44aa11aa44aa11aa44aa11aa44aa00"
                              "aa44aa00aa44aa00aa44aa00aa00aa00aa00aa00aa00aa008800aa008800aa00"
                              "8800220088002200880022008800000088000000880000008800000000000000"
                              "ffffffffffffffffeeffffffeeffffffeeffbbffeeffbbffeeffbbffeeffaaff"
                              "eeffaaffeeffaaffeeffaaffaaffaaffaaffaaffaaffaaffaaddaaffaaddaaff"
                              "aaddaa77aaddaa77aaddaa77aaddaa55aaddaa55aaddaa55aaddaa55aa55aa55"
                              "aa55aa55aa55aa55aa44aa55aa44aa55aa44aa11aa44aa11aa44aa11aa44aa00"
                              "aa44aa00aa44aa00aa44aa00aa00aa00aa00aa00aa00aa008800aa008800aa00"
                              "8800220088002200880022008800000088000000880000008800000000000000";
// Hex text of the stored bands for error diffusion on the coloured, shaded picture.
const char* const ShadedFs = "ffbff7ffafffdbffefbffbefbfff6bff5ffbefbf7befbffbafffbbef7bdffbbf"
                             "ebbf7befbdf75ffbaffd6fbbdf6dffabff5df7affd57ff55ff57fd57ff55bfeb"
                             "7dd77fd57fd5bfebbd57fdaf75dfb55ff55fb5df759f75ef55bfd56fb5df65bf"
                             "d5bb6dd7bd6bdd37ed5bb56fd9b76ddb35ef59b7dd36eb9d77cdba576ddb35ee"
                             "9b6ddb26fd27dd6a977da35eb55bb54ebb55ba47bd6a9775ce35eb16ed33ce39"
                             "e71aed936e59a75ab54bb659a75ca35da659a75ca35db24fb847b946bd4ab34e"
                             "ffab5ef55feabf6adfba57fe957fd5bf55efba57edbf6adfaa7faad7bb6edb36"
                             "edb76ddb36ed5b6fda35ef55bfd52aff4ab76dda37ed9b75cebb4dbb56ed1bf6"
                             "4dbb669d6bb64db66dd32ef50bfe916fd927dc6b956ddb26d96f926ddb26f907"
                             "fc13ed1ae51ef10ff22dd32ef10ef30cfb05fe01fe03fc0bf40f708f718e758a"
                             "758a758e710ff00f708f32cd324db34c936d922d52ad12ed124db24d922dd20d"
                             "b24d922ad509b64926598631ce11a65986314e912699620db0479825922d40ad"
                             "768d7ba55eb34eb957aa5db34ef30ef927da2ddb24db36cd32ef12ed56a957b9"
                             "46bd22dd33ce31cf32ed13ec13ee11ef10ef19669d629d629d629d639c639d62"
                             "1de21d639c23dd229d629d225da25d02fd025da24d32cd12ad52a51aa5520df2"
                             "05aa55224d32c51a618e3146a817a8439c2156893443ac11aa452a5186384314"
                             "4ab106a8530ca14a15489324499620550aa449122548a50853248a214a248952"
                             "248912a409528429822912442a8114a204a90229441241148a200a5104290248"
                             "15ea15aa55aa156b942bc53a45aa156a853a45aa156a855a25ca156a813e41aa"
                             "15aa459a21d60952ad10a748952a912649b403ac51863843944a31866805aa11"
                             "a64813ac411648932492254893244912244b900a255204a912440a51248912a4"
                             "09528411254a00550a4015a20825420852059022852842085205a00a24812a01"
                             "5402288211441005a8014a00550024012a801401920420890224800922800a20"
                             "028822000a401200441100851002880012800421040049001200012400094002";
// Hex text of the stored bands for the ordered rule on the coloured, shaded picture.
const char* const ShadedBayer = "eeffbbffeeffbbffeeffabffeeffabffeeffabffeeffabffeeffabffaeffabff"
                                "aeffabffaeffabffaeffabffaeffaaffaeffaaffaeffaaffaeffaaffaeffaaff"
                                "aaffaaffaadfaaffaadfaaffaadfaaffaadfaaffaadfaa7faadfaa7faadfaa7f"
                                "aadfaa7faadfaa7faaddaa7faaddaa7faaddaa7faaddaa7faaddaa77aaddaa77"
                                "aaddaa77aaddaa77aaddaa57aaddaa57aaddaa57aaddaa57aaddaa57aa5daa57"
                                "aa5daa57aa5daa57aa5daa57aa5daa55aa5daa55aa5daa55aa5daa55aa5daa55"
                                "aadfaaffaadfaaffaadfaaffaadfaa7faadfaa7faadfaa7faadfaa7faadfaa7f"
                                "aaddaa7faaddaa7faaddaa7faaddaa7faaddaa77aaddaa77aaddaa77aaddaa77"
                                "aaddaa77aaddaa57aaddaa57aaddaa57aaddaa57aa5daa57aa5daa57aa5daa57"
                                "aa5daa57aa5daa55aa5daa55aa5daa55aa5daa55aa5daa55aa55aa55aa55aa55"
                                "aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa45aa55aa45aa55aa45aa55"
                                "aa45aa15aa45aa15aa45aa15aa45aa15aa45aa15aa45aa15aa44aa15aa44aa15"
                                "aaddaa57aaddaa57aaddaa57aa5daa57aa5daa57aa5daa57aa5daa57aa5daa57"
                                "aa5daa55aa5daa55aa5daa55aa5daa55aa55aa55aa55aa55aa55aa55aa55aa55"
                                "aa55aa55aa55aa55aa55aa55aa45aa55aa45aa55aa45aa55aa45aa55aa45aa15"
                                "aa45aa15aa45aa15aa45aa15aa45aa15aa44aa15aa44aa15aa44aa15aa44aa11"
                                "aa44aa11aa44aa11aa44aa11aa44aa11aa44aa01aa44aa01aa44aa01aa44aa01"
                                "aa44aa01aa04aa01aa04aa01aa04aa01aa04aa01aa04aa00aa04aa00aa04aa00"
                                "aa55aa55aa45aa55aa45aa55aa45aa55aa45aa55aa45aa15aa45aa15aa45aa15"
                                "aa45aa15aa45aa15aa44aa15aa44aa15aa44aa15aa44aa15aa44aa11aa44aa11"
                                "aa44aa11aa44aa11aa44aa01aa44aa01aa44aa01aa44aa01aa44aa01aa04aa01"
                                "aa04aa01aa04aa01aa04aa01aa04aa00aa04aa00aa04aa00aa04aa00aa04aa00"
                                "aa00aa00aa00aa008a00aa008a00aa008a00aa008a002a008a002a008a002a00"
                                "8a002a008a002a008a002a0088002a0088002a0088002a008800220088002200";

// Builds the failure text for two byte arrays. It is empty when they match. Otherwise it gives the
// first differing index with both bytes as two-digit hex, or, if the shorter array is a prefix of
// the longer, the two sizes.
QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // The comparison only goes as far as the shorter array, so reading past the end of either one
    // is never attempted.
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            return QStringLiteral("first difference at byte %1: %2, expected %3")
                .arg(i)
                .arg(quint8(actual[i]), 2, 16, QLatin1Char('0'))
                .arg(quint8(expected[i]), 2, 16, QLatin1Char('0'));
    return actual.size() == expected.size()
               ? QString()
               : QStringLiteral("sizes %1 and %2").arg(actual.size()).arg(expected.size());
}

} // namespace

// Each _data slot fills the table that the test slot of the same name reads. QTest runs the test
// slot once per row.
class PictureDitherTest : public QObject
{
    Q_OBJECT
private slots:
    void handChecked_data();
    void handChecked();
    void knownBytes_data();
    void knownBytes();
    void fitKeepsMarginsBackground_data();
    void fitKeepsMarginsBackground();
    void defaultStaysPureBlack();
};

// Each row gives a rule, a small grey picture, and the ink expected for it, written as '#' and '.'
// rows so that a failure shows the pattern.
void PictureDitherTest::handChecked_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QStringList>("expected");

    // 128 is background (not below half) and gives -127: the next gets
    // -127 * 7 / 16 = -55 and at 73 is ink, giving +73: the next gets +31,
    // at 159 background, -96: the last gets -42, at 86 ink.
    QTest::newRow("fs: a grey row alternates")
        << Rule::FloydSteinberg << greys({{128, 128, 128, 128}}) << QStringList{".#.#"};
    // The first pixel, 100, is ink and passes +100 on: right +43, below
    // left (off the picture) dropped, below +31, below right +6. The next,
    // 143, is background and passes -112: right -49, below left -21, below
    // -35, below right -7. The last, 151, passes -104: below left -19,
    // below -32. Row two: 100 + 31 - 21 = 110 is ink and passes +48 right:
    // 100 + 6 - 35 - 19 + 48 = 100 is ink and passes +43: 100 - 7 - 32 + 43
    // = 104, ink.
    QTest::newRow("fs: error goes right and to the row below")
        << Rule::FloydSteinberg << greys({{100, 100, 200}, {100, 100, 100}})
        << QStringList{"#..", "###"};
    // Levels of 0 and 255 leave zero error (0 - 0 and 255 - 255), so nothing spills and each pixel
    // keeps its own value.
    QTest::newRow("fs: black and white stay as they are")
        << Rule::FloydSteinberg << greys({{0, 255, 0}, {255, 0, 255}}) << QStringList{"#.#", ".#."};
    // Limits 16 * M + 8 of the first rows: 8 136 40 168 / 200 72 232 104.
    QTest::newRow("bayer: half grey is every other pixel")
        << Rule::Bayer4 << greys({{128, 128, 128, 128}, {128, 128, 128, 128}})
        << QStringList{".#.#", "#.#."};
    // The first row sits exactly on each limit, so no pixel is ink because the test is strictly
    // below. The second row is one less than each limit, so every pixel is ink.
    QTest::newRow("bayer: ink only below the limit")
        << Rule::Bayer4 << greys({{8, 136, 40, 168}, {199, 71, 231, 103}})
        << QStringList{"....", "####"};
    // A level of 0 is below the smallest limit, 8, and 255 is not below the largest, 248. So both
    // extremes come out the same at every position.
    QTest::newRow("bayer: black is all ink, white none")
        << Rule::Bayer4 << greys({{0, 0, 255, 255}}) << QStringList{"##.."};
}

void PictureDitherTest::handChecked()
{
    QFETCH(Rule, rule);
    QFETCH(QImage, picture);
    QFETCH(QStringList, expected);
    // Calls the dither functions directly, with no model, file or band packing in between. Any
    // mismatch therefore lies in the rule itself.
    const QImage ink = rule == Rule::Bayer4 ? ditherBayer4(picture) : ditherFloydSteinberg(picture);
    QCOMPARE(inkRows(ink), expected);
}

void PictureDitherTest::knownBytes_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<PictureOptions>("options");
    QTest::addColumn<QByteArray>("expected");

    // The first field is the ink rule and the third is the invert flag, which knownBytes
    // overwrites for each pass. The rows give the expected bytes without invert.
    QTest::newRow("ramp, fs") << ramp() << PictureOptions{Rule::FloydSteinberg, 128, false, false}
                              << QByteArray::fromHex(RampFs);
    QTest::newRow("ramp, bayer") << ramp() << PictureOptions{Rule::Bayer4, 128, false, false}
                                 << QByteArray::fromHex(RampBayer);
    QTest::newRow("shaded colours, fs")
        << shaded() << PictureOptions{Rule::FloydSteinberg, 128, false, false}
        << QByteArray::fromHex(ShadedFs);
    QTest::newRow("shaded colours, bayer")
        << shaded() << PictureOptions{Rule::Bayer4, 128, false, false}
        << QByteArray::fromHex(ShadedBayer);
}

void PictureDitherTest::knownBytes()
{
    QFETCH(QImage, picture);
    QFETCH(PictureOptions, options);
    QFETCH(QByteArray, expected);
    // Through a file and the model, as the window and hkftool import it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shades.png"));
    QVERIFY(picture.save(path));
    // Each picture is checked both plain and inverted. The inverted pass expects the complement of
    // every known byte, so inverting must touch the whole screen.
    for (const bool invert : {false, true}) {
        options.invert = invert;
        // A fresh model on each pass means nothing is left over from the previous import.
        BootScreenModel model;
        // Loading goes through the saved file, so the PNG round trip is part of what the known
        // bytes check.
        QVERIFY(model.LoadLogoPicture(path, options) == PictureImport::Loaded);
        // There are two separate checks: the reference computed now, and the fixed known bytes. A
        // change that both implementations share still fails on the second one.
        const QByteArray reference = referenceBands(picture, options.ink, invert);
        QVERIFY2(model.pictureBytes() == reference,
                 qPrintable(firstDifference(model.pictureBytes(), reference)));
        // The known bytes are copied before complementing, so the data row's bytes stay as they
        // are for the next pass.
        QByteArray known = expected;
        if (invert)
            for (char& byte : known)
                byte = char(~byte);
        QVERIFY2(model.pictureBytes() == known,
                 qPrintable(firstDifference(model.pictureBytes(), known)));
    }
}

void PictureDitherTest::fitKeepsMarginsBackground_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::newRow("fs") << Rule::FloydSteinberg;
    QTest::newRow("bayer") << Rule::Bayer4;
}

// A 96 x 32 picture fits without scaling, centred: the margins stay
// background, also inverted, and the picture is dithered where it lies (the
// ordered pattern anchored to the screen, not to the picture).
void PictureDitherTest::fitKeepsMarginsBackground()
{
    QFETCH(Rule, rule);
    // Its greys run from 40 to 135 across the columns, crossing the 128 threshold, so the picture
    // holds both ink and background.
    QImage half(96, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x)
            half.setPixel(x, y, qRgb(x + 40, x + 40, x + 40));
    for (const bool invert : {false, true}) {
        // The third field is the invert flag under test. The result must still be the full 192 x
        // 32 screen.
        const QImage stored = storedPicture(half, {rule, 128, invert, true});
        QCOMPARE(stored.size(), QSize(192, 32));
        // The white screen with the picture centred on it: (192 - 96) / 2 = 48, so the picture
        // covers columns 48 to 143.
        QImage placed(192, 32, QImage::Format_RGB32);
        placed.fill(Qt::white);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 96; ++x)
                placed.setPixel(48 + x, y, half.pixel(x, y));
        // The ordered rule's reference dithers the whole placed screen, so each threshold follows
        // screen coordinates. The error-diffusion reference dithers the picture alone, and offset
        // 48 maps screen column x to picture column x - 48.
        const auto ink = referenceDither(rule == Rule::Bayer4 ? placed : half, rule);
        const int offset = rule == Rule::Bayer4 ? 0 : 48;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 192; ++x) {
                // Outside columns 48-143 the expected value is never ink, whatever invert is set
                // to. Inverting must not fill the margins.
                const bool inside = x >= 48 && x < 144;
                const bool expected = inside && ink[size_t(y)][size_t(x - offset)] != invert;
                // The first wrong pixel ends the test with its position and invert setting,
                // instead of reporting thousands of failures.
                if (isInk(stored.pixel(x, y)) != expected)
                    QFAIL(qPrintable(
                        QStringLiteral("pixel (%1, %2), inverted %3").arg(x).arg(y).arg(invert)));
            }
    }
}

// The plain import is untouched by the dithered rules: a shaded picture
// with no pure black gives no ink at all, as it always has.
void PictureDitherTest::defaultStaysPureBlack()
{
    // With default options the stored picture must equal the input exactly, with no dithering or
    // thresholding applied.
    const QImage picture = shaded();
    QCOMPARE(storedPicture(picture, {}), picture);
    GlyphBuffers glyphs;
    // Blue is 128 at every pixel of shaded(), so no pixel is pure black, and the bands built from
    // the stored picture carry no ink.
    QVERIFY(!hasInk(pictureBands(glyphs, storedPicture(picture, {}))));
}

// QTEST_MAIN provides main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file rather than in a header.
QTEST_MAIN(PictureDitherTest)
#include "tst_picturedither.moc"
