/*
 * Draws each ribbon icon in code with QPainter on a 32 x 32 grid, one drawing function per
 * RibbonIcon kind, with draw() choosing among them. ribbonIcon() wraps a RibbonIconEngine in a
 * QIcon. Whenever Qt asks for a size, the engine paints the drawing into a transparent pixmap of
 * exactly that many device pixels, scaling the grid to fit. It greys the result through the
 * application style for the Disabled and Selected modes. Each finished pixmap is kept per size and
 * mode, so a later request for the same pair reuses it.
 */
#include "RibbonIcons.h"

#include "bootscreen/LcdColors.h"
#include "bootscreen/LcdPreview.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include <map>
#include <tuple>

namespace hmk {

namespace {

// The dark outline colour shared by several of the drawings below.
const QColor Outline(60, 60, 70);
// The drawings are made on a 32 x 32 grid.
constexpr qreal DrawnSize = 32;

void drawOpen(QPainter& p)
{
    // A folder with its lid opened forward.
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(3, 7);
    back.lineTo(12, 7);
    back.lineTo(15, 10);
    back.lineTo(27, 10);
    back.lineTo(27, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 215, 100));
    // The lid is drawn after the back so it covers the back's lower part. Its top edge runs out to
    // x 31, past the back's right side at 27, which makes it lean forward.
    const QPointF lid[] = {{7, 14}, {31, 14}, {27, 27}, {3, 27}};
    p.drawPolygon(lid, 4);
}

void drawSave(QPainter& p)
{
    // A floppy disk.
    p.setPen(QPen(QColor(20, 50, 110), 1.2));
    p.setBrush(QColor(50, 100, 190));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setBrush(QColor(180, 190, 210));
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(QColor(20, 50, 110));
    // The shutter slot is drawn last, so it sits on top of the white label area drawn before it.
    p.drawRect(QRectF(18, 6, 4, 6));
}

void drawReport(QPainter& p)
{
    // A printed sheet with a folded corner and lines of text.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(Qt::white);
    const QPointF sheet[] = {{6, 3}, {21, 3}, {27, 9}, {27, 29}, {6, 29}};
    p.drawPolygon(sheet, 5);
    p.setBrush(QColor(210, 215, 225));
    const QPointF corner[] = {{21, 3}, {21, 9}, {27, 9}};
    p.drawPolygon(corner, 3);
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    // Three text lines, at y 13, 17 and 21.
    for (int y = 13; y <= 21; y += 4)
        p.drawLine(QPointF(9, y), QPointF(24, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    // With the pen off, the red bar is a plain fill below the text lines.
    p.drawRect(QRectF(9, 24, 15, 3));
}

void drawView(QPainter& p)
{
    // A sheet holding a table of rows.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 3, 22, 26));
    p.setBrush(QColor(70, 130, 200));
    // The header band starts at the sheet's own corner, so it lies flush along the sheet's top 6
    // units.
    p.drawRect(QRectF(5, 3, 22, 6));
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    // Four rows, at y 13, 17, 21 and 25, each split into a short and a long cell by the gap
    // between x 13 and 15.
    for (int y = 13; y <= 25; y += 4) {
        p.drawLine(QPointF(8, y), QPointF(13, y));
        p.drawLine(QPointF(15, y), QPointF(24, y));
    }
}

void drawHint(QPainter& p)
{
    // A speech bubble with an "i".
    p.setPen(QPen(QColor(160, 120, 0), 1.2));
    p.setBrush(QColor(255, 225, 90));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(3, 4, 26, 19), 6, 6);
    QPainterPath tail;
    const QPointF tip[] = {{9, 21}, {8, 29}, {16, 22}};
    tail.addPolygon(QPolygonF(QList<QPointF>(tip, tip + 3)));
    tail.closeSubpath();
    // Uniting the bubble and the tail gives one outline, so no stroke is drawn across the place
    // where the tail joins the bubble.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 0));
    // The dot and the stem of the "i", filled without an outline.
    p.drawEllipse(QPointF(16, 8.5), 1.8, 1.8);
    p.drawRoundedRect(QRectF(14.4, 11.5, 3.2, 9), 1, 1);
}

void drawScreen(QPainter& p)
{
    // The controller's blue LCD with two lines of text.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
    p.setPen(Qt::NoPen);
    // The display area is filled with the shared LcdBlue colour.
    p.setBrush(LcdBlue);
    p.drawRect(QRectF(5, 9, 22, 14));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 12, 16, 2.5));
    p.drawRect(QRectF(11, 17, 10, 2.5));
}

