// hkftool run as a process, the way engineers and scripts run it: exit
// status, what goes to stdout and stderr, and the files it writes, checked
// against images built in-process with the calls the window makes.

#include "HeldOpenFile.h"
#include "SystemErrors.h"
#include "TestImages.h"
#include "ToolProcess.h"
#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"
#include "params/ConfigBuilder.h"
#include "params/IniFile.h"
#include "params/ParamCatalogue.h"
#include "params/SettingsLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace hmk;

namespace {

// Fixtures for these tests: the golden settings file and picture, and the expected text dump of
// the golden image.
const QString DataDir = QStringLiteral(HMK_TEST_DATA_DIR "/tool");
// The settings file placed next to the built binaries. It is a real source for builds, and a
// readable file to copy where a test needs one.
const QString ShippedSettings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");

// Returns the whole file, or an empty array when it cannot be opened. A missing output then
// compares unequal to any real image instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes shorter content replace longer content completely. A failed QVERIFY here records
// the failure and leaves only this helper; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A change made to an image's or a JSON dump's bytes.
using ImageEdit = std::function<void(QByteArray&)>;

// The three block checksums recomputed, as every save ends: a fixture
// changed by hand becomes an image the window could have written.
void recomputeChecksums(QByteArray& image)
{
    // Each block's CRC is seeded with 0xFFFF over its covered bytes from its start and stored low
    // byte first. A CRC of 0x1234 puts 0x34 at crcLow and 0x12 at crcHigh.
    for (const layout::Block& block : layout::Blocks) {
        const quint16 crc =
            THMK725ConfigData::CalcCRC(image.constData() + block.start, block.covered(), 0xFFFF);
        image[block.crcLow()] = char(crc & 0xFF);
        image[block.crcHigh()] = char(crc >> 8);
    }
}

// Stores the value little-endian in four bytes from offset onwards: 1 becomes 01 00 00 00.
void putWord(QByteArray& image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char(value >> (8 * i));
}

// Screen rows are packed eight to a band, one byte per column, with the lowest bit as the band's
// top row. Pixel (x, 13) is bit 5 of the byte at bandOffset(1) + x.
bool storedInk(const QByteArray& image, int x, int y)
{
    return quint8(image[layout::bandOffset(y / 8) + x]) & (1u << (y % 8));
}

// Selects which edits buildMatchesInProcessBuild applies in-process after loading settings,
// matching the --set values it passes to the tool.
enum class Edits
{
    None,
    TitlesAndParams,
};

} // namespace

// Registration lets addColumn and QFETCH carry these types in data rows.
Q_DECLARE_METATYPE(Edits)
Q_DECLARE_METATYPE(ImageEdit)

class TestHkftool : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test, and all generated images, JSON, PNG and PDF files
    // live in it. Tests reuse names such as unread.hkf and refused.hkf, so several of them remove
    // the file before the run whose absence they check.
    QTemporaryDir dir;
    QString goldenImage;

    QString path(const QString& name) const { return dir.filePath(name); }

    // An image built from the factory values, then changed at one offset.
    QString variant(const QString& name, const ImageEdit& change)
    {
        // This needs factory.hkf, which initTestCase writes. QtTest runs initTestCase before any
        // data function, so every row that calls this finds it.
        QByteArray bytes = readAll(path(QStringLiteral("factory.hkf")));
        change(bytes);
        writeAll(path(name), bytes);
        return path(name);
    }

