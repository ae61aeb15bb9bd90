// The main window: page commands and their redirect, the overview list, the
// hint memo, the navigation bar, the minimised ribbon, the parameter pages
// built from the catalogue and the boot-screen page over its model.

#include "ChoiceGroup.h"
#include "ConfigMain.h"
#include "InterfaceTranslation.h"
#include "NavBar.h"
#include "NumericEdit.h"
#include "OverviewList.h"
#include "PageControl.h"
#include "RibbonBar.h"
#include "ScriptedDialogs.h"
#include "image/Codepage.h"
#include "params/ParamCatalogue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace hmk;

// Registers Language with Qt's meta-type system, which QTest needs before a data column of that
// type, as in languageRows and hintMemoCoversNothing_data, can hold and fetch it.
Q_DECLARE_METATYPE(hmk::Language)

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test function. With the C locale as the default, number formatting
    // that goes through the default QLocale uses a period and no group separators on any machine.
    // Texts such as "50.46", "-2.5" and "10000" compared below depend on that.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Runs before each test function. It gives every test fresh scripted dialogs and a new,
    // exposed window, so no test sees another's answers, messages or control values.
    void init();
    // Runs after each test function. It destroys the window and any translation a test installed
    // through reopenIn.
    void cleanup();

    void opensOnOverviewWithMemoHidden();
    void parameterControlsFollowTheCatalogue();
    void writeAndReadControls();
    void hintsBecomeTooltipsAndNotes();

    // Each row names a trigger and the page index that trigger leads to once the boot-screen
    // redirect is lifted.
    void pageCommands_data();
    void pageCommands();
    void pageCommandOnItsOwnPage();
    void tabClickChangesNoHintState();
    void overviewRebuiltWhenEntered();
    void overviewNotRebuiltWhenAlreadyShown();
    void viewAndHintButton();

    // Layout checks. Several of them run in both languages at the opening size of 895 by 682.
    void groupCollapsedKeepsParameterGroupsOpen();
    void minimisedRibbonMovesPages();
    void minimisedRibbonKeepsEveryItemInSight_data();
    void minimisedRibbonKeepsEveryItemInSight();
    void hintMemoCoversNothing_data();
    void hintMemoCoversNothing();
    void fitWarningWrapsInTheWindow_data();
    void fitWarningWrapsInTheWindow();

    // Checks on the overview list "lvDesc". Its column 0 holds names, column 1 values and column 2
    // notes.
    void overviewRows();
    void overviewValues_data();
    void overviewValues();
    void selectionWritesNote();
    void doubleClickShowsPage_data();
    void doubleClickShowsPage();
    void doubleClickOnGroupHeaderDoesNothing();

    // Checks on the boot-screen page, whose widgets follow BootScreenModel and write back to it.
    void bootPageFollowsModel();
    void bootPageUserActionsReachModel();
    void titleKeyLimitAndCutOnLeaving();
    void loadPicture_data();
    void loadPicture();

private:
    // Finds a descendant of the window by type and object name. A missing widget aborts the whole
    // run through qFatal instead of failing one check, so callers can dereference the result
    // without a null test.
    template <typename T> T* child(const char* name) const
    {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    // The cast is unchecked, so the parameter's control must be a NumericEdit. findParam's result
    // is dereferenced, so the name must be in the catalogue.
    NumericEdit* numeric(const char* param) const
    {
        return static_cast<NumericEdit*>(
            window->paramControl(*findParam(QString::fromLatin1(param))));
    }
    // As with numeric, the cast is unchecked: the named parameter's control must be a ChoiceGroup.
    ChoiceGroup* choice(const char* param) const
    {
        return static_cast<ChoiceGroup*>(
            window->paramControl(*findParam(QString::fromLatin1(param))));
    }
    // Finds the overview row whose name column reads `name`. The lookup goes through the listRow
    // helper on "lvDesc".
    ListRow row(const QString& name) const;
    // Column 1 is the value column, headed "参数值".
    QString rowValue(const QString& name) const { return row(name)->text(1); }
    // The index of the page the window's page control is currently showing.
    int page() const { return window->pcMain()->activePageIndex(); }
    // Clicks a tab with the mouse, so the tab bar reacts as it would to a user rather than to a
    // programmatic page change.
    void clickTab(int index) const;
    void clickLink(const char* name) const;

    // A new window in `language`, shown at its opening size.
    void reopenIn(Language language);
    // Adds the shared "language" column with one row per language. Several _data functions reuse
    // it.
    static void languageRows();

    // Answers queued here, such as saveAnswers and openAnswers, are consumed by the window's
    // dialogs, and the messages and filters they show are recorded here. init replaces it before
    // each test.
    ScriptedDialogs dialogs;
    // Set only by reopenIn. Otherwise it stays empty for the default Chinese window.
    std::unique_ptr<InterfaceTranslation> translation;
    // Created in init and again in reopenIn. A window may be rebuilt in the middle of a test.
    std::unique_ptr<TfrmConfig> window;
};

void TestMainWindow::init()
{
    // Clears answers and recorded messages left by the previous test before the new window is
    // built with these dialogs.
    dialogs = ScriptedDialogs();
    window = std::make_unique<TfrmConfig>(dialogs);
    window->show();
    // Geometry checks and synthetic mouse clicks need a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::cleanup()
{
    // The window goes first, so it is destroyed while the translation it was built under still
    // exists.
    window.reset();
    translation.reset();
}

void TestMainWindow::reopenIn(Language language)
{
    // The old window is destroyed before the new translation is made, so only one window exists at
    // a time.
    window.reset();
    translation = std::make_unique<InterfaceTranslation>(language);
    // A translation that fails to load would leave the window in the wrong language, so the test
    // stops here.
    QVERIFY(translation->loaded());
    // This constructor takes the language as its last argument. The other arguments are left empty
    // or null.
    window = std::make_unique<TfrmConfig>(dialogs, QString(), QString(), nullptr, language);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The layout checks that follow assume the opening client size, 895 by 682.
    QCOMPARE(window->centralWidget()->size(), QSize(895, 682));
}

void TestMainWindow::languageRows()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese") << Language::Chinese;
    QTest::newRow("English") << Language::English;
}

