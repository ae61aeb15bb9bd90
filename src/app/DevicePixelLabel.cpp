#include "DevicePixelLabel.h"

namespace hmk {

DevicePixelLabel::DevicePixelLabel(QWidget* parent) : QLabel(parent) {}

void DevicePixelLabel::setPainter(Painter painter)
{
    painter_ = std::move(painter);
}

void DevicePixelLabel::refresh()
{
    make(devicePixelRatioF());
}

void DevicePixelLabel::make(qreal ratio)
{
    ratio_ = ratio;
    if (!painter_)
        return;
    QImage image = painter_(ratio);
    image.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(image));
}

void DevicePixelLabel::paintEvent(QPaintEvent* event)
{
    // Shown at another ratio than made for: the window moved to a screen
    // of another scaling.
    if (painter_ && devicePixelRatioF() != ratio_)
        make(devicePixelRatioF());
    QLabel::paintEvent(event);
}

} // namespace hmk
