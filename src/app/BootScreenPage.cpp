/*
 * Builds the boot-screen settings page: a group box with two check boxes, a two-choice style
 * group, two title fields each beside a font list, and a picture button, placed above a
 * BootScreenView of the same model. Every user signal of these widgets goes to a BootScreenModel
 * setter or handler, except the picture button, which only re-emits loadPictureClicked. The
 * model's changed signal runs refresh, which copies the model's state back into the widgets with
 * their signals blocked. Refresh also runs once at the end of construction, so the widgets start
 * in the model's state.
 */
#include "BootScreenPage.h"

#include "BootScreenView.h"
#include "ChoiceGroup.h"
#include "ParamPage.h"
#include "TitleEdit.h"
#include "WindowParts.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "params/SettingsLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hmk {

BootScreenPage::BootScreenPage(BootScreenModel& model, QWidget* parent)
    : QWidget(parent), FModel(model)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(12);

    auto* box = new QGroupBox(tr("开机画面信息"), content);
    box->setObjectName(QStringLiteral("RzGroupBox7"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setVerticalSpacing(10);
    // Only column 3 stretches, so extra width goes to the button's column and the title and font
    // columns keep their natural width.
    grid->setColumnStretch(3, 1);

    cbNotEnableParam = new QCheckBox(translated(BootScreenOnlyCaption), box);
    cbNotEnableParam->setObjectName(QStringLiteral("cbNotEnableParam"));
    // The check box spans all four columns of its row.
    grid->addWidget(cbNotEnableParam, 0, 0, 1, 4);

    rgStyleScreen =
        new ChoiceGroup({translated(StyleCaptions[0]), translated(StyleCaptions[1])}, box);
    rgStyleScreen->setObjectName(QStringLiteral("rgStyleScreen"));
    grid->addWidget(rgStyleScreen, 1, 0, 1, 2);
    auto* label1 =
        addLabel(QStringLiteral("Label1"), tr("（要求图片格式为 192 * 32 的单色位图）"), box);
    // The olive colour is set on this label's own palette, so no other widget changes colour.
    QPalette olive = label1->palette();
    olive.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x00));
    label1->setPalette(olive);
    grid->addWidget(label1, 1, 2, 1, 2);

    cbUseDefaultScreen = new QCheckBox(tr("使用默认的开机画面"), box);
    cbUseDefaultScreen->setObjectName(QStringLiteral("cbUseDefaultScreen"));
    grid->addWidget(cbUseDefaultScreen, 2, 0, 1, 4);

    edtMainTitle = new TitleEdit(box);
    edtMainTitle->setObjectName(QStringLiteral("edtMainTitle"));
    edtMainTitle->setProperty(HintKeyProperty, QLatin1String(MainTitleKey));
    edtMainTitle->setMinimumWidth(260);
    grid->addWidget(addLabel(QStringLiteral("lblLogo1"), labelText(MainTitleLabel), box), 3, 0);
    grid->addWidget(edtMainTitle, 3, 1);
    edtSubTitle = new TitleEdit(box);
    edtSubTitle->setObjectName(QStringLiteral("edtSubTitle"));
    edtSubTitle->setProperty(HintKeyProperty, QLatin1String(SubTitleKey));
    grid->addWidget(addLabel(QStringLiteral("lblLogo2"), labelText(SubTitleLabel), box), 4, 0);
    grid->addWidget(edtSubTitle, 4, 1);

    // Both font lists are built the same way and start with exactly offeredFaceNames(); refresh
    // relies on that count to know where the faces it added begin.
    const auto fontList = [box](const QString& name) {
        auto* list = new QComboBox(box);
        list->setObjectName(name);
        list->addItems(offeredFaceNames());
        // The list's width follows its longest face name, including faces that refresh adds later.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setToolTip(tr("标题的字体：保存时用它绘制标题，并把字体名称存入文件"));
        return list;
    };
    cbFontMain = fontList(QStringLiteral("cbFontMain"));
    grid->addWidget(cbFontMain, 3, 2);
    cbFontSub = fontList(QStringLiteral("cbFontSub"));
    grid->addWidget(cbFontSub, 4, 2);

    btnLoadPic = new QPushButton(tr("导入图片"), box);
    btnLoadPic->setObjectName(QStringLiteral("btnLoadPic"));
    grid->addWidget(btnLoadPic, 4, 3, Qt::AlignLeft);

    // The LCD preview or the device view, with the fit warning under it.
    auto* view = new BootScreenView(FModel, content);

    layout->addWidget(box);
    layout->addWidget(view);
    layout->addStretch();

    // The model is the context object of each connection, so Qt drops these connections when the
    // model is destroyed.
    BootScreenModel* m = &FModel;
    connect(cbNotEnableParam, &QCheckBox::clicked, m, &BootScreenModel::setNotEnableParam);
    connect(rgStyleScreen, &ChoiceGroup::itemClicked, m,
            [m](int index) { m->setStyleIndex(index); });
    connect(cbUseDefaultScreen, &QCheckBox::clicked, m, &BootScreenModel::setUseDefaultScreen);
    // textEdited fires only for the user's own edits, never for setText, so the titles that
    // refresh writes back are not sent to the model again.
    connect(edtMainTitle, &QLineEdit::textEdited, m, &BootScreenModel::setMainTitle);
    connect(edtSubTitle, &QLineEdit::textEdited, m, &BootScreenModel::setSubTitle);
    // The same model handler serves both fields; true marks the main title and false the subtitle.
    connect(edtMainTitle, &TitleEdit::left, m, [m] { m->TitleExit(true); });
    connect(edtSubTitle, &TitleEdit::left, m, [m] { m->TitleExit(false); });
    connect(btnLoadPic, &QPushButton::clicked, this, &BootScreenPage::loadPictureClicked);
    // textActivated fires only on a user choice, so refresh selecting an entry sends nothing back.
    // The face is stored before the change handler runs.
    connect(cbFontMain, &QComboBox::textActivated, m, [m](const QString& face) {
        m->setMainFontList(face);
        m->cbFontMainChange();
    });
    connect(cbFontSub, &QComboBox::textActivated, m, [m](const QString& face) {
        m->setSubFontList(face);
        m->cbFontSubChange();
    });
    connect(m, &BootScreenModel::changed, this, &BootScreenPage::refresh);
    // The first refresh fills the widgets before any change signal has come.
    refresh();

    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(content);
}