ListRow TestMainWindow::row(const QString& name) const
{
    // Matches the row by its name text through the listRow test helper.
    return listRow(child<QTreeView>("lvDesc"), name);
}

void TestMainWindow::clickTab(int index) const
{
    QTabBar* tabs = window->pcMain()->tabBar();
    // Clicks at the centre of the tab's rectangle in tab-bar coordinates.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

void TestMainWindow::clickLink(const char* name) const
{
    auto* link = child<NavLink>(name);
    // Clicks at the link's own centre, so the link's click handling runs as it does for a user.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
}

void TestMainWindow::opensOnOverviewWithMemoHidden()
{
    QCOMPARE(window->windowTitle(), translated(ToolTitle));
    // The window starts on the overview page rather than on the first parameter page.
    QCOMPARE(page(), pageIndex(Page::Overview));
    QVERIFY(child<QPlainTextEdit>("memoHint")->isHidden());
    auto* hint = child<QToolButton>("btnShowHint");
    QVERIFY(hint->isEnabled());
    QCOMPARE(hint->text(), QStringLiteral("显示提示"));
    // The document group "ngrpBase" stays hidden until the ribbon is minimised, as
    // minimisedRibbonMovesPages shows.
    QVERIFY(child<NavGroup>("ngrpBase")->isHidden());
    QVERIFY(window->width() >= 895 && window->height() >= 682);
    // The opening size is also the minimum size, so the window can be enlarged but never made
    // smaller than 895 by 682.
    QCOMPARE(window->minimumSize(), QSize(895, 682));
    // Entering the overview page built the list with the form values.
    QCOMPARE(rowValue(QStringLiteral("穿孔高度")), QStringLiteral("3"));
}

void TestMainWindow::parameterControlsFollowTheCatalogue()
{
    // Every catalogue entry gets the same checks. Its control is named after entry.control, lies
    // on the page of its group, sits directly in a group box titled after the group, and is
    // labelled by a sibling label that is hidden exactly when the control is.
    for (const ParamEntry& entry : catalogue()) {
        const QString name = QString::fromLatin1(entry.control);
        QWidget* control = window->paramControl(entry);
        QCOMPARE(control->objectName(), name);
        QWidget* page = window->pcMain()->page(pageIndex(entry.paramGroup().page));
        QVERIFY2(page->isAncestorOf(control), qPrintable(name));
        auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->title(), entry.paramGroup().boxText());
        const auto labels = box->findChildren<QLabel*>();
        // A label matches when its text is the entry's label followed by the full-width colon "："
        // and its hidden state equals entry.hidden.
        const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->text() == entry.labelText() + QStringLiteral("：") &&
                   l->isHidden() == entry.hidden;
        });
        QVERIFY2(labelled, qPrintable(name));
        QCOMPARE(control->isHidden(), entry.hidden);
    }
    // These captions are checked as literal text rather than derived from the catalogue, including
    // the two spaces in "Z  轴行程".
    QCOMPARE(child<QLabel>("lblMaxDeceleration")->text(), QStringLiteral("下行增益等级："));
    QCOMPARE(child<QLabel>("lblAccelerationUnit")->text(), QStringLiteral("（单位：mm/s²）"));
    QCOMPARE(child<QLabel>("lblZRange")->text(), QStringLiteral("Z  轴行程："));
    QVERIFY(child<QWidget>("edtFollowSpeed")->isHidden());
    QVERIFY(child<QWidget>("edtIntegrationConstant")->isHidden());
    // Before any change, reading the controls gives back formValues() field by field: the controls
    // start from the form's values.
    const ParamValues read = window->readControls();
    const ParamValues form = formValues();
    for (int i = 0; i < ParamCount; ++i) {
        QCOMPARE(read[i].number, form[i].number);
        QCOMPARE(read[i].choice, form[i].choice);
        QCOMPARE(read[i].text, form[i].text);
    }
}

void TestMainWindow::writeAndReadControls()
{
    ParamValues values = formValues();
    const auto at = [&](const char* name) -> ParamValue& {
        return values[paramIndex(*findParam(QString::fromLatin1(name)))];
    };
    at("PunchHeight").number = 50456;  // above Max, three decimals
    at("CyrusCoordinate").number = -7; // rounds to -0.01
    at("FollowType").choice = 7;       // beyond the last choice
    at("NetEnable").choice = -5;       // below -1
    at("IPAddress").text = QStringLiteral("1.2.3");
    // The values go into the controls first and are then read back from them. The checks below
    // therefore show what the controls keep, not what was written.
    window->writeControls(values);

    // 50456 thousandths is shown with two decimals, so 50.456 appears as "50.46".
    QCOMPARE(numeric("PunchHeight")->text(), QStringLiteral("50.46"));
    const ParamValues read = window->readControls();
    const auto readAt = [&](const char* name) {
        return read[paramIndex(*findParam(QString::fromLatin1(name)))];
    };
    // Reading back goes through the shown text. "50.46" becomes 50460 thousandths, and -7
    // thousandths, shown as "-0.01", becomes -10.
    QCOMPARE(readAt("PunchHeight").number, qint64(50460));
    QCOMPARE(readAt("CyrusCoordinate").number, qint64(-10));
    // A choice of 7 is past the end and reads back as 2, so FollowType's last index is 2.
    QCOMPARE(readAt("FollowType").choice, 2);
    // -5 lies below the range and reads back as -1: no choice selected.
    QCOMPARE(readAt("NetEnable").choice, -1);
    QCOMPARE(readAt("IPAddress").text, QStringLiteral("1.2.3"));
}

