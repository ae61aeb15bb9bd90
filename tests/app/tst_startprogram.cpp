// The built program under a real X server: the start-up dialog comes first,
// captioned "文件选择" (or "Select File" when the system's language or --lang
// asks for English); confirming it with Return opens the main window with
// the tool's title as caption and the designed client size. A file given on
// the command line, as a file manager starts the program, opens with no
// dialog. Looked at and driven from the outside, with the X utilities, as a
// user's desktop does.

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // UTF-8 names verbatim
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct XWindow
{
    QString id;
    QSize size;
};

// A mapped top-level window of the program with exactly this caption.
XWindow findWindow(const QString& caption)
{
    // No raw string here: moc does not read past one that holds )".
    static const QRegularExpression windowLine(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"([^\"]*)\": \\(\"HMK725Config\" \"HMK725Config\"\\)"
                       "\\s+(\\d+)x(\\d+)\\+"),
        QRegularExpression::MultilineOption);
    auto it = windowLine.globalMatch(run(QStringLiteral("xwininfo"), {"-root", "-tree"}));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(2) != caption)
            continue;
        const QString state = run(QStringLiteral("xwininfo"), {"-id", m.captured(1)});
        if (state.contains(QStringLiteral("Map State: IsViewable")))
            return {m.captured(1), QSize(m.captured(3).toInt(), m.captured(4).toInt())};
    }
    return {};
}

XWindow waitForWindow(const QString& caption, const QProcess& program)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        const XWindow window = findWindow(caption);
        if (!window.id.isEmpty())
            return window;
        QTest::qWait(200);
    }
    return {};
}

// The program's environment with only the given locale settings: the
// interface language follows them.
QProcessEnvironment localeEnvironment(const QStringList& settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    for (const QString& setting : settings)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return env;
}

} // namespace

class TestStartProgram : public QObject
{
    Q_OBJECT
private slots:
    void startUpDialogThenMainWindow_data();
    void startUpDialogThenMainWindow();
    void fileOnCommandLine_data();
    void fileOnCommandLine();
    void unknownLanguage();
    void version();
    void textWithoutDisplay_data();
    void textWithoutDisplay();
};

void TestStartProgram::startUpDialogThenMainWindow_data()
{
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dialogCaption");
    QTest::addColumn<QString>("mainCaption");

    const QString zhDialog = QStringLiteral("文件选择");
    const QString zhMain = QStringLiteral("HMK725配置文件生成工具");
    const QString enDialog = QStringLiteral("Select File");
    const QString enMain = QStringLiteral("HMK725 Configuration File Generator");
    QTest::newRow("C") << QStringList{"LANG=C"} << QStringList() << zhDialog << zhMain;
    QTest::newRow("zh_CN") << QStringList{"LANG=zh_CN.UTF-8"} << QStringList() << zhDialog
                           << zhMain;
    QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << QStringList() << enDialog
                           << enMain;
    QTest::newRow("LANGUAGE first English")
        << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=en_GB:zh_CN"} << QStringList() << enDialog
        << enMain;
    QTest::newRow("--lang en over zh_CN")
        << QStringList{"LANG=zh_CN.UTF-8"} << QStringList{"--lang", "en"} << enDialog << enMain;
    QTest::newRow("--lang zh over en_US")
        << QStringList{"LANG=en_US.UTF-8"} << QStringList{"--lang=zh"} << zhDialog << zhMain;
}

