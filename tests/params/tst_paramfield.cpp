// A parameter's value and its stored 32-bit field: every kind of catalogue
// entry read from its field and written back, the range a field can hold,
// and that any word survives a read and a write unchanged.

#include "image/CfgHMK725.h"
#include "params/ParamField.h"

#include <QTest>
#include <limits>

using namespace hmk;

namespace {

// Looks up a catalogue entry by its exact key. Every test row names an existing parameter; an
// unknown name stops at the assertion in a debug build.
const ParamEntry& entry(const char* name)
{
    const ParamEntry* e = findParam(QString::fromLatin1(name));
    Q_ASSERT(e);
    return *e;
}

// Builds a whole image of layout::ImageSize bytes, all set to fill, and puts the word at offset
// lowest byte first. For example, 0x0A0101BC becomes the bytes BC 01 01 0A. The offset must leave
// four bytes before the end of the image.
QByteArray imageWith(int offset, quint32 word, char fill = '\0')
{
    QByteArray image(layout::ImageSize, fill);
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((word >> (8 * i)) & 0xFF);
    return image;
}

// readField takes unsigned bytes. The pointer is only valid while the QByteArray it came from is
// alive and unchanged, which holds for the locals it is used on here.
const quint8* bytesOf(const QByteArray& image)
{
    return reinterpret_cast<const quint8*>(image.constData());
}

// These are held as qint64 so that they fit the qint64 test columns, and so that Word32Highest *
// 1000 (4294967295000) can be formed without overflow.
constexpr qint64 Int32Lowest = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Highest = std::numeric_limits<qint32>::max();
constexpr qint64 Word32Highest = std::numeric_limits<quint32>::max();

} // namespace

// Checks the conversions between a catalogue entry's ParamValue and its 32-bit word: reading,
// writing (three ways that must agree), address acceptance, and the range of values a read can
// give.
class TestParamField : public QObject
{
    Q_OBJECT

private slots:
    void readField_data();
    void readField();
    void writeField_data();
    void writeField();
    void addressAccepted_data();
    void addressAccepted();
    void storedRange_data();
    void storedRange();
    void everyWordSurvivesReadAndWrite_data();
    void everyWordSurvivesReadAndWrite();
};

// A row gives the stored word and the expected ParamValue. A numeric entry is expected to leave
// choice at -1 and text empty; a choice or address entry is expected to leave number at 0.
void TestParamField::readField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");

    // Decimal fields are thousandths as stored, not yet rounded to what the
    // field shows: 3.005 in a two-decimal field stays 3.005 here.
    QTest::newRow("two decimals, unrounded") << "PunchHeight" << 3005u << 3005LL << -1 << "";
    // Only the coordinates are signed, so all ones in a decimal field reads as 4294967295
    // thousandths, not -1.
    QTest::newRow("decimal field is unsigned")
        << "PunchHeight" << 0xFFFFFFFFu << 4294967295LL << -1 << "";
    // 0xFFFFFA24 is 2^32 − 0x5DC, so read as signed it is −1500.
    QTest::newRow("coordinate is signed")
        << "CyrusCoordinate" << 0xFFFFFA24u << -1500LL << -1 << "";
    QTest::newRow("coordinate lowest")
        << "StayCoordinate" << 0x80000000u << Int32Lowest << -1 << "";
    QTest::newRow("three decimals") << "LeadScrewThread" << 5000u << 5000LL << -1 << "";
    // A whole field stores units but number is always in thousandths: 250 stored reads as 250 ×
    // 1000 = 250000.
    QTest::newRow("whole field stores units") << "PunchDelay" << 250u << 250000LL << -1 << "";
    // The all-ones word times 1000 needs more than 32 bits, which is why number is a qint64.
    QTest::newRow("whole field highest")
        << "ConfigWord" << 0xFFFFFFFFu << 4294967295000LL << -1 << "";
    QTest::newRow("choice") << "FollowType" << 2u << 0LL << 2 << "";
    // ServoType's index 7 has no choice text, but it is read as it stands rather than clamped or
    // rejected, so a later write can give back the same word.
    QTest::newRow("choice beyond the last is kept") << "ServoType" << 7u << 0LL << 7 << "";
    QTest::newRow("no choice") << "NetEnable" << 0xFFFFFFFFu << 0LL << -1 << "";
    // The top byte is the first part of the address: 0x0A = 10, 0x01, 0x01, 0xBC = 188.
    QTest::newRow("address, high byte first")
        << "IPAddress" << 0x0A0101BCu << 0LL << -1 << "10.1.1.188";
    QTest::newRow("subnet mask") << "SubnetMask" << 0xFFFFFF00u << 0LL << -1 << "255.255.255.0";
    QTest::newRow("gateway") << "Gateway" << 0x0A010101u << 0LL << -1 << "10.1.1.1";
}

