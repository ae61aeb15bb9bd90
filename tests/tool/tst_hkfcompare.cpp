// hkftool diff against the settings file (--factory, --last), its JSON, and
// check, run as a process: exit status, output, and what is left out.

#include "TestFiles.h"
#include "ToolProcess.h"
#include "image/CfgHMK725.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace hmk;

namespace {

// Stores value little-endian in the four bytes starting at offset, lowest byte first; 50000
// (0x0000C350) becomes 50 C3 00 00. The offset must leave four bytes of room in the image.
void putWord(QByteArray& image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Checksums made to match again, so that only the change is looked at.
void reseal(QByteArray& image)
{
    // For each block in layout::Blocks, the CRC runs over block.covered() bytes from block.start,
    // seeded with 0xFFFF, and is stored low byte then high byte. Without this, an edited image
    // would also show a checksum finding, as stale.hkf does in checkJsonAndSeveralFiles.
    for (const layout::Block& block : layout::Blocks) {
        const quint16 crc =
            THMK725ConfigData::CalcCRC(image.constData() + block.start, block.covered(), 0xFFFF);
        image[block.crcLow()] = char(crc & 0xFF);
        image[block.crcHigh()] = char(crc >> 8);
    }
}

// Factory and last sections that differ in two parameters and the main title.
const char* const Settings = "[LogoDef]\nNotEnableParam=0\nDefaultTitle=0\nMainTitle=出厂\n"
                             "[Logo]\nDefaultTitle=0\nMainTitle=上次\n"
                             "[TechnicsDef]\nPunchHeight=3.0\nZRange=999.99\nFollowType=0\n"
                             "[Technics]\nPunchHeight=4.5\nZRange=999.99\nFollowType=2\n";

} // namespace

class TestHkfCompare : public QObject
{
    Q_OBJECT

private:
    // Holds cmp.ini and every image the tests make; all test functions share it, so images built
    // in initTestCase stay available to the later ones.
    QTemporaryDir dir;
    // Full path of the settings file; diffSettings appends it as --settings whenever a row does
    // not name its own.
    QString ini;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Copies factory.hkf, lets change edit the bytes, reseals the checksums and writes the result
    // under name, returning its full path. It is called while check_data builds its rows, so every
    // file exists before check runs, and it depends on initTestCase having built factory.hkf.
    QString variant(const QString& name, const std::function<void(QByteArray&)>& change)
    {
        QByteArray bytes = readAll(path(QStringLiteral("factory.hkf")));
        change(bytes);
        reseal(bytes);
        writeAll(path(name), bytes);
        return path(name);
    }

private slots:
    void initTestCase();
    void diffSettings_data();
    void diffSettings();
    void diffSettingsJson();
    void diffFilesJson();
    void diffJsonOneForm();
    void check_data();
    void check();
    void checkJsonAndSeveralFiles();
    void usage_data();
    void usage();
};

void TestHkfCompare::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(QFile::exists(Tool), "hkftool is not built");
    ini = path(QStringLiteral("cmp.ini"));
    QVERIFY(writeAll(ini, QByteArray(Settings)));
    for (const auto& [name, extra] :
         {std::pair{"factory.hkf", QStringList{}},
          std::pair{"edited.hkf",
                    QStringList{"--set", "PunchHeight=7.25", "--set", "Gateway=10.1.1.9"}},
          std::pair{"screen.hkf",
                    QStringList{"--set", "NotEnableParam=1", "--set", "MainTitle=只有画面"}}}) {
        const Run run = hkftool(
            QStringList{"build", "-o", path(QString::fromLatin1(name)), "--settings", ini} + extra);
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }
}

