// The window's commands: each is one action, and the ribbon's button, the
// navigation bar's links and the keys show and trigger that same action.

#include "ConfigMain.h"
#include "NavBar.h"
#include "RibbonBar.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <memory>

using namespace hmk;

Q_DECLARE_METATYPE(hmk::Command)

class TestWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();

    void everyPlaceFollowsItsCommand_data();
    void everyPlaceFollowsItsCommand();
    void openMenuHoldsTheOpenCommands();
    void saveFromEveryPlaceRunsTheOneAction();
    void ribbonButtonsShowNoTooltip();

private:
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;
};

void TestWindowCommands::init()
{
    dialogs = ScriptedDialogs();
    window = std::make_unique<TfrmConfig>(dialogs);
    QVERIFY(activate(*window));
    // The document group of the navigation bar shows with the ribbon
    // minimised; the ribbon's buttons stay, out of sight.
    child<RibbonBar>(*window, "dxRibbon1")->setMinimized(true);
    QTRY_VERIFY(child<NavGroup>(*window, "ngrpBase")->isVisible());
}

void TestWindowCommands::cleanup()
{
    window.reset();
}

void TestWindowCommands::everyPlaceFollowsItsCommand_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("button");        // the ribbon's, if it has one
    QTest::addColumn<QStringList>("ownLinks");  // links with a caption of their own
    QTest::addColumn<QStringList>("textLinks"); // links that show the command's text

    const auto row = [](const char* name, Command command, const char* button, QStringList ownLinks,
                        QStringList textLinks) {
        QTest::newRow(name) << command << QString::fromLatin1(button) << ownLinks << textLinks;
    };
    row("factory values", Command::ReadDefault, "", {"dxitDefault"}, {});
    row("last saved", Command::ReadLast, "", {}, {"dxitLast"});
    row("open file", Command::OpenFile, "", {"dxitOpen"}, {});
    row("save", Command::Save, "btnSave", {}, {"dxitSave"});
    row("history", Command::History, "", {}, {"dxitHistory"});
    row("report", Command::ExportReport, "btnExportReport", {}, {});
    row("overview", Command::View, "btnView", {}, {"dxitView"});
    row("hints", Command::ShowHint, "btnShowHint", {}, {});
    row("compare", Command::Compare, "btnCompare", {}, {"dxitCompare"});
    row("boot screen", Command::Screen, "btnScreen", {}, {});
    row("technics", Command::TechParam, "btnTechParam", {"dxitTechParam"}, {});
    row("motion", Command::SpeedParam, "btnSpeedParam", {"dxitSpeed", "dxitJog", "dxitORG"}, {});
    row("machine", Command::MachineParam, "btnMachineParam", {"dxitMachineItem1"}, {});
    row("network", Command::NetParam, "btnNetParam", {"dxitNetParam"}, {});
    row("other", Command::OtherParam, "btnOtherParam", {"dxitAlarm", "dxitEdge", "dxitCalibrate"},
        {});
    row("senior", Command::SeniorParam, "btnSeniorParam", {"dxitSystem"}, {});
    row("batch", Command::Batch, "", {}, {"dxitBatch"});
}

