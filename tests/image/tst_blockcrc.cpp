/*
 * Checks the block checksums of the 4096-byte controller image: CalcCRC and CalcCRCStep against
 * fixed values, where ExportCRC stores the results, and how checkImage and VerifyImage report a
 * damaged or short image. The image has three blocks: header 0x000-0x1FF, boot screen 0x200-0x7FF
 * and parameters 0x800-0xFFF. Each block ends in a two-byte checksum over the bytes before it in
 * that block. builtImage supplies a complete image whose checksums are already stored, and the
 * corruption rows change one byte of it at a time.
 */
#include "TestImages.h"
#include "image/CfgHMK725.h"

#include <QTest>

using hmk::builtImage;
using hmk::ImageCheck;
using hmk::THMK725ConfigData;
namespace layout = hmk::layout;

// Registers ImageCheck with Qt's meta-type system, which QTest::addColumn<ImageCheck> in
// corruptedImageFails_data needs.
Q_DECLARE_METATYPE(hmk::ImageCheck)

class TestBlockCrc : public QObject
{
    Q_OBJECT

private slots:
    void checkValues_data();
    void checkValues();
    void exportStoresLowByteFirst();
    void builtImageVerifies();
    void corruptedImageFails_data();
    void corruptedImageFails();
    void shortImageFails();
};

void TestBlockCrc::checkValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");

    QTest::newRow("123456789") << QByteArray("123456789") << 0x4B37;
    QTest::newRow("abc") << QByteArray("abc") << 0x5749;
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x40BF;
    // The three zero rows are the covered lengths of the blocks, each block less its two checksum
    // bytes: 0x200 - 2 = 510, 0x600 - 2 = 1534 and 0x800 - 2 = 2046. Their values reappear, split
    // into bytes, in exportStoresLowByteFirst.
    QTest::newRow("zero header block") << QByteArray(510, '\0') << 0xE4FF;
    QTest::newRow("zero boot-screen block") << QByteArray(1534, '\0') << 0xD895;
    QTest::newRow("zero parameter block") << QByteArray(2046, '\0') << 0x54FE;
}

void TestBlockCrc::checkValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    // Every row starts from 0xFFFF, the seed that the stored image checksums match as well.
    QCOMPARE(THMK725ConfigData::CalcCRC(bytes.constData(), int(bytes.size()), 0xFFFF),
             quint16(crc));

    // Folding byte by byte gives the same, and a running value carries over
    // from one call to the next.
    quint16 stepped = 0xFFFF;
    for (char c : bytes)
        stepped = THMK725ConfigData::CalcCRCStep(quint8(c), stepped);
    QCOMPARE(stepped, quint16(crc));
    // Splitting at half checks that a result passed back in as the seed continues the sum: for
    // "abc" half is 1, so "a" is summed first and "bc" from its result. The one-byte row gives
    // half 0, so the first call covers no bytes and must hand back 0xFFFF unchanged.
    const int half = int(bytes.size()) / 2;
    const quint16 first = THMK725ConfigData::CalcCRC(bytes.constData(), half, 0xFFFF);
    QCOMPARE(THMK725ConfigData::CalcCRC(bytes.constData() + half, int(bytes.size()) - half, first),
             quint16(crc));
}

void TestBlockCrc::exportStoresLowByteFirst()
{
    // A fresh THMK725ConfigData is all zeros, so ExportCRC stores the checksums of the three zero
    // rows from checkValues_data.
    THMK725ConfigData config;
    config.ExportCRC();
    const hmk::ImageBytes& image = config.data();
    // Each checksum goes low byte first: 0xE4FF for the zero header lands as 0xFF at 0x1FE and
    // 0xE4 at 0x1FF, and the other two blocks follow the same pattern.
    QCOMPARE(image[0x1FE], quint8(0xFF));
    QCOMPARE(image[0x1FF], quint8(0xE4));
    QCOMPARE(image[0x7FE], quint8(0x95));
    QCOMPARE(image[0x7FF], quint8(0xD8));
    QCOMPARE(image[0xFFE], quint8(0xFE));
    QCOMPARE(image[0xFFF], quint8(0x54));
    // Nothing but the six checksum bytes changes.
    for (int i = 0; i < layout::ImageSize; ++i) {
        if (i != 0x1FE && i != 0x1FF && i != 0x7FE && i != 0x7FF && i != 0xFFE && i != 0xFFF)
            QVERIFY2(image[i] == 0, qPrintable(QString::number(i, 16)));
    }
    QVERIFY(hmk::VerifyImage(image.data()));
}

