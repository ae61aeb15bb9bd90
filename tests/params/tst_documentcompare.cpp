// Comparing documents: the three sources of the other document (settings
// file factory and last, a .hkf file with and without parameters, a file
// that fails its check), a difference in each kind of parameter and in each
// boot-screen item, the picture's pixel count, and the limits behind the
// overview's out-of-range mark.

#include "TestFiles.h"
#include "bootscreen/BootScreenModel.h"
#include "params/ConfigBuilder.h"
#include "params/DocumentCompare.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace hmk;

// Registering BootItem and ParamValue as metatypes lets them serve as QTest data columns, which
// addColumn and QFETCH need for the bootItemDifference and parameterDifference rows.
Q_DECLARE_METATYPE(hmk::BootItem)
Q_DECLARE_METATYPE(hmk::ParamValue)

namespace {

// Finds the named parameter's catalogue entry, turns it into an index with paramIndex and returns
// that value slot, so a test can set one parameter by name; every name the tests pass is one the
// catalogue holds.
ParamValue& at(ParamValues& values, QStringView name)
{
    return values[paramIndex(*findParam(name))];
}

// Read-only twin of the overload above, for checking values in a const Document.
const ParamValue& at(const ParamValues& values, QStringView name)
{
    return values[paramIndex(*findParam(name))];
}

// A newly opened window's document: the form values plus a default-constructed boot screen. Most
// tests use it as "ours" and change a copy of it to make "theirs".
Document freshDocument()
{
    BootScreenModel boot;
    return documentOf(formValues(), boot);
}

// Settings whose factory and last sections differ from the form values and
// from each other. A fresh window's default-screen switch is already on, so
// the factory DefaultTitle=1 keeps the title just read instead of putting
// the default one in.
IniFile settings()
{
    // The factory and last PunchHeight, 4.5 and 6.25, come back in settingsSources as 4500 and
    // 6250, so a numeric parameter is held in thousandths.
    return IniFile::fromBytes(QStringLiteral("[LogoDef]\nNotEnableParam=0\nMainTitle=出厂\n"
                                             "DefaultTitle=1\n"
                                             "[Logo]\nMainTitle=上次\nDefaultTitle=0\n"
                                             "[TechnicsDef]\nPunchHeight=4.5\n"
                                             "[Technics]\nPunchHeight=6.25\n")
                                  .toUtf8());
}

// Saves `values` and `boot` the way the window does.
QByteArray savedImage(const ParamValues& values, BootScreenModel& boot)
{
    // ExportConfig fills config the way a save does; any result other than Built gives an empty
    // array instead of the image.
    THMK725ConfigData config;
    if (ExportConfig(QStringLiteral("cmp.hkf"), values, boot, config) != ExportResult::Built)
        return {};
    return config.bytes();
}

// Keeps the order compareDocuments returned, so comparing whole lists checks both which items
// differ and in what order.
QStringList names(const QList<Difference>& diffs)
{
    QStringList list;
    for (const Difference& d : diffs)
        list << d.name;
    return list;
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data feeds rows to the slot of the
// same name without that ending.
class TestDocumentCompare : public QObject
{
    Q_OBJECT

private slots:
    void settingsSources();
    void noSettingsFileIsTheFreshWindow();
    void fileWithParameters();
    void fileWithoutParametersComparesBootScreenOnly();
    void failingFileComparesNothing_data();
    void failingFileComparesNothing();
    void parameterDifference_data();
    void parameterDifference();
    void differencesInCatalogueOrder();
    void bootItemDifference_data();
    void bootItemDifference();
    void pictureDiffersInOnePixel();
    void applyBootStateReproducesTheState();
    void limits_data();
    void limits();
};

// One IniFile read twice: true takes the factory sections (the Def ones), false the last ones, and
// the show callback collects any messages the loader raises.
void TestDocumentCompare::settingsSources()
{
    const IniFile ini = settings();
    QStringList messages;
    const auto show = [&](const QString& m) { messages << m; };

    const Expected<Document> factory = settingsDocument(&ini, true, show);
    QVERIFY(factory);
    QCOMPARE(at(factory->params, u"PunchHeight").number, 4500);
    QCOMPARE(factory->boot.useDefaultScreen, true);
    QCOMPARE(factory->boot.mainTitle, QStringLiteral("出厂"));
    // Keys the file lacks give their loader defaults, not the form values.
    QCOMPARE(at(factory->params, u"FollowLevel").number, 5000);
    QCOMPARE(at(factory->params, u"IntelligentCheck").choice, 0);

    const Expected<Document> last = settingsDocument(&ini, false, show);
    QVERIFY(last);
    QCOMPARE(at(last->params, u"PunchHeight").number, 6250);
    QCOMPARE(last->boot.useDefaultScreen, false);
    QCOMPARE(last->boot.mainTitle, QStringLiteral("上次"));
    // The check covers both loads, since both report through the same show.
    QVERIFY(messages.isEmpty());

    // contains rather than an exact list, because other keys also differ between loader defaults
    // and the two sections.
    const QList<Difference> diffs = compareDocuments(*factory, *last);
    QVERIFY(names(diffs).contains(QStringLiteral("PunchHeight")));
    QVERIFY(names(diffs).contains(QStringLiteral("MainTitle")));
}

void TestDocumentCompare::noSettingsFileIsTheFreshWindow()
{
    // With no settings file and no message callback, the factory document must equal a fresh
    // window's, down to having no differences at all.
    const Expected<Document> factory = settingsDocument(nullptr, true, {});
    QVERIFY(factory);
    QVERIFY(compareDocuments(freshDocument(), *factory).isEmpty());
    QCOMPARE(at(factory->params, u"FollowLevel").number, 13000);
}

void TestDocumentCompare::fileWithParameters()
{
    QTemporaryDir dir;
    ParamValues values = formValues();
    at(values, u"PunchHeight").number = 7250;
    at(values, u"ServoType").choice = 2;
    BootScreenModel boot;
    // With NotEnableParam off the saved image carries the parameters, so fileDocument reports
    // paramsIncluded. The next test leaves it on and gets the boot screen only.
    boot.setNotEnableParam(false);
    boot.setUseDefaultScreen(false);
    boot.setSubTitle(QStringLiteral("二号机"));
    const QString path = dir.filePath(QStringLiteral("m.hkf"));
    QVERIFY(writeAll(path, savedImage(values, boot)));

    const Document current = freshDocument();
    // fileDocument reads and checks the file at path against the current document; on failure
    // QVERIFY2 prints the error message.
    const Expected<OtherDocument> other = fileDocument(current, path);
    QVERIFY2(other, qPrintable(other ? QString() : other.error().message));
    QVERIFY(other->paramsIncluded);
    QVERIFY(other->note.isEmpty());
    const QList<Difference> diffs = compareDocuments(current, other->document);
    // Boot-screen differences come before parameter ones. PunchHeight shows ours 3000 as "3.00"
    // and theirs 7250 as "7.25". ServoType shows the text of choice 2, not its index.
    QCOMPARE(names(diffs),
             (QStringList{QStringLiteral("UseDefaultScreen"), QStringLiteral("SubTitle"),
                          QStringLiteral("PunchHeight"), QStringLiteral("ServoType")}));
    QCOMPARE(diffs[1].theirs, QStringLiteral("二号机"));
    QCOMPARE(diffs[2].ours, QStringLiteral("3.00"));
    QCOMPARE(diffs[2].theirs, QStringLiteral("7.25"));
    QCOMPARE(diffs[3].theirs, QStringLiteral("东元伺服"));
}

void TestDocumentCompare::fileWithoutParametersComparesBootScreenOnly()
{
    QTemporaryDir dir;
    ParamValues saved = formValues();
    at(saved, u"PunchHeight").number = 9000;
    BootScreenModel boot; // a fresh page: only the boot screen is set
    QVERIFY(boot.notEnableParam());
    boot.setUseDefaultScreen(false);
    boot.setMainTitle(QStringLiteral("只有画面"));
    const QString path = dir.filePath(QStringLiteral("screen.hkf"));
    QVERIFY(writeAll(path, savedImage(saved, boot)));

    Document current = freshDocument();
    // The file holds 9000 but the window 1230. Since the file lacks parameters, the other document
    // takes the window's 1230.
    at(current.params, u"PunchHeight").number = 1230;
    const Expected<OtherDocument> other = fileDocument(current, path);
    QVERIFY(other);
    QVERIFY(!other->paramsIncluded);
    QVERIFY(!other->note.isEmpty());
    // The window keeps its parameters: the other document has them too.
    QCOMPARE(at(other->document.params, u"PunchHeight").number, 1230);
    // Passing paramsIncluded, which is false here, leaves parameters out of the comparison, so
    // only the two boot-screen items are listed.
    const QList<Difference> diffs =
        compareDocuments(current, other->document, other->paramsIncluded);
    QCOMPARE(names(diffs),
             (QStringList{QStringLiteral("UseDefaultScreen"), QStringLiteral("MainTitle")}));
}

void TestDocumentCompare::failingFileComparesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    BootScreenModel boot;
    QByteArray damaged = savedImage(formValues(), boot);
    // Flipping the lowest bit of the first parameter-field byte leaves the length intact, but the
    // block's stored checksum no longer matches.
    damaged[layout::ParameterFields] = char(damaged[layout::ParameterFields] ^ 1);
    QTest::newRow("damaged block") << damaged << QStringLiteral("块校验和不符");
    // 4095 bytes is one short of the 4096-byte image, so the size reason is reported instead of a
    // checksum.
    QTest::newRow("short file") << savedImage(formValues(), boot).left(4095)
                                << QStringLiteral("只有 4095 字节");
}

void TestDocumentCompare::failingFileComparesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.hkf"));
    QVERIFY(writeAll(path, bytes));

