// hkftool build --from, run as a process: a template's values are checked as
// --set checks them, its JSON is read strictly, it may come in the encodings
// a text editor writes, and its size is bounded. Also what the build and
// check say about fonts and network addresses.

#include "TestFiles.h"
#include "ToolProcess.h"
#include "image/CfgHMK725.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace hmk;

namespace {

using JsonEdit = std::function<void(QJsonObject&)>;
using ImageEdit = std::function<void(QByteArray&)>;
using TextEdit = std::function<QByteArray(const QByteArray&)>;

void putWord(QByteArray& image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 wordAt(const QByteArray& image, int offset)
{
    return readWord(reinterpret_cast<const quint8*>(image.constData()), offset);
}

// Checksums made to match again, so that only the change is looked at.
void reseal(QByteArray& image)
{
    for (const layout::Block& block : layout::Blocks) {
        const quint16 crc =
            THMK725ConfigData::CalcCRC(image.constData() + block.start, block.covered(), 0xFFFF);
        image[block.crcLow()] = char(crc & 0xFF);
        image[block.crcHigh()] = char(crc >> 8);
    }
}

JsonEdit paramValue(const char* name, const QJsonValue& value)
{
    return [=](QJsonObject& root) {
        QJsonObject params = root["parameters"].toObject();
        QJsonObject field = params[name].toObject();
        field["value"] = value;
        params[name] = field;
        root["parameters"] = params;
    };
}

JsonEdit screenValue(const char* name, const QJsonValue& value)
{
    return [=](QJsonObject& root) {
        QJsonObject screen = root["bootScreen"].toObject();
        screen[name] = value;
        // The length follows the text.
        screen.remove(QString::fromLatin1(name).replace("Name", "Len").replace("Desc", "Len"));
        root["bootScreen"] = screen;
    };
}

ImageEdit word(int offset, quint32 value)
{
    return [=](QByteArray& image) { putWord(image, offset, value); };
}

ImageEdit storedText(int lengthField, int room, const QByteArray& text)
{
    return [=](QByteArray& image) {
        putWord(image, lengthField, quint32(text.size()));
        image.replace(room, text.size(), text);
    };
}

// The first line of stderr without the "hkftool build: " before it.
QString message(const Run& run)
{
    const QString first = run.err.section(QLatin1Char('\n'), 0, 0);
    return first.mid(first.indexOf(QLatin1String(": ")) + 2);
}

QByteArray utf16(const QByteArray& utf8, QStringEncoder::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding,
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(QString::fromUtf8(utf8));
}

} // namespace

Q_DECLARE_METATYPE(JsonEdit)
Q_DECLARE_METATYPE(ImageEdit)
Q_DECLARE_METATYPE(TextEdit)

class TestHkfTemplate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QByteArray factory; // an image built from the shipped settings file
    QByteArray json;    // its dump --json

    QString path(const QString& name) const { return dir.filePath(name); }

    QString jsonTemplate(const QString& name, const JsonEdit& edit)
    {
        QJsonObject root = QJsonDocument::fromJson(json).object();
        edit(root);
        writeAll(path(name), QJsonDocument(root).toJson());
        return path(name);
    }

    QString imageTemplate(const QString& name, const ImageEdit& edit)
    {
        QByteArray bytes = factory;
        edit(bytes);
        reseal(bytes);
        writeAll(path(name), bytes);
        return path(name);
    }

