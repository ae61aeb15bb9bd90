#pragma once

// The changes from the factory values that the overview list has no row of
// its own for: the servo type, the two hidden fields and the boot-screen
// settings other than the two titles (style, default-screen switch, fonts,
// picture). The list shows them only while it is asked for the changed
// values, each under the group of its page box, so that "只显示已修改"
// misses no value that differs, whether it was typed, opened or taken in
// through a comparison.

#include "DocumentCompare.h"

#include <QList>

namespace hmk {

struct UnlistedChange
{
    Difference difference; // its texts as the comparison words them
    int group = 0;         // index into overviewGroups(): where it is shown
};

// Whether the overview has a row for the item that differs.
bool hasOverviewRow(const Difference& difference);

// The overview group a change is shown under: a parameter's with the rows of
// its page box, a boot-screen setting's with the titles.
int overviewGroupOf(const Difference& difference);

// Every difference of `current` from `factory` (parameters and boot screen,
// as compareDocuments finds them) that has no overview row, in the order of
// compareDocuments.
QList<UnlistedChange> unlistedChanges(const Document& current, const Document& factory);

} // namespace hmk
