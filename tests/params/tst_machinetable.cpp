// A table of machines: how a spreadsheet's text is read (encodings,
// separators, quotes), that each row builds the file a single build with
// the same values builds, and that a wrong table writes nothing and names
// the line and column of each fault.

#include "EnglishMessages.h"
#include "TestFiles.h"
#include "image/Codepage.h"
#include "params/ConfigDocument.h"
#include "params/FileHistory.h"
#include "params/IniFile.h"
#include "params/MachineTable.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

using Cells = QList<QPair<QString, QString>>; // column, value ("" = empty cell)

// The header of the 500-row fleet. File must stay first and Picture last: initTestCase turns only
// columns 1 to size-2 into set pairs, and it treats the last column as the picture path.
const QStringList FleetColumns{QStringLiteral("File"),        QStringLiteral("UseDefaultScreen"),
                               QStringLiteral("MainTitle"),   QStringLiteral("SubTitle"),
                               QStringLiteral("PunchHeight"), QStringLiteral("FollowType"),
                               QStringLiteral("IPAddress"),   QStringLiteral("Picture")};

// Row i of a fleet: Chinese file names and titles, titles with the
// separators and quotes in them, empty cells (the template's value), a
// picture on every seventh machine.
QStringList fleetRow(int i)
{
    // The follow type cycles with i % 3, so every third row repeats the same value.
    static const QStringList follow{QStringLiteral("直接切割"), QStringLiteral("分段穿孔"),
                                    QStringLiteral("渐进穿孔")};
    return {QStringLiteral("机台%1.hkf").arg(i),
            QStringLiteral("0"),
            i % 5 == 0 ? QStringLiteral("切割机 \"%1\"; 号,线").arg(i)
                       : QStringLiteral("等离子切割机 %1").arg(i),
            i % 2 ? QString() : QStringLiteral("Line %1").arg(i % 9),
            QString::number(0.5 + (i % 90) / 10.0, 'f', 1),
            follow[i % 3],
            QStringLiteral("10.%1.%2.%3").arg(i / 250 + 1).arg(i % 250).arg(i % 200 + 1),
            i % 7 == 0 ? QStringLiteral("logos/logo.png") : QString()};
}

// CSV quoting, applied only when the cell holds this table's separator, a quote or a line break. A
// semicolon in a comma table stays bare. Inner quotes are doubled, so `say "hi"` becomes `"say
// ""hi"""`.
QString quoted(const QString& cell, QChar separator)
{
    if (!cell.contains(separator) && !cell.contains(u'"') && !cell.contains(u'\n'))
        return cell;
    // The copy is needed because replace works in place and cell is const.
    return u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Every line, the last included, ends in CR LF, so the generated table always has a final line
// break. The no-line-break case is covered only in reading_data.
QString tableText(const QStringList& header, const QList<QStringList>& rows, QChar separator)
{
    const auto line = [&](const QStringList& cells) {
        QStringList out;
        for (const QString& cell : cells)
            out << quoted(cell, separator);
        return out.join(separator) + QStringLiteral("\r\n");
    };
    QString text = line(header);
    for (const QStringList& row : rows)
        text += line(row);
    return text;
}

// Each fault becomes "LINE COLUMN". A fault with no column gives a trailing space, for example "2
// ", which is how the data rows spell faults of the text or the header as a whole.
QStringList faultTexts(const QList<TableFault>& faults)
{
    QStringList texts;
    for (const TableFault& f : faults)
        texts << QStringLiteral("%1 %2").arg(f.line).arg(f.column);
    return texts;
}

} // namespace

class MachineTableTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reading_data();
    void reading();
    void rowsBuildAsSingleBuilds_data();
    void rowsBuildAsSingleBuilds();
    void faultsNameLineAndColumn_data();
    void faultsNameLineAndColumn();
    void overwriteKeepsTheOldFile();
    void rowReplacesARefusedTemplateValue();
    void refusedBeforeAnyRow_data();
    void refusedBeforeAnyRow();

