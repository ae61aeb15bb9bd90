#pragma once

// A label showing a picture made for the screen's own pixels: it asks for
// the picture at the device pixel ratio of the screen it is on, so that one
// pixel of the picture is one pixel of the screen. A picture made at ratio 1
// and scaled by the window's 1.5 or 2 would blur, or give some rows and
// columns one device pixel more than others.

#include <QLabel>

#include <functional>

namespace hmk {

class DevicePixelLabel : public QLabel
{
    Q_OBJECT
public:
    // Makes the picture for a ratio; its result carries that ratio as its
    // device pixel ratio.
    using Painter = std::function<QImage(qreal ratio)>;

    explicit DevicePixelLabel(QWidget* parent = nullptr);

    // Made first by refresh().
    void setPainter(Painter painter);
    // The picture changed: made again at once for the widget's ratio.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void make(qreal ratio);

    Painter FPainter;
    qreal FRatio = 0; // the ratio the shown pixmap was made for
};

} // namespace hmk
