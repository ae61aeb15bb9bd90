// When the window asks where the first values come from: on itself already
// placed where it opens (the dialog centres on it), and before it builds its
// pages, whose cost would otherwise all come before the dialog appears. The
// answer is carried out once they are built.

#include "ConfigMain.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"
#include "image/Text.h"

#include <QScreen>
#include <QtTest>

using namespace hmk;

namespace {

const QString Fixture = QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini");
const QString ValidFile = QStringLiteral(HMK_TEST_DATA_DIR "/tool/golden.hkf");

// Notes the window as it was when the question came.
class NotingDialogs : public ScriptedDialogs
{
public:
    QRect askedOn;
    bool pagesBuilt = false;

    int startupChoice(QWidget* parent) override
    {
        askedOn = parent->geometry();
        pagesBuilt = !parent->findChildren<PageControl*>().isEmpty();
        return ScriptedDialogs::startupChoice(parent);
    }
};

} // namespace

class TestStartupQuestion : public QObject
{
    Q_OBJECT
private slots:
    void askedFirst_data();
    void askedFirst();
};

void TestStartupQuestion::askedFirst_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("caption"); // after the tool's title
    QTest::newRow("factory values") << 0 << "";
    QTest::newRow("open a file") << 1 << "--golden.hkf";
}

void TestStartupQuestion::askedFirst()
{
    QFETCH(int, choice);
    QFETCH(QString, caption);
    NotingDialogs dialogs;
    dialogs.startupAnswers << choice;
    dialogs.openAnswers << ValidFile;
    TfrmConfig window(dialogs, Fixture);
    QCOMPARE(dialogs.startupAsked, 1);
    QVERIFY(!dialogs.pagesBuilt);
    // Placed as it opens: the designed client size, centred on the screen.
    QCOMPARE(dialogs.askedOn, window.geometry());
    QCOMPARE(dialogs.askedOn.size(), QSize(ClientWidth, ClientHeight));
    QCOMPARE(dialogs.askedOn.center(), window.screen()->availableGeometry().center());
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window.windowTitle(), translated(ToolTitle) + caption);
}

QTEST_MAIN(TestStartupQuestion)
#include "tst_startupquestion.moc"
