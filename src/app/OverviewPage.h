#pragma once

// The overview page: the list lvDesc with one row per overview row of the
// core's table, under its group's header. A row shows its name, the value
// its control holds and its hint; the window builds the list again whenever
// the page is entered or the values change underneath. The rows live in the
// core's overview model; the find-and-filter bar filters them through the
// overview filter; the list only shows them.

#include "WindowParts.h"
#include "params/DocumentCompare.h"
#include "params/OverviewTable.h"

#include <QModelIndex>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QTreeView;

namespace hmk {

class ChoiceGroup;
class NumericEdit;
class OverviewFilterBar;
class OverviewFilterModel;
class OverviewModel;

class OverviewPage : public QWidget
{
    Q_OBJECT
public:
    // The notes of the rows are read from `hints`, which outlives the page.
    explicit OverviewPage(const HintMap& hints, QWidget* parent = nullptr);

    QTreeView* lvDesc() const { return FList; }
    // The find-and-filter bar above the list.
    OverviewFilterBar* filterBar() const { return FFilter; }
    // Every row, shown or not, and the rows as the list shows them.
    OverviewModel* model() const { return FModel; }
    OverviewFilterModel* filter() const { return FFilterModel; }

    // The control a row reads its value from: a parameter control or a title
    // field.
    using ControlOf = std::function<QWidget*(const OverviewRow&)>;
    // Empties the list and fills it anew, every row with its control's
    // value, and marks the rows against `factory` (`current` is what the
    // controls hold). The list is left with no row selected.
    void BuildOverview(const ControlOf& controlOf, const Document& current,
                       const Document& factory);
    // Each appends the row of the table to its group, with the value its
    // control holds.
    void AddNumberRow(const OverviewRow& row, NumericEdit* control);
    void AddChoiceRow(const OverviewRow& row, const ChoiceGroup* control);
    void AddTextRow(const OverviewRow& row, const QLineEdit* control);

    // The row at a point of the list's viewport (an index of the list's
    // model, column 0); invalid on a group header or where there is no row.
    QModelIndex rowAt(const QPoint& pos) const;
    // The page a row leads to.
    std::optional<Page> pageOf(const QModelIndex& row) const;

signals:
    // A row lost (false) or gained (true) the selection; the one that loses
    // it reports first. `row` is an index of the list's model, column 0.
    void rowSelected(const QModelIndex& row, bool selected);

private:
    void addRow(const OverviewRow& row, const QString& value, const QWidget* control);
    // Group headers span the list and are always open.
    void showGroups(int first, int last);

    const HintMap& FHints;
    OverviewModel* FModel = nullptr;
    OverviewFilterModel* FFilterModel = nullptr;
    QTreeView* FList = nullptr;
    OverviewFilterBar* FFilter = nullptr;
    bool FRebuilding = false;
};

} // namespace hmk
