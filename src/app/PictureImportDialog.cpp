#include "PictureImportDialog.h"

#include "DevicePixelLabel.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/DeviceView.h"
#include "bootscreen/LcdColors.h"
#include "bootscreen/LcdPreview.h"
#include "image/ImageLayout.h"
#include "image/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hmk {

namespace {

constexpr Text DialogTitle = HMK_TEXT("Window", "导入图片");
constexpr Text InkRuleTitle = HMK_TEXT("Window", "墨点");
constexpr Text PureBlackCaption = HMK_TEXT("Window", "纯黑");
constexpr Text ThresholdCaption = HMK_TEXT("Window", "阈值");
constexpr Text InvertCaption = HMK_TEXT("Window", "反色");
constexpr Text SizeTitle = HMK_TEXT("Window", "图片大小为 %1 * %2");
constexpr Text RefuseCaption = HMK_TEXT("Window", "拒绝");
constexpr Text FitCaption = HMK_TEXT("Window", "等比缩放到 192 * 32");
constexpr Text OkCaption = HMK_TEXT("Window", "确定");
constexpr Text CancelCaption = HMK_TEXT("Window", "取消");
// The page's device view draws at this scale.
constexpr int PreviewScale = 3;

} // namespace

PictureImportDialog::PictureImportDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent), picture_(picture)
{
    setWindowTitle(translated(DialogTitle));
    setObjectName(QStringLiteral("dlgPictureImport"));
    auto* layout = new QVBoxLayout(this);

    preview_ = new DevicePixelLabel(this);
    preview_->setObjectName(QStringLiteral("imgImportPreview"));
    preview_->setFixedSize(layout::ScreenWidth * PreviewScale, layout::ScreenHeight * PreviewScale);
    preview_->setAlignment(Qt::AlignCenter);
    layout->addWidget(preview_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblImportNote"));
    QPalette maroon = note_->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    note_->setPalette(maroon);
    layout->addWidget(note_);

    auto* inkBox = new QGroupBox(translated(InkRuleTitle), this);
    auto* ink = new QHBoxLayout(inkBox);
    pureBlack_ = new QRadioButton(translated(PureBlackCaption), inkBox);
    pureBlack_->setObjectName(QStringLiteral("rbPureBlack"));
    threshold_ = new QRadioButton(translated(ThresholdCaption), inkBox);
    threshold_->setObjectName(QStringLiteral("rbThreshold"));
    thresholdValue_ = new QSpinBox(inkBox);
    thresholdValue_->setObjectName(QStringLiteral("spnThreshold"));
    thresholdValue_->setRange(PictureOptions::MinThreshold, PictureOptions::MaxThreshold);
    thresholdValue_->setValue(PictureOptions::DefaultThreshold);
    invert_ = new QCheckBox(translated(InvertCaption), inkBox);
    invert_->setObjectName(QStringLiteral("cbInvert"));
    auto* inkGroup = new QButtonGroup(inkBox);
    inkGroup->addButton(pureBlack_);
    inkGroup->addButton(threshold_);
    pureBlack_->setChecked(true);
    ink->addWidget(pureBlack_);
    ink->addWidget(threshold_);
    ink->addWidget(thresholdValue_);
    ink->addSpacing(24);
    ink->addWidget(invert_);
    ink->addStretch();
    layout->addWidget(inkBox);

    // Only a picture of another size has the choice.
    const bool otherSize = picture.size() != QSize(layout::ScreenWidth, layout::ScreenHeight);
    auto* sizeBox =
        new QGroupBox(translated(SizeTitle).arg(picture.width()).arg(picture.height()), this);
    sizeBox->setObjectName(QStringLiteral("grpPictureSize"));
    auto* size = new QHBoxLayout(sizeBox);
    refuse_ = new QRadioButton(translated(RefuseCaption), sizeBox);
    refuse_->setObjectName(QStringLiteral("rbRefuse"));
    fit_ = new QRadioButton(translated(FitCaption), sizeBox);
    fit_->setObjectName(QStringLiteral("rbFit"));
    auto* sizeGroup = new QButtonGroup(sizeBox);
    sizeGroup->addButton(refuse_);
    sizeGroup->addButton(fit_);
    refuse_->setChecked(true);
    size->addWidget(refuse_);
    size->addWidget(fit_);
    size->addStretch();
    sizeBox->setVisible(otherSize);
    layout->addWidget(sizeBox);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(translated(OkCaption), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnImportOk"));
    auto* cancel = buttons->addButton(translated(CancelCaption), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnImportCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    for (QRadioButton* button : {pureBlack_, threshold_, refuse_, fit_})
        connect(button, &QRadioButton::toggled, this, &PictureImportDialog::refresh);
    connect(invert_, &QCheckBox::toggled, this, &PictureImportDialog::refresh);
    connect(thresholdValue_, &QSpinBox::valueChanged, this, &PictureImportDialog::refresh);
    refresh();
}

PictureOptions PictureImportDialog::options() const
{
    PictureOptions options;
    options.ink = threshold_->isChecked() ? PictureOptions::InkRule::Threshold
                                          : PictureOptions::InkRule::PureBlack;
    options.threshold = thresholdValue_->value();
    options.invert = invert_->isChecked();
    options.fit = fit_->isChecked();
    return options;
}

QByteArray PictureImportDialog::storedBytes() const
{
    const QImage stored = storedPicture(picture_, options());
    if (stored.isNull())
        return {};
    GlyphBuffers glyphs;
    return pictureBands(glyphs, stored);
}

void PictureImportDialog::refresh()
{
    thresholdValue_->setEnabled(threshold_->isChecked());
    // The note says why nothing would be imported, or that a blank screen
    // would: the user can still choose another rule before saying yes.
    const QByteArray bytes = storedBytes();
    const bool blank = !bytes.isEmpty() && !hasInk(bytes);
    note_->setText(bytes.isEmpty() ? translated(WrongSizeMessage)
                   : blank         ? translated(NoInkWarning)
                                   : QString());
    note_->setVisible(bytes.isEmpty() || blank);
    const QByteArray shown = bytes.isEmpty() ? QByteArray(layout::LogoPixelFontsSize, '\0') : bytes;
    // Each pixel of the screen as whole device pixels, as the page's device
    // view draws it.
    preview_->setPainter([this, shown](qreal ratio) {
        const int scale = deviceViewScale(deviceSize(preview_->size(), ratio));
        return deviceView(shown, {scale, LcdInk, LcdBlue, true});
    });
    preview_->refresh();
}

} // namespace hmk
