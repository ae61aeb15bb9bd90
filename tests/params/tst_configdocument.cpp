// The document and the image it makes: an image made into a document (as a
// build starts from it, directly or through its JSON dump) and made back
// gives the same bytes; the settings file's document with an engineer's edits
// gives the committed golden image; what a save does not write comes from
// the image object the document keeps; a full save with an invalid address
// is refused and names it.

#include "TestImages.h"
#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "image/CfgHMK725.h"
#include "params/ConfigBuilder.h"
#include "params/ConfigDocument.h"
#include "params/ConfigOpener.h"
#include "params/ImageFields.h"
#include "params/ImageTemplate.h"
#include "params/ParamCatalogue.h"

#include <QFile>
#include <QTest>

using namespace hmk;

namespace {

const QString DataDir = QStringLiteral(HMK_TEST_DATA_DIR "/tool");

QByteArray goldenImage()
{
    QFile golden(DataDir + QStringLiteral("/golden.hkf"));
    return golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
}

ParamValue& at(ParamValues& values, QStringView name)
{
    const ParamEntry* entry = findParam(name);
    Q_ASSERT(entry);
    return values[paramIndex(*entry)];
}

// A title face this machine draws, or "" when it has none of them.
QString someFace()
{
    for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei"),
                                QStringLiteral("DejaVu Sans")})
        if (!installedFaceName(face).isEmpty())
            return installedFaceName(face);
    return {};
}

// What the window saves after the page and the values were set so: its
// image object fresh, or holding an earlier save of the run.
QByteArray windowSave(const ParamValues& values, BootScreenModel& boot, THMK725ConfigData& config)
{
    if (ExportConfig(QStringLiteral("run1.hkf"), values, boot, config) != ExportResult::Built)
        return {};
    return config.bytes();
}

QByteArray titlesImage()
{
    BootScreenModel boot;
    boot.setNotEnableParam(false);
    boot.setUseDefaultScreen(false);
    boot.setMainTitle(QStringLiteral("等离子切割"));
    boot.setSubTitle(QStringLiteral("Line 2"));
    boot.setMainFontList(someFace());
    boot.cbFontMainChange();
    ParamValues values = formValues();
    at(values, u"PunchHeight").number = 4250;
    at(values, u"IPAddress").text = QStringLiteral("10.1.1.20");
    THMK725ConfigData config;
    return windowSave(values, boot, config);
}

// A boot-screen-only save after a full one in the same run: the parameter
// block is the full save's.
QByteArray screenOnlyAfterFullSave()
{
    BootScreenModel boot;
    boot.setNotEnableParam(false);
    ParamValues values = formValues();
    at(values, u"FollowSpeed").number = 88000;
    THMK725ConfigData config;
    windowSave(values, boot, config);
    boot.setNotEnableParam(true);
    boot.setUseDefaultScreen(false);
    boot.setSubTitle(QStringLiteral("只有画面"));
    at(values, u"FollowSpeed").number = 1000;
    return windowSave(values, boot, config);
}

QByteArray bytesOf(const Expected<ImageBytes>& image)
{
    return image ? imageByteArray(*image) : QByteArray();
}

} // namespace

class TestConfigDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void imageGivesItsBytesBack_data();
    void imageGivesItsBytesBack();
    void settingsDocumentGivesTheGoldenImage();
    void saveWritesOverTheKeptImage();
    void invalidAddressRefusesFullSave_data();
    void invalidAddressRefusesFullSave();
    void openingKeepsWhatTheImageLacks();
};

void TestConfigDocument::initTestCase()
{
    QVERIFY2(!goldenImage().isEmpty(), "golden.hkf is missing");
}

void TestConfigDocument::imageGivesItsBytesBack_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("golden picture image") << goldenImage();
    // Title texts behind a picture: only the kept image object has them.
    QTest::newRow("picture over stored titles") << builtImage().bytes();
    QTest::newRow("titles in a face of their own") << titlesImage();
    QTest::newRow("boot screen only after a full save") << screenOnlyAfterFullSave();
}

