// The presets dialog on a store of the test's own: selecting a preset checks
// its groups and applies only those still checked; saving names the preset
// (replacing one only under its own name, whatever the case) and refuses
// what could not be read back; import, export and removal keep nothing
// half-done and ask before replacing or removing.

#include "PresetDialog.h"
#include "params/DocumentFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace hmk;
using hmk::test::groupIndex;
using hmk::test::groupsOf;

namespace {

// A preset with a value in each of the groups named.
Preset presetIn(const QStringList& stems)
{
    Preset preset;
    const ParamValues form = formValues();
    for (const ParamEntry& entry : catalogue()) {
        if (groupsOf(stems).test(size_t(entry.group)))
            preset.values[paramIndex(entry)] = form[paramIndex(entry)];
    }
    return preset;
}

// Looks the button up by object name and stops the whole run with qFatal when it is missing, so a
// renamed button fails at once instead of crashing later on a null pointer.
QPushButton* button(QDialog& dialog, const char* name)
{
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Reads the list in widget order, so comparing it with FStore->names() also checks that the dialog
// lists presets in the store's order.
QStringList listed(const PresetDialog& dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.list()->count(); ++i)
        names << dialog.list()->item(i)->text();
    return names;
}

} // namespace

class TestPresetDialog : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before each test function, so every test starts with its own folder, a
    // store holding exactly "line A" and "motion", and empty records.
    void init()
    {
        // Emplacing replaces the previous QTemporaryDir, whose destructor removes the old folder
        // and everything in it.
        FDir.emplace();
        QVERIFY(FDir->isValid());
        // The store lives in a "presets" subfolder, so the files the import test writes at the
        // folder's root are outside the store until imported.
        FStore.emplace(FDir->filePath(QStringLiteral("presets")));
        QVERIFY(FStore->save(QStringLiteral("line A"), presetIn({"Technics", "Net"})));
        QVERIFY(FStore->save(QStringLiteral("motion"), presetIn({"Speed"})));
        // Answers left unused by one test must not feed the next one's questions.
        FApplied.clear();
        FAnswers.clear();
        FAsked.clear();
        // The window's values cover Technics, Speed and Net; calls().current hands out the slice
        // of this for whichever groups are asked for.
        FCurrent = presetIn({"Technics", "Speed", "Net"});
    }

    void selectedPresetAppliesItsCheckedGroups()
    {
        PresetDialog dialog(*FStore, calls(), questions());
        QCOMPARE(listed(dialog), (QStringList{"line A", "motion"}));
        // Nothing is selected yet, so there is nothing to apply.
        QVERIFY(!button(dialog, "btnPresetApply")->isEnabled());

        dialog.select(QStringLiteral("line A"));
        QCOMPARE(dialog.checkedGroups(), groupsOf({"Technics", "Net"}));
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("line A"));
        QVERIFY2(dialog.status().contains(paramGroups()[size_t(groupIndex("Net"))].boxText()),
                 qPrintable(dialog.status()));
        // None of its groups checked: nothing to apply.
        dialog.groupBox(groupIndex("Technics"))->setChecked(false);
        dialog.groupBox(groupIndex("Net"))->setChecked(false);
        dialog.groupBox(groupIndex("Speed"))->setChecked(true);
        QVERIFY(!button(dialog, "btnPresetApply")->isEnabled());
        // Everything but the network.
        dialog.groupBox(groupIndex("Technics"))->setChecked(true);
        // The groups passed to apply are the checked ones, Speed included, even though "line A"
        // sets nothing there.
        QTest::mouseClick(button(dialog, "btnPresetApply"), Qt::LeftButton);
        QCOMPARE(FApplied, (QList<QPair<QString, PresetGroups>>{
                               {QStringLiteral("line A"), groupsOf({"Technics", "Speed"})}}));
        // Applying also accepts the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // A double-click applies all that a preset sets.
        PresetDialog again(*FStore, calls(), questions());
        // Mouse positions need real item geometry, so the dialog has to be shown and exposed
        // first.
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QListWidgetItem* motion =
            again.list()->findItems(QStringLiteral("motion"), Qt::MatchExactly)[0];
        const QRect at = again.list()->visualItemRect(motion);
        // The single click selects "motion", which checks its groups; the double-click then
        // applies it.
        QTest::mouseClick(again.list()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(again.list()->viewport(), Qt::LeftButton, {}, at.center());
        // The first entry is from the earlier dialog, so the double-click adds the second one.
        QCOMPARE(FApplied.size(), 2);
        QCOMPARE(FApplied[1],
                 (QPair<QString, PresetGroups>{QStringLiteral("motion"), groupsOf({"Speed"})}));
    }

    // Each row gives the typed name, the Save button's expected text, the names the store then
    // holds, and whether anything was saved. The replace wording appears when the name matches a
    // stored preset, whatever its case.
    void savesUnderTheNameGiven_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("saved");
        const QStringList both{"line A", "motion"};
        QTest::newRow("new") << "site 3"
                             << "保存为预设" << QStringList{"line A", "motion", "site 3"} << true;
        QTest::newRow("same name") << "line A"
                                   << "替换预设" << both << true;
        // One file on Windows: the kept spelling is replaced.
        QTest::newRow("other case") << "LINE a"
                                    << "替换预设" << both << true;
        // A slash cannot be part of a file name, so nothing is stored.
        QTest::newRow("no file name") << "a/b"
                                      << "保存为预设" << both << false;
    }

    void savesUnderTheNameGiven()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, kept);
        QFETCH(bool, saved);
        PresetDialog dialog(*FStore, calls(), questions());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // With Net unchecked, the saved preset should take only Technics and Speed from FCurrent.
        dialog.groupBox(groupIndex("Net"))->setChecked(false);
        // keyClicks and the Return key go to the focused name field.
        dialog.nameEdit()->setFocus();
        QTest::keyClicks(dialog.nameEdit(), typed);
        QCOMPARE(::button(dialog, "btnPresetSave")->text(), button);
        // Enter in the name saves; it does not apply what it saved.
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
        QCOMPARE(FApplied, (QList<QPair<QString, PresetGroups>>{}));
        QVERIFY(dialog.isVisible());

        // The dialog's list must follow the store after saving, including the unchanged list when
        // nothing was saved.
        QCOMPARE(FStore->names(), kept);
        QCOMPARE(listed(dialog), kept);
        if (saved) {
            // For "LINE a", kept does not contain the typed spelling, so the check loads "line A".
            // This shows that the old spelling stays while its contents are replaced.
            const QString name = kept.contains(typed) ? typed : QStringLiteral("line A");
            QCOMPARE(FStore->load(name)->groups(), groupsOf({"Technics", "Speed"}));
            // The saved preset becomes the current item.
            QCOMPARE(dialog.list()->currentItem()->text(), name);
        } else {
            QVERIFY2(dialog.status().contains(QStringLiteral("a/b")), qPrintable(dialog.status()));
        }
    }

    // A window value outside its range would make the preset unreadable.
    void refusesToSaveWhatCouldNotBeRead()
    {
        FCurrent.values[paramIndex(*findParam(u"PunchHeight"))] = ParamValue{99000, 0, {}};
        PresetDialog dialog(*FStore, calls(), questions());
        QTest::keyClicks(dialog.nameEdit(), QStringLiteral("line A"));
        QTest::mouseClick(button(dialog, "btnPresetSave"), Qt::LeftButton);
        QVERIFY2(dialog.status().contains(QStringLiteral("PunchHeight")),
                 qPrintable(dialog.status()));
        // The stored "line A" still has its original groups, so the refused save left it
        // untouched.
        QCOMPARE(FStore->load(QStringLiteral("line A"))->groups(), groupsOf({"Technics", "Net"}));
    }

    void importExportRemove()
    {
        PresetDialog dialog(*FStore, calls(), questions());
        // The three files are a Jog preset, a file naming an unknown parameter, and a Jog preset
        // whose base name clashes with "motion".
        const QString good = FDir->filePath(QStringLiteral("from elsewhere.json"));
        QVERIFY(writeFile(good, presetJson(presetIn({"Jog"}))));
        const QString bad = FDir->filePath(QStringLiteral("bad.json"));
        QVERIFY(writeFile(bad, R"({"parameters": {"NoSuchThing": {"value": 1}}})"));
        const QString same = FDir->filePath(QStringLiteral("motion.json"));
        QVERIFY(writeFile(same, presetJson(presetIn({"Jog"}))));

        // A good file is kept under its name and selected.
        FAnswers << good;
        // importPath takes the next queued answer as the file to import.
        QTest::mouseClick(button(dialog, "btnPresetImport"), Qt::LeftButton);
        // The imported preset is named after the file's base name, without ".json".
        QCOMPARE(FStore->names(), (QStringList{"from elsewhere", "line A", "motion"}));
        QCOMPARE(dialog.checkedGroups(), groupsOf({"Jog"}));
        // A file that is no preset is refused, saying why; nothing is kept.
        FAnswers << bad;
        QTest::mouseClick(button(dialog, "btnPresetImport"), Qt::LeftButton);
        QVERIFY2(dialog.status().contains(QStringLiteral("NoSuchThing")),
                 qPrintable(dialog.status()));
        QCOMPARE(FStore->names(), (QStringList{"from elsewhere", "line A", "motion"}));
        // A preset of the same name is replaced only when the user agrees.
        FAnswers << same << QStringLiteral("no");
        QTest::mouseClick(button(dialog, "btnPresetImport"), Qt::LeftButton);
        QCOMPARE(FStore->load(QStringLiteral("motion"))->groups(), groupsOf({"Speed"}));
        FAnswers << same << QStringLiteral("yes");
        QTest::mouseClick(button(dialog, "btnPresetImport"), Qt::LeftButton);
        QCOMPARE(FStore->load(QStringLiteral("motion"))->groups(), groupsOf({"Jog"}));
        // Only the two clashing imports asked a question; the good and bad ones did not.
        QCOMPARE(FAsked.size(), 2);

        dialog.select(QStringLiteral("line A"));
        const QString out = FDir->filePath(QStringLiteral("out.json"));
        FAnswers << out;
        QTest::mouseClick(button(dialog, "btnPresetExport"), Qt::LeftButton);
        // The exported file holds the selected preset, read back through readPresetFile.
        QCOMPARE(readPresetFile(out)->groups(), groupsOf({"Technics", "Net"}));

        FAnswers << QStringLiteral("no");
        QTest::mouseClick(button(dialog, "btnPresetRemove"), Qt::LeftButton);
        QVERIFY(FStore->names().contains(QStringLiteral("line A")));
        FAnswers << QStringLiteral("yes");
        QTest::mouseClick(button(dialog, "btnPresetRemove"), Qt::LeftButton);
        QCOMPARE(FStore->names(), (QStringList{"from elsewhere", "motion"}));
        QCOMPARE(listed(dialog), FStore->names());
        // Once the selected preset is gone, nothing is selected and Remove is disabled.
        QVERIFY(!button(dialog, "btnPresetRemove")->isEnabled());
    }

