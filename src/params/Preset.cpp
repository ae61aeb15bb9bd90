/*
 * Reads, writes and files presets: a JSON object with only "parameters", each member a catalogue
 * name holding a "value". parsePreset checks the text step by step and stops at the first problem.
 * It turns each value into the text --set would take and passes it through checkParamValue.
 * presetJson writes the same shape back, and save parses that output again before writing, so only
 * a preset that reads back is kept. PresetStore keeps one NAME.json per preset in its folder and
 * checks every name with nameProblem before building a path from it.
 */
#include "Preset.h"

#include "ImageFields.h"
#include "ImageTemplate.h"
#include "NumericValue.h"
#include "UserDataLocation.h"
#include "ValueCheck.h"
#include "image/SafeFile.h"
#include "image/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>

namespace hmk {

namespace {

const QString Extension = QStringLiteral(".json");

// The JSON member paths ("parameters.PunchHeight.value") stay as written.
constexpr Text TakesNumberReason = HMK_TEXT("Messages", "应为数字");
constexpr Text TakesChoiceReason = HMK_TEXT("Messages", "应为选项的序号，即一个整数");
constexpr Text TakesAddressReason = HMK_TEXT("Messages", "应为字符串形式的地址，如“192.168.1.10”");
constexpr Text CannotBeSetReason = HMK_TEXT("Messages", "不能设置");
constexpr Text NotJsonReason = HMK_TEXT("Messages", "第 %1 个字符处不是有效的 JSON：%2");
constexpr Text NotPresetObjectReason = HMK_TEXT("Messages", "不是含有成员“parameters”的 JSON 对象");
constexpr Text GivenTwiceReason = HMK_TEXT("Messages", "%1：出现了两次；只能有一个值");
constexpr Text NotPresetMemberReason =
    HMK_TEXT("Messages", "%1：没有这个成员；预设只含“parameters”");
constexpr Text ParametersMissingReason = HMK_TEXT("Messages", "parameters：缺失");
constexpr Text ParametersNotObjectReason = HMK_TEXT("Messages", "parameters：不是对象");
constexpr Text NoSuchParameterReason = HMK_TEXT("Messages", "%1：没有这个参数");
constexpr Text NoValueObjectReason = HMK_TEXT("Messages", "%1：不是含有“value”的对象");
constexpr Text NoSuchMemberReason = HMK_TEXT("Messages", "%1.%2：没有这个成员");
constexpr Text ValueMissingReason = HMK_TEXT("Messages", "%1.value：缺失");
constexpr Text PresetIsFolderReason = HMK_TEXT("Messages", "是一个文件夹");
constexpr Text PresetTooLargeReason = HMK_TEXT("Messages", "大于预设最多可有的 %1 字节");
constexpr Text NeedsNameReason = HMK_TEXT("Messages", "预设需要一个名称");
constexpr Text NameCharacterReason = HMK_TEXT("Messages", "“%1”含有文件名不能含有的“%2”");
constexpr Text NameEndsReason = HMK_TEXT("Messages", "“%1”以点或空格开头或结尾");
constexpr Text NameTooLongReason = HMK_TEXT("Messages", "“%1”太长，不能作为文件名");
constexpr Text NoSuchPresetReason = HMK_TEXT("Messages", "没有这个预设");

// The message is the reason alone when file is empty (name problems, and save's read-back of its
// own JSON, pass none); otherwise it is "file: reason", with the path in native separators.
Error presetError(const QString& file, const QString& reason)
{
    return Error{file, reason,
                 file.isEmpty()
                     ? reason
                     : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), reason)};
}

