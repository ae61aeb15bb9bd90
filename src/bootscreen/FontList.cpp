#include "FontList.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace hmk {

namespace {

// The pixel height of a title line: 12 points at 96 dots per inch, the
// height the device's 16-row title bands are made for.
constexpr int TitlePixelSize = 16;

// Where the Windows faces put their glyphs. Windows draws a 12-point face at
// 96 dots per inch with a 16-pixel em and its baseline at the face's ascent
// below the top of the line. The GB2312 faces of Chinese Windows (宋体,
// 新宋体, 黑体, 楷体, 仿宋) have an ascent of 220/256 em and a descent of
// 36/256 em: the em box fills the cell's rows 0-15 and the baseline is row
// 13.75, drawn on row 14, so Latin descenders end on row 15. 隶书 and 幼圆 are
// placed the same way, with the same em box. 微软雅黑's own ascent (2167/2048
// em) would put its baseline on row 17 and cut the lower three rows of
// every Chinese character; its stand-in is placed like 黑体's instead, so a
// title in it stays whole.
constexpr int WindowsBaseline = 14;
// The Windows faces' descent at 16 pixels: 36/256 em, 2 pixels.
constexpr int WindowsDescent = 2;

// The stand-ins, drawn at 16 pixels with their baseline on row 14. Measured
// there, their Chinese characters keep to the cell as the Windows faces'
// do: AR PL UMing rows 0-14 (it has hand-made 16-pixel bitmap strikes, and
// 14 is also where its own ascent puts the baseline, so 宋体 titles are
// drawn as before), WenQuanYi Zen Hei Sharp rows 0-15 (its own ascent of 12
// pixels put the baseline on row 12 and pushed the tops of its characters
// out of the cell), AR PL UKai rows 0-15. Their Latin descenders reach row
// 15 (UMing, UKai) or, for Zen Hei, up to two rows below the cell; those
// few narrow glyphs are raised into it (narrowGlyphLift).
const QStringList& songStandIns()
{
    static const QStringList list{
        QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL UMing HK"), QStringLiteral("Noto Serif CJK SC")};
    return list;
}

const QStringList& heiStandIns()
{
    static const QStringList list{QStringLiteral("WenQuanYi Zen Hei Sharp"),
                                  QStringLiteral("WenQuanYi Zen Hei"),
                                  QStringLiteral("Noto Sans CJK SC")};
    return list;
}

// No free Kai face is found: the Song stand-ins follow, so a 楷体 title
// keeps its name and is still drawn.
const QStringList& kaiStandIns()
{
    static const QStringList list = [] {
        QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                        QStringLiteral("AR PL UKai HK")};
        return kai + songStandIns();
    }();
    return list;
}

struct WindowsFace
{
    const char16_t* name;        // the Chinese name, which the font lists offer
    const char16_t* englishName; // the name an English Windows gives it
    const QStringList& (*standIns)();
    bool offered; // listed in the font lists; the others are only kept
};

// The standard faces of Chinese Windows. Windows accepts either name, and
// images made on English systems store the English one. 仿宋 and 隶书 have
// no free face of their style in Debian (the free Fangsong covers only
// traditional characters): the Song stand-in draws them, thin strokes like
// 仿宋's; 幼圆, a rounded sans, is drawn by the Hei stand-in. The _GB2312
// faces of older Windows versions are still met in old images.
const std::array<WindowsFace, 10> WindowsFaces{{
    {u"宋体", u"SimSun", songStandIns, true},
    {u"新宋体", u"NSimSun", songStandIns, true},
    {u"黑体", u"SimHei", heiStandIns, true},
    {u"楷体", u"KaiTi", kaiStandIns, true},
    {u"仿宋", u"FangSong", songStandIns, true},
    {u"微软雅黑", u"Microsoft YaHei", heiStandIns, true},
    {u"隶书", u"LiSu", songStandIns, true},
    {u"幼圆", u"YouYuan", heiStandIns, true},
    {u"楷体_GB2312", u"KaiTi_GB2312", kaiStandIns, false},
    {u"仿宋_GB2312", u"FangSong_GB2312", songStandIns, false},
}};

bool sameFace(const QString& a, const QString& b)
{
    // Face names compare without regard to case, as on Windows.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString installedFamily(const QString& faceName)
{
    const QStringList families = QFontDatabase::families();
    const auto it = std::find_if(families.begin(), families.end(),
                                 [&](const QString& family) { return sameFace(family, faceName); });
    return it == families.end() ? QString() : *it;
}

#ifdef _WIN32

// On Windows the standard faces are the installed fonts themselves, drawn
// as Windows draws them: nothing stands in for them and nothing is moved.
// Windows lists such a face under one of its two names (the Chinese one on
// Chinese Windows, the English one elsewhere) and draws it by either.
QString sameFaceFamily(const QString& faceName)
{
    for (const WindowsFace& face : WindowsFaces) {
        if (!sameFace(faceName, QString::fromUtf16(face.name)) &&
            !sameFace(faceName, QString::fromUtf16(face.englishName)))
            continue;
        for (const char16_t* name : {face.name, face.englishName}) {
            const QString family = installedFamily(QString::fromUtf16(name));
            if (!family.isEmpty())
                return family;
        }
    }
    return {};
}

QString standIn(const QString&)
{
    return {};
}

bool isStandIn(const QString&)
{
    return false;
}

#else

QString sameFaceFamily(const QString&)
{
    return {};
}

QString standIn(const QString& faceName)
{
    for (const WindowsFace& face : WindowsFaces) {
        if (!sameFace(faceName, QString::fromUtf16(face.name)) &&
            !sameFace(faceName, QString::fromUtf16(face.englishName)))
            continue;
        for (const QString& candidate : face.standIns()) {
            const QString family = installedFamily(candidate);
            if (!family.isEmpty())
                return family;
        }
        return {};
    }
    return {};
}

bool isStandIn(const QString& family)
{
    return songStandIns().contains(family, Qt::CaseInsensitive) ||
           heiStandIns().contains(family, Qt::CaseInsensitive) ||
           kaiStandIns().contains(family, Qt::CaseInsensitive);
}

#endif

} // namespace

QStringList offeredFaceNames()
{
    QStringList names;
    for (const WindowsFace& face : WindowsFaces)
        if (face.offered)
            names << QString::fromUtf16(face.name);
    return names;
}

QString installedFaceName(const QString& faceName)
{
    if (faceName.isEmpty())
        return {};
    const QString family = installedFamily(faceName);
    if (!family.isEmpty())
        return family;
    return sameFaceFamily(faceName).isEmpty() && standIn(faceName).isEmpty() ? QString() : faceName;
}

QString drawingFamily(const QString& faceName)
{
    if (faceName.isEmpty())
        return {};
    if (const QString family = installedFamily(faceName); !family.isEmpty())
        return family;
    if (const QString family = sameFaceFamily(faceName); !family.isEmpty())
        return family;
    return standIn(faceName);
}

QString standInFamily(const QString& faceName)
{
    if (faceName.isEmpty() || !installedFamily(faceName).isEmpty())
        return {};
    return standIn(faceName);
}

QFont titleFont(const QString& faceName)
{
    QFont font;
    const QString family = drawingFamily(faceName);
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(TitlePixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int titleBaseline(const QFont& font)
{
    if (font.pixelSize() == TitlePixelSize && isStandIn(font.family()))
        return WindowsBaseline;
    const QFontMetrics metrics(font);
    return std::max(0, std::min(metrics.ascent(), TitlePixelSize - metrics.descent()));
}

int narrowGlyphLift(const QFont& font, int inkBottom)
{
    if (font.pixelSize() != TitlePixelSize || !isStandIn(font.family()))
        return 0;
    const int excess = QFontMetrics(font).descent() - WindowsDescent;
    return std::clamp(inkBottom - (TitlePixelSize - 1), 0, std::max(0, excess));
}

} // namespace hmk
