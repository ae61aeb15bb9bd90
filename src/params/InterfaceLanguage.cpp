/*
 * Picks the interface language, English or Chinese, from the environment's locale variables, from
 * the system's UI language list on Windows, or from an option value. Chinese is the result
 * whenever the locale is empty, C or POSIX, or not English.
 */
#include "InterfaceLanguage.h"

#include <QLocale>
#include <QRegularExpression>

namespace hmk {
namespace {

bool isCLocale(const QString& locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

// "en", "en_US.UTF-8", "en@quot", Windows' "en-US": the language is the
// part before _ . @ or -
bool isEnglish(const QString& locale)
{
    // With no separator indexOf gives -1 and left(-1) keeps the whole text, so a bare "en"
    // matches.
    const qsizetype end = locale.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    return locale.left(end).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
}

} // namespace

Language languageFromEnvironment(const QProcessEnvironment& environment)
{
    QString locale;
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG wins, in that order.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QLatin1String(name));
        if (!locale.isEmpty())
            break;
    }
    // This check comes before LANGUAGE is consulted, so LANG=C with LANGUAGE=en still gives
    // Chinese.
    if (isCLocale(locale))
        return Language::Chinese;
    const QStringList preferred =
        environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // LANGUAGE's first entry overrides the locale: "en_GB:zh" gives "en_GB", hence English.
    return isEnglish(preferred.isEmpty() ? locale : preferred.constFirst()) ? Language::English
                                                                            : Language::Chinese;
}

Language languageFromUiLanguages(const QStringList& uiLanguages)
{
    return !uiLanguages.isEmpty() && isEnglish(uiLanguages.constFirst()) ? Language::English
                                                                         : Language::Chinese;
}

Language systemLanguage()
{
#ifdef _WIN32
    return languageFromUiLanguages(QLocale::system().uiLanguages());
#else
    return languageFromEnvironment(QProcessEnvironment::systemEnvironment());
#endif
}

// Only "en" or "zh", in any case, is accepted; anything else gives nullopt.
std::optional<Language> languageFromOption(const QString& value)
{
    if (value.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return Language::English;
    if (value.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0)
        return Language::Chinese;
    return std::nullopt;
}

} // namespace hmk
