#pragma once

// The import dialog of a boot picture: the picture as it will be stored,
// drawn as the device shows it, with the ink rule (pure black, threshold or
// one of two dithers for photos and shaded logos), the inversion and, for a
// picture of another size than 192 x 32, refusing or scaling it to fit.
// The defaults are the plain import. A note under the picture says when the
// size is refused, or when the options leave no ink at all.

#include "bootscreen/BootPicture.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace hmk {

class DevicePixelLabel;

class PictureImportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PictureImportDialog(const QImage& picture, QWidget* parent = nullptr);

    PictureOptions options() const;

    // The screen as the current options store it; empty when the picture's
    // size is refused.
    QByteArray storedBytes() const;

private:
    void refresh();

    QImage FPicture;
    QRadioButton* FPureBlack = nullptr;
    QRadioButton* FThreshold = nullptr;
    QSpinBox* FThresholdValue = nullptr;
    QRadioButton* FDiffusion = nullptr;
    QRadioButton* FOrdered = nullptr;
    QCheckBox* FInvert = nullptr;
    QRadioButton* FRefuse = nullptr;
    QRadioButton* FFit = nullptr;
    DevicePixelLabel* FPreview = nullptr;
    QLabel* FNote = nullptr;
};

} // namespace hmk