    // Both failures share the same message prefix and then add their own reason; the row's reason
    // is checked as a substring.
    const Expected<OtherDocument> other = fileDocument(freshDocument(), path);
    QVERIFY(!other);
    QVERIFY(other.error().message.startsWith(QStringLiteral("读取错误：CRC校验失败！")));
    QVERIFY2(other.error().message.contains(reason), qPrintable(other.error().message));

    // A path that does not exist fails too, with its own wording rather than the checksum one.
    const Expected<OtherDocument> missing = fileDocument(freshDocument(), dir.filePath("none.hkf"));
    QVERIFY(!missing);
    QVERIFY(missing.error().message.contains(QStringLiteral("文件不存在")));
}

void TestDocumentCompare::parameterDifference_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ParamValue>("value");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");

    // Each row's ParamValue holds number, choice and text, and parameterDifference copies only the
    // field of the parameter's kind. ours is the fresh window's display: PunchHeight 3500 shows as
    // "3.50", LeadScrewThread 1 as "0.001", and PulsePerRound 20000000 as "20,000" with a
    // thousands separator.
    QTest::newRow("two decimals") << "PunchHeight" << ParamValue{3500, -1, {}} << "3.00"
                                  << "3.50";
    QTest::newRow("one decimal") << "PunchSpeed" << ParamValue{16300, -1, {}} << "5.0"
                                 << "16.3";
    QTest::newRow("three decimals") << "LeadScrewThread" << ParamValue{1, -1, {}} << "5.000"
                                    << "0.001";
    QTest::newRow("whole, thousands") << "PulsePerRound" << ParamValue{20000000, -1, {}} << "10,000"
                                      << "20,000";
    QTest::newRow("negative coordinate") << "CyrusCoordinate" << ParamValue{-1500, -1, {}} << "0.00"
                                         << "-1.50";
    QTest::newRow("choice") << "FollowType" << ParamValue{0, 2, {}} << "直接切割"
                            << "渐进穿孔";
    // Choice -1 means no option is selected, and that displays as empty text.
    QTest::newRow("choice, none selected") << "NetEnable" << ParamValue{0, -1, {}} << "开启"
                                           << "";
    QTest::newRow("address") << "Gateway" << ParamValue{0, -1, QStringLiteral("10.1.1.254")}
                             << "10.1.1.1"
                             << "10.1.1.254";
}

