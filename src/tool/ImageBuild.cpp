#include "ImageBuild.h"

#include "ImageFields.h"
#include "ImageSource.h"
#include "PictureArgs.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "image/Codepage.h"
#include "params/ConfigBuilder.h"
#include "params/ConfigOpener.h"
#include "params/ImageFindings.h"
#include "params/SettingsLoader.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <tuple>

namespace hmk::tool {

namespace {

// The default-screen switch goes by the settings file's own name and, as
// hkftool has always taken it, by UseDefaultScreen.
const QString UseDefaultAlias = QStringLiteral("UseDefaultScreen");

bool isDefaultScreenSwitch(const QString& name)
{
    return name == QLatin1String(DefaultTitleKey) || name == UseDefaultAlias;
}

QString describeParam(const ParamEntry& entry)
{
    return QStringLiteral("%1 (%2)").arg(entry.nameText(), entry.labelText(LabelForm::Source));
}

QString unitSuffix(const ParamEntry& entry)
{
    const QString unit = unitOf(entry);
    return unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
}

QString checkNumber(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d{1,12})(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text);
    const int decimals = entry.decimals();
    // The two coordinates have no limits; the image holds them as signed
    // 32-bit thousandths, of which the field shows its own decimals.
    const Thousandths step = powerOfTen(3 - decimals);
    const Thousandths widest = std::numeric_limits<qint32>::max() / step * step;
    const Thousandths min = entry.hasLimits() ? entry.min : -widest;
    const Thousandths max = entry.hasLimits() ? entry.max : widest;
    const QString range =
        QStringLiteral("%1 to %2%3")
            .arg(decimalText(min, decimals), decimalText(max, decimals), unitSuffix(entry));
    if (!m.hasMatch())
        return QStringLiteral("%1: \"%2\" is not a number; it takes %3")
            .arg(describeParam(entry), text, range);
    const QString fraction = m.captured(3);
    if (fraction.size() > decimals) {
        const QString shown = decimals == 0 ? QStringLiteral("whole numbers only")
                                            : QStringLiteral("at most %1 decimals").arg(decimals);
        return QStringLiteral("%1: %2 has more decimals than the field shows; it takes %3 in %4")
            .arg(describeParam(entry), text, shown, range);
    }
    Thousandths v =
        m.captured(2).toLongLong() * 1000 + (fraction + QStringLiteral("000")).left(3).toLongLong();
    if (m.captured(1) == QLatin1String("-"))
        v = -v;
    if (v < min || v > max)
        return QStringLiteral("%1: %2 is outside its range %3")
            .arg(describeParam(entry), text, range);
    value.number = v;
    return {};
}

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
        offered << QStringLiteral("%1 %2").arg(i).arg(caption);
    }
    return QStringLiteral("%1: no choice \"%2\"; it takes %3")
        .arg(describeParam(entry), text, offered.join(QStringLiteral(", ")));
}

QString checkAddress(const ParamEntry& entry, const QString& text, ParamValue& value)
{
    const bool mask = entry.offset == layout::SubnetMask;
    if (!CheckNetAddress(text, mask))
        return QStringLiteral("%1: \"%2\" is not a valid address; it takes four whole numbers "
                              "0-%3 joined by dots")
            .arg(describeParam(entry), text, mask ? QStringLiteral("255") : QStringLiteral("254"));
    value.text = text;
    return {};
}

QString checkBool(const QString& name, const QString& text, bool& on)
{
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        on = true;
    else if (text == QLatin1String("0") || text == QLatin1String("false"))
        on = false;
    else
        return QStringLiteral("%1: \"%2\" is not a switch; it takes 0 or 1").arg(name, text);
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
        return QStringLiteral("%1: \"%2\" holds %3, which a title cannot store (control "
                              "characters and characters outside code page 936 are refused)")
            .arg(name, text, names.join(QLatin1String(", ")));
    }
    const int bytes = cp936::byteCount(text);
    if (bytes > layout::TitleRoom)
        return QStringLiteral("%1: \"%2\" takes %3 bytes; a title holds at most %4 bytes "
                              "(12 Chinese or 24 ASCII characters)")
            .arg(name, text)
            .arg(bytes)
            .arg(layout::TitleRoom);
    return {};
}

