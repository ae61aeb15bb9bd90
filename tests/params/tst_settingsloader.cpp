// Reading the settings file into the boot-screen page and the parameters:
// which section each key comes from, the order that decides the titles, the
// picture branch and its messages, the parameter defaults, and the hints.

#include "bootscreen/BootScreenModel.h"
#include "params/IniFile.h"
#include "params/SettingsLoader.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

// Passes the text to the parser as UTF-8 bytes, so the Chinese titles and hints in these tests
// arrive the way a settings file on disk would hold them.
IniFile ini(const QString& text)
{
    return IniFile::fromBytes(text.toUtf8());
}

// Dereferences the catalogue lookup without a check, so the name must be a parameter the catalogue
// knows.
ParamValue& at(ParamValues& values, QStringView name)
{
    return values[paramIndex(*findParam(name))];
}

// Values no settings file of these tests holds, to see what loading left.
ParamValues sentinelValues()
{
    ParamValues values = formValues();
    // All three fields are set whatever the parameter's kind, so a later check can look at
    // whichever field that kind uses.
    for (ParamValue& v : values) {
        v.number = 777000;
        v.choice = 1;
        v.text = QStringLiteral("1.2.3.4");
    }
    return values;
}

// The outcome of one load: the loader's result, which the tests dereference for paramsRead or
// inspect for an error, plus every message the loader reported, in order.
struct Load
{
    SettingsLoad result = SettingsRead{};
    QStringList messages;
};

// Captures the returned Load by reference in the callback, so each message the loader reports
// while it runs lands in the same object whose result is then filled in.
Load load(const IniFile& file, bool factory, BootScreenModel& boot, ParamValues& values)
{
    Load l;
    l.result = LoadSettings(file, factory, boot, values,
                            [&](const QString& message) { l.messages << message; });
    return l;
}

// NotEnableParam=0 in the factory section lets the loader go on to read the parameters (with 1 it
// stops after the boot screen). Tests append further LogoDef keys or new sections after it.
const QString FullSave = QStringLiteral("[LogoDef]\nNotEnableParam=0\n");

} // namespace

class TestSettingsLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parameterValue_data();
    void parameterValue();
    void missingKeysGiveLoaderDefaults();
    void notEnableParamKeepsEveryParameter();
    void switchesComeOnlyFromFactorySection();
    void defaultTitleOrder_data();
    void defaultTitleOrder();
    void fontsFromTheirLists();
    void missingPictureIsReportedAndLoadingGoesOn_data();
    void missingPictureIsReportedAndLoadingGoesOn();
    void picturesThatExist();
    void hints();
    void englishHints_data();
    void englishHints();

private:
    // The first installed font family, or empty when the machine has none; the cases that need a
    // real font skip themselves on empty.
    QString installedFamily_;
};

void TestSettingsLoader::initTestCase()
{
    // Settings-file numbers are read with the user's decimal separator.
    QLocale::setDefault(QLocale::c());
    // Only the cases that name an installed font need one; the others run
    // on a machine without fonts too.
    const QStringList families = QFontDatabase::families();
    if (!families.isEmpty())
        installedFamily_ = families.first();
}