// The value of a parameter as --set would be given it, so that a preset is
// checked exactly as a command line is; or why the JSON value is no such
// text (the wrong type).
QString valueText(const ParamEntry& entry, const QJsonValue& v, QString& text)
{
    // A wrong JSON type returns the reason and leaves text untouched; an empty return means text
    // now holds the value.
    switch (entry.kind) {
    case ControlKind::Numeric:
        if (!v.isDouble())
            return translated(TakesNumberReason);
        // The shortest text that reads back as the same number, never with
        // an exponent: 0.1 stays "0.1", so the decimals check sees what was
        // written.
        text = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        return {};
    case ControlKind::Choice:
        // A choice must be a whole number: 2.0 passes as "2", and 2.5 is refused. The 1e9 bound
        // keeps the conversion to qint64 in range. Whether the index names a choice is checked
        // afterwards, as --set checks it.
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) ||
            std::fabs(v.toDouble()) > 1e9)
            return translated(TakesChoiceReason);
        text = QString::number(qint64(v.toDouble()));
        return {};
    case ControlKind::Address:
        if (!v.isString())
            return translated(TakesAddressReason);
        text = v.toString();
        return {};
    }
    // Reached only when kind holds a value outside the three enumerators.
    return translated(CannotBeSetReason);
}

// Numbers are written with the field's display decimals and choices as the bare index, so
// parsePreset reads them back through the same checks. Addresses go out as JSON strings.
QString jsonValue(const ParamEntry& entry, const ParamValue& value)
{
    switch (entry.kind) {
    case ControlKind::Numeric:
        return decimalText(value.number, entry.decimals());
    case ControlKind::Choice:
        return QString::number(value.choice);
    case ControlKind::Address:
        return jsonString(value.text);
    }
    return {};
}

} // namespace

// A group counts as soon as any one of its parameters has a value.
PresetGroups Preset::groups() const
{
    PresetGroups set;
    for (const ParamEntry& entry : catalogue()) {
        if (values[paramIndex(entry)])
            set.set(std::size_t(entry.group));
    }
    return set;
}

Expected<Preset> parsePreset(const QByteArray& bytes, const QString& file)
{
    // The bytes are decoded as a template is (UTF-8, or UTF-16 with or without its mark), and an
    // encoding problem is reported before any JSON parsing.
    const TemplateText text = templateText(bytes);
    if (!text.error.isEmpty())
        return presetError(file, text.error);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text.json, &parse);
    // parse.offset is the position where parsing failed and fills the first placeholder of the
    // message.
    if (parse.error != QJsonParseError::NoError)
        return presetError(file,
                           translated(NotJsonReason).arg(parse.offset).arg(parse.errorString()));
    if (!doc.isObject())
        return presetError(file, translated(NotPresetObjectReason));
    // Checked on the raw text because a parsed QJsonObject keeps one value per key; without this
    // check, a parameter given twice would quietly take one of its values.
    if (const QString repeated = repeatedJsonKey(text.json); !repeated.isEmpty())
        return presetError(file, translated(GivenTwiceReason).arg(repeated));
    const QJsonObject root = doc.object();
    // Any top-level member other than parameters refuses the preset, so a misspelt member is not
    // ignored.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != QLatin1String("parameters"))
            return presetError(file, translated(NotPresetMemberReason).arg(it.key()));
    }
    const QJsonValue params = root.value(QStringLiteral("parameters"));
    // A missing member and a member of another type get different reasons.
    if (!params.isObject())
        return presetError(file, params.isUndefined() ? translated(ParametersMissingReason)
                                                      : translated(ParametersNotObjectReason));
    Preset preset;
    const QJsonObject members = params.toObject();
    // Members are visited in QJsonObject's order, not necessarily the file's, so when several are
    // wrong the one reported follows that order.
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QString path = QStringLiteral("parameters.%1").arg(it.key());
        // findParam matches the exact spelling, so a key in another letter case is no parameter.
        const ParamEntry* entry = findParam(it.key());
        if (!entry)
            return presetError(file, translated(NoSuchParameterReason).arg(path));
        if (!it.value().isObject())
            return presetError(file, translated(NoValueObjectReason).arg(path));
        const QJsonObject field = it.value().toObject();
        // label, unit and caption are there for the reader, as dump writes
        // them; only the value counts.
        for (auto f = field.begin(); f != field.end(); ++f) {
            if (f.key() != QLatin1String("value") && f.key() != QLatin1String("label") &&
                f.key() != QLatin1String("unit") && f.key() != QLatin1String("caption"))
                return presetError(file, translated(NoSuchMemberReason).arg(path, f.key()));
        }
        const QJsonValue v = field.value(QStringLiteral("value"));
        if (v.isUndefined())
            return presetError(file, translated(ValueMissingReason).arg(path));
        QString given;
        // Two checks in turn: the JSON type first, then the value as --set text, so {"value": 1.5}
        // is checked as the text "1.5" against the field's decimals and limits.
        if (const QString wrong = valueText(*entry, v, given); !wrong.isEmpty())
            return presetError(file, QStringLiteral("%1.value: %2").arg(path, wrong));
        ParamValue value;
        if (const QString wrong = checkParamValue(*entry, given, value); !wrong.isEmpty())
            return presetError(file, QStringLiteral("%1.value: %2").arg(path, wrong));
        // A parameter absent from the JSON stays nullopt, and applyPreset then leaves it as it
        // was.
        preset.values[paramIndex(*entry)] = value;
    }
    return preset;
}

