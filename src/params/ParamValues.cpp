/*
 * Gives the values the window's controls start with, and applies the window's rules for putting a
 * value into a control: rounding a number to its decimals, clamping it to its limits, and bounding
 * a choice index. The two text functions differ only for choice groups.
 */
#include "ParamValues.h"

namespace hmk {

ParamValues formValues()
{
    ParamValues values;
    for (const ParamEntry& entry : catalogue()) {
        // formValue holds thousandths for a numeric entry and the index for a choice group, so one
        // field serves both kinds.
        ParamValue& v = values[paramIndex(entry)];
        switch (entry.kind) {
        case ControlKind::Numeric:
            v.number = entry.formValue;
            break;
        case ControlKind::Choice:
            v.choice = static_cast<int>(entry.formValue);
            break;
        case ControlKind::Address:
            v.text = QString::fromLatin1(entry.addressDefault);
            break;
        }
    }
    return values;
}

// With 3 choices, 5 gives 2, -4 gives -1, and -1 and 0 pass unchanged. With choiceCount 0, any
// index of 0 or above gives -1.
int limitChoiceIndex(qint64 index, int choiceCount)
{
    if (index >= choiceCount)
        return choiceCount - 1;
    if (index < -1)
        return -1;
    return static_cast<int>(index);
}

Thousandths putNumber(const ParamEntry& entry, Thousandths value)
{
    return roundToDecimals(value, entry.decimals());
}

Thousandths applyLimits(const ParamEntry& entry, Thousandths value)
{
    if (!entry.hasLimits())
        return value;
    if (value < entry.min)
        return entry.min;
    if (value > entry.max)
        return entry.max;
    return value;
}

QString shownValue(const ParamEntry& entry, const ParamValue& value)
{
    switch (entry.kind) {
    case ControlKind::Numeric:
        return formatNumber(value.number, entry.format);
    case ControlKind::Choice:
        // Any index outside the choices, -1 included, gives the empty text instead of reading past
        // the array.
        return value.choice >= 0 && value.choice < entry.choiceCount()
                   ? QString::fromUtf8(entry.choices[value.choice])
                   : QString();
    case ControlKind::Address:
        return value.text;
    }
    return {};
}

QString shownText(const ParamEntry& entry, const ParamValue& value)
{
    if (entry.kind == ControlKind::Choice)
        return value.choice >= 0 && value.choice < entry.choiceCount()
                   ? entry.choiceText(value.choice)
                   : QString();
    return shownValue(entry, value);
}

} // namespace hmk