private:
    // Writes the bytes as machines.csv in the current test's folder and checks them against
    // FTemplate, with outputs going to "out".
    TablePlan plan(const QByteArray& table, bool overwrite = false);

    // FSettings is filled once in initTestCase and used by every build, template and rows alike.
    IniFile FSettings; // the shipped settings file
    // FTemplate holds the template image bytes, the base every row and every single build starts
    // from.
    QByteArray FTemplate;
    // FSingle[i] is the expected image for fleetRow(i), compared byte for byte against the table's
    // plan.
    QList<ImageBytes> FSingle; // the fleet's rows as single builds
    // FDir is optional so that init can emplace a new temporary folder for each test function and
    // each data row. Emplacing destroys the previous QTemporaryDir, which removes its folder.
    std::optional<QTemporaryDir> FDir;
};

void MachineTableTest::initTestCase()
{
    // The messages as hkftool prints them.
    QVERIFY(installEnglishMessages());
    // HMK_SETTINGS_FILE names the settings file shipped with the program. Every later build
    // depends on it loading, so a failure here stops the whole test case.
    const IniFileLoad ini = IniFile::load(QStringLiteral(HMK_SETTINGS_FILE));
    QVERIFY(loadedFile(ini));
    FSettings = *loadedFile(ini);
    BuildRequest request;
    request.output = QStringLiteral("template.hkf");
    // PunchDelay is in no fleet column, so its template value 250 must reach every single build
    // and every table row unchanged.
    request.sets = {{QStringLiteral("PunchDelay"), QStringLiteral("250")}};
    QStringList warnings;
    const Expected<ImageBytes> image = buildImage(request, FSettings, warnings);
    QVERIFY2(image, qPrintable(image.errorMessage()));
    FTemplate = imageByteArray(*image);

    // The expected files, each built alone as hkftool build --from builds
    // it: the row's non-empty cells as --set, the picture by its path.
    QTemporaryDir logos;
    // The same pixels as in rowsBuildAsSingleBuilds, a dot at each x = 10, 13, ..., 177 on row x %
    // 32. The two saved PNGs therefore hold the same picture, though in different folders.
    QImage logo(192, 32, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 10; x < 180; x += 3)
        logo.setPixel(x, x % 32, qRgb(0, 0, 0));
    QVERIFY(QDir(logos.path()).mkpath(QStringLiteral("logos")));
    const QString logoPath = logos.filePath(QStringLiteral("logos/logo.png"));
    QVERIFY(logo.save(logoPath));
    for (int i = 0; i < 500; ++i) {
        const QStringList row = fleetRow(i);
        BuildRequest single;
        single.from = FTemplate;
        single.fromName = QStringLiteral("template.hkf");
        // The output folder differs from the table run's "out". rowsBuildAsSingleBuilds still
        // expects equal bytes, so the folder must not enter the image.
        single.output = QStringLiteral("/elsewhere/") + row[0];
        // Starting at 1 skips File, and stopping before the last column skips Picture. Empty cells
        // add no set, leaving the template's value, as the table does for an empty cell.
        for (int c = 1; c < FleetColumns.size() - 1; ++c)
            if (!row[c].isEmpty())
                single.sets.append({FleetColumns[c], row[c]});
        if (!row.last().isEmpty())
            single.picture = logoPath;
        QStringList ignored;
        const Expected<ImageBytes> built = buildImage(single, FSettings, ignored);
        QVERIFY2(built, qPrintable(built.errorMessage()));
        FSingle << *built;
    }
}

// Runs before every test function and every data row. faultsNameLineAndColumn depends on this,
// since it checks that "out" does not exist yet.
void MachineTableTest::init()
{
    FDir.emplace();
    QVERIFY(FDir->isValid());
}

TablePlan MachineTableTest::plan(const QByteArray& table, bool overwrite)
{
    const QString path = FDir->filePath(QStringLiteral("machines.csv"));
    writeAll(path, table);
    TableRun run;
    run.base.from = FTemplate;
    run.base.fromName = QStringLiteral("template.hkf");
    run.outDir = FDir->filePath(QStringLiteral("out"));
    run.overwrite = overwrite;
    // checkMachineTable reads the file itself, so this goes through the same path as a real run,
    // including its text decoding.
    const Expected<TablePlan> checked = checkMachineTable(path, run, FSettings);
    if (!checked)
        return {{}, {{0, {}, checked.errorMessage()}}, {}};
    return *checked;
}