QString checkFont(const QString& name, const QString& text, int room)
{
    if (installedFaceName(text).isEmpty())
        return QStringLiteral("%1: no installed font draws \"%2\"").arg(name, text);
    const int bytes = cp936::byteCount(text);
    if (bytes > room)
        return QStringLiteral("%1: \"%2\" takes %3 bytes; the image holds at most %4")
            .arg(name, text)
            .arg(bytes)
            .arg(room);
    return {};
}

// What the title fields take on the page: they are locked while the default
// boot screen is in use and in picture style.
QString titlesLocked(const BootScreenModel& boot, const QString& name)
{
    if (boot.styleIs(ScreenStyle::Picture))
        return QStringLiteral("%1: the boot screen is a picture, its titles cannot be set")
            .arg(name);
    if (boot.useDefaultScreen())
        return QStringLiteral("%1: the default boot screen is in use and keeps its titles; "
                              "add --set %2=0")
            .arg(name, UseDefaultAlias);
    return {};
}

// The values a template gives, checked as --set checks the same values, with
// the same messages: a template is a list of edits as much as the command
// line is. Only what the window takes from the image is checked: the
// parameters when the image carries them, the titles and their faces when
// the boot screen is made of titles; the rest is kept as it is. With
// `allowOdd` a number outside its range or a choice beyond the last is let
// through as given and a number with more decimals than its field shows is
// rounded as the window rounds it, each with a warning. A value that a --set
// replaces is not taken from the template and not checked here.
QString checkTemplate(const quint8* image, const BuildRequest& request, ParamValues& values,
                      QStringList& warnings)
{
    const bool allowOdd = request.allowOutOfRange;
    const auto replaced = [&request](const QString& name) {
        return std::any_of(request.sets.cbegin(), request.sets.cend(),
                           [&name](const auto& set) { return set.first == name; });
    };
    for (const auto& [name, offset] : {std::pair{"IncludeScreen", layout::IncludeScreen},
                                       std::pair{"IncludeParam", layout::IncludeParam},
                                       std::pair{"LogoUsePic", layout::LogoUsePic}}) {
        bool on = false;
        if (const quint32 word = readWord(image, offset); word > 1)
            return checkBool(QLatin1String(name), QString::number(word), on);
    }
    for (const layout::StoredTextField& t : layout::StoredTexts) {
        const quint32 length = readWord(image, t.lengthField);
        if (length > quint32(t.roomSize))
            return QStringLiteral("%1: %2 bytes is longer than its room of %3 bytes")
                .arg(QLatin1String(t.lengthName))
                .arg(length)
                .arg(t.roomSize);
        const QByteArray bytes(reinterpret_cast<const char*>(image + t.room), qsizetype(length));
        if (cp936::encode(cp936::decode(bytes)) != bytes)
            return QStringLiteral("%1: its bytes (%2) are not valid code page 936 text")
                .arg(QLatin1String(t.textName), QString::fromLatin1(bytes.toHex(' ')));
    }

    if (storesStyle(image, ScreenStyle::Titles)) {
        const auto text = [image](int lengthField, int room, int roomSize) {
            return storedText(image, lengthField, room, roomSize);
        };
        for (const auto& [name, lengthField, room] :
             {std::tuple{MainTitleKey, layout::Logo1Len, layout::Logo1Desc},
              std::tuple{SubTitleKey, layout::Logo2Len, layout::Logo2Desc}}) {
            if (replaced(QLatin1String(name)))
                continue;
            if (const QString wrong =
                    checkTitle(QLatin1String(name), text(lengthField, room, layout::TitleRoom));
                !wrong.isEmpty())
                return wrong;
        }
        for (const auto& [name, lengthField, room, roomSize] :
             {std::tuple{MainTitleFontKey, layout::Logo1FontLen, layout::Logo1FontName,
                         layout::Logo1FontRoom},
              std::tuple{SubTitleFontKey, layout::Logo2FontLen, layout::Logo2FontName,
                         layout::Logo2FontRoom}}) {
            // No name is what the window saves when its font list is empty.
            const QString face = text(lengthField, room, roomSize);
            if (face.isEmpty() || replaced(QLatin1String(name)))
                continue;
            if (const QString wrong = checkFont(QLatin1String(name), face, roomSize);
                !wrong.isEmpty())
                return wrong;
        }
    }

    if (readWord(image, layout::IncludeParam) == 0)
        return {};
    for (const ParamEntry& entry : catalogue()) {
        if (replaced(entry.nameText()))
            continue;
        const quint32 word = readWord(image, entry.offset);
        ParamValue checked;
        ParamValue& taken = values[paramIndex(entry)];
        switch (entry.kind) {
        case ControlKind::Numeric: {
            const int decimals = entry.decimals();
            const Thousandths stored = entry.integersOnly()   ? Thousandths{word} * 1000
                                       : entry.storedSigned() ? Thousandths{qint32(word)}
                                                              : Thousandths{word};
            const QString wrong = checkNumber(entry, decimalText(stored, decimals), checked);
            if (wrong.isEmpty())
                break;
            if (!allowOdd)
                return wrong;
            // Opening the image put the value into its field, which rounds
            // it to the decimals it shows and keeps it beyond its limits.
            if (taken.number != stored)
                warnings << QStringLiteral("%1; taken as %2, rounded as the window rounds a "
                                           "value put into the field")
                                .arg(wrong, decimalText(taken.number, decimals));
            if (const QString outside =
                    checkNumber(entry, decimalText(taken.number, decimals), checked);
                !outside.isEmpty())
                warnings << QStringLiteral("%1; kept as given").arg(outside);
            break;
        }
        case ControlKind::Choice: {
            const qint32 index = qint32(word);
            const QString wrong = checkChoice(entry, QString::number(index), checked);
            if (wrong.isEmpty())
                break;
            if (!allowOdd)
                return wrong;
            // Opening would select the last choice instead; kept as given,
            // the index is saved as it came.
            taken.choice = index;
            warnings << QStringLiteral("%1; kept as given").arg(wrong);
            break;
        }
        case ControlKind::Address:
            if (const QString wrong =
                    checkAddress(entry, AddressText(image, entry.offset), checked);
                !wrong.isEmpty())
                return wrong;
            break;
        }
    }
    return {};
}

