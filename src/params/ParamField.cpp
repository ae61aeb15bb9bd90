#include "ParamField.h"

#include "ConfigBuilder.h"
#include "image/CfgHMK725.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace hmk {

namespace {

constexpr qint64 Int32Lowest = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Highest = std::numeric_limits<qint32>::max();
constexpr qint64 Word32Highest = std::numeric_limits<quint32>::max();

// The parts of a dotted text as the image object's ExportNet takes them: split
// as a text list splits lines, so that one dot at the end starts no part, the
// last part in the lowest byte.
quint32 addressWord(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('.'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    quint32 word = 0;
    const qsizetype n = parts.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype byte = n - 1 - i;
        if (byte > 3)
            continue;
        word |= quint32(parts[i].toInt() & 0xFF) << (8 * byte);
    }
    return word;
}

} // namespace

bool addressAccepted(const ParamEntry& entry, const QString& text)
{
    return CheckNetAddress(text, entry.subnetMask);
}

QString AddressText(const quint8* image, int offset)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(int{image[offset + 3]})
        .arg(int{image[offset + 2]})
        .arg(int{image[offset + 1]})
        .arg(int{image[offset]});
}

ParamValue readField(const quint8* image, const ParamEntry& entry)
{
    ParamValue value;
    const quint32 word = readWord(image, entry.offset);
    switch (entry.kind) {
    case ControlKind::Numeric:
        // Whole fields store units, decimal fields thousandths; the two
        // coordinates are the signed ones, so -1.50 survives a save and an
        // open.
        if (entry.integersOnly())
            value.number = Thousandths{word} * 1000;
        else
            value.number = entry.storedSigned() ? Thousandths{qint32(word)} : Thousandths{word};
        break;
    case ControlKind::Choice:
        // Nothing selected is saved as -1, FF FF FF FF.
        value.choice = qint32(word);
        break;
    case ControlKind::Address:
        value.text = AddressText(image, entry.offset);
        break;
    }
    return value;
}

quint32 fieldWord(const ParamEntry& entry, const ParamValue& value)
{
    switch (entry.kind) {
    case ControlKind::Numeric: {
        // A coordinate is read back signed, so one beyond 32 signed bits is
        // held at its own end: above 2147483.647 it would otherwise be held
        // at FF FF FF FF and come back as -0.001.
        Thousandths stored = value.number;
        if (entry.storedSigned())
            stored = std::clamp<Thousandths>(stored, Int32Lowest, Int32Highest);
        else if (entry.integersOnly())
            stored /= 1000;
        return imageWord(stored);
    }
    case ControlKind::Choice:
        return static_cast<quint32>(value.choice);
    case ControlKind::Address:
        return addressWord(value.text);
    }
    return 0;
}

void writeField(THMK725ConfigData& config, const ParamEntry& entry, const ParamValue& value)
{
    config.SetByIndex(entry.offset, fieldWord(entry, value));
}

void writeField(QByteArray& image, const ParamEntry& entry, const ParamValue& value)
{
    // Like the image object's SetByIndex, nothing is written outside the
    // bytes, also in a release build.
    Q_ASSERT(image.size() == layout::ImageSize);
    if (image.size() < entry.offset + layout::WordSize)
        return;
    const quint32 word = fieldWord(entry, value);
    for (int i = 0; i < layout::WordSize; ++i)
        image[entry.offset + i] = char((word >> (8 * i)) & 0xFF);
}

StoredRange storedRange(const ParamEntry& entry)
{
    if (entry.kind == ControlKind::Choice || entry.storedSigned())
        return {Int32Lowest, Int32Highest};
    if (entry.integersOnly())
        return {0, Word32Highest * 1000};
    return {0, Word32Highest};
}

} // namespace hmk
