#pragma once

// The preview of the boot screen on the device's blue LCD: a 192 x 64
// screen raster (the boot screen in its upper 32 rows, the two start-up
// lines below) stretched onto a panel face with a drop shadow.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace hmk {

inline constexpr int LcdScreenWidth = 192;
inline constexpr int LcdScreenHeight = 64;

// Where the panel goes in a preview image of the given size.
struct LcdPanelGeometry
{
    double s = 0; // scale of the 240 x 80 panel
    int cw = 0;   // face width
    int ch = 0;   // face height
    int left = 0; // face's top-left corner
    int top = 0;
    QRect face;        // the whole raster is stretched over it
    QRect pictureFace; // the upper part a picture boot screen repaints
    QRect rightShadow; // shadow strips, grey
    QRect bottomShadow;
};
LcdPanelGeometry lcdPanelGeometry(QSize client);

// The screen raster in title style: both titles centred (truncating the
// halved gap, so a title wider than the screen is cut on both sides) over
// the start-up lines.
QImage composeTitleScreen(const QString& mainTitle, const QFont& mainFont, const QString& subTitle,
                          const QFont& subFont);

// The screen raster with an empty boot screen: only the start-up lines.
QImage composeBlankScreen();

// Draws the shadow and stretches the whole raster over the face.
void drawPanel(QImage& lcd, const QImage& screen);

// Draws the shadow and repaints only the upper part of the face with the
// boot picture (plain blue without one); the start-up lines below keep what
// was drawn last.
void drawPictureFace(QImage& lcd, const QImage& picture);

// The same change on the screen raster: its upper 32 rows become the boot
// picture (plain blue without one), the start-up lines below stay.
void drawPictureRows(QImage& screen, const QImage& picture);

// The preview for a screen with `ratio` device pixels to a pixel of the
// preview image: `lcd` (the preview image) itself at ratio 1; at any other
// ratio the same panel laid out in device pixels, its face showing `screen`
// with every raster pixel a square of the same whole number of device
// pixels, the largest the face holds, centred on a blue face. Stretching
// the preview image instead would make rows and columns of uneven width, or
// blur them. The result carries `ratio` as its device pixel ratio.
QImage lcdPreviewAt(const QImage& lcd, const QImage& screen, qreal ratio);

// The size in device pixels of an area of `size` at `ratio`, rounded up so
// that it covers the area's last, partly covered device pixel.
QSize deviceSize(QSize size, qreal ratio);

} // namespace hmk
