// The changes the overview has no row for: which differences from the
// factory values they are, and the group each is shown under.

#include "DocumentFixture.h"
#include "bootscreen/BootScreenModel.h"
#include "params/OverviewChanges.h"
#include "params/OverviewTable.h"

#include <QTest>
#include <functional>

using namespace hmk;
using namespace hmk::test;

// Lets a callable that edits a Document travel through a QTest data column as a QVariant, which is
// how each case hands over its edit.
Q_DECLARE_METATYPE(std::function<void(hmk::Document&)>)

class TestOverviewChanges : public QObject
{
    Q_OBJECT

private slots:
    void changesWithoutRow_data();
    void changesWithoutRow();
    void everyItemWithoutRowHasAGroupOfItsPage();
};

void TestOverviewChanges::changesWithoutRow_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("groups");

    // An untouched copy yields no item, so both expected lists stay empty.
    QTest::newRow("nothing changed") << Change([](Document&) {}) << QStringList{} << QStringList{};
    // Values the list has rows for are marked there.
    QTest::newRow("rows of their own") << Change([](Document& d) {
        at(d, u"PunchHeight").number += 1000;
        at(d, u"FollowType").choice = 0;
        d.boot.mainTitle = QStringLiteral("改过");
    }) << QStringList{} << QStringList{};
    QTest::newRow("servo type") << Change([](Document& d) { at(d, u"ServoType").choice = 2; })
                                << QStringList{"ServoType"} << QStringList{"机械参数"};
    QTest::newRow("hidden speed field")
        << Change([](Document& d) { at(d, u"FollowSpeed").number += 5000; })
        << QStringList{"FollowSpeed"} << QStringList{"速度参数"};
    QTest::newRow("hidden follow field")
        << Change([](Document& d) { at(d, u"IntegrationConstant").number += 1000; })
        << QStringList{"IntegrationConstant"} << QStringList{"高级随动参数"};
    QTest::newRow("fonts and switch") << Change([](Document& d) {
        // Toggling rather than setting a value makes the switch differ whatever its factory value
        // is.
        d.boot.useDefaultScreen = !d.boot.useDefaultScreen;
        d.boot.subFont = QStringLiteral("黑体");
    }) << QStringList{"UseDefaultScreen", "SubTitleFont"}
                                      << QStringList{"开机画面", "开机画面"};
    QTest::newRow("picture style with a picture") << Change([](Document& d) {
        d.boot.style = ScreenStyle::Picture;
        // A non-empty picture together with the style means both Style and Picture differ; they
        // are expected in that order, under the same header.
        d.boot.picture = QByteArray(768, '\x81');
    }) << QStringList{"Style", "Picture"} << QStringList{"开机画面", "开机画面"};
    // Boot-screen items first, then the parameters in catalogue order, as
    // the comparison lists them; the listed ones are left out.
    QTest::newRow("mixed") << Change([](Document& d) {
        // PunchHeight has a row and is dropped, and the expected order puts ServoType before
        // IntegrationConstant, so that is their catalogue order.
        at(d, u"IntegrationConstant").number += 1000;
        at(d, u"ServoType").choice = 1;
        at(d, u"PunchHeight").number += 1000;
        d.boot.mainFont = QStringLiteral("黑体");
    }) << QStringList{"MainTitleFont", "ServoType", "IntegrationConstant"}
                           << QStringList{"开机画面", "机械参数", "高级随动参数"};
}

void TestOverviewChanges::changesWithoutRow()
{
    QFETCH(Change, change);
    QFETCH(QStringList, names);
    QFETCH(QStringList, groups);
    // Each case edits a copy of a fresh document, so every difference comes from the case's own
    // edit alone.
    const Document factory = freshDocument();
    Document current = factory;
    change(current);

    QStringList gotNames;
    QStringList gotGroups;
    // Names and headers are collected in the order returned, so the two comparisons below also
    // check that order.
    for (const UnlistedChange& c : unlistedChanges(current, factory)) {
        gotNames << c.difference.name;
        // group indexes overviewGroups(), whose header is held as UTF-8 bytes.
        gotGroups << QString::fromUtf8(overviewGroups()[c.group].header);
        QVERIFY(!hasOverviewRow(c.difference));
        // At least one side carries a text, so a difference that is empty on both sides is never
        // reported.
        QVERIFY(!c.difference.ours.isEmpty() || !c.difference.theirs.isEmpty());
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotGroups, groups);
    // With the factory values themselves, nothing is left.
    QVERIFY(unlistedChanges(factory, factory).isEmpty());
}

// A double-click on a change leads to the page that edits it.
void TestOverviewChanges::everyItemWithoutRowHasAGroupOfItsPage()
{
    int withoutRow = 0;
    for (const ParamEntry& entry : catalogue()) {
        // A Difference holding only the parameter pointer is all that hasOverviewRow and
        // overviewGroupOf are given here.
        Difference d;
        d.param = &entry;
        if (hasOverviewRow(d))
            continue;
        ++withoutRow;
        // The group chosen for the parameter must open the same page as the parameter's own group.
        QCOMPARE(overviewGroups()[overviewGroupOf(d)].page, entry.paramGroup().page);
    }
    // This count holds only if all but two table rows stand for distinct catalogue parameters and
    // the remaining two for none.
    QCOMPARE(withoutRow, ParamCount - (OverviewRowCount - 2));
    // Boot items are checked without asking hasOverviewRow, so overviewGroupOf must give the
    // boot-screen page for every boot item, whether or not it has a row.
    for (const BootItemInfo& info : bootItems()) {
        Difference d;
        d.bootItem = info.item;
        QCOMPARE(overviewGroups()[overviewGroupOf(d)].page, Page::BootScreen);
    }
}

QTEST_MAIN(TestOverviewChanges)
#include "tst_overviewchanges.moc"
