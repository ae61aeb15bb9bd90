/*
 * Compares two documents item by item for the comparison view: first the seven boot-screen items
 * in BootItems order, then, when asked, each catalogued parameter. Each item that differs becomes
 * a Difference carrying its labels and shown values. A file to compare against is opened through
 * openImageFile and restored onto the current document by openedDocument. A file that carries only
 * the boot screen is marked as having no parameters and gets a note. sameEdits is a stricter
 * equality that also counts the title faces, the boot-screen-only switch and every picture byte.
 */
#include "DocumentCompare.h"

#include "ConfigOpener.h"
#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"

#include <QCoreApplication>
#include <bit>

namespace hmk {

namespace {

// Kept in BootItem order, so compareDocuments lists boot differences as the page orders its items;
// name is a Latin-1 key copied into Difference::name, label the translatable text.
const std::array<BootItemInfo, BootItemCount> BootItems{{
    {BootItem::Style, "Style", QT_TRANSLATE_NOOP("Compare", "开机画面样式")},
    {BootItem::UseDefaultScreen, "UseDefaultScreen",
     QT_TRANSLATE_NOOP("Compare", "使用默认的开机画面")},
    {BootItem::MainTitle, "MainTitle", MainTitleLabel},
    {BootItem::MainFont, "MainTitleFont", QT_TRANSLATE_NOOP("Compare", "主标题字体")},
    {BootItem::SubTitle, "SubTitle", SubTitleLabel},
    {BootItem::SubFont, "SubTitleFont", QT_TRANSLATE_NOOP("Compare", "副标题字体")},
    {BootItem::Picture, "Picture", QT_TRANSLATE_NOOP("Compare", "开机图片")},
}};

constexpr Text CheckedText = HMK_TEXT("Compare", "是");
constexpr Text UncheckedText = HMK_TEXT("Compare", "否");
constexpr Text NoParamsNote = HMK_TEXT("Compare", "该文件只含开机画面，不含参数：只比较开机画面。");
constexpr Text LimitsText = HMK_TEXT("Compare", "%1 ～ %2");

// A boot item's label as the comparison shows it: translated. The two
// titles are named by the boot-screen page's own labels.
QString itemLabel(const BootItemInfo& info)
{
    if (info.item == BootItem::MainTitle || info.item == BootItem::SubTitle)
        return titleLabelText(info.label);
    return QCoreApplication::translate("Compare", info.label);
}

QString bootValue(BootItem item, const BootScreenState& s)
{
    switch (item) {
    case BootItem::Style:
        // An unset style shows as an empty string; otherwise the style indexes StyleCaptions.
        return s.style ? translated(StyleCaptions[size_t(*s.style)]) : QString();
    case BootItem::UseDefaultScreen:
        return translated(s.useDefaultScreen ? CheckedText : UncheckedText);
    case BootItem::MainTitle:
        return s.mainTitle;
    case BootItem::MainFont:
        return s.mainFont;
    case BootItem::SubTitle:
        return s.subTitle;
    case BootItem::SubFont:
        return s.subFont;
    case BootItem::Picture:
        // The picture shows only its size; how far two pictures differ goes into
        // Difference::pixels instead.
        return QStringLiteral("192 × 32");
    }
    return {};
}

bool sameBootItem(BootItem item, const BootScreenState& a, const BootScreenState& b)
{
    switch (item) {
    case BootItem::Style:
        return a.style == b.style;
    case BootItem::UseDefaultScreen:
        return a.useDefaultScreen == b.useDefaultScreen;
    case BootItem::MainTitle:
        return a.mainTitle == b.mainTitle;
    case BootItem::MainFont:
        // Only the list faces are compared, not mainFace or subFace, unlike in sameEdits.
        return a.mainFont == b.mainFont;
    case BootItem::SubTitle:
        return a.subTitle == b.subTitle;
    case BootItem::SubFont:
        return a.subFont == b.subFont;
    case BootItem::Picture:
        // Only a picture that is shown counts: in title style the saved
        // screen is drawn from the titles.
        return (!a.isPicture() && !b.isPicture()) || differingPixels(a.picture, b.picture) == 0;
    }
    return true;
}

} // namespace

int differingPixels(const QByteArray& a, const QByteArray& b)
{
    int pixels = 0;
    // A side shorter than LogoPixelFontsSize is padded with zero bytes, so an empty picture
    // against a single 0x0F byte counts 4 pixels.
    for (int i = 0; i < layout::LogoPixelFontsSize; ++i) {
        const quint8 x = i < a.size() ? quint8(a[i]) : 0;
        const quint8 y = i < b.size() ? quint8(b[i]) : 0;
        pixels += std::popcount(unsigned(x ^ y));
    }
    return pixels;
}

const std::array<BootItemInfo, BootItemCount>& bootItems()
{
    return BootItems;
}

OtherDocument openedOther(const Document& current, const quint8* image)
{
    OtherDocument other{openedDocument(current, image), true, {}};
    // openedDocument restores no parameters from a boot-screen-only image, so the document still
    // holds the current ones and they must not be compared.
    if (other.document.boot.notEnableParam) {
        other.paramsIncluded = false;
        other.note = translated(NoParamsNote);
    }
    return other;
}

Expected<OtherDocument> fileDocument(const Document& current, const QString& path)
{
    const Expected<ImageFileOpen> image = openImageFile(path);
    if (!image)
        return image.error();
    // A file that was read but fails the check becomes an error with its path and the check's
    // message, not a document.
    if (!image->isImage())
        return Error{path, {}, image->checkMessage};
    return openedOther(current, image->data());
}

bool sameValue(const ParamEntry& entry, const ParamValue& a, const ParamValue& b)
{
    switch (entry.kind) {
    case ControlKind::Numeric:
        return a.number == b.number;
    case ControlKind::Choice:
        return a.choice == b.choice;
    case ControlKind::Address:
        return a.text == b.text;
    }
    return true;
}

bool sameEdits(const Document& a, const Document& b)
{
    const BootScreenState& x = a.boot;
    const BootScreenState& y = b.boot;
    // Every boot field must match here, including the faces, the boot-screen-only switch and all
    // picture bytes, whatever the style.
    if (x.style != y.style || x.useDefaultScreen != y.useDefaultScreen ||
        x.notEnableParam != y.notEnableParam || x.mainTitle != y.mainTitle ||
        x.mainFont != y.mainFont || x.mainFace != y.mainFace || x.subTitle != y.subTitle ||
        x.subFont != y.subFont || x.subFace != y.subFace || x.picture != y.picture)
        return false;
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        if (!sameValue(entry, a.params[i], b.params[i]))
            return false;
    }
    return true;
}