private:
    // current returns FCurrent restricted to the requested groups. apply only records the name and
    // groups, ignoring the preset's values.
    Dialogs::PresetCalls calls()
    {
        Dialogs::PresetCalls c;
        c.current = [this](PresetGroups groups) {
            Preset chosen;
            for (const ParamEntry& entry : catalogue()) {
                if (groups.test(size_t(entry.group)))
                    chosen.values[paramIndex(entry)] = FCurrent.values[paramIndex(entry)];
            }
            return chosen;
        };
        c.apply = [this](const QString& name, const Preset&, PresetGroups groups) {
            FApplied.append({name, groups});
        };
        return c;
    }

    // File questions take the next answer; yes-or-no ones take "yes" or "no".
    PresetDialog::Questions questions()
    {
        PresetDialog::Questions q;
        // An empty queue yields an empty string, which confirm counts as "no".
        const auto next = [this] { return FAnswers.isEmpty() ? QString() : FAnswers.takeFirst(); };
        q.importPath = [next](QWidget*) { return next(); };
        q.exportPath = [next](QWidget*, const QString&) { return next(); };
        q.confirm = [this, next](QWidget*, const QString& question) {
            FAsked << question;
            return next() == QLatin1String("yes");
        };
        return q;
    }

    // True only when the file opened and every byte was written.
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Both members are optional so init can rebuild them. FStore is declared after FDir, so it is
    // destroyed before the folder it points into.
    std::optional<QTemporaryDir> FDir;
    std::optional<PresetStore> FStore;
    Preset FCurrent;
    QList<QPair<QString, PresetGroups>> FApplied;
    QStringList FAnswers;
    QStringList FAsked;
};

QTEST_MAIN(TestPresetDialog)
#include "tst_presetdialog.moc"
