// Which files named from outside the window are configuration images: by
// their ".hkf" name or by the product tag their first bytes carry, never by
// reading what is no regular file.

#include "image/CfgHMK725.h"
#include "params/ConfigFileType.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace hmk;

namespace {

// A 4096-byte image as a save writes it.
QByteArray savedImage()
{
    THMK725ConfigData config;
    config.ExportHeadFile(QStringLiteral("station4.hkf"), false, false);
    config.ExportCRC();
    return config.bytes();
}

} // namespace

class TestConfigFileType : public QObject
{
    Q_OBJECT

private slots:
    void judgesByNameOrFirstBytes_data();
    void judgesByNameOrFirstBytes();
    void neverReadsWhatIsNoRegularFile();
};

void TestConfigFileType::judgesByNameOrFirstBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: the file does not exist
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<bool>("configType");
    QTest::addColumn<bool>("otherType");

    const QByteArray image = savedImage();
    QTest::newRow("saved image, .hkf") << "station4.hkf" << image << true << true << false;
    QTest::newRow("saved image, no extension") << "station4" << image << true << true << false;
    QTest::newRow("saved image, mail attachment")
        << "station4.hkf.bin" << image << true << true << false;
    QTest::newRow("damaged image keeps its tag")
        << "damaged.dat" << image.left(100) << true << true << false;
    QTest::newRow("only the tag") << "tag" << QByteArray("HMK725  ") << true << true << false;
    QTest::newRow("tag cut short") << "short" << QByteArray("HMK725 ") << false << false << true;
    QTest::newRow("tag in lower case")
        << "lower" << QByteArray("hmk725  xyz") << false << false << true;
    QTest::newRow("tag later in the file")
        << "later" << QByteArray(" HMK725  ") << false << false << true;
    QTest::newRow("text file") << "notes.txt" << QByteArray("notes") << false << false << true;
    QTest::newRow("empty file") << "empty" << QByteArray("") << false << false << true;
    QTest::newRow("any content named .HKF")
        << "upper.HKF" << QByteArray("x") << false << true << false;
    QTest::newRow("missing .hkf") << "gone.hkf" << QByteArray() << false << true << false;
    // The open path says that it does not exist.
    QTest::newRow("missing, other name") << "gone.txt" << QByteArray() << false << false << false;
}

void TestConfigFileType::judgesByNameOrFirstBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, tagged);
    QFETCH(bool, configType);
    QFETCH(bool, otherType);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    QCOMPARE(startsWithProductTag(path), tagged);
    QCOMPARE(isConfigFileType(path), configType);
    QCOMPARE(isOtherFileType(path), otherType);
}

void TestConfigFileType::neverReadsWhatIsNoRegularFile()
{
    QTemporaryDir dir;
    // A folder is neither, whatever its name: opening it says it is a folder.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(!startsWithProductTag(folder));
    QVERIFY(!isConfigFileType(folder));
    QVERIFY(!isOtherFileType(folder));
#ifdef Q_OS_WIN
    QSKIP("no FIFOs on Windows");
#else
    // Reading a pipe with no writer would block for ever: it is not opened.
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!startsWithProductTag(fifo));
    QVERIFY(!isConfigFileType(fifo));
    QVERIFY(!isOtherFileType(fifo));
#endif
}

QTEST_GUILESS_MAIN(TestConfigFileType)
#include "tst_configfiletype.moc"
