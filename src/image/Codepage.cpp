#include "Codepage.h"

#include "CodepagePlatform.h"

namespace hmk::cp936 {

// Both directions go a character at a time through the platform's converter,
// so that a character the code page lacks, a byte that starts nothing and a
// pair that is no character are met in this one loop on every platform.

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        const int count =
            QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(units[i + 1])
                ? 2
                : 1;
        char bytes[4];
        const int n = platform::encodeCharacter(units + i, count, bytes);
        if (n > 0)
            out.append(bytes, n);
        else
            out += '?';
        i += count - 1;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        // The byte alone (0x80, the euro sign), else as a lead byte with the
        // next; else it stands for nothing and the next byte starts afresh.
        int len = 1;
        char16_t units[2];
        int n = platform::decodeSequence(data + i, 1, units);
        if (n == 0 && i + 1 < size) {
            len = 2;
            n = platform::decodeSequence(data + i, 2, units);
        }
        if (n > 0) {
            out += QStringView(units, n);
            i += len;
        } else {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
        }
    }
    return out;
}

int byteCount(QStringView text)
{
    return static_cast<int>(encode(text).size());
}

QByteArray encodeTruncated(QStringView text, int maxBytes)
{
    QByteArray out;
    if (maxBytes <= 0)
        return out;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QByteArray piece = encode(text.mid(i, len));
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += len;
    }
    return out;
}

QString truncateToBytes(const QString& text, int maxBytes)
{
    if (byteCount(text) <= maxBytes)
        return text;
    return decode(encodeTruncated(text, maxBytes));
}

} // namespace hmk::cp936