void TestMainWindow::hintsBecomeTooltipsAndNotes()
{
    // Hints are keyed by parameter name. Each becomes its control's tooltip and, after a rebuild,
    // the note column of its overview row.
    window->setHints({{QStringLiteral("PunchHeight"), QStringLiteral("穿孔时的高度")},
                      {QStringLiteral("MainTitle"), QStringLiteral("主标题说明")},
                      {QStringLiteral("NetEnable"), QStringLiteral("网络")}});
    QCOMPARE(numeric("PunchHeight")->toolTip(), QStringLiteral("穿孔时的高度"));
    QCOMPARE(child<QLineEdit>("edtMainTitle")->toolTip(), QStringLiteral("主标题说明"));
    QCOMPARE(choice("NetEnable")->toolTip(), QStringLiteral("网络"));
    // A parameter without a hint keeps an empty tooltip.
    QVERIFY(choice("ServoType")->toolTip().isEmpty());

    // The notes reach the list only when it is rebuilt. Setting the hints alone does not refill
    // column 2.
    window->BuildOverview();
    QCOMPARE(row(QStringLiteral("穿孔高度"))->text(2), QStringLiteral("穿孔时的高度"));
    QCOMPARE(row(QStringLiteral("主标题"))->text(2), QStringLiteral("主标题说明"));
    // A row whose parameter got no hint has an empty note.
    QVERIFY(row(QStringLiteral("回中坐标"))->text(2).isEmpty());
}

void TestMainWindow::pageCommands_data()
{
    // The name is tried as a ribbon tool button first and then as a navigation link, so ribbon and
    // navigation rows share one test.
    QTest::addColumn<QString>("trigger"); // a ribbon button or a navigation link
    QTest::addColumn<int>("ownPage");

    QTest::newRow("ribbon 工艺参数") << "btnTechParam" << 1;
    QTest::newRow("ribbon 运动参数") << "btnSpeedParam" << 2;
    QTest::newRow("ribbon 机械参数") << "btnMachineParam" << 3;
    QTest::newRow("ribbon 网络参数") << "btnNetParam" << 4;
    QTest::newRow("ribbon 其他参数") << "btnOtherParam" << 5;
    QTest::newRow("ribbon 高级参数") << "btnSeniorParam" << 6;
    QTest::newRow("ribbon 开机画面") << "btnScreen" << 7;
    QTest::newRow("item 工艺参数") << "dxitTechParam" << 1;
    QTest::newRow("item 速度参数") << "dxitSpeed" << 2;
    // Several navigation items lead to one page. 速度参数, 点动参数 and 复位参数 all show page 2, and 报警参数,
    // 寻边参数 and 标定参数 all show page 5.
    QTest::newRow("item 点动参数") << "dxitJog" << 2;
    QTest::newRow("item 复位参数") << "dxitORG" << 2;
    QTest::newRow("item 机械参数") << "dxitMachineItem1" << 3;
    QTest::newRow("item 网络参数") << "dxitNetParam" << 4;
    QTest::newRow("item 报警参数") << "dxitAlarm" << 5;
    QTest::newRow("item 寻边参数") << "dxitEdge" << 5;
    QTest::newRow("item 标定参数") << "dxitCalibrate" << 5;
    QTest::newRow("item 系统参数") << "dxitSystem" << 6;
}

void TestMainWindow::pageCommands()
{
    QFETCH(QString, trigger);
    QFETCH(int, ownPage);

    // Clicks the trigger: a QToolButton of that name if one exists, otherwise the NavLink of that
    // name.
    const auto fire = [&] {
        if (auto* button = window->findChild<QToolButton*>(trigger))
            button->click();
        else
            clickLink(qPrintable(trigger));
    };
    auto* memo = child<QPlainTextEdit>("memoHint");
    auto* hint = child<QToolButton>("btnShowHint");

    // Only the boot screen is to be set (as the window opens): every page
    // command shows the boot-screen page.
    QVERIFY(window->bootScreen().notEnableParam());
    // The memo is shown first, so the check can see the page command hide it.
    hint->click();
    QVERIFY(!memo->isHidden());
    fire();
    QCOMPARE(page(), pageIndex(Page::BootScreen));
    QVERIFY(memo->isHidden());
    // A page command hides the memo and disables the hint button but leaves its caption as it was.
    QVERIFY(!hint->isEnabled());
    QCOMPARE(hint->text(), QStringLiteral("关闭提示")); // the caption stays

    // Lifts the redirect. From now on each trigger leads to its own page.
    window->bootScreen().setNotEnableParam(false);
    // Going back to the overview first means reaching ownPage is a real page change away from the
    // boot-screen page.
    clickTab(0);
    fire();
    QCOMPARE(page(), ownPage);
}

void TestMainWindow::pageCommandOnItsOwnPage()
{
    window->bootScreen().setNotEnableParam(false);
    // The first SpeedPage disables the hint button. View enables it again, so the memo can be
    // shown on page 2 before the second command.
    window->SpeedPage();
    window->btnViewClick();
    window->pcMain()->setActivePageIndex(2);
    window->btnShowHintClick();
    QVERIFY(!child<QPlainTextEdit>("memoHint")->isHidden());

    // Counts the page control's changing signals, so the test can tell whether the second
    // SpeedPage changed the page at all.
    QSignalSpy changing(window->pcMain(), &PageControl::changing);
    window->SpeedPage();
    QCOMPARE(page(), 2);
    // On its own page the command causes no page change, yet it still hides the memo and disables
    // the hint button.
    QCOMPARE(changing.size(), 0);
    QVERIFY(child<QPlainTextEdit>("memoHint")->isHidden());
    QVERIFY(!child<QToolButton>("btnShowHint")->isEnabled());
}