void MachineTableTest::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("faults"); // "LINE COLUMN"

    const QStringList header{QStringLiteral("File"), QStringLiteral("MainTitle")};
    const QList<QStringList> one{{QStringLiteral("a.hkf"), QStringLiteral("切割机")}};
    QTest::newRow("UTF-8, comma, LF") << QByteArray("File,MainTitle\na.hkf,切割机\n") << header
                                      << one << QList<int>{2} << QStringList{};
    QTest::newRow("UTF-8 with BOM, semicolon, CR LF")
        << QByteArray("\xEF\xBB\xBF"
                      "File;MainTitle\r\na.hkf;切割机\r\n")
        << header << one << QList<int>{2} << QStringList{};
    // cp936::encode gives GBK bytes with no BOM, and the last row has no line break yet is still
    // read.
    QTest::newRow("GBK, semicolon, no last line break")
        << cp936::encode(u"File;MainTitle\r\na.hkf;切割机") << header << one << QList<int>{2}
        << QStringList{};
    // The header decides: commas in the cells of a semicolon table are text.
    QTest::newRow("semicolon header, commas in cells")
        << QByteArray("File;MainTitle\na.hkf;x,y\n") << header
        << QList<QStringList>{{QStringLiteral("a.hkf"), QStringLiteral("x,y")}} << QList<int>{2}
        << QStringList{};
    QTest::newRow("quoted: separator, doubled quote, line break")
        << QByteArray("File,MainTitle\n\"a,b.hkf\",\"say \"\"hi\"\"\nthere\"\nc.hkf,d\n") << header
        << QList<QStringList>{{QStringLiteral("a,b.hkf"), QStringLiteral("say \"hi\"\nthere")},
                              {QStringLiteral("c.hkf"), QStringLiteral("d")}}
        << QList<int>{2, 4} << QStringList{};
    QTest::newRow("blank lines are no rows") << QByteArray("File,MainTitle\n\na.hkf,切割机\n\n")
                                             << header << one << QList<int>{3} << QStringList{};
    QTest::newRow("quote never closed")
        << QByteArray("File,MainTitle\na.hkf,\"open\nb.hkf,c\n") << header << QList<QStringList>{}
        << QList<int>{} << QStringList{"2 "};
    QTest::newRow("text after a closing quote")
        << QByteArray("File,MainTitle\n\"a\"b.hkf,c\nd.hkf,e\n") << header
        << QList<QStringList>{{QStringLiteral("d.hkf"), QStringLiteral("e")}} << QList<int>{3}
        << QStringList{"2 "};
    // A short row is a fault of the text on its line. The row after it is still read.
    QTest::newRow("a row with too few cells")
        << QByteArray("File,MainTitle\na.hkf\nb.hkf,c\n") << header
        << QList<QStringList>{{QStringLiteral("b.hkf"), QStringLiteral("c")}} << QList<int>{3}
        << QStringList{"2 "};
}

void MachineTableTest::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, faults);
    QList<TableFault> found;
    // Parsing does not stop at a fault: faults are collected in found, and the rows without one
    // are returned.
    const MachineTable table = parseMachineTable(bytes, QStringLiteral("t.csv"), found);
    QCOMPARE(faultTexts(found), faults);
    QCOMPARE(table.header, header);
    QList<QStringList> cells;
    QList<int> starts;
    for (const MachineTable::Row& row : table.rows) {
        cells << row.cells;
        starts << row.line;
    }
    QCOMPARE(cells, rows);
    QCOMPARE(starts, lines);
}

void MachineTableTest::rowsBuildAsSingleBuilds_data()
{
    QTest::addColumn<bool>("gbk");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("write"); // once: 500 atomic saves take a while
    QTest::newRow("UTF-8, comma") << false << false << QChar(u',') << true;
    QTest::newRow("UTF-8 with BOM, semicolon") << false << true << QChar(u';') << false;
    QTest::newRow("GBK, comma") << true << false << QChar(u',') << false;
    QTest::newRow("GBK, semicolon") << true << false << QChar(u';') << false;
}

