// The service report read back the way a customer's PDF viewer and a search
// read it: its text through pdftotext, its first page as pixels through
// pdftoppm. What it shows must be the image's: the values, the titles, the
// marks of changed values and the stored screen pixels.

#include "HeldOpenFile.h"
#include "SystemErrors.h"
#include "TestFiles.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/LcdColors.h"
#include "params/ConfigBuilder.h"
#include "params/OverviewTable.h"
#include "report/ServiceReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#ifndef Q_OS_WIN
#include "OutputTargets.h"

#include <sys/stat.h>
#endif

using namespace hmk;

namespace {

// Searches PATH for the tool. The result is empty when the tool is not found, and QProcess then
// fails to start it, so run returns "".
QString poppler(const char* tool)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}

// The output of a poppler tool, or "" when it fails.
QByteArray run(const char* tool, const QStringList& args)
{
    QProcess process;
    process.start(poppler(tool), args);
    // Waits up to 60 seconds. A timeout or a non-zero exit gives an empty result, and only
    // standard output is returned.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Removes only ASCII spaces. The padding pdftotext -layout adds between columns then has no effect
// on comparisons.
QString despaced(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// The name must be in the catalogue. A reference is returned, so assigning through it changes
// values.
ParamValue& valueOf(ParamValues& values, const char* name)
{
    return values[paramIndex(*findParam(QString::fromLatin1(name)))];
}

// The exported image bytes and the values they were built from. The text checks compare the PDF
// against both.
struct Document
{
    QByteArray image;
    ParamValues values;
};

enum class Screen
{
    Titles,
    Picture,
    TitlesOnly, // the boot screen without parameters
};

// Exports one document with the given screen. It returns an empty Document when the export is not
// Built, and the checks on the report then fail.
Document build(Screen screen)
{
    BootScreenModel boot;
    boot.setNotEnableParam(screen == Screen::TitlesOnly);
    ParamValues values = formValues();
    if (screen == Screen::Picture) {
        // A picture is restored from bytes: a checkerboard of 1-pixel cells
        // in the top half and a solid bar in the bottom half.
        QByteArray image(layout::ImageSize, '\0');
        // Each band holds one byte per column, and each byte covers 8 rows, as stored() reads
        // them. In bands 0 and 1, even columns get 0xAA and odd columns 0x55, so neighbouring
        // pixels differ both across and down.
        for (int b = 0; b < layout::BandCount; ++b)
            for (int c = 0; c < layout::ScreenWidth; ++c)
                image[layout::bandOffset(b) + c] = char(b < 2 ? (c % 2 ? 0x55 : 0xAA) : 0x0F);
        // These three flags make RestoreLogo read the bytes as a picture screen that carries
        // parameters.
        image[layout::LogoUsePic] = 1;
        image[layout::IncludeScreen] = 1;
        image[layout::IncludeParam] = 1;
        boot.RestoreLogo(reinterpret_cast<const quint8*>(image.constData()));
    } else {
        boot.setUseDefaultScreen(false);
        boot.setMainTitle(QStringLiteral("等离子切割机"));
        boot.setSubTitle(QStringLiteral("Line 3"));
        boot.setSubFontList(QStringLiteral("黑体"));
        boot.cbFontSubChange();
    }
    // These three values differ from the factory values. They are the three changed marks
    // textHoldsTheDocument counts; 4500 is 4.500 mm.
    valueOf(values, "PunchHeight").number = 4500;
    valueOf(values, "ServoType").choice = 2;
    valueOf(values, "IPAddress").text = QStringLiteral("192.168.1.20");
    THMK725ConfigData config;
    if (ExportConfig(QStringLiteral("/x/machine7.hkf"), values, boot, config) !=
        ExportResult::Built)
        return {};
    return {config.bytes(), values};
}

// Pixel (x, y) is bit y % 8 of column x's byte in band y / 8. For example, (5, 10) is bit 2 of the
// byte at column 5 in band 1.
bool stored(const QByteArray& image, int x, int y)
{
    return quint8(image[layout::bandOffset(y / 8) + x]) & (1u << (y % 8));
}

// Allows 3 steps per colour channel for rounding during rasterizing. Alpha is ignored.
bool closeTo(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) <= 3 && std::abs(qGreen(a) - b.green()) <= 3 &&
           std::abs(qBlue(a) - b.blue()) <= 3;
}

} // namespace

// Lets the Screen enum be used as a test data column.
Q_DECLARE_METATYPE(Screen)

class TestServiceReport : public QObject
{
    Q_OBJECT

private:
    // A single folder serves every test. Rows that write the same file name replace the previous
    // report.
    QTemporaryDir dir;