void TestMainWindow::tabClickChangesNoHintState()
{
    child<QToolButton>("btnShowHint")->click();
    // A tab click is not a page command. The memo stays shown and the button stays enabled.
    clickTab(3);
    QCOMPARE(page(), 3);
    QVERIFY(!child<QPlainTextEdit>("memoHint")->isHidden());
    QVERIFY(child<QToolButton>("btnShowHint")->isEnabled());
}

void TestMainWindow::overviewRebuiltWhenEntered()
{
    // Lifts the redirect, so SpeedPage and View reach their own pages.
    window->bootScreen().setNotEnableParam(false);

    // By its tab.
    clickTab(1);
    // 4500 thousandths is 4.5. The list keeps the old "3" while another page is shown, until the
    // overview is entered again.
    numeric("PunchHeight")->setValue(4500);
    QCOMPARE(rowValue(QStringLiteral("穿孔高度")), QStringLiteral("3"));
    clickTab(0);
    QCOMPARE(rowValue(QStringLiteral("穿孔高度")), QStringLiteral("4.5"));

    // By the View command.
    window->SpeedPage();
    // 300000 thousandths shows as "300" once View returns to the overview.
    numeric("MoveSpeed")->setValue(300000);
    window->btnViewClick();
    QCOMPARE(page(), 0);
    QCOMPARE(rowValue(QStringLiteral("空移速度")), QStringLiteral("300"));

    // By a command that sets the page, the double-click mapping's way.
    window->pcMain()->setActivePageIndex(5);
    // 1000 thousandths is 1. setActivePageIndex(0) also rebuilds the list, as a double-click
    // mapping that sets the page would.
    numeric("HitBoardDelay")->setValue(1000);
    window->pcMain()->setActivePageIndex(0);
    QCOMPARE(rowValue(QStringLiteral("碰板报警延时")), QStringLiteral("1"));
}

void TestMainWindow::overviewNotRebuiltWhenAlreadyShown()
{
    window->bootScreen().setNotEnableParam(false);
    // Already on the overview, so the click and View below do not enter it anew.
    QCOMPARE(page(), 0);
    numeric("PunchHeight")->setValue(4500);
    // Clicking the current tab and View on the current page leave the list as built, still showing
    // "3" rather than 4.5.
    clickTab(0);
    window->btnViewClick();
    QCOMPARE(rowValue(QStringLiteral("穿孔高度")), QStringLiteral("3"));
}

void TestMainWindow::viewAndHintButton()
{
    auto* memo = child<QPlainTextEdit>("memoHint");
    auto* hint = child<QToolButton>("btnShowHint");

    // Each click toggles the memo, and the caption follows: "关闭提示" while the memo is shown, "显示提示"
    // while it is hidden.
    hint->click();
    QVERIFY(!memo->isHidden());
    QCOMPARE(hint->text(), QStringLiteral("关闭提示"));
    hint->click();
    QVERIFY(memo->isHidden());
    QCOMPARE(hint->text(), QStringLiteral("显示提示"));

    // A page command disables the button; View enables it and matches the
    // caption to the memo, and leads to the boot-screen page while only the
    // boot screen is to be set.
    hint->click();
    // AlarmPage is a page command. It hides the memo and disables the button but keeps the caption
    // "关闭提示".
    window->AlarmPage();
    QVERIFY(!hint->isEnabled());
    QCOMPARE(hint->text(), QStringLiteral("关闭提示"));
    child<QToolButton>("btnView")->click();
    QVERIFY(hint->isEnabled());
    // View sets the caption to match the memo, which the page command hid, so it reads "显示提示".
    QCOMPARE(hint->text(), QStringLiteral("显示提示"));
    // While the redirect is on, View also leads to the boot-screen page instead of the overview.
    QCOMPARE(page(), pageIndex(Page::BootScreen));

    window->bootScreen().setNotEnableParam(false);
    child<QToolButton>("btnView")->click();
    QCOMPARE(page(), 0);
}

void TestMainWindow::groupCollapsedKeepsParameterGroupsOpen()
{
    // These are the six parameter groups. "ngrpBase" is handled separately below.
    const char* groups[] = {"ngrpTechParam", "ngrpSpeed", "ngrpMachine",
                            "ngrpNetParam",  "ngrpOther", "ngrpSenior"};
    for (const char* name : groups) {
        auto* group = child<NavGroup>(name);
        // The first tool button inside a group is its caption bar. Clicking it would normally
        // collapse the group.
        group->findChild<QToolButton*>()->click(); // the caption bar
        // After any caption click, all six parameter groups are still expanded.
        for (const char* other : groups)
            QVERIFY2(child<NavGroup>(other)->isExpanded(), other);
    }

    // The document group has no such handler.
    child<RibbonBar>("dxRibbon1")->setMinimized(true);
    // "ngrpBase" is hidden until the ribbon is minimised, hence setMinimized above. Its caption
    // click does collapse it.
    auto* base = child<NavGroup>("ngrpBase");
    base->findChild<QToolButton*>()->click();
    QVERIFY(!base->isExpanded());
}