// 500 rows give 500 files, each byte for byte the single build of its row.
void MachineTableTest::rowsBuildAsSingleBuilds()
{
    QFETCH(bool, gbk);
    QFETCH(bool, bom);
    QFETCH(QChar, separator);
    QFETCH(bool, write);
    QImage logo(192, 32, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 10; x < 180; x += 3)
        logo.setPixel(x, x % 32, qRgb(0, 0, 0));
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("logos")));
    QVERIFY(logo.save(FDir->filePath(QStringLiteral("logos/logo.png"))));

    QList<QStringList> rows;
    for (int i = 0; i < 500; ++i)
        rows << fleetRow(i);
    const QString text = tableText(FleetColumns, rows, separator);
    // The same text goes out either as GBK through cp936 or as UTF-8, and the optional BOM is
    // prepended to the encoded bytes.
    QByteArray bytes = gbk ? cp936::encode(text) : text.toUtf8();
    if (bom)
        bytes.prepend("\xEF\xBB\xBF");
    // The test writes the table into FDir, next to the logos folder made above, and the Picture
    // cells name logos/logo.png relative to that folder.
    const TablePlan planned = plan(bytes);
    QVERIFY2(planned.ok(), qPrintable(faultTexts(planned.faults).join(u',')));
    QCOMPARE(planned.files.size(), 500);

    for (int i = 0; i < 500; ++i) {
        QCOMPARE(planned.files[i].path, FDir->filePath(QStringLiteral("out/") + fleetRow(i)[0]));
        QCOMPARE(planned.files[i].line, i + 2);
        if (planned.files[i].image != FSingle[i])
            QFAIL(qPrintable(QStringLiteral("row %1 is not its single build").arg(i)));
    }
    if (!write)
        return;
    FileHistory history(FDir->filePath(QStringLiteral("history")));
    QStringList warnings;
    const Expected<> written =
        writeMachineFiles(planned, FDir->filePath(QStringLiteral("out")), history, warnings);
    QVERIFY2(written, qPrintable(written.errorMessage()));
    // The history folder lies outside "out", so exactly 500 files there means one per row and
    // nothing else.
    QCOMPARE(QDir(FDir->filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 500);
    for (int i = 0; i < 500; ++i) {
        if (readAll(planned.files[i].path) != imageByteArray(FSingle[i]))
            QFAIL(qPrintable(
                QStringLiteral("%1 is not its row's single build").arg(planned.files[i].path)));
    }
}

