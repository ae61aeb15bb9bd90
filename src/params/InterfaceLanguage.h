#pragma once

// The two languages of the window. Chinese is the language the texts are
// written in; English comes from the translation embedded in the program.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace hmk {

enum class Language
{
    Chinese,
    English,
};

// The language the system asks for: English when the first of the user's
// preferred interface languages is English, Chinese for every other language
// and for the C and POSIX locales. The preferences are read as gettext reads
// them: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG, and
// the list in LANGUAGE ("en_GB:zh_CN") comes before it unless that locale is
// C or POSIX.
Language languageFromEnvironment(const QProcessEnvironment& environment);

// The language the Windows display language asks for: English when the
// first of the user's interface languages (BCP 47 tags, "en-US",
// "zh-Hans-CN", as QLocale::uiLanguages() gives them) is English, Chinese
// for every other language and for none.
Language languageFromUiLanguages(const QStringList& uiLanguages);

// The system's language where no --lang names one: on Windows the display
// language, elsewhere the environment.
Language systemLanguage();

// The value of the window's --lang option: "en" or "zh", in any case.
std::optional<Language> languageFromOption(const QString& value);

} // namespace hmk