void TestMainWindow::minimisedRibbonMovesPages()
{
    auto* ribbon = child<RibbonBar>("dxRibbon1");
    QWidget* client = window->centralWidget();
    PageControl* pages = window->pcMain();

    // Uses the ribbon's own minimise button, so the same path runs as for a user.
    ribbon->findChild<QToolButton*>(QStringLiteral("btnRibbonMinimize"))->click();
    QVERIFY(ribbon->isMinimized());
    // Minimised, the ribbon leaves 30 pixels at the top, and the pages start there.
    QCOMPARE(pages->geometry().top(), 30);
    // The pages reach the bottom of the client area and not beyond it.
    QCOMPARE(pages->geometry().bottom(), client->height() - 1);
    // Minimising reveals the document group with its four document links.
    auto* base = child<NavGroup>("ngrpBase");
    QVERIFY(!base->isHidden());
    for (const char* item : {"dxitDefault", "dxitLast", "dxitOpen", "dxitSave"})
        QVERIFY2(!child<NavLink>(item)->isHidden(), item);
    // The View link stays hidden. The overview is reached through View elsewhere.
    QVERIFY(child<NavLink>("dxitView")->isHidden());

    // The page control keeps its distances to the edges.
    window->resize(window->width() + 40, window->height() + 60);
    // The resize reaches the layout asynchronously, so the check waits. 682 + 60 = 742.
    QTRY_COMPARE(client->height(), 742);
    QCOMPARE(pages->geometry().top(), 30);
    QCOMPARE(pages->geometry().bottom(), client->height() - 1);
    QCOMPARE(pages->geometry().right(), client->width() - 1);

    // Restored: the group stays, the pages go back below the ribbon.
    ribbon->setMinimized(false);
    QVERIFY(!base->isHidden());
    // Restored, the ribbon takes its height back and the pages start at or below its bottom edge.
    QVERIFY(pages->geometry().top() >= ribbon->geometry().bottom());
    QCOMPARE(pages->geometry().bottom(), client->height() - 1);
}

void TestMainWindow::minimisedRibbonKeepsEveryItemInSight_data()
{
    // Runs the check once for each language.
    languageRows();
}

// The ribbon's buttons are out of sight; every navigation item, the
// document commands among them, is in sight without scrolling.
void TestMainWindow::minimisedRibbonKeepsEveryItemInSight()
{
    QFETCH(Language, language);
    reopenIn(language);
    // The bar's height changes once the ribbon is minimised, and the links must fit the new
    // height.
    child<RibbonBar>("dxRibbon1")->setMinimized(true);
    auto* bar = child<NavBar>("dxitMachine");
    // Waits until this link is shown after minimising, before any geometry is measured.
    QTRY_VERIFY(child<NavLink>("dxitCompare")->isVisible());
    QApplication::processEvents(); // the groups' layout
    const QRect sight = bar->viewport()->rect();
    // Everything must fit without scrolling, so the vertical scroll bar may not appear.
    QVERIFY(!bar->verticalScrollBar()->isVisible());
    const QList<NavLink*> links = bar->findChildren<NavLink*>();
    // Counts hidden links too: 20 NavLink children in the bar.
    QCOMPARE(links.size(), 20);
    for (const NavLink* link : links) {
        if (link->isHidden()) // "总览" alone
            continue;
        // Maps the link's rectangle into viewport coordinates, where `sight` is expressed.
        const QRect at(link->mapTo(bar->viewport(), QPoint(0, 0)), link->size());
        QVERIFY2(sight.contains(at), qPrintable(link->text()));
    }
}

void TestMainWindow::hintMemoCoversNothing_data()
{
    // Each language is tried at the opening size and at a wider window.
    QTest::addColumn<Language>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Chinese, opening size") << Language::Chinese << QSize(895, 682);
    QTest::newRow("English, opening size") << Language::English << QSize(895, 682);
    QTest::newRow("Chinese, wide") << Language::Chinese << QSize(1300, 800);
    QTest::newRow("English, wide") << Language::English << QSize(1300, 800);
}

// Shown, the memo lies over no ribbon button, not the chevron, and not the
// pages, which give up room where the memo takes it from them.
void TestMainWindow::hintMemoCoversNothing()
{
    QFETCH(Language, language);
    QFETCH(QSize, size);
    reopenIn(language);
    // The window is resized after reopenIn, which already confirmed the opening size.
    window->resize(size);
    QWidget* client = window->centralWidget();
    // The central widget takes the requested size asynchronously. QTRY waits for it.
    QTRY_COMPARE(client->size(), size);
    child<QToolButton>("btnShowHint")->click();
    auto* memo = child<QPlainTextEdit>("memoHint");
    QVERIFY(memo->isVisible());
    QApplication::processEvents();
    const QRect memoAt = memo->geometry();
    QVERIFY(client->rect().contains(memoAt));
    // The memo keeps a fixed height of 84 and a width of at least 214.
    QVERIFY(memoAt.width() >= 214 && memoAt.height() == 84);
    // Ribbon buttons are nested inside the ribbon, so their rectangles are mapped into client
    // coordinates before they are compared with the memo's.
    const auto onClient = [client](const QWidget* w) {
        return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    };
    auto* ribbon = child<RibbonBar>("dxRibbon1");
    const QList<QToolButton*> buttons = ribbon->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 16); // 15 commands and the chevron
    for (const QToolButton* button : buttons)
        QVERIFY2(!onClient(button).intersects(memoAt), qPrintable(button->objectName()));
    QVERIFY(!window->pcMain()->geometry().intersects(memoAt));
    QVERIFY(!child<NavBar>("dxitMachine")->geometry().intersects(memoAt));
    // The pages still reach down to the memo or the bottom.
    QVERIFY(window->pcMain()->geometry().bottom() >= client->height() - 1 - memoAt.height());

    // Hidden again, the pages have their whole height back.
    child<QToolButton>("btnShowHint")->click();
    QVERIFY(memo->isHidden());
    // With the memo hidden, the pages reach the last pixel row of the client area again.
    QCOMPARE(window->pcMain()->geometry().bottom(), client->height() - 1);
}

void TestMainWindow::fitWarningWrapsInTheWindow_data()
{
    // Runs the check once for each language.
    languageRows();
}

