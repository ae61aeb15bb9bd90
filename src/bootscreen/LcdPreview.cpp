/*
 * Builds the 192 x 64 screen raster of the boot-screen preview and paints it onto a scaled panel
 * with a drop shadow. composeTitleScreen or composeBlankScreen makes the raster. drawPanel
 * stretches it over the face that lcdPanelGeometry places. drawPictureFace and drawPictureRows
 * repaint only the upper part, on the preview image and on the raster. lcdPreviewAt lays out the
 * same geometry again in device pixels. Every function that draws onto the preview image works out
 * the geometry from that image's size, so the size alone decides the layout.
 */
#include "LcdPreview.h"

#include "FontList.h"
#include "LcdColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hmk {

namespace {

// The panel the preview stands for, and the margins around it.
constexpr double PanelWidth = 240;
// Kept as doubles so that the scale in lcdPanelGeometry is a floating division rather than an
// integer one.
constexpr double PanelHeight = 80;
constexpr int MarginWidth = 40;
constexpr int MarginHeight = 30;
constexpr int ShadowOffset = 6;

constexpr int MainTitleRow = 1;
constexpr int SubTitleRow = 17;

// Text on the LCD: white on an opaque blue box as high as the line.
void drawLcdText(QPainter& painter, const QFont& font, int x, int y, const QString& text)
{
    const QFontMetrics metrics(font);
    // The box takes the text's advance and the font's full height, so the blue reaches the whole
    // line height whatever the glyphs' ink.
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), LcdBlue);
    painter.setFont(font);
    painter.drawText(x, y + titleBaseline(font), text);
}

void drawCentred(QPainter& painter, const QFont& font, int y, const QString& text)
{
    const int width = QFontMetrics(font).horizontalAdvance(text);
    // Integer division; for example, a 100-pixel title starts at x = 46.
    drawLcdText(painter, font, (LcdScreenWidth - width) / 2, y, text);
}

// The rectangle with its left and top edges included, right and bottom
// edges excluded.
QRect edges(int x1, int y1, int x2, int y2)
{
    // For example, edges(10, 5, 30, 15) covers columns 10 to 29 and rows 5 to 14.
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void drawShadow(QPainter& painter, const LcdPanelGeometry& g)
{
    painter.fillRect(g.rightShadow, LcdShadow);
    painter.fillRect(g.bottomShadow, LcdShadow);
}

QImage blueScreen()
{
    QImage screen(LcdScreenWidth, LcdScreenHeight, QImage::Format_RGB32);
    screen.fill(LcdBlue);
    return screen;
}

void drawStartupLines(QPainter& painter)
{
    // The start-up lines always use this face, whatever the titles use, at rows 33 and 48 of the
    // raster's lower half.
    const QFont font = titleFont(QStringLiteral("宋体"));
    drawLcdText(painter, font, 1, 33, QStringLiteral(">>>---------------------------"));
    drawLcdText(painter, font, 1, 48, QStringLiteral("初始化..."));
}

} // namespace

LcdPanelGeometry lcdPanelGeometry(QSize client)
{
    const int W = client.width();
    const int H = client.height();
    LcdPanelGeometry g;
    // The smaller of the two ratios keeps the 3:1 panel whole. For example, a 520 x 190 client
    // gives min(480/240, 160/80) = 2, so the face is 480 x 160 with left = (520 - 480) / 2 - 4 =
    // 16 and top = 15.
    g.s = std::min((W - MarginWidth) / PanelWidth, (H - MarginHeight) / PanelHeight);
    // std::rint rounds half to even in the default rounding mode.
    g.cw = int(std::rint(PanelWidth * g.s));
    g.ch = int(std::rint(PanelHeight * g.s));
    g.left = (W - g.cw) / 2 - 4;
    g.top = (H - g.ch) / 2;
    g.face = edges(g.left, g.top, g.left + g.cw, g.top + g.ch);
    // For the 520 x 190 example, the bottom edge is (15 + 160 + 24) / 2 = 99.
    g.pictureFace = edges(g.left, g.top, g.left + g.cw, (g.top + g.ch + 24) / 2);
    g.rightShadow = edges(g.left + g.cw, g.top + ShadowOffset, W - 48, g.top + g.ch + ShadowOffset);
    g.bottomShadow =
        edges(g.left + ShadowOffset, g.top + g.ch, g.left + g.cw + ShadowOffset, H - 8);
    return g;
}