void MachineTableTest::faultsNameLineAndColumn_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("faults"); // "LINE COLUMN"
    QTest::addColumn<QString>("says");

    const QByteArray head = "File,PunchHeight,IPAddress,UseDefaultScreen,MainTitle\n"
                            "a.hkf,3.5,10.0.0.1,0,A\n";
    QTest::newRow("a number out of range")
        << head + "b.hkf,99,10.0.0.2,0,B\nc.hkf,2,10.0.0.3,0,C\n"
        << QStringList{"3 PunchHeight"} << "99 is outside its range";
    // Every bad cell of every row is named, not just the first. The order follows the line, then
    // the header's column order.
    QTest::newRow("every wrong cell of every row")
        << head + "b.hkf,abc,10.0.0.256,0,B\nc.hkf,2,10.0.0.3,2,C\n"
        << QStringList{"3 PunchHeight", "3 IPAddress", "4 UseDefaultScreen"} << "";
    // With UseDefaultScreen set to 1, a MainTitle cell is a fault, named by that column.
    QTest::newRow("a title the default screen keeps")
        << head + "b.hkf,3,10.0.0.2,1,B\n"
        << QStringList{"3 MainTitle"} << "default boot screen";
    QTest::newRow("unknown column")
        << QByteArray("File,PunchHight\na.hkf,3\n") << QStringList{"1 PunchHight"}
        << "no parameter or boot-screen setting has this name";
    QTest::newRow("a column named twice") << QByteArray("File,PunchHeight,PunchHeight\na.hkf,3,4\n")
                                          << QStringList{"1 PunchHeight"} << "named twice";
    // A missing File column is a fault of the header as a whole, so its column is empty.
    QTest::newRow("no File column")
        << QByteArray("PunchHeight\n3\n") << QStringList{"1 "} << "no File column";
    // File names are compared without regard to case, and the fault on the later row names the
    // earlier line.
    QTest::newRow("the same file twice, in other case")
        << head + "A.HKF,3,10.0.0.2,0,B\n"
        << QStringList{"3 File"} << "named on line 2 already";
    QTest::newRow("a file name with a folder") << head + "../b.hkf,3,10.0.0.2,0,B\n"
                                               << QStringList{"3 File"} << "not a plain file name";
    QTest::newRow("a file name without a configuration name")
        << head + ".hkf,3,10.0.0.2,0,B\n"
        << QStringList{"3 File"} << "gives no configuration name";
    QTest::newRow("no file name") << head + ",3,10.0.0.2,0,B\n"
                                  << QStringList{"3 File"} << "no file name";
    QTest::newRow("a picture that is not there") << QByteArray("File,Picture\na.hkf,missing.png\n")
                                                 << QStringList{"2 Picture"} << "missing.png";
    // A fault of the text drops its row; the other rows, good as they are,
    // are not planned either.
    QTest::newRow("a stray quote, the other rows good")
        << QByteArray("File,PunchHeight\na.hkf,3\n\"b\"x.hkf,4\nc.hkf,2\n") << QStringList{"3 "}
        << "a quote inside a field";
    QTest::newRow("faults of the text before those of the rows")
        << QByteArray("File,PunchHeight\na.hkf,99\n\"b\"x.hkf,4\n")
        << QStringList{"3 ", "2 PunchHeight"} << "a quote inside a field";
    // A header with no rows refuses the run as a whole, which plan turns into the line-0 fault.
    QTest::newRow("a header only")
        << QByteArray("File,PunchHeight\n") << QStringList{"0 "} << "no rows";
}

void MachineTableTest::faultsNameLineAndColumn()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, faults);
    QFETCH(QString, says);
    // Any fault leaves the plan with no files, and the check after it makes sure "out" was not
    // even created.
    const TablePlan planned = plan(table);
    QCOMPARE(faultTexts(planned.faults), faults);
    QVERIFY(planned.files.isEmpty());
    // Only the first fault's message is searched. An empty says, as in "every wrong cell of every
    // row", matches any message.
    QVERIFY2(planned.faults.first().message.contains(says),
             qPrintable(planned.faults.first().text(QStringLiteral("table"))));
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("out"))));
}

// An existing file is a fault of its row unless overwriting is asked for;
// then it is replaced, and what it held is kept in the file history.
void MachineTableTest::overwriteKeepsTheOldFile()
{
    const QByteArray table = "File,PunchHeight\na.hkf,3\nb.hkf,4\n";
    QVERIFY(QDir().mkpath(FDir->filePath(QStringLiteral("out"))));
    const QString old = FDir->filePath(QStringLiteral("out/b.hkf"));
    QVERIFY(writeAll(old, "the old b"));

    const TablePlan refused = plan(table);
    QCOMPARE(faultTexts(refused.faults), QStringList{"3 File"});

    const TablePlan planned = plan(table, true);
    QVERIFY(planned.ok());
    QCOMPARE(planned.files.size(), 2);
    // replaces marks only the file that already exists, so only b.hkf gets a history entry.
    QVERIFY(!planned.files[0].replaces);
    QVERIFY(planned.files[1].replaces);
    FileHistory history(FDir->filePath(QStringLiteral("history")));
    QStringList warnings;
    QVERIFY(writeMachineFiles(planned, FDir->filePath(QStringLiteral("out")), history, warnings));
    QVERIFY(warnings.isEmpty());
    QCOMPARE(readAll(old), imageByteArray(planned.files[1].image));
    const QList<HistoryVersion> kept = history.versions(old);
    QCOMPARE(kept.size(), 1);
    // The history keeps the bytes b.hkf held before the write, not the new image.
    QCOMPARE(FileHistory::read(kept.first()).value(), QByteArray("the old b"));
    QVERIFY(history.versions(FDir->filePath(QStringLiteral("out/a.hkf"))).isEmpty());
}