// Disabled, renamed and clicked through the one action: every button and
// link of the command follows it, and a click anywhere triggers it.
void TestWindowCommands::everyPlaceFollowsItsCommand()
{
    QFETCH(Command, command);
    QFETCH(QString, button);
    QFETCH(QStringList, ownLinks);
    QFETCH(QStringList, textLinks);

    QAction* action = window->command(command);
    QVERIFY(action);
    QToolButton* ribbonButton =
        button.isEmpty() ? nullptr : child<QToolButton>(*window, qPrintable(button));
    QList<NavLink*> links;
    for (const QString& name : ownLinks + textLinks)
        links << child<NavLink>(*window, qPrintable(name));
    QMap<NavLink*, QString> ownCaptions;
    for (const QString& name : ownLinks) {
        auto* link = child<NavLink>(*window, qPrintable(name));
        ownCaptions[link] = link->text();
    }

    if (ribbonButton)
        QCOMPARE(ribbonButton->text(), action->text());
    for (const QString& name : textLinks)
        QCOMPARE(child<NavLink>(*window, qPrintable(name))->text(), action->text());

    const auto clickAll = [&] {
        if (ribbonButton)
            ribbonButton->click();
        for (NavLink* link : links) {
            if (!link->isHidden()) // "总览" in the document group
                click(link);
        }
    };
    const int places = (ribbonButton ? 1 : 0) +
                       int(std::count_if(links.cbegin(), links.cend(),
                                         [](const NavLink* l) { return !l->isHidden(); }));

    QSignalSpy triggered(action, &QAction::triggered);
    action->setEnabled(false);
    if (ribbonButton)
        QVERIFY(!ribbonButton->isEnabled());
    for (NavLink* link : links)
        QVERIFY2(!link->isEnabled(), qPrintable(link->objectName()));
    clickAll();
    QCOMPARE(triggered.size(), 0);

    action->setEnabled(true);
    if (ribbonButton)
        QVERIFY(ribbonButton->isEnabled());
    for (NavLink* link : links)
        QVERIFY2(link->isEnabled(), qPrintable(link->objectName()));
    clickAll();
    QCOMPARE(triggered.size(), places);

    // A new text reaches every place that shows the command's text; a link
    // with a caption of its own keeps it.
    action->setText(QStringLiteral("renamed"));
    if (ribbonButton)
        QCOMPARE(ribbonButton->text(), QStringLiteral("renamed"));
    for (const QString& name : textLinks)
        QCOMPARE(child<NavLink>(*window, qPrintable(name))->text(), QStringLiteral("renamed"));
    for (auto it = ownCaptions.cbegin(); it != ownCaptions.cend(); ++it)
        QCOMPARE(it.key()->text(), it.value());
}

void TestWindowCommands::openMenuHoldsTheOpenCommands()
{
    QMenu* menu = child<QToolButton>(*window, "btnOpen")->defaultAction()->menu();
    QVERIFY(menu);
    // Then the history, and the files last opened or saved.
    QCOMPARE(menu->actions().mid(0, 3), (QList<QAction*>{window->command(Command::ReadDefault),
                                                         window->command(Command::OpenFile),
                                                         window->command(Command::History)}));
    QCOMPARE(window->command(Command::OpenFile)->shortcut(), QKeySequence(QKeySequence::Open));
}

// From the ribbon, the navigation bar and the key alike, a save is the save
// action: it runs once per trigger and writes the file each time.
void TestWindowCommands::saveFromEveryPlaceRunsTheOneAction()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QAction* save = window->command(Command::Save);
    QSignalSpy triggered(save, &QAction::triggered);

    const QString fromLink = dir.filePath(QStringLiteral("link.hkf"));
    const QString fromButton = dir.filePath(QStringLiteral("button.hkf"));
    const QString fromKey = dir.filePath(QStringLiteral("key.hkf"));
    dialogs.saveAnswers = {fromLink, fromButton, fromKey};

    click(child<NavLink>(*window, "dxitSave"));
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(QFileInfo(fromLink).size(), 4096);

    child<QToolButton>(*window, "btnSave")->click();
    QCOMPARE(triggered.size(), 2);
    QCOMPARE(QFileInfo(fromButton).size(), 4096);

    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(triggered.size(), 3);
    QCOMPARE(QFileInfo(fromKey).size(), 4096);
    QCOMPARE(dialogs.saveFilters.size(), 3);

    // Disabled, the command runs from nowhere.
    save->setEnabled(false);
    click(child<NavLink>(*window, "dxitSave"));
    child<QToolButton>(*window, "btnSave")->click();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(triggered.size(), 3);
    QCOMPARE(dialogs.saveFilters.size(), 3);
}

// The caption under a ribbon button's icon says what it does; the command's
// text does not come up again as a tooltip.
void TestWindowCommands::ribbonButtonsShowNoTooltip()
{
    auto* ribbon = child<RibbonBar>(*window, "dxRibbon1");
    ribbon->setMinimized(false);
    QApplication::processEvents();
    for (const char* name : {"btnOpen", "btnSave", "btnView", "btnShowHint", "btnTechParam"}) {
        auto* button = child<QToolButton>(*window, name);
        QHelpEvent help(QEvent::ToolTip, button->rect().center(),
                        button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &help);
        QVERIFY2(!QToolTip::isVisible(), name);
    }
}

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