// The line under the device view as long as two titles of cut characters
// make it: it wraps inside the window instead of running off it.
void TestMainWindow::fitWarningWrapsInTheWindow()
{
    QFETCH(Language, language);
    reopenIn(language);
    // Shows the boot-screen page, where the device-view option and the warning label live.
    child<QToolButton>("btnScreen")->click();
    // The warning label is shown in device view.
    child<QRadioButton>("rbDeviceView")->click();
    auto* warning = child<QLabel>("lblFitWarning");
    // The 26 letters A to Z, joined below with "、".
    QStringList cut;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        cut << QString(QChar(c));
    // A single arg call replaces both "%1" markers, so the line holds the 26-letter list twice.
    const QString line = QStringLiteral("主标题：字符 %1 超出 8 列；副标题：字符 %1 超出 8 "
                                        "列，设备上会被截断")
                             .arg(cut.join(QStringLiteral("、")));
    warning->setText(line);
    QApplication::processEvents();
    QTRY_VERIFY(warning->isVisible());
    // Maps the label's rectangle into window coordinates, to test it against the window's own
    // rect.
    const QRect at(warning->mapTo(window.get(), QPoint(0, 0)), warning->size());
    // On failure, prints the label's position and size.
    QVERIFY2(window->rect().contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(at.x())
                                                         .arg(at.y())
                                                         .arg(at.width())
                                                         .arg(at.height())));
    // All of its lines are in the label's height. How many lines the line
    // takes follows from the font: at least its width over the label's,
    // two with a small font, more with a larger one.
    QVERIFY(warning->height() >= warning->heightForWidth(warning->width()));
    const QFontMetrics metrics = warning->fontMetrics();
    // Rounds up the line's pixel width divided by the label's width. For example, an advance of
    // 1500 in a label 700 wide gives (1500 + 699) / 700 = 3 lines.
    const int lines = (metrics.horizontalAdvance(line) + warning->width() - 1) / warning->width();
    // At least two lines are needed, so the label must wrap, not merely fit.
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
    // The label is tall enough for that many lines at the font's line height.
    QVERIFY(warning->height() >= metrics.height() * lines);
}

void TestMainWindow::overviewRows()
{
    // Group headers in the order they must appear in the list.
    const char* headers[] = {"开机画面", "工艺参数", "速度参数", "复位参数",
                             "点动参数", "机械参数", "网络参数", "报警参数",
                             "寻边参数", "标定参数", "系统参数", "高级随动参数"};
    // Rows under each header, in the same order. 2+7+2+4+3+9+4+4+1+2+4+4 = 46.
    const int rowsPerGroup[] = {2, 7, 2, 4, 3, 9, 4, 4, 1, 2, 4, 4};
    auto* list = child<QTreeView>("lvDesc");
    // Only the top-level header rows. Their parameter rows are fetched per group with listRows.
    const QList<ListRow> groups = listGroups(list);
    QCOMPARE(groups.size(), 12);
    int rows = 0;
    for (int g = 0; g < 12; ++g) {
        QCOMPARE(groups[g].text(0), QString::fromUtf8(headers[g]));
        QCOMPARE(listRows(list, groups[g]).size(), rowsPerGroup[g]);
        rows += int(listRows(list, groups[g]).size());
    }
    QCOMPARE(rows, 46);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("参数名称"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("参数值"));
    QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("注释"));
    // Fixed column widths of 120, 150 and 450.
    QCOMPARE(list->columnWidth(0), 120);
    QCOMPARE(list->columnWidth(1), 150);
    QCOMPARE(list->columnWidth(2), 450);
    // No row for the servo type or the hidden fields.
    QVERIFY(findListRows(list, QStringLiteral("伺服类型")).isEmpty());
}

void TestMainWindow::overviewValues_data()
{
    QTest::addColumn<QString>("param");
    // For a numeric parameter, the value is in thousandths. For a choice parameter, it is the
    // choice index.
    QTest::addColumn<qint64>("value"); // thousandths or index
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("shown");

    // 3000 thousandths shows as "3", with no trailing zeros.
    QTest::newRow("no display format") << "PunchHeight" << qint64(3000) << "穿孔高度"
                                       << "3";
    // 10000000 thousandths is 10000, shown without any group separator.
    QTest::newRow("no separator") << "PulsePerRound" << qint64(10000000) << "每转脉冲数"
                                  << "10000";
    // 999990 thousandths shows as "999.99".
    QTest::newRow("decimals kept") << "ZRange" << qint64(999990) << "Z轴行程"
                                   << "999.99";
    // 999999 thousandths, that is 999.999, shows as "1000".
    QTest::newRow("ZRange loader default") << "ZRange" << qint64(999999) << "Z轴行程"
                                           << "1000";
    // -2500 thousandths shows as "-2.5".
    QTest::newRow("negative coordinate") << "StayCoordinate" << qint64(-2500) << "停靠坐标"
                                         << "-2.5";
    QTest::newRow("row name differs from label") << "FollowGain" << qint64(20000) << "下行跟随增益"
                                                 << "20";
    QTest::newRow("choice caption") << "FollowType" << qint64(2) << "跟随方式"
                                    << "渐进穿孔";
    // For this parameter, index 0 shows "开启".
    QTest::newRow("reversed on/off") << "IntelligentCheck" << qint64(0) << "智能碰板检测"
                                     << "开启";
    QTest::newRow("choice renamed row") << "SoftwareLimit" << qint64(0) << "软限保护"
                                        << "关闭";
    // -1, no choice, shows an empty value.
    QTest::newRow("no choice") << "NetEnable" << qint64(-1) << "网络是否开"
                               << "";
}

void TestMainWindow::overviewValues()
{
    QFETCH(QString, param);
    QFETCH(qint64, value);
    QFETCH(QString, rowName);
    QFETCH(QString, shown);

    const ParamEntry& entry = *findParam(param);
    ParamValues values = window->readControls();
    // A numeric entry takes the value in its number field. A choice entry takes it as an index in
    // its choice field.
    if (entry.isNumeric())
        values[paramIndex(entry)].number = value;
    else
        values[paramIndex(entry)].choice = int(value);
    window->writeControls(values);
    // The window is already on the overview, and entering it again would not rebuild the list, so
    // BuildOverview is called directly.
    window->BuildOverview();
    QCOMPARE(rowValue(rowName), shown);
}

