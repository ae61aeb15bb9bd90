#pragma once

// Reading the overview list lvDesc in tests: its group headers and rows as
// the list shows them (through the filter), each cell's text and marks from
// the model's roles.

#include "params/OverviewModel.h"

#include <QBrush>
#include <QFont>
#include <QTreeView>

namespace hmk {

// A group header or a row of the list, as the list shows it.
class ListRow
{
public:
    ListRow(QTreeView* list, const QModelIndex& index) : list_(list), index_(index) {}

    QModelIndex index() const { return index_; }
    QModelIndex cell(int column) const { return index_.siblingAtColumn(column); }
    QVariant data(int column, int role) const { return cell(column).data(role); }
    QString text(int column) const { return data(column, Qt::DisplayRole).toString(); }
    QFont font(int column) const { return data(column, Qt::FontRole).value<QFont>(); }
    QBrush foreground(int column) const { return data(column, Qt::ForegroundRole).value<QBrush>(); }
    QString toolTip(int column) const { return data(column, Qt::ToolTipRole).toString(); }
    bool isSelected() const { return list_->selectionModel()->isSelected(index_); }
    // Where the list draws it, scrolled into view first.
    QRect rect() const
    {
        list_->scrollTo(index_);
        return list_->visualRect(index_);
    }
    // Lets a ListRow stand where a pointer to a row stood.
    const ListRow* operator->() const { return this; }

private:
    QTreeView* list_;
    QModelIndex index_;
};

// The group headers shown, in order.
inline QList<ListRow> listGroups(QTreeView* list)
{
    QList<ListRow> groups;
    for (int g = 0; g < list->model()->rowCount(); ++g)
        groups.append(ListRow(list, list->model()->index(g, 0)));
    return groups;
}

// The rows shown under a group header, in order.
inline QList<ListRow> listRows(QTreeView* list, const ListRow& group)
{
    QList<ListRow> rows;
    for (int r = 0; r < list->model()->rowCount(group.index()); ++r)
        rows.append(ListRow(list, list->model()->index(r, 0, group.index())));
    return rows;
}

// Every row shown, in order.
inline QList<ListRow> listRows(QTreeView* list)
{
    QList<ListRow> rows;
    for (const ListRow& group : listGroups(list))
        rows += listRows(list, group);
    return rows;
}

// The rows shown with this name (group headers are no rows).
inline QList<ListRow> findListRows(QTreeView* list, const QString& name)
{
    QList<ListRow> found;
    for (const ListRow& row : listRows(list))
        if (row.text(0) == name)
            found.append(row);
    return found;
}

// The row shown with this name; the test stops when there is none.
inline ListRow listRow(QTreeView* list, const QString& name)
{
    const QList<ListRow> found = findListRows(list, name);
    if (found.isEmpty())
        qFatal("no overview row %s", qPrintable(name));
    return found.constFirst();
}

} // namespace hmk