void drawTechnics(QPainter& p)
{
    // A cutting head above a plate, with the spark where it pierces.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(QColor(170, 175, 185));
    p.drawRect(QRectF(12, 2, 8, 9));
    const QPointF nozzle[] = {{10, 11}, {22, 11}, {18, 20}, {14, 20}};
    p.drawPolygon(nozzle, 4);
    p.setBrush(QColor(110, 110, 120));
    p.drawRect(QRectF(2, 25, 28, 4));
    p.setPen(QPen(QColor(230, 80, 20), 2));
    // The three spark strokes fill the space between the nozzle tip at y 20 and the plate at y 25.
    p.drawLine(QPointF(16, 21), QPointF(16, 24));
    p.drawLine(QPointF(12, 22), QPointF(14, 24));
    p.drawLine(QPointF(20, 22), QPointF(18, 24));
}

void drawMotion(QPainter& p)
{
    // The Z axis moving up and down, with speed strokes.
    p.setPen(QPen(QColor(20, 110, 40), 1.2));
    p.setBrush(QColor(60, 180, 80));
    // A double-headed arrow, symmetric about x 18: the sides sit 9 units out, the shaft 3 units
    // out, and the tips reach y 2 and y 30.
    const QPointF arrow[] = {{18, 2},  {27, 11}, {21, 11}, {21, 21}, {27, 21},
                             {18, 30}, {9, 21},  {15, 21}, {15, 11}, {9, 11}};
    p.drawPolygon(arrow, 10);
    p.setPen(QPen(QColor(20, 110, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 12), QPointF(7, 12));
    p.drawLine(QPointF(3, 16), QPointF(7, 16));
    p.drawLine(QPointF(2, 20), QPointF(7, 20));
}

void drawMachine(QPainter& p)
{
    // A gear.
    QPainterPath gear;
    const QPointF c(16, 16);
    const int teeth = 8;
    // There are 32 points, 11.25 degrees apart, starting at -5.625. In each group of four, the
    // first two points lie on the outer radius 14.5 and the next two on the inner radius 10.5. For
    // example, i 0 and 1 at -5.625 and 5.625 degrees form one tooth's top, and i 2 and 3 form the
    // gap after it. That gives 8 teeth around the full circle.
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * M_PI / (teeth * 2);
        const double r = (i % 4 == 0 || i % 4 == 1) ? 14.5 : 10.5;
        const QPointF pt(c.x() + r * qCos(angle), c.y() + r * qSin(angle));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 4.5, 4.5);
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(QColor(150, 155, 170));
    // Subtracting the hole leaves it unfilled, so the button shows through the gear's centre.
    p.drawPath(gear.subtracted(hole));
}

void drawNetwork(QPainter& p)
{
    // Three stations on one link.
    p.setPen(QPen(QColor(40, 70, 140), 2));
    // The link lines are drawn first, so the station boxes drawn after them cover the line ends.
    p.drawLine(QPointF(16, 10), QPointF(16, 18));
    p.drawLine(QPointF(6, 18), QPointF(26, 18));
    p.drawLine(QPointF(6, 18), QPointF(6, 22));
    p.drawLine(QPointF(26, 18), QPointF(26, 22));
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(QColor(80, 140, 220));
    p.drawRect(QRectF(10, 2, 12, 9));
    p.drawRect(QRectF(1, 22, 10, 8));
    p.drawRect(QRectF(21, 22, 10, 8));
}

