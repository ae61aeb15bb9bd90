/*
 * Converts between a fixed-point count of thousandths and text or doubles, rounding half away from
 * zero throughout. A double is first read as its 15-significant-digit decimal, so a stored 2.675
 * is not rounded as 2.67499…. formatNumber and parseNumber use a locale's group separator, decimal
 * point and signs, with parentheses for a negative. generalFormat shows at most 15 significant
 * digits, and decimalText writes plain text with '.'.
 */
#include "NumericValue.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hmk {

namespace {

Thousandths saturate(long double value)
{
    // Clamping before the cast keeps an out-of-range or infinite value at ±ThousandthsLimit.
    if (value >= static_cast<long double>(ThousandthsLimit))
        return ThousandthsLimit;
    if (value <= -static_cast<long double>(ThousandthsLimit))
        return -ThousandthsLimit;
    return static_cast<Thousandths>(value);
}

// Divides by a power of ten, rounding half away from zero.
Thousandths divideRounded(Thousandths value, Thousandths divisor)
{
    Thousandths q = value / divisor;
    const Thousandths r = value % divisor;
    // Division truncates toward zero and the remainder takes value's sign: -2500 / 1000 gives q
    // -2, r -500, and 500 * 2 >= 1000 moves q to -3; 1499 gives 1.
    if ((r < 0 ? -r : r) * 2 >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}

QString groupDigits(const QString& digits, const QString& separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits left after it:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

Thousandths roundToDecimals(Thousandths value, int decimals)
{
    if (decimals >= 3)
        return value;
    // E.g. 12345 to one decimal: unit 100, 12345 / 100 rounds to 123, giving 12300.
    const Thousandths unit = powerOfTen(3 - decimals);
    const Thousandths q = divideRounded(value, unit);
    // A result beyond the limit becomes the largest multiple of unit within it, so it stays in
    // range and on the field's step.
    if (q > ThousandthsLimit / unit)
        return ThousandthsLimit / unit * unit;
    if (q < -ThousandthsLimit / unit)
        return -(ThousandthsLimit / unit * unit);
    return q * unit;
}

Thousandths thousandthsFromDouble(double value, int decimals)
{
    if (std::isnan(value))
        return 0;
    // Below 9e15, value * 1000 stays under 9e18, which the shift branch relies on.
    if (std::isinf(value) || std::fabs(value) >= 9.0e15)
        return roundToDecimals(saturate(static_cast<long double>(value) * 1000), decimals);

    // Read the double as the decimal of 15 significant digits that it was
    // most likely written as: mantissa digits times a power of ten.
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    Thousandths digits = 0;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = digits * 10^(exponent - 14); in thousandths: 10^(exponent - 11).
    const int shift = exponent - 11;
    Thousandths result;
    if (shift >= 0) {
        result = digits; // shift is at most 4 here, as |value| < 9e15
        for (int i = 0; i < shift; ++i)
            result *= 10;
        result = roundToDecimals(result, decimals);
    } else {
        // Round once, straight to the field's decimals.
        const int drop = -shift + (3 - decimals);
        // digits is below 10^15, so a division by more than 10^18 would round to zero anyway.
        if (drop > 18)
            result = 0;
        else
            result = divideRounded(digits, powerOfTen(drop)) * powerOfTen(3 - decimals);
    }
    return negative ? -result : result;
}

QString formatNumber(Thousandths value, NumberFormat format, const QLocale& locale)
{
    const int decimals = decimalsOf(format);
    const Thousandths rounded = roundToDecimals(value, decimals);
    const bool negative = rounded < 0;
    const Thousandths magnitude = negative ? -rounded : rounded;
    QString text = groupDigits(QString::number(magnitude / 1000), locale.groupSeparator());
    if (decimals > 0) {
        const Thousandths fraction = (magnitude % 1000) / powerOfTen(3 - decimals);
        text += locale.decimalPoint();
        text += QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    if (!negative)
        return text;
    if (format == NumberFormat::Whole)
        return QLatin1Char('(') + text + QLatin1Char(')');
    return locale.negativeSign() + text;
}

std::optional<Thousandths> parseNumber(QStringView text, const QLocale& locale, int decimals)
{
    QString s = text.trimmed().toString();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    // Parentheses and a minus sign each flip the sign, so "(-5)" reads as 5.
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    const QString group = locale.groupSeparator();
    if (!group.isEmpty())
        s.remove(group);
    if (s.startsWith(locale.negativeSign()) || s.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        s.remove(0, 1);
    } else if (s.startsWith(locale.positiveSign()) || s.startsWith(QLatin1Char('+'))) {
        s.remove(0, 1);
    }
    const QString point = locale.decimalPoint();
    const qsizetype pointAt = s.indexOf(point);
    const QString whole = pointAt < 0 ? s : s.left(pointAt);
    const QString fraction = pointAt < 0 ? QString() : s.mid(pointAt + point.size());
    const auto allDigits = [](const QString& part) {
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // Only blank text gives no value; anything but digits on either side of the point reads as
    // zero.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return Thousandths{0};

    long double units = 0;
    Thousandths result = 0;
    bool overflow = false;
    for (QChar c : whole) {
        units = units * 10 + (c.unicode() - '0');
        if (units * 1000 >= static_cast<long double>(ThousandthsLimit)) {
            overflow = true;
            break;
        }
    }
    if (overflow) {
        result = ThousandthsLimit;
    } else {
        // The kept decimals, then whether the first dropped digit rounds
        // them up: the digits after it cannot change the half-way decision.
        const int kept = std::clamp(decimals, 0, 3);
        const Thousandths unit = powerOfTen(3 - kept);
        result = static_cast<Thousandths>(units) * 1000;
        // E.g. "2.675" with two decimals: 2000 + 67 * 10 = 2670, and the dropped 5 adds 10 for
        // 2680; the sign comes last, so halves round away from zero.
        result += (fraction + QStringLiteral("000")).left(kept).toLongLong() * unit;
        if (fraction.size() > kept && fraction[kept] >= QLatin1Char('5'))
            result += unit;
    }
    return negative ? -result : result;
}

QString generalFormat(Thousandths value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    // All significant digits of |value| * 10^-3, and where the point goes.
    QString digits = QString::number(negative ? -value : value);
    // E.g. 1234500 has 4 digits before the point and, with trailing zeros chopped, gives "1234.5";
    // 5 gives pointPos -2 and "0.005".
    int pointPos = static_cast<int>(digits.size()) - 3; // digits before the point
    while (digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
        --pointPos;
    }
    // At most 15 significant digits, rounded half up on the decimal digits.
    if (digits.size() > 15) {
        const bool up = digits[15] >= QLatin1Char('5');
        digits.truncate(15);
        if (up) {
            int i = 14;
            while (i >= 0 && digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                digits.truncate(15);
                ++pointPos;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
            }
        }
    }
    while (digits.endsWith(QLatin1Char('0')) && digits.size() > 1)
        digits.chop(1);

    QString text;
    // More than 15 whole digits: one digit, the rest as fraction, then the exponent.
    if (pointPos > 15) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += locale.decimalPoint() + digits.mid(1);
        text += QStringLiteral("E%1").arg(pointPos - 1);
    } else if (pointPos <= 0) {
        text = QStringLiteral("0") + locale.decimalPoint() + QString(-pointPos, QLatin1Char('0')) +
               digits;
    } else if (digits.size() <= pointPos) {
        text = digits + QString(pointPos - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(pointPos) + locale.decimalPoint() + digits.mid(pointPos);
    }
    return negative ? locale.negativeSign() + text : text;
}

QString decimalText(Thousandths value, int decimals)
{
    // A value finer than the field's decimals shows all three: 1250 with one decimal gives
    // "1.250", while 1200 gives "1.2".
    if (value % powerOfTen(3 - decimals) != 0)
        decimals = 3;
    const bool negative = value < 0;
    const Thousandths magnitude = negative ? -value : value;
    QString text = QString::number(magnitude / 1000);
    if (decimals > 0) {
        const Thousandths fraction = magnitude % 1000 / powerOfTen(3 - decimals);
        text +=
            QLatin1Char('.') + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace hmk