const ParamValue& addressValue(const ParamValues& values, const char* name)
{
    return values[paramIndex(*findParam(QString::fromLatin1(name)))];
}

// What no network would take in the three addresses, in words naming the
// field; empty when they fit together.
QString networkProblem(const ParamValues& values)
{
    const QList<ImageFinding> findings = networkFindings(addressValue(values, "IPAddress").text,
                                                         addressValue(values, "SubnetMask").text,
                                                         addressValue(values, "Gateway").text);
    if (findings.isEmpty())
        return {};
    const ImageFinding& f = findings.first();
    return QStringLiteral("%1 (%2): %3 is %4").arg(f.name, f.label, f.value, f.problem);
}

QString invalidAddress(const ParamValues& values)
{
    for (const char* name : {"IPAddress", "SubnetMask", "Gateway"}) {
        const ParamEntry& entry = *findParam(QString::fromLatin1(name));
        const QString& text = values[paramIndex(entry)].text;
        if (!CheckNetAddress(text, entry.offset == layout::SubnetMask))
            return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(name), text);
    }
    return {};
}

} // namespace

const QStringList& screenSettingNames()
{
    static const QStringList names{MainTitleKey,     SubTitleKey,     MainTitleFontKey,
                                   SubTitleFontKey,  DefaultTitleKey, UseDefaultAlias,
                                   NotEnableParamKey};
    return names;
}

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
    return {};
}

