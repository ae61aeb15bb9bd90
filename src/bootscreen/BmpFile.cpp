#include "BmpFile.h"

#include "BootPicture.h"

#include <QList>
#include <QtEndian>

#include <bit>
#include <cstdlib>
#include <limits>

namespace hmk {

namespace {

// Offsets in the file header and in the info header that follows it.
constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype PixelOffsetField = 10;
constexpr qsizetype InfoSizeField = 14;
constexpr qsizetype CoreHeaderSize = 12;     // the old OS/2 header: 16-bit sizes
constexpr qsizetype InfoHeaderSize = 40;     // BITMAPINFOHEADER and its successors
constexpr qsizetype MaxInfoHeaderSize = 124; // BITMAPV5HEADER
constexpr qsizetype InfoMasksSize = 52;      // headers that hold the colour masks
constexpr qsizetype InfoAlphaSize = 56;      // headers that hold an alpha mask too

enum Compression : quint32
{
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    Bitfields = 3,
    AlphaBitfields = 6,
};

struct Header
{
    qint64 width = 0;
    qint64 height = 0; // negative: rows top-down
    int bitCount = 0;
    quint32 compression = Rgb;
    quint32 colorsUsed = 0;
    qint64 pixelOffset = 0;
    qint64 headerEnd = 0; // info header plus the masks that follow it
    bool core = false;
    quint32 masks[3] = {}; // red, green, blue
    // Where a pixel may carry its alpha; 0: nowhere. It counts only when
    // some pixel sets it (readDirectPixels).
    quint32 alphaMask = 0;
};

quint16 u16(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

quint32 u32(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

// Masks given in the file must each pick out bits of their own within the
// pixel, and red, green and blue must be there.
bool masksValid(const Header& h)
{
    const quint64 pixelBits = (quint64(1) << h.bitCount) - 1;
    quint64 taken = 0;
    for (const quint32 mask : {h.masks[0], h.masks[1], h.masks[2], h.alphaMask}) {
        if ((mask & ~pixelBits) != 0 || (mask & taken) != 0)
            return false;
        taken |= mask;
    }
    return h.masks[0] != 0 && h.masks[1] != 0 && h.masks[2] != 0;
}

// Reads the header; the reason on failure.
QString readHeader(const QByteArray& d, Header& h)
{
    const qsizetype size = d.size();
    if (size < FileHeaderSize + 4)
        return translated(BmpHeaderShortReason);
    h.pixelOffset = u32(d, PixelOffsetField);
    const qsizetype infoSize = u32(d, InfoSizeField);
    if (infoSize != CoreHeaderSize && (infoSize < InfoHeaderSize || infoSize > MaxInfoHeaderSize))
        return translated(BmpHeaderDamagedReason);
    if (size < FileHeaderSize + infoSize)
        return translated(BmpHeaderShortReason);
    const qsizetype at = FileHeaderSize;
    if (infoSize == CoreHeaderSize) {
        h.core = true;
        h.width = u16(d, at + 4);
        h.height = u16(d, at + 6);
        h.bitCount = u16(d, at + 10);
    } else {
        h.width = qint32(u32(d, at + 4));
        h.height = qint32(u32(d, at + 8));
        h.bitCount = u16(d, at + 14);
        h.compression = u32(d, at + 16);
        h.colorsUsed = u32(d, at + 32);
    }
    h.headerEnd = FileHeaderSize + infoSize;
    if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<qint32>::min())
        return translated(BmpHeaderDamagedReason);
    if (QString large = pictureTooLarge(h.width, std::abs(h.height)); !large.isEmpty())
        return large;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        // Colour masks belong to 16- and 32-bit pixels only.
        if (h.compression == Bitfields || h.compression == AlphaBitfields)
            return translated(BmpHeaderDamagedReason);
        break;
    case 16:
    case 32:
        // 5-5-5 or 8-8-8 unless the header gives masks. The fourth byte of
        // a 32-bit pixel is reserved, and written as alpha by some programs.
        if (h.bitCount == 16) {
            h.masks[0] = 0x7C00;
            h.masks[1] = 0x03E0;
            h.masks[2] = 0x001F;
        } else {
            h.masks[0] = 0x00FF0000;
            h.masks[1] = 0x0000FF00;
            h.masks[2] = 0x000000FF;
            h.alphaMask = 0xFF000000;
        }
        if (h.compression == Bitfields || h.compression == AlphaBitfields) {
            // A BITMAPINFOHEADER is followed by the masks; later headers
            // hold them.
            const qsizetype maskAt = FileHeaderSize + InfoHeaderSize;
            if (infoSize == InfoHeaderSize)
                h.headerEnd += h.compression == AlphaBitfields ? 16 : 12;
            if (size < h.headerEnd || size < maskAt + 12)
                return translated(BmpHeaderShortReason);
            if (infoSize != InfoHeaderSize && infoSize < InfoMasksSize)
                return translated(BmpHeaderDamagedReason);
            for (int i = 0; i < 3; ++i)
                h.masks[i] = u32(d, maskAt + 4 * i);
            const bool alphaGiven = infoSize >= InfoAlphaSize ||
                                    (infoSize == InfoHeaderSize && h.compression == AlphaBitfields);
            h.alphaMask = alphaGiven ? u32(d, maskAt + 12) : 0;
            if (!masksValid(h))
                return translated(BmpMasksDamagedReason);
        }
        break;
    default:
        return translated(BmpHeaderDamagedReason);
    }
    if (h.pixelOffset < h.headerEnd)
        return translated(BmpHeaderDamagedReason);
    return {};
}

// Walks the run-length codes: they must stay within the rows of the picture
// and reach their end-of-bitmap mark within the file. Rows count from the
// bottom; a line may end early, and a move may skip pixels, which keep
// palette entry 0. The end of the last line (row `height`) may still be
// marked. With `image` (Format_Indexed8, filled with 0), each pixel given
// is written into it: Qt's reader leaves skipped pixels as the memory held
// them.
QString walkRle(const QByteArray& d, const Header& h, QImage* image)
{
    const qint64 size = d.size();
    const qint64 width = h.width;
    const qint64 rows = h.height;
    const bool eightBits = h.compression == Rle8;
    qint64 pos = h.pixelOffset;
    qint64 x = 0;
    qint64 y = 0;
    // Whether `count` pixels fit from (x, y) on in their row.
    const auto fits = [&](qint64 count) { return y < rows && x + count <= width; };
    const auto line = [&] { return image->scanLine(int(rows - 1 - y)) + x; };
    while (pos + 2 <= size) {
        const quint8 count = quint8(d[pos]);
        const quint8 code = quint8(d[pos + 1]);
        pos += 2;
        if (count > 0) { // a run of one colour, or in 4 bits of two alternating
            if (!fits(count))
                return translated(BmpRunOutsideReason);
            if (image) {
                uchar* out = line();
                for (int i = 0; i < count; ++i)
                    out[i] = eightBits ? code : (i % 2 == 0 ? code >> 4 : code & 0x0F);
            }
            x += count;
            continue;
        }
        switch (code) {
        case 0: // the end of a line
            x = 0;
            if (++y > rows)
                return translated(BmpRunOutsideReason);
            break;
        case 1: // the end of the bitmap
            return {};
        case 2: // a move right and up
            if (pos + 2 > size)
                return translated(BmpPixelsShortReason);
            x += quint8(d[pos]);
            y += quint8(d[pos + 1]);
            pos += 2;
            if (x > width || y > rows)
                return translated(BmpRunOutsideReason);
            break;
        default: { // `code` pixels given one by one, padded to a 16-bit word
            if (!fits(code))
                return translated(BmpRunOutsideReason);
            const qint64 bytes = eightBits ? code : (code + 1) / 2;
            const qint64 padded = (bytes + 1) & ~qint64(1);
            if (pos + padded > size)
                return translated(BmpPixelsShortReason);
            if (image) {
                uchar* out = line();
                const auto* in = reinterpret_cast<const uchar*>(d.constData() + pos);
                for (int i = 0; i < code; ++i)
                    out[i] = eightBits ? in[i] : (i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0F);
            }
            pos += padded;
            x += code;
            break;
        }
        }
    }
    return translated(BmpPixelsShortReason);
}

// The palette of a bitmap of up to 8 bits, 256 entries: those the file
// lacks are black, as Qt's conversions take them.
QList<QRgb> readPalette(const QByteArray& d, const Header& h, qint64 entries)
{
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    const int step = h.core ? 3 : 4;
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 at = h.headerEnd + i * step;
        colours[i] = qRgb(quint8(d[at + 2]), quint8(d[at + 1]), quint8(d[at]));
    }
    return colours;
}

// One colour channel by its mask, widened to 8 bits.
int channel(quint32 pixel, quint32 mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const quint32 max = mask >> shift;
    return int(quint64((pixel & mask) >> shift) * 255 / max);
}

QImage readDirectPixels(const QByteArray& d, const Header& h, qint64 stride)
{
    const int width = int(h.width);
    const int height = int(std::abs(h.height));
    const int bytesPerPixel = h.bitCount / 8;
    const auto* data = reinterpret_cast<const uchar*>(d.constData());
    const auto pixelAt = [&](int row, int x) -> quint32 {
        const uchar* p = data + h.pixelOffset + stride * row + qint64(x) * bytesPerPixel;
        return bytesPerPixel == 2 ? qFromLittleEndian<quint16>(p) : qFromLittleEndian<quint32>(p);
    };
    // Programs that know no alpha leave its bits 0 in every pixel: then the
    // picture is opaque. Once a pixel sets them, alpha is in use, and a
    // pixel with none is transparent.
    bool alphaUsed = false;
    for (int row = 0; row < height && h.alphaMask != 0 && !alphaUsed; ++row) {
        for (int x = 0; x < width && !alphaUsed; ++x)
            alphaUsed = (pixelAt(row, x) & h.alphaMask) != 0;
    }
    QImage image(width, height, alphaUsed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int row = 0; row < height; ++row) {
        const int y = h.height > 0 ? height - 1 - row : row;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = pixelAt(row, x);
            out[x] =
                qRgba(channel(pixel, h.masks[0]), channel(pixel, h.masks[1]),
                      channel(pixel, h.masks[2]), alphaUsed ? channel(pixel, h.alphaMask) : 255);
        }
    }
    return image;
}

} // namespace

