/*
 * Builds the parameter catalogue at compile time. The builders num, whole, choice and address each
 * make a ParamEntry of one control kind. The modifiers take an entry by value and return a copy
 * with one field changed, so they wrap builder calls and can be nested. Groups gives each group
 * its page and translatable title. Catalogue lists the entries in group order, each tied to a
 * layout offset. entryNamed looks an entry up by name while compiling, so the caller gets a
 * pointer into the constant table.
 */
#pragma once

// The catalogue's table itself, for the files of the core that must name an
// entry while they are compiled (the overview table). Everyone else walks it
// through catalogue() in ParamCatalogue.h.

#include "ParamCatalogue.h"
#include "image/ImageLayout.h"

#include <QtGlobal>
#include <string_view>

namespace hmk::catalogue_table {

namespace L = layout;
using F = NumberFormat;

// Units shown beside a field. None, the empty unit, is also what every choice and address entry
// carries.
constexpr const char* MM = "mm";
constexpr const char* MS = "ms";
constexpr const char* MMS = "mm/s";
constexpr const char* None = "";

// The enumerators are listed in the same order as Groups, so each one's value is the position of
// the group of its name there; Technics is 0 and Follow is 10.
enum Group
{
    Technics,
    Speed,
    ORG,
    Jog,
    Machine,
    Net,
    Alarm,
    Edge,
    Calibrate,
    System,
    Follow,
};

// Limits and defaults are written in thousandths: 3000 is 3.0.
constexpr ParamEntry num(const char* name, Group group, const char* control, const char* label,
                         const char* unit, int offset, NumberFormat format, Thousandths min,
                         Thousandths max, Thousandths loaderDefault, Thousandths formValue)
{
    // The first seven fields are given in order. The numeric ones are set one by one afterwards,
    // and every other field keeps the value ParamEntry gives it.
    ParamEntry e{name, group, ControlKind::Numeric, control, label, unit, offset};
    e.format = format;
    e.min = min;
    e.max = max;
    e.loaderDefault = loaderDefault;
    e.formValue = formValue;
    return e;
}

// Whole-number fields, with limits and defaults in units.
constexpr ParamEntry whole(const char* name, Group group, const char* control, const char* label,
                           const char* unit, int offset, qint64 min, qint64 max,
                           qint64 loaderDefault, qint64 formValue)
{
    // Each whole-unit value is multiplied by 1000 in qint64 before it becomes thousandths.
    // MaxRPM's range of 100 to 9000 becomes 100000 to 9000000, and ServoDirection's 0 to 1 becomes
    // 0 to 1000.
    return num(name, group, control, label, unit, offset, F::Whole, min * 1000, max * 1000,
               loaderDefault * 1000, formValue * 1000);
}

// Unlike num, loaderDefault and formValue here are choice indices, not thousandths. A list of two
// choices leaves the third element of the array a null pointer, as std::array value-initializes
// the elements not given.
constexpr ParamEntry choice(const char* name, Group group, const char* control, const char* label,
                            int offset, std::array<const char*, 3> choices, int loaderDefault,
                            int formValue)
{
    // No unit and no numeric limits are set, so those fields keep ParamEntry's defaults.
    ParamEntry e{name, group, ControlKind::Choice, control, label, None, offset};
    e.choices = choices;
    e.loaderDefault = loaderDefault;
    e.formValue = formValue;
    return e;
}

// Always in the Net group. The default is kept as the address text itself, not as a number.
constexpr ParamEntry address(const char* name, const char* control, const char* label, int offset,
                             const char* value)
{
    ParamEntry e{name, Net, ControlKind::Address, control, label, None, offset};
    e.addressDefault = value;
    return e;
}

// The mask takes 255 in every part, where an address takes at most 254.
constexpr ParamEntry subnetMask(ParamEntry e)
{
    // SubnetMask is the only entry wrapped in this.
    e.subnetMask = true;
    return e;
}

// Marks the entry hidden. FollowSpeed and IntegrationConstant are the two entries wrapped in it;
// they keep their offsets, limits and defaults like any other.
constexpr ParamEntry hidden(ParamEntry e)
{
    e.hidden = true;
    return e;
}

// Clears hasHint. ServoType is the only entry that uses it.
constexpr ParamEntry unhinted(ParamEntry e)
{
    e.hasHint = false;
    return e;
}

// Only FollowLevel sets a length, 9.
constexpr ParamEntry maxLength(ParamEntry e, int length)
{
    e.maxLength = length;
    return e;
}

// Only FollowGain names a label control, "lblMaxDeceleration", beside its own edtFollowGain.
constexpr ParamEntry labelControl(ParamEntry e, const char* name)
{
    e.labelControl = name;
    return e;
}

// Several groups share a page: Speed, ORG and Jog all go to Page::Motion, and System and Follow
// both go to Page::SeniorParam. QT_TRANSLATE_NOOP only marks each title for lupdate; the stored
// value is the Chinese source, which is translated when shown.
inline constexpr std::array<ParamGroup, ParamGroupCount> Groups{{
    {"Technics", Page::Technics, QT_TRANSLATE_NOOP("Catalogue", "工艺参数")},
    {"Speed", Page::Motion, QT_TRANSLATE_NOOP("Catalogue", "速度参数")},
    {"ORG", Page::Motion, QT_TRANSLATE_NOOP("Catalogue", "复位参数")},
    {"Jog", Page::Motion, QT_TRANSLATE_NOOP("Catalogue", "点动参数")},
    {"Machine", Page::Machine, QT_TRANSLATE_NOOP("Catalogue", "机械参数")},
    {"Net", Page::Net, QT_TRANSLATE_NOOP("Catalogue", "网络参数")},
    {"Alarm", Page::Other, QT_TRANSLATE_NOOP("Catalogue", "报警参数")},
    {"Edge", Page::Other, QT_TRANSLATE_NOOP("Catalogue", "寻边参数")},
    {"Calibrate", Page::Other, QT_TRANSLATE_NOOP("Catalogue", "标定参数")},
    {"System", Page::SeniorParam, QT_TRANSLATE_NOOP("Catalogue", "系统设置")},
    {"Follow", Page::SeniorParam, QT_TRANSLATE_NOOP("Catalogue", "高级随动参数")},
}};

// Entries follow the order of Groups. Numeric limits and defaults are in thousandths; for example
// PunchHeight runs from 200 to 10000, that is 0.2 to 10.0 mm, with 3000, that is 3.0 mm, as both
// defaults. Loader default and form value may differ: IntelligentCheck has 0 and 1, and
// FollowLevel has 5 and 13.
inline constexpr std::array<ParamEntry, ParamCount> Catalogue{{
    num("PunchHeight", Technics, "edtPunchHeight", QT_TRANSLATE_NOOP("Catalogue", "穿孔高度"), MM,
        L::PunchHeight, F::TwoDecimals, 200, 10000, 3000, 3000),
    num("CyrusCoordinate", Technics, "edtCyrusCoordinate",
        QT_TRANSLATE_NOOP("Catalogue", "回中坐标"), MM, L::CyrusCoordinate, F::TwoDecimals, 0, 0, 0,
        0),
    num("StayCoordinate", Technics, "edtStayCoordinate", QT_TRANSLATE_NOOP("Catalogue", "停靠坐标"),
        MM, L::StayCoordinate, F::TwoDecimals, 0, 0, 0, 0),
    num("ZRange", Technics, "edtZRange", QT_TRANSLATE_NOOP("Catalogue", "Z  轴行程"), MM, L::ZRange,
        F::TwoDecimals, 0, 999990, 999999, 999990),
    choice("FollowType", Technics, "rgFollowType", QT_TRANSLATE_NOOP("Catalogue", "跟随方式"),
           L::FollowType,
           {QT_TRANSLATE_NOOP("Catalogue", "直接切割"), QT_TRANSLATE_NOOP("Catalogue", "分段穿孔"),
            QT_TRANSLATE_NOOP("Catalogue", "渐进穿孔")},
           0, 0),
    whole("PunchDelay", Technics, "edtPunchDelay", QT_TRANSLATE_NOOP("Catalogue", "穿孔延时"), MS,
          L::PunchDelay, 0, 9999, 0, 0),
    num("PunchSpeed", Technics, "edtPunchSpeed", QT_TRANSLATE_NOOP("Catalogue", "渐进速度"), MMS,
        L::PunchSpeed, F::OneDecimal, 100, 99999, 5000, 5000),

    whole("MoveSpeed", Speed, "edtMoveSpeed", QT_TRANSLATE_NOOP("Catalogue", "空移速度"), MMS,
          L::MoveSpeed, 1, 999, 200, 200),
    hidden(whole("FollowSpeed", Speed, "edtFollowSpeed", QT_TRANSLATE_NOOP("Catalogue", "随动速度"),
                 MMS, L::FollowSpeed, 1, 400, 100, 100)),
    whole("Acceleration", Speed, "edtAcceleration", QT_TRANSLATE_NOOP("Catalogue", "加  速  度"),
          "mm/s²", L::Acceleration, 1, 9999, 2000, 2000),

    choice("ORGWhenPower", ORG, "rgORGWhenPower", QT_TRANSLATE_NOOP("Catalogue", "上电是否复位"),
           L::ORGWhenPower,
           {QT_TRANSLATE_NOOP("Catalogue", "否"), QT_TRANSLATE_NOOP("Catalogue", "是")}, 0, 0),
    choice("ReturnStayPosAfterORG", ORG, "rgReturnStayPos",
           QT_TRANSLATE_NOOP("Catalogue", "复位后回停靠"), L::ReturnStayPosAfterORG,
           {QT_TRANSLATE_NOOP("Catalogue", "否"), QT_TRANSLATE_NOOP("Catalogue", "是")}, 1, 1),
    whole("ORGSpeed", ORG, "edtORGSpeed", QT_TRANSLATE_NOOP("Catalogue", "复位速度"), MMS,
          L::ORGSpeed, 2, 300, 50, 50),
    num("ReturnDistance", ORG, "edtReturnDistance", QT_TRANSLATE_NOOP("Catalogue", "返回距离"), MM,
        L::ReturnDistance, F::OneDecimal, 1, 99999, 3000, 3000),

    whole("JogSpeedLow", Jog, "edtJogSpeedLow", QT_TRANSLATE_NOOP("Catalogue", "手动低速"), MMS,
          L::JogSpeedLow, 1, 999, 10, 10),
    whole("JogSpeedHigh", Jog, "edtJogSpeedHigh", QT_TRANSLATE_NOOP("Catalogue", "手动高速"), MMS,
          L::JogSpeedHigh, 1, 999, 50, 50),
    choice("SoftwareLimit", Jog, "rgSoftwareLimit", QT_TRANSLATE_NOOP("Catalogue", "限位保护"),
           L::SoftwareLimit,
           {QT_TRANSLATE_NOOP("Catalogue", "关闭"), QT_TRANSLATE_NOOP("Catalogue", "开启")}, 1, 1),

    num("LeadScrewThread", Machine, "edtLeadScrewThread",
        QT_TRANSLATE_NOOP("Catalogue", "丝杆螺距"), MM, L::LeadScrewThread, F::ThreeDecimals, 1,
        99999, 5000, 5000),
    whole("MaxRPM", Machine, "edtMaxRPM", QT_TRANSLATE_NOOP("Catalogue", "转速上限"), "r/min",
          L::MaxRPM, 100, 9000, 4500, 4500),
    whole("SpeedGain", Machine, "edtSpeedGain", QT_TRANSLATE_NOOP("Catalogue", "速度增益"),
          "r/min/v", L::SpeedGain, 1, 999, 500, 500),
    whole("PulsePerRound", Machine, "edtPulsePerRound",
          QT_TRANSLATE_NOOP("Catalogue", "每转脉冲数"), "p/r", L::PulsePerRound, 1, 99999, 10000,
          10000),
    whole("ServoDirection", Machine, "edtServoDirection",
          QT_TRANSLATE_NOOP("Catalogue", "伺服方向"), None, L::ServoDirection, 0, 1, 0, 0),
    whole("EncodeDirection", Machine, "edtEncodeDirection",
          QT_TRANSLATE_NOOP("Catalogue", "编码器方向"), None, L::EncodeDirection, 0, 1, 0, 0),
    unhinted(choice("ServoType", Machine, "rgServoType", QT_TRANSLATE_NOOP("Catalogue", "伺服类型"),
                    L::ServoType,
                    {QT_TRANSLATE_NOOP("Catalogue", "松下伺服"),
                     QT_TRANSLATE_NOOP("Catalogue", "安川/台达"),
                     QT_TRANSLATE_NOOP("Catalogue", "东元伺服")},
                    0, 0)),
    choice("ZLimitInputLogic", Machine, "rgZLimitInputLogic",
           QT_TRANSLATE_NOOP("Catalogue", "限位输入逻辑"), L::ZLimitInputLogic,
           {QT_TRANSLATE_NOOP("Catalogue", "常开"), QT_TRANSLATE_NOOP("Catalogue", "常闭")}, 0, 0),
    choice("GenerailInputLogic", Machine, "rgGenerailInputLogic",
           QT_TRANSLATE_NOOP("Catalogue", "通用输入逻辑"), L::GenerailInputLogic,
           {QT_TRANSLATE_NOOP("Catalogue", "常开"), QT_TRANSLATE_NOOP("Catalogue", "常闭")}, 0, 0),
    choice("UseLiftUpInput", Machine, "rgUseLiftUpInput",
           QT_TRANSLATE_NOOP("Catalogue", "启用上抬信号"), L::UseLiftUpInput,
           {QT_TRANSLATE_NOOP("Catalogue", "不启用"), QT_TRANSLATE_NOOP("Catalogue", "启用")}, 0,
           0),

    address("IPAddress", "edtIPAddress", QT_TRANSLATE_NOOP("Catalogue", "IP  地  址"), L::IPAddress,
            "10.1.1.188"),
    subnetMask(address("SubnetMask", "edtSubnetMask", QT_TRANSLATE_NOOP("Catalogue", "子网掩码"),
                       L::SubnetMask, "255.255.255.0")),
    address("Gateway", "edtGateway", QT_TRANSLATE_NOOP("Catalogue", "网关设置"), L::Gateway,
            "10.1.1.1"),
    choice("NetEnable", Net, "rgNetEnable", QT_TRANSLATE_NOOP("Catalogue", "网络连接"),
           L::NetEnable,
           {QT_TRANSLATE_NOOP("Catalogue", "关闭"), QT_TRANSLATE_NOOP("Catalogue", "开启")}, 1, 1),

    whole("HitBoardDelay", Alarm, "edtHitBoardDelay",
          QT_TRANSLATE_NOOP("Catalogue", "碰板报警延时"), MS, L::HitBoardDelay, 0, 9999, 200, 200),
    num("FollowErrorAlarm", Alarm, "edtFollowErrorAlarm",
        QT_TRANSLATE_NOOP("Catalogue", "跟随误差报警"), MM, L::FollowErrorAlarm, F::OneDecimal, 0,
        99999, 5000, 5000),
    whole("FollowErrorDelay", Alarm, "edtFollowErrorDelay",
          QT_TRANSLATE_NOOP("Catalogue", "跟随误差延时"), MS, L::FollowErrorDelay, 0, 9999, 100,
          100),
    choice("LimitAlarm", Alarm, "rgLimitAlarm", QT_TRANSLATE_NOOP("Catalogue", "上下限位报警"),
           L::LimitAlarm,
           {QT_TRANSLATE_NOOP("Catalogue", "关闭"), QT_TRANSLATE_NOOP("Catalogue", "开启")}, 1, 1),

    num("EdgeSensitive", Edge, "edtEdgeSensitive", QT_TRANSLATE_NOOP("Catalogue", "入边敏感"), MM,
        L::EdgeSensitive, F::OneDecimal, 0, 99999, 6000, 6000),

    num("CalibrateRange", Calibrate, "edtCalibrateRange",
        QT_TRANSLATE_NOOP("Catalogue", "标定范围"), MM, L::CalibrateRange, F::ThreeDecimals, 0,
        99999, 15000, 15000),
    // On is index 0 here, the reverse of the other on/off groups.
    choice("IntelligentCheck", Calibrate, "rgIntelligentCheck",
           QT_TRANSLATE_NOOP("Catalogue", "智能碰板检测"), L::IntelligentCheck,
           {QT_TRANSLATE_NOOP("Catalogue", "开启"), QT_TRANSLATE_NOOP("Catalogue", "关闭")}, 0, 1),

    choice("Application", System, "rgApplication", QT_TRANSLATE_NOOP("Catalogue", "应用场合"),
           L::Application,
           {QT_TRANSLATE_NOOP("Catalogue", "平面切割"), QT_TRANSLATE_NOOP("Catalogue", "三维切割")},
           0, 0),
    choice("Language", System, "rgLanguage", QT_TRANSLATE_NOOP("Catalogue", "语言选择"),
           L::Language,
           {QT_TRANSLATE_NOOP("Catalogue", "中文"), QT_TRANSLATE_NOOP("Catalogue", "英文")}, 0, 0),
    whole("ConfigWord", System, "edtConfigWord", QT_TRANSLATE_NOOP("Catalogue", "用户配置字"), None,
          L::ConfigWord, 0, 99999999, 0, 0),
    choice("ParameterEncrypt", System, "rgParameterEncrypt",
           QT_TRANSLATE_NOOP("Catalogue", "参数加密"), L::ParameterEncrypt,
           {QT_TRANSLATE_NOOP("Catalogue", "不加密"), QT_TRANSLATE_NOOP("Catalogue", "加密")}, 0,
           0),

    whole("DifferentialConstant", Follow, "edtDifferentialConstant",
          QT_TRANSLATE_NOOP("Catalogue", "微分时间常数"), None, L::DifferentialConstant, 10, 120,
          50, 50),
    hidden(whole("IntegrationConstant", Follow, "edtIntegrationConstant",
                 QT_TRANSLATE_NOOP("Catalogue", "积分时间常数"), None, L::IntegrationConstant, 200,
                 99999, 6000, 6000)),
    labelControl(whole("FollowGain", Follow, "edtFollowGain",
                       QT_TRANSLATE_NOOP("Catalogue", "下行增益等级"), None, L::FollowGain, 1, 30,
                       13, 13),
                 "lblMaxDeceleration"),
    whole("SpeedFeedforword", Follow, "edtSpeedFeedforword",
          QT_TRANSLATE_NOOP("Catalogue", "速度前馈系数"), None, L::SpeedFeedforword, 0, 200, 100,
          100),
    maxLength(whole("FollowLevel", Follow, "edtFollowLevel",
                    QT_TRANSLATE_NOOP("Catalogue", "随动增益等级"), None, L::FollowLevel, 1, 30, 5,
                    13),
              9),
}};

// The entry of that name, found while compiling: a name the table does not
// hold fails the build.
consteval const ParamEntry* entryNamed(std::string_view name)
{
    // Walks the array in order, so a name used twice would give its first entry.
    for (const ParamEntry& e : Catalogue) {
        // The string_view is compared with the entry's C string, so only the whole name matches,
        // not a prefix.
        if (name == e.name)
            return &e;
    }
    // Reaching a throw during constant evaluation is not a constant expression, so a consteval
    // call with an unknown name stops the build; the string is only the text of that error.
    throw "no catalogue entry of that name";
}

} // namespace hmk::catalogue_table
