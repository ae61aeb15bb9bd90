#pragma once

// The view under the boot-screen page's settings: the LCD preview, shown
// first, or the device view ("设备显示"), the screen a save would write now
// drawn pixel by pixel; and under it the one-line warning about title
// characters the device cuts or a title refused, and the line that says which
// installed fonts draw the titles' faces in their place.

#include "DevicePixelLabel.h"
#include "bootscreen/BootScreenModel.h"

#include <QWidget>

class QLabel;
class QRadioButton;
class QStackedWidget;

namespace hmk {

class BootScreenView : public QWidget
{
    Q_OBJECT
public:
    BootScreenView(const BootScreenModel& model, QWidget* parent = nullptr);

    QLabel* imgLcd() const { return FImgLcd; }
    bool deviceShown() const;

public slots:
    void refreshPreview();
    void refreshDevice();

private:
    // What the device view was last computed from.
    struct Inputs
    {
        int style = 0;
        QString main, sub, mainFont, subFont, mainTitleFont, subTitleFont, mainRefused, subRefused;
        QByteArray picture;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const;

    const BootScreenModel& FModel;
    QRadioButton* FShowLcd = nullptr;
    QRadioButton* FShowDevice = nullptr;
    QStackedWidget* FStack = nullptr;
    DevicePixelLabel* FImgLcd = nullptr;
    DevicePixelLabel* FImgDevice = nullptr;
    QLabel* FWarning = nullptr;
    QLabel* FStandIns = nullptr; // which installed fonts draw the titles' faces
    std::optional<Inputs> FComputed;
    DeviceScreen FScreen;
    bool FDrawn = false; // the device label shows FScreen
};

} // namespace hmk
