/*
 * Builds the compare command's two dialogs. askCompareSource shows a question box with one accept
 * button per source, leaving out the disk-file source when there is no file. It maps the clicked
 * button back to that source's index. DifferencesDialog lists the given rows, each with a check
 * box in its first column, and adds buttons to check all or none. checkedRows returns the checked
 * rows' indices in list order, which is the order the rows were given.
 */
#include "CompareDialog.h"

#include "WindowParts.h"
#include "params/ConfigOpener.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hmk {

namespace {

constexpr Text CancelCaption = HMK_TEXT("Window", "取消");

} // namespace

int askCompareSource(QWidget* parent, bool diskFile)
{
    QMessageBox box(QMessageBox::Question, translated(ToolTitle), translated(CompareQuestion),
                    QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("dlgCompareSource"));
    std::array<QAbstractButton*, CompareSourceCaptions.size()> buttons{};
    // The captions follow CompareSource with the disk source last, so a count of CompareDisk
    // leaves out only that button.
    const int count = diskFile ? int(buttons.size()) : Dialogs::CompareDisk;
    for (int i = 0; i < count; ++i)
        buttons[i] = box.addButton(translated(CompareSourceCaptions[i]), QMessageBox::AcceptRole);
    // The first source is the default button.
    box.setDefaultButton(static_cast<QPushButton*>(buttons[0]));
    box.button(QMessageBox::Cancel)->setText(translated(CancelCaption));
    box.exec();
    // Cancel or closing the box matches no source button, which gives CompareCancelled.
    for (int i = 0; i < count; ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    return Dialogs::CompareCancelled;
}

DifferencesDialog::DifferencesDialog(const QString& title, const QString& note,
                                     const QList<Dialogs::DifferenceRow>& rows, QWidget* parent)
    : QDialog(parent), FList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("dlgDifferences"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    if (!note.isEmpty()) {
        auto* label = new QLabel(note, this);
        label->setObjectName(QStringLiteral("lblCompareNote"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }

    FList->setObjectName(QStringLiteral("lvDifferences"));
    FList->setColumnCount(3);
    FList->setHeaderLabels({tr("参数名称"), tr("当前值"), tr("对比值")});
    FList->setRootIsDecorated(false);
    FList->setIndentation(0);
    // Rows are never selected; only their check boxes respond.
    FList->setSelectionMode(QAbstractItemView::NoSelection);
    // The columns share the list's width, whatever the dialog's size.
    FList->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (const Dialogs::DifferenceRow& row : rows) {
        // The unit follows both values after a space, and never the name.
        const auto withUnit = [&row](const QString& value) {
            return row.unit.isEmpty() ? value : value + QLatin1Char(' ') + row.unit;
        };
        auto* item =
            new QTreeWidgetItem(FList, {row.name, withUnit(row.ours), withUnit(row.theirs)});
        // The rows can be checked but not edited or selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The value columns get tooltips with their full text, since the stretched columns can
        // clip it.
        for (int c = 1; c < 3; ++c)
            item->setToolTip(c, item->text(c));
    }
    layout->addWidget(FList, 1);

    auto* buttons = new QDialogButtonBox(this);
    const auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < FList->topLevelItemCount(); ++i)
            FList->topLevelItem(i)->setCheckState(0, state);
    };
    QPushButton* all =
        buttons->addButton(translated(SelectAllCaption), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("btnCheckAll"));
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    QPushButton* none =
        buttons->addButton(translated(SelectNoneCaption), QDialogButtonBox::ActionRole);
    none->setObjectName(QStringLiteral("btnCheckNone"));
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    QPushButton* take =
        buttons->addButton(translated(TakeSelectedCaption), QDialogButtonBox::AcceptRole);
    take->setObjectName(QStringLiteral("btnTakeSelected"));
    QPushButton* close = buttons->addButton(translated(CloseCaption), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnCloseDifferences"));
    // Close is the default button, so Enter closes the dialog without taking anything.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The height is 160 plus 24 per row, capped at 560: 5 rows give 280, and 17 rows would give
    // 568, so they get 560.
    resize(560, std::min(160 + 24 * int(rows.size()), 560));
}

QList<int> DifferencesDialog::checkedRows() const
{
    // A row counts only when its check box is fully checked.
    QList<int> rows;
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        if (FList->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << i;
    return rows;
}

} // namespace hmk
