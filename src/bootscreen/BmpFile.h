#pragma once

// Windows bitmaps read with their header checked first. Qt's reader fills
// the rows of a file that ends early with background, which the ink rule
// would then take as picture; it follows run-length codes wherever they
// point and leaves the pixels they skip as the memory held them; and it
// honours an alpha channel that Windows programs ignore, so a 32-bit bitmap
// written with all alpha bytes 0 would come out empty. Here a bitmap whose
// pixel data do not fit the file or its rows, or whose colour masks make no
// sense, is refused, and so is one too large to be read (MaxPicturePixels)
// before its pixels are. Run-length coded, 16- and 32-bit pixels are read
// here: by their colour alone, unless some pixel sets the alpha channel.

#include "image/Text.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace hmk {

inline constexpr Text BmpHeaderShortReason =
    HMK_TEXT("Messages", "位图文件头不完整，文件可能被截断");
inline constexpr Text BmpHeaderDamagedReason = HMK_TEXT("Messages", "位图文件头已损坏");
inline constexpr Text BmpPixelsShortReason =
    HMK_TEXT("Messages", "位图的像素数据不完整，文件可能被截断");
inline constexpr Text BmpRunOutsideReason =
    HMK_TEXT("Messages", "位图的行程编码超出了图片的行，文件已损坏");
inline constexpr Text BmpNoMemoryReason = HMK_TEXT("Messages", "内存不足，无法读取位图的像素");
inline constexpr Text BmpMasksDamagedReason =
    HMK_TEXT("Messages", "位图的颜色掩码为零、相互重叠或超出像素的位数，文件已损坏");

// The most bytes the headers of a bitmap take before its palette and
// pixels: the file header, a version 5 info header and four masks.
inline constexpr qsizetype BmpHeadersSize = 14 + 124 + 16;

struct BmpRead
{
    QString error; // the reason the bitmap is refused; empty when it passed
    // The picture for 16- and 32-bit pixels, read here: Format_RGB32, or
    // Format_ARGB32 when some pixel sets the alpha channel; for run-length
    // coded pixels Format_Indexed8. Null for the other bitmaps, which Qt's
    // reader decodes once checked.
    QImage image;
};

// Checks the headers at the start of a bitmap file (its first
// BmpHeadersSize bytes, or all of a shorter file): the reason it is refused,
// or empty. Reads no pixels, so a picture too large is refused before its
// pixel data are read.
QString checkBmpHeader(const QByteArray& start);

// `data` is a whole file that starts with the bitmap signature "BM".
BmpRead readBmp(const QByteArray& data);

bool isBmp(const QByteArray& data);

} // namespace hmk
