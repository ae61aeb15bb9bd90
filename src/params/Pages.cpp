/*
 * Turns pages and the two boot-screen title labels into translated texts, all looked up in the
 * "Pages" context under which their source texts are marked.
 */
#include "Pages.h"

#include <QCoreApplication>
#include <array>

namespace hmk {

namespace {

// In Page order, since pageCaption indexes it with pageIndex.
const std::array<const char*, PageCount> Captions{
    QT_TRANSLATE_NOOP("Pages", "信息总览"), QT_TRANSLATE_NOOP("Pages", "工艺参数"),
    QT_TRANSLATE_NOOP("Pages", "运动参数"), QT_TRANSLATE_NOOP("Pages", "机械参数"),
    QT_TRANSLATE_NOOP("Pages", "网络参数"), QT_TRANSLATE_NOOP("Pages", "其他参数"),
    QT_TRANSLATE_NOOP("Pages", "高级参数"), QT_TRANSLATE_NOOP("Pages", "开机画面"),
};

} // namespace

QString pageCaption(Page page)
{
    return QCoreApplication::translate("Pages", Captions[pageIndex(page)]);
}

QString titleLabelText(const char* label)
{
    return QCoreApplication::translate("Pages", label);
}

} // namespace hmk