    // The report of a document whose factory values differ from it in
    // PunchHeight, ServoType and IPAddress.
    QString write(Screen screen, Document& document)
    {
        document = build(screen);
        const ServiceReport report{QStringLiteral("machine7.hkf"),
                                   QDateTime(QDate(2026, 12, 11), QTime(9, 30)), document.image,
                                   document.values, formValues()};
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Expected<> written = writeServiceReport(report, pdf);
        return written.ok() ? pdf : QString();
    }

private slots:
    // Off Windows the whole run fails, rather than skipping, when either tool is missing.
    void initTestCase()
    {
#ifndef Q_OS_WIN
        QVERIFY2(!poppler("pdftotext").isEmpty() && !poppler("pdftoppm").isEmpty(),
                 "poppler-utils is not installed (scripts/setup.sh installs it)");
#endif
    }

    void textHoldsTheDocument_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("titles") << Screen::Titles;
        QTest::newRow("picture") << Screen::Picture;
        QTest::newRow("boot screen only") << Screen::TitlesOnly;
    }

    void textHoldsTheDocument()
    {
        QFETCH(Screen, screen);
#ifdef Q_OS_WIN
        QSKIP("read back with poppler-utils, which the Windows build cannot run");
#endif
        Document document;
        const QString pdf = write(screen, document);
        QVERIFY(!pdf.isEmpty());
        // pdfinfo reports the page size; the report must be A4.
        QVERIFY(run("pdfinfo", {pdf}).contains("(A4)"));
        const QString text = QString::fromUtf8(run("pdftotext", {"-layout", pdf, "-"}));
        QVERIFY(!text.isEmpty());

        // Each checksum is stored low byte first at crcLow and crcHigh, and printed as four
        // upper-case hex digits. For example, low 0x3A and high 0x0B give "0B3A".
        const auto hex = [&](const layout::Block& block) {
            const int crc = quint8(document.image[block.crcLow()]) |
                            (quint8(document.image[block.crcHigh()]) << 8);
            return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
        };
        for (const QString& part :
             {translated(ReportTitle), QStringLiteral("machine7"), QStringLiteral("machine7.hkf"),
              QStringLiteral("2026-12-11 09:30"), hex(layout::HeaderBlock),
              hex(layout::ScreenBlock), hex(layout::ParamBlock)})
            QVERIFY2(text.contains(part), qPrintable(part));

        // The picture style shows its caption and no title fields.
        if (screen == Screen::Picture) {
            QVERIFY(text.contains(translated(StyleCaptions[1])));
            QVERIFY(!text.contains(QStringLiteral("主标题")));
        } else {
            for (const QString& part : {translated(StyleCaptions[0]),
                                        QStringLiteral("等离子切割机"), QStringLiteral("Line 3"),
                                        QStringLiteral("字体：宋体"), QStringLiteral("字体：黑体")})
                QVERIFY2(text.contains(part), qPrintable(part));
        }

        // One line per parameter: label, value, unit, factory value, and the
        // mark exactly where the value is not the factory one.
        const QStringList lines = despaced(text).split(QLatin1Char('\n'));
        const ParamValues factory = formValues();
        int marks = 0;
        for (const ParamEntry& entry : catalogue()) {
            const QString label = despaced(entry.labelText());
            const int i = paramIndex(entry);
            const QString unit = QString::fromUtf8(entry.unit);
            // A change is judged on the shown text, not the raw value, so a difference hidden by
            // the display would get no mark.
            const bool changed =
                shownText(entry, document.values[i]) != shownText(entry, factory[i]);
            const QString expected = despaced(
                label + shownText(entry, document.values[i]) + unit + shownText(entry, factory[i]) +
                (changed ? translated(ReportChangedMark) : QString()));
            const bool found = lines.contains(expected);
            // With the boot screen alone, no parameter line may appear at all.
            if (screen == Screen::TitlesOnly)
                QVERIFY2(!found, qPrintable(expected));
            else
                QVERIFY2(found, qPrintable(expected));
            marks += changed;
        }
        // Grouped as the overview groups them.
        for (const OverviewGroup& group : overviewGroups()) {
            // Group headers, except for the boot screen page, appear only when parameters are
            // included.
            if (group.page != Page::BootScreen)
                QCOMPARE(text.contains(QString::fromUtf8(group.header)),
                         screen != Screen::TitlesOnly);
        }
        if (screen == Screen::TitlesOnly) {
            QVERIFY(text.contains(translated(ReportNoParamsNote)));
            QVERIFY(!text.contains(translated(ReportChangedMark)));
        } else {
            // Only the three values changed in build differ from the factory values, so there must
            // be exactly three marks.
            QCOMPARE(marks, 3);
            QCOMPARE(text.count(translated(ReportChangedMark)), 3);
        }
    }

    // What the header says of the document's state, and the foot of every
    // page.
    void headerTellsTheDocumentsState_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("saved") << "machine7.hkf" << false;
        QTest::newRow("edited since saved") << "machine7.hkf" << true;
        QTest::newRow("never saved") << "" << true;
    }

    // The unsaved flag adds a note and changes the checksum line's label. The file name line
    // appears only when a name is given. The never-saved wording is not printed even without a
    // name.
    void headerTellsTheDocumentsState()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, unsaved);
