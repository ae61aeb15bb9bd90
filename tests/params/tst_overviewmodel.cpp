// The overview as a model and its filter, without a widget: the marks a row
// gets for the values of a document, that they follow the row and not its
// place, what a refill tells the views, and which rows the search and the
// "only changed" switch let through.

#include "DocumentFixture.h"
#include "bootscreen/BootScreenModel.h"
#include "params/OverviewFilterModel.h"
#include "params/OverviewModel.h"
#include "params/OverviewTable.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace hmk;
using namespace hmk::test;

namespace {

// What BuildOverview puts in: every row of the table under its group, its
// value a fixed text and its note "note of NAME". With `reversed` the rows
// of each group come in the opposite order, as no build does: the marks must
// still find their rows.
void fill(OverviewModel& model, const Document& current, const Document& factory,
          bool reversed = false, const QString& value = QStringLiteral("v"))
{
    // Rows added between beginRefill and endRefill are compared with the previous fill, so a
    // refill with the same structure signals only what differs.
    model.beginRefill();
    // Groups are added in table order, so a group's top-level row equals its index in
    // overviewGroups().
    for (const OverviewGroup& group : overviewGroups())
        model.addGroup(group.headerText());
    QList<int> order;
    for (int i = 0; i < OverviewRowCount; ++i)
        order.append(i);
    if (reversed)
        std::reverse(order.begin(), order.end());
    for (int i : order) {
        const OverviewRow& row = overviewRows()[i];
        OverviewItem item;
        item.name = row.nameText();
        item.value = value;
        item.note = QStringLiteral("note of ") + item.name;
        // source keeps the row's index in the table even when the order is reversed, so the marks
        // can find the row by this index rather than by its place.
        item.source = i;
        model.appendRow(row.group, item);
    }
    // The map gives the note for a value that has no row; only ServoType gets one here, and the
    // marks test checks it lands in the note column.
    model.markRows(current, factory, {{QStringLiteral("ServoType"), QStringLiteral("servo note")}});
    model.endRefill();
}

// Searches group children by the column 0 text and returns an invalid index when no row has that
// name.
QModelIndex findRow(const QAbstractItemModel& model, const QString& name)
{
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        for (int r = 0; r < model.rowCount(group); ++r) {
            const QModelIndex row = model.index(r, 0, group);
            if (row.data().toString() == name)
                return row;
        }
    }
    return {};
}

// Lists row names group by group in model order, so comparisons check order as well as content.
QStringList rowNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        for (int r = 0; r < model.rowCount(group); ++r)
            names << model.index(r, 0, group).data().toString();
    }
    return names;
}

QStringList groupNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int g = 0; g < model.rowCount(); ++g)
        names << model.index(g, 0).data().toString();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(hmk::Document&)>)

class TestOverviewModel : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void refillTellsOnlyWhatDiffers_data();
    void refillTellsOnlyWhatDiffers();
    void filter_data();
    void filter();
    void filterFollowsNewMarks();
};

void TestOverviewModel::marks_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("outside");
    // Compared as a prefix below, so a case that gives only the label checks that a tip exists
    // without checking the factory value after it.
    QTest::addColumn<QString>("tip");   // the tooltip, or "" for none
    QTest::addColumn<bool>("unlisted"); // a value without a row of its own

    const Change none = [](Document&) {};
    QTest::newRow("unchanged number") << none << "穿孔高度" << 1 << false << false << "" << false;
    QTest::newRow("unchanged title") << none << "主标题" << 0 << false << false << "" << false;
    QTest::newRow("changed number")
        << Change([](Document& d) { at(d, u"PunchHeight").number = 5500; }) << "穿孔高度" << 1
        << true << false << "出厂设定值：3.00" << false;
    QTest::newRow("outside the limits")
        << Change([](Document& d) { at(d, u"PunchHeight").number = 50000; }) << "穿孔高度" << 1
        << true << true << "超出范围：0.20 ～ 10.00\n出厂设定值：3.00" << false;
    QTest::newRow("changed choice")
        << Change([](Document& d) { at(d, u"FollowType").choice = 2; }) << "跟随方式" << 1 << true
        << false << "出厂设定值：直接切割" << false;
    QTest::newRow("changed title")
        << Change([](Document& d) { d.boot.subTitle = QStringLiteral("另一个"); }) << "副标题" << 0
        << true << false << "出厂设定值：" << false;
    // Group 11 as the group of FollowLevel checks that the marks reach the end of the last group.
    QTest::newRow("last row of the last group")
        << Change([](Document& d) { at(d, u"FollowLevel").number += 1000; }) << "跟随等级" << 11
        << true << false << "出厂设定值：" << false;
    QTest::newRow("value without a row")
        << Change([](Document& d) { at(d, u"ServoType").choice = 2; }) << "伺服类型" << 5 << true
        << false << "出厂设定值：松下伺服" << true;
}

