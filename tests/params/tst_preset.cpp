// Presets: a partial dump of the parameters read with the checks --set
// makes, put into a document only in the chosen groups, made back from a
// document, and kept in a folder of the user's under checked names.

#include "DocumentFixture.h"
#include "EnglishMessages.h"
#include "params/Preset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;
using hmk::test::at;
using hmk::test::freshDocument;
using hmk::test::groupsOf;

namespace {

// Compares all three members regardless of kind, so any member left different counts as a change.
bool sameValue(const ParamValue& a, const ParamValue& b)
{
    return a.number == b.number && a.choice == b.choice && a.text == b.text;
}

// The names of the parameters whose values differ between the documents.
QStringList differing(const Document& a, const Document& b)
{
    // Names are collected in catalogue order, so the expected lists in the tests must follow that
    // order, for example PunchHeight, FollowType, MoveSpeed, IPAddress.
    QStringList names;
    for (const ParamEntry& entry : catalogue()) {
        if (!sameValue(a.params[paramIndex(entry)], b.params[paramIndex(entry)]))
            names << entry.nameText();
    }
    return names;
}

// A document that differs from a fresh one in three groups.
Document edited()
{
    // Four edits in three groups: PunchHeight and FollowType fall in Technics, MoveSpeed in Speed
    // and IPAddress in Net. 4500 and 123000 are thousandths, that is 4.5 and 123.
    Document d = freshDocument();
    at(d, u"PunchHeight").number = 4500;
    at(d, u"FollowType").choice = 2;
    at(d, u"MoveSpeed").number = 123000;
    at(d, u"IPAddress").text = QStringLiteral("10.1.2.3");
    return d;
}

// A preset holding Technics and Net only. Values are given as shown, so 4.5 becomes 4500
// thousandths (checked in applyInPart). The label, unit and caption members are accepted beside
// value, while an unknown member such as min is refused (see refusedWhole).
const QByteArray TwoGroups = R"({"parameters": {
    "PunchHeight": {"label": "穿孔高度", "value": 4.5, "unit": "mm"},
    "FollowType": {"value": 2, "caption": "渐进穿孔"},
    "IPAddress": {"value": "10.1.2.3"}
}})";

} // namespace

// Covers presets from parsing and applying through to saving, loading, importing and removing in a
// folder under a temporary directory.
class TestPreset : public QObject
{
    Q_OBJECT

private slots:
    // The messages as hkftool prints them.
    void initTestCase() { QVERIFY(installEnglishMessages()); }

