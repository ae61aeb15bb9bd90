/*
 * Collects findings for what an image, a settings file or a set of network addresses holds that
 * the window or the controller would not take as it is. imageFindings walks the image in a fixed
 * order and appends everything to one list: the three switches, each stored text's length and code
 * page 936 bytes, the title faces, the parameters when IncludeParam is not 0, and last the
 * reserved spans. checkParams reads every value through RestoreParams and ends by passing the
 * three address texts to networkFindings, which can also be called alone. sizeFinding,
 * checksumFinding and fileFindingText word whole-file problems so that every command phrases them
 * the same way.
 */
#include "ImageFindings.h"

#include "ConfigBuilder.h"
#include "ConfigOpener.h"
#include "DocumentCompare.h"
#include "ParamField.h"
#include "SettingsLoader.h"
#include "image/CfgHMK725.h"
#include "image/Codepage.h"
#include "image/Text.h"

#include <optional>
#include <tuple>

namespace hmk {

namespace {

// What is wrong with an address, mask or gateway, after its value.
constexpr Text NoAddressProblem = HMK_TEXT("Messages", "不能用作设备地址：0.0.0.0 表示“没有地址”");
constexpr Text BroadcastProblem =
    HMK_TEXT("Messages", "不能用作设备地址：255.255.255.255 是广播地址");
constexpr Text NotMaskProblem =
    HMK_TEXT("Messages", "不是子网掩码：其中的 1 之后不全是 0，没有子网使用它");
constexpr Text OtherSubnetProblem =
    HMK_TEXT("Messages", "不在地址 %1、掩码 %2 的子网中，控制器无法到达它");

// Only the digits are upper-cased; the 0x prefix stays lower-case, so 32 gives 0x020 and 509 gives
// 0x1FD.
QString hex(int offset)
{
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(offset, 3, 16, QLatin1Char('0')).toUpper();
}

// A header word that is meant to hold 0 or 1, given by its field name and its image offset.
struct Switch
{
    const char* name;
    int offset;
};

// imageFindings reads each of these words, and any value above 1 becomes a finding named after its
// entry.
const Switch Switches[] = {
    {"IncludeScreen", layout::IncludeScreen},
    {"IncludeParam", layout::IncludeParam},
    {"LogoUsePic", layout::LogoUsePic},
};

// The result of findParam is dereferenced, so the name must be in the catalogue. The names passed
// here are IPAddress, SubnetMask and Gateway.
const ParamEntry& entryNamed(const char* name)
{
    return *findParam(QString::fromLatin1(name));
}

// The address a dotted text saves as. The save check takes one dot at the
// end ("10.1.1.1."), as it splits the text as lines, so this does too.
std::optional<quint32> addressWord(const QString& text)
{
    // "10.1.1.1." splits into five parts, the last of them empty, and that empty part is dropped.
    // "10.1.1" gives three parts and no word.
    QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() == 5 && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() != 4)
        return std::nullopt;
    quint32 word = 0;
    for (const QString& part : parts) {
        bool ok = false;
        // An empty part, as in "10..1.1", fails toUInt. Each part must also be 0-255 so that it
        // fits one byte.
        const uint value = part.toUInt(&ok);
        if (!ok || value > 255)
            return std::nullopt;
        word = (word << 8) | value;
    }
    return word;
}

// Reads each of the two title face names through storedText, from its length field and its room,
// and adds a finding for each face that knownTitleFace does not accept.
void checkFaces(const quint8* image, QList<ImageFinding>& findings)
{
    // The faces draw the titles only in the title style; a picture image
    // keeps those of an earlier save unused. No name is what the window
    // saves when its font list is empty.
    if (!storesStyle(image, ScreenStyle::Titles))
        return;
    for (const auto& [name, lengthField, room, roomSize] :
         {std::tuple{"Logo1FontName", layout::Logo1FontLen, layout::Logo1FontName,
                     layout::Logo1FontRoom},
          std::tuple{"Logo2FontName", layout::Logo2FontLen, layout::Logo2FontName,
                     layout::Logo2FontRoom}}) {
        const QString face = storedText(image, lengthField, room, roomSize);
        if (!face.isEmpty() && !knownTitleFace(face))
            findings.append({QString::fromLatin1(name),
                             {},
                             face,
                             QStringLiteral("no installed font draws it; the window opens the "
                                            "image with an empty font list and saves no face")});
    }
}

// Checks every catalogue parameter by its control kind. Each finding is named by the entry's name
// and its source label.
void checkParams(const quint8* image, QList<ImageFinding>& findings)
{
    const ParamValues values = RestoreParams(image);
    for (const ParamEntry& entry : catalogue()) {
        // values is indexed by paramIndex, in the same catalogue order that the loop walks.
        const ParamValue& v = values[paramIndex(entry)];
        const QString shown = shownValue(entry, v);
        const auto add = [&](const QString& value, const QString& problem) {
            findings.append({entry.nameText(), entry.labelText(LabelForm::Source), value, problem});
        };
        switch (entry.kind) {
        case ControlKind::Numeric:
            // Numbers are checked against the catalogue limits, and the message shows both limits
            // in the entry's own number format.
            if (outsideLimits(entry, v.number))
                add(shown, QStringLiteral("outside its range %1 to %2")
                               .arg(formatNumber(entry.min, entry.format),
                                    formatNumber(entry.max, entry.format)));
            break;
        case ControlKind::Choice: {
            // The index is read from the image with readField, not taken from the restored values,
            // so it is judged as stored. With 3 choices, -1 selects none, and 3 lies beyond the
            // last choice, which is index 2.
            const int index = readField(image, entry).choice;
            if (index < 0)
                add(QString::number(index), QStringLiteral("selects no choice"));
            else if (index >= entry.choiceCount())
                add(QString::number(index),
                    QStringLiteral("beyond the last choice (%1, index %2)")
                        .arg(QString::fromUtf8(entry.choices[entry.choiceCount() - 1]))
                        .arg(entry.choiceCount() - 1));
            break;
        }
        case ControlKind::Address: {
            // Each part is one byte, so only the save check's own limit can
            // fail: 255 is a mask part, never an address part.
            if (!addressAccepted(entry, v.text))
                add(shown, QStringLiteral("a part is 255; an address takes parts 0-254, which "
                                          "the window checks before it saves"));
            break;
        }
        }
    }
    // The three addresses are checked together after every single field, so network findings come
    // last in the list.
    findings += networkFindings(values[paramIndex(entryNamed("IPAddress"))].text,
                                values[paramIndex(entryNamed("SubnetMask"))].text,
                                values[paramIndex(entryNamed("Gateway"))].text);
}

} // namespace

