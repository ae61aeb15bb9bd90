// hkftool build --apply, run as a process: presets go over the start in the
// order given and before --set, a wrong preset refuses the build and writes
// nothing, and a table's rows are built over the presets.

#include "TestFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

// The parameters of an image, name → value, as dump --json gives them.
QJsonObject parametersOf(const QString& image)
{
    // The image is read back through the tool's own dump, so the tests compare what the tool
    // reports. If the dump fails, fromJson gives a null document and the result is an empty
    // object.
    const Run dump = hkftool({"dump", "--json", image});
    return QJsonDocument::fromJson(dump.out.toUtf8())
        .object()
        .value(QStringLiteral("parameters"))
        .toObject();
}

// The names whose values differ between two parameter lists, with the
// value in `b`, sorted: "PunchHeight=4.5".
QStringList changes(const QJsonObject& a, const QJsonObject& b)
{
    QStringList out;
    // Only names in `b` are walked, so a name that is in `a` but missing from `b` is never
    // reported. A name that is new in `b` is compared against an undefined value and so is listed.
    for (auto it = b.begin(); it != b.end(); ++it) {
        const QJsonValue value = it.value().toObject().value(QStringLiteral("value"));
        if (a.value(it.key()).toObject().value(QStringLiteral("value")) != value)
            out << it.key() + '=' + value.toVariant().toString();
    }
    // Sorting makes the list independent of key order, which is why each expected list in the data
    // rows is written alphabetically, for example Gateway, IPAddress, PunchHeight.
    out.sort();
    return out;
}

} // namespace

