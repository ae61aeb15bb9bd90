/*
 * Checks settings given as text, from the command line or a table, by the rules the window keeps:
 * each check returns an empty string when the text is accepted, and otherwise a translated message
 * that begins with the setting's name. checkParamValue picks the number, choice or address check
 * by the entry's kind, and each of these writes the ParamValue only when it accepts. Title, face,
 * switch and title-lock checks cover the boot screen. checkTemplateValues reads a template image's
 * raw words in a fixed order (switches, stored texts, titles and faces, then parameters) and stops
 * at the first error, unless allowOdd turns odd numbers and choices into warnings.
 */
#include "ValueCheck.h"

#include "ConfigBuilder.h"
#include "ConfigOpener.h"
#include "ImageFindings.h"
#include "ParamField.h"
#include "SettingsLoader.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "image/Codepage.h"
#include "image/Text.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <tuple>

namespace hmk {

namespace {

// The messages name the setting first, as it is spelled on the command line
// and in a table's header: a table's fault is put into the column it names.
constexpr Text RangeText = HMK_TEXT("Messages", "%1 ～ %2%3");
constexpr Text NotNumberMessage = HMK_TEXT("Messages", "%1：“%2”不是数字，可取 %3");
constexpr Text WholeNumbersText = HMK_TEXT("Messages", "只能是整数");
constexpr Text DecimalsText = HMK_TEXT("Messages", "最多 %1 位小数");
// The multi-argument arg fills %1 to %4 in the order given, so the range (the fourth argument)
// appears where %4 stands, before the decimals note.
constexpr Text TooManyDecimalsMessage =
    HMK_TEXT("Messages", "%1：%2 的小数位数多于该栏显示的位数；可取 %4，%3");
constexpr Text OutOfRangeMessage = HMK_TEXT("Messages", "%1：%2 超出范围 %3");
constexpr Text NoChoiceMessage = HMK_TEXT("Messages", "%1：没有选项“%2”，可取 %3");
constexpr Text BadAddressMessage =
    HMK_TEXT("Messages", "%1：“%2”不是有效的地址，应为以点分隔的四个 0-%3 的整数");
constexpr Text NotSwitchMessage = HMK_TEXT("Messages", "%1：“%2”不是开关值，可取 0 或 1");
constexpr Text TitleCharactersMessage = HMK_TEXT(
    "Messages", "%1：“%2”含有标题无法保存的 %3（控制字符和代码页 936 以外的字符不能使用）");
constexpr Text TitleTooLongMessage =
    HMK_TEXT("Messages", "%1：“%2”占 %3 字节，标题最多 %4 字节（12 个汉字或 24 个 ASCII 字符）");
constexpr Text NoFaceMessage = HMK_TEXT("Messages", "%1：没有已安装的字体能显示“%2”");
constexpr Text FaceTooLongMessage =
    HMK_TEXT("Messages", "%1：“%2”占 %3 字节，配置文件最多只能保存 %4 字节");
constexpr Text PictureTitlesMessage = HMK_TEXT("Messages", "%1：开机画面是图片，不能设置标题");
constexpr Text DefaultTitlesMessage =
    HMK_TEXT("Messages", "%1：正在使用默认开机画面，它保留自己的标题；请加上 --set %2=0");
constexpr Text StoredTextLengthMessage = HMK_TEXT("Messages", "%1：%2 字节超出了它的 %3 字节空间");
constexpr Text StoredTextBytesMessage =
    HMK_TEXT("Messages", "%1：其字节（%2）不是有效的代码页 936 文本");
constexpr Text RoundedWarning = HMK_TEXT("Messages", "%1；已按窗口舍入输入值的方式取为 %2");
constexpr Text KeptWarning = HMK_TEXT("Messages", "%1；按原值保留");
constexpr Text NetworkProblemMessage = HMK_TEXT("Messages", "%1 (%2)：%3 %4");

// The catalogue's own words: hkftool prints and parses the Chinese source.
QString describeParam(const ParamEntry& entry)
{
    // Gives "name (label)", with the label taken from the catalogue's UTF-8 source.
    return QStringLiteral("%1 (%2)").arg(entry.nameText(), QString::fromUtf8(entry.label));
}

QString unitSuffix(const ParamEntry& entry)
{
    const QString unit = QString::fromUtf8(entry.unit);
    // A leading space only when there is a unit, so a range without one ends on its last digit.
    return unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
}

// Accepts an optional sign, one to twelve digits and an optional fraction: no exponent, no leading
// dot, no spaces. Twelve digits times 1000 still fit in the 64-bit Thousandths.
QString checkNumber(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d{1,12})(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text);
    const int decimals = entry.decimals();
    // The two coordinates have no limits; the image holds them as signed
    // 32-bit thousandths, of which the field shows its own decimals.
    const Thousandths step = powerOfTen(3 - decimals);
    // The largest multiple of the field's step that fits in qint32; with 1 decimal the step is 100
    // and this is 2147483600 thousandths, shown as 2147483.6.
    const Thousandths widest = std::numeric_limits<qint32>::max() / step * step;
    const Thousandths min = entry.hasLimits() ? entry.min : -widest;
    const Thousandths max = entry.hasLimits() ? entry.max : widest;
    const QString range = translated(RangeText).arg(decimalText(min, decimals),
                                                    decimalText(max, decimals), unitSuffix(entry));
    if (!m.hasMatch())
        return translated(NotNumberMessage).arg(describeParam(entry), text, range);
    const QString fraction = m.captured(3);
    // Counted digits, not value: "1.50" is refused for a field of 1 decimal even though it equals
    // 1.5.
    if (fraction.size() > decimals) {
        const QString shown =
            decimals == 0 ? translated(WholeNumbersText) : translated(DecimalsText).arg(decimals);
        return translated(TooManyDecimalsMessage).arg(describeParam(entry), text, shown, range);
    }
    // The fraction is padded and cut to three digits: "12.5" gives 12 * 1000 + 500 = 12500
    // thousandths.
    Thousandths v =
        m.captured(2).toLongLong() * 1000 + (fraction + QStringLiteral("000")).left(3).toLongLong();
    // The sign is applied after both parts are added, so "-0.5" gives -500 and not +500.
    if (m.captured(1) == QLatin1String("-"))
        v = -v;
    if (v < min || v > max)
        return translated(OutOfRangeMessage).arg(describeParam(entry), text, range);
    value.number = v;
    return {};
}

// Accepts, for each choice in turn, its caption as the catalogue holds it, its index, or its
// displayed text in any case; the first match wins, so "1" always means index 1.
QString checkChoice(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    QStringList offered;
    for (int i = 0; i < entry.choiceCount(); ++i) {
        const QString caption = QString::fromUtf8(entry.choices[i]);
        // The caption as the settings file holds it, or as the English
        // window shows it.
        if (text == caption || text == QString::number(i) ||
            text.compare(entry.choiceText(i), Qt::CaseInsensitive) == 0) {
            value.choice = i;
            return {};
        }
        // Grows only for choices that did not match, so on failure it lists every choice as "index
        // caption".
        offered << QStringLiteral("%1 %2").arg(i).arg(caption);
    }
    return translated(NoChoiceMessage)
        .arg(describeParam(entry), text, offered.join(QStringLiteral(", ")));
}

bool isMask(const ParamEntry& entry)
{
    return entry.subnetMask;
}

QString checkAddress(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    // The octet limit named in the message is only for the user's reading; what is accepted is
    // decided by CheckNetAddress alone.
    if (!CheckNetAddress(text, isMask(entry)))
        return translated(BadAddressMessage)
            .arg(describeParam(entry), text,
                 isMask(entry) ? QStringLiteral("255") : QStringLiteral("254"));
    value.text = text;
    return {};
}

// Dereferences findParam's result unchecked, so `name` must be a catalogue name; the callers pass
// only the three network names.
const ParamValue& valueOf(const ParamValues& values, const char* name)
{
    return values[paramIndex(*findParam(QString::fromLatin1(name)))];
}

} // namespace

