// hkftool build's picture options with a picture: the input's first line is the
// options (split at spaces: --threshold N, --dither fs|bayer, --invert, --fit,
// in any order and spelling the parser meets), the rest the picture file. The
// options read as hkftool reads them; the picture imports as hkftool and the
// window import it. Properties: an option is refused without a picture and a
// wrong threshold is refused with its name; options read are within their
// limits; a picture of another size is refused exactly when --fit is not given;
// the stored screen is what the model keeps, and it has ink exactly when a
// stored pixel is black (hkftool's no-ink warning); at 192 x 32, --invert
// exchanges every pixel, and a higher threshold only adds ink.

#include "FuzzSupport.h"

#include "PictureArgs.h"
#include "bootscreen/BootScreenModel.h"
#include "image/ImageLayout.h"

using namespace hmk;

namespace {

QByteArray bandsOf(const QImage& stored)
{
    GlyphBuffers glyphs;
    return pictureBands(glyphs, stored);
}

bool anyBlack(const QImage& stored)
{
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            if (isInk(stored.pixel(x, y)))
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray line = newline < 0 ? input : input.first(newline);
    const QByteArray picture = newline < 0 ? QByteArray() : input.sliced(newline + 1);

    QStringList args{QStringLiteral("hkftool")};
    args += QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const tool::PictureArgs pictureArgs;
    QCommandLineParser parser;
    parser.addOptions(pictureArgs.all());
    if (!parser.parse(args))
        return 0; // hkftool stops at the parser's own message

    const bool anySet = parser.isSet(pictureArgs.threshold) || parser.isSet(pictureArgs.invert) ||
                        parser.isSet(pictureArgs.fit) || parser.isSet(pictureArgs.dither);
    PictureOptions options;
    HMK_FUZZ_CHECK(pictureArgs.read(parser, false, options).isEmpty() == !anySet);
    const QString wrong = pictureArgs.read(parser, true, options);
    if (!wrong.isEmpty()) {
        HMK_FUZZ_CHECK((parser.isSet(pictureArgs.threshold) && wrong.contains("--threshold")) ||
                       (parser.isSet(pictureArgs.dither) && wrong.contains("--dither")));
        return 0;
    }
    HMK_FUZZ_CHECK(options.threshold >= PictureOptions::MinThreshold &&
                   options.threshold <= PictureOptions::MaxThreshold);
    HMK_FUZZ_CHECK((options.ink == PictureOptions::InkRule::Threshold) ==
                   parser.isSet(pictureArgs.threshold));
    HMK_FUZZ_CHECK(options.dithered() == parser.isSet(pictureArgs.dither));
    HMK_FUZZ_CHECK(options.invert == parser.isSet(pictureArgs.invert));
    HMK_FUZZ_CHECK(options.fit == parser.isSet(pictureArgs.fit));

    const QString path = fuzz::writeInputFile(QStringLiteral("picture.bmp"), picture);
    HMK_FUZZ_CHECK(!path.isEmpty());
    const Expected<QImage> file = readPictureFile(path);
    BootScreenModel boot;
    boot.setStyleIndex(1);
    const QByteArray before = boot.pictureBytes();
    const PictureResult result = boot.importPicture(path, file, options);
    if (!file) {
        HMK_FUZZ_CHECK(!result);
        HMK_FUZZ_CHECK(boot.pictureBytes() == before && !boot.hasPicture());
        return 0;
    }
    const QSize screen(layout::ScreenWidth, layout::ScreenHeight);
    HMK_FUZZ_CHECK(!file->isNull());
    HMK_FUZZ_CHECK(file->width() * qint64(file->height()) <= MaxPicturePixels);
    if (file->size() != screen && !options.fit) {
        HMK_FUZZ_CHECK(result && *result == PictureImport::WrongSize);
        HMK_FUZZ_CHECK(boot.pictureBytes() == before && !boot.hasPicture());
        return 0;
    }
    HMK_FUZZ_CHECK(result && *result == PictureImport::Loaded);
    const QImage stored = storedPicture(*file, options);
    HMK_FUZZ_CHECK(stored.size() == screen);
    const QByteArray bands = boot.pictureBytes();
    HMK_FUZZ_CHECK(bands.size() == layout::LogoPixelFontsSize);
    HMK_FUZZ_CHECK(bands == bandsOf(stored));
    HMK_FUZZ_CHECK(hasInk(bands) == anyBlack(stored));

    if (file->size() == screen) {
        PictureOptions inverted = options;
        inverted.invert = !options.invert;
        const QByteArray other = bandsOf(storedPicture(*file, inverted));
        for (qsizetype i = 0; i < bands.size(); ++i)
            HMK_FUZZ_CHECK(char(bands[i] ^ other[i]) == char(0xFF));
        if (options.ink == PictureOptions::InkRule::Threshold &&
            options.threshold < PictureOptions::MaxThreshold) {
            PictureOptions higher = options;
            ++higher.threshold;
            const QByteArray more = bandsOf(storedPicture(*file, higher));
            // A higher threshold only adds ink; inverted, only background.
            for (qsizetype i = 0; i < bands.size(); ++i) {
                const char lost =
                    options.invert ? char(more[i] & ~bands[i]) : char(bands[i] & ~more[i]);
                HMK_FUZZ_CHECK(lost == 0);
            }
        }
    }
    return 0;
}
