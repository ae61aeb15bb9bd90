#pragma once

// The installed fonts as the boot-screen page's font lists see them. Images
// and settings files are mostly made on Chinese Windows machines and name
// Windows faces ("宋体", "SimSun", "黑体"...). Where such a face is missing but
// a free CJK font of a like style is installed, the name still counts as
// installed: it is kept as given, because it is what the image stores, and
// the glyphs are drawn with the stand-in, placed in the 16-row cell where the
// Windows face would put them.

#include <QFont>
#include <QString>
#include <QStringList>

namespace hmk {

// The faces a title's font list offers: the standard faces of Chinese
// Windows by their Chinese names, in the order Windows lists them.
QStringList offeredFaceNames();

// The face name a font list answers for `faceName`: the installed family's
// own spelling, the Windows name as given when a stand-in draws it, or ""
// when nothing installed can draw it.
QString installedFaceName(const QString& faceName);

// The installed family that draws `faceName`: the family itself, its
// stand-in, or "" when there is neither.
QString drawingFamily(const QString& faceName);

// The installed family that draws `faceName` in its place: "" when the face
// is itself installed or nothing draws it.
QString standInFamily(const QString& faceName);

// The font the title glyphs and the preview are drawn with: 16 pixels high
// (so the screen resolution plays no part) and without antialiasing, so
// every pixel is either ink or background. An empty or unknown face leaves
// the family to the system's default.
QFont titleFont(const QString& faceName);

// The row on which text drawn with its top-left corner at the top of a
// 16-pixel cell has its baseline. A stand-in for a Windows face takes the
// Windows face's baseline; any other font its ascent, raised when the
// descent would otherwise leave the cell, so no glyph is cut off below.
int titleBaseline(const QFont& font);

// How many rows a narrow (8-column) glyph of `font` whose ink ends on row
// `inkBottom` of the cell is raised: a stand-in's Latin letters hang lower
// than those of the Windows face, whose descenders end in the cell's last
// row, so they are lifted back into it, by at most that difference.
int narrowGlyphLift(const QFont& font, int inkBottom);

} // namespace hmk