void TestBlockCrc::builtImageVerifies()
{
    THMK725ConfigData config = builtImage();
    QVERIFY(hmk::VerifyImage(config.data().data()));
    QCOMPARE(hmk::checkImage(config.bytes()), ImageCheck::Ok);

    // A change after the checksums were stored is caught; computing them
    // again makes the image good again.
    config.setIntegrationConstant(5);
    // The integration constant lies in the parameter block (0x8B8, see fieldsAreLittleEndian in
    // tst_cfghmk725), so checkImage names the parameter checksum.
    QCOMPARE(hmk::checkImage(config.bytes()), ImageCheck::ParamCrc);
    config.ExportCRC();
    QCOMPARE(hmk::checkImage(config.bytes()), ImageCheck::Ok);
}

void TestBlockCrc::corruptedImageFails_data()
{
    QTest::addColumn<int>("offset"); // byte to change; -1: swap the two checksum bytes of `block`
    QTest::addColumn<int>("block");
    QTest::addColumn<ImageCheck>("expected");

    // Rows with offset -1 swap the two stored bytes of one checksum. The other rows flip the
    // lowest bit of one byte, covering the first and last covered byte of a block, a reserved byte
    // and a checksum byte itself.
    QTest::newRow("header checksum swapped") << -1 << 0 << ImageCheck::HeaderCrc;
    QTest::newRow("boot-screen checksum swapped") << -1 << 1 << ImageCheck::ScreenCrc;
    QTest::newRow("parameter checksum swapped") << -1 << 2 << ImageCheck::ParamCrc;
    QTest::newRow("product tag") << 0x000 << 0 << ImageCheck::HeaderCrc;
    QTest::newRow("ConfigName") << layout::ConfigName + 3 << 0 << ImageCheck::HeaderCrc;
    QTest::newRow("reserved header byte 0x100") << 0x100 << 0 << ImageCheck::HeaderCrc;
    QTest::newRow("last covered header byte") << 0x1FD << 0 << ImageCheck::HeaderCrc;
    // Changing a stored checksum byte is reported for the block it belongs to, the same as
    // changing a covered byte.
    QTest::newRow("FileCRC1") << 0x1FE << 0 << ImageCheck::HeaderCrc;
    QTest::newRow("bitmap byte") << 0x2C5 << 1 << ImageCheck::ScreenCrc;
    QTest::newRow("reserved boot-screen byte") << 0x600 << 1 << ImageCheck::ScreenCrc;
    QTest::newRow("ScreenCRC2") << 0x7FF << 1 << ImageCheck::ScreenCrc;
    QTest::newRow("PunchHeight") << layout::PunchHeight << 2 << ImageCheck::ParamCrc;
    QTest::newRow("IPAddress") << layout::IPAddress + 3 << 2 << ImageCheck::ParamCrc;
    QTest::newRow("reserved parameter byte") << 0xC00 << 2 << ImageCheck::ParamCrc;
    QTest::newRow("last covered parameter byte") << 0xFFD << 2 << ImageCheck::ParamCrc;
}

void TestBlockCrc::corruptedImageFails()
{
    QFETCH(int, offset);
    QFETCH(int, block);
    QFETCH(ImageCheck, expected);

    QByteArray bytes = builtImage().bytes();
    if (offset < 0) {
        const layout::Block& b = layout::Blocks[size_t(block)];
        // Swapping equal bytes would change nothing.
        QVERIFY(bytes[b.crcLow()] != bytes[b.crcHigh()]);
        std::swap(bytes[b.crcLow()], bytes[b.crcHigh()]);
    } else {
        // XOR with 0x01 changes the byte whatever value builtImage put there.
        bytes[offset] = char(bytes[offset] ^ 0x01);
    }
    QCOMPARE(hmk::checkImage(bytes), expected);
    // VerifyImage takes a raw pointer and must refuse each row that checkImage refuses.
    QVERIFY(!hmk::VerifyImage(reinterpret_cast<const quint8*>(bytes.constData())));
}

void TestBlockCrc::shortImageFails()
{
    const QByteArray bytes = builtImage().bytes();
    // One byte short is reported as TooShort rather than as a checksum error, and so is an empty
    // array.
    QCOMPARE(hmk::checkImage(bytes.left(layout::ImageSize - 1)), ImageCheck::TooShort);
    QCOMPARE(hmk::checkImage(QByteArray()), ImageCheck::TooShort);
}

QTEST_GUILESS_MAIN(TestBlockCrc)
#include "tst_blockcrc.moc"