void TestParamField::readField()
{
    QFETCH(QString, name);
    QFETCH(quint32, word);
    QFETCH(qint64, number);
    QFETCH(int, choice);
    QFETCH(QString, text);

    // Each named entry's own offset decides where imageWith puts the word, so every row tests its
    // real field position.
    const ParamEntry& e = entry(name.toLatin1().constData());
    // Bytes around the field that are not zero must not leak into it.
    const QByteArray image = imageWith(e.offset, word, '\x5A');
    const ParamValue value = hmk::readField(bytesOf(image), e);
    QCOMPARE(value.number, number);
    QCOMPARE(value.choice, choice);
    QCOMPARE(value.text, text);
}

// The reverse of readField_data: a ParamValue as the window holds it, and the word it must become.
void TestParamField::writeField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("word");

    QTest::newRow("decimal thousandths") << "PunchHeight" << 4500LL << -1 << "" << 4500u;
    // 5000000000 thousandths is above 0xFFFFFFFF, so the word is held at the top of the unsigned
    // range rather than wrapped.
    QTest::newRow("decimal above 32 bits held at the top")
        << "PunchHeight" << 5000000000LL << -1 << "" << 0xFFFFFFFFu;
    QTest::newRow("negative coordinate, two's complement")
        << "CyrusCoordinate" << -1500LL << -1 << "" << 0xFFFFFA24u;
    // Read back signed, a coordinate above 32 signed bits would turn
    // negative: it is held at its own end.
    QTest::newRow("coordinate above signed 32 bits")
        << "CyrusCoordinate" << 3000000000LL << -1 << "" << 0x7FFFFFFFu;
    // −3000000000 is below −2147483648 and is held at 0x80000000, the lowest signed word.
    QTest::newRow("coordinate below signed 32 bits")
        << "StayCoordinate" << -3000000000LL << -1 << "" << 0x80000000u;
    QTest::newRow("whole field stores units") << "PunchDelay" << 250000LL << -1 << "" << 250u;
    // 200999 thousandths gives 200 units: the fraction is cut off, not rounded up to 201.
    QTest::newRow("whole field drops the fraction") << "MoveSpeed" << 200999LL << -1 << "" << 200u;
    QTest::newRow("whole field highest")
        << "ConfigWord" << 4294967295000LL << -1 << "" << 0xFFFFFFFFu;
    QTest::newRow("choice") << "FollowType" << 0LL << 2 << "" << 2u;
    // Choice index −1 goes out as two's complement, all ones.
    QTest::newRow("no choice") << "NetEnable" << 0LL << -1 << "" << 0xFFFFFFFFu;
    QTest::newRow("address") << "IPAddress" << 0LL << -1 << "10.1.1.188" << 0x0A0101BCu;
    QTest::newRow("address with a dot at the end")
        << "Gateway" << 0LL << -1 << "10.1.1.1." << 0x0A010101u;
    QTest::newRow("address with leading zeros")
        << "Gateway" << 0LL << -1 << "010.001.1.001" << 0x0A010101u;
    QTest::newRow("subnet mask") << "SubnetMask" << 0LL << -1 << "255.255.255.0" << 0xFFFFFF00u;
}

// fieldWord, writeField on the image object and writeField on raw bytes must all produce the same
// word for the same value.
void TestParamField::writeField()
{
    QFETCH(QString, name);
    QFETCH(qint64, number);
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(quint32, word);

    const ParamEntry& e = entry(name.toLatin1().constData());
    ParamValue value;
    value.number = number;
    value.choice = choice;
    value.text = text;
    QCOMPARE(fieldWord(e, value), word);

    // The image object and plain image bytes get the same four bytes, and
    // nothing beside them.
    THMK725ConfigData config;
    hmk::writeField(config, e, value);
    // The test expects the image object's word at the field's offset to be exactly fieldWord's
    // result.
    QCOMPARE(config.GetByIndex(e.offset), word);
    QByteArray image(layout::ImageSize, '\x5A');
    hmk::writeField(image, e, value);
    // The image is compared whole against a fill of 0x5A, so a write that touches any byte outside
    // the four field bytes fails here.
    QCOMPARE(image, imageWith(e.offset, word, '\x5A'));
}

