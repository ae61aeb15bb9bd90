/*
 * Tests the code page 936 conversion in hmk::cp936, which turns text into the bytes the image
 * stores and back. Fixed rows check round trips, the '?' written for characters the code page
 * lacks, U+FFFD for bytes that form no character, and cutting text to a byte budget without
 * splitting a double-byte character. The exhaustive tests cover every lead byte, every pair it
 * leads and every code point from U+0080. They compare the results with a reference table that
 * readReference parses from tests/data/image/codepage936.txt.
 */
#include "image/Codepage.h"

#include <QFile>
#include <QHash>
#include <QTest>

namespace cp936 = hmk::cp936;

class TestCodepage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void encodeMissingCharacter_data();
    void encodeMissingCharacter();
    void decodeBadBytes_data();
    void decodeBadBytes();
    void decodeAnyBytes();
    void decodeAgreesWithReference();
    void encodeAgreesWithReference();
    void truncate_data();
    void truncate();
};

void TestCodepage::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ASCII") << "HMK725  " << QByteArray("HMK725  ");
    QTest::newRow("font name") << QStringLiteral("宋体") << QByteArray("\xCB\xCE\xCC\xE5");
    // The euro sign is a single byte, 0x80, while the Chinese characters in the other rows take
    // two bytes each.
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("title") << QStringLiteral("HMK725独立式调高器")
                           << QByteArray("HMK725\xB6\xC0\xC1\xA2\xCA\xBD\xB5\xF7\xB8\xDF\xC6\xF7");
    QTest::newRow("full-width punctuation")
        << QStringLiteral("设置！") << QByteArray("\xC9\xE8\xD6\xC3\xA3\xA1");
    QTest::newRow("GBK extension") << QStringLiteral("丂") << QByteArray("\x81\x40");
}

void TestCodepage::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp936::encode(text), bytes);
    // byteCount must equal the length of the encoding.
    QCOMPARE(cp936::byteCount(text), int(bytes.size()));
    QCOMPARE(cp936::decode(bytes), text);
}

void TestCodepage::encodeMissingCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // A character the code page lacks becomes one '?'. That holds for a character outside the
    // basic plane, which QString holds as two units, and for an unpaired surrogate.
    QTest::newRow("Thai") << QStringLiteral("a\u0E01b") << QByteArray("a?b");
    QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600") << QByteArray("?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
}

void TestCodepage::encodeMissingCharacter()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp936::encode(text), bytes);
}

void TestCodepage::decodeBadBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("0xFF") << QByteArray("\xFF") << bad;
    // A lead byte with nothing after it decodes to U+FFFD.
    QTest::newRow("lone trailing lead byte") << QByteArray("ab\xCB") << "ab" + bad;
    // 0x40-0x7E are trail bytes too ("\xCB" "A" is one character); a blank
    // is not.
    QTest::newRow("lead byte before a blank") << QByteArray("\xCB ab") << bad + " ab";
    // This is the 8-byte ConfigName from the cut row in tst_cfghmk725: its last byte is half a
    // character and decodes to U+FFFD.
    QTest::newRow("name cut at 8 bytes")
        << QByteArray("a\xB5\xF7\xB8\xDF\xC6\xF7\xB5") << QStringLiteral("a调高器") + bad;
}

void TestCodepage::decodeBadBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(cp936::decode(bytes), text);
}

// Whatever a damaged image holds decodes, one character or U+FFFD at a
// time: every pair of bytes that some character encodes to decodes back to
// that character, and every other pair falls back to its two bytes one by
// one, a lead byte alone giving U+FFFD (0x80 alone is the euro sign).
void TestCodepage::decodeAnyBytes()
{
    // The pairs the code page uses, found through encoding every character
    // of the basic plane.
    QHash<QByteArray, QChar> characterOf;
    // u stops below 0xFFFF, so U+FFFF is never encoded. Surrogates are skipped because a lone one
    // encodes to '?'.
    for (char16_t u = 0x80; u < 0xFFFF; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        const QByteArray bytes = cp936::encode(QStringView(&u, 1));
        // Only two-byte results go in; single bytes such as 0x80 are handled by alone.
        if (bytes.size() == 2)
            characterOf.insert(bytes, QChar(u));
    }
    // The lower bound fails a conversion that maps almost nothing, which would otherwise pass with
    // nearly every pair expected to fall apart.
    QVERIFY2(characterOf.size() > 20000, "the code page encodes too few characters");

    const QString bad(QChar::ReplacementCharacter);
    // How a byte decodes on its own: below 0x80 it is itself, 0x80 is the euro sign, and any other
    // is a lone lead byte giving U+FFFD.
    const auto alone = [&](int byte) {
        if (byte < 0x80)
            return QString(QChar(byte));
        return byte == 0x80 ? QStringLiteral("€") : bad;
    };
    QByteArray all;
    // 128 lead bytes times 256 trails give 32768 pairs, all appended to one buffer for the check
    // at the end.
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            QByteArray pair;
            pair += char(lead);
            pair += char(trail);
            all += pair;
            const QString text = cp936::decode(pair);
            const auto known = characterOf.constFind(pair);
            const QString expected =
                known != characterOf.cend() ? QString(*known) : alone(lead) + alone(trail);
            // QFAIL stops at the first pair that decodes wrongly and names both bytes and both
            // code points.
            if (text != expected)
                QFAIL(qPrintable(
                    QStringLiteral("%1 %2 gives U+%3, not U+%4")
                        .arg(lead, 2, 16)
                        .arg(trail, 2, 16)
                        .arg(text.isEmpty() ? 0 : text.front().unicode(), 4, 16, QLatin1Char('0'))
                        .arg(expected.front().unicode(), 4, 16, QLatin1Char('0'))));
        }
    }
    // The whole damaged buffer in one go: at most one character a byte.
    const QString text = cp936::decode(all);
    QVERIFY(!text.isEmpty());
    // The 65536 bytes must give at most 65536 characters, each from one byte or one pair.
    QVERIFY(text.size() <= all.size());
}

