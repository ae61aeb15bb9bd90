#include "ToolCommands.h"

#include "PictureArgs.h"
#include "ToolSupport.h"
#include "bootscreen/DeviceView.h"
#include "bootscreen/LcdColors.h"
#include "image/CfgHMK725.h"
#include "image/SafeFile.h"
#include "params/ConfigDocument.h"
#include "params/ConfigOpener.h"
#include "params/FileHistory.h"
#include "params/ImageBuild.h"
#include "params/ImageFields.h"
#include "params/ImageFindings.h"
#include "params/ImageTemplate.h"
#include "params/IniFile.h"
#include "params/SettingsLocation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTranslator>
#include <optional>

namespace hmk::tool {

int usageError(Context& ctx, const QString& message)
{
    ctx.fail(BadUsage, message);
    ctx.err << "Try \"hkftool " << ctx.command << " --help\"." << Qt::endl;
    return BadUsage;
}

void warnLongerFile(Context& ctx, const QString& path, qint64 fileSize)
{
    ctx.warn(QStringLiteral("%1: %2; only the first 4096 are read")
                 .arg(path, fileFindingText(*sizeFinding(fileSize))));
}

std::optional<ImageFileOpen> loadImage(Context& ctx, const QString& path, int& status, int warnings)
{
    Expected<ImageFileOpen> opened = openImageFile(path);
    if (!opened) {
        status = ctx.fail(BadUsage, opened.error().message);
        return std::nullopt;
    }
    ImageFileOpen& image = *opened;
    if (image.check == ImageCheck::TooShort) {
        status = ctx.fail(BadUsage, QStringLiteral("%1: %2: not a configuration image")
                                        .arg(path, fileFindingText(*sizeFinding(image.fileSize))));
        return std::nullopt;
    }
    if (image.longer() && (warnings & WarnLonger))
        warnLongerFile(ctx, path, image.fileSize);
    if (const auto checksum = checksumFinding(image.check); checksum && (warnings & WarnChecksum))
        ctx.warn(path + QStringLiteral(": ") + fileFindingText(*checksum));
    return image;
}

std::optional<IniFile> requireSettings(Context& ctx, const QString& path)
{
    IniFileLoad ini = IniFile::load(path);
    if (!loadedFile(ini)) {
        ctx.fail(BadUsage, requiredSettingsError(ini, path));
        return std::nullopt;
    }
    return std::move(*ini);
}

namespace {

QTranslator& englishTranslator()
{
    static QTranslator translator;
    return translator;
}

bool englishInstalled = false;

} // namespace

bool installEnglishMessages()
{
    if (!englishInstalled && englishTranslator().load(QStringLiteral(":/i18n/hmk725config_en.qm")))
        englishInstalled = QCoreApplication::installTranslator(&englishTranslator());
    return englishInstalled;
}

CoreLanguage::CoreLanguage(Language language)
{
    if (language == Language::Chinese && englishInstalled)
        FRemoved = QCoreApplication::removeTranslator(&englishTranslator());
}

CoreLanguage::~CoreLanguage()
{
    if (FRemoved)
        QCoreApplication::installTranslator(&englishTranslator());
}

int verify(Context& ctx, const QCommandLineParser& args)
{
    const QStringList files = args.positionalArguments();
    if (files.isEmpty())
        return usageError(ctx, QStringLiteral("no file given"));

    int status = Success;
    for (const QString& path : files) {
        const Expected<ImageFileOpen> opened = openImageFile(path);
        if (!opened) {
            ctx.fail(BadUsage, opened.error().message);
            status = BadUsage;
            continue;
        }
        const ImageFileOpen& image = *opened;
        // A .hkf file is exactly the image; the window reads the first 4096
        // bytes of a longer one, but a file from the field that has grown is
        // not what was written and is reported.
        std::optional<ImageFinding> failed = sizeFinding(image.fileSize);
        if (!failed)
            failed = checksumFinding(image.check);
        ctx.out << path << ": "
                << (failed ? QStringLiteral("failed: ") + fileFindingText(*failed)
                           : QStringLiteral("ok"))
                << Qt::endl;
        if (failed && status == Success)
            status = CheckFailed;
    }
    return status;
}

int dump(Context& ctx, const QCommandLineParser& args)
{
    if (args.positionalArguments().size() != 1)
        return usageError(ctx, QStringLiteral("give exactly one file"));

    int status = Success;
    const auto image = loadImage(ctx, args.positionalArguments().first(), status);
    if (!image)
        return status;
    const QList<ImageField> fields = imageFields(image->data());
    if (args.isSet(QStringLiteral("json")))
        ctx.out << dumpJson(fields, QString::fromLatin1(describe(image->check)));
    else
        ctx.out << dumpText(fields);
    ctx.out.flush();
    return image->check == ImageCheck::Ok ? Success : CheckFailed;
}

int render(Context& ctx, const QCommandLineParser& args)
{
    if (args.positionalArguments().size() != 1)
        return usageError(ctx, QStringLiteral("give exactly one file"));
    if (!args.isSet(QStringLiteral("output")))
        return usageError(ctx, QStringLiteral("no output picture given (-o OUT.png)"));
    const QString path = args.value(QStringLiteral("output"));
    const QString scaleText = args.isSet(QStringLiteral("scale"))
                                  ? args.value(QStringLiteral("scale"))
                                  : QStringLiteral("4");
    bool numeric = false;
    const int scale = scaleText.toInt(&numeric);
    if (!numeric || scale < 1 || scale > 64)
        return usageError(
            ctx,
            QStringLiteral("--scale takes a whole number from 1 to 64, not \"%1\"").arg(scaleText));
    const bool grid = args.isSet(QStringLiteral("grid"));
    if (grid && scale < MinGridScale)
        return usageError(ctx, QStringLiteral("--grid needs --scale %1 or more, or the grid "
                                              "would hide the pixels")
                                   .arg(MinGridScale));
    if (const Expected<> target = checkWriteTarget(path); !target.ok())
        return ctx.fail(BadUsage, target.error().message);

    int status = Success;
    const auto image = loadImage(ctx, args.positionalArguments().first(), status);
    if (!image)
        return status;

    // Two colours (four with the grid), as the window's device view draws.
    const bool lcd = args.isSet(QStringLiteral("lcd"));
    const DeviceViewStyle style{scale, lcd ? LcdInk : QColor(Qt::black),
                                lcd ? LcdBlue : QColor(Qt::white), grid};
    const QImage picture =
        deviceView(image->bytes.sliced(layout::LogoPixelFonts, layout::LogoPixelFontsSize), style);
    // Encoded whole first, then written as a save writes: a full disk or a
    // killed run leaves the old picture, never a torn one.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!picture.save(&png, "PNG"))
        return ctx.fail(BadUsage,
                        QStringLiteral("%1: the picture cannot be encoded as PNG").arg(path));
    if (const Expected<> written = writeFileWhole(path, png.data()); !written.ok())
        return ctx.fail(BadUsage, written.error().message);
    return image->check == ImageCheck::Ok ? Success : CheckFailed;
}

int build(Context& ctx, const QCommandLineParser& args)
{
    const auto isSet = [&args](const char* name) { return args.isSet(QLatin1String(name)); };
    if (!args.positionalArguments().isEmpty())
        return usageError(
            ctx,
            QStringLiteral("unexpected argument \"%1\"").arg(args.positionalArguments().first()));
    // A table builds one file per row into a folder instead of one file.
    const bool table = isSet("table");
    BuildRequest request;
    if (table) {
        if (isSet("output"))
            return usageError(ctx, QStringLiteral("--table writes one file per row into "
                                                  "--out-dir; leave out -o"));
        if (!isSet("out-dir"))
            return usageError(ctx, QStringLiteral("no output folder given (--out-dir DIR)"));
    } else {
        for (const char* option : {"out-dir", "overwrite", "dry-run"}) {
            if (isSet(option))
                return usageError(
                    ctx, QStringLiteral("--%1 goes with --table").arg(QLatin1String(option)));
        }
        if (!isSet("output"))
            return usageError(ctx, QStringLiteral("no output file given (-o FILE)"));
        // A folder or a pipe is said to be one before its name is judged as
        // a configuration name.
        request.output = args.value(QStringLiteral("output"));
        if (const Expected<> target = checkWriteTarget(request.output); !target.ok())
            return ctx.fail(BadUsage, target.error().message);
    }

    request.last = isSet("last");
    request.picture = args.value(QStringLiteral("picture"));
    // A table's Picture column gives each row its picture.
    if (const QString wrong =
            PictureArgs().read(args, isSet("picture") || table, request.pictureOptions);
        !wrong.isEmpty())
        return usageError(ctx, wrong);
    for (const QString& assignment : args.values(QStringLiteral("set"))) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return usageError(ctx,
                              QStringLiteral("--set takes NAME=VALUE, not \"%1\"").arg(assignment));
        request.sets.append({assignment.left(eq), assignment.mid(eq + 1)});
    }