// Each row adds one key line under one section after FullSave; factory chooses whether the "…Def"
// sections or the last-saved ones are read. Numbers are compared in thousandths, so
// PunchSpeed=16.3 is expected as 16300. Only the column matching the parameter's kind is checked;
// the others hold filler.
void TestSettingsLoader::parameterValue_data()
{
    QTest::addColumn<bool>("factory");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");

    QTest::newRow("decimal") << true << "TechnicsDef"
                             << "PunchSpeed=16.3"
                             << "PunchSpeed" << 16300LL << -1 << "";
    // 3.456 is rounded to the field's two decimals, 3.46, then scaled by 1000 to 3460.
    QTest::newRow("decimal rounded to the field") << true << "TechnicsDef"
                                                  << "PunchHeight=3.456"
                                                  << "PunchHeight" << 3460LL << -1 << "";
    QTest::newRow("not limited") << true << "TechnicsDef"
                                 << "PunchHeight=50"
                                 << "PunchHeight" << 50000LL << -1 << "";
    QTest::newRow("negative coordinate") << true << "TechnicsDef"
                                         << "CyrusCoordinate=-1.5"
                                         << "CyrusCoordinate" << -1500LL << -1 << "";
    // With the C locale the comma is no decimal point, so "3,5" is unreadable and PunchHeight
    // takes 3000, the same value the row with no Technics key gets.
    QTest::newRow("comma is no decimal point") << true << "TechnicsDef"
                                               << "PunchHeight=3,5"
                                               << "PunchHeight" << 3000LL << -1 << "";
    // 0x20 is read as the whole number 32, scaled to 32000.
    QTest::newRow("hexadecimal whole") << true << "ORGDef"
                                       << "ORGSpeed=0x20"
                                       << "ORGSpeed" << 32000LL << -1 << "";
    // An unreadable value gives the parameter's default, 200000 for MoveSpeed.
    QTest::newRow("unreadable whole") << true << "SpeedDef"
                                      << "MoveSpeed=fast"
                                      << "MoveSpeed" << 200000LL << -1 << "";
    QTest::newRow("hidden parameter") << true << "FollowDef"
                                      << "IntegrationConstant=7000"
                                      << "IntegrationConstant" << 7000000LL << -1 << "";
    // Choices are limited to their range: 7 becomes ServoType's last index, 2, and -5 is raised to
    // -1.
    QTest::newRow("choice above last") << true << "MachineDef"
                                       << "ServoType=7"
                                       << "ServoType" << 0LL << 2 << "";
    QTest::newRow("choice below -1") << true << "AlarmDef"
                                     << "LimitAlarm=-5"
                                     << "LimitAlarm" << 0LL << -1 << "";
    QTest::newRow("address text") << true << "NetDef"
                                  << "Gateway=192.168.1.1"
                                  << "Gateway" << 0LL << -1 << "192.168.1.1";
    QTest::newRow("address not checked") << true << "NetDef"
                                         << "IPAddress=+1.1.1.1"
                                         << "IPAddress" << 0LL << -1 << "+1.1.1.1";
    QTest::newRow("last saved section") << false << "Technics"
                                        << "PunchHeight=4.5"
                                        << "PunchHeight" << 4500LL << -1 << "";
    QTest::newRow("last saved ignores factory section") << false << "TechnicsDef"
                                                        << "PunchHeight=4.5"
                                                        << "PunchHeight" << 3000LL << -1 << "";
    QTest::newRow("factory ignores last saved section") << true << "Calibrate"
                                                        << "IntelligentCheck=1"
                                                        << "IntelligentCheck" << 0LL << 0 << "";
}

void TestSettingsLoader::parameterValue()
{
    QFETCH(bool, factory);
    QFETCH(QString, section);
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(qint64, number);
    QFETCH(int, choice);
    QFETCH(QString, text);

    BootScreenModel boot;
    ParamValues values = formValues();
    const Load l = load(ini(FullSave + QStringLiteral("[%1]\n%2\n").arg(section, line)), factory,
                        boot, values);
    // The result is dereferenced without a check, so a failed load would stop the case here rather
    // than compare values.
    QVERIFY(l.result->paramsRead);
    const ParamValue& v = at(values, name);
    // Compares only the field that this parameter's kind stores; the other two columns of the row
    // are never read.
    switch (findParam(name)->kind) {
    case ControlKind::Numeric:
        QCOMPARE(v.number, number);
        break;
    case ControlKind::Choice:
        QCOMPARE(v.choice, choice);
        break;
    case ControlKind::Address:
        QCOMPARE(v.text, text);
        break;
    }
}