bool isBmp(const QByteArray& data)
{
    return data.startsWith("BM");
}

QString checkBmpHeader(const QByteArray& start)
{
    Header h;
    return readHeader(start, h);
}

BmpRead readBmp(const QByteArray& d)
{
    Header h;
    if (QString reason = readHeader(d, h); !reason.isEmpty())
        return {reason, {}};
    const qint64 size = d.size();

    qint64 entries = 0;
    if (h.bitCount <= 8) {
        entries = h.colorsUsed != 0 ? h.colorsUsed : (qint64(1) << h.bitCount);
        if (entries > 256)
            return {translated(BmpHeaderDamagedReason), {}};
        if (h.headerEnd + entries * (h.core ? 3 : 4) > size)
            return {translated(BmpHeaderShortReason), {}};
    }

    if (h.compression == Rle8 || h.compression == Rle4) {
        // Run-length codes are written bottom-up only, in 8 or 4 bits.
        if (h.height < 0 || h.bitCount != (h.compression == Rle8 ? 8 : 4))
            return {translated(BmpHeaderDamagedReason), {}};
        // Checked to the end before the pixels are allocated.
        if (QString reason = walkRle(d, h, nullptr); !reason.isEmpty())
            return {reason, {}};
        QImage image(int(h.width), int(h.height), QImage::Format_Indexed8);
        if (image.isNull())
            return {translated(BmpNoMemoryReason), {}};
        image.setColorTable(readPalette(d, h, entries));
        image.fill(0);
        walkRle(d, h, &image);
        return {{}, image};
    }
    if (h.compression != Rgb && h.compression != Bitfields && h.compression != AlphaBitfields) {
        // Pictures embedded in other formats: Qt's reader decides.
        return {};
    }

    const qint64 stride = (h.width * h.bitCount + 31) / 32 * 4;
    const qint64 rows = std::abs(h.height);
    if (stride > size || rows > size || h.pixelOffset + stride * rows > size)
        return {translated(BmpPixelsShortReason), {}};
    if (h.bitCount == 16 || h.bitCount == 32) {
        QImage image = readDirectPixels(d, h, stride);
        if (image.isNull())
            return {translated(BmpNoMemoryReason), {}};
        return {{}, image};
    }
    return {};
}

} // namespace hmk
