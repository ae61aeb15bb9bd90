// The compare command, the overview's marks, its find-and-filter bar and
// the address focus after a refused save, driven through scripted dialogs.

#include "ChoiceGroup.h"
#include "ConfigMain.h"
#include "NumericEdit.h"
#include "OverviewFilter.h"
#include "OverviewList.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "params/ConfigBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <memory>

using namespace hmk;

namespace {

// The settings fixture every window in this test starts from.
const QString Fixture = QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini");

// Looks up a catalogue entry by its Latin parameter name.
const ParamEntry& param(const char* name)
{
    return *findParam(QString::fromLatin1(name));
}

// An image as the window saves it, from `values` and a boot screen that
// carries the parameters and the given main title.
QByteArray imageOf(const ParamValues& values, bool withParams, const QString& mainTitle)
{
    // Builds the image ExportConfig would write for the given values.
    BootScreenModel boot;
    // With withParams false, the file carries only the screen, which
    // compareWithScreenOnlyFileSaysSo relies on.
    boot.setNotEnableParam(!withParams);
    boot.setUseDefaultScreen(false);
    boot.setMainTitle(mainTitle);
    THMK725ConfigData config;
    // Returns no bytes if the export does not report Built.
    if (ExportConfig(QStringLiteral("other.hkf"), values, boot, config) != ExportResult::Built)
        return {};
    return config.bytes();
}

// True only when every catalogue entry holds the same value in both sets.
bool sameValues(const ParamValues& a, const ParamValues& b)
{
    for (const ParamEntry& entry : catalogue())
        if (!sameValue(entry, a[paramIndex(entry)], b[paramIndex(entry)]))
            return false;
    return true;
}

} // namespace

class TestCompareWindow : public QObject
{
    Q_OBJECT
private slots:
    // Uses the C locale, so numbers are formatted with a dot, as in "5.50", in every test.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();