private slots:
    // Builds the two images the later tests rely on. A failure here stops the run before any test
    // function, rather than letting each one fail on a missing file.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(Tool), "hkftool is not built");
        // The factory image, built with no settings file and no edits. variant() copies it, and
        // the diff tests compare against it.
        QCOMPARE(hkftool({"build", "-o", path("factory.hkf")}).status, 0);
        goldenImage = path("golden.hkf");
        // Fixture settings, five --set values and a picture. report() counts exactly these five
        // fields as changed against the fixture's factory values.
        const Run run =
            hkftool({"build", "-o", goldenImage, "--settings", DataDir + "/golden.ini", "--set",
                     "PunchSpeed=16.3", "--set", "LeadScrewThread=0.001", "--set",
                     "CyrusCoordinate=-1.50", "--set", "FollowType=渐进穿孔", "--set",
                     "Gateway=192.168.1.254", "--picture", DataDir + "/golden.bmp"});
        // On failure, the tool's stderr is shown as the reason.
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }

    // Each row gives a changed copy of the factory image, the exit status and the exact stdout
    // line. Status 1 means the file was read but failed a check, and the line names the size or
    // the failing block.
    void verify_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");

        const QString factory = path("factory.hkf");
        QTest::newRow("good") << factory << 0 << "factory.hkf: ok";
        // Removing one byte gives 4096 - 1 = 4095, and the message states both the required and
        // the actual size.
        QTest::newRow("truncated") << variant("short.hkf", [](QByteArray& b) { b.chop(1); }) << 1
                                   << "short.hkf: failed: shorter than 4096 bytes (4095 bytes)";
        QTest::newRow("empty") << variant("empty.hkf", [](QByteArray& b) { b.clear(); }) << 1
                               << "empty.hkf: failed: shorter than 4096 bytes (0 bytes)";
        // Appending 904 bytes to the 4096 gives the 5000 reported. Extra bytes fail just as
        // missing ones do.
        QTest::newRow("trailing bytes")
            << variant("long.hkf", [](QByteArray& b) { b.append(904, '\0'); }) << 1
            << "long.hkf: failed: longer than 4096 bytes (5000 bytes)";
        // A reserved byte of the header is covered as well.
        QTest::newRow("header") << variant("header.hkf", [](QByteArray& b) { b[0x100] = 1; }) << 1
                                << "header.hkf: failed: header block checksum does not match";
        // Swapping the two stored checksum bytes still fails the header, so the order in which
        // those bytes are stored is checked, not only their values.
        QTest::newRow("header checksum swapped")
            << variant("swapped.hkf", [](QByteArray& b) { std::swap(b[0x1FE], b[0x1FF]); }) << 1
            << "swapped.hkf: failed: header block checksum does not match";
        QTest::newRow("boot screen")
            << variant("screen.hkf", [](QByteArray& b) { b[0x300] = char(b[0x300] ^ 0x10); }) << 1
            << "screen.hkf: failed: boot screen block checksum does not match";
        QTest::newRow("parameters")
            << variant("params.hkf", [](QByteArray& b) { b[0x800] = char(b[0x800] + 1); }) << 1
            << "params.hkf: failed: parameters block checksum does not match";
        // Two blocks are damaged, but the expected line names only the boot screen. Checking stops
        // at the first block that fails.
        QTest::newRow("first failing block named") << variant("both.hkf", [](QByteArray& b) {
            b[0x7FE] = char(b[0x7FE] + 1);
            b[0xFFF] = char(b[0xFFF] + 1);
        }) << 1 << "both.hkf: failed: boot screen block checksum does not match";
        // An all-zero file has the right length, so it gets past the size check and fails on the
        // header, the first block checked.
        QTest::newRow("all zero") << variant("zero.hkf", [](QByteArray& b) { b.fill('\0'); }) << 1
                                  << "zero.hkf: failed: header block checksum does not match";
    }

    // The tool prints each path as given. The rows pass absolute paths inside dir, so the folder
    // is put in front of the expected line.
    void verify()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, line);

        const Run run = hkftool({"verify", file});
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, dir.path() + QLatin1Char('/') + line + QLatin1Char('\n'));
    }

    // Several files in one run: each readable file gets its own stdout line, while a file that
    // cannot be read is reported on stderr.
    void verifyReportsEveryFile()
    {
        const QString bad = variant("bad.hkf", [](QByteArray& b) { b[0x900] = 1; });
        const Run run = hkftool({"verify", path("factory.hkf"), bad, path("missing.hkf")});
        // The 2 for the missing file wins over the 1 that bad.hkf alone would give.
        QCOMPARE(run.status, 2); // one file cannot be read at all
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral("factory.hkf: ok")));
        QVERIFY(lines[1].endsWith(QStringLiteral("bad.hkf: failed: parameters block checksum "
                                                 "does not match")));
        QVERIFY2(run.err.contains(QStringLiteral("missing.hkf")), qPrintable(run.err));

        // A folder is not read as an image: status 2 and nothing on stdout.
        const Run folder = hkftool({"verify", dir.path()});
        QCOMPARE(folder.status, 2);
        QVERIFY(folder.out.isEmpty());
    }

    // Usage errors exit with 2 and help exits with 0, for the main program and for each command's
    // --help.
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");

        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        for (const char* command : {"verify", "dump", "render", "build", "diff"})
            QTest::addRow("%s --help", command) << QStringList{command, "--help"} << 0;
        QTest::newRow("verify without file") << QStringList{"verify"} << 2;
        QTest::newRow("unknown option") << QStringList{"dump", "--xml", "a.hkf"} << 2;
        QTest::newRow("render without output") << QStringList{"render", "a.hkf"} << 2;
        // A zero scale is refused as a usage error.
        QTest::newRow("render scale 0")
            << QStringList{"render", "a.hkf", "-o", "a.png", "--scale", "0"} << 2;
        QTest::newRow("build without output") << QStringList{"build"} << 2;
        QTest::newRow("set without value")
            << QStringList{"build", "-o", "x.hkf", "--set", "Foo"} << 2;
        QTest::newRow("diff of one file") << QStringList{"diff", "a.hkf"} << 2;
    }

    // Help goes to stdout and starts with the usage line. Errors must put something on stderr.
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);

        const Run run = hkftool(args);
        QCOMPARE(run.status, status);
        if (status == 0)
            QVERIFY(run.out.startsWith(QStringLiteral("Usage: hkftool")));
        else
            QVERIFY2(!run.err.isEmpty(), "a usage error says what is wrong");
    }

    // The help is written from the command table: the main help lists each
    // command with what it is for, and a command's help lists each of its
    // options with a description.
    void helpDescribesEveryOption_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options"); // besides --help

        QTest::newRow("verify") << "verify" << QStringList{};
        QTest::newRow("dump") << "dump" << QStringList{"json"};
        QTest::newRow("render") << "render" << QStringList{"output", "scale", "lcd", "grid"};
        QTest::newRow("build")
            << "build"
            << QStringList{"output", "settings", "last",    "from",      "allow-out-of-range",
                           "apply",  "set",      "picture", "threshold", "dither",
                           "invert", "fit",      "table",   "out-dir",   "overwrite",
                           "dry-run"};
        QTest::newRow("diff") << "diff" << QStringList{"factory", "last", "settings", "json"};
        QTest::newRow("check") << "check" << QStringList{"settings", "json"};
        QTest::newRow("report") << "report" << QStringList{"output", "settings", "lang"};
    }

    // First the main help must list the command on a line indented two spaces, followed by a
    // description. Then the command's own help must describe each option.
    void helpDescribesEveryOption()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, options);

        const QRegularExpression listed(QStringLiteral("^  %1 +\\S").arg(command),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(listed.match(hkftool({"--help"}).out).hasMatch(), qPrintable(command));

        const Run run = hkftool({command, "--help"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: hkftool ") + command));
        // "\nOptions:\n" is 10 characters long, so mid(start + 10) begins at the first option
        // line. The section ends at the first blank line.
        const qsizetype start = run.out.indexOf(QStringLiteral("\nOptions:\n"));
        QVERIFY2(start >= 0, qPrintable(run.out));
        QString section = run.out.mid(start + 10);
        if (const qsizetype end = section.indexOf(QStringLiteral("\n\n")); end >= 0)
            section.truncate(end);
        // "  -o, --output FILE   the image to write", "      --json   ..."
        const QRegularExpression option(
            QStringLiteral("^  (?:-\\w, |    )--([a-z-]+)(?: \\S+)?  +\\S"));
        QStringList seen;
        // A line that does not start at either option indent continues a wrapped description.
        for (const QString& line : section.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("  -")) &&
                !line.startsWith(QLatin1String("      -")))
                continue; // a description's second line
            const QRegularExpressionMatch m = option.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("no description: ") + line));
            seen << m.captured(1);
        }
        // The comparison is ordered, so the options must appear in this table order, with --help
        // last.
        QCOMPARE(seen, options + QStringList{"help"});
    }

    // Settings values going in as the window takes them (3.456 shown as
    // 3.46, a missing ZRange as 1000.00, ORGSpeed 0x20, ServoType 7 limited
    // to the last choice), checked --set values and a picture boot screen.
    void dumpMatchesGoldenText()
    {
        // The golden text dump is compared line by line with the fixture.
        const Run run = hkftool({"dump", goldenImage});
        QCOMPARE(run.status, 0);
        const QStringList actual = run.out.split(QLatin1Char('\n'));
        const QStringList expected =
            QString::fromUtf8(readAll(DataDir + "/golden-dump.txt")).split(QLatin1Char('\n'));
        // The first differing line is reported with a 1-based number. The size is checked after
        // the loop, so output that is only longer or shorter also fails.
        for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
            QVERIFY2(actual[i] == expected[i],
                     qPrintable(QStringLiteral("line %1:\n  %2\nexpected\n  %3")
                                    .arg(i + 1)
                                    .arg(actual[i], expected[i])));
        QCOMPARE(actual.size(), expected.size());
    }

    void dumpJsonCarriesTheSameFields()
    {
        // The text dump of the same image provides the screen rows for the check below.
        const Run text = hkftool({"dump", goldenImage});
        const Run json = hkftool({"dump", goldenImage, "--json"});
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

        QCOMPARE(root["check"].toString(), QStringLiteral("ok"));
        QCOMPARE(root["header"]["ConfigName"].toString(), QStringLiteral("golden"));
        QCOMPARE(root["bootScreen"]["LogoUsePic"]["caption"].toString(),
                 QStringLiteral("导入图片"));
        const QJsonObject params = root["parameters"].toObject();
        // The JSON carries 47 parameter fields. Each is an object whose members checked here
        // include value, unit, caption and label.
        QCOMPARE(params.size(), 47);
        // JSON values keep their types: 3.46 compares as a double, the choice as an int and the
        // address as a string.
        QCOMPARE(params["PunchHeight"]["value"].toDouble(), 3.46);
        QCOMPARE(params["PunchHeight"]["unit"].toString(), QStringLiteral("mm"));
        QCOMPARE(params["CyrusCoordinate"]["value"].toDouble(), -1.5);
        // FollowType was set by its caption at build time. The JSON gives index 2 together with
        // that same caption.
        QCOMPARE(params["FollowType"]["value"].toInt(), 2);
        QCOMPARE(params["FollowType"]["caption"].toString(), QStringLiteral("渐进穿孔"));
        QCOMPARE(params["Gateway"]["value"].toString(), QStringLiteral("192.168.1.254"));
        QCOMPARE(params["IntelligentCheck"]["label"].toString(), QStringLiteral("智能碰板检测"));

        // The screen rows are the text dump's 32 lines.
        const QJsonArray rows = root["bootScreen"]["LogoPixelFonts"].toArray();
        QCOMPARE(rows.size(), 32);
        // section(..., 1) takes everything after the first "[screen]\n", so the screen must be the
        // last part of the text dump. The rows joined by newlines, plus a final newline, must
        // rebuild it exactly.
        const QString screen = text.out.section(QStringLiteral("[screen]\n"), 1);
        QStringList lines;
        for (const QJsonValue& row : rows)
            lines << row.toString();
        QCOMPARE(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), screen);
    }

    void dumpDecodesTitlesAndFonts()
    {
        const QString file = path("titles.hkf");
        // UseDefaultScreen=0 must come first, since setRefused shows that titles are refused while
        // the default screen is on.
        const Run build = hkftool({"build", "-o", file, "--set", "UseDefaultScreen=0", "--set",
                                   "MainTitle=等离子切割", "--set", "SubTitle=Line \"2\""});
        QVERIFY2(build.status == 0, qPrintable(build.err));
        const Run json = hkftool({"dump", file, "--json"});
        const QJsonObject screen =
            QJsonDocument::fromJson(json.out.toUtf8())["bootScreen"].toObject();
        QCOMPARE(screen["Logo1Desc"].toString(), QStringLiteral("等离子切割"));
        // Five characters at two bytes each in code page 936 give 10.
        QCOMPARE(screen["Logo1Len"].toInt(), 10); // bytes in code page 936
        QCOMPARE(screen["Logo2Desc"].toString(), QStringLiteral("Line \"2\""));
        QCOMPARE(screen["Logo1FontName"].toString(), QStringLiteral("宋体"));
        // The face no --set changed is reported as 宋体: two characters, 4 bytes.
        QCOMPARE(screen["Logo1FontLen"].toInt(), 4);
        // The text dump quotes the title and escapes its inner quotes, so the line reads "Line
        // \"2\"" after the padded name.
        QVERIFY(hkftool({"dump", file})
                    .out.contains(QStringLiteral("Logo2Desc             \"Line "
                                                 "\\\"2\\\"\"\n")));
    }

    // Stored choice indices the window would not show as they are: beyond
    // the last choice its group selects the last, below 0 none.
    void dumpShowsTheChoiceTheWindowSelects_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("line");

        // 7 is past the last ServoType choice. The arrow marks a stored value shown with the
        // choice the window falls back to: the last one, 2 东元伺服, as setRefused's message lists it.
        QTest::newRow("ServoType 7")
            << "ServoType" << 7u
            << QStringLiteral("ServoType             7 → 东元伺服        伺服类型");
        QTest::newRow("ServoType in range")
            << "ServoType" << 1u
            << QStringLiteral("ServoType             1 安川/台达         伺服类型");
        // quint32(-5) is stored as the word 0xFFFFFFFB. The dump reads it back as -5 and, being
        // below 0, shows no choice.
        QTest::newRow("negative") << "FollowType" << quint32(-5)
                                  << QStringLiteral(
                                         "FollowType            -5 (none)           跟随方式");
        QTest::newRow("minus one")
            << "LimitAlarm" << quint32(-1)
            << QStringLiteral("LimitAlarm            -1 (none)           上下限位报警");
        QTest::newRow("boot-screen style 2")
            << "LogoUsePic" << 2u << QStringLiteral("LogoUsePic            2 → 导入图片");
    }

    void dumpShowsTheChoiceTheWindowSelects()
    {
        QFETCH(QString, field);
        QFETCH(quint32, stored);
        QFETCH(QString, line);

        // The image is built in-process: a header for the name "choices", one stored word,
        // recomputed checksums, then save.
        THMK725ConfigData config;
        config.ExportHeadFile(QStringLiteral("choices"), false, false);
        // LogoUsePic is not found in the parameter catalogue, so that row takes the boot-screen
        // setter instead.
        if (const ParamEntry* entry = findParam(field))
            config.SetByIndex(entry->offset, stored);
        else
            config.setLogoUsePic(stored);
        // Checksums are computed after the edit, so the image passes verification and the dump
        // exits with 0.
        config.ExportCRC();
        const QString file = path("choices.hkf");
        QVERIFY(config.SaveToFile(file).ok());

        const Run run = hkftool({"dump", file});
        QCOMPARE(run.status, 0);
        // The exact line, spacing included, must appear somewhere in the output.
        QVERIFY2(run.out.split(QLatin1Char('\n')).contains(line), qPrintable(run.out));
    }

    // Status 1: the checksum fails but the fields are still shown. Status 2: too short to show
    // anything.
    void dumpOfDamagedImage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");

        QTest::newRow("checksum mismatch: shown, status 1")
            << variant("dmg.hkf", [](QByteArray& b) { b[0x804] = 5; }) << 1;
        QTest::newRow("too short: nothing to show")
            << variant("dshort.hkf", [](QByteArray& b) { b.truncate(100); }) << 2;
        // A damaged length cannot read past its room.
        QTest::newRow("length beyond its room") << variant("dlen.hkf", [](QByteArray& b) {
            // Both bytes are set to 0xFF. The row expects the dump to go on with status 1 and a
            // message, not to fail outright.
            b[0x7B0] = char(0xFF);
            b[0x7B1] = char(0xFF);
        }) << 1;
    }

    // Every damaged image gets a message on stderr. Stdout is empty exactly when the status is 2.
    void dumpOfDamagedImage()
    {
        QFETCH(QString, file);
        QFETCH(int, status);

        const Run run = hkftool({"dump", file});
        QCOMPARE(run.status, status);
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(run.out.isEmpty(), status == 2);
    }

    // The same calls the window makes: form values, a fresh boot-screen
    // model, LoadSettings with the file, the edits, ExportConfig.
    void buildMatchesInProcessBuild_data()
    {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QString>("settings");

        // true takes the settings file's factory values; false adds --last for its last-saved
        // ones, matching LoadSettings' factory flag below.
        QTest::newRow("shipped factory values") << true << Edits::None << ShippedSettings;
        QTest::newRow("shipped last-saved values") << false << Edits::None << ShippedSettings;
        QTest::newRow("shipped, titles and parameters edited")
            << true << Edits::TitlesAndParams << ShippedSettings;
        // The default-screen box is already checked in a fresh window, so the
        // titles the file gives stay although DefaultTitle is 1.
        QTest::newRow("fixture factory values") << true << Edits::None << DataDir + "/golden.ini";
        QTest::newRow("fixture last-saved values")
            << false << Edits::None << DataDir + "/golden.ini";
    }

    void buildMatchesInProcessBuild()
    {
        QFETCH(bool, factory);
        QFETCH(Edits, edits);
        QFETCH(QString, settings);

        // The tool's side of the comparison; it always writes machine1.hkf.
        QStringList args{"build", "-o", path("machine1.hkf"), "--settings", settings};
        if (!factory)
            args << "--last";
        if (edits == Edits::TitlesAndParams)
            args << "--set"
                 << "UseDefaultScreen=0"
                 << "--set"
                 << "MainTitle=ABC"
                 << "--set"
                 << "SubTitleFont=黑体"
                 << "--set"
                 << "PunchHeight=4.5"
                 << "--set"
                 << "ServoType=安川/台达"
                 << "--set"
                 << "SubnetMask=255.255.0.0";
        const Run run = hkftool(args);
        QVERIFY2(run.status == 0, qPrintable(run.err));

        // The in-process side: the same settings file through the same loader.
        const IniFileLoad ini = IniFile::load(settings);
        QVERIFY(loadedFile(ini));
        ParamValues values = formValues();
        // A fresh model, as a new window has, before the settings are loaded into it.
        BootScreenModel boot;
        (void)LoadSettings(*loadedFile(ini), factory, boot, values, [](const QString&) {});
        if (edits == Edits::TitlesAndParams) {
            boot.setUseDefaultScreen(false);
            boot.setMainTitle(QStringLiteral("ABC"));
            boot.setSubFontList(QStringLiteral("黑体"));
            // The font is set, then its change handler is called, as a selection in the font box
            // would do.
            boot.cbFontSubChange();
            // PunchHeight=4.5 on the command line must equal 4500 here, so the form keeps
            // millimetres in thousandths.
            values[paramIndex(*findParam(u"PunchHeight"))].number = 4500;
            // Choice 1 is 安川/台达, as the dump of a stored 1 shows.
            values[paramIndex(*findParam(u"ServoType"))].choice = 1;
            values[paramIndex(*findParam(u"SubnetMask"))].text = QStringLiteral("255.255.0.0");
        }
        THMK725ConfigData config;
        // A different folder but the same file name as the tool's output. The byte comparison
        // therefore expects only the name, not the folder, to reach the image.
        QCOMPARE(ExportConfig(QStringLiteral("/elsewhere/machine1.hkf"), values, boot, config),
                 ExportResult::Built);

        // firstDifference returns an empty string when the two byte arrays are equal; otherwise
        // its text is the failure message.
        const QString difference = firstDifference(readAll(path("machine1.hkf")), config.bytes());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // golden.ini leaves the default screen switched on (IncludeScreen 0 in the dump), yet its own
    // title still reaches Logo1Desc.
    void buildKeepsTitlesOfACheckedDefaultScreen()
    {
        const Run build =
            hkftool({"build", "-o", path("kept.hkf"), "--settings", DataDir + "/golden.ini"});
        QCOMPARE(build.status, 0);
        const QJsonObject root =
            QJsonDocument::fromJson(hkftool({"dump", path("kept.hkf"), "--json"}).out.toUtf8())
                .object();
        QCOMPARE(root["header"]["IncludeScreen"].toInt(), 0);
        QCOMPARE(root["bootScreen"]["Logo1Desc"].toString(), QStringLiteral("Custom title"));
    }

    // Every row's build must be refused with status 2, and the message must contain each listed
    // part.
    void setRefused_data()
    {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("message"); // parts the message must hold

        // The limits are shown with the field's decimals and unit.
        QTest::newRow("above the maximum")
            << QStringList{"PunchHeight=10.01"} << QStringList{"PunchHeight", "0.20 to 10.00 mm"};
        QTest::newRow("below the minimum")
            << QStringList{"ReturnDistance=0"} << QStringList{"ReturnDistance", "0.001 to 99.999"};
        QTest::newRow("whole field above")
            << QStringList{"MoveSpeed=1000"} << QStringList{"MoveSpeed", "1 to 999 mm/s"};
        // --set refuses three decimals for a field shown with two, while a settings file's 3.456
        // is taken and shown as 3.46.
        QTest::newRow("more decimals than shown")
            << QStringList{"PunchHeight=3.456"} << QStringList{"PunchHeight", "at most 2 decimals"};
        QTest::newRow("decimal in a whole field")
            << QStringList{"FollowLevel=5.5"} << QStringList{"FollowLevel", "whole numbers only"};
        QTest::newRow("not a number")
            << QStringList{"PunchDelay=1e3"} << QStringList{"PunchDelay", "not a number"};
        // 2147484 mm is 2147484000 in thousandths, past 2147483647, the largest signed 32-bit
        // value. The range shown is that limit in millimetres with two decimals.
        QTest::newRow("coordinate beyond 32 bits")
            << QStringList{"StayCoordinate=2147484"}
            << QStringList{"StayCoordinate", "-2147483.64 to 2147483.64 mm"};
        // ServoType indices run 0 to 2, so 3 is refused, and the message lists the choices up to 2
        // 东元伺服.
        QTest::newRow("choice index beyond the last")
            << QStringList{"ServoType=3"} << QStringList{"ServoType", "2 东元伺服"};
        QTest::newRow("unknown caption")
            << QStringList{"LimitAlarm=maybe"} << QStringList{"LimitAlarm", "0 关闭, 1 开启"};
        // Address parts allow 0-254, while mask parts in the row below allow 0-255.
        QTest::newRow("address part 255")
            << QStringList{"IPAddress=192.168.1.255"} << QStringList{"IPAddress", "0-254"};
        QTest::newRow("address of three parts")
            << QStringList{"Gateway=10.1.1"} << QStringList{"Gateway", "0-254"};
        QTest::newRow("mask part above 255")
            << QStringList{"SubnetMask=255.256.0.0"} << QStringList{"SubnetMask", "0-255"};
        QTest::newRow("unknown name") << QStringList{"PunchHight=3"} << QStringList{"PunchHight"};
        // Titles cannot be set while the default screen is on. The message names the switch to
        // turn off first.
        QTest::newRow("title of the default screen")
            << QStringList{"MainTitle=ABC"} << QStringList{"MainTitle", "UseDefaultScreen=0"};
        // Ten Chinese characters at 2 bytes each plus six ASCII letters make 26 bytes, over the
        // limit of 24.
        QTest::newRow("title beyond 24 bytes")
            << QStringList{"UseDefaultScreen=0", "SubTitle=一二三四五六七八九十ABCDEF"}
            << QStringList{"SubTitle", "26 bytes", "24"};
        QTest::newRow("font not installed")
            << QStringList{"MainTitleFont=No Such Face"} << QStringList{"MainTitleFont"};
        QTest::newRow("switch not 0 or 1")
            << QStringList{"NotEnableParam=yes"} << QStringList{"NotEnableParam"};
    }

    void setRefused()
    {
        QFETCH(QStringList, sets);
        QFETCH(QStringList, message);

        // Removes output left by an earlier row, so the final check sees only this run.
        const QString file = path("refused.hkf");
        QFile::remove(file);
        QStringList args{"build", "-o", file};
        for (const QString& set : sets)
            args << "--set" << set;
        const Run run = hkftool(args);
        QCOMPARE(run.status, 2);
        for (const QString& part : message)
            QVERIFY2(run.err.contains(part), qPrintable(run.err));
        QVERIFY2(!QFile::exists(file), "a refused build writes nothing");
    }

    // Each row pairs two spellings of one edit that must give identical bytes.
    void setAccepted_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("same"); // a different spelling of the same edit

        QTest::newRow("choice by caption") << "FollowType=分段穿孔"
                                           << "FollowType=1";
        QTest::newRow("limits themselves") << "PunchHeight=10"
                                           << "PunchHeight=10.00";
        // A trailing dot after the last part is accepted.
        QTest::newRow("mask of 255 parts") << "SubnetMask=255.255.255.255"
                                           << "SubnetMask=255.255.255.255.";
        QTest::newRow("negative coordinate") << "CyrusCoordinate=-1.5"
                                             << "CyrusCoordinate=-1.50";
        // The settings file's name for the switch and hkftool's older one.
        QTest::newRow("default screen by either name") << "DefaultTitle=0"
                                                       << "UseDefaultScreen=0";
    }

    void setAccepted()
    {
        QFETCH(QString, set);
        QFETCH(QString, same);

        // The same base name in two folders gives both images the same ConfigName, so any byte
        // difference comes from the two spellings.
        const QString a = path("a/machine1.hkf");
        const QString b = path("b/machine1.hkf");
        QDir().mkpath(path("a"));
        QDir().mkpath(path("b"));
        const Run runA = hkftool({"build", "-o", a, "--set", set});
        QVERIFY2(runA.status == 0, qPrintable(runA.err));
        const Run runB = hkftool({"build", "-o", b, "--set", same});
        QVERIFY2(runB.status == 0, qPrintable(runB.err));
        QCOMPARE(readAll(a), readAll(b));
        QVERIFY(readAll(a) != readAll(path("factory.hkf")));
    }

    // The help names the settings-file switch and its other name in one phrase.
    void buildHelpNamesTheDefaultScreenSwitch()
    {
        const QString help = hkftool({"build", "--help"}).out;
        QVERIFY2(help.contains(QStringLiteral("DefaultTitle (0/1, also named UseDefaultScreen)")),
                 qPrintable(help));
    }

    // Each name is refused with status 2 before anything is written.
    void buildRefusesAFileNameWithoutConfigurationName()
    {
        for (const char* name : {".hkf", "machine1"}) {
            const Run run = hkftool({"build", "-o", path(name)});
            QCOMPARE(run.status, 2);
            QVERIFY(!QFile::exists(path(name)));
        }
    }

    void buildReportsUnreadableInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");

        QTest::newRow("missing settings file")
            << QStringList{"--settings", "/nonexistent/x.ini"} << "/nonexistent/x.ini";
        QTest::newRow("missing picture")
            << QStringList{"--picture", "/nonexistent/p.bmp"} << "/nonexistent/p.bmp";
        // The message must name the size the picture needs.
        QTest::newRow("picture of the wrong size")
            << QStringList{"--picture", path("wrong-size.bmp")} << "192 * 32";
    }

    void buildReportsUnreadableInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);

        // 193 by 32 is one column wider than 192 * 32. It is written for every row but used only
        // by the third.
        QVERIFY(QImage(193, 32, QImage::Format_Mono).save(path("wrong-size.bmp")));
        const Run run = hkftool(QStringList{"build", "-o", path("unread.hkf")} + args);
        QCOMPARE(run.status, 2);
        // A path is named as given or as the system writes it (backslashes
        // on Windows).
        QVERIFY2(run.err.contains(named) || run.err.contains(QDir::toNativeSeparators(named)),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(path("unread.hkf")));
    }

    // A template rebuilt under its own name, from the file and from its
    // JSON, gives the file back byte for byte. The images are what a window
    // writes, some of them after an earlier save of the same run.
    void buildFromSourceGivesItBack_data()
    {
        QTest::addColumn<QStringList>("buildArgs");
        QTest::addColumn<ImageEdit>("laterSave");

        // Leaves the image exactly as the build wrote it.
        const ImageEdit none = [](QByteArray&) {};
        const QStringList titles{"--set", "UseDefaultScreen=0", "--set", "MainTitle=等离子切割机",
                                 "--set", "SubTitle=Line 3",    "--set", "SubTitleFont=黑体",
                                 "--set", "PunchHeight=4.5"};
        QTest::newRow("titles in two faces") << titles << none;
        QTest::newRow("picture and the fixture's parameters")
            << QStringList{"--settings", DataDir + "/golden.ini", "--set", "CyrusCoordinate=-1.50",
                           "--picture",  DataDir + "/golden.bmp"}
            << none;
        QTest::newRow("default screen drawn in another face")
            << QStringList{"--set", "MainTitleFont=黑体"} << none;
        // A picture save after a title save keeps the title texts, and a
        // boot-screen-only save keeps the parameters of the full save.
        QTest::newRow("picture save keeping the titles of an earlier save")
            << titles
            << ImageEdit([](QByteArray& image) { putWord(image, layout::LogoUsePic, 1); });
        QTest::newRow("boot screen only, parameters of an earlier save")
            << titles
            << ImageEdit([](QByteArray& image) { putWord(image, layout::IncludeParam, 0); });
    }

    // A source image is built and changed by a later save, then dumped to JSON. The tool rebuilds
    // from the image and from the JSON, and each result must equal the changed bytes.
    void buildFromSourceGivesItBack()
    {
        QFETCH(QStringList, buildArgs);
        QFETCH(ImageEdit, laterSave);

        QDir().mkpath(path("source"));
        QDir().mkpath(path("rebuilt"));
        // The source and rebuilt folders hold the same base name, machine7, so the rebuilt
        // ConfigName matches the source's.
        const QString source = path("source/machine7.hkf");
        const Run built = hkftool(QStringList{"build", "-o", source} + buildArgs);
        QVERIFY2(built.status == 0, qPrintable(built.err));
        QByteArray bytes = readAll(source);
        laterSave(bytes);
        // The later-save edit leaves the stored checksums stale. Recomputing them gives an image a
        // window could write, which the rebuild must reproduce, checksums included.
        recomputeChecksums(bytes);
        writeAll(source, bytes);

        const QString json = path("source/machine7.json");
        // The dump is made after the later save, so the JSON carries that edit too.
        const Run dumped = hkftool({"dump", "--json", source});
        QCOMPARE(dumped.status, 0);
        writeAll(json, dumped.out.toUtf8());

        // The fixture's settings leave ZRange at its loader default, beyond
        // its limit, which a template passes on only when allowed to.
        for (const QString& from : {source, json}) {
            const QString rebuilt = path("rebuilt/machine7.hkf");
            // Removes the previous rebuild, so a failed build cannot leave an old file that
            // compares equal.
            QFile::remove(rebuilt);
            const Run run =
                hkftool({"build", "--from", from, "-o", rebuilt, "--allow-out-of-range"});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            const QString difference = firstDifference(readAll(rebuilt), bytes);
            QVERIFY2(difference.isEmpty(), qPrintable(from + ": " + difference));
        }
    }

    // The edits and the picture apply on top of the template, as they do on
    // top of the settings file.
    void buildFromSourceTakesEdits()
    {
        const QString edited = path("edited.hkf");
        const Run run = hkftool({"build", "--from", goldenImage, "--allow-out-of-range", "-o",
                                 edited, "--set", "PunchHeight=5", "--set", "IPAddress=10.1.1.20"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Status 1 means the files differ. ConfigName changes because the name comes from the
        // output file edited.hkf, not from the template.
        const Run diff = hkftool({"diff", goldenImage, edited});
        QCOMPARE(diff.status, 1);
        QCOMPARE(diff.out, QStringLiteral("ConfigName: \"golden\" -> \"edited\"\n"
                                          "PunchHeight: 3.46 mm -> 5.00 mm\n"
                                          "IPAddress: 192.168.1.50 -> 10.1.1.20\n"));
    }

    void buildFromRefusesBadSources_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ImageEdit>("damage"); // of the JSON or image
        QTest::addColumn<QStringList>("message");

        // Turns an edit of the parsed root into an edit of the bytes: parse, edit, serialise.
        // toObject returns a copy, so each nested level is written back.
        const auto json = [](std::function<void(QJsonObject&)> edit) {
            return ImageEdit([edit](QByteArray& bytes) {
                QJsonObject root = QJsonDocument::fromJson(bytes).object();
                edit(root);
                bytes = QJsonDocument(root).toJson();
            });
        };
        // Sets the value member of one named parameter, leaving its other members as the dump
        // wrote them.
        const auto param = [json](const char* name, const QJsonValue& value) {
            return json([name, value](QJsonObject& root) {
                QJsonObject params = root["parameters"].toObject();
                QJsonObject field = params[name].toObject();
                field["value"] = value;
                params[name] = field;
                root["parameters"] = params;
            });
        };
        // An image source whose parameters block no longer matches its checksum.
        QTest::newRow("checksum of the image")
            << "golden.hkf" << ImageEdit([](QByteArray& b) { b[0x900] = 1; })
            << QStringList{"parameters block checksum"};
        // Dropping the last four bytes cuts off the document's end, so it no longer parses.
        QTest::newRow("not JSON") << "golden.json" << ImageEdit([](QByteArray& b) { b.chop(4); })
                                  << QStringList{"not valid JSON"};
        // A check other than "ok" marks the dump of an image that failed, and such a dump is
        // refused as a template.
        QTest::newRow("dump of a failed image")
            << "golden.json" << json([](QJsonObject& root) { root["check"] = "header"; })
            << QStringList{"check", "failed"};
        QTest::newRow("misspelt parameter") << "golden.json" << json([](QJsonObject& root) {
            QJsonObject params = root["parameters"].toObject();
            // take() moves the field out, so only the misspelt name remains.
            params["PunchHight"] = params.take("PunchHeight");
            root["parameters"] = params;
        }) << QStringList{"parameters.PunchHight", "no such field"};
        // The JSON takes up to three decimals, so four are refused.
        QTest::newRow("more than three decimals")
            << "golden.json" << param("PunchHeight", 3.4567)
            << QStringList{"parameters.PunchHeight.value", "three decimals"};
        QTest::newRow("whole field given a fraction")
            << "golden.json" << param("MoveSpeed", 2.5)
            << QStringList{"parameters.MoveSpeed.value", "whole number"};
        QTest::newRow("address part above 255")
            << "golden.json" << param("IPAddress", "10.1.1.256")
            << QStringList{"parameters.IPAddress.value", "0-255"};
        // The text changes but Logo1Len keeps its old value. The message states the 3 bytes that
        // "ABC" needs.
        QTest::newRow("title length that disagrees")
            << "golden.json" << json([](QJsonObject& root) {
                   QJsonObject screen = root["bootScreen"].toObject();
                   screen["Logo1Desc"] = "ABC";
                   root["bootScreen"] = screen;
               })
            << QStringList{"bootScreen.Logo1Len", "3 bytes"};
        // Row 5 is cut to 100 characters where 192 are needed, one per screen column.
        QTest::newRow("screen line cut short") << "golden.json" << json([](QJsonObject& root) {
            QJsonObject screen = root["bootScreen"].toObject();
            QJsonArray rows = screen["LogoPixelFonts"].toArray();
            rows[5] = rows[5].toString().left(100);
            screen["LogoPixelFonts"] = rows;
            root["bootScreen"] = screen;
        }) << QStringList{"bootScreen.LogoPixelFonts[5]", "192"};
    }

    void buildFromRefusesBadSources()
    {
        QFETCH(QString, name);
        QFETCH(ImageEdit, damage);
        QFETCH(QStringList, message);

        // JSON rows start from the golden image's dump, image rows from the golden image itself.
        QByteArray bytes = name.endsWith(".json")
                               ? hkftool({"dump", "--json", goldenImage}).out.toUtf8()
                               : readAll(goldenImage);
        damage(bytes);
        const QString source = path("bad/" + name);
        QDir().mkpath(path("bad"));
        writeAll(source, bytes);
        const QString output = path("bad/out.hkf");
        const Run run = hkftool({"build", "--from", source, "-o", output});
        QCOMPARE(run.status, 2);
        // Each message must name the source file as well as the listed parts.
        for (const QString& part : QStringList{source} + message)
            QVERIFY2(run.err.contains(part), qPrintable(run.err));
        QVERIFY(!QFile::exists(output));
    }

    // The commands that only read and compare start without the GUI: they
    // run where no platform plugin loads and no display is set.
    void readingCommandsNeedNoPlatform_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");

        // The tokens GOLDEN and FACTORY are replaced with real paths in the test function.
        QTest::newRow("verify") << QStringList{"verify", "GOLDEN"} << 0;
        QTest::newRow("dump") << QStringList{"dump", "GOLDEN"} << 0;
        QTest::newRow("dump --json") << QStringList{"dump", "--json", "GOLDEN"} << 0;
        // The golden and factory images differ, so diff exits with 1.
        QTest::newRow("diff") << QStringList{"diff", "GOLDEN", "FACTORY"} << 1;
        QTest::newRow("help") << QStringList{"--help"} << 0;
    }

    void readingCommandsNeedNoPlatform()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);

        args.replaceInStrings(QStringLiteral("GOLDEN"), goldenImage);
        args.replaceInStrings(QStringLiteral("FACTORY"), path("factory.hkf"));
        // The platform plugin is set to one that cannot load, and every display variable is
        // removed.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nonexistent-plugin"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Run run = hkftool(args, env);
        QVERIFY2(run.status == status, qPrintable(run.err));
        // The exact status and some output on stdout are both required, not just a clean exit.
        QVERIFY2(!run.out.isEmpty(), qPrintable(run.err));
        // The same output as with a platform at hand.
        QCOMPARE(run.out, hkftool(args).out);
    }

    // The report's content is tested in the core; here what the command
    // adds: the file it reads, the factory values of the settings file it
    // is given, and what it refuses.
    void report_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("text"); // in the PDF, or in the message

        // --lang zh makes the Chinese labels and captions appear in the report's text.
        QTest::newRow("factory values of the fixture")
            << "golden.hkf" << QStringList{"--settings", DataDir + "/golden.ini", "--lang", "zh"}
            << 0 << QStringList{"golden.hkf", "导入图片", "穿孔高度", "3.46"};
        QTest::newRow("damaged image") << "damaged.hkf" << QStringList{} << 1
                                       << QStringList{"damaged.hkf", "parameters block checksum"};
        QTest::newRow("missing settings file")
            << "golden.hkf" << QStringList{"--settings", "/nonexistent/x.ini"} << 2
            << QStringList{"/nonexistent/x.ini"};
    }

    void report()
    {
        QFETCH(QString, image);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, text);

        // A damaged copy is written for every row; only the second row uses it.
        QByteArray damaged = readAll(goldenImage);
        damaged[0x900] = 1;
        writeAll(path("damaged.hkf"), damaged);
        const QString pdf = path("report.pdf");
        // Removing the PDF first lets a refusal's "no file" check see only this run.
        QFile::remove(pdf);
        const Run run = hkftool(QStringList{"report", path(image), "-o", pdf} + options);
        QVERIFY2(run.status == status, qPrintable(run.err));
        if (status != 0) {
            QVERIFY(!QFile::exists(pdf));
            for (const QString& part : text)
                QVERIFY2(run.err.contains(part), qPrintable(run.err));
            return;
        }
        // The size is checked before the Windows skip, so Windows still confirms that a PDF was
        // written.
        QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef Q_OS_WIN
        QSKIP("the report is read back with pdftotext (poppler-utils), which the Windows build "
              "cannot run");
