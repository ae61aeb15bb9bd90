/*
 * Sorts each difference that compareDocuments finds between two documents into those the overview
 * table has a row for and those it has none for, and gives each of the latter a group to be shown
 * under. unlistedChanges runs both tests on each difference in turn; the tests themselves only
 * read the constant tables overviewRows() and overviewGroups().
 */
#include "OverviewChanges.h"

#include "OverviewTable.h"

namespace hmk {

bool hasOverviewRow(const Difference& difference)
{
    for (const OverviewRow& row : overviewRows()) {
        switch (row.source) {
        case OverviewSource::Parameter:
            if (difference.param && row.param == difference.param)
                return true;
            break;
        // A difference without a param is a boot-screen one, and only the two titles have rows, so
        // the style, fonts and picture come out false here.
        case OverviewSource::MainTitle:
            if (!difference.param && difference.bootItem == BootItem::MainTitle)
                return true;
            break;
        case OverviewSource::SubTitle:
            if (!difference.param && difference.bootItem == BootItem::SubTitle)
                return true;
            break;
        }
    }
    return false;
}

int overviewGroupOf(const Difference& difference)
{
    // A boot-screen change goes to the group of the first row that is not a parameter's: the
    // titles' group, 0 in the table.
    if (!difference.param) {
        for (const OverviewRow& row : overviewRows())
            if (row.source != OverviewSource::Parameter)
                return row.group;
        return 0;
    }
    // The rows of the same box first, then any group of the same page.
    for (const OverviewRow& row : overviewRows())
        if (row.param && row.param->group == difference.param->group)
            return row.group;
    // Reached only when no row shares the box; a Motion box without rows goes to the first Motion
    // group, 2.
    const Page page = difference.param->paramGroup().page;
    for (int g = 0; g < OverviewGroupCount; ++g)
        if (overviewGroups()[g].page == page)
            return g;
    return 0;
}

QList<UnlistedChange> unlistedChanges(const Document& current, const Document& factory)
{
    QList<UnlistedChange> changes;
    for (const Difference& d : compareDocuments(current, factory)) {
        if (!hasOverviewRow(d))
            changes.append({d, overviewGroupOf(d)});
    }
    return changes;
}

} // namespace hmk