// The three parameters whose loader default is not the form value show
// which default a missing key gives.
void TestSettingsLoader::missingKeysGiveLoaderDefaults()
{
    BootScreenModel boot;
    ParamValues values = sentinelValues();
    QVERIFY(load(ini(FullSave), true, boot, values).result->paramsRead);
    QCOMPARE(at(values, u"ZRange").number, 1000000); // 999.999 shown as 1,000.00
    QCOMPARE(at(values, u"FollowLevel").number, 5000);
    QCOMPARE(at(values, u"IntelligentCheck").choice, 0);
    QCOMPARE(at(values, u"SubnetMask").text, "255.255.255.0");
    QCOMPARE(at(values, u"LeadScrewThread").number, 5000);
    QCOMPARE(at(values, u"ReturnStayPosAfterORG").choice, 1);
    // Nothing keeps the sentinel: every parameter was read.
    for (const ParamEntry& e : catalogue()) {
        const ParamValue& v = values[paramIndex(e)];
        if (e.kind == ControlKind::Numeric)
            QVERIFY2(v.number != 777000, e.name);
        if (e.kind == ControlKind::Address)
            QVERIFY2(v.text != QStringLiteral("1.2.3.4"), e.name);
    }
}

// NotEnableParam=1 still reads the boot-screen keys (titles, font, UsePic=0 as style 0) but leaves
// every parameter untouched, even with a TechnicsDef line present, and the load still succeeds.
void TestSettingsLoader::notEnableParamKeepsEveryParameter()
{
    if (installedFamily_.isEmpty())
        QSKIP("no fonts installed");
    BootScreenModel boot;
    // Switched off first, so DefaultTitle=0 keeps the titles read rather than any default titles.
    boot.setUseDefaultScreen(false);
    ParamValues values = sentinelValues();
    const ParamValues before = values;
    const Load l = load(ini(QStringLiteral("[LogoDef]\nNotEnableParam=1\nMainTitle=abc\n"
                                           "SubTitle=def\nDefaultTitle=0\nUsePic=0\n"
                                           "MainTitleFont=%1\n"
                                           "[TechnicsDef]\nPunchHeight=4.5\n")
                                .arg(installedFamily_)),
                        true, boot, values);
    QVERIFY(l.result);
    QVERIFY(!l.result->paramsRead);
    QVERIFY(boot.notEnableParam());
    QCOMPARE(boot.mainTitle(), "abc");
    QCOMPARE(boot.subTitle(), "def");
    QCOMPARE(boot.mainFontName(), installedFamily_);
    QCOMPARE(boot.styleIndex(), 0);
    // Every index is compared field by field, so a single changed value in any of the three fields
    // fails the case.
    for (int i = 0; i < ParamCount; ++i) {
        QCOMPARE(values[i].number, before[i].number);
        QCOMPARE(values[i].choice, before[i].choice);
        QCOMPARE(values[i].text, before[i].text);
    }
}

// NotEnableParam and ChangePenColor are factory settings: reading the last
// saved values takes them from "LogoDef" too, never from "Logo".
void TestSettingsLoader::switchesComeOnlyFromFactorySection()
{
    BootScreenModel boot;
    ParamValues values = formValues();
    Load l = load(ini(QStringLiteral("[Logo]\nNotEnableParam=1\nChangePenColor=0\n"
                                     "[LogoDef]\nNotEnableParam=0\nChangePenColor=1\n"
                                     "[Technics]\nPunchHeight=4.5\n")),
                  false, boot, values);
    QVERIFY(l.result->paramsRead);
    QVERIFY(!boot.notEnableParam());
    QVERIFY(boot.changePenColor());
    QCOMPARE(at(values, u"PunchHeight").number, 4500);

    // Reuses the same boot model and values: now LogoDef says NotEnableParam=1, which stops the
    // parameters although Logo says 0.
    l = load(ini(QStringLiteral("[Logo]\nNotEnableParam=0\nChangePenColor=1\n"
                                "[LogoDef]\nNotEnableParam=1\nChangePenColor=0\n")),
             false, boot, values);
    QVERIFY(!l.result->paramsRead);
    QVERIFY(boot.notEnableParam());
    QVERIFY(!boot.changePenColor());
}