// initTestCase builds the factory image and writes the three presets. The tests then name these
// presets by their file names.
class TestHkfPreset : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests write, including the presets and each build's output.
    QTemporaryDir dir;
    // The parameters of a build with no start and no preset. Each test compares its output against
    // these, so an expected list names only what a preset or --set changed.
    QJsonObject factory;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes a preset and returns its full path. A second call with the same name overwrites the
    // file, which refused() relies on when it rewrites wrong.json for each row.
    QString preset(const QString& name, const QByteArray& parameters)
    {
        // The fragment is spliced in as raw text, so a broken fragment gives a file that is not
        // valid JSON. The "bad JSON" row needs exactly that.
        writeAll(path(name), "{\"parameters\": {" + parameters + "}}");
        return path(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(Tool), "hkftool is not built");
        // No --from is given, so the settings file is the start.
        const Run run = hkftool({"build", "-o", path("factory.hkf")});
        QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
        factory = parametersOf(path("factory.hkf"));
        QVERIFY(!factory.isEmpty());
        // height5.json overlaps height.json on PunchHeight and adds MoveSpeed; the order rows use
        // this overlap to tell which preset wins.
        preset("height.json", R"("PunchHeight": {"value": 4.5})");
        preset("height5.json", R"("PunchHeight": {"value": 5}, "MoveSpeed": {"value": 300})");
        preset("net.json",
               R"("IPAddress": {"value": "10.1.2.3"}, "Gateway": {"value": "10.1.2.1"})");
    }

    // Each preset over the start in the order given, --set over them all.
    void order_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("one") << QStringList{"--apply", "height.json"}
                             << QStringList{"PunchHeight=4.5"};
        QTest::newRow("two groups")
            << QStringList{"--apply", "height.json", "--apply", "net.json"}
            << QStringList{"Gateway=10.1.2.1", "IPAddress=10.1.2.3", "PunchHeight=4.5"};
        // height then height5 gives PunchHeight 5, from the later preset, and MoveSpeed 300.
        QTest::newRow("the later preset wins")
            << QStringList{"--apply", "height.json", "--apply", "height5.json"}
            << QStringList{"MoveSpeed=300", "PunchHeight=5"};
        // height5 then height gives PunchHeight 4.5. MoveSpeed stays 300 because height.json does
        // not name it.
        QTest::newRow("the earlier one keeps what the later leaves")
            << QStringList{"--apply", "height5.json", "--apply", "height.json"}
            << QStringList{"MoveSpeed=300", "PunchHeight=4.5"};
        // --set comes before --apply here, yet its 6 still replaces the preset's 4.5.
        QTest::newRow("set after the presets, wherever it stands")
            << QStringList{"--set", "PunchHeight=6", "--apply", "height.json"}
            << QStringList{"PunchHeight=6"};
    }
    void order()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, changed);
        // Rows name presets by bare file name; only those arguments become paths in dir.
        // "PunchHeight=6" does not end in .json, so it is left as it is.
        for (QString& arg : args) {
            if (arg.endsWith(QLatin1String(".json")))
                arg = path(arg);
        }
        // From the settings file and from a template alike.
        for (const QStringList& start :
             {QStringList{}, QStringList{"--from", path("factory.hkf")}}) {
            // Removing the output first makes sure the file compared below comes from this run.
            QFile::remove(path("out.hkf"));
            const Run run = hkftool(QStringList{"build", "-o", path("out.hkf")} + start + args);
            QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
            // The same expected list is checked for both starts, so building from factory.hkf must
            // carry the settings file's values.
            QCOMPARE(changes(factory, parametersOf(path("out.hkf"))), changed);
        }
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<QString>("error");
        // Each row's error is the text the tool prints after "<preset path>: ".
        QTest::newRow("out of range") << QByteArray(R"("PunchHeight": {"value": 50})")
                                      << "parameters.PunchHeight.value: PunchHeight (穿孔高度): "
                                         "50 is outside its range";
        QTest::newRow("unknown member") << QByteArray(R"("PunchHight": {"value": 5})")
                                        << "parameters.PunchHight: no such parameter";
        QTest::newRow("wrong type") << QByteArray(R"("IPAddress": {"value": 10})")
                                    << "parameters.IPAddress.value: takes an address";
        // The file becomes {"parameters": {"PunchHeight": }}, which no JSON parser accepts.
        QTest::newRow("bad JSON") << QByteArray(R"("PunchHeight": )") << "not valid JSON";
    }
    void refused()
    {
        QFETCH(QByteArray, parameters);
        QFETCH(QString, error);
        const QString wrong = preset("wrong.json", parameters);
        QFile::remove(path("out.hkf"));
        // The valid height.json comes first, so a good preset before the wrong one must still not
        // let the build write anything.
        const Run run = hkftool(
            {"build", "-o", path("out.hkf"), "--apply", path("height.json"), "--apply", wrong});
        QCOMPARE(run.status, 2);
        // The tool prints the path with native separators, so on Windows the expected prefix has
        // backslashes.
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(wrong) + ": " + error),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(path("out.hkf")));
        // A missing preset file is refused as well.
        const Run missing = hkftool({"build", "-o", path("out.hkf"), "--apply", path("none.json")});
        QCOMPARE(missing.status, 2);
        QVERIFY(!QFile::exists(path("out.hkf")));
    }

    // A template value the build would refuse is replaced by the preset,
    // as a --set replaces it.
    void presetMendsTemplate()
    {
        // A full template is taken from the factory image's dump, and only PunchHeight is changed,
        // to the 50 that refused() shows is out of range.
        QJsonObject root =
            QJsonDocument::fromJson(hkftool({"dump", "--json", path("factory.hkf")}).out.toUtf8())
                .object();
        QJsonObject params = root.value(QStringLiteral("parameters")).toObject();
        QJsonObject field = params.value(QStringLiteral("PunchHeight")).toObject();
        field.insert(QStringLiteral("value"), 50);
        params.insert(QStringLiteral("PunchHeight"), field);
        root.insert(QStringLiteral("parameters"), params);
        writeAll(path("odd.json"), QJsonDocument(root).toJson());

        const Run plain = hkftool({"build", "--from", path("odd.json"), "-o", path("out.hkf")});
        QCOMPARE(plain.status, 2);
        // height.json's 4.5 replaces the template's 50, so the out-of-range value is never
        // checked.
        const Run mended = hkftool({"build", "--from", path("odd.json"), "-o", path("out.hkf"),
                                    "--apply", path("height.json")});
        QVERIFY2(mended.status == 0 && mended.err.isEmpty(), qPrintable(mended.err));
        // Only PunchHeight differs from the factory, so the rest of the JSON template came through
        // unchanged.
        QCOMPARE(changes(factory, parametersOf(path("out.hkf"))), QStringList{"PunchHeight=4.5"});
    }

    // Every row of a table over the presets, its own cells over them.
    void table()
    {
        // m1 has an empty PunchHeight cell and keeps the preset's 5; m2's cell 7 wins over the
        // preset. Both rows take MoveSpeed 300 from the preset.
        writeAll(path("machines.csv"), "File,PunchHeight\nm1.hkf,\nm2.hkf,7\n");
        // Files left by an earlier run are removed so they cannot pass the comparisons.
        QDir(path("fleet")).removeRecursively();
        const Run run = hkftool({"build", "--table", path("machines.csv"), "--out-dir",
                                 path("fleet"), "--apply", path("height5.json")});
        QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
        QCOMPARE(changes(factory, parametersOf(path("fleet/m1.hkf"))),
                 (QStringList{"MoveSpeed=300", "PunchHeight=5"}));
        QCOMPARE(changes(factory, parametersOf(path("fleet/m2.hkf"))),
                 (QStringList{"MoveSpeed=300", "PunchHeight=7"}));
    }
};

QTEST_GUILESS_MAIN(TestHkfPreset)
#include "tst_hkfpreset.moc"