// The template is checked once for all rows; a value of it that the check
// refuses is still fine in a row that replaces it, and named in a row that
// does not.
void MachineTableTest::rowReplacesARefusedTemplateValue()
{
    // Without a settings file ZRange is the loader's 1000.00, beyond the
    // field's 999.99.
    BuildRequest request;
    request.output = QStringLiteral("odd.hkf");
    QStringList warnings;
    // Built with an empty IniFile, so the template carries ZRange 1000.00, which the check
    // refuses.
    const Expected<ImageBytes> odd = buildImage(request, IniFile(), warnings);
    QVERIFY2(odd, qPrintable(odd.errorMessage()));
    QList<TableFault> faults;
    const MachineTable table =
        parseMachineTable("File,ZRange\na.hkf,500\nb.hkf,\n", FDir->filePath("t.csv"), faults);
    TableRun run;
    run.base.from = imageByteArray(*odd);
    run.base.fromName = QStringLiteral("odd.hkf");
    run.outDir = FDir->filePath(QStringLiteral("out"));
    const TablePlan planned = planMachineTable(table, run, FSettings);
    QCOMPARE(faultTexts(planned.faults), QStringList{"3 "});
    // That fault's message names the template through fromName and then the parameter, so the
    // message starts with "odd.hkf: ZRange".
    QVERIFY2(planned.faults.first().message.startsWith(QStringLiteral("odd.hkf: ZRange")),
             qPrintable(planned.faults.first().message));

    // The row that replaces it builds as its single build does.
    const TablePlan first = planMachineTable(
        parseMachineTable("File,ZRange\na.hkf,500\n", "t.csv", faults), run, FSettings);
    QVERIFY(first.ok());
    // Copying run.base gives the single build the same from and fromName as the table rows.
    BuildRequest single = run.base;
    single.output = QStringLiteral("a.hkf");
    single.sets = {{QStringLiteral("ZRange"), QStringLiteral("500")}};
    const Expected<ImageBytes> built = buildImage(single, FSettings, warnings);
    QVERIFY2(built, qPrintable(built.errorMessage()));
    QVERIFY(first.files.first().image == *built);
}

// says holds a %1 that the test fills with the native form of the path the message should name.
void MachineTableTest::refusedBeforeAnyRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<QString>("says");
    // An output path that is the table file itself is an existing file, not a folder.
    QTest::newRow("the output is a file") << "machines.csv"
                                          << "machines.csv" << QStringLiteral("%1 is not a folder");
    QTest::newRow("the table is a folder")
        << "folder"
        << "out" << QStringLiteral("cannot read the table %1: it is a folder");
    QTest::newRow("no table") << "missing.csv"
                              << "out" << QStringLiteral("cannot read the table %1: ");
}

// An output that is no folder, or a table that cannot be read, refuses the
// run as a whole, before any row is looked at.
void MachineTableTest::refusedBeforeAnyRow()
{
    QFETCH(QString, table);
    QFETCH(QString, outDir);
    QFETCH(QString, says);
    // Every row sees the same files, the table and the folder, so each refusal comes only from
    // which paths the row picks.
    QVERIFY(writeAll(FDir->filePath(QStringLiteral("machines.csv")), "File\na.hkf\n"));
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("folder")));
    TableRun run;
    run.base.from = FTemplate;
    run.outDir = FDir->filePath(outDir);
    const Expected<TablePlan> checked = checkMachineTable(FDir->filePath(table), run, FSettings);
    QVERIFY(!checked);
    // When outDir and table name the same path, the fault concerns the output. Otherwise it
    // concerns the table. Either way the message is expected to show native separators.
    const QString named =
        QDir::toNativeSeparators(FDir->filePath(outDir == table ? outDir : table));
    QVERIFY2(checked.errorMessage().startsWith(says.arg(named)),
             qPrintable(checked.errorMessage()));
}

// QTEST_MAIN runs initTestCase once, then each private slot with init before every data row.
QTEST_MAIN(MachineTableTest)
#include "tst_machinetable.moc"