void TestConfigDocument::imageGivesItsBytesBack()
{
    QFETCH(QByteArray, image);
    QCOMPARE(image.size(), layout::ImageSize);

    const Document document = templateDocument(image);
    const QByteArray direct = bytesOf(documentImage(document));
    QString difference = firstDifference(direct, image);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Through the JSON of a dump: the template gives values, not the name,
    // which a build takes from the file it writes.
    const QString json = dumpJson(imageFields(reinterpret_cast<const quint8*>(image.constData())),
                                  QString::fromLatin1(describe(ImageCheck::Ok)));
    QString error;
    const QByteArray fromJson = imageFromDumpJson(json.toUtf8(), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Document jsonDocument = templateDocument(fromJson);
    jsonDocument.configName = document.configName;
    difference = firstDifference(bytesOf(documentImage(jsonDocument)), image);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConfigDocument::settingsDocumentGivesTheGoldenImage()
{
    const IniFileLoad ini = IniFile::load(DataDir + QStringLiteral("/golden.ini"));
    QVERIFY2(loadedFile(ini), qPrintable(ini ? QString() : ini.error().message));
    QStringList messages;
    Expected<Document> document =
        settingsDocument(loadedFile(ini), true, [&](const QString& m) { messages << m; });
    QVERIFY2(document, qPrintable(document ? QString() : document.error().message));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));

    // The edits of the golden image, made on the document; the picture is
    // imported through the page's model, as the window imports it.
    at(document->params, u"PunchSpeed").number = 16300;
    at(document->params, u"LeadScrewThread").number = 1;
    at(document->params, u"CyrusCoordinate").number = -1500;
    at(document->params, u"FollowType").choice = 2;
    at(document->params, u"Gateway").text = QStringLiteral("192.168.1.254");
    BootScreenModel boot;
    applyBootState(boot, document->boot);
    boot.setStyleIndex(1);
    const PictureResult picture = boot.LoadLogoPicture(DataDir + QStringLiteral("/golden.bmp"));
    QVERIFY(picture);
    QCOMPARE(*picture, PictureImport::Loaded);
    document->boot = bootStateOf(boot);
    document->configName = QStringLiteral("golden");

    const QString difference = firstDifference(bytesOf(documentImage(*document)), goldenImage());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConfigDocument::saveWritesOverTheKeptImage()
{
    // A titles save, then a picture save in the same run: the picture save
    // leaves the title texts and the name where the first one put them.
    const QByteArray first = titlesImage();
    Document document = templateDocument(first);
    std::copy(first.cbegin(), first.cend(), document.kept.begin());
    document.configName.clear();
    document.boot.style = ScreenStyle::Picture;
    document.boot.picture = QByteArray(layout::LogoPixelFontsSize, '\x0F');
    const QByteArray second = bytesOf(documentImage(document));
    QCOMPARE(second.size(), layout::ImageSize);
    const auto* data = reinterpret_cast<const quint8*>(second.constData());
    QVERIFY(VerifyImage(data));
    QVERIFY(storesStyle(data, ScreenStyle::Picture));
    QCOMPARE(configNameFromImage(data), QStringLiteral("run1"));
    QCOMPARE(storedText(data, layout::Logo1Len, layout::Logo1Desc, layout::TitleRoom),
             QStringLiteral("等离子切割"));
    QCOMPARE(second.mid(layout::LogoPixelFonts, layout::LogoPixelFontsSize), document.boot.picture);
}

void TestConfigDocument::invalidAddressRefusesFullSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("address part above 254") << QStringLiteral("IPAddress") << "10.1.1.255";
    QTest::newRow("mask of three parts") << QStringLiteral("SubnetMask") << "255.255.0";
    QTest::newRow("gateway with a blank") << QStringLiteral("Gateway") << "10.1.1. 1";
}

void TestConfigDocument::invalidAddressRefusesFullSave()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Document document = templateDocument(goldenImage());
    document.boot.notEnableParam = false;
    at(document.params, name).text = text;

    const Expected<ImageBytes> refused = documentImage(document);
    QVERIFY(!refused);
    QCOMPARE(refused.error().message, translated(NetAddressInvalidMessage));
    QCOMPARE(refused.error().reason, QStringLiteral("%1 \"%2\"").arg(name, text));

    // Setting the boot screen only writes no address: the parameter block
    // stays what the kept image holds.
    document.boot.notEnableParam = true;
    const QByteArray screenOnly = bytesOf(documentImage(document));
    QCOMPARE(screenOnly.size(), layout::ImageSize);
    QCOMPARE(screenOnly.mid(layout::ParamBlock.start, layout::ParamBlock.size),
             goldenImage().mid(layout::ParamBlock.start, layout::ParamBlock.size));
}

void TestConfigDocument::openingKeepsWhatTheImageLacks()
{
    // A boot-screen-only image opened onto a window keeps the window's
    // parameters and image object, and takes the image's name.
    Expected<Document> current = settingsDocument(nullptr, true, {});
    QVERIFY(current);
    at(current->params, u"PunchHeight").number = 1230;
    current->kept.fill(0x11);
    const QByteArray image = screenOnlyAfterFullSave();
    const Document opened =
        openedDocument(*current, reinterpret_cast<const quint8*>(image.constData()));
    QVERIFY(opened.boot.notEnableParam);
    QCOMPARE(opened.boot.subTitle, QStringLiteral("只有画面"));
    QCOMPARE(opened.params[paramIndex(*findParam(u"PunchHeight"))].number, 1230);
    QCOMPARE(opened.kept, current->kept);
    QCOMPARE(opened.configName, QStringLiteral("run1"));
}

QTEST_MAIN(TestConfigDocument)
#include "tst_configdocument.moc"