    for (const QString& path : args.values(QStringLiteral("apply"))) {
        const Expected<Preset> preset = readPresetFile(path);
        if (!preset)
            return ctx.fail(BadUsage, preset.error().message);
        request.presets.append(*preset);
    }

    std::optional<IniFile> ini;
    if (isSet("from")) {
        if (isSet("settings") || isSet("last"))
            return usageError(ctx,
                              QStringLiteral("--from starts from its source instead of a "
                                             "settings file; leave out --settings and --last"));
        const QString sourcePath = args.value(QStringLiteral("from"));
        const Expected<QByteArray> source = readSourceImage(sourcePath);
        if (!source)
            return ctx.fail(BadUsage, source.error().message);
        // A source that is the file's own first 4096 bytes is a .hkf image,
        // not JSON; one longer than that is warned about as everywhere.
        if (const Expected<ImageFileOpen> head = openImageFile(sourcePath);
            head && head->longer() && head->bytes == *source)
            warnLongerFile(ctx, sourcePath, head->fileSize);
        request.from = *source;
        request.fromName = sourcePath;
        request.allowOutOfRange = isSet("allow-out-of-range");
        ini.emplace();
    } else if (isSet("allow-out-of-range")) {
        return usageError(ctx, QStringLiteral("--allow-out-of-range goes with --from"));
    } else {
        ini = requireSettings(ctx, isSet("settings") ? args.value(QStringLiteral("settings"))
                                                     : defaultSettingsPath());
        if (!ini)
            return BadUsage;
    }

    if (table)
        return buildTable(ctx, args, request, *ini);

    QStringList warnings;
    const Expected<ImageBytes> image = buildImage(request, *ini, warnings);
    for (const QString& warning : warnings)
        ctx.warn(warning);
    if (!image)
        return ctx.fail(BadUsage, image.error().message);
    // An existing file's content is kept in its history first; a history
    // that cannot be written is said, and the build goes on.
    if (const Expected<> kept = FileHistory().keepCurrent(request.output); !kept)
        ctx.warn(QStringLiteral("the old version of %1 was not kept: %2")
                     .arg(request.output, kept.error().message));
    const Expected<> saved = writeFileWhole(request.output, imageByteArray(*image));
    if (!saved.ok())
        return ctx.fail(BadUsage, saved.error().message);
    return Success;
}

QString defaultSettingsPath()
{
    return locateSettingsFile(ShippedSettingsName);
}

} // namespace hmk::tool
