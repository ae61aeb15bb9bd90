#include "InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace hmk {

InterfaceTranslation::InterfaceTranslation(Language language)
{
    if (language == Language::English) {
        loaded_ = ours_.load(QStringLiteral(":/i18n/hmk725config_en.qm"));
        if (loaded_)
            QCoreApplication::installTranslator(&ours_);
        return;
    }
    // Without Qt's translation its dialogs would speak English in a Chinese
    // window; a system without it keeps them so.
    if (qt_.load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

InterfaceTranslation::~InterfaceTranslation()
{
    QCoreApplication::removeTranslator(&ours_);
    QCoreApplication::removeTranslator(&qt_);
}

} // namespace hmk