void TestDocumentCompare::parameterDifference()
{
    QFETCH(QString, name);
    QFETCH(ParamValue, value);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);

    // b differs from a in one field only, so exactly one difference is expected.
    const Document a = freshDocument();
    Document b = a;
    const ParamEntry& entry = *findParam(name);
    ParamValue& v = at(b.params, name);
    switch (entry.kind) {
    case ControlKind::Numeric:
        v.number = value.number;
        break;
    case ControlKind::Choice:
        v.choice = value.choice;
        break;
    case ControlKind::Address:
        v.text = value.text;
        break;
    }
    const QList<Difference> diffs = compareDocuments(a, b);
    QCOMPARE(diffs.size(), 1);
    // The difference points at the very catalogue entry, compared by address, not a copy of it.
    QCOMPARE(diffs[0].param, &entry);
    QCOMPARE(diffs[0].name, name);
    QCOMPARE(diffs[0].ours, ours);
    QCOMPARE(diffs[0].theirs, theirs);
    // The label comes without the trailing full-width colon a form label might carry.
    QVERIFY(!diffs[0].label.endsWith(QChar(u'：')));

    // Parameters left out: nothing differs.
    QVERIFY(compareDocuments(a, b, false).isEmpty());
}

void TestDocumentCompare::differencesInCatalogueOrder()
{
    const Document a = freshDocument();
    Document b = a;
    // IntegrationConstant's field lies after FollowLevel's in the image; the
    // catalogue has it second in its group.
    at(b.params, u"FollowLevel").number = 20000;
    at(b.params, u"IntegrationConstant").number = 7000000;
    at(b.params, u"PunchHeight").number = 5000;
    b.boot.subTitle = QStringLiteral("x");
    // The expected order is the boot screen first, then the catalogue order: IntegrationConstant
    // before FollowLevel, though the image has it later and the test set it second.
    QCOMPARE(names(compareDocuments(a, b)),
             (QStringList{QStringLiteral("SubTitle"), QStringLiteral("PunchHeight"),
                          QStringLiteral("IntegrationConstant"), QStringLiteral("FollowLevel")}));
}

