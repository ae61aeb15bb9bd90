#include "ServiceReport.h"

#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"
#include "bootscreen/GlyphFit.h"
#include "bootscreen/LcdColors.h"
#include "image/SafeFile.h"
#include "params/ConfigDocument.h"
#include "params/ConfigOpener.h"
#include "params/OverviewTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegion>
#include <algorithm>
#include <functional>

namespace hmk {

namespace {

constexpr int Dpi = 300;
// Each screen pixel becomes a square of this many device pixels: 192 columns
// then take 146 mm.
constexpr int ScreenScale = 9;

double mm(double millimetres)
{
    return millimetres * Dpi / 25.4;
}

// The face the report's own text is set in: an installed CJK face with
// outlines, so the PDF embeds it and Chinese text stays text.
QString reportFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const char* candidate : {"WenQuanYi Zen Hei", "AR PL UMing CN", "Noto Sans CJK SC",
                                  "Noto Serif CJK SC", "WenQuanYi Zen Hei Sharp"}) {
        if (families.contains(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    return {};
}

QFont reportFont(double points, bool bold = false)
{
    QFont font;
    const QString family = reportFamily();
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The overview's name for a parameter group: the header of the overview
// group its rows are in ("系统参数"), the group box's caption for a group
// without rows.
QString groupHeader(int group)
{
    for (const OverviewRow& row : overviewRows()) {
        if (row.param && row.param->group == group)
            return overviewGroups()[row.group].headerText();
    }
    return paramGroups()[group].boxText();
}

quint16 storedChecksum(const QByteArray& image, const layout::Block& block)
{
    return quint16(quint8(image[block.crcLow()]) | (quint8(image[block.crcHigh()]) << 8));
}

// The ink of the stored screen as one outline in screen pixels. Filled as a
// vector shape, each pixel is a sharp square at any zoom, and the colours
// are exact: a picture would be stored with lossy compression and smoothed
// by viewers.
QPainterPath screenInk(const quint8* image)
{
    const auto set = [image](int x, int y) { return storedInk(image, x, y); };
    QRegion ink;
    for (int y = 0; y < layout::ScreenHeight; ++y) {
        for (int x = 0; x < layout::ScreenWidth;) {
            if (!set(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < layout::ScreenWidth && set(x, y))
                ++x;
            ink += QRect(start, y, x - start, 1);
        }
    }
    QPainterPath path;
    path.addRegion(ink);
    return path.simplified();
}

// Lays the report out top to bottom, starting a new page when a line would
// not fit.
class Layout
{
public:
    // Every page's foot names the configuration and the page of
    // `pageCount`, which the layout counts as it goes (pages()).
    Layout(QPdfWriter& writer, QPainter& painter, const QString& configName, int pageCount)
        : FWriter(writer), FPainter(painter), FConfigName(configName), FPageCount(pageCount)
    {
        FWidth = writer.width();
        FHeight = writer.height();
    }

    double width() const { return FWidth; }
    double y = 0;

    void ensure(double needed, const std::function<void()>& onNewPage = {})
    {
        if (y + needed <= FHeight - mm(8))
            return;
        FWriter.newPage();
        ++FPage;
        y = 0;
        footer();
        if (onNewPage)
            onNewPage();
    }

    int pages() const { return FPage; }

    void footer()
    {
        FPainter.setFont(reportFont(8));
        FPainter.setPen(Qt::darkGray);
        const QRectF foot(0, FHeight - mm(6), FWidth, mm(6));
        FPainter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                          translated(ReportTitle) + QStringLiteral(" – ") + FConfigName);
        FPainter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                          translated(ReportPageText).arg(FPage).arg(std::max(FPageCount, FPage)));
        FPainter.setPen(Qt::black);
    }

    // One line of text at x, as high as the font needs.
    double line(const QString& text, const QFont& font, double x = 0,
                Qt::Alignment align = Qt::AlignLeft, double w = -1)
    {
        FPainter.setFont(font);
        const double h = QFontMetricsF(font, &FWriter).height();
        FPainter.drawText(QRectF(x, y, w < 0 ? FWidth - x : w, h), align | Qt::AlignVCenter, text);
        return h;
    }

private:
    QPdfWriter& FWriter;
    QPainter& FPainter;
    double FWidth = 0;
    double FHeight = 0;
    QString FConfigName;
    int FPageCount = 0;
    int FPage = 1;
};

void drawHeader(Layout& l, QPainter& p, const ServiceReport& report, const quint8* image)
{
    l.y += l.line(translated(ReportTitle), reportFont(18, true));
    if (report.unsaved) {
        p.setPen(QColor(0xB0, 0x50, 0x00));
        l.y += l.line(translated(ReportUnsavedNote), reportFont(11, true));
        p.setPen(Qt::black);
    }
    l.y += mm(4);

    const QFont body = reportFont(10);
    // Upper-case hex digits; the words around them stay as translated.
    const auto checksum = [&](const layout::Block& block) {
        return QStringLiteral("%1")
            .arg(storedChecksum(report.image, block), 4, 16, QLatin1Char('0'))
            .toUpper();
    };
    const QString checksums =
        QCoreApplication::translate("Report", "文件头 %1　开机画面 %2　参数 %3")
            .arg(checksum(layout::HeaderBlock), checksum(layout::ScreenBlock),
                 checksum(layout::ParamBlock));
    QList<std::pair<QString, QString>> rows{
        {QCoreApplication::translate("Report", "配置名称"), configNameFromImage(image)}};
    // A document never opened from or saved to a file names none.
    if (!report.fileName.isEmpty())
        rows.append({QCoreApplication::translate("Report", "文件名"),
                     QDir::toNativeSeparators(report.fileName)});
    rows.append({QCoreApplication::translate("Report", "日期"),
                 report.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
    // Unsaved, the file holds other bytes: the checksums are those of the
    // image the values in the report make.
    rows.append({report.unsaved ? QCoreApplication::translate("Report", "当前值的校验和")
                                : QCoreApplication::translate("Report", "校验和"),
                 checksums});
    rows.append({QCoreApplication::translate("Report", "程序版本"),
                 QStringLiteral("HMK725Config " HMK_VERSION)});
    // The values line up after the longest label.
    const QString colon = QCoreApplication::translate("Report", "：");
    const QFontMetricsF labelMetrics(reportFont(10, true), p.device());
    double labelWidth = mm(28);
    for (const auto& row : rows)
        labelWidth =
            std::max(labelWidth, labelMetrics.horizontalAdvance(row.first + colon) + mm(2));
    for (const auto& [label, value] : rows) {
        l.line(label + colon, reportFont(10, true), 0, Qt::AlignLeft, labelWidth);
        l.y += l.line(value, body, labelWidth);
        l.y += mm(1);
    }
    l.y += mm(3);
    p.setPen(QPen(Qt::gray, mm(0.3)));
    p.drawLine(QPointF(0, l.y), QPointF(l.width(), l.y));
    p.setPen(Qt::black);
    l.y += mm(4);
}

void drawBootScreen(Layout& l, QPainter& p, const quint8* image)
{
    l.y += l.line(QCoreApplication::translate("Report", "开机画面"), reportFont(13, true));
    l.y += mm(2);

    const QSizeF screen(layout::ScreenWidth * ScreenScale, layout::ScreenHeight * ScreenScale);
    const double frame = mm(2);
    l.ensure(screen.height() + 2 * frame + mm(30));
    // A dark bezel around the display, as on the controller's panel.
    p.fillRect(QRectF(0, l.y, screen.width() + 2 * frame, screen.height() + 2 * frame), LcdShadow);
    p.save();
    p.translate(frame, l.y + frame);
    p.scale(ScreenScale, ScreenScale);
    p.fillRect(QRectF(0, 0, layout::ScreenWidth, layout::ScreenHeight), LcdBlue);
    p.fillPath(screenInk(image), LcdInk);
    p.restore();
    l.y += screen.height() + 2 * frame + mm(3);

    const QFont body = reportFont(10);
    const QFont bold = reportFont(10, true);
    const ScreenStyle style =
        storesStyle(image, ScreenStyle::Picture) ? ScreenStyle::Picture : ScreenStyle::Titles;
    const auto row = [&](const QString& label, const QString& value, const QFont& valueFont) {
        l.line(label + QCoreApplication::translate("Report", "："), bold, 0, Qt::AlignLeft, mm(28));
        l.y += std::max(l.line(value, valueFont, mm(28)), QFontMetricsF(body).height()) + mm(1);
    };
    row(QCoreApplication::translate("Report", "样式"), translated(StyleCaptions[int(style)]), body);
    if (readWord(image, layout::IncludeScreen) == 0)
        row(QCoreApplication::translate("Report", "说明"),
            QCoreApplication::translate("Report", "使用默认的开机画面"), body);
    if (style == ScreenStyle::Picture)
        return;
    const struct
    {
        const char* label;
        int lengthField, room, roomSize;
        int fontLengthField, fontRoom, fontRoomSize;
    } titles[] = {
        {MainTitleLabel, layout::Logo1Len, layout::Logo1Desc, layout::TitleRoom,
         layout::Logo1FontLen, layout::Logo1FontName, layout::Logo1FontRoom},
        {SubTitleLabel, layout::Logo2Len, layout::Logo2Desc, layout::TitleRoom,
         layout::Logo2FontLen, layout::Logo2FontName, layout::Logo2FontRoom},
    };
    for (const auto& t : titles) {
        const QString text = storedText(image, t.lengthField, t.room, t.roomSize);
        const QString face = storedText(image, t.fontLengthField, t.fontRoom, t.fontRoomSize);
        // The title in its own face, where one is installed that draws it.
        QFont titleFace = body;
        if (const QString family = drawingFamily(face); !family.isEmpty())
            titleFace.setFamilies({family});
        titleFace.setPointSizeF(12);
        l.line(titleLabelText(t.label) + QCoreApplication::translate("Report", "："), bold, 0,
               Qt::AlignLeft, mm(28));
        const double w = QFontMetricsF(titleFace, p.device()).horizontalAdvance(text);
        double h = l.line(text.isEmpty() ? QCoreApplication::translate("Report", "（空）") : text,
                          text.isEmpty() ? body : titleFace, mm(28));
        const double x = mm(28) + (text.isEmpty() ? mm(14) : w) + mm(6);
        const QString faceLine =
            QCoreApplication::translate("Report", "字体：%1")
                .arg(face.isEmpty() ? QCoreApplication::translate("Report", "（无）") : face);
        // A face this machine lacks names the font that drew it instead,
        // on the same line where it fits, else under it, within the page.
        const QString standIn =
            standInPhrase(face).isEmpty()
                ? QString()
                : QCoreApplication::translate("Report", "（%1）").arg(standInPhrase(face));
        const QFontMetricsF bodyMetrics(body, p.device());
        if (x + bodyMetrics.horizontalAdvance(faceLine + standIn) <= l.width()) {
            l.line(faceLine + standIn, body, x);
        } else {
            l.line(faceLine, body, x);
            l.y += h;
            h = l.line(
                standIn, body,
                std::max(mm(28), std::min(x, l.width() - bodyMetrics.horizontalAdvance(standIn))));
        }
        l.y += h + mm(1);
    }
}

void drawParameters(Layout& l, QPainter& p, const ServiceReport& report, const quint8* image)
{
    l.y += mm(4);
    l.ensure(mm(20));
    l.y += l.line(QCoreApplication::translate("Report", "参数"), reportFont(13, true));
    l.y += mm(2);
    if (readWord(image, layout::IncludeParam) == 0) {
        l.y += l.line(translated(ReportNoParamsNote), reportFont(10));
        return;
    }

    const double columns[] = {0, mm(62), mm(104), mm(128), mm(162), l.width()};
    const QFont body = reportFont(9.5);
    const QFont bold = reportFont(9.5, true);
    const double rowHeight = QFontMetricsF(body, p.device()).height() + mm(1.2);
    const auto cells = [&](const QStringList& texts, const QFont& font) {
        for (int c = 0; c < texts.size(); ++c)
            l.line(texts[c], font, columns[c] + mm(1.5),
                   c == 1 || c == 3 ? Qt::AlignRight : Qt::AlignLeft,
                   columns[c + 1] - columns[c] - mm(3));
    };
    const auto heading = [&] {
        p.fillRect(QRectF(0, l.y, l.width(), rowHeight), QColor(0xE8, 0xE8, 0xE8));
        cells({QCoreApplication::translate("Report", "参数"),
               QCoreApplication::translate("Report", "值"),
               QCoreApplication::translate("Report", "单位"),
               QCoreApplication::translate("Report", "出厂值"), QString()},
              bold);
        l.y += rowHeight;
    };
    heading();

    for (int g = 0; g < ParamGroupCount; ++g) {
        l.ensure(2 * rowHeight, heading);
        l.y += mm(1);
        l.line(groupHeader(g), bold, 0);
        l.y += rowHeight;
        p.setPen(QPen(Qt::gray, mm(0.2)));
        p.drawLine(QPointF(0, l.y), QPointF(l.width(), l.y));
        p.setPen(Qt::black);
        for (const ParamEntry& entry : catalogue()) {
            if (entry.group != g)
                continue;
            l.ensure(rowHeight, heading);
            const int i = paramIndex(entry);
            const QString value = shownText(entry, report.values[i]);
            const QString factory = shownText(entry, report.factory[i]);
            const bool changed = value != factory;
            if (changed)
                p.fillRect(QRectF(0, l.y, l.width(), rowHeight), QColor(0xFF, 0xF4, 0xD6));
            cells({entry.labelText(LabelForm::Column), value, QString::fromUtf8(entry.unit),
                   factory, changed ? translated(ReportChangedMark) : QString()},
                  changed ? bold : body);
            l.y += rowHeight;
        }
    }
}

} // namespace

ServiceReport reportOfImage(const QByteArray& image, const QString& fileName,
                            const ParamValues& factory, const QDateTime& date)
{
    // What opening the image puts into a fresh window's fields: its
    // parameters, or the form values when it carries none.
    const auto* data = reinterpret_cast<const quint8*>(image.constData());
    Document fresh;
    fresh.params = formValues();
    return {fileName, date, image, openedDocument(fresh, data).params, factory};
}

QByteArray serviceReportPdf(const ServiceReport& report)
{
    if (report.image.size() != layout::ImageSize)
        return {};
    const auto* image = reinterpret_cast<const quint8*>(report.image.constData());

    // Laid out twice: the first time counts the pages that every foot names.
    QByteArray pdf;
    int pageCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
            writer.setResolution(Dpi);
            writer.setTitle(translated(ReportTitle) + QStringLiteral(" – ") +
                            configNameFromImage(image));
            writer.setCreator(QStringLiteral("HMK725Config"));
            QPainter painter(&writer);
            Layout layout(writer, painter, configNameFromImage(image), pageCount);
            layout.footer();
            drawHeader(layout, painter, report, image);
            drawBootScreen(layout, painter, image);
            drawParameters(layout, painter, report, image);
            pageCount = layout.pages();
        }
        pdf = buffer.data();
    }
    return pdf;
}

Expected<> writeServiceReport(const ServiceReport& report, const QString& pdfPath)
{
    const QByteArray pdf = serviceReportPdf(report);
    if (pdf.isEmpty())
        return Error::withMessage(QStringLiteral("no whole configuration image to report on"));
    return writeFileWhole(pdfPath, pdf);
}

} // namespace hmk