#endif
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Gives the conversion up to 30 seconds.
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString content = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const QString& part : text)
            QVERIFY2(content.contains(part), qPrintable(part));
        // Against the fixture's factory values, exactly the five set on the
        // command line when the image was built are marked.
        QCOMPARE(content.count(QStringLiteral("已修改")), 5);
    }

    // A settings file that is there but cannot be read ends the build with
    // the reason, as a missing one does; nothing is built from defaults.
    void buildReportsUnreadableSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");

        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("pipe") << "fifo"
                              << "is not a regular file";
        QTest::newRow("no read permission") << "unreadable"
                                            << "Permission denied";
        // The unmapped first page of a process's own memory: EIO on reading.
        QTest::newRow("read error") << "ioerror"
                                    << "Input/output error";
#ifdef Q_OS_WIN
        // Held by the test while hkftool, another process, tries to read it.
        QTest::newRow("held open by another program")
            << "held" << systemReason(0, WinSharingViolation);
#endif
    }

    void buildReportsUnreadableSettings()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);

        QString ini = path(kind + ".ini");
        QFile::remove(ini);
        // Also removes a folder of this name left by the folder row or an earlier run.
        QDir(ini).removeRecursively();
#ifdef Q_OS_WIN
        if (kind == "fifo")
            QSKIP("no FIFOs on Windows");
        if (kind == "unreadable")
            QSKIP("no read permission to take away on Windows (see the held-open file)");
        if (kind == "ioerror")
            QSKIP("no /proc/self/mem on Windows");
        std::optional<HeldOpenFile> held;
        if (kind == "held") {
            QVERIFY(QFile::copy(ShippedSettings, ini));
            held.emplace(ini);
            QVERIFY(held->held());
        }
