// hkftool builds with the window's own code: what it writes must be, byte for
// byte, what a freshly started window saves after the same settings and the
// same edits. Both run here on the same machine, so the same fonts draw the
// titles.

#include "ScriptedDialogs.h"
#include "TestImages.h"
#include "WindowDriving.h"

#include "bootscreen/BootScreenModel.h"

#include <QAbstractButton>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace hmk;

namespace {

// Both sides read this settings file; initTestCase stops at once if it or the tool is absent from
// the build directory.
const QString Settings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");
const QString Tool = QStringLiteral(HMK_BIN_DIR "/hkftool" HMK_EXE_SUFFIX);

using Edit = std::function<void(TfrmConfig&, const QString& dir)>;

} // namespace

// Registered so that each row's edit lambda can be stored in a QTest data column and taken out
// again by QFETCH.
Q_DECLARE_METATYPE(Edit)

class TestToolParity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBytes_data();
    void sameBytes();

private:
    // One temporary folder serves the whole class: it holds the picture made in initTestCase and
    // each row's output files, and it goes when the test object does.
    QTemporaryDir dir;
    QString picture;
};

void TestToolParity::initTestCase()
{
    QVERIFY(QFile::exists(Settings));
    QVERIFY(QFile::exists(Tool));
    // A 192 by 32 white picture with a black dot on every third column, stepping down one row per
    // dot and wrapping every 32 rows: x=0 is row 0, x=96 row 0 again, x=99 row 1.
    QImage image(192, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 192; x += 3)
        image.setPixel(x, (x / 3) % 32, qRgb(0, 0, 0));
    picture = dir.filePath(QStringLiteral("pic.bmp"));
    QVERIFY(image.save(picture));
}

void TestToolParity::sameBytes_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("toolArgs");

    // Each row pairs an edit of the window with the tool arguments meant to match it; this row
    // edits nothing and passes nothing extra.
    QTest::newRow("factory values") << Edit([](TfrmConfig&, const QString&) {}) << QStringList{};
    QTest::newRow("last values") << Edit([](TfrmConfig& w, const QString&) {
        w.btnReadLastClick();
    }) << QStringList{QStringLiteral("--last")};
    QTest::newRow("edited titles and parameters") << Edit([](TfrmConfig& w, const QString&) {
        click(child<QAbstractButton>(w, "cbUseDefaultScreen"));
        type(child<QLineEdit>(w, "edtMainTitle"), QStringLiteral("测试标题ABC"));
        type(child<QLineEdit>(w, "edtSubTitle"), QStringLiteral("Service 2026"));
        type(child<QLineEdit>(w, "edtPunchHeight"), QStringLiteral("4.25"));
        type(child<QLineEdit>(w, "edtCyrusCoordinate"), QStringLiteral("-12.5"));
        type(child<QLineEdit>(w, "edtIPAddress"), QStringLiteral("192.168.0.10"));
    }) << QStringList{QStringLiteral("--set"), QStringLiteral("UseDefaultScreen=0"),
                      QStringLiteral("--set"), QStringLiteral("MainTitle=测试标题ABC"),
                      QStringLiteral("--set"), QStringLiteral("SubTitle=Service 2026"),
                      QStringLiteral("--set"), QStringLiteral("PunchHeight=4.25"),
                      QStringLiteral("--set"), QStringLiteral("CyrusCoordinate=-12.5"),
                      QStringLiteral("--set"), QStringLiteral("IPAddress=192.168.0.10")};
    // The lambda gets the folder when the test runs, while the tool argument is built here from
    // the same member folder, so both name one pic.bmp.
    QTest::newRow("picture") << Edit([](TfrmConfig& w, const QString& dir) {
        w.bootScreen().setStyleIndex(1);
        QVERIFY(w.bootScreen().LoadLogoPicture(dir + QStringLiteral("/pic.bmp")) ==
                PictureImport::Loaded);
    }) << QStringList{QStringLiteral("--picture"), dir.filePath(QStringLiteral("pic.bmp"))};
}

void TestToolParity::sameBytes()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, toolArgs);

    // The configuration name comes from the file name: both files get one.
    QDir(dir.path()).mkpath(QStringLiteral("window"));
    QDir(dir.path()).mkpath(QStringLiteral("tool"));
    // The same base name in two folders; files left by an earlier row are removed so that a
    // missing write cannot compare old bytes.
    const QString fromWindow = dir.filePath(QStringLiteral("window/machine7.hkf"));
    const QString fromTool = dir.filePath(QStringLiteral("tool/machine7.hkf"));
    QFile::remove(fromWindow);
    QFile::remove(fromTool);

    ScriptedDialogs dialogs;
    // The window reads the same settings file the tool is given with --settings, so both start
    // from the same values.
    TfrmConfig window(dialogs, Settings);
    QVERIFY(activate(window));
    edit(window, dir.path());
    // The scripted save dialog answers with fromWindow; any message the save raises fails the
    // check below and is printed.
    dialogs.saveAnswers << fromWindow;
    window.btnSaveClick();
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(QLatin1Char('\n'))));

    QProcess tool;
    // The row's extra arguments follow the fixed build, output and settings arguments.
    tool.start(Tool, QStringList{QStringLiteral("build"), QStringLiteral("-o"), fromTool,
                                 QStringLiteral("--settings"), Settings} +
                         toolArgs);
    // Up to 30 seconds for the tool; a nonzero exit fails with its standard error as the message.
    QVERIFY(tool.waitForFinished(30000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QByteArray a = readAll(fromWindow);
    const QByteArray b = readAll(fromTool);
    // The window's file must be 4096 bytes; only an empty firstDifference against the tool's bytes
    // passes.
    QCOMPARE(a.size(), 4096);
    // The window's bytes against the tool's.
    const QString difference = firstDifference(a, b);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestToolParity)
#include "tst_toolparity.moc"
