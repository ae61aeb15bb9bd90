#pragma once

// Windows bitmaps written byte by byte, for the tests of the bitmap reader:
// depths and headers that Qt does not write, and files cut short.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QtEndian>

#include <cstdlib>
#include <functional>

namespace hmk::test {

inline void put16(QByteArray& b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

inline void put32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// The file header and the info header's fields up to the compression, in
// a buffer of the file's size so far: pixels from `pixelsAt` on.
inline void putHeaders(QByteArray& b, int pixelsAt, int infoSize, int width, int height, int bits,
                       quint32 compression)
{
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(b.size()));
    put32(b, 10, quint32(pixelsAt));
    put32(b, 14, quint32(infoSize));
    put32(b, 18, quint32(width));
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, quint16(bits));
    put32(b, 30, compression);
}

// A Windows bitmap written byte by byte, white but for black pixels at
// `black`. Depth 32 or 16 (5-6-5 masks) with an info header of 40 bytes
// (masks after it) or 124 (masks in it, with an alpha mask for 32 bits);
// every alpha byte is `alpha`. A negative height stores the rows top-down.
inline QByteArray directBitmap(int bits, int infoSize, const QList<QPoint>& black, quint8 alpha = 0,
                               int height = 32)
{
    const int width = 192;
    const int rows = std::abs(height);
    const bool masks = bits == 16 || infoSize > 40;
    const int headerEnd = 14 + infoSize + (masks && infoSize == 40 ? 12 : 0);
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray b(headerEnd + stride * rows, '\0');
    putHeaders(b, headerEnd, infoSize, width, height, bits, masks ? 3 : 0);
    if (masks) {
        const quint32 r = bits == 16 ? 0xF800 : 0x00FF0000;
        const quint32 g = bits == 16 ? 0x07E0 : 0x0000FF00;
        const quint32 bl = bits == 16 ? 0x001F : 0x000000FF;
        put32(b, 54, r);
        put32(b, 58, g);
        put32(b, 62, bl);
        if (infoSize > 40)
            put32(b, 66, bits == 32 ? 0xFF000000 : 0);
    }
    for (int row = 0; row < rows; ++row) {
        const int y = height > 0 ? rows - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const qsizetype at = headerEnd + qsizetype(stride) * row + x * bits / 8;
            const bool ink = black.contains(QPoint(x, y));
            if (bits == 16)
                put16(b, at, ink ? 0 : 0xFFFF);
            else
                put32(b, at, (quint32(alpha) << 24) | (ink ? 0 : 0xFFFFFF));
        }
    }
    return b;
}

// An 8-bit run-length encoded bitmap: palette entry 0 white, 1 black; the
// black pixels are `black` of the bottom row; with `ended`, the closing mark.
inline QByteArray rleBitmap(const QList<int>& black, bool ended)
{
    QByteArray b(14 + 40 + 256 * 4, '\0');
    putHeaders(b, int(b.size()), 40, 192, 32, 8, 1);
    put32(b, 54, 0x00FFFFFF);
    for (int row = 0; row < 32; ++row) {
        for (int x = 0; x < 192; ++x) {
            b.append(char(1));
            b.append(char(row == 0 && black.contains(x) ? 1 : 0));
        }
        b.append(char(0)).append(char(0));
    }
    if (ended)
        b.append(char(0)).append(char(1));
    put32(b, 34, quint32(b.size() - 14 - 40 - 256 * 4));
    put32(b, 2, quint32(b.size()));
    return b;
}

// A 192 x 32 bitmap of 32-bit pixels given by `pixel` (x, y), alpha in its
// top byte: with an info header of 40 bytes either plain (BI_RGB, where
// that byte is reserved) or with four masks after it (BI_ALPHABITFIELDS);
// with one of 124 bytes, the masks in it (BI_BITFIELDS).
inline QByteArray argbBitmap(int infoSize, bool alphaBitfields,
                             const std::function<QRgb(int, int)>& pixel)
{
    const bool masks = infoSize > 40 || alphaBitfields;
    const int headerEnd = 14 + infoSize + (alphaBitfields && infoSize == 40 ? 16 : 0);
    QByteArray b(headerEnd + 192 * 4 * 32, '\0');
    putHeaders(b, headerEnd, infoSize, 192, 32, 32, !masks ? 0 : alphaBitfields ? 6 : 3);
    if (masks) {
        put32(b, 54, 0x00FF0000);
        put32(b, 58, 0x0000FF00);
        put32(b, 62, 0x000000FF);
        put32(b, 66, 0xFF000000);
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x)
            put32(b, headerEnd + (31 - y) * 192 * 4 + x * 4, pixel(x, y));
    return b;
}

// A run-length coded bitmap of 192 x 32 (or `width` x `height`) with the
// given codes as its pixel data: 8 bits (RLE8) or 4 (RLE4), palette entry 0
// white, 1 black.
inline QByteArray rleCodes(const QByteArray& codes, int bits = 8, int width = 192, int height = 32)
{
    const int palette = (1 << bits) * 4;
    QByteArray b(14 + 40 + palette, '\0');
    putHeaders(b, int(b.size()), 40, width, height, bits, bits == 8 ? 1 : 2);
    put32(b, 34, quint32(codes.size()));
    put32(b, 54, 0x00FFFFFF);
    b += codes;
    put32(b, 2, quint32(b.size()));
    return b;
}

// The headers of a bitmap that claims `width` x `height` pixels of `bits`
// bits each, without its pixels.
inline QByteArray bitmapHeaders(int width, int height, int bits)
{
    const int palette = bits <= 8 ? (1 << bits) * 4 : 0;
    QByteArray b(14 + 40 + palette, '\0');
    putHeaders(b, int(b.size()), 40, width, height, bits, 0);
    return b;
}

inline QByteArray qtBitmap(QImage::Format format, const QList<QPoint>& black)
{
    QImage image(192, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint& p : black)
        image.setPixel(p, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(format).save(&buffer, "BMP");
    return bytes;
}

} // namespace hmk::test
