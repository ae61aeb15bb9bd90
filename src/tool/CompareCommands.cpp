/*
 * The "diff" and "check" commands. diff either compares two images field by field, using the text
 * form of each field and a pixel count for the boot screen, or compares an image as a fresh window
 * opens it with what the window loads from the settings file, through compareDocuments. check
 * collects per file the checksum, size and value findings, and for --settings the settings file's
 * findings. Both print a line per result as they go, or one JSON array at the end. Exit statuses:
 * Success, CheckFailed when something differs or is found, BadUsage for input that cannot be read.
 */
#include "ToolSupport.h"
#include "bootscreen/BootScreenModel.h"
#include "params/ConfigOpener.h"
#include "params/DocumentCompare.h"
#include "params/ImageFields.h"
#include "params/ImageFindings.h"
#include "params/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace hmk::tool {

namespace {

// The total printed in "N of TOTAL pixels differ".
constexpr int ScreenPixels = layout::ScreenWidth * layout::ScreenHeight;

// A unit is added only to a value that is not empty. With value "4.5" and unit "mm" the result is
// "4.5 mm", while an empty value stays empty with no stray unit.
QString withUnit(const QString& value, const QString& unit)
{
    return unit.isEmpty() || value.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

// A field's value in a JSON difference: as the window's page shows it, as
// the comparison with the settings file gives it. A text without the quotes
// of the text form, a choice by its caption (the one its group selects), a
// number with its unit.
QString jsonValue(const ImageField& field)
{
    if (!field.caption.isEmpty())
        return field.caption;
    QString value = field.text;
    // A text field's JSON form is a quoted, escaped JSON string. Wrapped in brackets it parses as
    // a one-element array whose element is the unquoted text.
    if (field.json.startsWith(QLatin1Char('"')))
        value = QJsonDocument::fromJson('[' + field.json.toUtf8() + ']').array().at(0).toString();
    return withUnit(value, field.unit);
}

void writeJson(Context& ctx, const QJsonArray& array)
{
    // Written once, after all differences or findings have been collected, so that the output is
    // one valid JSON document.
    ctx.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    ctx.out.flush();
}

// Both images are loaded first. On a failure `status` carries loadImage's code and nothing is
// compared.
int diffFiles(Context& ctx, const QStringList& files, bool json)
{
    int status = Success;
    const auto a = loadImage(ctx, files[0], status);
    if (!a)
        return status;
    const auto b = loadImage(ctx, files[1], status);
    if (!b)
        return status;

    const QList<ImageField> fa = imageFields(a->data());
    const QList<ImageField> fb = imageFields(b->data());
    QJsonArray array;
    bool differ = false;
    // imageFields is run on both images and indexed alike, so entry i is the same field in each.
    // Fields are compared by their text form.
    for (qsizetype i = 0; i < fa.size(); ++i) {
        if (fa[i].text == fb[i].text)
            continue;
        differ = true;
        QJsonObject object{{QStringLiteral("name"), fa[i].name},
                           {QStringLiteral("label"), fa[i].label}};
        // The boot screen's field is reported as a count of differing pixels in the stored pixel
        // block, not as two values.
        if (fa[i].section == FieldSection::Screen) {
            const int pixels = differingPixels(
                a->bytes.sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize),
                b->bytes.sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize));
            if (!json)
                ctx.out << fa[i].name << ": " << pixels << " of " << ScreenPixels
                        << " pixels differ" << Qt::endl;
            object.insert(QStringLiteral("pixels"), pixels);
        } else {
            if (!json)
                ctx.out << fa[i].name << ": " << withUnit(fa[i].text, fa[i].unit) << " -> "
                        << withUnit(fb[i].text, fb[i].unit) << Qt::endl;
            object.insert(QStringLiteral("a"), jsonValue(fa[i]));
            object.insert(QStringLiteral("b"), jsonValue(fb[i]));
        }
        array.append(object);
    }
    if (json)
        writeJson(ctx, array);
    // CheckFailed (1) when any field differs, Success when none does, as the help's notes state.
    return differ ? CheckFailed : Success;
}