namespace {

// The conversion every platform must give, read from
// tests/data/image/codepage936.txt (its header says how).
struct Reference
{
    QHash<QByteArray, QChar> characterOf; // one byte, or a pair
    QHash<char32_t, QByteArray> bytesOf;  // what encoding gives, where not "?"
    QString error;                        // why the file could not be read
};

// Parses the reference file, skipping blank lines and '#' lines. An "E" line gives a code point
// and the bytes its encoding must give, with "?" meaning none. Any other line starts with a hex
// lead byte followed by items: "=X" maps the lead byte alone to X, a "T:" prefix starts a run at
// trail T, and "X+N" maps X and N following characters to consecutive trails. A run without "T:"
// continues at the trail after the previous run.
Reference readReference()
{
    Reference ref;
    QFile file(QStringLiteral(HMK_TEST_DATA_DIR "/image/codepage936.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        ref.error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return ref;
    }
    QHash<char32_t, QByteArray> firstBytes;
    QHash<char32_t, QByteArray> exceptions;
    bool ok = true;
    // Parses hex. ok is shared, and the loop and the run bound below stop once it is false.
    const auto number = [&ok](QByteArrayView text) { return text.toUInt(&ok, 16); };
    while (!file.atEnd() && ok) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.first() == "E") {
            QByteArray bytes;
            for (const QByteArray& b : fields.mid(2))
                bytes += b == "?" ? '?' : char(number(b));
            exceptions.insert(number(fields.value(1)), bytes);
            continue;
        }
        const char lead = char(number(fields.first()));
        int trail = -1;
        for (QByteArray item : fields.mid(1)) {
            if (item.startsWith('=')) {
                const QChar c(char16_t(number(item.mid(1))));
                ref.characterOf.insert(QByteArray(1, lead), c);
                firstBytes.insert(c.unicode(), QByteArray(1, lead));
                continue;
            }
            if (const qsizetype colon = item.indexOf(':'); colon > 0) {
                trail = int(number(item.left(colon)));
                item = item.mid(colon + 1);
            }
            const qsizetype plus = item.indexOf('+');
            const uint first = number(plus < 0 ? item : item.left(plus));
            // The count after '+' is decimal, unlike the hex numbers elsewhere.
            const uint more = plus < 0 ? 0 : item.mid(plus + 1).toUInt(&ok);
            // trail stays -1 until a "T:" item sets it, so a run before any such item adds
            // nothing. The bound keeps a run from going past trail 0xFF.
            for (uint k = 0; k <= more && ok && trail >= 0 && trail < 0x100; ++k, ++trail) {
                const QByteArray pair{QByteArray(1, lead) + char(trail)};
                ref.characterOf.insert(pair, QChar(char16_t(first + k)));
                // For a character listed under several pairs, the first pair in the file is what
                // encoding must give.
                if (!firstBytes.contains(first + k))
                    firstBytes.insert(first + k, pair);
            }
        }
    }
    // Fewer than 20000 mappings is treated as unreadable, the same as a parse error.
    if (!ok || ref.characterOf.size() < 20000) {
        ref.error = file.fileName() + QStringLiteral(": cannot be read");
        return ref;
    }
    ref.bytesOf = firstBytes;
    // Exceptions replace the listed bytes. A "?" exception removes the character, so its expected
    // encoding falls back to "?".
    for (auto e = exceptions.cbegin(); e != exceptions.cend(); ++e) {
        if (e.value() == "?")
            ref.bytesOf.remove(e.key());
        else
            ref.bytesOf.insert(e.key(), e.value());
    }
    return ref;
}

