/*
 * Turns a picture into an ink-and-background raster in two steps. pictureLuminance gives the
 * Grayscale8 luminance that both dithers read. ditherFloydSteinberg and ditherBayer4 each return
 * an image of the same size holding only 0 (ink) and 255 (background). The error diffusion carries
 * state from pixel to pixel and from row to row. The Bayer dither decides each pixel alone from
 * its screen position.
 */
#include "PictureDither.h"

#include <vector>

namespace hmk {

namespace {

constexpr int InkLevel = 0;
constexpr int BackgroundLevel = 255;

} // namespace

QImage pictureLuminance(const QImage& picture)
{
    // Converting first lets each scan line be read as QRgb values, whatever format the picture
    // has.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage luminance(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = luminance.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(qGray(in[x]));
    }
    return luminance;
}

QImage ditherFloydSteinberg(const QImage& luminance)
{
    const int width = luminance.width();
    const int height = luminance.height();
    QImage ink(luminance.size(), QImage::Format_Grayscale8);
    // Two rows of values with the error received so far, one pixel of room
    // on either side so that the edges need no special case; the error that
    // would fall off the picture is dropped.
    std::vector<int> current(size_t(width) + 2, 0);
    std::vector<int> next(size_t(width) + 2, 0);
    for (int x = 0; x < width; ++x)
        current[size_t(x) + 1] = luminance.constScanLine(0)[x];
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), 0);
        if (y + 1 < height) {
            const uchar* below = luminance.constScanLine(y + 1);
            for (int x = 0; x < width; ++x)
                next[size_t(x) + 1] = below[x];
        }
        uchar* out = ink.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(x) + 1;
            const int value = current[i];
            // A value can leave 0 to 255 through the error it has received. Value 100 becomes ink
            // with error 100, which passes on 43, 18, 31 and 6 (98 in all, because integer
            // division truncates). Value 200 becomes background with error -55, which passes on
            // -24, -10, -17 and -3.
            const int level = value < 128 ? InkLevel : BackgroundLevel;
            out[x] = uchar(level);
            const int error = value - level;
            current[i + 1] += error * 7 / 16;
            next[i - 1] += error * 3 / 16;
            next[i] += error * 5 / 16;
            next[i + 1] += error * 1 / 16;
        }
        // After the swap, the finished row becomes the buffer that the next pass zeroes and
        // refills.
        std::swap(current, next);
    }
    return ink;
}

QImage ditherBayer4(const QImage& luminance, QPoint origin)
{
    static constexpr int Matrix[4][4] = {
        {0, 8, 2, 10},
        {12, 4, 14, 6},
        {3, 11, 1, 9},
        {15, 7, 13, 5},
    };
    QImage ink(luminance.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < luminance.height(); ++y) {
        const uchar* in = luminance.constScanLine(y);
        uchar* out = ink.scanLine(y);
        // The mask wraps the screen position into 0 to 3, so neighbouring images with matching
        // origins continue one pattern.
        const int row = (origin.y() + y) & 3;
        for (int x = 0; x < luminance.width(); ++x) {
            // The limit runs from 8 (entry 0) to 248 (entry 15): at entry 0 only luminance below 8
            // becomes ink, and at entry 15 anything below 248 does.
            const int limit = 16 * Matrix[row][(origin.x() + x) & 3] + 8;
            out[x] = uchar(in[x] < limit ? InkLevel : BackgroundLevel);
        }
    }
    return ink;
}

} // namespace hmk