    void compareButtonAndNavItem();
    void compareWithFactoryTakesOnlyTheChecked();
    void compareWithoutDifferences();
    void compareWithFile();
    void compareWithScreenOnlyFileSaysSo();
    void compareWithFailingFileShowsTheMessage();
    void closingTakesNothing();
    void marksChangedAndOutOfRange();
    void marksWithoutSettingsFileUseFormValues();
    void searchAsYouType_data();
    void searchAsYouType();
    void onlyChangedWithSelectionAndDoubleClick();
    void onlyChangedListsValuesWithoutRows();
    void onlyChangedListsWhatComparisonTookIn();
    void onlyChangedSaysWhenNothingChanged();
    void clearingShowsTheOriginalList();
    void clearButtonClearsTheSearch();
    void refusedSaveFocusesTheFailingAddress_data();
    void refusedSaveFocusesTheFailingAddress();

private:
    // Each helper casts the parameter's control to the widget type that kind of parameter uses.
    NumericEdit* numeric(const char* name) const
    {
        return static_cast<NumericEdit*>(window->paramControl(param(name)));
    }
    ChoiceGroup* choice(const char* name) const
    {
        return static_cast<ChoiceGroup*>(window->paramControl(param(name)));
    }
    QLineEdit* address(const char* name) const
    {
        return static_cast<QLineEdit*>(window->paramControl(param(name)));
    }
    QTreeView* list() const { return child<QTreeView>(*window, "lvDesc"); }
    // Finds an overview row by its visible name.
    ListRow row(const QString& name) const { return listRow(list(), name); }
    // Names of the rows shown, in order.
    QStringList shownRows() const
    {
        QStringList names;
        for (const ListRow& row : listRows(list()))
            names << row.text(0);
        return names;
    }
    QStringList shownGroups() const
    {
        QStringList names;
        for (const ListRow& group : listGroups(list()))
            names << group.text(0);
        return names;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void compare() { child<QToolButton>(*window, "btnCompare")->click(); }
    // Entering the overview from another page rebuilds it.
    void showOverview()
    {
        // Leaves the overview and comes back, which rebuilds it.
        window->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        window->pcMain()->setActivePageIndex(pageIndex(Page::Overview));
    }

    // Made once for all tests; files with the same name are overwritten by writeAll.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;
};

// Each test gets fresh scripted dialogs and a new window from the fixture settings.
void TestCompareWindow::init()
{
    dialogs = ScriptedDialogs();
    window = std::make_unique<TfrmConfig>(dialogs, Fixture);
    QVERIFY(activate(*window));
}

void TestCompareWindow::cleanup()
{
    window.reset();
}

void TestCompareWindow::compareButtonAndNavItem()
{
    // The ribbon button sits after the hint button; the navigation item asks
    // the same question.
    auto* button = child<QToolButton>(*window, "btnCompare");
    // The button is labelled "对比" and sits in the same parent widget as the hint button.
    QCOMPARE(button->text(), QStringLiteral("对比"));
    QCOMPARE(button->parentWidget(), child<QToolButton>(*window, "btnShowHint")->parentWidget());
    // With no answer queued, the compare question is asked once and nothing follows: no
    // differences dialog and no message.
    compare();
    QCOMPARE(dialogs.compareAsked, 1);
    // Looks up the compare navigation item; the test only needs it to exist.
    child<QWidget>(*window, "dxitCompare");
    QVERIFY(dialogs.differencesShown.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestCompareWindow::compareWithFactoryTakesOnlyTheChecked()
{
    // Two values are changed away from the factory values.
    type(numeric("PunchHeight"), QStringLiteral("5.5"));
    type(numeric("MoveSpeed"), QStringLiteral("400"));
    showOverview();
    QVERIFY(row("穿孔高度")->font(0).bold());

    // Compares with the factory values and takes back only the first listed difference.
    dialogs.compareAnswers << Dialogs::CompareFactory;
    dialogs.differenceAnswers << QList<int>{0}; // the first row only
    compare();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    const auto& shown = dialogs.differencesShown[0];
    QVERIFY(shown.title.contains(QStringLiteral("出厂设定值")));
    // Both changes are listed in order. The form shows values with two decimals ("5.50"), while
    // the overview shows "4.5" below.
    QCOMPARE(shown.rows.size(), 2);
    QCOMPARE(shown.rows[0].name, QStringLiteral("穿孔高度"));
    QCOMPARE(shown.rows[0].ours, QStringLiteral("5.50"));
    QCOMPARE(shown.rows[0].theirs, QStringLiteral("4.50"));
    QCOMPARE(shown.rows[1].name, QStringLiteral("空移速度"));
    QCOMPARE(shown.rows[1].ours, QStringLiteral("400"));
    QCOMPARE(shown.rows[1].theirs, QStringLiteral("321"));

    // Only the taken row returns to its factory value; move speed keeps 400.
    QCOMPARE(numeric("PunchHeight")->text(), QStringLiteral("4.50"));
    QCOMPARE(numeric("MoveSpeed")->text(), QStringLiteral("400"));
    // The overview is rebuilt at once: the taken value is no longer marked.
    QCOMPARE(row("穿孔高度")->text(1), QStringLiteral("4.5"));
    QVERIFY(!row("穿孔高度")->font(0).bold());
    QCOMPARE(row("空移速度")->text(1), QStringLiteral("400"));
    QVERIFY(row("空移速度")->font(0).bold());
    // The untaken row stays bold and carries ChangedRole.
    QVERIFY(row("空移速度")->data(0, OverviewModel::ChangedRole).toBool());
}

void TestCompareWindow::compareWithoutDifferences()
{
    dialogs.compareAnswers << Dialogs::CompareFactory;
    compare();
    // With nothing different, no differences dialog appears, only this message.
    QVERIFY(dialogs.differencesShown.isEmpty());
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("与出厂设定值相比，没有不同之处。")});
}

void TestCompareWindow::compareWithFile()
{
    ParamValues values = window->readControls();
    // Changes a choice and an address, then writes them to a file with a different main title.
    values[paramIndex(param("FollowType"))].choice = 1;
    values[paramIndex(param("Gateway"))].text = QStringLiteral("10.9.9.1");
    QVERIFY(writeAll(path("other.hkf"), imageOf(values, true, QStringLiteral("出厂主标题"))));
    const QString caption = window->windowTitle();

    dialogs.compareAnswers << Dialogs::CompareFile;
    dialogs.openAnswers << path("other.hkf");
    // Takes all three differences.
    dialogs.differenceAnswers << QList<int>{0, 1, 2};
    compare();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    QStringList names;
    for (const auto& r : dialogs.differencesShown[0].rows)
        names << r.name;
    // The switch has no overview row: the page's label names it.
    QCOMPARE(names, (QStringList{QStringLiteral("副标题"), QStringLiteral("跟随方式"),
                                 QStringLiteral("网关")}));
    QCOMPARE(choice("FollowType")->itemIndex(), 1);
    QCOMPARE(address("Gateway")->text(), QStringLiteral("10.9.9.1"));
    QCOMPARE(window->bootScreen().subTitle(), QString());
    QCOMPARE(row("网关")->text(1), QStringLiteral("10.9.9.1"));
    // Comparing is no open: the caption keeps its name, marked as the values
    // taken are not saved.
    QCOMPARE(window->windowTitle(), caption + QStringLiteral("[*]"));
    QVERIFY(window->isWindowModified());
}

void TestCompareWindow::compareWithScreenOnlyFileSaysSo()
{
    ParamValues values = window->readControls();
    // A changed parameter in a screen-only file must not be compared.
    values[paramIndex(param("PunchHeight"))].number = 9000;
    QVERIFY(writeAll(path("screen.hkf"), imageOf(values, false, QStringLiteral("只有画面"))));
    dialogs.compareAnswers << Dialogs::CompareFile;
    dialogs.openAnswers << path("screen.hkf");
    compare();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    const auto& shown = dialogs.differencesShown[0];
    // A note tells the user the file holds no parameters; only screen rows such as the main title
    // are listed.
    QVERIFY(!shown.note.isEmpty());
    for (const auto& r : shown.rows)
        QVERIFY2(r.name != QStringLiteral("穿孔高度"), "parameters compared");
    QCOMPARE(shown.rows[0].name, QStringLiteral("主标题"));
    QCOMPARE(shown.rows[0].theirs, QStringLiteral("只有画面"));
}

void TestCompareWindow::compareWithFailingFileShowsTheMessage()
{
    // 100 zero bytes fail the CRC check; the message starts with the read error.
    QVERIFY(writeAll(path("short.hkf"), QByteArray(100, '\0')));
    dialogs.compareAnswers << Dialogs::CompareFile;
    dialogs.openAnswers << path("short.hkf");
    const ParamValues before = window->readControls();
    compare();
    QVERIFY(dialogs.differencesShown.isEmpty());
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].startsWith(QStringLiteral("读取错误：CRC校验失败！")));
    // A failed read leaves every control value as it was.
    QVERIFY(sameValues(window->readControls(), before));
}

