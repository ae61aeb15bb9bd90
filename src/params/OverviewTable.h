#pragma once

// The rows of the overview list: fixed row names, grouped much as on the
// pages. A parameter's row is named by its control's label; only the rows
// whose name differs from that label carry a name of their own. Each row names its source: an entry
// of the catalogue, or one of the two boot-screen titles. The list shows only these rows: the servo
// type, the two hidden fields and the other boot-screen settings have none.

#include "Pages.h"
#include "ParamCatalogue.h"

#include <array>

namespace hmk {

struct OverviewGroup
{
    const char* header; // "工艺参数"
    Page page;          // the page a double-clicked row of the group shows

    QString headerText() const; // the header as the list shows it: translated
};

enum class OverviewSource
{
    Parameter,
    MainTitle,
    SubTitle,
};

struct OverviewRow
{
    int group;        // index into overviewGroups(), the row's group ID
    const char* name; // own row name, "Z轴行程"; nullptr: the label of `param`
    OverviewSource source;
    const ParamEntry* param = nullptr; // the catalogue entry of a parameter row

    QString nameText() const; // the row name as the list shows it: translated
};

inline constexpr int OverviewGroupCount = 12;
inline constexpr int OverviewRowCount = 46;

const std::array<OverviewGroup, OverviewGroupCount>& overviewGroups();
const std::array<OverviewRow, OverviewRowCount>& overviewRows();

} // namespace hmk