BuildResult buildImage(const BuildRequest& request, const IniFile& settings,
                       THMK725ConfigData& config)
{
    BuildResult result;
    if (configNameFromPath(request.output).isEmpty()) {
        // The window would leave the header unwritten, and a fresh image
        // would then carry neither product tag nor IncludeParam.
        result.error = QStringLiteral("%1: the file name gives no configuration name (the text "
                                      "before its first dot); name the file like machine1.hkf")
                           .arg(request.output);
        return result;
    }

    ParamValues values = formValues();
    BootScreenModel boot;
    boot.setPreviewDrawn(false);
    if (!request.from.isEmpty()) {
        startFromImage(request.from, boot, values, config);
        const QString source =
            request.fromName.isEmpty() ? QString() : request.fromName + QStringLiteral(": ");
        QStringList odd;
        result.error = checkTemplate(reinterpret_cast<const quint8*>(request.from.constData()),
                                     request, values, odd);
        if (!result.ok()) {
            result.error = source + result.error;
            return result;
        }
        for (const QString& warning : odd)
            result.warnings << source + warning;
    } else {
        const SettingsLoad load = LoadSettings(settings, !request.last, boot, values,
                                               [&](const QString& m) { result.warnings << m; });
        if (!load.error.ok()) {
            result.error = load.error.error;
            return result;
        }
        // The window draws a title whose face it does not know in the
        // system's font and saves it without a face name: say so, once.
        for (const UnknownTitleFont& font : unknownTitleFonts(settings, !request.last))
            result.warnings << QStringLiteral("settings [%1] %2=%3: no installed font draws it; "
                                              "the title is drawn in the system's font and the "
                                              "image names no font")
                                   .arg(font.section, font.key, font.face);
    }

    // The switches first, as a user unchecks a box before typing into the
    // fields it unlocks; then fonts and titles; the parameters last.
    bool paramsSet = false;
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto& [name, text] : request.sets) {
            const bool isSwitch =
                isDefaultScreenSwitch(name) || name == QLatin1String(NotEnableParamKey);
            const ParamEntry* entry = findParam(name);
            const int wanted = isSwitch ? 0 : (entry ? 2 : 1);
            if (!entry && !screenSettingNames().contains(name)) {
                result.error = QStringLiteral("%1: no parameter or boot-screen setting has this "
                                              "name (names are spelled as in the settings file)")
                                   .arg(name);
                return result;
            }
            if (wanted != pass)
                continue;
            if (isSwitch) {
                bool on = false;
                result.error = checkBool(name, text, on);
                if (!result.ok())
                    return result;
                if (name == QLatin1String(NotEnableParamKey)) {
                    boot.setNotEnableParam(on);
                } else if (on != boot.useDefaultScreen()) {
                    if (!boot.useDefaultEnabled()) {
                        result.error = QStringLiteral("%1: the boot screen is a picture, which "
                                                      "never uses the default screen")
                                           .arg(name);
                        return result;
                    }
                    boot.setUseDefaultScreen(on);
                }
            } else if (name == MainTitleKey || name == SubTitleKey) {
                result.error = titlesLocked(boot, name);
                if (result.ok())
                    result.error = checkTitle(name, text);
                if (!result.ok())
                    return result;
                if (name == MainTitleKey)
                    boot.setMainTitle(text);
                else
                    boot.setSubTitle(text);
            } else if (name == QLatin1String(MainTitleFontKey) ||
                       name == QLatin1String(SubTitleFontKey)) {
                const bool main = name == QLatin1String(MainTitleFontKey);
                result.error =
                    checkFont(name, text, main ? layout::Logo1FontRoom : layout::Logo2FontRoom);
                if (!result.ok())
                    return result;
                // The user's choice in the font list, with its reaction.
                if (main) {
                    boot.setMainFontList(text);
                    boot.cbFontMainChange();
                } else {
                    boot.setSubFontList(text);
                    boot.cbFontSubChange();
                }
            } else {
                ParamValue& value = values[paramIndex(*entry)];
                result.error = checkParamValue(*entry, text, value);
                if (!result.ok())
                    return result;
                paramsSet = true;
            }
        }
    }

    if (!request.picture.isEmpty()) {
        boot.setStyleIndex(1);
        const PictureResult picture = boot.LoadLogoPicture(request.picture, request.pictureOptions);
        if (picture.outcome == PictureResult::Unreadable) {
            result.error = picture.error;
            return result;
        }
        if (picture.outcome == PictureResult::WrongSize) {
            result.error =
                QStringLiteral("%1: %2").arg(request.picture, translated(WrongSizeMessage));
            return result;
        }
        if (!hasInk(boot.pictureBytes()))
            result.warnings << noInkWarning(request.picture);
    }

    if (paramsSet && boot.notEnableParam())
        result.warnings << QStringLiteral("%1 is on: the image carries the boot screen only, the "
                                          "parameters given are not written")
                               .arg(QLatin1String(NotEnableParamKey));

    // The window's save check takes any address whose parts are in range,
    // and so does a build; three that no network would take together are
    // worth a word before the image goes to a controller.
    if (!boot.notEnableParam()) {
        if (const QString problem = networkProblem(values); !problem.isEmpty())
            result.warnings << problem;
    }

    if (ExportConfig(request.output, values, boot, config) == ExportResult::RefusedNetAddress) {
        result.error = QStringLiteral("%1 (%2)").arg(translated(NetAddressInvalidMessage),
                                                     invalidAddress(values));
        return result;
    }
    return result;
}

} // namespace hmk::tool