// Looks at the factory sections first and then the last-saved ones. Each unknown face is named by
// its section and key.
QList<ImageFinding> settingsFindings(const IniFile& ini)
{
    QList<ImageFinding> findings;
    for (const bool factory : {true, false}) {
        for (const UnknownTitleFont& font : unknownTitleFonts(ini, factory))
            findings.append({font.section + QLatin1Char('.') + font.key,
                             {},
                             font.face,
                             QStringLiteral("no installed font draws it; the window draws the "
                                            "title in the system's font and saves no face")});
    }
    return findings;
}

// Texts that addressWord cannot read produce no finding here. The subnet comparison is made only
// when the address and the mask are both readable and neither was refused.
QList<ImageFinding> networkFindings(const QString& address, const QString& mask,
                                    const QString& gateway)
{
    QList<ImageFinding> findings;
    const auto add = [&](const char* name, const QString& value, const QString& problem) {
        findings.append({QString::fromLatin1(name), entryNamed(name).labelText(LabelForm::Source),
                         value, problem});
    };
    const std::optional<quint32> a = addressWord(address);
    const std::optional<quint32> m = addressWord(mask);
    const std::optional<quint32> g = addressWord(gateway);
    bool subnetKnown = a && m;
    // Refusing the address also makes the subnet unknown, so no gateway finding is stacked on top
    // of it.
    if (a && (*a == 0 || *a == 0xFFFFFFFFu)) {
        add("IPAddress", address, translated(*a == 0 ? NoAddressProblem : BroadcastProblem));
        subnetKnown = false;
    }
    // Contiguous: the inverse of the mask plus one is a power of two.
    if (m && ((~*m + 1) & ~*m) != 0) {
        add("SubnetMask", mask, translated(NotMaskProblem));
        subnetKnown = false;
    }
    if (subnetKnown && g && (*g & *m) != (*a & *m))
        add("Gateway", gateway, translated(OtherSubnetProblem).arg(address, mask));
    return findings;
}

