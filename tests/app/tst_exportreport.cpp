// "导出报告" in the window: the service report of the document as it stands,
// written through the save dialog, read back with pdftotext.

#include "ScriptedDialogs.h"
#include "WindowDriving.h"

#include "params/ConfigBuilder.h"
#include "report/ServiceReport.h"

#include <QLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace hmk;

namespace {

// The settings file beside the built binaries; each test's window reads the factory values for the
// report from it.
const QString Settings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");

// Returns the PDF's text in page layout, or an empty string when pdftotext cannot finish within 30
// seconds or exits non-zero, so the later contains checks fail rather than this helper.
QString pdfText(const QString& pdf)
{
    QProcess process;
    // "-" as the output file sends the text to standard output, which is read back as UTF-8.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns a reference into values, so assigning through it edits that copy; the name must be one
// findParam knows.
ParamValue& at(ParamValues& values, const char* name)
{
    return values[paramIndex(*findParam(QString::fromLatin1(name)))];
}

} // namespace

class TestExportReport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Queued saveAnswers feed the save dialogs in order, and the filters, suffixes and messages
    // the window used are recorded for the tests to compare.
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;

    QString path(const QString& name) const { return dir.filePath(name); }

    // A document with a title of its own and one changed parameter.
    void edit(const QString& ipAddress = QStringLiteral("10.1.1.188"))
    {
        ParamValues values = formValues();
        // Expected in the report as "7.77".
        at(values, "PunchHeight").number = 7770;
        at(values, "IPAddress").text = ipAddress;
        // The parameters go to the window's controls, while the title settings go to the boot
        // screen model, which is how "报告标题" reaches the report.
        window->writeControls(values);
        window->bootScreen().setNotEnableParam(false);
        window->bootScreen().setUseDefaultScreen(false);
        window->bootScreen().setMainTitle(QStringLiteral("报告标题"));
    }

    void exportReport() { child<QToolButton>(*window, "btnExportReport")->click(); }

private slots:
    void init()
    {
        // init runs before every test, so queued answers, messages and edits never carry over to
        // the next one.
        dialogs = ScriptedDialogs();
        window = std::make_unique<TfrmConfig>(dialogs, Settings);
    }

    void commandFollowsSave()
    {
        auto* save = child<QToolButton>(*window, "btnSave");
        auto* report = child<QToolButton>(*window, "btnExportReport");
        QCOMPARE(report->text(), QStringLiteral("导出报告"));
        // The first of the small buttons stacked right after "保存".
        QWidget* column = report->parentWidget();
        QCOMPARE(column->parentWidget(), save->parentWidget());
        QCOMPARE(column->layout()->indexOf(report), 0);
        // The column must come directly after the save button in their shared layout.
        QVERIFY(save->parentWidget()->layout()->indexOf(column) ==
                save->parentWidget()->layout()->indexOf(save) + 1);
    }

    void writesTheDocumentAsItStands()
    {
        edit();
        const QString pdf = path("line7.pdf");
        // The export's only save dialog takes this answer; "line7" should then name the report.
        dialogs.saveAnswers << pdf;
        exportReport();
        QCOMPARE(dialogs.saveFilters, QStringList{QStringLiteral("PDF 文档 (*.pdf)")});
        QCOMPARE(dialogs.saveSuffixes, QStringList{QStringLiteral("pdf")});
        QCOMPARE(dialogs.messages, QStringList{});
        QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef Q_OS_WIN
        // The skip comes after the size check, so the Windows build still checks that a file was
        // written.
        QSKIP("the report is read back with pdftotext (poppler-utils), which the Windows build "
              "cannot run");
#endif
        const QString text = pdfText(pdf);
        // Not saved yet: named after the report, no file named, factory
        // values from the settings file, the edits unsaved.
        QVERIFY(!text.contains(QStringLiteral("文件名")));
        for (const QString& part :
             {QStringLiteral("line7"), QStringLiteral("报告标题"), QStringLiteral("7.77"),
              QStringLiteral("已修改"), translated(ReportUnsavedNote)})
            QVERIFY2(text.contains(part), qPrintable(part));
        // The window's own image is not touched: no save happened.
        QCOMPARE(window->config().bytes(), QByteArray(layout::ImageSize, '\0'));
    }

    void namesTheSavedFileAndItsChecksums()
    {
        edit();
        const QString hkf = path("machine9.hkf");
        const QString pdf = path("machine9-report.pdf");
        // Answers are taken in order: the .hkf by btnSaveClick, then the .pdf by the export.
        dialogs.saveAnswers << hkf << pdf;
        window->btnSaveClick();
        exportReport();
        QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef Q_OS_WIN
        QSKIP("the report is read back with pdftotext (poppler-utils), which the Windows build "
              "cannot run");
#endif
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("machine9.hkf")), qPrintable(text));
        QVERIFY(!text.contains(translated(ReportUnsavedNote)));
        const QByteArray saved = readAll(hkf);
        for (const layout::Block& block : layout::Blocks) {
            // Each block's checksum is stored low byte first; bytes 0x3C at crcLow and 0xA1 at
            // crcHigh give 0xA13C.
            const int crc = quint8(saved[block.crcLow()]) | (quint8(saved[block.crcHigh()]) << 8);
            // Four uppercase hex digits, zero-padded, so 0x00AB is looked for as "00AB".
            const QString hex = QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
            QVERIFY2(text.contains(hex), qPrintable(hex));
        }
    }

    void cancelledOrRefusedWritesNothing()
    {
        edit();
        exportReport(); // the dialog cancelled
        QCOMPARE(dialogs.messages, QStringList{});

        // An address ending in 255 makes the export refuse with NetAddressInvalidMessage, and no
        // file is written even though a path was answered.
        edit(QStringLiteral("10.1.1.255"));
        const QString pdf = path("refused.pdf");
        dialogs.saveAnswers << pdf;
        exportReport();
        QCOMPARE(dialogs.messages, QStringList{translated(NetAddressInvalidMessage)});
        QVERIFY(!QFile::exists(pdf));
    }
};

// Builds the application and runs each private slot, with init before each test.
QTEST_MAIN(TestExportReport)
#include "tst_exportreport.moc"