void drawOther(QPainter& p)
{
    // An alarm bell.
    p.setPen(QPen(QColor(150, 70, 0), 1.2));
    p.setBrush(QColor(245, 150, 40));
    QPainterPath bell;
    bell.moveTo(5, 24);
    // The three curves mirror each other about x 16 (5 and 27, 9 and 23), so the bell is
    // symmetric.
    bell.cubicTo(9, 20, 8, 14, 9, 11);
    bell.cubicTo(11, 3, 21, 3, 23, 11);
    bell.cubicTo(24, 14, 23, 20, 27, 24);
    bell.closeSubpath();
    p.drawPath(bell);
    // The clapper is drawn below the rim and the knob on top, both with the bell's own pen and
    // brush.
    p.drawEllipse(QPointF(16, 27), 3, 3);
    p.drawEllipse(QPointF(16, 4), 1.8, 1.8);
}

void drawSenior(QPainter& p)
{
    // Three sliders at different settings.
    p.setPen(QPen(QColor(90, 90, 100), 2, Qt::SolidLine, Qt::RoundCap));
    const double xs[] = {7, 16, 25};
    // The y centre of each slider's knob, paired by index with xs.
    const double knobs[] = {20, 9, 15};
    for (double x : xs)
        p.drawLine(QPointF(x, 3), QPointF(x, 29));
    p.setPen(QPen(QColor(120, 40, 40), 1.2));
    p.setBrush(QColor(210, 70, 60));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(xs[i] - 4.5, knobs[i] - 3, 9, 6), 1.5, 1.5);
}

void drawCompare(QPainter& p)
{
    // Two sheets side by side, a row of the right one marked as differing.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 5, 12, 22));
    p.drawRect(QRectF(18, 5, 12, 22));
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    // Four rows per sheet, at y 10, 14, 18 and 22.
    for (int y = 10; y <= 22; y += 4) {
        p.drawLine(QPointF(4, y), QPointF(12, y));
        p.drawLine(QPointF(20, y), QPointF(28, y));
    }
    p.setPen(QPen(QColor(224, 128, 0), 2.5));
    // This overdraws the right sheet's second row, at y 14, in orange to mark it as differing.
    p.drawLine(QPointF(20, 14), QPointF(28, 14));
}

void drawHistory(QPainter& p)
{
    // A sheet with a clock before it: the versions a file had.
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 3, 18, 22));
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    for (int y = 8; y <= 12; y += 4)
        p.drawLine(QPointF(13, y), QPointF(25, y));
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(255, 244, 214));
    // The clock is drawn after the sheet, so it covers the sheet's lower left corner.
    p.drawEllipse(QPointF(11, 21), 8.5, 8.5);
    p.setPen(QPen(QColor(224, 128, 0), 2));
    // The hands run from the centre: one straight up, one toward the lower right.
    p.drawLine(QPointF(11, 21), QPointF(11, 15.5));
    p.drawLine(QPointF(11, 21), QPointF(15, 23));
}

