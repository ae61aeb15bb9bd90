// The byte rules of the two title fields, counted in code page 936 bytes:
// the 24-byte cut, the centring pad and the key rule.

#include "BootScreenModel.h"

#include "image/Codepage.h"
#include "image/ImageLayout.h"

#include <QList>

#include <algorithm>

namespace hmk {

QString TruncateTitle(const QString& Text, int MaxBytes)
{
    // A double-byte character the cut would split is dropped whole: half a
    // character would decode to a replacement sign and take a byte that the
    // device would draw as garbage.
    return cp936::truncateToBytes(Text, MaxBytes);
}

QString CenterTitle(const QString& Title)
{
    const int d = layout::TitleRoom - cp936::byteCount(Title);
    if (d == 0)
        return Title;
    if (d % 2 == 0) {
        const QString pad(std::max(0, d / 2), QLatin1Char(' '));
        return pad + Title + pad;
    }
    // An odd gap puts the extra space behind; a 23-byte title still gets one
    // space in front, and what runs past the screen's edge is dropped.
    const QString pad(std::max(1, (d - 1) / 2), QLatin1Char(' '));
    return pad + Title + pad + QLatin1Char(' ');
}

bool titleCharacterAccepted(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Control)
        return false;
    const QString one = QString::fromUcs4(&c, 1);
    // What the code page lacks it encodes as "?", which decodes to another
    // character.
    return cp936::decode(cp936::encode(one)) == one;
}

TitleCharacters titleCharacters(const QString& text)
{
    TitleCharacters split;
    // Almost every title is stored whole: one conversion tells.
    const bool printable = std::none_of(
        text.begin(), text.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
    if (printable && cp936::decode(cp936::encode(text)) == text) {
        split.kept = text;
        return split;
    }
    QList<char32_t> refused;
    for (const char32_t c : text.toUcs4()) {
        if (titleCharacterAccepted(c)) {
            split.kept += QString::fromUcs4(&c, 1);
        } else if (!refused.contains(c)) {
            refused << c;
            split.refused += QString::fromUcs4(&c, 1);
        }
    }
    return split;
}

QString characterName(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    const bool shows = c != 0xFFFD && category != QChar::Other_Control &&
                       category != QChar::Other_Format && category != QChar::Separator_Line &&
                       category != QChar::Separator_Paragraph &&
                       (category != QChar::Separator_Space || c == U' ');
    if (shows)
        return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+") + QString::number(quint32(c), 16).toUpper().rightJustified(4, u'0');
}

bool titleKeyAccepted(const QString& currentText, char16_t key)
{
    constexpr char16_t CtrlV = 22;
    const bool grows = key >= 32 || key == CtrlV;
    return !grows || cp936::byteCount(currentText) < layout::TitleRoom;
}

QString titleCommitAccepted(const QString& before, const QString& kept, const QString& committed)
{
    QString taken;
    for (const char32_t c : committed.toUcs4()) {
        if (c < 32)
            continue;
        // A character the title refuses goes on to the title, which drops
        // it and names it; it takes none of the title's bytes.
        if (!titleCharacterAccepted(c)) {
            taken += QString::fromUcs4(&c, 1);
            continue;
        }
        const QString current = taken.isEmpty() ? before : kept + taken;
        // Every character from a space up counts alike; only its bytes differ.
        if (titleKeyAccepted(titleCharacters(current).kept,
                             char16_t(std::min<char32_t>(c, 0xFFFF))))
            taken += QString::fromUcs4(&c, 1);
    }
    return taken;
}

} // namespace hmk