QList<Difference> compareDocuments(const Document& ours, const Document& theirs, bool params)
{
    QList<Difference> diffs;
    for (const BootItemInfo& info : BootItems) {
        if (sameBootItem(info.item, ours.boot, theirs.boot))
            continue;
        Difference d;
        d.bootItem = info.item;
        d.name = QString::fromLatin1(info.name);
        d.label = itemLabel(info);
        d.ours = bootValue(info.item, ours.boot);
        d.theirs = bootValue(info.item, theirs.boot);
        if (info.item == BootItem::Picture)
            d.pixels = differingPixels(ours.boot.picture, theirs.boot.picture);
        diffs.append(d);
    }
    // Without params, only boot-screen differences are returned, as for a file that holds no
    // parameters.
    if (!params)
        return diffs;
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        if (sameValue(entry, ours.params[i], theirs.params[i]))
            continue;
        Difference d;
        d.param = &entry;
        d.name = entry.nameText();
        d.label = entry.labelText();
        d.ours = shownText(entry, ours.params[i]);
        d.theirs = shownText(entry, theirs.params[i]);
        diffs.append(d);
    }
    return diffs;
}

bool outsideLimits(const ParamEntry& entry, Thousandths value)
{
    // Only a numeric entry with limits can be out of range; min and max themselves are inside.
    return entry.isNumeric() && entry.hasLimits() && (value < entry.min || value > entry.max);
}

QString limitsText(const ParamEntry& entry)
{
    // Both bounds are formatted with the entry's own format before they fill the range text.
    return translated(LimitsText)
        .arg(formatNumber(entry.min, entry.format), formatNumber(entry.max, entry.format));
}

} // namespace hmk