void TestMainWindow::selectionWritesNote()
{
    window->setHints({{QStringLiteral("PunchHeight"), QStringLiteral("A")},
                      {QStringLiteral("ZRange"), QStringLiteral("B")}});
    window->BuildOverview();
    auto* list = child<QTreeView>("lvDesc");
    auto* memo = child<QPlainTextEdit>("memoHint");

    // Selecting a row writes its parameter's hint into the memo, whether the memo is shown or not.
    list->setCurrentIndex(row(QStringLiteral("穿孔高度")).index());
    QCOMPARE(memo->toPlainText(), QStringLiteral("A")); // even with the memo hidden
    list->setCurrentIndex(row(QStringLiteral("Z轴行程")).index());
    QCOMPARE(memo->toPlainText(), QStringLiteral("B"));
    list->setCurrentIndex(row(QStringLiteral("回中坐标")).index());
    // A row whose parameter has no hint clears the memo.
    QVERIFY(memo->toPlainText().isEmpty());

    // Group headers are not rows: they take no selection.
    list->setCurrentIndex(listGroups(list)[1].index());
    // Passes when either nothing is selected or the selected index has a valid parent, which means
    // it is a parameter row and not a top-level header.
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    QVERIFY(selected.isEmpty() || selected.constFirst().parent().isValid());

    window->BuildOverview();
    // Rebuilding the list leaves no row selected.
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
}

void TestMainWindow::doubleClickShowsPage_data()
{
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<int>("page");

    // Index 7 is the boot-screen page, which is where the title rows lead.
    QTest::newRow("主标题") << "主标题" << 7;
    QTest::newRow("穿孔高度") << "穿孔高度" << 1;
    QTest::newRow("加速度") << "加速度" << 2;
    QTest::newRow("返回距离") << "返回距离" << 2;
    QTest::newRow("软限保护") << "软限保护" << 2;
    QTest::newRow("启用上抬信号") << "启用上抬信号" << 3;
    QTest::newRow("网关") << "网关" << 4;
    QTest::newRow("上下限位报警") << "上下限位报警" << 5;
    QTest::newRow("入边敏感") << "入边敏感" << 5;
    QTest::newRow("标定范围") << "标定范围" << 5;
    QTest::newRow("应用场合") << "应用场合" << 6;
    QTest::newRow("跟随等级") << "跟随等级" << 6;
}

void TestMainWindow::doubleClickShowsPage()
{
    QFETCH(QString, rowName);
    QFETCH(int, page);

    // The list leads to every page while only the boot screen is to be set,
    // and leaves the memo and its button alone.
    QVERIFY(window->bootScreen().notEnableParam());
    // The memo is shown first, so the test can confirm a double-click leaves it alone.
    child<QToolButton>("btnShowHint")->click();
    auto* list = child<QTreeView>("lvDesc");
    const ListRow item = row(rowName);
    // Double-clicks at the centre of the row's rectangle in viewport coordinates.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.rect().center());
    // The row's own page is shown even though the redirect is on, unlike with page commands.
    QCOMPARE(this->page(), page);
    QVERIFY(!child<QPlainTextEdit>("memoHint")->isHidden());
    QVERIFY(child<QToolButton>("btnShowHint")->isEnabled());
}

void TestMainWindow::doubleClickOnGroupHeaderDoesNothing()
{
    auto* list = child<QTreeView>("lvDesc");
    QSignalSpy changing(window->pcMain(), &PageControl::changing);
    // Double-clicks every group header in turn.
    for (const ListRow& header : listGroups(list))
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, header.rect().center());
    // No changing signal at all: a double-click on a header never even attempts a page change.
    QCOMPARE(changing.size(), 0);
    QCOMPARE(page(), 0);
}

void TestMainWindow::bootPageFollowsModel()
{
    // The model is changed directly, and the widgets must follow it.
    BootScreenModel& model = window->bootScreen();
    auto* notEnable = child<QCheckBox>("cbNotEnableParam");
    auto* useDefault = child<QCheckBox>("cbUseDefaultScreen");
    auto* style = child<ChoiceGroup>("rgStyleScreen");
    auto* mainTitle = child<QLineEdit>("edtMainTitle");
    auto* subTitle = child<QLineEdit>("edtSubTitle");
    auto* loadPic = child<QPushButton>("btnLoadPic");
    auto* lcd = child<QLabel>("imgLcd");

    // As the window opens.
    QVERIFY(notEnable->isChecked());
    QVERIFY(useDefault->isChecked() && useDefault->isEnabled());
    QCOMPARE(style->itemIndex(), 0);
    QCOMPARE(mainTitle->text(), DefaultMainTitle);
    QVERIFY(subTitle->text().isEmpty());
    QVERIFY(!mainTitle->isEnabled() && !subTitle->isEnabled() && !loadPic->isEnabled());
    QVERIFY(!child<QWidget>("cbFontMain")->isHidden() && !child<QWidget>("cbFontSub")->isHidden());
    // The preview label has a fixed size of 585 by 192.
    QCOMPARE(lcd->size(), QSize(585, 192));

    model.setUseDefaultScreen(false);
    QVERIFY(!useDefault->isChecked());
    // Turning the default screen off enables both title editors.
    QVERIFY(mainTitle->isEnabled() && subTitle->isEnabled());
    model.setMainTitle(QStringLiteral("标题"));
    QCOMPARE(mainTitle->text(), QStringLiteral("标题"));
    // The model's picture is converted to the shown pixmap's format before the comparison, so only
    // pixels count, not formats.
    QCOMPARE(lcd->pixmap().toImage(),
             model.imgLcd().convertToFormat(lcd->pixmap().toImage().format()));

    // Style 1 enables loading a picture. It turns off and disables the default-screen box and
    // disables the main title.
    model.setStyleIndex(1);
    QCOMPARE(style->itemIndex(), 1);
    QVERIFY(loadPic->isEnabled());
    QVERIFY(!useDefault->isEnabled() && !useDefault->isChecked());
    QVERIFY(!mainTitle->isEnabled());

    model.setStyleIndex(0);
    model.setUseDefaultScreen(true);
    // Turning the default screen back on restores DefaultMainTitle in the editor and disables it
    // again.
    QCOMPARE(mainTitle->text(), DefaultMainTitle);
    QVERIFY(!mainTitle->isEnabled());

    model.setNotEnableParam(false);
    QVERIFY(!notEnable->isChecked());
}

