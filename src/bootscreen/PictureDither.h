#pragma once

// Dithering for photos and shaded logos: a picture's luminance turned into
// ink and background so that the density of ink follows its shades, which
// a single threshold flattens into blotches.

#include <QImage>
#include <QPoint>

namespace hmk {

// The luminance of each pixel (qGray, as the threshold rule reads it) as a
// Format_Grayscale8 image of the same size: 0 black, 255 white.
QImage pictureLuminance(const QImage& picture);

// Error diffusion: each pixel becomes ink (0) when it is darker than half
// (below 128), background (255) otherwise, and what that choice got wrong
// goes on to the pixels not yet decided, 7/16 to the right, 3/16 below
// left, 5/16 below and 1/16 below right; rows are read left to right, top
// to bottom. Integer arithmetic, so every platform gives the same bits.
QImage ditherFloydSteinberg(const QImage& luminance);

// Ordered dither with the 4 x 4 Bayer matrix: a pixel is ink when its
// luminance lies below 16 * M + 8, M the matrix entry at its position on
// the screen (`origin` is where the image's top left pixel lies there), so
// the pattern stays put whatever the picture's size. A flat grey of
// luminance L gets ink on about (256 - L) / 16 of every 16 pixels.
QImage ditherBayer4(const QImage& luminance, QPoint origin = {});

} // namespace hmk