void TestOverviewModel::marks()
{
    QFETCH(Change, change);
    QFETCH(QString, row);
    QFETCH(int, group);
    QFETCH(bool, changed);
    QFETCH(bool, outside);
    QFETCH(QString, tip);
    QFETCH(bool, unlisted);

    const Document factory = freshDocument();
    Document current = factory;
    change(current);
    // Each pass fills a fresh model, so the reversed pass cannot reuse marks placed by the first
    // one.
    for (const bool reversed : {false, true}) {
        OverviewModel model;
        fill(model, current, factory, reversed);
        const QModelIndex index = findRow(model, row);
        QVERIFY2(index.isValid(), qPrintable(row));
        QCOMPARE(index.data(OverviewModel::GroupIdRole).toInt(), group);
        // The row's parent must be the group given by its GroupIdRole, so a mark is placed under
        // the right group.
        QCOMPARE(index.parent().row(), group);
        QCOMPARE(index.data(OverviewModel::ChangedRole).toBool(), changed);
        QCOMPARE(index.data(OverviewModel::OutOfRangeRole).toBool(), outside);
        QCOMPARE(index.data(OverviewModel::UnlistedRole).toBool(), unlisted);
        // Each case changes at most one value, so anyChanged must match that one row's mark.
        QCOMPARE(model.anyChanged(), changed);
        // Bold where changed, red where outside, in every column alike.
        for (int c = 0; c < OverviewModel::ColumnCount; ++c) {
            const QModelIndex cell = index.siblingAtColumn(c);
            QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), changed);
            // A foreground is set only for a value outside its limits; otherwise the view's
            // default colour applies.
            QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), outside);
            const QString shownTip = cell.data(Qt::ToolTipRole).toString();
            QVERIFY2(tip.isEmpty() ? shownTip.isEmpty() : shownTip.startsWith(tip),
                     qPrintable(shownTip));
        }
        if (unlisted) {
            QCOMPARE(index.siblingAtColumn(OverviewModel::NoteColumn).data().toString(),
                     QStringLiteral("servo note"));
            // Behind the rows of the table.
            QCOMPARE(index.row(), model.rowCount(index.parent()) - 1);
        }
        // No other row is marked.
        int marked = 0;
        // Counting ChangedRole over all groups shows the edit marks exactly one row, or none when
        // nothing changed.
        for (int g = 0; g < model.rowCount(); ++g)
            for (int r = 0; r < model.rowCount(model.index(g, 0)); ++r)
                marked +=
                    model.index(r, 0, model.index(g, 0)).data(OverviewModel::ChangedRole).toBool();
        QCOMPARE(marked, changed ? 1 : 0);
    }
}