void BootScreenPage::refresh()
{
    const BootScreenModel& m = FModel;
    // Example of the cursor rule: the field holds "abcXd" with the cursor at 4, after X. The model
    // gives back "abcd", so the cursor becomes 4 - 5 + 4 = 3, just after "abc".
    const auto setText = [](QLineEdit* edit, const QString& text) {
        // Only a real change: setting the same text would move the cursor.
        if (edit->text() != text) {
            // A title that refused what was just typed, pasted or dropped
            // is shorter by it: the cursor stays behind what was taken.
            const int cursor = edit->cursorPosition() - int(edit->text().size()) + int(text.size());
            // Blocking keeps textChanged and other signals from reaching listeners while the text
            // is replaced.
            const QSignalBlocker blocker(edit);
            edit->setText(text);
            // setText moves the cursor to the end, so the computed position is restored only in
            // the field being typed in. The clamp keeps it within 0..length.
            if (edit->hasFocus())
                edit->setCursorPosition(std::clamp(cursor, 0, int(text.size())));
        }
    };
    // The field's font takes drawingFamily(face), so it shows the title in the family chosen for
    // that face.
    const auto setFamily = [](QWidget* edit, const QString& face) {
        QFont font = edit->font();
        font.setFamily(drawingFamily(face));
        edit->setFont(font);
    };
    // Example: with 3 offered faces and a fourth added by an earlier call, the loop removes the
    // fourth. A face "X" that is not found is then appended at index 3 and selected. An empty face
    // gives index -1, which leaves no entry current.
    const auto setFontList = [](QComboBox* list, const QString& face) {
        // A face the list does not offer (an English name, an installed
        // family from an opened image) is added after the offered ones; a
        // face that nothing draws shows no entry.
        const QSignalBlocker blocker(list);
        const int offered = int(offeredFaceNames().size());
        while (list->count() > offered)
            list->removeItem(offered);
        int index = face.isEmpty() ? -1 : list->findText(face);
        if (index < 0 && !face.isEmpty()) {
            list->addItem(face);
            index = offered;
        }
        list->setCurrentIndex(index);
    };
    {
        // The blockers end with this block; setChecked emits no clicked signal, and the blockers
        // also keep toggled listeners quiet.
        const QSignalBlocker b1(cbNotEnableParam);
        const QSignalBlocker b2(cbUseDefaultScreen);
        cbNotEnableParam->setChecked(m.notEnableParam());
        cbUseDefaultScreen->setChecked(m.useDefaultScreen());
    }
    rgStyleScreen->setItemIndex(m.styleIndex());
    // Whether each control is enabled also comes from the model, so this runs on every change, not
    // only at construction.
    cbUseDefaultScreen->setEnabled(m.useDefaultEnabled());
    setText(edtMainTitle, m.mainTitle());
    setText(edtSubTitle, m.subTitle());
    edtMainTitle->setEnabled(m.titlesEnabled());
    edtSubTitle->setEnabled(m.titlesEnabled());
    setFamily(edtMainTitle, m.mainTitleFont());
    setFamily(edtSubTitle, m.subTitleFont());
    setFontList(cbFontMain, m.mainFontName());
    setFontList(cbFontSub, m.subFontName());
    cbFontMain->setEnabled(m.titlesEnabled());
    cbFontSub->setEnabled(m.titlesEnabled());
    btnLoadPic->setEnabled(m.loadPicEnabled());
}

} // namespace hmk