void TestCompareWindow::closingTakesNothing()
{
    dialogs.compareAnswers << Dialogs::CompareLast;
    // An empty answer list is the close button, so nothing is taken.
    dialogs.differenceAnswers << QList<int>{}; // "关闭"
    const ParamValues before = window->readControls();
    compare();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    QVERIFY(dialogs.differencesShown[0].title.contains(QStringLiteral("上次保存")));
    QVERIFY(sameValues(window->readControls(), before));
}

void TestCompareWindow::marksChangedAndOutOfRange()
{
    ParamValues values = window->readControls();
    // 50000 shows as "50" in the overview and "50.00" in the form, which is outside the 0.20 to
    // 10.00 range.
    values[paramIndex(param("PunchHeight"))].number = 50000;
    QVERIFY(writeAll(path("high.hkf"), imageOf(values, true, QStringLiteral("出厂主标题"))));
    dialogs.openAnswers << path("high.hkf");
    // Opens the file through the window's open action, so these values are the window's own and
    // not taken in by a comparison.
    triggerAction(*window, "btnOpenFile");
    showOverview();

    const ListRow high = row("穿孔高度");
    // Marking never changes a value.
    QCOMPARE(high->text(1), QStringLiteral("50"));
    QCOMPARE(numeric("PunchHeight")->text(), QStringLiteral("50.00"));
    // The out-of-range colour covers the name and value columns and differs from the colour of an
    // unmarked row.
    QCOMPARE(high->foreground(1).color(), high->foreground(0).color());
    QVERIFY(high->foreground(0).color() != row("回中坐标")->foreground(0).color());
    QVERIFY(high->toolTip(0).startsWith(QStringLiteral("超出范围：0.20 ～ 10.00")));
    // Out of range and changed at once: both roles are set and the name is bold.
    QVERIFY(high->data(0, OverviewModel::OutOfRangeRole).toBool());
    QVERIFY(high->data(0, OverviewModel::ChangedRole).toBool());
    QVERIFY(high->font(0).bold());
    // Equal to the factory value: no mark.
    const ListRow plain = row("回中坐标");
    QVERIFY(!plain->data(0, OverviewModel::ChangedRole).toBool());
    QVERIFY(!plain->font(0).bold());
    QVERIFY(plain->toolTip(0).isEmpty());
}