void TestOverviewModel::refillTellsOnlyWhatDiffers_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("value");
    // -1 stands for the case that changes every value text, checked as one signal per group
    // instead.
    QTest::addColumn<int>("changedRows"); // rows in the one dataChanged, 0 for none
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");

    const Change none = [](Document&) {};
    QTest::newRow("same values") << none << "v" << 0 << 0 << 0;
    QTest::newRow("one mark") << Change([](Document& d) { at(d, u"ZRange").number = 5000; }) << "v"
                              << 1 << 0 << 0;
    QTest::newRow("two marks in a group, one signal") << Change([](Document& d) {
        // Two marked rows give a single signal spanning six rows, so the range runs from the first
        // to the last changed row and includes the unmarked rows in between.
        at(d, u"PunchHeight").number = 5000;
        at(d, u"PunchSpeed").number += 1000;
    }) << "v" << 6 << 0 << 0;
    // The new unlisted row arrives as one insertion and no dataChanged.
    QTest::newRow("a value without a row comes")
        << Change([](Document& d) { at(d, u"ServoType").choice = 1; }) << "v" << 0 << 1 << 0;
    // Changing only the value text of every row still needs one signal per group, since a
    // dataChanged range cannot span two parents.
    QTest::newRow("every value text") << none << "w" << -1 << 0 << 0;
}

void TestOverviewModel::refillTellsOnlyWhatDiffers()
{
    QFETCH(Change, change);
    QFETCH(QString, value);
    QFETCH(int, changedRows);
    QFETCH(int, inserted);
    QFETCH(int, removed);

    const Document factory = freshDocument();
    Document current = factory;
    OverviewModel model;
    fill(model, current, factory);
    // The top level holds exactly one row per group, with no rows outside a group.
    QCOMPARE(model.rowCount(), OverviewGroupCount);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy rowsInserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowsRemoved(&model, &QAbstractItemModel::rowsRemoved);
    change(current);
    fill(model, current, factory, false, value);
    // A refill never resets the model, so views keep their expansion and selection.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(rowsInserted.size(), inserted);
    QCOMPARE(rowsRemoved.size(), removed);
    if (changedRows < 0) {
        // One signal per group.
        QCOMPARE(dataChanged.size(), OverviewGroupCount);
    } else {
        QCOMPARE(dataChanged.size(), changedRows ? 1 : 0);
        if (changedRows) {
            const auto from = dataChanged[0][0].value<QModelIndex>();
            const auto to = dataChanged[0][1].value<QModelIndex>();
            QCOMPARE(to.row() - from.row() + 1, changedRows);
            // The signal ends at the last column, so marks shown in every column are repainted.
            QCOMPARE(to.column(), OverviewModel::ColumnCount - 1);
        }
    }
    // Back to the factory values: the value without a row leaves again.
    rowsRemoved.clear();
    // Refilling with the factory values must remove exactly as many rows as the edit inserted,
    // which is one in the ServoType case and none in the others.
    fill(model, factory, factory, false, value);
    QCOMPARE(rowsRemoved.size(), inserted);
    QVERIFY(!model.anyChanged());
}

void TestOverviewModel::filter_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("onlyChanged");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("groups");

    const Change none = [](Document&) {};
    // Two values with rows in different groups plus ServoType, which has none, so "only changed"
    // must show an unlisted row too.
    const Change some = [](Document& d) {
        at(d, u"JogSpeedLow").number += 1000;
        at(d, u"FollowGain").number += 1000;
        at(d, u"ServoType").choice = 1;
    };
    QTest::newRow("row name") << none << "手动" << false << QStringList{"手动低速", "手动高速"}
                              << QStringList{"点动参数"};
    // Surrounding spaces are trimmed before matching.
    QTest::newRow("spaces around the text")
        << none << "  手动高速 " << false << QStringList{"手动高速"} << QStringList{"点动参数"};
    // The value of every row is "v", so "V" matching every row shows that the match ignores case.
    QTest::newRow("value, ignoring case")
        << none << "V" << false << QStringList() // every row: checked by count
        << QStringList();
    QTest::newRow("note") << none << "note of 网关" << false << QStringList{"网关"}
                          << QStringList{"网络参数"};
    // A match on a group header alone lets none of its rows through, and a group with no passing
    // row is hidden.
    QTest::newRow("group header matches nothing")
        << none << "工艺参数" << false << QStringList{} << QStringList{};
    QTest::newRow("nothing") << none << "没有这一行" << false << QStringList{} << QStringList{};
    QTest::newRow("only changed, nothing changed")
        << none << "" << true << QStringList{} << QStringList{};
    QTest::newRow("only changed") << some << "" << true
                                  << QStringList{"手动低速", "伺服类型", "下行跟随增益"}
                                  << QStringList{"点动参数", "机械参数", "高级随动参数"};
    QTest::newRow("only changed and a search")
        << some << "手动" << true << QStringList{"手动低速"} << QStringList{"点动参数"};
    // Without the "only changed" switch an unlisted row stays hidden even when the search names
    // it.
    QTest::newRow("value without a row hidden without the switch")
        << some << "伺服类型" << false << QStringList{} << QStringList{};
}