// Built as text rather than through QJsonObject, whose keys would come out sorted. This way the
// members keep catalogue order, with label before value and one parameter per line. An empty
// preset gives "parameters": {}.
QByteArray presetJson(const Preset& preset)
{
    QStringList lines;
    for (const ParamEntry& entry : catalogue()) {
        const std::optional<ParamValue>& value = preset.values[paramIndex(entry)];
        if (!value)
            continue;
        QString line =
            QStringLiteral("    %1: {\"label\": %2, \"value\": %3")
                .arg(jsonString(entry.nameText()), jsonString(entry.labelText(LabelForm::Source)),
                     jsonValue(entry, *value));
        // A field without a unit gets no unit member; parsePreset accepts the member either way.
        if (!unitOf(entry).isEmpty())
            line += QStringLiteral(", \"unit\": %1").arg(jsonString(unitOf(entry)));
        lines << line + QLatin1Char('}');
    }
    const QString body = lines.isEmpty()
                             ? QStringLiteral("{}")
                             : QStringLiteral("{\n%1\n  }").arg(lines.join(QStringLiteral(",\n")));
    return QStringLiteral("{\n  \"parameters\": %1\n}\n").arg(body).toUtf8();
}

// Parameters outside the chosen groups stay unset. Document values are copied as they are, even
// one outside its range, which is why save parses its own JSON before writing.
Preset presetOf(const Document& document, PresetGroups groups)
{
    Preset preset;
    for (const ParamEntry& entry : catalogue()) {
        if (groups.test(std::size_t(entry.group)))
            preset.values[paramIndex(entry)] = document.params[paramIndex(entry)];
    }
    return preset;
}

// A parameter changes only when the preset sets it and its group is chosen: a preset of two groups
// applied with one of them chosen changes only that group's parameters.
Document applyPreset(const Document& document, const Preset& preset, PresetGroups groups)
{
    Document result = document;
    for (const ParamEntry& entry : catalogue()) {
        const std::optional<ParamValue>& value = preset.values[paramIndex(entry)];
        if (value && groups.test(std::size_t(entry.group)))
            result.params[paramIndex(entry)] = *value;
    }
    return result;
}

Expected<Preset> readPresetFile(const QString& path)
{
    QFile file(path);
    // A folder gets its own reason instead of whatever opening or reading it would report.
    if (QFileInfo(path).isDir())
        return presetError(path, translated(PresetIsFolderReason));
    if (!file.open(QIODevice::ReadOnly))
        return presetError(path, file.errorString());
    // A preset is text of a few KB; a wrong file could be any size.
    const QByteArray bytes = file.read(MaxTemplateSize + 1);
    if (file.error() != QFileDevice::NoError)
        return presetError(path, file.errorString());
    // Reading one byte past the limit tells a file over the limit from one of exactly
    // MaxTemplateSize bytes, without reading a large file whole.
    if (bytes.size() > MaxTemplateSize)
        return presetError(path, translated(PresetTooLargeReason).arg(MaxTemplateSize));
    return parsePreset(bytes, path);
}

