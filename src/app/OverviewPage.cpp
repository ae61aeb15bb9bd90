/*
 * Builds the overview page: a filter bar above a tree view that shows the overview model through
 * the filter model. BuildOverview clears the selection under the FRebuilding guard, then refills
 * the model with the group headers and one row per table entry, each value read from the control
 * that controlOf returns. It then marks the rows against the factory document and applies the
 * bar's filter again. Whenever the filter model resets, changes layout or inserts top-level rows,
 * showGroups makes those headers span the list and opens them. Selection changes leave the page as
 * rowSelected, one signal per row.
 */
#include "OverviewPage.h"

#include "ChoiceGroup.h"
#include "NumericEdit.h"
#include "OverviewFilter.h"
#include "params/OverviewFilterModel.h"
#include "params/OverviewModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace hmk {

namespace {

// The columns' designed widths.
constexpr int NameColumnWidth = 120;
constexpr int ValueColumnWidth = 150;
constexpr int NoteColumnWidth = 450;

} // namespace

OverviewPage::OverviewPage(const HintMap& hints, QWidget* parent)
    : QWidget(parent), FHints(hints), FModel(new OverviewModel(this)),
      FFilterModel(new OverviewFilterModel(this))
{
    FModel->setColumnTitles({tr("参数名称"), tr("参数值"), tr("注释")});
    FFilterModel->setSourceModel(FModel);

    FList = new QTreeView;
    FList->setObjectName(QStringLiteral("lvDesc"));
    FList->setModel(FFilterModel);
    // The names' column is as wide as its longest name needs, at least its
    // designed width (the English names are longer); the notes give way.
    int nameWidth = NameColumnWidth;
    // Example: a longest name 140 pixels wide gives 152, so the name column is 152 and the note
    // column 450 - 32 = 418.
    for (const OverviewRow& row : overviewRows())
        nameWidth =
            std::max(nameWidth, FList->fontMetrics().horizontalAdvance(row.nameText()) + 12);
    FList->setColumnWidth(0, nameWidth);
    FList->setColumnWidth(1, ValueColumnWidth);
    // The note column gives up what the name column gains, keeping the three columns 720 wide
    // together.
    FList->setColumnWidth(2, NoteColumnWidth - (nameWidth - NameColumnWidth));
    // Without a stretching last section the computed note width stays as set.
    FList->header()->setStretchLastSection(false);
    FList->setRootIsDecorated(false);
    FList->setItemsExpandable(false);
    FList->setExpandsOnDoubleClick(false);
    FList->setIndentation(0);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setFrameShape(QFrame::NoFrame);
    FList->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #e3e3e3; border-bottom: 1px solid #e3e3e3;"
        " padding: 1px 2px; }"
        // A style sheet on the items replaces the style's selection colours:
        // give the selected row its own, or its text turns invisible.
        "QTreeView::item:selected { background: #cfe2f8; color: black; }"));
    connect(FList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // A rebuild leaves no row selected without a word.
                if (FRebuilding)
                    return;
                // A selected row yields an index per column; keeping column 0 sends one signal per
                // row.
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0)
                        emit rowSelected(index, false);
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0)
                        emit rowSelected(index, true);
            });
    // A group the filter brings back comes in closed and narrow.
    connect(FFilterModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Only top-level rows are group headers; rows inserted under a group need nothing.
                if (!parent.isValid())
                    showGroups(first, last);
            });
    connect(FFilterModel, &QAbstractItemModel::modelReset, this,
            [this] { showGroups(0, FFilterModel->rowCount() - 1); });
    connect(FFilterModel, &QAbstractItemModel::layoutChanged, this,
            [this] { showGroups(0, FFilterModel->rowCount() - 1); });

    FList->setItemDelegate(new OverviewMarkDelegate(FList));
    FFilter = new OverviewFilterBar(FFilterModel, FList, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FFilter);
    layout->addWidget(FList);
}

void OverviewPage::showGroups(int first, int last)
{
    for (int g = first; g <= last; ++g) {
        FList->setFirstColumnSpanned(g, QModelIndex(), true);
        FList->expand(FFilterModel->index(g, 0));
    }
}

void OverviewPage::BuildOverview(const ControlOf& controlOf, const Document& current,
                                 const Document& factory)
{
    {
        // The rollback puts FRebuilding back to false when the block ends, so only this clearing
        // is silent.
        const QScopedValueRollback quiet(FRebuilding, true);
        FList->selectionModel()->clear();
    }
    FModel->beginRefill();
    for (const OverviewGroup& group : overviewGroups())
        FModel->addGroup(group.headerText());
    for (const OverviewRow& row : overviewRows()) {
        // The casts below rely on controlOf returning the widget type that the row's source and
        // kind imply.
        QWidget* control = controlOf(row);
        // Rows that are not parameters, such as title fields, read a line edit's text.
        if (row.source != OverviewSource::Parameter) {
            AddTextRow(row, static_cast<QLineEdit*>(control));
            continue;
        }
        switch (row.param->kind) {
        case ControlKind::Numeric:
            AddNumberRow(row, static_cast<NumericEdit*>(control));
            break;
        case ControlKind::Choice:
            AddChoiceRow(row, static_cast<ChoiceGroup*>(control));
            break;
        case ControlKind::Address:
            AddTextRow(row, static_cast<QLineEdit*>(control));
            break;
        }
    }
    // Marking follows the last row and comes before endRefill, so the list shows the rows already
    // marked.
    FModel->markRows(current, factory, FHints);
    FModel->endRefill();
    // Applying again keeps the search and the switch in force after a rebuild, and shows or hides
    // the no-changes line for the new marks.
    FFilter->applyFilter();
}

void OverviewPage::addRow(const OverviewRow& row, const QString& value, const QWidget* control)
{
    OverviewItem item;
    item.name = row.nameText();
    item.value = value;
    // The note is found under the hint key stored on the control, which ParamPage sets to the
    // entry's name.
    item.note = FHints.value(control->property(HintKeyProperty).toString());
    // The row's position in the table, by pointer difference; row must be an element of
    // overviewRows() itself, not a copy.
    item.source = int(&row - overviewRows().data());
    FModel->appendRow(row.group, item);
}

void OverviewPage::AddNumberRow(const OverviewRow& row, NumericEdit* control)
{
    addRow(row, generalFormat(control->value()), control);
}

void OverviewPage::AddChoiceRow(const OverviewRow& row, const ChoiceGroup* control)
{
    // A group with nothing selected shows an empty value.
    addRow(row, control->caption(control->itemIndex()), control);
}

void OverviewPage::AddTextRow(const OverviewRow& row, const QLineEdit* control)
{
    addRow(row, control->text(), control);
}

QModelIndex OverviewPage::rowAt(const QPoint& pos) const
{
    const QModelIndex index = FList->indexAt(pos);
    // Group headers are no rows.
    if (!index.isValid() || !index.parent().isValid())
        return {};
    // A point on any cell maps to the same column-0 index, so one row has one identity.
    return index.siblingAtColumn(0);
}

std::optional<Page> OverviewPage::pageOf(const QModelIndex& row) const
{
    const int group = row.data(OverviewModel::GroupIdRole).toInt();
    // A group id outside 0 to OverviewGroupCount-1 gives no page, as does an invalid index.
    if (!row.isValid() || group < 0 || group >= OverviewGroupCount)
        return std::nullopt;
    return overviewGroups()[group].page;
}

} // namespace hmk