// Rows give bare file names, which diffSettings resolves inside the temporary directory, and
// expect status 0 when nothing differs, 1 when something differs, and 2 on an error.
void TestHkfCompare::diffSettings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // a part of stderr; empty: nothing

    QTest::newRow("same as factory") << QStringList{"factory.hkf", "--factory"} << 0 << ""
                                     << "";
    // Each line reads "name (label): image value -> settings value". PunchHeight 7.25 from --set
    // is set against 3.0 from [TechnicsDef], and both are printed with two decimals and the unit.
    QTest::newRow("edited against factory")
        << QStringList{"edited.hkf", "--factory"} << 1
        << "PunchHeight (穿孔高度): 7.25 mm -> 3.00 mm\nGateway (网关设置): 10.1.1.9 -> 10.1.1.1\n"
        << "";
    // --last reads [Logo] and [Technics]: MainTitle 出厂 against 上次, PunchHeight 3.0 against 4.5,
    // and FollowType 0 against 2, printed as captions. ZRange is 999.99 on both sides, so it is
    // not listed.
    QTest::newRow("factory against last")
        << QStringList{"factory.hkf", "--last"} << 1
        << "MainTitle (主标题): 出厂 -> 上次\nPunchHeight (穿孔高度): 3.00 mm -> 4.50 mm\n"
           "FollowType (跟随方式): 直接切割 -> 渐进穿孔\n"
        << "";
    // The parameters of a screen-only image are not compared, even though
    // a fresh window's form values differ from the last ones.
    QTest::newRow("screen only") << QStringList{"screen.hkf", "--last"} << 1
                                 << "MainTitle (主标题): 只有画面 -> 上次\n"
                                 << "comparing the boot screen only";
    // damaged.hkf needs no setup here because diffSettings rewrites it before every row.
    QTest::newRow("damaged") << QStringList{"damaged.hkf", "--factory"} << 2 << ""
                             << "refuses to open it";
    QTest::newRow("missing file") << QStringList{"none.hkf", "--factory"} << 2 << ""
                                  << "the file does not exist";
    // Because this row names --settings, cmp.ini is not appended, and none.ini resolves to a file
    // that does not exist in the temporary directory.
    QTest::newRow("missing settings")
        << QStringList{"factory.hkf", "--factory", "--settings", "none.ini"} << 2 << ""
        << "the settings file cannot be read";
    QTest::newRow("both sources") << QStringList{"factory.hkf", "--factory", "--last"} << 2 << ""
                                  << "not both";
}

