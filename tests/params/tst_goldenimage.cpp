// The builder against a committed image. The settings of golden.ini, a few
// values changed as an engineer changes them and the picture golden.bmp,
// saved as golden.hkf, must give tests/data/tool/golden.hkf byte for byte:
// the header, every field's stored form, the untouched bytes between them
// and the three checksums. A picture boot screen keeps the fonts of the
// machine out of it. golden-dump.txt beside it is the same image in words.

#include "TestImages.h"
#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"
#include "params/ConfigBuilder.h"
#include "params/IniFile.h"
#include "params/ParamValues.h"
#include "params/SettingsLoader.h"

#include <QFile>
#include <QTest>

using namespace hmk;

namespace {

const QString DataDir = QStringLiteral(HMK_TEST_DATA_DIR "/tool");

ParamValue& at(ParamValues& values, const char* name)
{
    const ParamEntry* entry = findParam(QString::fromLatin1(name));
    Q_ASSERT(entry);
    return values[paramIndex(*entry)];
}

} // namespace

class TestGoldenImage : public QObject
{
    Q_OBJECT
private slots:
    void builderGivesTheCommittedImage();
};

void TestGoldenImage::builderGivesTheCommittedImage()
{
    QFile golden(DataDir + QStringLiteral("/golden.hkf"));
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QByteArray expected = golden.readAll();
    QCOMPARE(expected.size(), layout::ImageSize);
    QCOMPARE(checkImage(expected), ImageCheck::Ok);

    const IniFileLoad ini = IniFile::load(DataDir + QStringLiteral("/golden.ini"));
    QVERIFY2(loadedFile(ini), qPrintable(ini.errorMessage()));
    BootScreenModel boot;
    ParamValues values = formValues();
    QStringList messages;
    const SettingsLoad load = LoadSettings(*loadedFile(ini), true, boot, values,
                                           [&](const QString& m) { messages << m; });
    QVERIFY2(load, qPrintable(load.errorMessage()));
    QVERIFY(load->paramsRead);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));

    // A value at a field's finest step, a negative coordinate, a choice and
    // an address, as the fields hold them.
    at(values, "PunchSpeed").number = 16300;
    at(values, "LeadScrewThread").number = 1;
    at(values, "CyrusCoordinate").number = -1500;
    at(values, "FollowType").choice = 2;
    at(values, "Gateway").text = QStringLiteral("192.168.1.254");
    boot.setStyleIndex(1);
    const PictureResult picture = boot.LoadLogoPicture(DataDir + QStringLiteral("/golden.bmp"));
    QVERIFY(picture == PictureImport::Loaded);

    THMK725ConfigData config;
    QCOMPARE(ExportConfig(QStringLiteral("golden.hkf"), values, boot, config), ExportResult::Built);
    const QString difference = firstDifference(config.bytes(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestGoldenImage)
#include "tst_goldenimage.moc"
