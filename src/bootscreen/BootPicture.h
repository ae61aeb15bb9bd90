#pragma once

// The picture boot screen: a 192 x 32 picture whose pure black pixels are
// ink, cut into the four bands of the screen bitmap (768 bytes: byte c of
// band b is column c, bit r is row 8*b + r).

#include "GlyphEncoder.h"
#include "image/CfgHMK725.h"
#include "image/Text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace hmk {

// The largest picture read, in pixels. The screen has 6144; a larger
// picture is only ever scaled down to fit it ("等比缩放到 192 * 32"), and a
// photo straight from a camera (24 million pixels at 6000 x 4000) is a fair
// thing to scale, so the limit lies above that. It is the 128 MB of 32-bit
// pixels that Qt's image reader allows by default, which already bounds
// PNG and JPEG files: bitmaps of every depth are held to the same, whatever
// their file's size (a run-length coded bitmap of 10000 x 10000 takes a few
// bytes). Reading and flattening a picture at the limit takes about three
// times 128 MB at the peak; the size is checked from the header, before
// any pixel memory is taken.
inline constexpr qint64 MaxPicturePixels = 32'000'000;
inline constexpr Text PictureTooLargeReason =
    HMK_TEXT("Messages", "图片太大：%1 * %2 像素，最多可导入 %3 像素");
// The reason a picture of this size is refused; empty when it is not.
QString pictureTooLarge(qint64 width, qint64 height);

// A picture read from a file, flattened onto white so that every format
// (monochrome or colour bitmaps, PNG with transparency...) meets the same
// ink rule (Format_RGB32); or why it could not be read.
Expected<QImage> readPictureFile(const QString& fileName);

// How a picture becomes the stored screen. The defaults are the plain
// import: pure black pixels are ink, and a picture of another size than
// 192 x 32 is refused.
struct PictureOptions
{
    static constexpr int DefaultThreshold = 128;
    static constexpr int MinThreshold = 1;
    static constexpr int MaxThreshold = 254;

    enum class InkRule
    {
        PureBlack, // red, green and blue all 0
        Threshold, // brightness (qGray) below `threshold`
        // Dithered brightness, for photos and shaded logos (PictureDither.h):
        FloydSteinberg, // error diffusion
        Bayer4,         // ordered, the 4 x 4 Bayer matrix
    };
    InkRule ink = InkRule::PureBlack;
    int threshold = DefaultThreshold; // read by the Threshold rule only
    bool invert = false;              // ink and background exchanged after the rule
    bool fit = false;                 // another size is scaled to fit instead of refused

    bool isDefault() const { return *this == PictureOptions{}; }
    bool dithered() const { return ink == InkRule::FloydSteinberg || ink == InkRule::Bayer4; }
    bool operator==(const PictureOptions&) const = default;
};

// Whether a pixel is ink under a rule that decides each pixel on its own
// (pure black, threshold); a dithered rule decides the picture as a whole.
bool isPictureInk(QRgb pixel, const PictureOptions& options);

// Whether the 768 bytes of a screen hold any ink. A picture that imports to
// none (a grey logo under the pure-black rule, a black one inverted) leaves
// the boot screen blank, which the import warns about.
bool hasInk(QByteArrayView bands);
inline constexpr Text NoInkWarning =
    HMK_TEXT("Messages", "图片导入后没有一个墨点，开机画面将全部为空！");

// The picture as it is stored, 192 x 32: with the default options the
// picture itself, otherwise pure black ink on white. A picture of another
// size is scaled to fit when `options.fit` is on, keeping its aspect ratio
// (ink decided on its own pixels, a screen pixel is ink when ink covers at
// least half of it; a dithered rule instead scales the luminance and
// dithers the screen's pixels) and centred on background; without it, or
// when the picture is empty, the result is null: the size is refused.
QImage storedPicture(const QImage& picture, const PictureOptions& options);

// Cuts `bitmap` into cells read one by one through the glyph buffers, row
// by row, left to right. A 192 x 32 picture in 16 x 16 cells leaves band 0
// and band 2 in FFontsUp, band 1 and band 3 in FFontsLow.
void SliceLogoPicture(GlyphBuffers& glyphs, const QImage& bitmap, int CellWidth, int CellHeight);

// Slices a 192 x 32 picture and puts the bands in order: the 768 bytes of
// the screen bitmap.
QByteArray pictureBands(GlyphBuffers& glyphs, const QImage& picture);

// The holder's picture in the LCD colours, painted from the bands: ink
// white, background LCD blue.
void ConvertPenColor(QImage& holder, const QByteArray& bands);

// Writes the 768 bytes into the screen bitmap of the image.
void WriteLogoPicture(THMK725ConfigData& config, const QByteArray& bands);

} // namespace hmk