// An image whose check fails gets BadUsage (2) and no comparison, because a fresh window would not
// open it.
int diffSettings(Context& ctx, const QString& path, bool factory, const QString& iniPath, bool json)
{
    int status = Success;
    const auto image = loadImage(ctx, path, status);
    if (!image)
        return status;
    if (image->check != ImageCheck::Ok)
        return ctx.fail(
            BadUsage,
            QStringLiteral("%1: the window refuses to open it; nothing compared").arg(path));
    const std::optional<IniFile> ini = requireSettings(ctx, iniPath);
    if (!ini)
        return BadUsage;

    // Both sides as a fresh window holds them: opening A, or loading the
    // settings file.
    const Expected<Document> fresh = settingsDocument(nullptr, factory, {});
    // `fresh` is the window built without a settings file, which the image is then opened into. It
    // is dereferenced without a check.
    const OtherDocument opened = openedOther(*fresh, image->data());
    const Expected<Document> loaded =
        settingsDocument(&*ini, factory, [&](const QString& m) { ctx.warn(m); });
    if (!loaded)
        return ctx.fail(BadUsage, loaded.error().message);
    // Only a note: the result of ctx.fail is dropped, so the status is unchanged and the boot
    // screen is still compared.
    if (!opened.paramsIncluded)
        ctx.fail(Success, path + QStringLiteral(": the image carries no parameters (IncludeParam "
                                                "0); comparing the boot screen only"));

    // The values and labels are the window's, in the language dump and
    // diff A B show them: as the catalogue holds them.
    const QList<Difference> diffs = [&] {
        // The language object lives only inside the lambda, so the catalogue language applies
        // while the differences are made and is gone before anything is printed.
        const CoreLanguage chinese(Language::Chinese);
        return compareDocuments(opened.document, *loaded, opened.paramsIncluded);
    }();
    QJsonArray array;
    for (const Difference& d : diffs) {
        const QString unit = d.param ? unitOf(*d.param) : QString();
        const QString a = withUnit(d.ours, unit);
        const QString b = withUnit(d.theirs, unit);
        QJsonObject object{{QStringLiteral("name"), d.name}, {QStringLiteral("label"), d.label}};
        // A picture difference carries a pixel count rather than two values, as in diffFiles.
        if (d.bootItem == BootItem::Picture && !d.param) {
            object.insert(QStringLiteral("pixels"), d.pixels);
            if (!json)
                ctx.out << d.name << ": " << d.pixels << " of " << ScreenPixels << " pixels differ"
                        << Qt::endl;
        } else {
            object.insert(QStringLiteral("a"), a);
            object.insert(QStringLiteral("b"), b);
            if (!json)
                ctx.out << d.name << " (" << d.label << "): " << a << " -> " << b << Qt::endl;
        }
        array.append(object);
    }
    if (json)
        writeJson(ctx, array);
    return diffs.isEmpty() ? Success : CheckFailed;
}

} // namespace

int diff(Context& ctx, const QCommandLineParser& args)
{
    const QStringList files = args.positionalArguments();
    const bool factory = args.isSet(QStringLiteral("factory"));
    const bool last = args.isSet(QStringLiteral("last"));
    const bool json = args.isSet(QStringLiteral("json"));
    // --factory and --last choose the mode. Without either, --settings is a usage error and
    // exactly two files are needed; with one, exactly one file.
    if (factory && last)
        return usageError(ctx, QStringLiteral("give --factory or --last, not both"));
    if (factory || last) {
        if (files.size() != 1)
            return usageError(
                ctx, QStringLiteral("give exactly one file with --%1")
                         .arg(factory ? QStringLiteral("factory") : QStringLiteral("last")));
        const QString iniPath = args.isSet(QStringLiteral("settings"))
                                    ? args.value(QStringLiteral("settings"))
                                    : defaultSettingsPath();
        return diffSettings(ctx, files[0], factory, iniPath, json);
    }
    if (args.isSet(QStringLiteral("settings")))
        return usageError(ctx, QStringLiteral("--settings goes with --factory or --last"));
    if (files.size() != 2)
        return usageError(ctx, QStringLiteral("give exactly two files"));
    return diffFiles(ctx, files, json);
}

int check(Context& ctx, const QCommandLineParser& args)
{
    const QStringList files = args.positionalArguments();
    const bool json = args.isSet(QStringLiteral("json"));
    const bool settings = args.isSet(QStringLiteral("settings"));
    // --settings alone is enough: check may look at just the settings file, with no images.
    if (files.isEmpty() && !settings)
        return usageError(ctx, QStringLiteral("no file given"));

    int status = Success;
    QJsonArray array;
    // Prints or collects the findings of one file. It raises the status only from Success to
    // CheckFailed, so an earlier BadUsage (2) is never lowered to 1.
    const auto report = [&](const QString& path, const QList<ImageFinding>& findings) {
        if (findings.isEmpty() && !json)
            ctx.out << path << ": ok" << Qt::endl;
        for (const ImageFinding& f : findings) {
            if (!json) {
                const QString label = f.label.isEmpty() ? QString() : " (" + f.label + ")";
                ctx.out << path << ": " << f.name << label << ": " << f.value << ": " << f.problem
                        << Qt::endl;
            }
            array.append(QJsonObject{{QStringLiteral("file"), path},
                                     {QStringLiteral("name"), f.name},
                                     {QStringLiteral("label"), f.label},
                                     {QStringLiteral("value"), f.value},
                                     {QStringLiteral("problem"), f.problem}});
        }
        if (!findings.isEmpty() && status == Success)
            status = CheckFailed;
    };
    for (const QString& path : files) {
        int fileStatus = Success;
        const auto image = loadImage(ctx, path, fileStatus, WarnChecksum);
        // An unreadable file sets BadUsage, and the other files are still checked.
        if (!image) {
            status = BadUsage;
            continue;
        }
        QList<ImageFinding> findings;
        // The checksum and size findings come first, before the findings on values.
        for (const auto& finding : {checksumFinding(image->check), sizeFinding(image->fileSize)}) {
            if (finding)
                findings.append(*finding);
        }
        findings += imageFindings(image->data());
        report(path, findings);
    }
    if (settings) {
        const QString iniPath = args.value(QStringLiteral("settings"));
        if (const std::optional<IniFile> ini = requireSettings(ctx, iniPath))
            report(iniPath, settingsFindings(*ini));
        else
            status = BadUsage;
    }
    if (json)
        writeJson(ctx, array);
    return status;
}

} // namespace hmk::tool