#ifdef Q_OS_WIN
        QSKIP("read back with poppler-utils, which the Windows build cannot run");
#endif
        const Document document = build(Screen::Titles);
        ServiceReport report{fileName, QDateTime(QDate(2026, 12, 11), QTime(9, 30)), document.image,
                             document.values, formValues()};
        report.unsaved = unsaved;
        const QString pdf = dir.filePath(QStringLiteral("state.pdf"));
        QVERIFY(writeServiceReport(report, pdf).ok());
        const QString text = QString::fromUtf8(run("pdftotext", {"-layout", pdf, "-"}));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Returns the first line containing part, with whitespace collapsed, or an empty string
        // when no line does.
        const auto lineWith = [&](const QString& part) {
            for (const QString& line : lines)
                if (line.contains(part))
                    return line.simplified();
            return QString();
        };

        QCOMPARE(text.contains(QStringLiteral("含未保存的修改")), unsaved);
        const QString checksums = lineWith(QStringLiteral("文件头 "));
        QVERIFY2(checksums.startsWith(unsaved ? QStringLiteral("当前值的校验和：")
                                              : QStringLiteral("校验和：")),
                 qPrintable(checksums));
        QCOMPARE(text.contains(QStringLiteral("文件名：")), !fileName.isEmpty());
        QVERIFY(!text.contains(QStringLiteral("尚未保存")));
        // The version comes from the HMK_VERSION macro, the same one the report uses.
        QCOMPARE(lineWith(QStringLiteral("程序版本")),
                 QStringLiteral("程序版本： HMK725Config " HMK_VERSION));

        // Every page names the configuration and its place among them all.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        for (int i = 0; i < pages.size(); ++i) {
            const QString page = pages[i].simplified();
            QVERIFY2(page.contains(QStringLiteral("HMK725 配置报告 – machine7")), qPrintable(page));
            // pdftotext drops the blanks between Chinese and digits.
            QVERIFY2(
                despaced(page).contains(QStringLiteral("第%1/%2页").arg(i + 1).arg(pages.size())),
                qPrintable(page));
        }
    }

    // The first page at the PDF's own resolution: every screen pixel is a
    // square of white ink or LCD blue, as stored.
    void screenIsTheStoredPixels_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("titles") << Screen::Titles;
        QTest::newRow("picture") << Screen::Picture;
    }

    void screenIsTheStoredPixels()
    {
#ifdef Q_OS_WIN
        QSKIP("read back with poppler-utils, which the Windows build cannot run");
#endif
        QFETCH(Screen, screen);
        Document document;
        const QString pdf = write(screen, document);
        QVERIFY(!pdf.isEmpty());
        const QString prefix = dir.filePath(QStringLiteral("page"));
        // Renders page 1 alone at 300 dpi, and -singlefile names the output prefix.png. The tool's
        // output is not checked here; a failed render leaves the image null.
        run("pdftoppm", {"-png", "-r", "300", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        QVERIFY(!page.isNull());

        // The bezel's top-left corner (the first row with a long run of its
        // grey; anti-aliased text has grey pixels too, but no such runs),
        // then the screen inside it.
        QPoint bezel(-1, -1);
        // The corner is where the first run of 200 shadow-coloured pixels begins. The search stops
        // at the first such run.
        for (int y = 0; y < page.height() && bezel.x() < 0; ++y) {
            int run = 0;
            for (int x = 0; x < page.width() && bezel.x() < 0; ++x) {
                run = closeTo(page.pixel(x, y), LcdShadow) ? run + 1 : 0;
                if (run == 200)
                    bezel = QPoint(x - run + 1, y);
            }
        }
        QVERIFY(bezel.x() >= 0);
        // From the corner, steps inward along a row and down a column inside the bezel until the
        // shadow colour ends. That point is the screen's top-left pixel.
        int left = bezel.x();
        while (closeTo(page.pixel(left, bezel.y() + 60), LcdShadow))
            ++left;
        int top = bezel.y();
        while (closeTo(page.pixel(bezel.x() + 60, top), LcdShadow))
            ++top;

        // At 300 dpi one screen pixel covers 9 by 9 page pixels. Sampling the centre at offset 4
        // keeps clear of anti-aliased edges. The screen is 192 by 32 pixels.
        constexpr int cell = 9;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 192; ++x) {
                const QRgb pixel =
                    page.pixel(left + x * cell + cell / 2, top + y * cell + cell / 2);
                const QColor expected = stored(document.image, x, y) ? LcdInk : LcdBlue;
                if (!closeTo(pixel, expected))
                    QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) is %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16)));
            }
        }
    }

    void unwritablePathLeavesNothing()
    {
        const Document document = build(Screen::Titles);
        const ServiceReport report{QStringLiteral("m.hkf"), QDateTime::currentDateTime(),
                                   document.image, document.values, formValues()};
        // The folders on this path do not exist. The error must name the file, and nothing may be
        // created.
        const QString pdf = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
        const Expected<> written = writeServiceReport(report, pdf);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().message.contains(QStringLiteral("r.pdf")),
                 qPrintable(written.errorMessage()));
        QVERIFY(!QFile::exists(pdf));
    }

    // The window's export and hkftool write the report as a save writes: a
    // device stays the device (written in place), a pipe is refused without
    // waiting for a reader, a device that refuses the bytes is an error.
    void nonRegularTargets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: written
        QTest::newRow("null device") << "null" << QString();
        QTest::newRow("full device") << "full" << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("pipe") << "pipe" << translated(NotRegularFileReason);
    }

    void nonRegularTargets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
