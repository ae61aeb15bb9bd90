/*
 * Turns one image file into a PDF service report. It checks the arguments and the --lang choice
 * first, then the output target, before loading the image. It refuses an image whose checksum
 * finding reports damage and loads the settings file. It builds the PDF under the chosen language
 * and writes it whole.
 */
#include "ToolSupport.h"
#include "image/SafeFile.h"
#include "params/ImageFindings.h"
#include "params/SettingsLoader.h"
#include "report/ServiceReport.h"

#include <QDateTime>
#include <QFileInfo>

namespace hmk::tool {

int report(Context& ctx, const QCommandLineParser& args)
{
    if (args.positionalArguments().size() != 1)
        return usageError(ctx, QStringLiteral("give exactly one file"));
    if (!args.isSet(QStringLiteral("output")))
        return usageError(ctx, QStringLiteral("no output file given (-o REPORT.pdf)"));
    // The system language is used unless --lang names one; any other value is a usage error.
    Language language = systemLanguage();
    if (args.isSet(QStringLiteral("lang"))) {
        const QString option = args.value(QStringLiteral("lang"));
        const std::optional<Language> chosen = languageFromOption(option);
        if (!chosen)
            return usageError(ctx, QStringLiteral("--lang takes en or zh, not \"%1\"").arg(option));
        language = *chosen;
    }
    const QString pdfPath = args.value(QStringLiteral("output"));
    // The target is checked before the image is loaded, so a bad path fails without reading
    // anything.
    if (const Expected<> target = checkWriteTarget(pdfPath); !target.ok())
        return ctx.fail(BadUsage, target.error().message);

    const QString path = args.positionalArguments().first();
    int status = Success;
    // On failure loadImage leaves its exit code in status, which is returned as is.
    const auto image = loadImage(ctx, path, status, WarnLonger);
    if (!image)
        return status;
    if (const auto checksum = checksumFinding(image->check))
        return ctx.fail(CheckFailed, QStringLiteral("%1: %2; no report of a damaged image")
                                         .arg(path, fileFindingText(*checksum)));

    // Settings come from --settings or the default path; when they cannot be had the command ends
    // with BadUsage.
    const std::optional<IniFile> ini = requireSettings(
        ctx, args.isSet(QStringLiteral("settings")) ? args.value(QStringLiteral("settings"))
                                                    : defaultSettingsPath());
    if (!ini)
        return BadUsage;

    QByteArray pdf;
    {
        // The braces end reportLanguage's lifetime right after the PDF is built, before the file
        // is written.
        const CoreLanguage reportLanguage(language);
        pdf =
            serviceReportPdf(reportOfImage(image->bytes, QFileInfo(path).fileName(),
                                           FactoryParamValues(*ini), QDateTime::currentDateTime()));
    }
    const Expected<> written = writeFileWhole(pdfPath, pdf);
    if (!written.ok())
        return ctx.fail(BadUsage, written.error().message);
    return Success;
}

} // namespace hmk::tool
