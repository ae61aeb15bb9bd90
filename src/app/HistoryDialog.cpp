/*
 * Shows the kept versions of a file in a three-column list and records which version the user
 * picked and what to do with it. The compare and restore buttons, and a double-click, all go
 * through choose(), which stores the action with the current row's index in FChoice and accepts.
 * The close button only rejects, so FChoice stays as it was. Rows are added in the order given and
 * never sorted, so a list index is also the index into the caller's rows.
 */
#include "HistoryDialog.h"

#include "CompareDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hmk {

HistoryDialog::HistoryDialog(const QString& file, const QList<Dialogs::HistoryRow>& rows,
                             QWidget* parent)
    : QDialog(parent), FList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("dlgHistory"));
    setWindowTitle(tr("历史版本"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        tr("“%1”每次被保存替换前的内容，最近的在前：").arg(QDir::toNativeSeparators(file)), this);
    label->setObjectName(QStringLiteral("lblHistoryFile"));
    label->setWordWrap(true);
    layout->addWidget(label);

    FList->setObjectName(QStringLiteral("lvHistory"));
    FList->setColumnCount(3);
    FList->setHeaderLabels(
        {tr("替换时间"), tr("大小（字节）"), tr("校验和（文件头、开机画面、参数）")});
    FList->setRootIsDecorated(false);
    FList->setIndentation(0);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const Dialogs::HistoryRow& row : rows)
        new QTreeWidgetItem(FList, {row.time, row.size, row.checksums});
    // Room between the columns, which their contents alone would not leave.
    for (int column = 0; column < 2; ++column) {
        FList->resizeColumnToContents(column);
        // Widths: each of the first two columns gets 18 pixels more than its contents; the
        // checksum column takes what is left.
        FList->setColumnWidth(column, FList->columnWidth(column) + 18);
    }
    FList->header()->setStretchLastSection(true);
    layout->addWidget(FList, 1);

    auto* buttons = new QDialogButtonBox(this);
    FCompare = buttons->addButton(tr("与窗口对比"), QDialogButtonBox::ActionRole);
    FCompare->setObjectName(QStringLiteral("btnHistoryCompare"));
    FRestore = buttons->addButton(tr("恢复到窗口"), QDialogButtonBox::ActionRole);
    FRestore->setObjectName(QStringLiteral("btnHistoryRestore"));
    QPushButton* close = buttons->addButton(translated(CloseCaption), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnCloseHistory"));
    close->setDefault(true);
    connect(FCompare, &QPushButton::clicked, this, [this] { choose(Dialogs::HistoryCompare); });
    connect(FRestore, &QPushButton::clicked, this, [this] { choose(Dialogs::HistoryRestore); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The two commands act on the selected version: the newest at first.
    const auto selectionChanged = [this] {
        // The current item can stay set after a ctrl-click deselects it, so selection is checked
        // as well.
        const bool selected = FList->currentItem() && FList->currentItem()->isSelected();
        FCompare->setEnabled(selected);
        FRestore->setEnabled(selected);
    };
    connect(FList, &QTreeWidget::itemSelectionChanged, this, selectionChanged);
    connect(FList, &QTreeWidget::itemDoubleClicked, this,
            [this] { choose(Dialogs::HistoryCompare); });
    // Selects the newest version at first, which enables both commands; with no rows they stay
    // disabled.
    if (FList->topLevelItemCount() > 0)
        FList->setCurrentItem(FList->topLevelItem(0));
    // Called once by hand so that the buttons are right even when no selection signal fires, as
    // with an empty list.
    selectionChanged();
    // 170 pixels plus 24 per row, at most 560: 3 rows give 242, while 20 rows would give 650 and
    // are capped.
    resize(620, std::min(170 + 24 * int(rows.size()), 560));
}

void HistoryDialog::choose(Dialogs::HistoryAction action)
{
    QTreeWidgetItem* item = FList->currentItem();
    // Guards against no current item, though the commands are disabled then.
    if (!item)
        return;
    FChoice = {action, FList->indexOfTopLevelItem(item)};
    accept();
}

} // namespace hmk
