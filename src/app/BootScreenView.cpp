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
    : QWidget(parent), FModel(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* switches = new QHBoxLayout;
    FShowLcd = new QRadioButton(translated(LcdCaption), this);
    FShowLcd->setObjectName(QStringLiteral("rbLcdPreview"));
    FShowDevice = new QRadioButton(translated(DeviceCaption), this);
    FShowDevice->setObjectName(QStringLiteral("rbDeviceView"));
    // The button group is exclusive by default, so checking one switch unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(FShowLcd);
    group->addButton(FShowDevice);
    FShowLcd->setChecked(true);
    switches->addWidget(FShowLcd);
    switches->addWidget(FShowDevice);
    switches->addStretch();
    layout->addLayout(switches);

    FStack = new QStackedWidget(this);
    FImgLcd = new DevicePixelLabel(FStack);
    FImgLcd->setObjectName(QStringLiteral("imgLcd"));
    // The labels and the stack all take the LCD image's size, so switching between the views does
    // not resize the page.
    FImgLcd->setFixedSize(model.imgLcd().size());
    FImgDevice = new DevicePixelLabel(FStack);
    FImgDevice->setObjectName(QStringLiteral("imgDevice"));
    FImgDevice->setFixedSize(model.imgLcd().size());
    FImgDevice->setAlignment(Qt::AlignCenter);
    FStack->addWidget(FImgLcd);
    FStack->addWidget(FImgDevice);
    FStack->setFixedSize(model.imgLcd().size());
    layout->addWidget(FStack, 0, Qt::AlignLeft);
    FImgLcd->setPainter(
        [this](qreal ratio) { return lcdPreviewAt(FModel.imgLcd(), FModel.lcdScreen(), ratio); });
    // The largest whole number of device pixels for a pixel of the screen.
    FImgDevice->setPainter([this](qreal ratio) {
        // FScreen stays empty until refreshDevice first computes it, so a paint before that gives
        // an empty image instead of reading short bytes.
        if (FScreen.bytes.size() != layout::LogoPixelFontsSize) // not computed yet
            return QImage();
        const int scale = deviceViewScale(deviceSize(FImgDevice->size(), ratio));
        return deviceView(FScreen.bytes, {scale, LcdInk, LcdBlue, true});
    });

    FWarning = new QLabel(this);
    FWarning->setObjectName(QStringLiteral("lblFitWarning"));
    // Two titles' worth of cut characters must not run off the window.
    FWarning->setWordWrap(true);
    QPalette maroon = FWarning->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    FWarning->setPalette(maroon);
    layout->addWidget(FWarning);
    FStandIns = new QLabel(this);
    FStandIns->setObjectName(QStringLiteral("lblStandIns"));
    FStandIns->setWordWrap(true);
    layout->addWidget(FStandIns);

    // This one connection covers both switches: checking the LCD button turns this one off, which
    // shows the LCD label. Switching to the device view draws it if its drawing is still owed.
    connect(FShowDevice, &QRadioButton::toggled, this, [this](bool device) {
        FStack->setCurrentWidget(device ? FImgDevice : FImgLcd);
        refreshDevice();
    });
    connect(&model, &BootScreenModel::previewChanged, this, &BootScreenView::refreshPreview);
    connect(&model, &BootScreenModel::changed, this, &BootScreenView::refreshDevice);
    // This first refresh draws the LCD image and computes the device screen and both labels.
    refreshPreview();
}

bool BootScreenView::deviceShown() const
{
    return FShowDevice->isChecked();
}

void BootScreenView::refreshPreview()
{
    FImgLcd->refresh();
    refreshDevice();
}

// The snapshot is compared with the defaulted ==, field by field, including the picture bytes.
BootScreenView::Inputs BootScreenView::inputs() const
{
    return {FModel.styleIndex(),   FModel.mainTitle(),   FModel.subTitle(),
            FModel.mainFontName(), FModel.subFontName(), FModel.mainTitleFont(),
            FModel.subTitleFont(), FModel.mainRefused(), FModel.subRefused(),
            FModel.pictureBytes()};
}

void BootScreenView::refreshDevice()
{
    // The model signals several times for one change; the screen is encoded
    // again only when what it is drawn from has changed.
    const Inputs now = inputs();
    // FComputed starts empty, so the first call always computes.
    if (FComputed != now) {
        FComputed = now;
        FScreen = FModel.deviceScreen();
        FWarning->setText(FScreen.warning());
        FStandIns->setText(FScreen.standIns);
        // A new screen marks the device label stale; it is not drawn here.
        FDrawn = false;
    }
    // The pixels are drawn only while they are shown.
    if (!FDrawn && deviceShown()) {
        FImgDevice->refresh();
        FDrawn = true;
    }
}

} // namespace hmk
