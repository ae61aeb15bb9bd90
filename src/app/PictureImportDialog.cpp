/*
 * Builds the import dialog's widgets, wires every ink, inversion, threshold and size control to
 * refresh, and runs refresh once before the dialog is shown. refresh converts the picture with the
 * current options through storedBytes, then updates the note and hands the preview a painter over
 * the result. options() reads the controls into a PictureOptions on each call, and storedBytes()
 * repeats the whole conversion from FPicture, so the caller can read either after exec() and get
 * what the preview showed.
 */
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
constexpr Text DiffusionCaption = HMK_TEXT("Window", "误差扩散（照片）");
constexpr Text OrderedCaption = HMK_TEXT("Window", "有序抖动");
constexpr Text InvertCaption = HMK_TEXT("Window", "反色");
// %1 and %2 are filled with the picture's width and height when the size box is built.
constexpr Text SizeTitle = HMK_TEXT("Window", "图片大小为 %1 * %2");
constexpr Text RefuseCaption = HMK_TEXT("Window", "拒绝");
constexpr Text FitCaption = HMK_TEXT("Window", "等比缩放到 192 * 32");
constexpr Text OkCaption = HMK_TEXT("Window", "确定");
constexpr Text CancelCaption = HMK_TEXT("Window", "取消");
// The page's device view draws at this scale.
constexpr int PreviewScale = 3;

} // namespace

