#include "OverviewTable.h"

#include "CatalogueTable.h"

#include <QCoreApplication>

namespace hmk {

namespace {

consteval OverviewRow row(int group, const char* name, std::string_view param)
{
    return {group, name, OverviewSource::Parameter, catalogue_table::entryNamed(param)};
}

constexpr OverviewRow title(int group, const char* name, OverviewSource source)
{
    return {group, name, source};
}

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

constexpr std::array<OverviewRow, OverviewRowCount> Rows{{
    title(0, MainTitleLabel, OverviewSource::MainTitle),
    title(0, SubTitleLabel, OverviewSource::SubTitle),

    row(1, QT_TRANSLATE_NOOP("Overview", "穿孔高度"), "PunchHeight"),
    row(1, QT_TRANSLATE_NOOP("Overview", "回中坐标"), "CyrusCoordinate"),
    row(1, QT_TRANSLATE_NOOP("Overview", "停靠坐标"), "StayCoordinate"),
    row(1, QT_TRANSLATE_NOOP("Overview", "Z轴行程"), "ZRange"),
    row(1, QT_TRANSLATE_NOOP("Overview", "穿孔延时"), "PunchDelay"),
    row(1, QT_TRANSLATE_NOOP("Overview", "渐进速度"), "PunchSpeed"),
    row(1, QT_TRANSLATE_NOOP("Overview", "跟随方式"), "FollowType"),

    row(2, QT_TRANSLATE_NOOP("Overview", "空移速度"), "MoveSpeed"),
    row(2, QT_TRANSLATE_NOOP("Overview", "加速度"), "Acceleration"),

    row(3, QT_TRANSLATE_NOOP("Overview", "上电是否复位"), "ORGWhenPower"),
    row(3, QT_TRANSLATE_NOOP("Overview", "复位后回停靠"), "ReturnStayPosAfterORG"),
    row(3, QT_TRANSLATE_NOOP("Overview", "复位速度"), "ORGSpeed"),
    row(3, QT_TRANSLATE_NOOP("Overview", "返回距离"), "ReturnDistance"),

    row(4, QT_TRANSLATE_NOOP("Overview", "手动低速"), "JogSpeedLow"),
    row(4, QT_TRANSLATE_NOOP("Overview", "手动高速"), "JogSpeedHigh"),
    row(4, QT_TRANSLATE_NOOP("Overview", "软限保护"), "SoftwareLimit"),

    row(5, QT_TRANSLATE_NOOP("Overview", "丝杆螺距"), "LeadScrewThread"),
    row(5, QT_TRANSLATE_NOOP("Overview", "转速上限"), "MaxRPM"),
    row(5, QT_TRANSLATE_NOOP("Overview", "速度增益"), "SpeedGain"),
    row(5, QT_TRANSLATE_NOOP("Overview", "每转脉冲数"), "PulsePerRound"),
    row(5, QT_TRANSLATE_NOOP("Overview", "伺服方向"), "ServoDirection"),
    row(5, QT_TRANSLATE_NOOP("Overview", "编码器方向"), "EncodeDirection"),
    row(5, QT_TRANSLATE_NOOP("Overview", "限位输入逻辑"), "ZLimitInputLogic"),
    row(5, QT_TRANSLATE_NOOP("Overview", "通用输入逻辑"), "GenerailInputLogic"),
    row(5, QT_TRANSLATE_NOOP("Overview", "启用上抬信号"), "UseLiftUpInput"),

    row(6, QT_TRANSLATE_NOOP("Overview", "IP地址"), "IPAddress"),
    row(6, QT_TRANSLATE_NOOP("Overview", "子网掩码"), "SubnetMask"),
    row(6, QT_TRANSLATE_NOOP("Overview", "网关"), "Gateway"),
    row(6, QT_TRANSLATE_NOOP("Overview", "网络是否开"), "NetEnable"),

    row(7, QT_TRANSLATE_NOOP("Overview", "碰板报警延时"), "HitBoardDelay"),
    row(7, QT_TRANSLATE_NOOP("Overview", "跟随误差报警"), "FollowErrorAlarm"),
    row(7, QT_TRANSLATE_NOOP("Overview", "跟随误差延时"), "FollowErrorDelay"),
    row(7, QT_TRANSLATE_NOOP("Overview", "上下限位报警"), "LimitAlarm"),

    row(8, QT_TRANSLATE_NOOP("Overview", "入边敏感"), "EdgeSensitive"),

    row(9, QT_TRANSLATE_NOOP("Overview", "标定范围"), "CalibrateRange"),
    row(9, QT_TRANSLATE_NOOP("Overview", "智能碰板检测"), "IntelligentCheck"),

    row(10, QT_TRANSLATE_NOOP("Overview", "应用场合"), "Application"),
    row(10, QT_TRANSLATE_NOOP("Overview", "语言选择"), "Language"),
    row(10, QT_TRANSLATE_NOOP("Overview", "用户配置字"), "ConfigWord"),
    row(10, QT_TRANSLATE_NOOP("Overview", "参数加密"), "ParameterEncrypt"),

    row(11, QT_TRANSLATE_NOOP("Overview", "微分时间常数"), "DifferentialConstant"),
    row(11, QT_TRANSLATE_NOOP("Overview", "下行跟随增益"), "FollowGain"),
    row(11, QT_TRANSLATE_NOOP("Overview", "速度前馈系数"), "SpeedFeedforword"),
    row(11, QT_TRANSLATE_NOOP("Overview", "跟随等级"), "FollowLevel"),
}};

} // namespace

QString OverviewGroup::headerText() const
{
    return QCoreApplication::translate("Overview", header);
}

QString OverviewRow::nameText() const
{
    // The two title rows are named by the boot-screen page's own labels.
    if (source != OverviewSource::Parameter)
        return titleLabelText(name);
    return QCoreApplication::translate("Overview", name);
}

const std::array<OverviewGroup, OverviewGroupCount>& overviewGroups()
{
    return Groups;
}

const std::array<OverviewRow, OverviewRowCount>& overviewRows()
{
    return Rows;
}

} // namespace hmk
