/*
 * Finds which title characters lose ink in the device's 16-row cell and phrases the warnings shown
 * about titles. titleCuts draws each distinct character on a canvas with a cell's margin around
 * the cell and sorts it by where its ink falls outside. fitWarning joins the cuts and the
 * GBK-refused characters of both titles into one message; standInNote and standInPhrase name the
 * installed font drawing a face that is not itself installed.
 */
#include "GlyphFit.h"

#include "BootScreenModel.h"
#include "FontList.h"
#include "GlyphEncoder.h"
#include "image/ImageLayout.h"
#include "image/Text.h"
#include "params/Pages.h"

#include <QPainter>
#include <QStringList>

namespace hmk {

namespace {

// %1 the characters, joined by CharacterJoin; %2 the columns of their cell.
constexpr Text ColumnsCut = HMK_TEXT("BootScreen", "字符 %1 超出 %2 列");
constexpr Text RowsCut = HMK_TEXT("BootScreen", "字符 %1 超出 16 行");
constexpr Text TitleCut = HMK_TEXT("BootScreen", "%1：%2");
constexpr Text CutsEnd = HMK_TEXT("BootScreen", "%1，设备上会被截断");
// What joins the characters of one cut, the cuts of one title, the titles.
constexpr Text CharacterJoin = HMK_TEXT("BootScreen", "、");
constexpr Text CutJoin = HMK_TEXT("BootScreen", "，");
constexpr Text TitleJoin = HMK_TEXT("BootScreen", "；");
// %1 the refused characters, joined by CharacterJoin.
constexpr Text Refused = HMK_TEXT("BootScreen", "字符 %1 无法以 GBK 编码保存，已拒绝");
// %1 the label of a title, %2 its face, %3 the installed font that draws it.
constexpr Text StandInFace = HMK_TEXT("BootScreen", "%1字体 %2 以 %3 代替绘制");
constexpr Text StandInFacePhrase = HMK_TEXT("BootScreen", "以 %1 代替绘制");

// The character is drawn as in the cell, with room on every side to see
// what the cell would lose.
constexpr int Margin = GlyphBuffers::CellSize;
// One cell of margin on the left, the 16-column cell, then two cells on the right.
constexpr int CanvasWidth = 4 * GlyphBuffers::CellSize;
// One cell of margin above and below the 16-row cell.
constexpr int CanvasHeight = 3 * GlyphBuffers::CellSize;

QString joined(const QString& characters)
{
    QStringList list;
    // toUcs4 makes a surrogate pair one character, so it gets a single name.
    for (const char32_t c : characters.toUcs4())
        list << characterName(c);
    return list.join(translated(CharacterJoin));
}

QString describe(const QString& title, const TitleCuts& cuts)
{
    QStringList parts;
    if (!cuts.narrow.isEmpty())
        parts << translated(ColumnsCut).arg(joined(cuts.narrow)).arg(8);
    if (!cuts.wide.isEmpty())
        parts << translated(ColumnsCut).arg(joined(cuts.wide)).arg(16);
    if (!cuts.rows.isEmpty())
        parts << translated(RowsCut).arg(joined(cuts.rows));
    // arg with two strings fills %1 and %2 in one pass.
    return translated(TitleCut).arg(title, parts.join(translated(CutJoin)));
}

} // namespace

TitleCuts titleCuts(const QString& title, const QFont& font)
{
    TitleCuts cuts;
    QString seen;
    QImage canvas(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    // Truncated as the saved strip is, so only characters that reach the device are checked.
    for (const QChar ch : TruncateTitle(title, layout::TitleRoom)) {
        // Each distinct character is drawn and reported once, in order of first appearance.
        if (seen.contains(ch))
            continue;
        seen += ch;
        // The canvas is reused, so it is cleared before each character.
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            drawGlyph(painter, QPoint(Margin, Margin), ch, font);
        }
        const bool narrow = ch.unicode() < 128;
        // A narrow character's cell is 8 columns and a wide one's 16.
        const int columns = narrow ? 8 : 16;
        bool beside = false;
        bool aboveOrBelow = false;
        for (int y = 0; y < CanvasHeight; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < CanvasWidth; ++x) {
                if (!isInk(line[x]))
                    continue;
                // Ink left or right of the character's columns counts as a column cut, even in
                // rows outside the cell.
                if (x < Margin || x >= Margin + columns)
                    beside = true;
                else if (y < Margin || y >= Margin + GlyphBuffers::CellSize)
                    aboveOrBelow = true;
            }
        }
        // A character goes into one list only: a column cut wins over a row cut.
        if (beside)
            (narrow ? cuts.narrow : cuts.wide) += ch;
        else if (aboveOrBelow)
            cuts.rows += ch;
    }
    return cuts;
}

QString fitWarning(const TitleCuts& main, const TitleCuts& sub, const QString& mainRefused,
                   const QString& subRefused)
{
    QStringList titles;
    if (!main.isEmpty())
        titles << describe(titleLabelText(MainTitleLabel), main);
    if (!sub.isEmpty())
        titles << describe(titleLabelText(SubTitleLabel), sub);
    QStringList refusals;
    if (!mainRefused.isEmpty())
        refusals << translated(TitleCut).arg(titleLabelText(MainTitleLabel),
                                             translated(Refused).arg(joined(mainRefused)));
    if (!subRefused.isEmpty())
        refusals << translated(TitleCut).arg(titleLabelText(SubTitleLabel),
                                             translated(Refused).arg(joined(subRefused)));
    // The cut summary comes first, ending with the note that the device will cut them, then any
    // refusals.
    if (!titles.isEmpty())
        refusals.prepend(translated(CutsEnd).arg(titles.join(translated(TitleJoin))));
    // Empty when no title has cuts or refused characters.
    return refusals.join(translated(TitleJoin));
}

QString standInNote(const QString& mainFace, const QString& subFace)
{
    QStringList notes;
    if (const QString family = standInFamily(mainFace); !family.isEmpty())
        notes << translated(StandInFace).arg(titleLabelText(MainTitleLabel), mainFace, family);
    if (const QString family = standInFamily(subFace); !family.isEmpty())
        notes << translated(StandInFace).arg(titleLabelText(SubTitleLabel), subFace, family);
    return notes.join(translated(TitleJoin));
}

QString standInPhrase(const QString& face)
{
    const QString family = standInFamily(face);
    return family.isEmpty() ? QString() : translated(StandInFacePhrase).arg(family);
}

} // namespace hmk