QString hexBytes(const QByteArray& bytes)
{
    // Upper-case hex with a space between bytes, for failure messages.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString codePoints(const QString& text)
{
    // One "U+" with four hex digits for each UTF-16 unit.
    QStringList points;
    for (const QChar c : text)
        points << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(QLatin1Char(' '));
}

} // namespace

// Every byte from 0x80 and every pair such a byte leads: one character where
// the reference has it, else the two bytes read one by one.
void TestCodepage::decodeAgreesWithReference()
{
    const Reference ref = readReference();
    QVERIFY2(ref.error.isEmpty(), qPrintable(ref.error));
    const auto alone = [&](char byte) {
        if (uchar(byte) < 0x80)
            return QString(QChar(uchar(byte)));
        return QString(ref.characterOf.value(QByteArray(1, byte), QChar::ReplacementCharacter));
    };
    QStringList wrong;
    for (int lead = 0x80; lead < 0x100; ++lead) {
        // trail -1 stands for the lead byte alone, with no byte after it.
        for (int trail = -1; trail < 0x100; ++trail) {
            QByteArray bytes(1, char(lead));
            if (trail >= 0)
                bytes += char(trail);
            const auto known = ref.characterOf.constFind(bytes);
            const QString expected =
                known != ref.characterOf.cend()
                    ? QString(*known)
                    : alone(bytes.front()) + (trail >= 0 ? alone(bytes.back()) : QString());
            const QString text = cp936::decode(bytes);
            // Up to 20 mismatches are kept, so one failing run shows many of them without flooding
            // the log.
            if (text != expected && wrong.size() < 20)
                wrong << QStringLiteral("%1 gives %2, not %3")
                             .arg(hexBytes(bytes), codePoints(text), codePoints(expected));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Every character from U+0080 on, surrogates alone and every character
// outside the basic plane included.
void TestCodepage::encodeAgreesWithReference()
{
    const Reference ref = readReference();
    QVERIFY2(ref.error.isEmpty(), qPrintable(ref.error));
    QStringList wrong;
    // Every code point up to 0x10FFFF is tried: below 0x10000 as one UTF-16 unit, surrogates
    // included, and above that as a surrogate pair built by fromUcs4.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const QString text = c < 0x10000 ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1);
        const QByteArray bytes = cp936::encode(text);
        // Where the reference names no bytes, the expected result is "?".
        const QByteArray expected = ref.bytesOf.value(c, QByteArrayLiteral("?"));
        if (bytes != expected && wrong.size() < 20)
            wrong << QStringLiteral("U+%1 gives %2, not %3")
                         .arg(uint(c), 4, 16, QLatin1Char('0'))
                         .arg(hexBytes(bytes), hexBytes(expected));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestCodepage::truncate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("kept");

    // Cuts fall only between characters. A double-byte character that would straddle maxBytes is
    // dropped whole, so "cut inside" with 3 bytes keeps only the first character, 2 bytes.
    QTest::newRow("fits") << QStringLiteral("宋体") << 4 << QStringLiteral("宋体");
    QTest::newRow("room to spare") << QStringLiteral("宋体") << 24 << QStringLiteral("宋体");
    QTest::newRow("cut between") << QStringLiteral("宋体abc") << 5 << QStringLiteral("宋体a");
    QTest::newRow("cut inside") << QStringLiteral("宋体") << 3 << QStringLiteral("宋");
    QTest::newRow("cut inside after ASCII")
        << QStringLiteral("a宋体") << 4 << QStringLiteral("a宋");
    QTest::newRow("first character too wide") << QStringLiteral("宋") << 1 << QString();
    QTest::newRow("ASCII") << "abcdef" << 2 << "ab";
    QTest::newRow("zero") << "abc" << 0 << QString();
    // The title takes 6 + 6 × 2 + 7 = 25 bytes, so a budget of 24 drops the final G.
    QTest::newRow("25-byte title") << QStringLiteral("HMK725独立式调高器ABCDEFG") << 24
                                   << QStringLiteral("HMK725独立式调高器ABCDEF");
    // x and twelve double-byte characters make 25 bytes. The twelfth character would need bytes 24
    // and 25, so eleven are kept, 23 bytes in all.
    QTest::newRow("25-byte title, cut inside") << QStringLiteral("x一二三四五六七八九十十一") << 24
                                               << QStringLiteral("x一二三四五六七八九十十");
}

void TestCodepage::truncate()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, kept);
    QCOMPARE(cp936::truncateToBytes(text, maxBytes), kept);
    // encodeTruncated must give exactly the encoding of what truncateToBytes keeps, and never more
    // than maxBytes.
    const QByteArray bytes = cp936::encodeTruncated(text, maxBytes);
    QCOMPARE(bytes, cp936::encode(kept));
    QVERIFY(bytes.size() <= maxBytes);
}

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