QList<ImageFinding> imageFindings(const quint8* image)
{
    QList<ImageFinding> findings;
    for (const Switch& s : Switches) {
        const quint32 word = readWord(image, s.offset);
        if (word > 1)
            findings.append({QString::fromLatin1(s.name),
                             {},
                             QString::number(word),
                             QStringLiteral("neither 0 nor 1")});
    }
    for (const layout::StoredTextField& t : layout::StoredTexts) {
        const quint32 length = readWord(image, t.lengthField);
        // A length beyond the room is reported. After that, only the room's bytes are used for the
        // text check.
        if (length > quint32(t.roomSize))
            findings.append({QString::fromLatin1(t.lengthName),
                             {},
                             QString::number(length),
                             QStringLiteral("longer than its room of %1 bytes").arg(t.roomSize)});
        const QByteArray bytes(reinterpret_cast<const char*>(image + t.room),
                               std::min<qint64>(length, t.roomSize));
        // The bytes count as valid only when decoding them and encoding again gives them back
        // unchanged. The finding shows the bytes as spaced hex.
        if (cp936::encode(cp936::decode(bytes)) != bytes)
            findings.append({QString::fromLatin1(t.textName),
                             {},
                             QString::fromLatin1(bytes.toHex(' ')),
                             QStringLiteral("not valid code page 936 text")});
    }
    checkFaces(image, findings);
    if (readWord(image, layout::IncludeParam) != 0)
        checkParams(image, findings);
    // Each span runs from start up to end - 1. A span from 0x020 with end 0x1FE, holding a single
    // byte 07 at 0x030, gives "07 at 0x030" and "1 of 478 bytes not zero".
    for (const layout::Span& span : layout::ReservedSpans) {
        int nonZero = 0;
        int first = -1;
        for (int i = span.start; i < span.end; ++i) {
            if (image[i] != 0) {
                ++nonZero;
                if (first < 0)
                    first = i;
            }
        }
        if (nonZero)
            findings.append(
                {QStringLiteral("reserved %1-%2").arg(hex(span.start), hex(span.end - 1)),
                 {},
                 QStringLiteral("%1 at %2")
                     .arg(int{image[first]}, 2, 16, QLatin1Char('0'))
                     .arg(hex(first)),
                 QStringLiteral("%1 of %2 bytes not zero")
                     .arg(nonZero)
                     .arg(span.end - span.start)});
    }
    return findings;
}

// A short file is worded as describe(TooShort) words it; a longer one gets its own phrase with the
// image size.
std::optional<ImageFinding> sizeFinding(qint64 fileSize)
{
    if (fileSize == layout::ImageSize)
        return std::nullopt;
    const QString problem = fileSize < layout::ImageSize
                                ? QString::fromLatin1(describe(ImageCheck::TooShort))
                                : QStringLiteral("longer than %1 bytes").arg(layout::ImageSize);
    return ImageFinding{QStringLiteral("size"), {}, QString::number(fileSize), problem};
}

// TooShort is left to sizeFinding, so a short file is not reported a second time as a checksum
// failure.
std::optional<ImageFinding> checksumFinding(ImageCheck check)
{
    if (check == ImageCheck::Ok || check == ImageCheck::TooShort)
        return std::nullopt;
    return ImageFinding{QStringLiteral("checksum"),
                        {},
                        QString::fromLatin1(describe(check)),
                        QStringLiteral("block checksum does not match")};
}

// A size finding leads with the problem and puts the byte count in brackets. Any other finding
// leads with its value.
QString fileFindingText(const ImageFinding& finding)
{
    if (finding.name == QLatin1String("size"))
        return QStringLiteral("%1 (%2 bytes)").arg(finding.problem, finding.value);
    return QStringLiteral("%1 %2").arg(finding.value, finding.problem);
}

} // namespace hmk