void TestCompareWindow::marksWithoutSettingsFileUseFormValues()
{
    ScriptedDialogs noSettings;
    // Points the window at a settings file that does not exist; it is never activated, because
    // only the overview's data is read.
    TfrmConfig bare(noSettings, path("none.ini"));
    // Without a settings file the form values are the factory values: the
    // window opens with nothing marked.
    auto* lv = bare.findChild<QTreeView*>(QStringLiteral("lvDesc"));
    for (const ListRow& row : listRows(lv))
        QVERIFY(!row.data(0, OverviewModel::ChangedRole).toBool());
}

void TestCompareWindow::searchAsYouType_data()
{
    // Each search text and the row names expected to remain.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("row name") << "手动" << QStringList{"手动低速", "手动高速"};
    // Finds a value ignoring case; "FACTORY" matches only the subtitle.
    QTest::newRow("value, ignoring case") << "FACTORY" << QStringList{"副标题"};
    QTest::newRow("value of a choice") << "渐进穿孔" << QStringList{"跟随方式"};
    QTest::newRow("note") << "穿孔高度的提示" << QStringList{"穿孔高度"};
    QTest::newRow("nothing") << "没有这一行" << QStringList{};
}

void TestCompareWindow::searchAsYouType()
{
    QFETCH(QString, search);
    QFETCH(QStringList, rows);
    auto* field = child<QLineEdit>(*window, "edtOverviewSearch");
    field->setFocus();
    // Types the text key by key, so filtering happens as the user types.
    keys(field, search);
    QCOMPARE(shownRows(), rows);
    // Groups without a row shown are hidden.
    QCOMPARE(shownGroups().size(), rows.isEmpty() ? 0 : 1);
}

void TestCompareWindow::onlyChangedWithSelectionAndDoubleClick()
{
    // Changes one parameter so that only its row is changed.
    type(numeric("DifferentialConstant"), QStringLiteral("60"));
    showOverview();
    click(child<QCheckBox>(*window, "cbOnlyChanged"));
    QCOMPARE(shownRows(), QStringList{QStringLiteral("微分时间常数")});
    QCOMPARE(shownGroups(), QStringList{QStringLiteral("高级随动参数")});

    // The shown row selects and leads to its page as in the full list.
    ListRow item = row("微分时间常数");
    // Clicks the middle of the row, as a user would.
    const QPoint at = item->rect().center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(item->isSelected());
    // Selecting the row puts its note (column 2) in the hint box.
    QCOMPARE(child<QPlainTextEdit>(*window, "memoHint")->toPlainText(), item->text(2));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    // A double click goes to the page the parameter belongs to.
    QCOMPARE(window->pcMain()->activePageIndex(), pageIndex(Page::SeniorParam));

    // Entering the overview again rebuilds it; the filter stays in force.
    showOverview();
    QCOMPARE(shownRows(), QStringList{QStringLiteral("微分时间常数")});
}

