#include "ConfigMain.h"
#include "Dialogs.h"
#include "InterfaceTranslation.h"
#include "image/ConsoleOutput.h"
#include "image/Text.h"
#include "params/Recovery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using hmk::translated;

constexpr hmk::Text UnknownLanguageMessage =
    HMK_TEXT("main", "未知的界面语言“%1”：可选 en（英文）或 zh（中文）。\n");
constexpr hmk::Text LangOptionHelp =
    HMK_TEXT("main", "界面语言：en（英文）或 zh（中文），默认随系统");
constexpr hmk::Text FileArgumentHelp = HMK_TEXT("main", "启动时打开的配置文件 (*.hkf)");
constexpr hmk::Text OneFileOnlyMessage = HMK_TEXT("main", "一次只能打开一个配置文件。\n\n");

// Text of the command line for the user: on the standard stream, as UTF-8.
// The window has no console of its own on Windows; started from one, it
// writes there, else the text is shown in a message box, as Qt shows its own
// command-line texts there.
void printText(std::FILE* stream, const QString& text)
{
    if (hmk::console::reachUser()) {
        const hmk::console::Utf8Streams utf8;
        hmk::console::write(stream, text);
        return;
    }
#ifdef _WIN32
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t*>(translated(hmk::ToolTitle).utf16()),
                MB_OK | (stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION));
#endif
}

void printError(const QString& message)
{
    printText(stderr, message);
}

// Answers --help and --version and refuses unknown options as
// QCommandLineParser::process does, with the same texts; it would print them
// in the locale's code page, which on Windows is not UTF-8.
std::optional<int> processCommandLine(QCommandLineParser& parser, const QCoreApplication& app)
{
#ifdef _WIN32
    if (!parser.parse(app.arguments())) {
        printError(QCoreApplication::applicationName() + QStringLiteral(": ") + parser.errorText() +
                   QLatin1Char('\n'));
        return 1;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        printText(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printText(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                              QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
#else
    parser.process(app);
#endif
    return std::nullopt;
}

// True when the command line asks only for the help or the version: they
// are answered without a display.
bool onlyAsksForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break; // file names follow
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> application =
        onlyAsksForText(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                    : std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("HMK725Config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HMK_VERSION));
    // Message boxes are captioned with the tool's title by QtDialogs. No
    // display name is set: Qt would append it to every other caption, the
    // start-up dialog's and the window's after a file is opened.

    // The language comes first, so that the help and every message speak
    // it: the system's, unless --lang names one.
    QCommandLineOption langOption(QStringList{QStringLiteral("lang")}, QString(),
                                  QStringLiteral("en|zh"));
    QString langValue;
    {
        QCommandLineParser early;
        early.addOption(langOption);
        early.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        early.parse(app.arguments()); // unknown options are for the parser below
        langValue = early.value(langOption);
    }
    const std::optional<hmk::Language> asked = hmk::languageFromOption(langValue);
    const hmk::Language language = asked ? *asked : hmk::systemLanguage();
    hmk::InterfaceTranslation translation(language);
    if (!langValue.isNull() && !asked) {
        printError(translated(UnknownLanguageMessage).arg(langValue));
        return 1;
    }

    // A file given here, by a file manager or on the command line, is opened
    // instead of asking at start-up where the first values come from.
    QCommandLineParser parser;
    parser.setApplicationDescription(translated(hmk::ToolTitle));
    parser.addHelpOption();
    parser.addVersionOption();
    langOption.setDescription(translated(LangOptionHelp));
    parser.addOption(langOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), translated(FileArgumentHelp),
                                 QStringLiteral("[FILE]"));
    if (const std::optional<int> status = processCommandLine(parser, app))
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        printError(translated(OneFileOnlyMessage) + parser.helpText());
        return 1;
    }
    const QString startupFile =
        files.isEmpty() ? QString() : QFileInfo(files.constFirst()).absoluteFilePath();

    hmk::QtDialogs dialogs;
    TfrmConfig frmConfig(dialogs, QString(), startupFile, nullptr, language, hmk::recoveryFolder());
    frmConfig.show();
    return QCoreApplication::exec();
}
