// Prints the reference of code page 936 that tst_codepage checks the
// conversion against, from the conversion of the platform it runs on. Run
// on Linux, where glibc's table is the program's reference:
//
//   build/tests/image/hmk_codepage_reference > tests/data/image/codepage936.txt
//
// The format is described in the header it prints.

#include "image/Codepage.h"

#include <QHash>
#include <QTextStream>

#include <cstdio>

namespace cp936 = hmk::cp936;

namespace {

// Pads with zeros to at least `width` upper-case hex digits and keeps every digit of a wider
// value; for example, hex(0x3A, 4) gives "003A".
QString hex(uint value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

// One code point as UTF-16, a surrogate code point as that lone unit.
QString characterOf(char32_t c)
{
    // Below U+10000 the code point is one UTF-16 unit, so U+D800 to U+DFFF come out as lone
    // surrogates; above it, fromUcs4 gives a surrogate pair.
    if (c < 0x10000)
        return QString(QChar(char16_t(c)));
    return QString::fromUcs4(&c, 1);
}

} // namespace

int main()
{
    QTextStream out(stdout);
    out << "# Code page 936 as the program converts it (glibc's table on Linux); tst_codepage\n"
           "# checks the conversion against it on every platform. Made by\n"
           "# hmk_codepage_reference (tests/image/codepage_reference.cpp) on Linux.\n"
           "#\n"
           "# Decoding: one line per byte 0x80-0xFF that starts something. \"LL =CCCC\": the\n"
           "# byte alone is U+CCCC. \"LL TT:CCCC ...\": from trail byte TT on, the pairs\n"
           "# LL TT, LL TT+1, ... are the characters listed, \"CCCC+N\" standing for U+CCCC\n"
           "# and the N characters after it. A pair not listed is no character; its bytes\n"
           "# are then read one by one.\n"
           "# Encoding: a character that a listed pair or byte decodes to encodes to it,\n"
           "# unless an \"E CCCC BYTES\" line says otherwise (\"?\": the code page lacks it).\n"
           "# Every other character from U+0080 on, lone surrogates and characters outside\n"
           "# the basic plane included, is refused (\"?\"); U+0000-U+007F are themselves.\n";

    // Only the first bytes found for a character are kept: leads rise, and a lead's single byte
    // comes before its pairs. The encoder is expected to give those bytes.
    QHash<char32_t, QByteArray> decodesFrom; // a character and its first bytes
    for (int lead = 0x80; lead < 0x100; ++lead) {
        QString line = hex(uint(lead), 2);
        const QByteArray alone(1, char(lead));
        const QString one = cp936::decode(alone);
        bool any = false;
        // A byte alone counts only when it decodes to something other than the replacement
        // character.
        if (one != QString(QChar::ReplacementCharacter)) {
            line += QStringLiteral(" =") + hex(one.front().unicode(), 4);
            if (!decodesFrom.contains(one.front().unicode()))
                decodesFrom.insert(one.front().unicode(), alone);
            any = true;
        }
        // Run state: a pair extends the run when its trail directly follows the last listed trail
        // and its character is the next code point after the run.
        int expectedTrail = -1;
        char16_t runStart = 0;
        int runLength = 0;
        const auto closeRun = [&] {
            if (runLength > 1)
                line += QLatin1Char('+') + QString::number(runLength - 1);
            runLength = 0;
        };
        for (int trail = 0; trail < 0x100; ++trail) {
            const QByteArray pair{alone + char(trail)};
            const QString text = cp936::decode(pair);
            // A pair that decodes to anything other than one UTF-16 unit is not listed.
            if (text.size() != 1)
                continue;
            const char16_t c = text.front().unicode();
            if (!decodesFrom.contains(c))
                decodesFrom.insert(c, pair);
            any = true;
            // With trails 40, 41 and 42 decoding to U+4E02, U+4E04 and U+4E05, the line gets "
            // 40:4E02 4E04+1": 4E04 breaks the run, and 4E05 extends the new one.
            if (trail == expectedTrail && runLength > 0 && c == runStart + runLength) {
                ++runLength;
            } else {
                closeRun();
                line += QLatin1Char(' ');
                // The trail is written only after a gap, since otherwise it follows from the
                // previous entry.
                if (trail != expectedTrail)
                    line += hex(uint(trail), 2) + QLatin1Char(':');
                line += hex(c, 4);
                runStart = c;
                runLength = 1;
            }
            expectedTrail = trail + 1;
        }
        closeRun();
        if (any)
            out << line << '\n';
    }

    // Every code point from U+0080 up, surrogates included, is encoded. Only a result that differs
    // from decodesFrom (or from "?" when nothing decodes to it) gets an E line.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const QByteArray bytes = cp936::encode(characterOf(c));
        const QByteArray expected = decodesFrom.value(c, QByteArrayLiteral("?"));
        if (bytes == expected)
            continue;
        out << "E " << hex(uint(c), 4);
        // A refused character is written as " ?" with no bytes after it.
        if (bytes == "?")
            out << " ?";
        for (const char b : bytes == "?" ? QByteArray() : bytes)
            out << ' ' << hex(uchar(b), 2);
        out << '\n';
    }
    return 0;
}