QString checkParamValue(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    switch (entry.kind) {
    case ControlKind::Numeric:
        return checkNumber(entry, text, value);
    case ControlKind::Choice:
        return checkChoice(entry, text, value);
    case ControlKind::Address:
        return checkAddress(entry, text, value);
    }
    // Reached only by a kind outside the three handled above, which is accepted without a message.
    return {};
}

QString checkSwitch(const QString& name, const QString& text, bool& on)
{
    // Exactly "1", "true", "0" or "false" are accepted; "True" or "yes" is refused, and `on` is
    // then left as it was.
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        on = true;
    else if (text == QLatin1String("0") || text == QLatin1String("false"))
        on = false;
    else
        return translated(NotSwitchMessage).arg(name, text);
    return {};
}

QString checkTitle(const QString& name, const QString& text)
{
    // The rule the window's title fields keep: refused characters are named,
    // those that show nothing by their code.
    if (const QString refused = titleCharacters(text).refused; !refused.isEmpty()) {
        QStringList names;
        for (const char32_t c : refused.toUcs4())
            names << characterName(c);
        return translated(TitleCharactersMessage).arg(name, text, names.join(QLatin1String(", ")));
    }
    // Length is counted in code page 936 bytes, as the title is stored, not in characters.
    const int bytes = cp936::byteCount(text);
    if (bytes > layout::TitleRoom)
        return translated(TitleTooLongMessage).arg(name, text).arg(bytes).arg(layout::TitleRoom);
    return {};
}

