/*
 * Lays out one page of parameter controls: a group box for each parameter group of the page,
 * stacked above a stretch, each a grid of label, control and unit rows. A control is made for each
 * catalogue entry whose group is on the page, chosen by its kind. Each control is kept in
 * FControls under paramIndex; entries of other pages leave their slots null. readValues and
 * writeValues walk the catalogue and copy between those controls and a ParamValues array, picking
 * the number, choice or text field by kind and skipping null slots.
 */
#include "ParamPage.h"

#include "AddressEdit.h"
#include "ChoiceGroup.h"
#include "NumericEdit.h"
#include "WindowParts.h"
#include "image/Text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace hmk {

namespace {

// The label and unit rules, in the interface's language.
constexpr Text LabelRule = HMK_TEXT("Window", "%1：");
constexpr Text UnitRule = HMK_TEXT("Window", "（单位：%1）");

} // namespace

QString labelText(const char* word)
{
    return translated(LabelRule).arg(titleLabelText(word));
}

QString labelText(const ParamEntry& entry)
{
    return translated(LabelRule).arg(entry.labelText());
}

QString unitText(const ParamEntry& entry)
{
    // An entry with an empty unit string gets no unit text at all, not the rule with nothing in
    // it.
    if (!*entry.unit)
        return {};
    return translated(UnitRule).arg(QString::fromUtf8(entry.unit));
}

ParamPage::ParamPage(Page page, QWidget* parent) : QWidget(parent), FPage(page)
{
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(16, 12, 16, 12);
    pageLayout->setSpacing(12);
    pageLayout->addStretch();

    // Zero-initialised, so the grids of groups on other pages stay null, and the catalogue loop
    // skips their entries.
    std::array<QGridLayout*, ParamGroupCount> boxes{};
    for (int g = 0; g < ParamGroupCount; ++g) {
        if (paramGroups()[g].page != page)
            continue;
        auto* box = new QGroupBox(paramGroups()[g].boxText(), this);
        box->setMinimumWidth(480);
        boxes[g] = new QGridLayout(box);
        boxes[g]->setContentsMargins(16, 12, 16, 12);
        boxes[g]->setHorizontalSpacing(10);
        // Column 0 holds labels at least 110 wide, 1 the control, 2 the unit; column 3 takes up
        // the extra width.
        boxes[g]->setColumnMinimumWidth(0, 110);
        boxes[g]->setColumnStretch(3, 1);
        // Inserted before the trailing stretch, so the boxes sit at the top in group order.
        pageLayout->insertWidget(pageLayout->count() - 1, box, 0, Qt::AlignLeft);
    }

    for (const ParamEntry& entry : catalogue()) {
        QGridLayout* grid = boxes[entry.group];
        if (!grid)
            continue;
        QWidget* box = grid->parentWidget();
        const QString name = entry.nameText();
        // Entries are added as new grid rows in catalogue order.
        const int row = grid->rowCount();

        QWidget* control = createControl(entry, box);
        // The hint key: OverviewPage reads this property back to find a row's note.
        control->setProperty(HintKeyProperty, name);
        FControls[paramIndex(entry)] = control;

        QLabel* label = addLabel(entry.labelControl ? QString::fromLatin1(entry.labelControl)
                                                    : QStringLiteral("lbl") + name,
                                 labelText(entry), box);
        grid->addWidget(label, row, 0);
        // A choice group spans columns 1 to 3, into the stretching column, so its captions can use
        // the width.
        grid->addWidget(control, row, 1, 1, entry.kind == ControlKind::Choice ? 3 : 1);
        QLabel* unit = nullptr;
        if (*entry.unit) {
            unit = addLabel(QStringLiteral("lbl") + name + QStringLiteral("Unit"), unitText(entry),
                            box);
            grid->addWidget(unit, row, 2);
        }
        // Hidden entries still have their control made and stored, so readValues and writeValues
        // carry their values.
        if (entry.hidden) {
            for (QWidget* w : {static_cast<QWidget*>(label), control, static_cast<QWidget*>(unit)})
                if (w)
                    w->hide();
        }
    }
}

QWidget* ParamPage::createControl(const ParamEntry& entry, QWidget* box)
{
    switch (entry.kind) {
    case ControlKind::Numeric: {
        auto* edit = new NumericEdit(entry, box);
        edit->setFixedWidth(120);
        return edit;
    }
    case ControlKind::Choice: {
        QStringList captions;
        for (int i = 0; i < entry.choiceCount(); ++i)
            captions << entry.choiceText(i);
        auto* group = new ChoiceGroup(captions, box);
        group->setObjectName(QString::fromLatin1(entry.control));
        group->setItemIndex(entry.formValue);
        return group;
    }
    case ControlKind::Address: {
        auto* edit = new AddressEdit(box);
        edit->setObjectName(QString::fromLatin1(entry.control));
        edit->setText(QString::fromLatin1(entry.addressDefault));
        edit->setFixedWidth(120);
        return edit;
    }
    }
    return nullptr;
}

QWidget* ParamPage::control(const ParamEntry& entry) const
{
    return FControls[paramIndex(entry)];
}

void ParamPage::readValues(ParamValues& values) const
{
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        // A null slot is an entry that belongs to another page.
        if (!FControls[i])
            continue;
        switch (entry.kind) {
        case ControlKind::Numeric:
            values[i].number = static_cast<NumericEdit*>(FControls[i])->value();
            break;
        case ControlKind::Choice:
            values[i].choice = static_cast<ChoiceGroup*>(FControls[i])->itemIndex();
            break;
        case ControlKind::Address:
            values[i].text = static_cast<QLineEdit*>(FControls[i])->text();
            break;
        }
    }
}

void ParamPage::writeValues(const ParamValues& values)
{
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        if (!FControls[i])
            continue;
        switch (entry.kind) {
        case ControlKind::Numeric:
            static_cast<NumericEdit*>(FControls[i])->setValue(values[i].number);
            break;
        case ControlKind::Choice:
            static_cast<ChoiceGroup*>(FControls[i])->setItemIndex(values[i].choice);
            break;
        case ControlKind::Address:
            static_cast<QLineEdit*>(FControls[i])->setText(values[i].text);
            break;
        }
    }
}

} // namespace hmk