// The titles are set before the default-screen switch: switching it on
// replaces them by the default titles, a switch already on keeps them.
void TestSettingsLoader::defaultTitleOrder_data()
{
    QTest::addColumn<bool>("switchedOnBefore");
    QTest::addColumn<QString>("defaultTitle"); // the line, or "" for none
    QTest::addColumn<QString>("mainTitle");
    QTest::addColumn<QString>("subTitle");

    // The switch was on before loading and DefaultTitle=1 keeps it on, so nothing replaces the
    // titles just read.
    QTest::newRow("already on keeps the titles read") << true << "DefaultTitle=1"
                                                      << "abc"
                                                      << "def";
    QTest::newRow("switched on replaces them")
        << false << "DefaultTitle=1" << DefaultMainTitle << DefaultSubTitle;
    QTest::newRow("missing key is on") << false << "" << DefaultMainTitle << DefaultSubTitle;
    QTest::newRow("true is no integer, so on")
        << false << "DefaultTitle=true" << DefaultMainTitle << DefaultSubTitle;
    QTest::newRow("switched off keeps the titles read") << true << "DefaultTitle=0"
                                                        << "abc"
                                                        << "def";
}

void TestSettingsLoader::defaultTitleOrder()
{
    QFETCH(bool, switchedOnBefore);
    QFETCH(QString, defaultTitle);
    QFETCH(QString, mainTitle);
    QFETCH(QString, subTitle);

    BootScreenModel boot;
    // The switch's state before loading is what decides whether DefaultTitle=1 is a change that
    // brings in the default titles.
    boot.setUseDefaultScreen(switchedOnBefore);
    ParamValues values = formValues();
    // MainTitle and SubTitle come before the DefaultTitle line in the text; an empty defaultTitle
    // just leaves a blank line, so the key is missing.
    load(ini(QStringLiteral("[LogoDef]\nMainTitle=abc\nSubTitle=def\n%1\n").arg(defaultTitle)),
         true, boot, values);
    QCOMPARE(boot.mainTitle(), mainTitle);
    QCOMPARE(boot.subTitle(), subTitle);
}

// Each title edit takes the font its list shows; a font that is not
// installed leaves the list empty and the edit's font as it was.
void TestSettingsLoader::fontsFromTheirLists()
{
    if (installedFamily_.isEmpty())
        QSKIP("no fonts installed");
    BootScreenModel boot;
    // Taken before loading, so the sub-title edit can be shown to keep its previous font.
    const QString subFontBefore = boot.subTitleFont();
    ParamValues values = formValues();
    // factory is false, so the fonts come from the last-saved "Logo" section.
    load(ini(QStringLiteral("[Logo]\nMainTitleFont=%1\nSubTitleFont=No Such Face 42\n")
                 .arg(installedFamily_)),
         false, boot, values);
    QCOMPARE(boot.mainFontName(), installedFamily_);
    QCOMPARE(boot.mainTitleFont(), installedFamily_);
    // The uninstalled face leaves the list's name empty instead of holding the unknown name.
    QCOMPARE(boot.subFontName(), QString());
    QCOMPARE(boot.subTitleFont(), subFontBefore);
}

void TestSettingsLoader::missingPictureIsReportedAndLoadingGoesOn_data()
{
    QTest::addColumn<QString>("usePic");
    QTest::addColumn<QString>("picLine");
    QTest::addColumn<QString>("picFileName");

    // UsePic=5 is limited to the picture style, index 1, like UsePic=1.
    QTest::newRow("file gone") << "1"
                               << "PicFileName=/nonexistent/logo.bmp"
                               << "/nonexistent/logo.bmp";
    QTest::newRow("index limited to the picture") << "5"
                                                  << "PicFileName=/nonexistent/logo.bmp"
                                                  << "/nonexistent/logo.bmp";
    // An empty picLine leaves PicFileName missing; the picture style is still chosen and the same
    // message reported.
    QTest::newRow("no name") << "1"
                             << ""
                             << "";
}