void TestDocumentCompare::bootItemDifference_data()
{
    QTest::addColumn<BootItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("theirs");

    QTest::newRow("style") << BootItem::Style << "Style"
                           << "导入图片";
    QTest::newRow("default screen") << BootItem::UseDefaultScreen << "UseDefaultScreen"
                                    << "否";
    QTest::newRow("main title") << BootItem::MainTitle << "MainTitle"
                                << "新标题";
    QTest::newRow("main font") << BootItem::MainFont << "MainTitleFont"
                               << "黑体";
    QTest::newRow("sub title") << BootItem::SubTitle << "SubTitle"
                               << "新副标题";
    QTest::newRow("sub font") << BootItem::SubFont << "SubTitleFont"
                              << "楷体";
}

void TestDocumentCompare::bootItemDifference()
{
    QFETCH(BootItem, item);
    QFETCH(QString, name);
    QFETCH(QString, theirs);

    const Document a = freshDocument();
    Document b = a;
    // Each row changes one boot item only. Picture has no row here and is left untouched, since
    // pictureDiffersInOnePixel covers it.
    switch (item) {
    case BootItem::Style:
        b.boot.style = ScreenStyle::Picture;
        break;
    case BootItem::UseDefaultScreen:
        b.boot.useDefaultScreen = false;
        break;
    case BootItem::MainTitle:
        b.boot.mainTitle = theirs;
        break;
    case BootItem::MainFont:
        b.boot.mainFont = theirs;
        break;
    case BootItem::SubTitle:
        b.boot.subTitle = theirs;
        break;
    case BootItem::SubFont:
        b.boot.subFont = theirs;
        break;
    case BootItem::Picture:
        break;
    }
    const QList<Difference> diffs = compareDocuments(a, b);
    QCOMPARE(names(diffs), QStringList{name});
    // Boot-screen differences carry no parameter entry; bootItem says which item they are.
    QVERIFY(!diffs[0].param);
    QCOMPARE(diffs[0].bootItem, item);
    QCOMPARE(diffs[0].theirs, theirs);
    QVERIFY(!diffs[0].label.isEmpty());
}