void TestStartProgram::startUpDialogThenMainWindow()
{
    QFETCH(QStringList, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, dialogCaption);
    QFETCH(QString, mainCaption);
    for (const char* tool : {"xwininfo", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("xwininfo, xprop (x11-utils) and xdotool are needed");

    QProcess program;
    program.setProgram(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX));
    program.setArguments(arguments);
    program.setProcessEnvironment(localeEnvironment(locale));
    program.start();
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });

    const XWindow dialog = waitForWindow(dialogCaption, program);
    QVERIFY2(!dialog.id.isEmpty(),
             qPrintable(QStringLiteral("no start-up dialog appeared; the program %1 (%2): %3")
                            .arg(program.state() == QProcess::Running ? "runs" : "ended")
                            .arg(program.exitCode())
                            .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    QCOMPARE(dialog.size, QSize(345, 172));
    // The main window is shown only after the start-up choice.
    QVERIFY(findWindow(mainCaption).id.isEmpty());

    // Return presses "确定": the factory values.
    run(QStringLiteral("xdotool"), {"windowfocus", "--sync", dialog.id, "key", "Return"});

    const XWindow main = waitForWindow(mainCaption, program);
    QVERIFY2(!main.id.isEmpty(), "no main window appeared");
    QCOMPARE(main.size, QSize(895, 682));
    const QString title = run(QStringLiteral("xprop"), {"-id", main.id, "_NET_WM_NAME"});
    QVERIFY2(title.contains(QStringLiteral("= \"%1\"").arg(mainCaption)), qPrintable(title));
    QVERIFY(findWindow(dialogCaption).id.isEmpty());
}

void TestStartProgram::fileOnCommandLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".hkf") << "station4.hkf";
    // A file manager starts the program for the file type, which it knows
    // by the first bytes too: an image saved from a mail keeps its type.
    QTest::newRow("another name") << "station4 (mail).dat";
}

void TestStartProgram::fileOnCommandLine()
{
    QFETCH(QString, name);
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xwininfo (x11-utils) is needed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An image as the window saves it, named after its file.
    QProcess build;
    build.start(QStringLiteral(HMK_BIN_DIR "/hkftool" HMK_EXE_SUFFIX),
                {QStringLiteral("build"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("station4.hkf"))});
    QVERIFY(build.waitForFinished(10000));
    QCOMPARE(build.exitCode(), 0);
    if (name != QLatin1String("station4.hkf"))
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("station4.hkf")), dir.filePath(name)));

    // Given relative to the working folder, as a shell passes it.
    QProcess program;
    program.setProgram(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX));
    program.setWorkingDirectory(dir.path());
    program.setArguments({name});
    program.setProcessEnvironment(localeEnvironment({QStringLiteral("LANG=C.UTF-8")}));
    program.start();
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });

    const XWindow main =
        waitForWindow(QStringLiteral("HMK725配置文件生成工具--station4.hkf"), program);
    QVERIFY2(!main.id.isEmpty(), "the main window did not open with the file");
    QCOMPARE(main.size, QSize(895, 682));
    QVERIFY(findWindow(QStringLiteral("文件选择")).id.isEmpty());
}

void TestStartProgram::unknownLanguage()
{
    // Refused before any window, in the system's language.
    QProcess program;
    program.setProcessEnvironment(localeEnvironment({QStringLiteral("LANG=en_US.UTF-8")}));
    program.start(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX),
                  {QStringLiteral("--lang"), QStringLiteral("fr")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral(
                 "Unknown interface language \"fr\": use en (English) or zh (Chinese).\n")),
             qPrintable(errors));
}

void TestStartProgram::version()
{
    QProcess program;
    program.start(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX),
                  {QStringLiteral("--version")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(),
             QStringLiteral("HMK725Config " HMK_VERSION));
}

void TestStartProgram::textWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected"); // in what it prints
    QTest::newRow("--version") << "--version"
                               << "HMK725Config " HMK_VERSION;
    QTest::newRow("--help") << "--help"
                            << "--lang <en|zh>";
    QTest::newRow("-h English") << "-h"
                                << "Interface language: en (English)";
}

void TestStartProgram::textWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // Answered on a terminal with no X server, as on a build machine.
    QProcessEnvironment env = localeEnvironment({QStringLiteral("LANG=en_US.UTF-8")});
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX), {option});
    QVERIFY(program.waitForFinished(10000));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(out.contains(expected), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestStartProgram)
#include "tst_startprogram.moc"