void TestHkfCompare::diffSettings()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Flips the lowest bit of the byte at layout::ParameterFields without resealing, so the stored
    // checksum no longer matches. The "damaged" row expects hkftool to refuse the file with status
    // 2.
    QByteArray damaged = readAll(path("factory.hkf"));
    damaged[layout::ParameterFields] = char(damaged[layout::ParameterFields] ^ 1);
    QVERIFY(writeAll(path("damaged.hkf"), damaged));

    // Arguments ending in .hkf or .ini become paths in the temporary directory, and flags pass
    // unchanged. {"edited.hkf", "--factory"} becomes diff DIR/edited.hkf --factory --settings
    // DIR/cmp.ini.
    QStringList full{"diff"};
    for (const QString& a : args)
        full << (a.endsWith(QLatin1String(".hkf")) || a.endsWith(QLatin1String(".ini")) ? path(a)
                                                                                        : a);
    if (!args.contains(QStringLiteral("--settings")))
        full << "--settings" << ini;
    const Run run = hkftool(full);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, out);
    // An empty expectation only requires that stderr carries no message naming hkftool; it does
    // not require stderr to be empty.
    if (err.isEmpty())
        QVERIFY2(!run.err.contains(QStringLiteral("hkftool")), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

// The JSON form holds one object per difference, in the same order as the text. "a" is the image's
// value and "b" is the settings value, both as display strings with their units.
void TestHkfCompare::diffSettingsJson()
{
    const Run run = hkftool({"diff", path("edited.hkf"), "--factory", "--settings", ini, "--json"});
    QCOMPARE(run.status, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QVERIFY2(doc.isArray(), qPrintable(error.errorString()));
    const QJsonArray array = doc.array();
    QCOMPARE(array.size(), 2);
    const QJsonObject first = array[0].toObject();
    QCOMPARE(first.value("name").toString(), QStringLiteral("PunchHeight"));
    QCOMPARE(first.value("label").toString(), QStringLiteral("穿孔高度"));
    QCOMPARE(first.value("a").toString(), QStringLiteral("7.25 mm"));
    QCOMPARE(first.value("b").toString(), QStringLiteral("3.00 mm"));

    // An image equal to its factory section gives status 0 and no entries.
    const Run same =
        hkftool({"diff", path("factory.hkf"), "--factory", "--settings", ini, "--json"});
    QCOMPARE(same.status, 0);
    QCOMPARE(QJsonDocument::fromJson(same.out.toUtf8()).array().size(), 0);
}

// Both copies switch the boot screen to a picture. Copy b also flips bit 0x10 of byte 7 in band 1,
// which is one pixel, so both output forms report a count of 1.
void TestHkfCompare::diffFilesJson()
{
    // One pixel of a picture boot screen; the plain diff A B stays as it was.
    const QString a =
        variant("pic-a.hkf", [](QByteArray& b) { putWord(b, layout::LogoUsePic, 1); });
    const QString b = variant("pic-b.hkf", [](QByteArray& b) {
        putWord(b, layout::LogoUsePic, 1);
        b[layout::bandOffset(1) + 7] = char(b[layout::bandOffset(1) + 7] ^ 0x10);
    });
    // Without --factory or --last, diff compares the two files directly and needs no settings
    // file.
    const Run text = hkftool({"diff", a, b});
    QCOMPARE(text.status, 1);
    QCOMPARE(text.out, QStringLiteral("LogoPixelFonts: 1 of 6144 pixels differ\n"));

    const Run json = hkftool({"diff", a, b, "--json"});
    QCOMPARE(json.status, 1);
    const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(array.size(), 1);
    QCOMPARE(array[0].toObject().value("pixels").toInt(), 1);
}

// A difference reads the same whether the other side is a file or the
// settings file: texts without quotes, a choice by its caption, a number
// with its unit.
void TestHkfCompare::diffJsonOneForm()
{
    const Run built = hkftool({"build", "-o", path("form.hkf"), "--settings", ini, "--set",
                               "FollowType=1", "--set", "PunchHeight=4.5"});
    QVERIFY2(built.status == 0, qPrintable(built.err));
    const Run files = hkftool({"diff", path("form.hkf"), path("factory.hkf"), "--json"});
    const Run settings =
        hkftool({"diff", path("form.hkf"), "--factory", "--settings", ini, "--json"});
    QCOMPARE(files.status, 1);
    QCOMPARE(settings.status, 1);

    // Keys the file-to-file differences by name. Settings differences with a name missing here are
    // skipped; the rest must be identical objects, so both routes format the values the same way.
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue& v : QJsonDocument::fromJson(files.out.toUtf8()).array())
        byName.insert(v.toObject().value("name").toString(), v.toObject());
    QCOMPARE(byName.value("ConfigName").value("a").toString(), QStringLiteral("form"));
    QStringList compared;
    for (const QJsonValue& v : QJsonDocument::fromJson(settings.out.toUtf8()).array()) {
        const QJsonObject object = v.toObject();
        const QString name = object.value("name").toString();
        if (!byName.contains(name))
            continue;
        QCOMPARE(byName.value(name), object);
        compared << name;
    }
    // The names are collected in the order of the settings output, so this also fixes PunchHeight
    // before FollowType.
    QCOMPARE(compared, (QStringList{"PunchHeight", "FollowType"}));
    QCOMPARE(byName.value("FollowType").value("a").toString(), QStringLiteral("分段穿孔"));
}

// Each row names a file, the expected status (0 clean, 1 findings) and one stdout line that must
// appear once the directory prefix is stripped. The files are built by variant, so only the edited
// field can trip check.
void TestHkfCompare::check_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line"); // a line of stdout

    QTest::newRow("clean") << path("factory.hkf") << 0 << "factory.hkf: ok";
    // IncludeParam 0 makes the image screen-only. The same out-of-range PunchHeight that "above
    // max" reports is then not looked at.
    QTest::newRow("screen only, parameters not looked at")
        << variant("screenonly.hkf",
                   [](QByteArray& b) {
                       putWord(b, layout::IncludeParam, 0);
                       putWord(b, layout::PunchHeight, 50000);
                   })
        << 0 << "screenonly.hkf: ok";
    // A stored 50000 is printed as 50.00, so the word holds thousandths, and it lies well above
    // 10.00.
    QTest::newRow("above max") << variant("high.hkf", [](QByteArray& b) {
        putWord(b, layout::PunchHeight, 50000);
    }) << 1 << "high.hkf: PunchHeight (穿孔高度): 50.00: outside its range 0.20 to 10.00";
    QTest::newRow("below min") << variant("low.hkf", [](QByteArray& b) {
        // 99 is one below the minimum of 100.
        putWord(b, layout::MaxRPM, 99);
    }) << 1 << "low.hkf: MaxRPM (转速上限): 99: outside its range 100 to 9,000";
    // The choices run from index 0 to index 2, so 3 is one past the last.
    QTest::newRow("choice beyond last")
        << variant("choice.hkf", [](QByteArray& b) { putWord(b, layout::ServoType, 3); }) << 1
        << "choice.hkf: ServoType (伺服类型): 3: beyond the last choice (东元伺服, index 2)";
    // 0xFFFFFFFF is read as signed and printed as -1, which matches no choice.
    QTest::newRow("choice selecting nothing")
        << variant("none.hkf", [](QByteArray& b) { putWord(b, layout::LimitAlarm, 0xFFFFFFFF); })
        << 1 << "none.hkf: LimitAlarm (上下限位报警): -1: selects no choice";
    QTest::newRow("address part 255")
        << variant("addr.hkf", [](QByteArray& b) { b[layout::Gateway] = char(0xFF); }) << 1
        << "addr.hkf: Gateway (网关设置): 10.1.1.255: a part is 255; an address takes parts "
           "0-254, which the window checks before it saves";
    // The title has room for 24 bytes, so 25 is one over.
    QTest::newRow("title length") << variant("len.hkf", [](QByteArray& b) {
        putWord(b, layout::Logo2Len, 25);
    }) << 1 << "len.hkf: Logo2Len: 25: longer than its room of 24 bytes";
    QTest::newRow("font length") << variant("flen.hkf", [](QByteArray& b) {
        putWord(b, layout::Logo1FontLen, 41);
    }) << 1 << "flen.hkf: Logo1FontLen: 41: longer than its room of 40 bytes";
    // The length of 2 covers 'A' (0x41) and 0x81. That is a code page 936 lead byte whose trail
    // byte lies outside the length, and the finding prints both bytes in hex.
    QTest::newRow("title bytes not cp936") << variant("gbk.hkf", [](QByteArray& b) {
        putWord(b, layout::Logo1Len, 2);
        b[layout::Logo1Desc] = 'A';
        b[layout::Logo1Desc + 1] = char(0x81); // a lead byte without its trail
    }) << 1 << "gbk.hkf: Logo1Desc: 41 81: not valid code page 936 text";
    QTest::newRow("LogoUsePic") << variant("style.hkf", [](QByteArray& b) {
        putWord(b, layout::LogoUsePic, 2);
    }) << 1 << "style.hkf: LogoUsePic: 2: neither 0 nor 1";
    QTest::newRow("IncludeScreen")
        << variant("inc.hkf", [](QByteArray& b) { putWord(b, layout::IncludeScreen, 7); }) << 1
        << "inc.hkf: IncludeScreen: 7: neither 0 nor 1";
    // 0x900 lies inside 0x8BC-0xFFD, a range of 0xFFD - 0x8BC + 1 = 1858 bytes.
    QTest::newRow("reserved byte")
        << variant("res.hkf", [](QByteArray& b) { b[0x900] = 0x42; }) << 1
        << "res.hkf: reserved 0x8BC-0xFFD: 42 at 0x900: 1 of 1858 bytes not zero";
    // The four bytes right after the Logo1Len word form their own reserved range, here
    // 0x744-0x747.
    QTest::newRow("reserved between length and text")
        << variant("res2.hkf", [](QByteArray& b) { b[layout::Logo1Len + 4] = 1; }) << 1
        << "res2.hkf: reserved 0x744-0x747: 01 at 0x744: 1 of 4 bytes not zero";
}

