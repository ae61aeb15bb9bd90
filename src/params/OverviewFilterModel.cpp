#include "OverviewFilterModel.h"

#include "OverviewModel.h"

namespace hmk {

OverviewFilterModel::OverviewFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // A group is shown while one of its rows is: the filter accepts rows,
    // never headers, and the headers follow their rows.
    setRecursiveFilteringEnabled(true);
}

void OverviewFilterModel::setSearchText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == FSearch)
        return;
    FSearch = trimmed;
    invalidateFilter();
}

void OverviewFilterModel::setOnlyChanged(bool only)
{
    if (only == FOnlyChanged)
        return;
    FOnlyChanged = only;
    invalidateFilter();
}

bool OverviewFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A group header on its own matches nothing.
    if (!sourceParent.isValid())
        return false;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (FOnlyChanged && !row.data(OverviewModel::ChangedRole).toBool())
        return false;
    if (!FOnlyChanged && row.data(OverviewModel::UnlistedRole).toBool())
        return false;
    if (FSearch.isEmpty())
        return true;
    for (int c = 0; c < OverviewModel::ColumnCount; ++c) {
        if (sourceModel()
                ->index(sourceRow, c, sourceParent)
                .data()
                .toString()
                .contains(FSearch, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace hmk