    // An empty group list in a row stands for allPresetGroups(); otherwise only the listed groups
    // are applied.
    void applyInPart_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("all") << QStringList{}
                             << QStringList{"PunchHeight", "FollowType", "IPAddress"};
        QTest::newRow("technics only")
            << QStringList{"Technics"} << QStringList{"PunchHeight", "FollowType"};
        QTest::newRow("net only") << QStringList{"Net"} << QStringList{"IPAddress"};
        // Choosing a group the preset holds nothing for changes nothing.
        QTest::newRow("a group the preset leaves out") << QStringList{"Speed"} << QStringList{};
    }
    // Applies TwoGroups to a fresh document and compares the changed names against the row, in
    // catalogue order.
    void applyInPart()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, changed);
        const Expected<Preset> preset = parsePreset(TwoGroups, QStringLiteral("p.json"));
        QVERIFY2(preset, qPrintable(preset.errorMessage()));
        // A preset's groups are those its parameters belong to: PunchHeight and FollowType give
        // Technics, IPAddress gives Net.
        QCOMPARE(preset->groups(), groupsOf({"Technics", "Net"}));
        const Document before = freshDocument();
        const Document after =
            applyPreset(before, *preset, groups.isEmpty() ? allPresetGroups() : groupsOf(groups));
        QCOMPARE(differing(before, after), changed);
        if (changed.contains(QStringLiteral("PunchHeight")))
            QCOMPARE(at(const_cast<Document&>(after), u"PunchHeight").number, 4500);
        // Applying a preset leaves the boot-screen part of the document as it was.
        QCOMPARE(after.boot.mainTitle, before.boot.mainTitle);
    }

    // Rows give only the start of each message, which is matched with startsWith. Every message
    // begins with the file name, then the dotted path into the JSON.
    void refusedWhole_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("bad JSON") << QByteArray(R"({"parameters": {"PunchHeight": )")
                                  << "p.json: not valid JSON";
        QTest::newRow("not an object") << QByteArray("[1]") << "p.json: not a JSON object";
        QTest::newRow("no parameters") << QByteArray("{}") << "p.json: parameters: missing";
        QTest::newRow("boot screen") << QByteArray(R"({"parameters": {}, "bootScreen": {}})")
                                     << "p.json: bootScreen: no such member";
        QTest::newRow("unknown parameter")
            << QByteArray(R"({"parameters": {"PunchHeigth": {"value": 1}}})")
            << "p.json: parameters.PunchHeigth: no such parameter";
        QTest::newRow("unknown member of a parameter")
            << QByteArray(R"({"parameters": {"PunchHeight": {"value": 1, "min": 0}}})")
            << "p.json: parameters.PunchHeight.min: no such member";
        QTest::newRow("no value") << QByteArray(
                                         R"({"parameters": {"PunchHeight": {"unit": "mm"}}})")
                                  << "p.json: parameters.PunchHeight.value: missing";
        QTest::newRow("bare value") << QByteArray(R"({"parameters": {"PunchHeight": 1.5}})")
                                    << "p.json: parameters.PunchHeight: is not an object";
        QTest::newRow("number as text")
            << QByteArray(R"({"parameters": {"PunchHeight": {"value": "1.5"}}})")
            << "p.json: parameters.PunchHeight.value: takes a number";
        QTest::newRow("address as number")
            << QByteArray(R"({"parameters": {"IPAddress": {"value": 10}}})")
            << "p.json: parameters.IPAddress.value: takes an address";
        QTest::newRow("choice not whole")
            << QByteArray(R"({"parameters": {"FollowType": {"value": 1.5}}})")
            << "p.json: parameters.FollowType.value: takes the index";
        QTest::newRow("out of range")
            << QByteArray(R"({"parameters": {"PunchHeight": {"value": 12}}})")
            << "p.json: parameters.PunchHeight.value: PunchHeight (穿孔高度): 12 is outside";
        // 1.255 has three decimals, but PunchHeight's field shows only two.
        QTest::newRow("too many decimals")
            << QByteArray(R"({"parameters": {"PunchHeight": {"value": 1.255}}})")
            << "p.json: parameters.PunchHeight.value: PunchHeight";
        QTest::newRow("no such choice")
            << QByteArray(R"({"parameters": {"FollowType": {"value": 3}}})")
            << "p.json: parameters.FollowType.value: FollowType (跟随方式): no choice \"3\"";
        QTest::newRow("bad address")
            << QByteArray(R"({"parameters": {"IPAddress": {"value": "10.1.2.256"}}})")
            << "p.json: parameters.IPAddress.value: IPAddress";
        // A key given twice is refused instead of one of its values being used.
        QTest::newRow("given twice") << QByteArray(R"({"parameters": {"PunchHeight": {"value": 1},)"
                                                   R"( "PunchHeight": {"value": 2}}})")
                                     << "p.json: parameters.PunchHeight: given twice";
        // A good member before the bad one does not get through on its own.
        QTest::newRow("good then bad")
            << QByteArray(R"({"parameters": {"FollowType": {"value": 1},)"
                          R"( "PunchHeight": {"value": -1}}})")
            << "p.json: parameters.PunchHeight.value: PunchHeight";
    }
    // Besides the message, the error must carry the file name that was passed to parsePreset.
    void refusedWhole()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const Expected<Preset> preset = parsePreset(json, QStringLiteral("p.json"));
        QVERIFY(!preset);
        QVERIFY2(preset.errorMessage().startsWith(error), qPrintable(preset.errorMessage()));
        QCOMPARE(preset.error().file, QStringLiteral("p.json"));
    }

    // document → preset → JSON → preset → applied to another document: the
    // chosen groups are those of the first, the others untouched.
    void roundTrip_data()
    {
        // Each row lists the groups taken from the edited document and the names expected to
        // change on a fresh one.
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("changed");
        // All three edited groups are chosen, so all four edits come through.
        QTest::newRow("all") << QStringList{"Technics", "Speed", "Net"}
                             << QStringList{"PunchHeight", "FollowType", "MoveSpeed", "IPAddress"};
        QTest::newRow("speed") << QStringList{"Speed"} << QStringList{"MoveSpeed"};
        QTest::newRow("net and technics") << QStringList{"Net", "Technics"}
                                          << QStringList{"PunchHeight", "FollowType", "IPAddress"};
    }
    // Goes from document to preset to JSON and back to a preset. The file name passed to
    // parsePreset is empty, since only a failure would use it.
    void roundTrip()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, changed);
        const Document source = edited();
        const QByteArray json = presetJson(presetOf(source, groupsOf(groups)));
        const Expected<Preset> read = parsePreset(json, {});
        QVERIFY2(read, qPrintable(read.errorMessage() + "\n" + QString::fromUtf8(json)));
        QCOMPARE(read->groups(), groupsOf(groups));
        const Document target = freshDocument();
        // No group list is passed; the test expects every group the preset holds to be applied.
        const Document applied = applyPreset(target, *read);
        QCOMPARE(differing(target, applied), changed);
        // Every parameter of the chosen groups is the source's, also those
        // the source left at their form values.
        for (const ParamEntry& entry : catalogue()) {
            // A chosen group must carry the source's value even where the source left it
            // unchanged, so the preset holds whole groups and not just the edits.
            const bool chosen = groups.contains(QLatin1String(entry.paramGroup().stem));
            const Document& expected = chosen ? source : target;
            QVERIFY2(
                sameValue(applied.params[paramIndex(entry)], expected.params[paramIndex(entry)]),
                entry.name);
        }
    }

    // Names map to files in the folder, so separators, "..", a drive prefix, wildcards, control
    // characters, a trailing dot, blanks and 300 characters are all refused.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("chinese") << QStringLiteral("三号机 网络") << true;
        QTest::newRow("plain") << QStringLiteral("site-A_2") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank") << QStringLiteral("  ") << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
        QTest::newRow("parent") << QStringLiteral("..") << false;
        QTest::newRow("drive") << QStringLiteral("c:x") << false;
        QTest::newRow("wildcard") << QStringLiteral("a*") << false;
        QTest::newRow("control") << QStringLiteral("a\nb") << false;
        QTest::newRow("trailing dot") << QStringLiteral("a.") << false;
        QTest::newRow("too long") << QString(300, QLatin1Char('x')) << false;
    }
    // nameProblem and save must agree: an empty problem text means the save succeeds. names() then
    // lists the name only if it was taken.
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const PresetStore store(dir.filePath(QStringLiteral("presets")));
        QCOMPARE(PresetStore::nameProblem(name).isEmpty(), taken);
        const Preset preset = presetOf(edited(), groupsOf({"Speed"}));
        const Expected<> saved = store.save(name, preset);
        QCOMPARE(saved.ok(), taken);
        // A refused name writes nothing anywhere, also not beside the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
        QCOMPARE(store.names(), taken ? QStringList{name} : QStringList{});
    }

    // Runs one store through save, list, load, export, import, refused import, refused save and
    // remove, in that order, because each step relies on what the earlier ones left.
    void store()
    {
        QTemporaryDir dir;
        const PresetStore store(dir.filePath(QStringLiteral("presets")));
        QCOMPARE(store.names(), QStringList{});
        QVERIFY(store.save(QStringLiteral("网络"), presetOf(edited(), groupsOf({"Net"}))));
        QVERIFY(store.save(QStringLiteral("all"), presetOf(edited())));
        // "网络" was saved first, yet names() lists "all" before it: the list comes sorted, not in
        // the order of saving.
        QCOMPARE(store.names(), (QStringList{"all", "网络"}));

        const Expected<Preset> net = store.load(QStringLiteral("网络"));
        QVERIFY2(net, qPrintable(net.errorMessage()));
        QCOMPARE(net->groups(), groupsOf({"Net"}));

        // Export and import under another name give the same preset.
        const QString out = dir.filePath(QStringLiteral("out.json"));
        QVERIFY(store.exportFile(QStringLiteral("网络"), out));
        QVERIFY(store.importFile(out, QStringLiteral("copy")));
        QCOMPARE(store.names(), (QStringList{"all", "copy", "网络"}));
        QCOMPARE(differing(applyPreset(freshDocument(), *store.load(QStringLiteral("copy"))),
                           applyPreset(freshDocument(), *net)),
                 QStringList{});

        // A file that is no preset is not kept, and the old one stays.
        QFile bad(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // 99 is outside PunchHeight's range (12 already is), so the file fails the same checks as
        // any loaded preset.
        bad.write(R"({"parameters": {"PunchHeight": {"value": 99}}})");
        bad.close();
        const Expected<> refused = store.importFile(bad.fileName(), QStringLiteral("copy"));
        QVERIFY(!refused);
        QVERIFY2(refused.errorMessage().contains(QStringLiteral("PunchHeight")),
                 qPrintable(refused.errorMessage()));
        // The refused import left the earlier "copy", which still holds only the Net group.
        QCOMPARE(store.load(QStringLiteral("copy"))->groups(), groupsOf({"Net"}));

        // A document may hold a value outside its range (a settings file's);
        // saved, the preset would be refused whole when next loaded, so it
        // is not saved, and the kept one stays.
        Document outside = edited();
        // 99000 thousandths is 99, outside PunchHeight's range, although a document may hold it.
        at(outside, u"PunchHeight").number = 99000;
        const Expected<> unsaved = store.save(QStringLiteral("copy"), presetOf(outside));
        QVERIFY(!unsaved);
        QVERIFY2(unsaved.errorMessage().contains(QStringLiteral("PunchHeight")),
                 qPrintable(unsaved.errorMessage()));
        QCOMPARE(store.load(QStringLiteral("copy"))->groups(), groupsOf({"Net"}));

        // The first remove succeeds; removing the same name again and loading it both fail.
        QVERIFY(store.remove(QStringLiteral("copy")));
        QCOMPARE(store.names(), (QStringList{"all", "网络"}));
        QVERIFY(!store.remove(QStringLiteral("copy")));
        QVERIFY(!store.load(QStringLiteral("copy")));
    }
};

QTEST_MAIN(TestPreset)
#include "tst_preset.moc"