void TestParamField::addressAccepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // 255 is a part of a mask, never of an address: the save refuses it
    // in the address and the gateway and takes it in the mask.
    QTest::newRow("address") << "IPAddress"
                             << "10.1.1.188" << true;
    QTest::newRow("address part 255") << "IPAddress"
                                      << "10.1.1.255" << false;
    QTest::newRow("gateway part 255") << "Gateway"
                                      << "255.255.255.255" << false;
    QTest::newRow("mask") << "SubnetMask"
                          << "255.255.255.0" << true;
    QTest::newRow("mask all ones") << "SubnetMask"
                                   << "255.255.255.255" << true;
    // 256 does not fit in one byte and is refused even in a mask.
    QTest::newRow("mask part 256") << "SubnetMask"
                                   << "255.255.256.0" << false;
    // A dotted form with only three parts is refused.
    QTest::newRow("three parts") << "SubnetMask"
                                 << "255.255.0" << false;
}

void TestParamField::addressAccepted()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    QCOMPARE(hmk::addressAccepted(entry(name.toLatin1().constData()), text), accepted);
}

// Ranges are in the same units as the value read: thousandths for numeric fields, the index for a
// choice. A whole field therefore reaches 0xFFFFFFFF × 1000.
void TestParamField::storedRange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("lowest");
    QTest::addColumn<qint64>("highest");

    QTest::newRow("decimal field") << "PunchHeight" << 0LL << Word32Highest;
    QTest::newRow("coordinate") << "CyrusCoordinate" << Int32Lowest << Int32Highest;
    QTest::newRow("whole field, in thousandths") << "PunchDelay" << 0LL << Word32Highest * 1000;
    // A choice index is read as a signed 32-bit word, so its range is the whole int32 range and
    // not the count of choices (compare ServoType 7 and −1 in readField_data).
    QTest::newRow("choice index") << "ServoType" << Int32Lowest << Int32Highest;
}

void TestParamField::storedRange()
{
    QFETCH(QString, name);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);

    const StoredRange range = hmk::storedRange(entry(name.toLatin1().constData()));
    QCOMPARE(range.lowest, lowest);
    QCOMPARE(range.highest, highest);
}

// Makes one data row per catalogue entry, named by the entry's key and carrying its index, so a
// failure names the parameter.
void TestParamField::everyWordSurvivesReadAndWrite_data()
{
    QTest::addColumn<int>("index");
    for (const ParamEntry& e : catalogue())
        QTest::newRow(e.name) << paramIndex(e);
}

void TestParamField::everyWordSurvivesReadAndWrite()
{
    QFETCH(int, index);
    const ParamEntry& e = catalogue()[index];
    // A template or an opened image may hold any word; rebuilt, it must be
    // the same word, and what was read must lie in the field's range.
    for (const quint32 word :
         {0u, 1u, 999u, 1000u, 0x12345678u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        // The rest of the image is zero here; readField_data already covers non-zero neighbours.
        const QByteArray image = imageWith(e.offset, word);
        const ParamValue value = hmk::readField(bytesOf(image), e);
        // Reading a word and writing it straight back must give the identical word for every kind,
        // including the edge words around the signed and unsigned limits.
        QCOMPARE(fieldWord(e, value), word);
        // An address is read as text and has no numeric range, so only its round trip is checked.
        if (e.kind == ControlKind::Address)
            continue;
        const StoredRange range = hmk::storedRange(e);
        // Numeric kinds are checked through number and choice kinds through the index, matching
        // the units storedRange returns.
        const qint64 read = e.isNumeric() ? value.number : value.choice;
        QVERIFY2(read >= range.lowest && read <= range.highest,
                 qPrintable(QStringLiteral("word %1 reads as %2").arg(word).arg(read)));
    }
}

QTEST_GUILESS_MAIN(TestParamField)
#include "tst_paramfield.moc"