void TestDocumentCompare::pictureDiffersInOnePixel()
{
    Document a = freshDocument();
    a.boot.style = ScreenStyle::Picture;
    a.boot.useDefaultScreen = false;
    // Picture style with the default screen off and an all-zero picture of full size, so that only
    // the next bit differs.
    a.boot.picture = QByteArray(layout::LogoPixelFontsSize, '\0');
    Document b = a;
    // Column 5, row 8 * 2 + 3.
    b.boot.picture[layout::BandSize * 2 + 5] = char(1 << 3);
    // One bit set in one byte counts as one pixel.
    const QList<Difference> diffs = compareDocuments(a, b);
    QCOMPARE(names(diffs), QStringList{QStringLiteral("Picture")});
    QCOMPARE(diffs[0].pixels, 1);

    // In title style the picture is not what the controller shows.
    a.boot.style = b.boot.style = ScreenStyle::Titles;
    QVERIFY(compareDocuments(a, b).isEmpty());
}

void TestDocumentCompare::applyBootStateReproducesTheState()
{
    // Taking items in through the page's setters ends in the state taken,
    // with its reactions: a picture locks the switch off.
    BootScreenState picture;
    picture.style = ScreenStyle::Picture;
    picture.useDefaultScreen = false;
    picture.mainTitle = QStringLiteral("甲");
    picture.subTitle = QStringLiteral("乙");
    // A non-zero fill, so comparing back.picture checks the bytes survive, not only the size.
    picture.picture = QByteArray(layout::LogoPixelFontsSize, '\x55');
    BootScreenModel boot;
    applyBootState(boot, picture);
    const BootScreenState back = bootStateOf(boot);
    QCOMPARE(back.style, ScreenStyle::Picture);
    QCOMPARE(back.useDefaultScreen, false);
    QCOMPARE(back.mainTitle, picture.mainTitle);
    QCOMPARE(back.picture, picture.picture);
    // The setters' reaction shows too: in picture style the default-screen switch cannot be turned
    // on.
    QVERIFY(!boot.useDefaultEnabled());

    // Switching the default screen on brings the default titles with it.
    BootScreenModel titles;
    // def is taken before the changes, so it holds the switch on and the default titles.
    BootScreenState def = bootStateOf(titles);
    titles.setUseDefaultScreen(false);
    titles.setMainTitle(QStringLiteral("旧"));
    // Applying only UseDefaultScreen from def turns the switch on, and that brings
    // DefaultMainTitle in over the title set above.
    applyBootItem(titles, BootItem::UseDefaultScreen, def);
    QCOMPARE(titles.mainTitle(), DefaultMainTitle);
}

void TestDocumentCompare::limits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("text");

    // PunchHeight's limits are 200 to 10000 in thousandths. 50000 lies outside, while 10000 equals
    // the maximum and counts as inside.
    QTest::newRow("above max") << "PunchHeight" << qint64(50000) << true << "0.20 ～ 10.00";
    QTest::newRow("at max") << "PunchHeight" << qint64(10000) << false << "0.20 ～ 10.00";
    // 99000 is 99 in thousandths, below MaxRPM's minimum of 100.
    QTest::newRow("below min") << "MaxRPM" << qint64(99000) << true << "100 ～ 9,000";
    // An entry without limits is never outside, and its text is not checked because limits skips
    // limitsText when hasLimits is false.
    QTest::newRow("no limits") << "CyrusCoordinate" << qint64(-99999000) << false << "";
    // The minimum itself, here 0, counts as inside, the same as at the maximum.
    QTest::newRow("zero min") << "PunchDelay" << qint64(0) << false << "0 ～ 9,999";
}

void TestDocumentCompare::limits()
{
    QFETCH(QString, name);
    QFETCH(qint64, value);
    QFETCH(bool, outside);
    QFETCH(QString, text);
    const ParamEntry& entry = *findParam(name);
    QCOMPARE(outsideLimits(entry, value), outside);
    if (entry.hasLimits())
        QCOMPARE(limitsText(entry), text);
}

QTEST_MAIN(TestDocumentCompare)
#include "tst_documentcompare.moc"