// Strips the directory prefix so lines compare as "name.hkf: ...". A clean file must give exactly
// its one "ok" line.
void TestHkfCompare::check()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, line);
    const Run run = hkftool({"check", file});
    QCOMPARE(run.status, status);
    const QString prefix = dir.path() + QLatin1Char('/');
    const QStringList lines =
        QString(run.out).replace(prefix, QString()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(line), qPrintable(run.out));
    if (status == 0)
        QCOMPARE(lines.size(), 1);
}

// stale.hkf copies high2.hkf and then sets a byte without resealing, so it adds a checksum finding
// and a reserved-range finding around 0x100. factory.hkf contributes nothing, and the findings
// come out in argument order, file by file.
void TestHkfCompare::checkJsonAndSeveralFiles()
{
    const QString high =
        variant("high2.hkf", [](QByteArray& b) { putWord(b, layout::PunchHeight, 50000); });
    QByteArray damaged = readAll(high);
    damaged[0x100] = 1; // a reserved header byte, its checksum left stale
    QVERIFY(writeAll(path("stale.hkf"), damaged));

    // Every JSON finding must carry label, value and problem alongside file and name.
    const Run run = hkftool({"check", path("factory.hkf"), high, path("stale.hkf"), "--json"});
    QCOMPARE(run.status, 1);
    const QJsonArray array = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QStringList seen;
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        QVERIFY(o.contains("label") && o.contains("value") && o.contains("problem"));
        seen << QFileInfo(o.value("file").toString()).fileName() + ":" + o.value("name").toString();
    }
    QCOMPARE(seen, (QStringList{"high2.hkf:PunchHeight", "stale.hkf:checksum",
                                "stale.hkf:PunchHeight", "stale.hkf:reserved 0x020-0x1FD"}));

    // An unreadable file wins over findings in the others.
    const Run missing = hkftool({"check", high, path("missing.hkf")});
    // Status 2 for the missing file overrides the 1 from the finding, yet high2's finding is still
    // printed.
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.out.contains("PunchHeight"));
}

// Help goes to stdout with status 0, and argument errors go to stderr with status 2. The named
// files do not exist, so the expected messages show that arguments are checked before any file is
// opened.
void TestHkfCompare::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text"); // in stdout for help, in stderr otherwise

    QTest::newRow("check help") << QStringList{"check", "--help"} << 0
                                << "Usage: hkftool check FILE...";
    QTest::newRow("diff help") << QStringList{"diff", "--help"} << 0 << "--factory|--last";
    QTest::newRow("check without file") << QStringList{"check"} << 2 << "no file given";
    QTest::newRow("settings without a source")
        << QStringList{"diff", "a.hkf", "b.hkf", "--settings", "x.ini"} << 2
        << "--settings goes with --factory or --last";
    QTest::newRow("two files with --factory")
        << QStringList{"diff", "a.hkf", "b.hkf", "--factory"} << 2 << "exactly one file";
}

void TestHkfCompare::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, text);
    const Run run = hkftool(args);
    QCOMPARE(run.status, status);
    // The expected status chooses the stream to search, and both streams are shown on failure.
    QVERIFY2((status == 0 ? run.out : run.err).contains(text), qPrintable(run.out + run.err));
}

QTEST_MAIN(TestHkfCompare)
#include "tst_hkfcompare.moc"
