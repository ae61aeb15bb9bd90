#include "InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace hmk {

InterfaceTranslation::InterfaceTranslation(Language language)
{
    if (language == Language::English) {
        FLoaded = FOurs.load(QStringLiteral(":/i18n/hmk725config_en.qm"));
        if (FLoaded)
            QCoreApplication::installTranslator(&FOurs);
        return;
    }
    // Without Qt's translation its dialogs would speak English in a Chinese
    // window; a system without it keeps them so.
    if (FQt.load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&FQt);
}

InterfaceTranslation::~InterfaceTranslation()
{
    QCoreApplication::removeTranslator(&FOurs);
    QCoreApplication::removeTranslator(&FQt);
}

} // namespace hmk
