#pragma once

// Values given as text from outside the window (hkftool's --set, a template
// to build from) checked before they go in, which typing into the window
// does not need: its fields limit what they take. A check passes with an
// empty message; otherwise the message, in the interface's language (hkftool
// installs English), names the field first and what it takes:
// "PunchHeight (穿孔高度)：12 超出范围 0.20 ～ 10.00 mm".

#include "ParamCatalogue.h"
#include "ParamValues.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hmk {

class BootScreenModel;

// A parameter's value: a number within the field's limits (the two
// coordinates: within what the image holds) with no more decimals than the
// field shows, a choice by index, by its caption or by its English caption,
// or a dotted address the save check takes (the subnet mask may end in
// 255). On success `value` receives what the control then holds.
QString checkParamValue(const ParamEntry& entry, const QString& text, ParamValue& value);

// A switch: 0, 1, false or true.
QString checkSwitch(const QString& name, const QString& text, bool& on);

// A title as the window's title fields keep it: characters a title cannot
// store (control characters, characters outside code page 936) are named,
// and it fits the title's room.
QString checkTitle(const QString& name, const QString& text);

// A title face: an installed font draws it, and its name fits `room` bytes.
QString checkTitleFace(const QString& name, const QString& face, int room);

// Why the title fields of the boot-screen page take no text: the picture
// style, or the default boot screen, which keeps its own titles.
enum class TitleLock
{
    Open,
    Picture,
    DefaultScreen,
};
TitleLock titleLock(const BootScreenModel& boot);

// The lock as a message about the setting `name`; empty when open.
// `defaultSwitch` is the name that turns the default boot screen off.
QString titleLockMessage(TitleLock lock, const QString& name, const QString& defaultSwitch);

// A template image's values checked as checkParamValue and the title checks
// check the same values, with the same messages: a template is a list of
// edits as much as a command line is. Only what the window takes from the
// image is checked: the switches and stored texts always, the titles and
// their faces when the boot screen is made of titles, the parameters when
// the image carries them. Names in `replaced` are left out (an edit replaces
// them). `values` holds what opening the image put into the fields; with
// `allowOdd`, a number outside its range or a choice beyond the last is let
// through as given (the choice put back into `values`) and a number with
// more decimals than its field shows is taken as the field rounded it, each
// with a warning instead of the error.
struct TemplateCheck
{
    QString error;
    QStringList warnings;
};
TemplateCheck checkTemplateValues(const quint8* image, const QStringList& replaced, bool allowOdd,
                                  ParamValues& values);

// What no network would take in the three addresses of `values`, in words
// naming the field: "Gateway (网关): 10.2.0.1 is outside ..."; empty when
// they fit together.
QString networkProblem(const ParamValues& values);

// The first of the three addresses the save check refuses, as
// "IPAddress \"1.2.3.256\""; empty when it takes all three.
QString refusedAddress(const ParamValues& values);

} // namespace hmk
