#include "BootScreenView.h"

#include "DevicePixelLabel.h"
#include "bootscreen/DeviceView.h"
#include "bootscreen/LcdColors.h"
#include "bootscreen/LcdPreview.h"
#include "image/ImageLayout.h"
#include "image/Text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace hmk {

namespace {

constexpr Text LcdCaption = HMK_TEXT("Window", "效果预览");
constexpr Text DeviceCaption = HMK_TEXT("Window", "设备显示");

} // namespace

BootScreenView::BootScreenView(const BootScreenModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* switches = new QHBoxLayout;
    showLcd_ = new QRadioButton(translated(LcdCaption), this);
    showLcd_->setObjectName(QStringLiteral("rbLcdPreview"));
    showDevice_ = new QRadioButton(translated(DeviceCaption), this);
    showDevice_->setObjectName(QStringLiteral("rbDeviceView"));
    auto* group = new QButtonGroup(this);
    group->addButton(showLcd_);
    group->addButton(showDevice_);
    showLcd_->setChecked(true);
    switches->addWidget(showLcd_);
    switches->addWidget(showDevice_);
    switches->addStretch();
    layout->addLayout(switches);

    stack_ = new QStackedWidget(this);
    imgLcd_ = new DevicePixelLabel(stack_);
    imgLcd_->setObjectName(QStringLiteral("imgLcd"));
    imgLcd_->setFixedSize(model.imgLcd().size());
    imgDevice_ = new DevicePixelLabel(stack_);
    imgDevice_->setObjectName(QStringLiteral("imgDevice"));
    imgDevice_->setFixedSize(model.imgLcd().size());
    imgDevice_->setAlignment(Qt::AlignCenter);
    stack_->addWidget(imgLcd_);
    stack_->addWidget(imgDevice_);
    stack_->setFixedSize(model.imgLcd().size());
    layout->addWidget(stack_, 0, Qt::AlignLeft);
    imgLcd_->setPainter(
        [this](qreal ratio) { return lcdPreviewAt(model_.imgLcd(), model_.lcdScreen(), ratio); });
    // The largest whole number of device pixels for a pixel of the screen.
    imgDevice_->setPainter([this](qreal ratio) {
        if (screen_.bytes.size() != layout::LogoPixelFontsSize) // not computed yet
            return QImage();
        const int scale = deviceViewScale(deviceSize(imgDevice_->size(), ratio));
        return deviceView(screen_.bytes, {scale, LcdInk, LcdBlue, true});
    });

    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("lblFitWarning"));
    // Two titles' worth of cut characters must not run off the window.
    warning_->setWordWrap(true);
    QPalette maroon = warning_->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    warning_->setPalette(maroon);
    layout->addWidget(warning_);
    standIns_ = new QLabel(this);
    standIns_->setObjectName(QStringLiteral("lblStandIns"));
    standIns_->setWordWrap(true);
    layout->addWidget(standIns_);

    connect(showDevice_, &QRadioButton::toggled, this, [this](bool device) {
        stack_->setCurrentWidget(device ? imgDevice_ : imgLcd_);
        refreshDevice();
    });
    connect(&model, &BootScreenModel::previewChanged, this, &BootScreenView::refreshPreview);
    connect(&model, &BootScreenModel::changed, this, &BootScreenView::refreshDevice);
    refreshPreview();
}

bool BootScreenView::deviceShown() const
{
    return showDevice_->isChecked();
}

void BootScreenView::refreshPreview()
{
    imgLcd_->refresh();
    refreshDevice();
}

BootScreenView::Inputs BootScreenView::inputs() const
{
    return {model_.styleIndex(),   model_.mainTitle(),   model_.subTitle(),
            model_.mainFontName(), model_.subFontName(), model_.mainTitleFont(),
            model_.subTitleFont(), model_.mainRefused(), model_.subRefused(),
            model_.pictureBytes()};
}

void BootScreenView::refreshDevice()
{
    // The model signals several times for one change; the screen is encoded
    // again only when what it is drawn from has changed.
    const Inputs now = inputs();
    if (computed_ != now) {
        computed_ = now;
        screen_ = model_.deviceScreen();
        warning_->setText(screen_.warning());
        standIns_->setText(screen_.standIns);
        drawn_ = false;
    }
    // The pixels are drawn only while they are shown.
    if (!drawn_ && deviceShown()) {
        imgDevice_->refresh();
        drawn_ = true;
    }
}

} // namespace hmk