void TestMainWindow::bootPageUserActionsReachModel()
{
    BootScreenModel& model = window->bootScreen();
    // Shows the boot-screen page, so its widgets are visible and accept clicks.
    window->btnScreenClick();

    child<QCheckBox>("cbNotEnableParam")->click();
    QVERIFY(!model.notEnableParam());
    // Unchecking the default screen enables the title editors used below.
    child<QCheckBox>("cbUseDefaultScreen")->click();
    QVERIFY(!model.useDefaultScreen());

    auto* mainTitle = child<QLineEdit>("edtMainTitle");
    // Selecting all first makes the typed text replace the default title instead of adding to it.
    mainTitle->selectAll();
    QTest::keyClicks(mainTitle, QStringLiteral("Laser"));
    QCOMPARE(model.mainTitle(), QStringLiteral("Laser"));
    // The subtitle starts empty, so the typed text becomes the whole subtitle.
    QTest::keyClicks(child<QLineEdit>("edtSubTitle"), QStringLiteral("Sub"));
    QCOMPARE(model.subTitle(), QStringLiteral("Sub"));

    auto* style = child<ChoiceGroup>("rgStyleScreen");
    // The second button of the style group is style index 1.
    auto* picture = style->findChildren<QAbstractButton*>().at(1);
    picture->click();
    QCOMPARE(model.styleIndex(), 1);
    QVERIFY(!model.useDefaultScreen());
    QVERIFY(child<QPushButton>("btnLoadPic")->isEnabled());
}

void TestMainWindow::titleKeyLimitAndCutOnLeaving()
{
    BootScreenModel& model = window->bootScreen();
    model.setUseDefaultScreen(false);
    auto* mainTitle = child<QLineEdit>("edtMainTitle");
    // Both the editor and the model are emptied, so the key limit starts from zero.
    mainTitle->clear();
    model.setMainTitle(QString());

    // Types 24 ASCII characters, 24 bytes. The next key, 'B', is refused at the limit.
    QTest::keyClicks(mainTitle, QString(24, QLatin1Char('A')));
    QTest::keyClick(mainTitle, Qt::Key_B);
    QCOMPARE(mainTitle->text(), QString(24, QLatin1Char('A')));
    QTest::keyClick(mainTitle, Qt::Key_Backspace);
    // After Backspace, 23 single-byte characters remain.
    QCOMPARE(mainTitle->text().size(), 23);

    // A double-byte character at 23 bytes is taken, and cut when leaving.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"));
    // The key event is sent straight to the editor with "中" as its text, which a plain key name
    // cannot carry.
    QCoreApplication::sendEvent(mainTitle, &wide);
    // In code page 936, the 23 ASCII bytes plus the 2 bytes of "中" make 25. That is accepted while
    // typing, though it is over 24.
    QCOMPARE(cp936::encode(mainTitle->text()).size(), 25);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Losing focus cuts the title back to at most 24 encoded bytes.
    QCoreApplication::sendEvent(mainTitle, &out);
    QVERIFY(cp936::encode(mainTitle->text()).size() <= 24);
    // The model receives the cut text, not the 25-byte one.
    QCOMPARE(model.mainTitle(), mainTitle->text());
}

void TestMainWindow::loadPicture_data()
{
    QTest::addColumn<QString>("file"); // "" cancels; "%1" is a temporary folder
    QTest::addColumn<QSize>("size");   // of the bitmap written there first
    QTest::addColumn<QString>("message");

    // An empty answer stands for a cancelled dialog. No file is written, no message appears and no
    // picture is taken.
    QTest::newRow("cancelled") << "" << QSize() << "";
    QTest::newRow("192 x 32") << "%1/logo.bmp" << QSize(192, 32) << "";
    // 100 by 32 is rejected with the wrong-size message, and no picture is kept.
    QTest::newRow("wrong size") << "%1/small.bmp" << QSize(100, 32) << translated(WrongSizeMessage);
    // No bitmap is written for this row. The message must name the file.
    QTest::newRow("missing file") << "%1/missing.bmp" << QSize() << "missing.bmp";
}

void TestMainWindow::loadPicture()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QString, message);

    // The folder and anything written into it are removed when the test function ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "%1" is replaced by the temporary folder's path. An empty file name stays an empty answer.
    const QString path = file.isEmpty() ? QString() : file.arg(dir.path());
    if (size.isValid()) {
        // A one-bit image of the row's size is saved as BMP before the dialog is answered.
        QImage image(size, QImage::Format_Mono);
        image.fill(1);
        QVERIFY(image.save(path, "BMP"));
    }
    // Picture style enables the load button.
    window->bootScreen().setStyleIndex(1);
    // Queues the path as the open dialog's answer. Clicking the button then consumes it.
    dialogs.openAnswers << path;
    child<QPushButton>("btnLoadPic")->click();

    // The open dialog was given exactly one filter, for .bmp files.
    QCOMPARE(dialogs.openFilters, QStringList{QStringLiteral("图像文件（.bmp） (*.bmp)")});
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
        // Only the 192 by 32 row yields a picture. The cancelled row has no size, so none is
        // expected.
        QCOMPARE(window->bootScreen().hasPicture(), size.isValid());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.constFirst().contains(message),
                 qPrintable(dialogs.messages.constFirst()));
        // Any rejected or unreadable file leaves the model without a picture.
        QVERIFY(!window->bootScreen().hasPicture());
    }
}

// Generates main(), which creates the application object and runs every private slot of
// TestMainWindow as a test.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
