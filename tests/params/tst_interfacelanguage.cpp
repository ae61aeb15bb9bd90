// Which interface language the system's locale settings and --lang ask for.

#include "params/InterfaceLanguage.h"

#include <QtTest>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace hmk;

// Registering Language as a metatype lets it serve as a QTest column type, which
// addColumn<Language> and QFETCH(Language, ...) both require.
Q_DECLARE_METATYPE(hmk::Language)

class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

private slots:
    void fromEnvironment_data()
    {
        // Each string column is one environment variable. An empty string means the variable stays
        // unset rather than set to "", because the set lambda in fromEnvironment skips empty
        // values.
        QTest::addColumn<QString>("language"); // LANGUAGE
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<Language>("expected");

        // Single-letter aliases keep every data row to one expected value at the end of the line.
        const auto E = Language::English;
        const auto Z = Language::Chinese;
        QTest::newRow("en_US") << ""
                               << ""
                               << ""
                               << "en_US.UTF-8" << E;
        // The rows expect the territory and the codeset to be optional, so "en_GB" and bare "en"
        // decide as "en_US.UTF-8" does.
        QTest::newRow("en_GB bare") << ""
                                    << ""
                                    << ""
                                    << "en_GB" << E;
        QTest::newRow("en alone") << ""
                                  << ""
                                  << ""
                                  << "en" << E;
        QTest::newRow("zh_CN") << ""
                               << ""
                               << ""
                               << "zh_CN.UTF-8" << Z;
        // The rows expect only English to pick English. Any other language, German included, falls
        // to Chinese.
        QTest::newRow("de_DE") << ""
                               << ""
                               << ""
                               << "de_DE.UTF-8" << Z;
        // These rows expect the C and POSIX locales, with or without a codeset, to fall to
        // Chinese, the same as an empty environment.
        QTest::newRow("C") << ""
                           << ""
                           << ""
                           << "C" << Z;
        QTest::newRow("C.UTF-8") << ""
                                 << ""
                                 << ""
                                 << "C.UTF-8" << Z;
        QTest::newRow("POSIX") << ""
                               << ""
                               << ""
                               << "POSIX" << Z;
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << Z;
        // "eng" starts with "en" but is a different code. The row expects the language part to
        // equal "en", not just begin with it.
        QTest::newRow("not English, only starting with en") << ""
                                                            << ""
                                                            << ""
                                                            << "eng" << Z;
        // Rows 71 to 79 fix the precedence LC_ALL, then LC_MESSAGES, then LANG. The row with the
        // higher-ranked variable wins even when a lower one asks for the other language.
        QTest::newRow("LC_ALL before LANG") << ""
                                            << "zh_CN.UTF-8"
                                            << ""
                                            << "en_US.UTF-8" << Z;
        QTest::newRow("LC_MESSAGES before LANG") << ""
                                                 << ""
                                                 << "en_US.UTF-8"
                                                 << "zh_CN.UTF-8" << E;
        QTest::newRow("LC_ALL before LC_MESSAGES") << ""
                                                   << "en_US.UTF-8"
                                                   << "zh_CN"
                                                   << "" << E;
        // LANGUAGE is a colon-separated preference list. Its first entry decides, ahead of LANG,
        // in both directions.
        QTest::newRow("LANGUAGE first preference English") << "en_GB:zh_CN"
                                                           << ""
                                                           << ""
                                                           << "zh_CN.UTF-8" << E;
        QTest::newRow("LANGUAGE first preference Chinese") << "zh_CN:en"
                                                           << ""
                                                           << ""
                                                           << "en_US.UTF-8" << Z;
        // With ":en" the leading empty entry is passed over, so "en" counts as the first
        // preference and overrides LANG's zh_CN.
        QTest::newRow("LANGUAGE empty entries skipped") << ":en"
                                                        << ""
                                                        << ""
                                                        << "zh_CN" << E;
        // gettext ignores LANGUAGE under the C locale, and so does the window.
        QTest::newRow("LANGUAGE under C") << "en_US"
                                          << ""
                                          << ""
                                          << "C" << Z;
    }

    // The variables go into a fresh QProcessEnvironment and not into the process, so each row sees
    // only its own four values and nothing of the machine running the test.
    void fromEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(Language, expected);

        QProcessEnvironment environment;
        const auto set = [&](const char* name, const QString& value) {
            // Skipping empty values is what makes the "nothing set" row test an environment with
            // none of the four variables present.
            if (!value.isEmpty())
                environment.insert(QLatin1String(name), value);
        };
        set("LANGUAGE", language);
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
        QCOMPARE(languageFromEnvironment(environment), expected);
    }

    // In rows with valid false, the expected column only fills the table. fromOption never
    // compares it, since it returns before dereferencing.
    void fromOption_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Language>("expected");

        QTest::newRow("en") << "en" << true << Language::English;
        // "EN" is accepted, so the option is matched without regard to case.
        QTest::newRow("EN") << "EN" << true << Language::English;
        QTest::newRow("zh") << "zh" << true << Language::Chinese;
        QTest::newRow("fr") << "fr" << false << Language::Chinese;
        // Unlike the environment, the option takes only a bare code. "en_US" is refused rather
        // than read as English.
        QTest::newRow("en_US") << "en_US" << false << Language::Chinese;
        QTest::newRow("empty") << "" << false << Language::Chinese;
    }

    void fromOption()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QFETCH(Language, expected);

        const std::optional<Language> language = languageFromOption(value);
        // An empty optional must come back exactly where the row is marked invalid. The value is
        // dereferenced only after that holds.
        QCOMPARE(language.has_value(), valid);
        if (valid)
            QCOMPARE(*language, expected);
    }

    // The Windows display language, as QLocale::uiLanguages() lists it.
    void fromUiLanguages_data()
    {
        // The lists use BCP 47 tags with hyphens, in the order the platform ranks them.
        // "zh-Hans-CN" shows that a script subtag does not change the result.
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<Language>("expected");

        const auto E = Language::English;
        const auto Z = Language::Chinese;
        QTest::newRow("zh-CN") << QStringList{"zh-CN"} << Z;
        QTest::newRow("zh-Hans-CN") << QStringList{"zh-Hans-CN", "zh-CN", "zh"} << Z;
        QTest::newRow("en-US") << QStringList{"en-US", "en"} << E;
        QTest::newRow("en-GB") << QStringList{"en-GB", "en"} << E;
        QTest::newRow("en alone") << QStringList{"en"} << E;
        QTest::newRow("de-DE: Chinese") << QStringList{"de-DE", "de"} << Z;
        // Only the first entry counts: German ranked ahead of en-US gives Chinese, not the English
        // found further down.
        QTest::newRow("English second") << QStringList{"de-DE", "en-US"} << Z;
        QTest::newRow("none") << QStringList{} << Z;
        // "eo" and "es-ES" start with "e" but are not English, which guards against matching on
        // too short a prefix.
        QTest::newRow("not English: eo, es") << QStringList{"eo", "es-ES"} << Z;
    }

    void fromUiLanguages()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(Language, expected);
        QCOMPARE(languageFromUiLanguages(uiLanguages), expected);
    }

    // The language taken where no --lang is given: on Windows the display
    // language, as Windows itself reports it (under Wine, from the LANG that
    // Wine was started with); elsewhere the environment.
    void systemLanguage()
    {
#ifdef _WIN32
        // PRIMARYLANGID drops the sublanguage, so en-US, en-GB and every other English variant
        // compare equal to LANG_ENGLISH. The check is agreement with the same API, not a fixed
        // answer.
        const bool english = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH;
        QCOMPARE(hmk::systemLanguage(), english ? Language::English : Language::Chinese);
#else
        // qgetenv returns a null QByteArray for an unset variable. Keeping that distinct from an
        // empty one lets the loop below restore "unset" as unset.
        const QByteArray saved[] = {qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"),
                                    qgetenv("LANG")};
        // The three higher-ranked variables are cleared so that LANG alone decides both calls that
        // follow.
        qunsetenv("LANGUAGE");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "en_GB.UTF-8");
        const Language english = hmk::systemLanguage();
        qputenv("LANG", "zh_CN.UTF-8");
        const Language chinese = hmk::systemLanguage();
        const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        // The environment is restored before either QCOMPARE. A failing compare returns from the
        // function, and the altered locale variables would otherwise leak into any later test in
        // the process.
        for (int i = 0; i < 4; ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
        QCOMPARE(english, Language::English);
        QCOMPARE(chinese, Language::Chinese);
#endif
    }
};

// Nothing here needs a GUI, so a QCoreApplication-based main runs the private slots in declaration
// order.
QTEST_GUILESS_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