PictureImportDialog::PictureImportDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent), FPicture(picture)
{
    setWindowTitle(translated(DialogTitle));
    setObjectName(QStringLiteral("dlgPictureImport"));
    auto* layout = new QVBoxLayout(this);

    FPreview = new DevicePixelLabel(this);
    FPreview->setObjectName(QStringLiteral("imgImportPreview"));
    // The label is fixed at the screen's size times PreviewScale, and the painter works out its
    // own scale from that size.
    FPreview->setFixedSize(layout::ScreenWidth * PreviewScale, layout::ScreenHeight * PreviewScale);
    FPreview->setAlignment(Qt::AlignCenter);
    layout->addWidget(FPreview);
    FNote = new QLabel(this);
    FNote->setObjectName(QStringLiteral("lblImportNote"));
    // The note's text is drawn in maroon, the same colour PresetDialog uses for its faults.
    QPalette maroon = FNote->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    FNote->setPalette(maroon);
    layout->addWidget(FNote);

    auto* inkBox = new QGroupBox(translated(InkRuleTitle), this);
    auto* ink = new QHBoxLayout(inkBox);
    FPureBlack = new QRadioButton(translated(PureBlackCaption), inkBox);
    FPureBlack->setObjectName(QStringLiteral("rbPureBlack"));
    FThreshold = new QRadioButton(translated(ThresholdCaption), inkBox);
    FThreshold->setObjectName(QStringLiteral("rbThreshold"));
    FThresholdValue = new QSpinBox(inkBox);
    FThresholdValue->setObjectName(QStringLiteral("spnThreshold"));
    // The spin box keeps its value under every rule, but options() is only told to use it through
    // the Threshold rule.
    FThresholdValue->setRange(PictureOptions::MinThreshold, PictureOptions::MaxThreshold);
    FThresholdValue->setValue(PictureOptions::DefaultThreshold);
    FDiffusion = new QRadioButton(translated(DiffusionCaption), inkBox);
    FDiffusion->setObjectName(QStringLiteral("rbDiffusion"));
    FOrdered = new QRadioButton(translated(OrderedCaption), inkBox);
    FOrdered->setObjectName(QStringLiteral("rbOrdered"));
    FInvert = new QCheckBox(translated(InvertCaption), inkBox);
    FInvert->setObjectName(QStringLiteral("cbInvert"));
    // The group makes the four ink buttons exclusive; FInvert stays outside it, so inversion
    // combines with any rule.
    auto* inkGroup = new QButtonGroup(inkBox);
    inkGroup->addButton(FPureBlack);
    inkGroup->addButton(FThreshold);
    inkGroup->addButton(FDiffusion);
    inkGroup->addButton(FOrdered);
    // PureBlack is checked by default, which is also what options() falls back to when none of the
    // other three is checked.
    FPureBlack->setChecked(true);
    ink->addWidget(FPureBlack);
    ink->addWidget(FThreshold);
    ink->addWidget(FThresholdValue);
    ink->addWidget(FDiffusion);
    ink->addWidget(FOrdered);
    ink->addSpacing(24);
    ink->addWidget(FInvert);
    ink->addStretch();
    layout->addWidget(inkBox);

    // Only a picture of another size has the choice.
    const bool otherSize = picture.size() != QSize(layout::ScreenWidth, layout::ScreenHeight);
    // The size box is built for every picture and only hidden when the size matches; FRefuse then
    // stays checked, so options().fit is false.
    auto* sizeBox =
        new QGroupBox(translated(SizeTitle).arg(picture.width()).arg(picture.height()), this);
    sizeBox->setObjectName(QStringLiteral("grpPictureSize"));
    auto* size = new QHBoxLayout(sizeBox);
    FRefuse = new QRadioButton(translated(RefuseCaption), sizeBox);
    FRefuse->setObjectName(QStringLiteral("rbRefuse"));
    FFit = new QRadioButton(translated(FitCaption), sizeBox);
    FFit->setObjectName(QStringLiteral("rbFit"));
    auto* sizeGroup = new QButtonGroup(sizeBox);
    sizeGroup->addButton(FRefuse);
    sizeGroup->addButton(FFit);
    // Refuse is the default, so a picture of another size opens with the WrongSizeMessage note
    // until Fit is chosen.
    FRefuse->setChecked(true);
    size->addWidget(FRefuse);
    size->addWidget(FFit);
    size->addStretch();
    sizeBox->setVisible(otherSize);
    layout->addWidget(sizeBox);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(translated(OkCaption), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnImportOk"));
    auto* cancel = buttons->addButton(translated(CancelCaption), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnImportCancel"));
    // Only accept and reject are wired; the dialog stores nothing itself, and the caller reads
    // options() or storedBytes() after acceptance.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // toggled fires both for the button turned off and the one turned on, so a change of choice
    // runs refresh twice; each run reads only the current state.
    for (QRadioButton* button : {FPureBlack, FThreshold, FDiffusion, FOrdered, FRefuse, FFit})
        connect(button, &QRadioButton::toggled, this, &PictureImportDialog::refresh);
    connect(FInvert, &QCheckBox::toggled, this, &PictureImportDialog::refresh);
    connect(FThresholdValue, &QSpinBox::valueChanged, this, &PictureImportDialog::refresh);
    // Without this first call, the note and preview stay empty until the user touches a control.
    refresh();
}

PictureOptions PictureImportDialog::options() const
{
    PictureOptions options;
    // The checks run in this order; PureBlack is the remaining case.
    options.ink = FThreshold->isChecked()   ? PictureOptions::InkRule::Threshold
                  : FDiffusion->isChecked() ? PictureOptions::InkRule::FloydSteinberg
                  : FOrdered->isChecked()   ? PictureOptions::InkRule::Bayer4
                                            : PictureOptions::InkRule::PureBlack;
    options.threshold = FThresholdValue->value();
    options.invert = FInvert->isChecked();
    // This is read even while the size box is hidden; there FFit is never checked.
    options.fit = FFit->isChecked();
    return options;
}

QByteArray PictureImportDialog::storedBytes() const
{
    // Nothing is cached: each call converts the whole picture again.
    const QImage stored = storedPicture(FPicture, options());
    // A null stored picture becomes an empty array, which refresh takes as a refused size.
    if (stored.isNull())
        return {};
    // pictureBands gets a fresh local GlyphBuffers that is dropped when the call returns.
    GlyphBuffers glyphs;
    return pictureBands(glyphs, stored);
}

void PictureImportDialog::refresh()
{
    // The threshold value can only be edited while its rule is chosen.
    FThresholdValue->setEnabled(FThreshold->isChecked());
    // The note says why nothing would be imported, or that a blank screen
    // would: the user can still choose another rule before saying yes.
    const QByteArray bytes = storedBytes();
    // Blank means a picture was stored but hasInk finds no ink in its bytes.
    const bool blank = !bytes.isEmpty() && !hasInk(bytes);
    // A refused size takes precedence over a blank result; with neither, the note is emptied and
    // hidden.
    FNote->setText(bytes.isEmpty() ? translated(WrongSizeMessage)
                   : blank         ? translated(NoInkWarning)
                                   : QString());
    FNote->setVisible(bytes.isEmpty() || blank);
    // When refused, the preview draws a zero-filled buffer of LogoPixelFontsSize bytes, so it
    // still shows a screen.
    const QByteArray shown = bytes.isEmpty() ? QByteArray(layout::LogoPixelFontsSize, '\0') : bytes;
    // Each pixel of the screen as whole device pixels, as the page's device
    // view draws it.
    FPreview->setPainter([this, shown](qreal ratio) {
        const int scale = deviceViewScale(deviceSize(FPreview->size(), ratio));
        return deviceView(shown, {scale, LcdInk, LcdBlue, true});
    });
    // The new painter only takes effect once the label redraws.
    FPreview->refresh();
}

} // namespace hmk
