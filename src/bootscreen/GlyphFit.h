#pragma once

// Which title characters the device shows cut: the continuous preview draws
// a character whole, but the saved glyph keeps only the 8 or 16 columns of
// its width class and the 16 rows of the cell, so ink a font draws beyond
// them never reaches the screen.

#include <QFont>
#include <QString>

namespace hmk {

struct TitleCuts
{
    // Each character once, in the order of the title.
    QString narrow; // 8-column characters with ink left or right of their cell
    QString wide;   // the same for 16-column characters
    QString rows;   // characters whose columns fit, with ink above or below the 16 rows
    bool isEmpty() const { return narrow.isEmpty() && wide.isEmpty() && rows.isEmpty(); }
    bool operator==(const TitleCuts&) const = default;
};

// The characters of `title` (as a save encodes it: cut to 24 bytes) that
// `font` draws beyond their cell.
TitleCuts titleCuts(const QString& title, const QFont& font);

// The one line the boot-screen page shows under the view, e.g.
// "主标题：字符 W、M 超出 8 列，设备上会被截断"; empty when nothing is cut.
// `mainRefused` and `subRefused` are the characters each title refused at
// its last edit; they are named after the cuts.
QString fitWarning(const TitleCuts& main, const TitleCuts& sub, const QString& mainRefused = {},
                   const QString& subRefused = {});

// What draws each title's face where it is not installed, e.g.
// "主标题字体 黑体 以 WenQuanYi Zen Hei Sharp 代替绘制"; empty when both faces are
// installed themselves (or neither is drawn at all).
QString standInNote(const QString& mainFace, const QString& subFace);

// The same for one face in the report: "以 AR PL UMing CN 代替绘制", or "".
QString standInPhrase(const QString& face);

} // namespace hmk