#endif
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(ini));
        }
#ifndef Q_OS_WIN
        else if (kind == "fifo") {
            // A named pipe exists at the path but is not a regular file.
            QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else if (kind == "unreadable") {
            // Root reads files regardless of their permission bits, so this case cannot be made.
            if (geteuid() == 0)
                QSKIP("root reads a file without read permission");
            QVERIFY(QFile::copy(ShippedSettings, ini));
            // Only the owner's write bit stays, so the file is there but cannot be read.
            QVERIFY(QFile::setPermissions(ini, QFileDevice::WriteOwner));
        } else if (kind == "ioerror") {
            // The settings path is replaced with the system file; nothing is created in dir.
            ini = QStringLiteral("/proc/self/mem");
            if (!QFileInfo(ini).isFile())
                QSKIP("no /proc/self/mem here");
        }
#endif
        const Run run = hkftool({"build", "-o", path("unread.hkf"), "--settings", ini});
        QCOMPARE(run.status, 2);
        // The exact form: command, path, a fixed phrase, then the system's reason.
        const QString expected =
            QStringLiteral("hkftool build: %1: the settings file cannot be read: %2\n")
                .arg(ini, reason);
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        QVERIFY(!QFile::exists(path("unread.hkf")));
    }

    void diffNamesExactlyTheChangedFields()
    {
        QDir().mkpath(path("edited"));
        // The name factory.hkf in another folder keeps ConfigName equal, so the diff lists only
        // the three edits.
        const QString edited = path("edited/factory.hkf");
        QCOMPARE(hkftool({"build", "-o", edited, "--set", "PunchHeight=4.5", "--set",
                          "FollowType=1", "--set", "Gateway=10.1.1.2"})
                     .status,
                 0);

        const Run run = hkftool({"diff", path("factory.hkf"), edited});
        QCOMPARE(run.status, 1);
        // Each line reads "Field: old -> new". Numbers carry their decimals and unit, choices
        // their index and caption.
        QCOMPARE(run.out, QStringLiteral("PunchHeight: 3.00 mm -> 4.50 mm\n"
                                         "FollowType: 0 直接切割 -> 1 分段穿孔\n"
                                         "Gateway: 10.1.1.1 -> 10.1.1.2\n"));

        // Identical files give status 0 and nothing on stdout.
        const Run same = hkftool({"diff", path("factory.hkf"), path("factory.hkf")});
        QCOMPARE(same.status, 0);
        QVERIFY(same.out.isEmpty());
    }

    void diffOfBootScreens()
    {
        const Run run = hkftool({"diff", path("factory.hkf"), goldenImage});
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.contains(QStringLiteral("LogoUsePic: 0 文字输入 -> 1 导入图片\n")));
        QVERIFY(run.out.contains(QStringLiteral("ConfigName: \"factory\" -> \"golden\"\n")));
        // 192 × 32 = 6144 screen pixels, of which the count that differ is reported.
        QVERIFY(run.out.contains(QStringLiteral(" of 6144 pixels differ\n")));
    }

    // What hkftool writes to stderr is its own: Qt's remarks about the
    // surroundings (no runtime directory when run as root, one with the wrong
    // permissions) stay out, in every command and whether it fails or not.
    void stderrCarriesOnlyHkftoolsMessages_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("fails");

        QTest::newRow("help") << QStringList{"--help"} << false;
        QTest::newRow("verify") << QStringList{"verify", "@golden"} << false;
        QTest::newRow("dump") << QStringList{"dump", "@golden"} << false;
        QTest::newRow("dump --json") << QStringList{"dump", "@golden", "--json"} << false;
        QTest::newRow("render") << QStringList{"render", "@golden", "-o", "@quiet.png"} << false;
        QTest::newRow("build") << QStringList{"build",
                                              "-o",
                                              "@quiet.hkf",
                                              "--set",
                                              "UseDefaultScreen=0",
                                              "--set",
                                              "MainTitle=等离子"}
                               << false;
        QTest::newRow("diff") << QStringList{"diff", "@golden", "@golden"} << false;
        QTest::newRow("verify of a missing file") << QStringList{"verify", "@none.hkf"} << true;
        QTest::newRow("bad usage") << QStringList{"dump"} << true;
    }

    void stderrCarriesOnlyHkftoolsMessages()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, fails);

        // @golden becomes the golden image; any other @name becomes that file in dir.
        for (QString& arg : args) {
            if (arg == QLatin1String("@golden"))
                arg = goldenImage;
            else if (arg.startsWith(QLatin1Char('@')))
                arg = path(arg.mid(1));
        }
        QDir().mkpath(path("runtime"));
        // 0x7777 sets every Qt permission flag: read, write and execute for owner, user, group and
        // other, giving a runtime folder that anyone can write.
        QFile::setPermissions(path("runtime"), QFileDevice::Permissions(0x7777));
        // Each command runs twice, once with no XDG_RUNTIME_DIR and once pointed at that folder.
        for (const bool unset : {true, false}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            if (unset)
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            else
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
            const Run run = hkftool(args, environment);
            QCOMPARE(run.status != 0, fails);
            if (!fails) {
                // A run that succeeds must leave stderr empty.
                QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
                continue;
            }
            QVERIFY(!run.err.isEmpty());
            // In a failing run, every stderr line must be hkftool's own message or its "Try
            // "hkftool" hint.
            for (const QString& line : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                QVERIFY2(line.startsWith(QLatin1String("hkftool")) ||
                             line.startsWith(QLatin1String("Try \"hkftool")),
                         qPrintable(line));
        }
    }

    void render_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRgb>("ink");
        QTest::addColumn<QRgb>("background");

        // The default scale is 4 with black ink on white; --lcd gives white ink on blue.
        QTest::newRow("default") << QStringList{} << 4 << qRgb(0, 0, 0) << qRgb(255, 255, 255);
        QTest::newRow("lcd") << QStringList{"--lcd"} << 4 << qRgb(255, 255, 255)
                             << qRgb(0x53, 0x53, 0xFF);
        QTest::newRow("scale 1") << QStringList{"--scale", "1"} << 1 << qRgb(0, 0, 0)
                                 << qRgb(255, 255, 255);
    }

    void render()
    {
        QFETCH(QStringList, options);
        QFETCH(int, scale);
        QFETCH(QRgb, ink);
        QFETCH(QRgb, background);

        const QString png = path("screen.png");
        const Run run = hkftool(QStringList{"render", goldenImage, "-o", png} + options);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QImage picture(png);
        // The 192 by 32 screen is scaled in both directions.
        QCOMPARE(picture.size(), QSize(192 * scale, 32 * scale));

        const QByteArray image = readAll(goldenImage);
        int inkPixels = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Each scale-by-scale block of the picture shows one stored pixel: at scale 4,
                // picture pixel (9, 6) is stored pixel (2, 1).
                const bool stored = storedInk(image, x / scale, y / scale);
                inkPixels += stored;
                const QRgb expected = stored ? ink : background;
                // The first wrong pixel ends the test and reports its coordinates.
                if (picture.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
        // Requires some ink, so a golden picture that stored none cannot pass with an
        // all-background render.
        QVERIFY(inkPixels > 0);
    }
};

QTEST_MAIN(TestHkftool)
#include "tst_hkftool.moc"
