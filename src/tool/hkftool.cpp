// hkftool: the window's core on the command line, for preparing many
// machines, checking files that come back from the field and keeping
// configurations in version control.

#include "ToolCommands.h"
#include "ToolSupport.h"
#include "image/ConsoleOutput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// hkftool says what it has to say itself, on its own streams. What Qt reports
// about its surroundings (no XDG_RUNTIME_DIR when run as root, a missing
// font configuration) means nothing to a script reading stderr, so none of
// it is printed.
void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt ends the run after a fatal message; it is the one worth reading.
    if (type == QtFatalMsg)
        hmk::console::write(stderr, QStringLiteral("hkftool: ") + message + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char* argv[])
{
    // Output is UTF-8 with LF line ends on every system, byte for byte.
    const hmk::console::Utf8Streams utf8;
    qInstallMessageHandler(dropQtMessages);
    // Only the commands that draw get the GUI application. The others start
    // without loading a platform plugin at all.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool gui = hmk::tool::commandNeedsGui(args);
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
#ifndef _WIN32
        // Drawing off-screen: no display is needed or wanted, and the
        // off-screen platform finds the fonts through fontconfig. On Windows
        // it would find none; the windows platform needs no display there
        // and draws with the installed fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("hkftool"));
    hmk::tool::installEnglishMessages();

    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = hmk::tool::runTool(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