    // Builds from `source` into a file named as the factory image, in a
    // folder of its own, so that an unchanged template gives its bytes.
    Run buildFrom(const QString& source, const QStringList& more = {})
    {
        QDir(path("out")).removeRecursively();
        QDir().mkpath(path("out"));
        return hkftool(QStringList{"build", "--from", source, "-o", built()} + more);
    }
    QString built() const { return dir.filePath("out/factory.hkf"); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(Tool), "hkftool is not built");
        const Run run = hkftool({"build", "-o", path("factory.hkf")});
        QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
        factory = readAll(path("factory.hkf"));
        json = hkftool({"dump", "--json", path("factory.hkf")}).out.toUtf8();
        QVERIFY(json.startsWith('{'));
    }

    // A value a template gives is refused exactly as the same value given
    // with --set, from JSON and from an image alike.
    void valuesCheckedAsSet_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<JsonEdit>("jsonEdit");
        QTest::addColumn<ImageEdit>("imageEdit");
        QTest::addColumn<QString>("factoryValue");

        QTest::newRow("choice beyond the last") << "FollowType=99" << paramValue("FollowType", 99)
                                                << word(layout::FollowType, 99) << "0";
        QTest::newRow("choice selecting nothing") << "LimitAlarm=-1" << paramValue("LimitAlarm", -1)
                                                  << word(layout::LimitAlarm, 0xFFFFFFFF) << "1";
        QTest::newRow("more decimals than the field shows")
            << "PunchHeight=4.555" << paramValue("PunchHeight", 4.555)
            << word(layout::PunchHeight, 4555) << "3.00";
        QTest::newRow("above the range") << "PunchHeight=50.00" << paramValue("PunchHeight", 50)
                                         << word(layout::PunchHeight, 50000) << "3.00";
        QTest::newRow("whole field below its range")
            << "MaxRPM=99" << paramValue("MaxRPM", 99) << word(layout::MaxRPM, 99) << "4500";
        QTest::newRow("address part 255")
            << "Gateway=10.1.1.255" << paramValue("Gateway", "10.1.1.255")
            << ImageEdit([](QByteArray& b) { b[layout::Gateway] = char(0xFF); }) << "10.1.1.1";
        QTest::newRow("unknown title face")
            << "MainTitleFont=NoSuchFace" << screenValue("Logo1FontName", "NoSuchFace")
            << storedText(layout::Logo1FontLen, layout::Logo1FontName, "NoSuchFace") << "宋体";
    }

    void valuesCheckedAsSet()
    {
        QFETCH(QString, set);
        QFETCH(JsonEdit, jsonEdit);
        QFETCH(ImageEdit, imageEdit);
        QFETCH(QString, factoryValue);

        const Run bySet = hkftool({"build", "-o", path("set.hkf"), "--set", set});
        QCOMPARE(bySet.status, 2);
        const QString expected = message(bySet);

        for (const QString& source :
             {jsonTemplate("t.json", jsonEdit), imageTemplate("t.hkf", imageEdit)}) {
            const Run run = buildFrom(source);
            QCOMPARE(run.status, 2);
            QCOMPARE(message(run), source + ": " + expected);
            QVERIFY(!QFile::exists(built()));
            // A --set that replaces the value mends the template.
            const QString mend = set.section('=', 0, 0) + '=' + factoryValue;
            const Run mended = buildFrom(source, {"--set", mend});
            QVERIFY2(mended.status == 0 && mended.err.isEmpty(), qPrintable(mended.err));
            // Field by field: a shorter face leaves the rest of its room
            // as the template had it, as the window's image object does.
            const Run diff = hkftool({"diff", path("factory.hkf"), built()});
            QVERIFY2(diff.status == 0, qPrintable(diff.out + diff.err));
        }
    }

    // With --allow-out-of-range a deliberate odd value goes through, as the
    // window holds it after opening the image, with a warning for each.
    void allowOutOfRange_data()
    {
        QTest::addColumn<ImageEdit>("edit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("saved");
        QTest::addColumn<QString>("warning"); // empty: refused all the same

        QTest::newRow("choice beyond the last kept")
            << word(layout::FollowType, 99) << int(layout::FollowType) << 99u << "kept as given";
        QTest::newRow("out of range kept") << word(layout::PunchHeight, 50000)
                                           << int(layout::PunchHeight) << 50000u << "kept as given";
        QTest::newRow("extra decimals rounded as the window does")
            << word(layout::PunchHeight, 4555) << int(layout::PunchHeight) << 4560u
            << "taken as 4.56";
        QTest::newRow("address still refused")
            << ImageEdit([](QByteArray& b) { b[layout::Gateway] = char(0xFF); })
            << int(layout::Gateway) << 0u << QString();
    }

    void allowOutOfRange()
    {
        QFETCH(ImageEdit, edit);
        QFETCH(int, offset);
        QFETCH(quint32, saved);
        QFETCH(QString, warning);

        const QString source = imageTemplate("odd.hkf", edit);
        QCOMPARE(buildFrom(source).status, 2);
        const Run run = buildFrom(source, {"--allow-out-of-range"});
        if (warning.isEmpty()) {
            QCOMPARE(run.status, 2);
            return;
        }
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.err.startsWith("hkftool build: warning: " + source + ": "),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(warning), qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
        QCOMPARE(wordAt(readAll(built()), offset), saved);
    }

    void allowOutOfRangeGoesWithFrom()
    {
        const Run run = hkftool({"build", "-o", path("x.hkf"), "--allow-out-of-range"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("--allow-out-of-range goes with --from"), qPrintable(run.err));
    }

    // The JSON is what dump --json writes: a repeated key, a value of
    // another type or a member the build cannot take is refused by its path.
    void jsonRefusedByMember_data()
    {
        QTest::addColumn<TextEdit>("edit");
        QTest::addColumn<QString>("expected");

        const auto replace = [](const char* from, const char* to) {
            return TextEdit([=](const QByteArray& text) {
                QByteArray out = text;
                return out.replace(from, to);
            });
        };
        QTest::newRow("key twice at the top")
            << replace("\"check\": \"ok\",", "\"check\": \"ok\", \"check\": \"ok\",")
            << "check: given twice";
        QTest::newRow("key twice in a parameter")
            << replace("\"PunchHeight\": {", "\"PunchHeight\": {\"value\": 9.5, ")
            << "parameters.PunchHeight.value: given twice";
        QTest::newRow("key twice, once escaped")
            << replace("\"Gateway\": {", "\"Gateway\": {\"\\u0076alue\": \"10.1.1.2\", ")
            << "parameters.Gateway.value: given twice";
        QTest::newRow("length as a string") << replace("\"Logo1Len\": 18", "\"Logo1Len\": \"18\"")
                                            << "bootScreen.Logo1Len: takes a whole number";
        QTest::newRow("configuration name as an object")
            << replace("\"ConfigName\": \"factory\"", "\"ConfigName\": {}")
            << "header.ConfigName: is not a string";
        QTest::newRow("product name as a number")
            << replace("\"ProductName\": \"HMK725  \"", "\"ProductName\": 725")
            << "header.ProductName: is not a string";
        QTest::newRow("file version") << replace("\"FileVersion\": 1", "\"FileVersion\": 2")
                                      << "header.FileVersion: 2 cannot be built";
        QTest::newRow("param input") << replace("\"ParamInput\": 0", "\"ParamInput\": 7")
                                     << "header.ParamInput: 7 cannot be built";
        QTest::newRow("unknown member of the style")
            << replace("\"LogoUsePic\": {", "\"LogoUsePic\": {\"colour\": 1, ")
            << "bootScreen.LogoUsePic.colour: no such field";
        QTest::newRow("check as a number")
            << replace("\"check\": \"ok\"", "\"check\": 0") << "check: is not a string";
    }

    void jsonRefusedByMember()
    {
        QFETCH(TextEdit, edit);
        QFETCH(QString, expected);
        const QByteArray text = edit(json);
        QVERIFY(text != json);
        writeAll(path("bad.json"), text);
        const Run run = buildFrom(path("bad.json"));
        QCOMPARE(run.status, 2);
        QVERIFY2(message(run).startsWith(path("bad.json") + ": " + expected), qPrintable(run.err));
    }

    // A template saved by an editor that writes a byte-order mark, UTF-16 or
    // blank lines first is read as JSON; text that is no JSON is refused as
    // JSON, never as an image whose checksum does not match.
    void encodings_data()
    {
        QTest::addColumn<TextEdit>("edit");
        QTest::addColumn<QString>("refusal"); // empty: builds the factory image

        using E = QStringEncoder;
        QTest::newRow("UTF-8 with BOM")
            << TextEdit([](const QByteArray& t) { return "\xEF\xBB\xBF" + t; }) << QString();
        QTest::newRow("blank lines first")
            << TextEdit([](const QByteArray& t) { return "\r\n\r\n\t " + t; }) << QString();
        QTest::newRow("more blanks than an image is long")
            << TextEdit([](const QByteArray& t) { return QByteArray(5000, ' ') + t; }) << QString();
        QTest::newRow("UTF-16 LE with BOM")
            << TextEdit([](const QByteArray& t) { return utf16(t, E::Utf16LE, true); })
            << QString();
        QTest::newRow("UTF-16 BE with BOM")
            << TextEdit([](const QByteArray& t) { return utf16(t, E::Utf16BE, true); })
            << QString();
        QTest::newRow("UTF-16 LE without BOM")
            << TextEdit([](const QByteArray& t) { return utf16(t, E::Utf16LE, false); })
            << QString();
        QTest::newRow("BOM and broken JSON")
            << TextEdit([](const QByteArray& t) { return "\xEF\xBB\xBF" + t.left(3000); })
            << "not valid JSON";
        QTest::newRow("UTF-16 cut in a character")
            << TextEdit([](const QByteArray& t) { return utf16(t, E::Utf16LE, true).chopped(1); })
            << "not valid UTF-16 text";
        QTest::newRow("not UTF-8") << TextEdit([](const QByteArray& t) {
            return QByteArray(t).replace("宋体", "\xCB\xCE");
        }) << "not valid UTF-8 text";
        QTest::newRow("an array") << TextEdit([](const QByteArray& t) { return "[" + t + "]"; })
                                  << "not a JSON object";
    }

    void encodings()
    {
        QFETCH(TextEdit, edit);
        QFETCH(QString, refusal);
        writeAll(path("enc.json"), edit(json));
        const Run run = buildFrom(path("enc.json"));
        if (refusal.isEmpty()) {
            QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
            QCOMPARE(readAll(built()), factory);
            return;
        }
        QCOMPARE(run.status, 2);
        QVERIFY2(message(run).startsWith(path("enc.json") + ": " + refusal), qPrintable(run.err));
        QVERIFY2(!run.err.contains("checksum"), qPrintable(run.err));
    }

    // A file far larger than any template is refused by its size, before
    // it is read: a sparse 3 GB file would otherwise be read whole.
    void largeTemplateRefused()
    {
        QFile file(path("huge.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        QVERIFY(file.resize(qint64(3) << 30));
        file.close();
        const Run run = buildFrom(file.fileName());
        QCOMPARE(run.status, 2);
        QCOMPARE(message(run), file.fileName() +
                                   ": 3221225472 bytes, larger than the 1048576 bytes a JSON "
                                   "template can take (hkftool dump --json writes about 11 000)");
    }

    // A title face that no installed font draws: the settings file's is
    // reported by the build (the image then names no face) and by check
    // --settings, an image's by check, where the face draws the titles.
    void unknownTitleFace()
    {
        writeAll(path("face.ini"), "[LogoDef]\nDefaultTitle=0\nMainTitle=abc\n"
                                   "MainTitleFont=NoSuchFace\n");
        const Run run = hkftool({"build", "-o", path("face.hkf"), "--settings", path("face.ini")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QStringLiteral("hkftool build: warning: settings [LogoDef] "
                                         "MainTitleFont=NoSuchFace: no installed font draws it; "
                                         "the title is drawn in the system's font and the image "
                                         "names no font\n"));

        const Run settings = hkftool({"check", "--settings", path("face.ini")});
        QCOMPARE(settings.status, 1);
        QCOMPARE(settings.out, path("face.ini") + ": LogoDef.MainTitleFont: NoSuchFace: no "
                                                  "installed font draws it; the window draws "
                                                  "the title in the system's font and saves no "
                                                  "face\n");
        const QString shipped = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");
        QCOMPARE(hkftool({"check", "--settings", shipped}).out, shipped + ": ok\n");

        const QString titles = imageTemplate(
            "titles.hkf", storedText(layout::Logo2FontLen, layout::Logo2FontName, "NoSuchFace"));
        const Run check = hkftool({"check", titles});
        QCOMPARE(check.status, 1);
        QCOMPARE(check.out, titles + ": Logo2FontName: NoSuchFace: no installed font draws it; "
                                     "the window opens the image with an empty font list and "
                                     "saves no face\n");
        const QString picture = imageTemplate("picture.hkf", [](QByteArray& b) {
            storedText(layout::Logo2FontLen, layout::Logo2FontName, "NoSuchFace")(b);
            putWord(b, layout::LogoUsePic, 1);
        });
        QCOMPARE(hkftool({"check", picture}).out, picture + ": ok\n");
    }

    // Addresses that no network takes are flagged by check and warned about
    // by the build, which takes them as the window's save check does.
    void networkValues_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("finding"); // name and problem, as check prints them

        QTest::newRow("address 0.0.0.0") << "IPAddress=0.0.0.0"
                                         << "IPAddress (IP  地  址): 0.0.0.0: no device can have";
        QTest::newRow("mask not contiguous") << "SubnetMask=255.0.255.0"
                                             << "SubnetMask (子网掩码): 255.0.255.0: not a mask";
        QTest::newRow("gateway outside the subnet")
            << "Gateway=10.1.2.1"
            << "Gateway (网关设置): 10.1.2.1: outside the subnet of the "
               "address 10.1.1.188 with mask 255.255.255.0";
        // The save check takes a dot at the end, and the image holds the
        // address without it.
        QTest::newRow("gateway outside the subnet, a dot at the end")
            << "Gateway=20.1.1.25."
            << "Gateway (网关设置): 20.1.1.25: outside the subnet";
    }

    void networkValues()
    {
        QFETCH(QString, set);
        QFETCH(QString, finding);
        const Run run = hkftool({"build", "-o", path("net.hkf"), "--set", set});
        QCOMPARE(run.status, 0);
        const QString problem = finding.section(": ", 2);
        QVERIFY2(run.err.startsWith("hkftool build: warning: ") && run.err.contains(problem),
                 qPrintable(run.err));
        const Run check = hkftool({"check", path("net.hkf")});
        QCOMPARE(check.status, 1);
        QVERIFY2(check.out.startsWith(path("net.hkf") + ": " + finding), qPrintable(check.out));
    }
};

QTEST_GUILESS_MAIN(TestHkfTemplate)
#include "tst_hkftemplate.moc"