void drawTurnBack(QPainter& p, bool forward)
{
    // An arrow bending back over itself, pointing left for undo; redo is its
    // mirror image.
    if (forward) {
        // Translating by 32 and then flipping maps each x to 32 - x, so the arrowhead tip at x 2
        // lands at x 30 and points right. The transform is never restored; this holds only because
        // draw() is the last call made on the painter in drawn().
        p.translate(DrawnSize, 0);
        p.scale(-1, 1);
    }
    const QColor blue(40, 90, 170);
    QPainterPath bend;
    // The path stays open and is stroked with no brush. It runs right along y 12, curves down to y
    // 27 and comes back left to x 12.
    bend.moveTo(9, 12);
    bend.lineTo(19, 12);
    bend.cubicTo(30, 12, 30, 27, 19, 27);
    bend.lineTo(12, 27);
    p.setPen(QPen(blue, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    p.setPen(QPen(blue.darker(130), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(blue);
    // The head's tip is on the stroke's axis at y 12. Its base at x 11 covers the stroke's round
    // start at x 9.
    const QPointF head[] = {{2, 12}, {11, 4}, {11, 20}};
    p.drawPolygon(head, 3);
}

void draw(QPainter& p, RibbonIcon kind)
{
    // The switch has no default case, so a value outside these cases draws nothing and leaves the
    // pixmap transparent.
    switch (kind) {
    case RibbonIcon::Open:
        drawOpen(p);
        break;
    case RibbonIcon::Save:
        drawSave(p);
        break;
    case RibbonIcon::Report:
        drawReport(p);
        break;
    case RibbonIcon::View:
        drawView(p);
        break;
    case RibbonIcon::Hint:
        drawHint(p);
        break;
    case RibbonIcon::Screen:
        drawScreen(p);
        break;
    case RibbonIcon::Technics:
        drawTechnics(p);
        break;
    case RibbonIcon::Motion:
        drawMotion(p);
        break;
    case RibbonIcon::Machine:
        drawMachine(p);
        break;
    case RibbonIcon::Network:
        drawNetwork(p);
        break;
    case RibbonIcon::Other:
        drawOther(p);
        break;
    case RibbonIcon::Senior:
        drawSenior(p);
        break;
    case RibbonIcon::Compare:
        drawCompare(p);
        break;
    case RibbonIcon::History:
        drawHistory(p);
        break;
    case RibbonIcon::Undo:
        drawTurnBack(p, false);
        break;
    case RibbonIcon::Redo:
        drawTurnBack(p, true);
        break;
    }
}

// Draws the icon at whatever size and device pixel ratio it is asked for,
// so that at 125, 150 or 200 % every edge is drawn on the screen's own
// pixels instead of a pixmap of another size being scaled to fit.
class RibbonIconEngine : public QIconEngine
{
public:
    explicit RibbonIconEngine(RibbonIcon kind) : FKind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // A painter with no device is taken to be at ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = drawn(deviceSize(rect.size(), ratio), mode);
        // Tagging the pixmap with the ratio lets drawPixmap fit it into rect's logical size at one
        // pixmap pixel per device pixel, with no resampling.
        pixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pixmap);
    }

    // QIcon asks for the size in device pixels, whatever the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return drawn(size, mode);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        // The scale argument is ignored; the size is drawn exactly as asked.
        return drawn(size, mode);
    }

    // Any size can be drawn, so the size asked for is always the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // A clone copies only the kind; its cache starts empty.
    QIconEngine* clone() const override { return new RibbonIconEngine(FKind); }
    QString key() const override { return QStringLiteral("hmk.ribbon"); }

private:
    // A button asks again at every paint: each size and mode is drawn once.
    QPixmap drawn(QSize size, QIcon::Mode mode)
    {
        // The state is left out of the key because the drawing never depends on it.
        const auto key = std::tuple(size.width(), size.height(), int(mode));
        if (const auto found = FDrawn.find(key); found != FDrawn.end())
            return found->second;
        QPixmap pixmap(size);
        // The pixmap is filled with transparency so that only the shapes cover the button behind
        // them.
        pixmap.fill(Qt::transparent);
        {
            // The painter lives in its own block so that painting ends before the pixmap is handed
            // to the style or stored.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // This maps the 32-unit grid onto the pixmap. At 48 x 48 the factor is 1.5, so the
            // grid centre 16 lands on pixel 24. A size that is not square stretches the drawing.
            p.scale(size.width() / DrawnSize, size.height() / DrawnSize);
            draw(p, FKind);
        }
        // A disabled button's icon greyed as the style greys any other.
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        // Entries are only ever added, one for each distinct size and mode pair.
        FDrawn.emplace(key, pixmap);
        return pixmap;
    }

    RibbonIcon FKind;
    std::map<std::tuple<int, int, int>, QPixmap> FDrawn;
};

} // namespace

QIcon ribbonIcon(RibbonIcon kind)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new RibbonIconEngine(kind));
}

} // namespace hmk
