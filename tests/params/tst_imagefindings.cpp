// What a file read as an image is as a whole: its size when it is not one
// image, and the first block whose checksum fails, each worded once for
// every command that reports it.

#include "image/CfgHMK725.h"
#include "params/ImageFindings.h"

#include <QTest>

using namespace hmk;

Q_DECLARE_METATYPE(hmk::ImageCheck)

class TestImageFindings : public QObject
{
    Q_OBJECT

private slots:
    void size_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<QString>("text"); // empty: no finding

        QTest::newRow("empty") << qint64(0) << "shorter than 4096 bytes (0 bytes)";
        QTest::newRow("one byte short") << qint64(4095) << "shorter than 4096 bytes (4095 bytes)";
        QTest::newRow("one image") << qint64(4096) << "";
        QTest::newRow("one byte more") << qint64(4097) << "longer than 4096 bytes (4097 bytes)";
        QTest::newRow("beyond 32 bits")
            << qint64(5'000'000'000) << "longer than 4096 bytes (5000000000 bytes)";
    }

    void size()
    {
        QFETCH(qint64, fileSize);
        QFETCH(QString, text);

        const std::optional<ImageFinding> finding = sizeFinding(fileSize);
        QCOMPARE(finding.has_value(), !text.isEmpty());
        if (!finding)
            return;
        QCOMPARE(finding->name, QStringLiteral("size"));
        QCOMPARE(finding->value, QString::number(fileSize));
        QCOMPARE(fileFindingText(*finding), text);
    }

    void checksum_data()
    {
        QTest::addColumn<ImageCheck>("check");
        QTest::addColumn<QString>("text"); // empty: no finding

        QTest::newRow("ok") << ImageCheck::Ok << "";
        // Too short to have checksums: the size says what is wrong.
        QTest::newRow("too short") << ImageCheck::TooShort << "";
        QTest::newRow("header") << ImageCheck::HeaderCrc << "header block checksum does not match";
        QTest::newRow("boot screen")
            << ImageCheck::ScreenCrc << "boot screen block checksum does not match";
        QTest::newRow("parameters")
            << ImageCheck::ParamCrc << "parameters block checksum does not match";
    }

    void checksum()
    {
        QFETCH(ImageCheck, check);
        QFETCH(QString, text);

        const std::optional<ImageFinding> finding = checksumFinding(check);
        QCOMPARE(finding.has_value(), !text.isEmpty());
        if (!finding)
            return;
        QCOMPARE(finding->name, QStringLiteral("checksum"));
        QCOMPARE(finding->problem, QStringLiteral("block checksum does not match"));
        QCOMPARE(fileFindingText(*finding), text);
    }
};

QTEST_GUILESS_MAIN(TestImageFindings)
#include "tst_imagefindings.moc"
