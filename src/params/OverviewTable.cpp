/*
 * Defines the fixed groups and rows of the overview list as constant tables and turns their stored
 * source texts into shown, translated texts. Each parameter row is tied to its catalogue entry at
 * compile time, since row is consteval. A row's group field indexes Groups, and its place in Rows
 * is the source index that overview items keep.
 */
#include "OverviewTable.h"

#include "CatalogueTable.h"

#include <QCoreApplication>

namespace hmk {

namespace {

// A parameter's row, named by the label of its control.
consteval OverviewRow row(int group, std::string_view param)
{
    // A null name makes nameText fall back to the label of the entry's control.
    return {group, nullptr, OverviewSource::Parameter, catalogue_table::entryNamed(param)};
}

// A parameter's row with a name of its own.
consteval OverviewRow row(int group, const char* name, std::string_view param)
{
    return {group, name, OverviewSource::Parameter, catalogue_table::entryNamed(param)};
}

// A title row keeps the boot-screen page's own label as its name and has no param; nameText and
// markOf tell it apart by source.
constexpr OverviewRow title(int group, const char* name, OverviewSource source)
{
    return {group, name, source};
}

// The order here is the group ID the rows use. Several groups share a page: 2 to 4 lead to Motion,
// 7 to 9 to Other, 10 and 11 to SeniorParam, and overviewGroupOf takes the first of these for a
// box without rows.
constexpr std::array<OverviewGroup, OverviewGroupCount> Groups{{
    {QT_TRANSLATE_NOOP("Overview", "开机画面"), Page::BootScreen},
    {QT_TRANSLATE_NOOP("Overview", "工艺参数"), Page::Technics},
    {QT_TRANSLATE_NOOP("Overview", "速度参数"), Page::Motion},
    {QT_TRANSLATE_NOOP("Overview", "复位参数"), Page::Motion},
    {QT_TRANSLATE_NOOP("Overview", "点动参数"), Page::Motion},
    {QT_TRANSLATE_NOOP("Overview", "机械参数"), Page::Machine},
    {QT_TRANSLATE_NOOP("Overview", "网络参数"), Page::Net},
    {QT_TRANSLATE_NOOP("Overview", "报警参数"), Page::Other},
    {QT_TRANSLATE_NOOP("Overview", "寻边参数"), Page::Other},
    {QT_TRANSLATE_NOOP("Overview", "标定参数"), Page::Other},
    {QT_TRANSLATE_NOOP("Overview", "系统参数"), Page::SeniorParam},
    {QT_TRANSLATE_NOOP("Overview", "高级随动参数"), Page::SeniorParam},
}};

// Rows are listed group by group; a row's place here is the source index an OverviewItem keeps, so
// inserting a row shifts the source of every later row.
constexpr std::array<OverviewRow, OverviewRowCount> Rows{{
    title(0, MainTitleLabel, OverviewSource::MainTitle),
    title(0, SubTitleLabel, OverviewSource::SubTitle),

    row(1, "PunchHeight"),
    row(1, "CyrusCoordinate"),
    row(1, "StayCoordinate"),
    row(1, QT_TRANSLATE_NOOP("Overview", "Z轴行程"), "ZRange"),
    row(1, "PunchDelay"),
    row(1, "PunchSpeed"),
    row(1, "FollowType"),

    row(2, "MoveSpeed"),
    row(2, QT_TRANSLATE_NOOP("Overview", "加速度"), "Acceleration"),

    row(3, "ORGWhenPower"),
    row(3, "ReturnStayPosAfterORG"),
    row(3, "ORGSpeed"),
    row(3, "ReturnDistance"),

    row(4, "JogSpeedLow"),
    row(4, "JogSpeedHigh"),
    row(4, QT_TRANSLATE_NOOP("Overview", "软限保护"), "SoftwareLimit"),

    row(5, "LeadScrewThread"),
    row(5, "MaxRPM"),
    row(5, "SpeedGain"),
    row(5, "PulsePerRound"),
    row(5, "ServoDirection"),
    row(5, "EncodeDirection"),
    row(5, "ZLimitInputLogic"),
    row(5, "GenerailInputLogic"),
    row(5, "UseLiftUpInput"),

    row(6, QT_TRANSLATE_NOOP("Overview", "IP地址"), "IPAddress"),
    row(6, "SubnetMask"),
    row(6, QT_TRANSLATE_NOOP("Overview", "网关"), "Gateway"),
    row(6, QT_TRANSLATE_NOOP("Overview", "网络是否开"), "NetEnable"),

    row(7, "HitBoardDelay"),
    row(7, "FollowErrorAlarm"),
    row(7, "FollowErrorDelay"),
    row(7, "LimitAlarm"),

    row(8, "EdgeSensitive"),

    row(9, "CalibrateRange"),
    row(9, "IntelligentCheck"),

    row(10, "Application"),
    row(10, "Language"),
    row(10, "ConfigWord"),
    row(10, "ParameterEncrypt"),

    row(11, "DifferentialConstant"),
    row(11, QT_TRANSLATE_NOOP("Overview", "下行跟随增益"), "FollowGain"),
    row(11, "SpeedFeedforword"),
    row(11, QT_TRANSLATE_NOOP("Overview", "跟随等级"), "FollowLevel"),
}};

} // namespace

QString OverviewGroup::headerText() const
{
    // Translated in the "Overview" context, the one its source text is marked in.
    return QCoreApplication::translate("Overview", header);
}

QString OverviewRow::nameText() const
{
    // The two title rows are named by the boot-screen page's own labels, a
    // parameter's row by its control's label unless it has a name of its own.
    if (source != OverviewSource::Parameter)
        return titleLabelText(name);
    if (!name)
        return param->labelText();
    return QCoreApplication::translate("Overview", name);
}

const std::array<OverviewGroup, OverviewGroupCount>& overviewGroups()
{
    // A static table, so the reference stays valid for the whole run.
    return Groups;
}

const std::array<OverviewRow, OverviewRowCount>& overviewRows()
{
    return Rows;
}

} // namespace hmk