// The servo type has no row in the list; changed, it is listed all the same,
// under the group of its page, and leads there.
void TestCompareWindow::onlyChangedListsValuesWithoutRows()
{
    window->pcMain()->setActivePageIndex(pageIndex(Page::Machine));
    // Changes the servo type, which has no row in the full list of 46.
    choice("ServoType")->setItemIndex(2);
    showOverview();
    const QStringList all = shownRows();
    QCOMPARE(all.size(), 46);
    auto* only = child<QCheckBox>(*window, "cbOnlyChanged");
    click(only);
    // The row is named after the control's label, with the full-width colon removed.
    const QString servo = param("ServoType").labelText().remove(QChar(u'：'));
    QCOMPARE(shownRows(), QStringList{servo});
    QCOMPARE(shownGroups(), QStringList{QStringLiteral("机械参数")});
    ListRow item = row(servo);
    // The value column shows the caption of the chosen item, and the tooltip starts with the
    // factory value.
    QCOMPARE(item->text(1), choice("ServoType")->caption(2));
    QVERIFY(item->font(0).bold());
    QVERIFY(item->data(0, OverviewModel::ChangedRole).toBool());
    QVERIFY(item->toolTip(0).startsWith(QStringLiteral("出厂设定值：")));
    QVERIFY(!child<QLabel>(*window, "lblNoChanges")->isVisible());
    const QPoint at = item->rect().center();
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    // A double click leads to the machine page, where the servo type is set.
    QCOMPARE(window->pcMain()->activePageIndex(), pageIndex(Page::Machine));

    // Entering the overview rebuilds it: still listed, once.
    showOverview();
    QCOMPARE(shownRows(), QStringList{servo});
    // Switched off while selected, the row leaves the list, the rest stays.
    item = row(servo);
    // Selects the extra row before the filter is switched off, the case where it leaves the list.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, item->rect().center());
    QVERIFY(item->isSelected());
    click(only);
    QCOMPARE(shownRows(), all);
    // The full list is back at exactly 46 rows; the servo type is not added to it.
    QCOMPARE(listRows(list()).size(), 46);
}

// Values taken in from a file, among them the servo type, a hidden field and
// a title font, all differ from the factory values and are all listed.
void TestCompareWindow::onlyChangedListsWhatComparisonTookIn()
{
    ParamValues values = window->readControls();
    // Changes the servo type, a field with no visible row, and punch height, then writes them to a
    // file.
    values[paramIndex(param("ServoType"))].choice = 1;
    values[paramIndex(param("IntegrationConstant"))].number += 100000;
    values[paramIndex(param("PunchHeight"))].number = 6000;
    QVERIFY(writeAll(path("other.hkf"), imageOf(values, true, QStringLiteral("出厂主标题"))));
    dialogs.compareAnswers << Dialogs::CompareFile;
    dialogs.openAnswers << path("other.hkf");
    // Takes every listed difference; the list asks for indices up to 7.
    dialogs.differenceAnswers << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    compare();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    QStringList taken;
    for (const auto& r : dialogs.differencesShown[0].rows)
        taken << r.name;
    // At least four rows were listed; all of them are printed on failure.
    QVERIFY2(taken.size() >= 4, qPrintable(taken.join(u',')));

    click(child<QCheckBox>(*window, "cbOnlyChanged"));
    QStringList shown = shownRows();
    shown.sort();
    taken.sort();
    // After sorting, the filtered list holds exactly the names taken in.
    QCOMPARE(shown, taken);
    QVERIFY(shown.contains(QStringLiteral("积分时间常数")));
    QVERIFY(shown.contains(QStringLiteral("伺服类型")));
}

