/*
 * Renders the device screen's bytes as a QImage for display. devicePixel finds one pixel's bit
 * through the layout's pixel addressing. deviceView enlarges each pixel to a scale × scale block,
 * as a one-bit image or, with a grid, as an indexed image whose two extra colours mark the first
 * row and column of every block. deviceViewScale picks the largest whole scale that fits a size.
 */
#include "DeviceView.h"

#include "image/ImageLayout.h"

#include <algorithm>

namespace hmk {

namespace {

// The grid's share of the other colour, in fifths.
QRgb gridColour(const QColor& colour, const QColor& toward)
{
    // Weights the colour four to one against the other: colour 0 toward 255 gives (0 + 255) / 5 =
    // 51 per channel.
    const auto mix = [](int a, int b) { return (4 * a + b) / 5; };
    return qRgb(mix(colour.red(), toward.red()), mix(colour.green(), toward.green()),
                mix(colour.blue(), toward.blue()));
}

} // namespace

bool devicePixel(const QByteArray& bands, int x, int y)
{
    const layout::PixelAddress pixel = layout::screenPixel(x, y);
    // `bands` must hold every byte the layout addresses for the screen.
    return quint8(bands[pixel.byte]) & pixel.bit;
}

QImage deviceView(const QByteArray& bands, const DeviceViewStyle& style)
{
    // A zero or negative scale draws at 1.
    const int scale = std::max(1, style.scale);
    // These values are colour-table indices, so they must follow the order the colours are
    // appended below; each grid colour sits two indices after its plain one.
    enum Index : uint
    {
        Background,
        Ink,
        BackgroundGrid,
        InkGrid
    };
    QImage view(layout::ScreenWidth * scale, layout::ScreenHeight * scale,
                style.grid ? QImage::Format_Indexed8 : QImage::Format_Mono);
    QList<QRgb> colours{style.background.rgb(), style.ink.rgb()};
    if (style.grid)
        colours << gridColour(style.background, style.ink)
                << gridColour(style.ink, style.background);
    view.setColorTable(colours);
    // The mono path only ORs ink bits in, so the background fill must come first.
    view.fill(Background);
    // One line of device pixels is drawn into the first line of its row,
    // whose other lines are copies (the grid line aside).
    QList<uchar> line(view.width());
    for (int y = 0; y < layout::ScreenHeight; ++y) {
        for (int x = 0; x < layout::ScreenWidth; ++x) {
            const uchar colour = devicePixel(bands, x, y) ? Ink : Background;
            // With scale 3, pixel x = 2 fills line[6..8].
            std::fill_n(line.begin() + x * scale, scale, colour);
            if (style.grid)
                line[x * scale] = colour + (BackgroundGrid - Background);
        }
        for (int r = 0; r < scale; ++r) {
            uchar* out = view.scanLine(y * scale + r);
            // Only the first scan line of each block is a grid row.
            const bool gridRow = style.grid && r == 0;
            if (!style.grid) {
                // Format_Mono: eight pixels a byte, the first in the top bit.
                for (int x = 0; x < view.width(); ++x)
                    if (line[x] == Ink)
                        out[x >> 3] |= uchar(0x80 >> (x & 7));
            } else {
                // On a grid row, plain values move to their grid variants; first-column entries
                // are already grid values (≥ BackgroundGrid) and are left as they are.
                for (int x = 0; x < view.width(); ++x)
                    out[x] = gridRow && line[x] < BackgroundGrid
                                 ? uchar(line[x] + (BackgroundGrid - Background))
                                 : line[x];
            }
        }
    }
    return view;
}

int deviceViewScale(QSize room)
{
    // A room 10 screens wide and 7 high gives 7; a room smaller than the screen still gives 1.
    return std::max(
        1, std::min(room.width() / layout::ScreenWidth, room.height() / layout::ScreenHeight));
}

} // namespace hmk
