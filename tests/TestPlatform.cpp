// The Qt platform a test runs on, chosen before QTest's main creates the
// application, so that a test does not depend on what starts it.
//
// On Windows it is always the windows platform: the tests run under Wine,
// which hands a program none of the QT_* variables of its environment, and
// the offscreen platform there sees no fonts, so titles would be drawn as
// boxes. Elsewhere ctest chooses (offscreen, or xcb under an Xvfb of the
// test's own); a test started by hand falls back to the same platform.

#include <QByteArray>
#include <QtGlobal>

namespace {

void chooseTestPlatform()
{
#ifdef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows"));
#else
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral(HMK_TEST_PLATFORM));
#endif
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(chooseTestPlatform)
