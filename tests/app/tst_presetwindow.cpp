// "预设" in the window, driven through scripted dialogs: a preset is saved
// from the window's parameters (also the one still being typed) in the
// groups chosen, and applied in the groups chosen as one step that undo
// takes back whole.

#include "ConfigMain.h"
#include "OverviewList.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "params/DocumentFixture.h"

#include <QLineEdit>
#include <QUndoStack>

using namespace hmk;
using hmk::test::at;
using hmk::test::groupsOf;

class TestPresetWindow : public QObject, WindowFixture
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(startWindow());
        window->undoStack()->clear();
    }

    void cleanup() { stopWindow(); }

    // The value being typed is part of what is saved, and only the groups
    // chosen are.
    void savesTheChosenGroupsOfTheWindow()
    {
        // The test settings leave ZRange at the form's value, beyond its
        // range, which no preset keeps.
        ParamValues values = window->readControls();
        values[paramIndex(*findParam(u"ZRange"))].number = 500000;
        window->writeControls(values);
        window->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        auto* punch = static_cast<QLineEdit*>(window->paramControl(*findParam(u"PunchHeight")));
        punch->setFocus();
        punch->selectAll();
        keys(punch, QStringLiteral("4.25"));
        const QString ip = at(window->document(), u"IPAddress").text;

        dialogs.presetScripts << [](const PresetStore& store, const Dialogs::PresetCalls& calls) {
            QVERIFY(store.save(QStringLiteral("A"), calls.current(groupsOf({"Technics", "Net"}))));
        };
        window->command(Command::Presets)->trigger();

        QCOMPARE(dialogs.presetFoldersShown, QStringList{window->presetFolder()});
        const Expected<Preset> saved =
            PresetStore(window->presetFolder()).load(QStringLiteral("A"));
        QVERIFY2(saved, qPrintable(saved.errorMessage()));
        QCOMPARE(saved->groups(), groupsOf({"Technics", "Net"}));
        QCOMPARE(saved->values[paramIndex(*findParam(u"PunchHeight"))]->number, 4250);
        QCOMPARE(saved->values[paramIndex(*findParam(u"IPAddress"))]->text, ip);
        QVERIFY(!saved->values[paramIndex(*findParam(u"MoveSpeed"))]);
    }

    void appliesInPartAsOneStep()
    {
        Preset preset;
        preset.values[paramIndex(*findParam(u"PunchHeight"))] = ParamValue{4250, 0, {}};
        preset.values[paramIndex(*findParam(u"MoveSpeed"))] = ParamValue{123000, 0, {}};
        preset.values[paramIndex(*findParam(u"IPAddress"))] =
            ParamValue{0, 0, QStringLiteral("10.1.2.3")};
        const Document before = window->document();
        const PresetGroups allButNet =
            allPresetGroups().reset(size_t(findParam(u"IPAddress")->group));
        dialogs.presetScripts << [&](const PresetStore&, const Dialogs::PresetCalls& calls) {
            calls.apply(QStringLiteral("A"), preset, allButNet);
        };
        window->command(Command::Presets)->trigger();

        const Document after = window->document();
        QCOMPARE(at(after, u"PunchHeight").number, 4250);
        QCOMPARE(at(after, u"MoveSpeed").number, 123000);
        QCOMPARE(at(after, u"IPAddress").text, at(before, u"IPAddress").text);
        QVERIFY(window->documentUnsaved());
        QCOMPARE(window->undoStack()->count(), 1);
        QCOMPARE(window->undoStack()->undoText(), QStringLiteral("应用预设“A”"));
        // The overview shows the values applied.
        QCOMPARE(listRow(child<QTreeView>(*window, "lvDesc"), QStringLiteral("穿孔高度")).text(1),
                 QStringLiteral("4.25"));
        QCOMPARE(dialogs.messages, QStringList{});

        window->command(Command::Undo)->trigger();
        QVERIFY(sameEdits(window->document(), before));
        window->command(Command::Redo)->trigger();
        QVERIFY(sameEdits(window->document(), after));
    }

    // With the parameters left out of the image, a preset applied would not
    // be saved: the user is told so.
    void applyingToABootScreenOnlyDocumentSaysSo()
    {
        window->bootScreen().setNotEnableParam(true);
        Preset preset;
        preset.values[paramIndex(*findParam(u"PunchHeight"))] = ParamValue{4250, 0, {}};
        dialogs.presetScripts << [&](const PresetStore&, const Dialogs::PresetCalls& calls) {
            calls.apply(QStringLiteral("A"), preset, allPresetGroups());
        };
        window->command(Command::Presets)->trigger();
        QCOMPARE(at(window->document(), u"PunchHeight").number, 4250);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral("保存时不写入参数")),
                 qPrintable(dialogs.messages.first()));
    }
};

QTEST_MAIN(TestPresetWindow)
#include "tst_presetwindow.moc"