void TestOverviewModel::filter()
{
    QFETCH(Change, change);
    QFETCH(QString, search);
    QFETCH(bool, onlyChanged);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, groups);

    const Document factory = freshDocument();
    Document current = factory;
    change(current);
    OverviewModel model;
    fill(model, current, factory);
    OverviewFilterModel filter;
    filter.setSourceModel(&model);
    // Before any filter is set, exactly the table's rows pass; with this edit the unlisted
    // ServoType row exists in the model but is left out.
    QCOMPARE(rowNames(filter).size(), OverviewRowCount);
    QCOMPARE(groupNames(filter).size(), OverviewGroupCount);

    filter.setSearchText(search);
    filter.setOnlyChanged(onlyChanged);
    // The case-insensitive search is checked by count alone, since its expected lists are left
    // empty.
    if (rows.isEmpty() && search == QStringLiteral("V")) {
        QCOMPARE(rowNames(filter).size(), OverviewRowCount);
    } else {
        QCOMPARE(rowNames(filter), rows);
        QCOMPARE(groupNames(filter), groups);
    }
    // Clearing brings back the whole list, values untouched.
    filter.setSearchText(QString());
    filter.setOnlyChanged(false);
    QCOMPARE(rowNames(filter).size(), OverviewRowCount);
    QCOMPARE(groupNames(filter).size(), OverviewGroupCount);
    // Filtering never alters the source: the value column still shows the text that fill gave it.
    QCOMPARE(findRow(model, QStringLiteral("穿孔高度")).siblingAtColumn(1).data().toString(),
             QStringLiteral("v"));
}

// A refill under "only changed" shows the rows that became changed and their
// groups, and hides those that no longer are.
void TestOverviewModel::filterFollowsNewMarks()
{
    const Document factory = freshDocument();
    OverviewModel model;
    fill(model, factory, factory);
    OverviewFilterModel filter;
    filter.setSourceModel(&model);
    // With only factory values no row is marked, so the switch hides every row and group.
    filter.setOnlyChanged(true);
    QCOMPARE(rowNames(filter), QStringList{});

    Document current = factory;
    at(current, u"EdgeSensitive").number += 1000;
    current.boot.style = ScreenStyle::Picture;
    // The refill happens under an active filter, which must re-evaluate the new marks without
    // being set again.
    fill(model, current, factory);
    // The boot-screen group comes first because groups appear in table order, and each group
    // appears only because a row in it became changed.
    QCOMPARE(groupNames(filter), (QStringList{"开机画面", "寻边参数"}));
    QCOMPARE(rowNames(filter).size(), 2);
    QVERIFY(rowNames(filter).contains(QStringLiteral("入边敏感")));

    // Back at the factory values, both the rows and their now-empty groups must disappear.
    fill(model, factory, factory);
    QCOMPARE(rowNames(filter), QStringList{});
    QCOMPARE(groupNames(filter), QStringList{});
}

QTEST_MAIN(TestOverviewModel)
#include "tst_overviewmodel.moc"