void TestSettingsLoader::missingPictureIsReportedAndLoadingGoesOn()
{
    QFETCH(QString, usePic);
    QFETCH(QString, picLine);
    QFETCH(QString, picFileName);

    BootScreenModel boot;
    ParamValues values = formValues();
    // UsePic and PicFileName are appended under FullSave's LogoDef section, before TechnicsDef
    // starts.
    const Load l = load(ini(FullSave + QStringLiteral("UsePic=%1\n%2\n[TechnicsDef]\n"
                                                      "PunchHeight=4.5\n")
                                           .arg(usePic, picLine)),
                        true, boot, values);
    // Exactly one message is expected, the missing-picture one; the load still succeeds and reads
    // the parameters.
    QCOMPARE(boot.styleIndex(), 1);
    QCOMPARE(boot.picFileName(), picFileName);
    QCOMPARE(l.messages, QStringList{translated(MissingPictureMessage)});
    QVERIFY(l.result);
    QVERIFY(l.result->paramsRead);
    QCOMPARE(at(values, u"PunchHeight").number, 4500);
}

void TestSettingsLoader::picturesThatExist()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    const QString small = dir.filePath(QStringLiteral("small.bmp"));
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    // good.bmp has the screen's size, small.bmp is a 100 by 32 crop of it, and broken.bmp is text
    // that no image reader takes.
    QImage picture(layout::ScreenWidth, layout::ScreenHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(good, "BMP"));
    QVERIFY(picture.copy(0, 0, 100, 32).save(small, "BMP"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a bitmap");
    file.close();

    const auto loadPicture = [&](const QString& path, BootScreenModel& boot, ParamValues& values) {
        return load(ini(FullSave + QStringLiteral("UsePic=1\nPicFileName=%1\n[TechnicsDef]\n"
                                                  "PunchHeight=4.5\n")
                                       .arg(path)),
                    true, boot, values);
    };

    {
        BootScreenModel boot;
        ParamValues values = formValues();
        const Load l = loadPicture(good, boot, values);
        QVERIFY(l.messages.isEmpty());
        QVERIFY(boot.hasPicture());
        QVERIFY(l.result->paramsRead);
    }
    {
        BootScreenModel boot;
        ParamValues values = formValues();
        const Load l = loadPicture(small, boot, values);
        // A picture of the wrong size is reported and dropped, but loading carries on to the
        // parameters.
        QCOMPARE(l.messages, QStringList{translated(WrongSizeMessage)});
        QVERIFY(!boot.hasPicture());
        QVERIFY(l.result->paramsRead);
    }
    {
        // An unreadable picture ends loading before the parameters.
        BootScreenModel boot;
        ParamValues values = formValues();
        const Load l = loadPicture(broken, boot, values);
        // The error message names the file, PunchHeight keeps its form value 3000 because the
        // parameters are never reached, and the file name was already stored before the read
        // failed.
        QVERIFY(!l.result);
        QVERIFY(l.result.error().message.contains(QStringLiteral("broken.bmp")));
        QCOMPARE(at(values, u"PunchHeight").number, 3000);
        QCOMPARE(boot.picFileName(), broken);
    }
}

void TestSettingsLoader::hints()
{
    const QHash<QString, QString> hints =
        LoadHints(ini(QStringLiteral("[LogoDef]\nMainTitleHint=main\nSubTitleHint=sub\n"
                                     "[TechnicsDef]\nPunchHeightHint=punch\n"
                                     "[Technics]\nCyrusCoordinateHint=not a factory section\n"
                                     "[MachineDef]\nServoTypeHint=never read\n"
                                     "[FollowDef]\nFollowLevelHint=level\n")));
    // 48 entries although the text gives only a few hints: each known stem gets one, empty when no
    // hint is found, as CyrusCoordinate shows for a hint in the non-factory "Technics" section.
    QCOMPARE(hints.size(), 48);
    QCOMPARE(hints.value(QStringLiteral("MainTitle")), "main");
    QCOMPARE(hints.value(QStringLiteral("SubTitle")), "sub");
    QCOMPARE(hints.value(QStringLiteral("PunchHeight")), "punch");
    QCOMPARE(hints.value(QStringLiteral("FollowLevel")), "level");
    QCOMPARE(hints.value(QStringLiteral("CyrusCoordinate")), QString());
    // ServoType has no entry at all, so it is not among the 48 stems despite the MachineDef line.
    QVERIFY(!hints.contains(QStringLiteral("ServoType")));
}

void TestSettingsLoader::englishHints_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("expected");

    // Base texts that hold only the Chinese hint; rows append an "_en" key or use them alone.
    const QString title = QStringLiteral("[LogoDef]\nMainTitleHint=主标题\n");
    const QString punch = QStringLiteral("[TechnicsDef]\nPunchHeightHint=穿孔高度\n");
    QTest::newRow("title English") << Language::English << title + "MainTitleHint_en=Main title\n"
                                   << "MainTitle"
                                   << "Main title";
    QTest::newRow("parameter English")
        << Language::English << punch + "PunchHeightHint_en=Pierce height\n"
        << "PunchHeight"
        << "Pierce height";
    // The key's position in the file does not matter: the English hint is found even when it comes
    // first.
    QTest::newRow("English before Chinese in the file")
        << Language::English
        << QStringLiteral("[TechnicsDef]\nPunchHeightHint_en=Pierce height\n"
                          "PunchHeightHint=穿孔高度\n")
        << "PunchHeight"
        << "Pierce height";
    QTest::newRow("English missing") << Language::English << title << "MainTitle"
                                     << "主标题";
    // An empty or blank English hint counts as missing and falls back to the Chinese one.
    QTest::newRow("English empty") << Language::English << punch + "PunchHeightHint_en=\n"
                                   << "PunchHeight"
                                   << "穿孔高度";
    QTest::newRow("English blank") << Language::English << punch + "PunchHeightHint_en=   \n"
                                   << "PunchHeight"
                                   << "穿孔高度";
    // The English key is looked for only in the same factory section as the Chinese hint.
    QTest::newRow("English in another section")
        << Language::English << punch + "[Technics]\nPunchHeightHint_en=Pierce height\n"
        << "PunchHeight"
        << "穿孔高度";
    QTest::newRow("both missing") << Language::English << QString() << "PunchHeight" << QString();
    QTest::newRow("Chinese ignores English")
        << Language::Chinese << title + "MainTitleHint_en=Main title\n"
        << "MainTitle"
        << "主标题";
    // Chinese never falls back to English, so the stem maps to an empty hint.
    QTest::newRow("Chinese missing, English there")
        << Language::Chinese << QStringLiteral("[TechnicsDef]\nPunchHeightHint_en=Pierce height\n")
        << "PunchHeight" << QString();
}

void TestSettingsLoader::englishHints()
{
    QFETCH(Language, language);
    QFETCH(QString, text);
    QFETCH(QString, stem);
    QFETCH(QString, expected);
    const QHash<QString, QString> hints = LoadHints(ini(text), language);
    // The number of entries stays 48 whatever the language and the text.
    QCOMPARE(hints.size(), 48);
    QCOMPARE(hints.value(stem), expected);
}

// Q_OBJECT is declared in this .cpp file, so the moc output must be included here for the slots to
// be found.
QTEST_MAIN(TestSettingsLoader)
#include "tst_settingsloader.moc"