QString checkTitleFace(const QString& name, const QString& face, int room)
{
    // A face no installed font draws is refused before its length is checked; `room` is the byte
    // room the caller names.
    if (installedFaceName(face).isEmpty())
        return translated(NoFaceMessage).arg(name, face);
    const int bytes = cp936::byteCount(face);
    if (bytes > room)
        return translated(FaceTooLongMessage).arg(name, face).arg(bytes).arg(room);
    return {};
}

TitleLock titleLock(const BootScreenModel& boot)
{
    // Picture is tested first, so a picture style with the default screen also on reports Picture.
    if (boot.styleIs(ScreenStyle::Picture))
        return TitleLock::Picture;
    if (boot.useDefaultScreen())
        return TitleLock::DefaultScreen;
    return TitleLock::Open;
}

QString titleLockMessage(TitleLock lock, const QString& name, const QString& defaultSwitch)
{
    switch (lock) {
    case TitleLock::Open:
        break;
    case TitleLock::Picture:
        return translated(PictureTitlesMessage).arg(name);
    case TitleLock::DefaultScreen:
        return translated(DefaultTitlesMessage).arg(name, defaultSwitch);
    }
    return {};
}

// Each check returns at its first error, so `result.error` holds one message at most; warnings
// gather only for parameters, and only when allowOdd is set.
TemplateCheck checkTemplateValues(const quint8* image, const QStringList& replaced, bool allowOdd,
                                  ParamValues& values)
{
    TemplateCheck result;
    QString& error = result.error;
    for (const auto& [name, offset] : {std::pair{"IncludeScreen", layout::IncludeScreen},
                                       std::pair{"IncludeParam", layout::IncludeParam},
                                       std::pair{"LogoUsePic", layout::LogoUsePic}}) {
        bool on = false;
        // Each switch word must be 0 or 1; for a larger word checkSwitch is called only to build
        // the message, which it always refuses, and `on` is discarded.
        if (const quint32 word = readWord(image, offset); word > 1) {
            error = checkSwitch(QLatin1String(name), QString::number(word), on);
            return result;
        }
    }
    for (const layout::StoredTextField& t : layout::StoredTexts) {
        const quint32 length = readWord(image, t.lengthField);
        // The stored length must fit its room before the bytes are read, so the copy below stays
        // inside the room.
        if (length > quint32(t.roomSize)) {
            error = translated(StoredTextLengthMessage)
                        .arg(QLatin1String(t.lengthName))
                        .arg(length)
                        .arg(t.roomSize);
            return result;
        }
        const QByteArray bytes(reinterpret_cast<const char*>(image + t.room), qsizetype(length));
        // The bytes must survive decoding and re-encoding unchanged; anything code page 936 cannot
        // round-trip is shown as hex.
        if (cp936::encode(cp936::decode(bytes)) != bytes) {
            error = translated(StoredTextBytesMessage)
                        .arg(QLatin1String(t.textName), QString::fromLatin1(bytes.toHex(' ')));
            return result;
        }
    }

    // Titles and faces matter only when the image stores the titles style; any other style skips
    // both loops.
    if (storesStyle(image, ScreenStyle::Titles)) {
        const auto text = [image](int lengthField, int room, int roomSize) {
            return storedText(image, lengthField, room, roomSize);
        };
        for (const auto& [name, lengthField, room] :
             {std::tuple{MainTitleKey, layout::Logo1Len, layout::Logo1Desc},
              std::tuple{SubTitleKey, layout::Logo2Len, layout::Logo2Desc}}) {
            // A title the caller replaces is not checked, since its stored value will not be used.
            if (replaced.contains(QLatin1String(name)))
                continue;
            error = checkTitle(QLatin1String(name), text(lengthField, room, layout::TitleRoom));
            if (!error.isEmpty())
                return result;
        }
        for (const auto& [name, lengthField, room, roomSize] :
             {std::tuple{MainTitleFontKey, layout::Logo1FontLen, layout::Logo1FontName,
                         layout::Logo1FontRoom},
              std::tuple{SubTitleFontKey, layout::Logo2FontLen, layout::Logo2FontName,
                         layout::Logo2FontRoom}}) {
            // No name is what the window saves when its font list is empty.
            const QString face = text(lengthField, room, roomSize);
            if (face.isEmpty() || replaced.contains(QLatin1String(name)))
                continue;
            error = checkTitleFace(QLatin1String(name), face, roomSize);
            if (!error.isEmpty())
                return result;
        }
    }

    // With IncludeParam 0 the image carries no parameters, so none are checked.
    if (readWord(image, layout::IncludeParam) == 0)
        return result;
    for (const ParamEntry& entry : catalogue()) {
        if (replaced.contains(entry.nameText()))
            continue;
        // `field` is the raw stored value, `checked` receives values that are then discarded, and
        // `taken` is the value opening the image already put into `values`.
        const ParamValue field = readField(image, entry);
        ParamValue checked;
        ParamValue& taken = values[paramIndex(entry)];
        switch (entry.kind) {
        case ControlKind::Numeric: {
            const int decimals = entry.decimals();
            const Thousandths stored = field.number;
            // The stored number is written out with the field's decimals and checked like typed
            // text, so an image is held to the same rules as the command line.
            const QString wrong = checkNumber(entry, decimalText(stored, decimals), checked);
            if (wrong.isEmpty())
                break;
            if (!allowOdd) {
                error = wrong;
                return result;
            }
            // Opening the image put the value into its field, which rounds
            // it to the decimals it shows and keeps it beyond its limits.
            if (taken.number != stored)
                result.warnings
                    << translated(RoundedWarning).arg(wrong, decimalText(taken.number, decimals));
            // The taken value is checked again after any rounding; one still beyond its limits
            // adds a second warning to the rounding one.
            if (const QString outside =
                    checkNumber(entry, decimalText(taken.number, decimals), checked);
                !outside.isEmpty())
                result.warnings << translated(KeptWarning).arg(outside);
            break;
        }
        case ControlKind::Choice: {
            const qint32 index = field.choice;
            // The index is checked as its decimal text, so only 0 up to the choice count minus one
            // passes.
            const QString wrong = checkChoice(entry, QString::number(index), checked);
            if (wrong.isEmpty())
                break;
            if (!allowOdd) {
                error = wrong;
                return result;
            }
            // Opening would select the last choice instead; kept as given,
            // the index is saved as it came.
            taken.choice = index;
            result.warnings << translated(KeptWarning).arg(wrong);
            break;
        }
        case ControlKind::Address:
            // allowOdd does not relax addresses: any refused address ends the check with an error.
            error = checkAddress(entry, field.text, checked);
            if (!error.isEmpty())
                return result;
            break;
        }
    }
    return result;
}

QString networkProblem(const ParamValues& values)
{
    const QList<ImageFinding> findings =
        networkFindings(valueOf(values, "IPAddress").text, valueOf(values, "SubnetMask").text,
                        valueOf(values, "Gateway").text);
    // Only the first finding is reported, however many there are.
    if (findings.isEmpty())
        return {};
    const ImageFinding& f = findings.first();
    return translated(NetworkProblemMessage).arg(f.name, f.label, f.value, f.problem);
}

// Reports the first of the three addresses, in the order IP address, subnet mask, gateway, that
// CheckNetAddress refuses, as name followed by the quoted text; empty when all three pass.
QString refusedAddress(const ParamValues& values)
{
    for (const char* name : {"IPAddress", "SubnetMask", "Gateway"}) {
        const ParamEntry& entry = *findParam(QString::fromLatin1(name));
        const QString& text = values[paramIndex(entry)].text;
        if (!CheckNetAddress(text, isMask(entry)))
            return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(name), text);
    }
    return {};
}

} // namespace hmk