QImage composeTitleScreen(const QString& mainTitle, const QFont& mainFont, const QString& subTitle,
                          const QFont& subFont)
{
    QImage screen = blueScreen();
    QPainter painter(&screen);
    painter.setPen(LcdInk);
    // Each title gets its own band: the main title from row 1, the sub title from row 17.
    drawCentred(painter, mainFont, MainTitleRow, mainTitle);
    drawCentred(painter, subFont, SubTitleRow, subTitle);
    drawStartupLines(painter);
    return screen;
}

QImage composeBlankScreen()
{
    QImage screen = blueScreen();
    QPainter painter(&screen);
    painter.setPen(LcdInk);
    drawStartupLines(painter);
    return screen;
}

void drawPanel(QImage& lcd, const QImage& screen)
{
    const LcdPanelGeometry g = lcdPanelGeometry(lcd.size());
    QPainter painter(&lcd);
    drawShadow(painter, g);
    painter.drawImage(g.face, screen);
}

void drawPictureFace(QImage& lcd, const QImage& picture)
{
    const LcdPanelGeometry g = lcdPanelGeometry(lcd.size());
    QPainter painter(&lcd);
    drawShadow(painter, g);
    // The area is filled blue first, so with no picture the upper part is still cleared of
    // whatever was drawn there before.
    painter.fillRect(g.pictureFace, LcdBlue);
    if (!picture.isNull())
        painter.drawImage(g.pictureFace, picture);
}

void drawPictureRows(QImage& screen, const QImage& picture)
{
    // Covers the upper 32 of the 64 rows; the picture is scaled to fill 192 x 32.
    const QRect rows(0, 0, LcdScreenWidth, LcdScreenHeight / 2);
    QPainter painter(&screen);
    painter.fillRect(rows, LcdBlue);
    if (!picture.isNull())
        painter.drawImage(rows, picture);
}

QSize deviceSize(QSize size, qreal ratio)
{
    // Subtracting 1e-9 stops a product that should be whole, but lands just above it in floating
    // point, from rounding up a whole extra pixel. For example, 101 at 1.25 is 126.25 and becomes
    // 127.
    return {int(std::ceil(size.width() * ratio - 1e-9)),
            int(std::ceil(size.height() * ratio - 1e-9))};
}

QImage lcdPreviewAt(const QImage& lcd, const QImage& screen, qreal ratio)
{
    // Without a raster or a usable ratio, the preview image is returned unchanged.
    if (ratio == 1 || ratio <= 0 || screen.isNull())
        return lcd;
    const LcdPanelGeometry g = lcdPanelGeometry(lcd.size());
    // Every edge lands on the device pixel nearest to where it would be.
    const auto scaled = [ratio](const QRect& r) {
        const auto at = [ratio](int v) { return int(std::lround(v * ratio)); };
        return edges(at(r.left()), at(r.top()), at(r.left() + r.width()), at(r.top() + r.height()));
    };
    QImage out(deviceSize(lcd.size(), ratio), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect face = scaled(g.face);
    {
        QPainter painter(&out);
        painter.fillRect(scaled(g.rightShadow), LcdShadow);
        painter.fillRect(scaled(g.bottomShadow), LcdShadow);
        painter.fillRect(face, LcdBlue);
    }
    // For example, at ratio 1.5 the 480 x 160 face becomes 720 x 240, giving cell = min(720/192,
    // 240/64) = 3. The raster then starts (720 - 576) / 2 = 72 pixels in from the face's left
    // edge.
    const int cell = std::min(face.width() / LcdScreenWidth, face.height() / LcdScreenHeight);
    if (cell < 1) // a face smaller than the raster: the preview image is shrunk instead
        return lcd;
    // Converted so that each scan line can be read as QRgb values, whatever format the raster came
    // in.
    const QImage raster = screen.convertToFormat(QImage::Format_RGB32);
    const int left = face.left() + (face.width() - LcdScreenWidth * cell) / 2;
    const int top = face.top() + (face.height() - LcdScreenHeight * cell) / 2;
    // Copied pixel by pixel: a painter's scaled drawing may round a cell's
    // edge one device pixel off.
    const int rows = std::min(LcdScreenHeight, raster.height());
    const int columns = std::min(LcdScreenWidth, raster.width());
    for (int y = 0; y < rows; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        for (int r = 0; r < cell; ++r) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(top + y * cell + r)) + left;
            for (int x = 0; x < columns; ++x)
                std::fill_n(line + x * cell, cell, in[x]);
        }
    }
    // With the ratio set, the image is painted at the logical size of the preview while keeping
    // every device pixel.
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace hmk
