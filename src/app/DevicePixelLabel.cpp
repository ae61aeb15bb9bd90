#include "DevicePixelLabel.h"

namespace hmk {

DevicePixelLabel::DevicePixelLabel(QWidget* parent) : QLabel(parent) {}

void DevicePixelLabel::setPainter(Painter painter)
{
    FPainter = std::move(painter);
}

void DevicePixelLabel::refresh()
{
    make(devicePixelRatioF());
}

void DevicePixelLabel::make(qreal ratio)
{
    FRatio = ratio;
    if (!FPainter)
        return;
    QImage image = FPainter(ratio);
    image.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(image));
}

void DevicePixelLabel::paintEvent(QPaintEvent* event)
{
    // Shown at another ratio than made for: the window moved to a screen
    // of another scaling.
    if (FPainter && devicePixelRatioF() != FRatio)
        make(devicePixelRatioF());
    QLabel::paintEvent(event);
}

} // namespace hmk
