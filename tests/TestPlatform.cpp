// The Qt platform a test runs on, and where its log goes, chosen before
// QTest's main creates the application, so that a test does not depend on
// what starts it.
//
// On Windows it is always the windows platform: the tests run under Wine,
// which hands a program none of the QT_* variables of its environment, and
// the offscreen platform there sees no fonts, so titles would be drawn as
// boxes. Elsewhere ctest chooses (offscreen, or xcb under an Xvfb of the
// test's own); a test started by hand falls back to the same platform.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

void chooseTestPlatform()
{
#ifdef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows"));
    // With no console (ctest's pipe, a file), Qt would send the test log and
    // every warning to the debugger instead of stdout and stderr.
    qputenv("QT_FORCE_STDERR_LOGGING", QByteArrayLiteral("1"));
#else
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral(HMK_TEST_PLATFORM));
    // What the programs keep for the user (file histories, recent files)
    // goes to a folder of this run, removed at its end, never into the home
    // of whoever runs the tests. (Under Wine it is the prefix's.)
    static QTemporaryDir user;
    if (user.isValid()) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(user.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(user.filePath(QStringLiteral("config"))));
    }
#endif
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(chooseTestPlatform)
