#include "DevicePixelLabel.h"

#include <QPainter>
#include <QStyle>

#include <cmath>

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
    devicePixels_ = image;
    devicePixels_.setDevicePixelRatio(1);
}

void DevicePixelLabel::paintEvent(QPaintEvent* event)
{
    if (!painter_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Painted at another ratio than made for: the window moved to another
    // screen, or the widget is drawn into a picture of another ratio.
    if (ratio != ratio_ && ratio == devicePixelRatioF())
        make(ratio);
    QImage image = ratio == ratio_ ? devicePixels_ : painter_(ratio);
    image.setDevicePixelRatio(1);
    // The picture is placed in device pixels: at a ratio of 1.5 a widget
    // may start in the middle of one, and a picture placed there would be
    // resampled. Each edge goes to the device pixel edge nearest to it.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(contentsRect()));
    const QRect room(
        QPoint(int(std::lround(area.left())), int(std::lround(area.top()))),
        QPoint(int(std::lround(area.right())) - 1, int(std::lround(area.bottom())) - 1));
    const QRect target = QStyle::alignedRect(layoutDirection(), alignment(), image.size(), room);
    painter.setWorldTransform(QTransform::fromTranslate(target.left(), target.top()) *
                              toDevice.inverted() * painter.worldTransform());
    painter.drawImage(QPointF(0, 0), image);
}

} // namespace hmk
