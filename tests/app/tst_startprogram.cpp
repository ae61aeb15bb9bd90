// The built program under a real X server: the start-up dialog comes first,
// captioned "文件选择" (or "Select File" when the system's language or --lang
// asks for English); confirming it with Return opens the main window with
// the tool's title as caption and the designed client size. A file given on
// the command line, as a file manager starts the program, opens with no
// dialog. A window killed with unsaved edits has them offered at the next
// start-up, and saving them writes what the killed window would have saved.
// Looked at and driven from the outside, with the X utilities, as a user's
// desktop does.

#include <QDeadlineTimer>
#include <QDirIterator>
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
    void killedWindowsEditsComeBack();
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

namespace {

// The program started with a user data folder of its own, so that what a
// window leaves there is this test's alone.
struct Session
{
    explicit Session(const QString& dataFolder, const QString& configFolder)
    {
        QProcessEnvironment env = localeEnvironment({QStringLiteral("LANG=C.UTF-8")});
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(HMK_BIN_DIR "/HMK725Config" HMK_EXE_SUFFIX), {});
        program.waitForStarted();
    }
    ~Session()
    {
        program.kill();
        program.waitForFinished();
    }
    QProcess program;
};

void click(const XWindow& window, int x, int y)
{
    run(QStringLiteral("xdotool"),
        {"mousemove", "--window", window.id, QString::number(x), QString::number(y), "click", "1"});
    QTest::qWait(300);
}

void keys(const QStringList& arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

// Three values and a title, by mouse and keys, as a user makes them: the
// pages and fields are where the window of its designed size has them.
void editThreeValuesAndATitle(const XWindow& main)
{
    click(main, 260, 103); // the page "工艺参数"
    click(main, 368, 171); // 穿孔高度, then 回中坐标 and 停靠坐标 by Tab
    for (const char* value : {"4.5", "1.25", "2.5"})
        keys({"key", "ctrl+a", "type", value, "key", "Tab"});
    click(main, 691, 103); // the page "开机画面"
    click(main, 191, 237); // 使用默认的开机画面 off
    click(main, 368, 269); // 主标题
    keys({"key", "ctrl+a", "type", "LINE 7"});
}

// Saves the window's document with Ctrl+S through the real save dialog.
bool saveAs(const XWindow& main, const QString& path, const QProcess& program)
{
    keys({"windowfocus", "--sync", main.id, "key", "ctrl+s"});
    const XWindow dialog = waitForWindow(QStringLiteral("另存为"), program);
    if (dialog.id.isEmpty())
        return false;
    QTest::qWait(300);
    keys({"type", path});
    keys({"key", "Return"});
    return true;
}

QStringList recoveries(const QString& dataFolder)
{
    QStringList found;
    QDirIterator it(dataFolder, {QStringLiteral("*.hkr")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QByteArray recoveryText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestStartProgram::killedWindowsEditsComeBack()
{
    for (const char* tool : {"xwininfo", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("xwininfo (x11-utils) and xdotool are needed");
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString caption = QStringLiteral("HMK725配置文件生成工具");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("saved"))));
    const QString restored = dir.filePath(QStringLiteral("saved/line7.hkf"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("reference"))));
    const QString reference = dir.filePath(QStringLiteral("reference/line7.hkf"));

    // Edited, then killed: the edits are in the recovery within a second of
    // the last keystroke.
    {
        Session lost(data, config);
        const XWindow question = waitForWindow(QStringLiteral("文件选择"), lost.program);
        QCOMPARE(question.size, QSize(345, 172));
        keys({"windowfocus", "--sync", question.id, "key", "Return"});
        const XWindow main = waitForWindow(caption, lost.program);
        QVERIFY(!main.id.isEmpty());
        QTest::qWait(500);
        editThreeValuesAndATitle(main);
        QTRY_VERIFY_WITH_TIMEOUT(recoveries(data).size() == 1 &&
                                     recoveryText(recoveries(data).constFirst()).contains("LINE 7"),
                                 3000);
        QVERIFY(!waitForWindow(caption + QStringLiteral("*"), lost.program).id.isEmpty());
    } // kill -9
    // The next start-up offers them above the two choices, taken by Return,
    // and saving writes the file.
    {
        Session again(data, config);
        const XWindow question = waitForWindow(QStringLiteral("文件选择"), again.program);
        QCOMPARE(question.size, QSize(345, 236));
        keys({"windowfocus", "--sync", question.id, "key", "Return"});
        const XWindow main = waitForWindow(caption + QStringLiteral("*"), again.program);
        QVERIFY2(!main.id.isEmpty(), "the restored window is not marked as modified");
        QVERIFY(saveAs(main, restored, again.program));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(restored).size() == 4096, 3000);
        QVERIFY(
            !waitForWindow(caption + QStringLiteral("--line7.hkf"), again.program).id.isEmpty());
        QCOMPARE(recoveries(data), QStringList());
    }
    // What the killed window would have saved: the same edits in a window of
    // its own, saved under the same name.
    {
        Session same(dir.filePath(QStringLiteral("other")), config);
        const XWindow question = waitForWindow(QStringLiteral("文件选择"), same.program);
        QCOMPARE(question.size, QSize(345, 172));
        keys({"windowfocus", "--sync", question.id, "key", "Return"});
        const XWindow main = waitForWindow(caption, same.program);
        QTest::qWait(500);
        editThreeValuesAndATitle(main);
        QVERIFY(saveAs(main, reference, same.program));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(reference).size() == 4096, 3000);
    }
    QFile a(restored), b(reference);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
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