PresetStore::PresetStore(QString folder) : FFolder(std::move(folder)) {}

QString PresetStore::defaultFolder()
{
    return QDir(userDataFolder()).filePath(QStringLiteral("presets"));
}

// The checks run in order and the first failure is reported: blank, then each character, then the
// ends, then the length. The blank check comes first, so front() and back() below always have a
// character.
QString PresetStore::nameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return translated(NeedsNameReason);
    for (QChar c : name) {
        // A control character is named as \xNN (a tab as \x09) because it would not show in the
        // message.
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            return translated(NameCharacterReason)
                .arg(name, c.unicode() < 0x20
                               ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QString(c));
    }
    // A leading dot hides the file (and "." and ".." are folders); Windows
    // drops a trailing dot or blank, so two names would be one file.
    if (name.startsWith(QLatin1Char('.')) || name.front().isSpace() ||
        name.endsWith(QLatin1Char('.')) || name.back().isSpace())
        return translated(NameEndsReason).arg(name);
    // The limit counts the UTF-8 bytes of the whole file name with ".json": 250 ASCII characters
    // make 255 bytes and pass, 251 fail.
    if ((name + Extension).toUtf8().size() > 255)
        return translated(NameTooLongReason).arg(name);
    return {};
}

QString PresetStore::pathOf(const QString& name) const
{
    return QDir(FFolder).filePath(name + Extension);
}

QStringList PresetStore::names() const
{
    QStringList names;
    // Sorted by name ignoring case, so "b" follows "A".
    const QStringList files = QDir(FFolder).entryList({QStringLiteral("*.json")}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString name = file.chopped(Extension.size());
        // Only names that pass nameProblem are listed, so load, save and remove accept every name
        // listed here.
        if (nameProblem(name).isEmpty())
            names << name;
    }
    return names;
}

Expected<Preset> PresetStore::load(const QString& name) const
{
    if (const QString wrong = nameProblem(name); !wrong.isEmpty())
        return presetError({}, wrong);
    return readPresetFile(pathOf(name));
}

Expected<> PresetStore::save(const QString& name, const Preset& preset) const
{
    if (const QString wrong = nameProblem(name); !wrong.isEmpty())
        return presetError({}, wrong);
    // Only what reads back is kept: a value outside its range (a settings
    // file may give the window one) would have the preset refused whole
    // when it is next loaded.
    const QByteArray json = presetJson(preset);
    // A preset that would not read back makes save fail with parsePreset's error, and nothing on
    // disk changes.
    if (const Expected<Preset> back = parsePreset(json, {}); !back)
        return back.error();
    // The folder is made on the first save; mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(FFolder))
        return presetError(FFolder, translated(FolderNotMadeReason));
    return writeFileWhole(pathOf(name), json);
}

Expected<> PresetStore::remove(const QString& name) const
{
    if (const QString wrong = nameProblem(name); !wrong.isEmpty())
        return presetError({}, wrong);
    QFile file(pathOf(name));
    // A missing file gets its own reason rather than remove's error text.
    if (!file.exists())
        return presetError(file.fileName(), translated(NoSuchPresetReason));
    if (!file.remove())
        return presetError(file.fileName(), file.errorString());
    return {};
}

// The import goes through save, so the file is rewritten in catalogue order, and a bad name is
// refused only after the file has been read and checked.
Expected<> PresetStore::importFile(const QString& path, const QString& name) const
{
    const Expected<Preset> preset = readPresetFile(path);
    if (!preset)
        return preset.error();
    return save(name, *preset);
}

Expected<> PresetStore::exportFile(const QString& name, const QString& path) const
{
    const Expected<Preset> preset = load(name);
    if (!preset)
        return preset.error();
    // The export is presetJson's output, not the stored file's bytes, so it matches the stored
    // text only when save wrote that text.
    return writeFileWhole(path, presetJson(*preset));
}

} // namespace hmk