void TestCompareWindow::onlyChangedSaysWhenNothingChanged()
{
    auto* none = child<QLabel>(*window, "lblNoChanges");
    auto* only = child<QCheckBox>(*window, "cbOnlyChanged");
    QVERIFY(!none->isVisible());
    // With nothing changed, the filter shows no rows and a line saying so.
    click(only);
    QCOMPARE(shownRows(), QStringList{});
    QVERIFY(none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("没有已修改的参数"));
    // Once something differs, the line gives way to it.
    type(numeric("PunchHeight"), QStringLiteral("5.5"));
    showOverview();
    QVERIFY(!none->isVisible());
    QCOMPARE(shownRows(), QStringList{QStringLiteral("穿孔高度")});
    // Switching the filter off again keeps the line hidden.
    click(only);
    QVERIFY(!none->isVisible());
}

void TestCompareWindow::clearingShowsTheOriginalList()
{
    const QStringList all = shownRows();
    // The full overview: 46 rows in 12 groups.
    QCOMPARE(all.size(), 46);
    QCOMPARE(shownGroups().size(), 12);
    auto* field = child<QLineEdit>(*window, "edtOverviewSearch");
    auto* only = child<QCheckBox>(*window, "cbOnlyChanged");
    field->setText(QStringLiteral("速度"));
    // Set directly instead of clicked, so the filters change without focus or mouse events.
    only->setChecked(true);
    QVERIFY(shownRows().size() < all.size());
    field->clear();
    only->setChecked(false);
    // Clearing both filters brings back the same rows in the original order.
    QCOMPARE(shownRows(), all);
    QCOMPARE(shownGroups().size(), 12);
}

// The search field's clear button, which takes its icon without asking the
// icon theme, looks as the application's style draws it and clears the
// search.
void TestCompareWindow::clearButtonClearsTheSearch()
{
    auto* field = child<QLineEdit>(*window, "edtOverviewSearch");
    field->setText(QStringLiteral("速度"));
    // Qt's own name for the button's action.
    auto* clear = field->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    QVERIFY(clear);
    const QIcon styles = QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton);
    QVERIFY(!clear->icon().isNull());
    // The clear icon, drawn at 16 pixels, matches the style's standard clear-button icon.
    QCOMPARE(clear->icon().pixmap(16).toImage(), styles.pixmap(16).toImage());
    const QList<QToolButton*> buttons = field->findChildren<QToolButton*>();
    // The field holds exactly one tool button, the clear button.
    QCOMPARE(buttons.size(), 1);
    buttons[0]->click();
    QVERIFY(field->text().isEmpty());
    // Clicking it empties the search and shows all 46 rows again.
    QCOMPARE(shownRows().size(), 46);
}

void TestCompareWindow::refusedSaveFocusesTheFailingAddress_data()
{
    // Each row has addresses that make the save fail, and names the field expected to get focus.
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("focused");

    QTest::newRow("address") << "10.1.1.255"
                             << "255.255.255.0"
                             << "10.1.1.1.7"
                             << "IPAddress";
    // The mask has an octet of 256.
    QTest::newRow("mask") << "10.1.1.2"
                          << "255.255.256.0"
                          << "10.1.1.1"
                          << "SubnetMask";
    // The gateway has an empty octet.
    QTest::newRow("gateway") << "10.1.1.2"
                             << "255.255.255.0"
                             << "10.1..1"
                             << "Gateway";
}

void TestCompareWindow::refusedSaveFocusesTheFailingAddress()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, focused);
    address("IPAddress")->setText(ip);
    address("SubnetMask")->setText(mask);
    address("Gateway")->setText(gateway);
    dialogs.saveAnswers << path("refused.hkf");
    child<QToolButton>(*window, "btnSave")->click();
    // The save is refused with the address message, and no file is written.
    QCOMPARE(dialogs.messages, QStringList{translated(NetAddressInvalidMessage)});
    QVERIFY(!QFile::exists(path("refused.hkf")));
    // The window switches to the network page.
    QCOMPARE(window->pcMain()->activePageIndex(), pageIndex(Page::Net));
    QLineEdit* edit = address(focused.toLatin1().constData());
    // QTRY_VERIFY keeps polling, so focus that arrives later through the event loop still passes.
    QTRY_VERIFY(edit->hasFocus());
    // The field's whole text is selected, ready to be retyped.
    QCOMPARE(edit->selectedText(), edit->text());
}

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
