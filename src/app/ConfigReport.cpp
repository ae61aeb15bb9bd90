// The window's "导出报告": the service report of the document as it stands.

#include "ConfigMain.h"
#include "PageControl.h"

#include "image/Text.h"
#include "params/ConfigDocument.h"
#include "params/IniFile.h"
#include "params/SettingsLoader.h"
#include "report/ServiceReport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

using namespace hmk;

namespace {

constexpr Text PdfFilter = HMK_TEXT("Window", "PDF 文档 (*.pdf)");
const QString PdfSuffix = QStringLiteral("pdf");

} // namespace

void TfrmConfig::btnExportReportClick()
{
    // As for a save: leaving a title field cuts it before anything is read.
    // What was changed since the last step counts as unsaved at once.
    FPages->setFocus();
    commitEdit();
    const QString pdfPath = FDialogs.saveFile(this, translated(PdfFilter), PdfSuffix);
    if (pdfPath.isEmpty())
        return;

    // What a save would write now: the document's image over the window's
    // image object, so that the fields earlier saves left are there as in a
    // save, and the window's own image stays as it was. The configuration
    // name is that of the file last opened or saved; without one, the
    // report's own name.
    const QString documentFile =
        !FDocumentFile.isEmpty()
            ? FDocumentFile
            : QFileInfo(pdfPath).dir().filePath(QFileInfo(pdfPath).completeBaseName() +
                                                QStringLiteral(".hkf"));
    Document current = document();
    current.configName = configNameFromPath(documentFile);
    const Expected<ImageBytes> image = documentImage(current);
    if (!image) {
        FDialogs.message(this, image.error().message);
        return;
    }

    const IniFileLoad ini = IniFile::load(settingsPath());
    if (!ini) {
        reportError(ini.error());
        return;
    }
    const QString fileName =
        FDocumentFile.isEmpty() ? QString() : QFileInfo(FDocumentFile).fileName();
    const ServiceReport report{fileName,
                               QDateTime::currentDateTime(),
                               imageByteArray(*image),
                               current.params,
                               loadedFile(ini) ? FactoryParamValues(*loadedFile(ini))
                                               : formValues(),
                               documentUnsaved()};
    reportError(writeServiceReport(report, pdfPath));
}