#ifdef Q_OS_WIN
        QSKIP("no devices or FIFOs among files on Windows (see refusedTargets)");
#else
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QString target;
        QString skip;
        if (kind == QLatin1String("pipe")) {
            target = work.filePath(QStringLiteral("pipe.pdf"));
            // A FIFO stands for the pipe. The character devices come from the test helper, and the
            // row is skipped when it cannot make one.
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            target = test::characterDevice(work.path(), kind, kind == QLatin1String("null") ? 3 : 7,
                                           skip);
            if (target.isEmpty())
                QSKIP(qPrintable(skip));
        }
        const Document document = build(Screen::Titles);
        const ServiceReport report{QStringLiteral("m.hkf"), QDateTime::currentDateTime(),
                                   document.image, document.values, formValues()};
        const Expected<> written = writeServiceReport(report, target);
        if (reason.isEmpty()) {
            QVERIFY2(written.ok(), qPrintable(written.errorMessage()));
        } else {
            QVERIFY(!written.ok());
            QVERIFY2(written.error().message.contains(target) &&
                         written.error().message.contains(reason),
                     qPrintable(written.errorMessage()));
        }
        // After any outcome the target is still not a regular file, and the folder holds only the
        // target when the target is inside it. No temporary file may remain.
        QFileInfo after(target);
        QVERIFY(!after.isFile());
        QCOMPARE(
            QDir(work.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .size(),
            target.startsWith(work.path()) ? 1 : 0);
#endif
    }

    // A target that refuses the report keeps what it held, and no temporary
    // file is left beside it.
    void refusedTargets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The folder row runs everywhere. On Windows, a read-only target and one held open by
        // another program are added.
        QTest::newRow("folder") << "folder" << translated(IsFolderReason);
#ifdef Q_OS_WIN
        // The reasons are the save's own; the name and the kept file count.
        QTest::newRow("read-only file") << "read-only" << QString();
        QTest::newRow("held open by another program") << "held" << QString();
#endif
    }

    void refusedTargets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString target = work.filePath(QStringLiteral("r.pdf"));
        const QByteArray before("the report written before");
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(target));
        } else {
            QVERIFY(writeAll(target, before));
            if (kind == QLatin1String("read-only"))
                QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
        }
#ifdef Q_OS_WIN
        // The file is held open through the write and released before the checks, so the checks
        // can read it.
        std::optional<HeldOpenFile> held;
        if (kind == QLatin1String("held")) {
            held.emplace(target);
            QVERIFY(held->held());
        }
#endif
        const Document document = build(Screen::Titles);
        const ServiceReport report{QStringLiteral("m.hkf"), QDateTime::currentDateTime(),
                                   document.image, document.values, formValues()};
        const Expected<> written = writeServiceReport(report, target);
#ifdef Q_OS_WIN
        held.reset();
#endif
        QVERIFY(!written.ok());
        // The message names the target with native separators.
        QVERIFY2(written.error().message.contains(QDir::toNativeSeparators(target)) &&
                     written.error().message.contains(reason),
                 qPrintable(written.errorMessage()));
        // A refused file keeps its earlier content, and the folder holds only r.pdf.
        if (kind != QLatin1String("folder"))
            QCOMPARE(readAll(target), before);
        QCOMPARE(
            QDir(work.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("r.pdf")});
        // Write permission is restored so QTemporaryDir can remove the read-only file.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_MAIN(TestServiceReport)
#include "tst_servicereport.moc"
