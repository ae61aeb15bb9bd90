// "历史版本" in the window, driven through scripted dialogs: saves over a
// file keep what they replace, the dialog lists the versions with their
// checksums, a version is compared with the window or restored into it,
// and a history that cannot be written never stops a save.

#include "ConfigMain.h"
#include "NumericEdit.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowDriving.h"
#include "image/ImageLayout.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace hmk;

namespace {

const ParamEntry& param(const char* name)
{
    return *findParam(QString::fromLatin1(name));
}

QString checksumsOf(const QByteArray& image)
{
    QStringList words;
    for (const layout::Block& block : layout::Blocks)
        words << QStringLiteral("%1")
                     .arg(quint8(image[block.crcHigh()]) << 8 | quint8(image[block.crcLow()]), 4,
                          16, QLatin1Char('0'))
                     .toUpper();
    return words.join(QStringLiteral("  "));
}

} // namespace

class TestHistoryWindow : public QObject, WindowFixture
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(startWindow()); }

    void cleanup() { stopWindow(); }

    void commandInOpenMenuAndNavigation()
    {
        // In the menu of "打开", after the two ways to the first values.
        auto* menu = child<QMenu>(*window, "mnuOpen");
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().value(2), window->command(Command::History));
        QCOMPARE(window->command(Command::History)->text(), QStringLiteral("历史版本"));
        child<QWidget>(*window, "dxitHistory");
        // Nothing opened or saved yet: nothing to list.
        menu->actions().value(2)->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains(QStringLiteral("没有历史版本")));
        QVERIFY(dialogs.historyShown.isEmpty());
    }

    void savedOnceHasNoVersions()
    {
        save(QStringLiteral("m.hkf"), 3.0);
        history();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains(QDir::toNativeSeparators(path("m.hkf"))));
        QVERIFY(dialogs.historyShown.isEmpty());
    }

    void fiveSavesListFourVersions()
    {
        const QList<QByteArray> saved = saveFiveTimes();
        history();
        QCOMPARE(dialogs.historyShown.size(), 1);
        const auto& shown = dialogs.historyShown[0];
        QCOMPARE(shown.file, path(QStringLiteral("m.hkf")));
        QCOMPARE(shown.rows.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(shown.rows[i].size, QStringLiteral("4096"));
            QCOMPARE(shown.rows[i].checksums, checksumsOf(saved[3 - i]));
        }
        QVERIFY(shown.rows[0].time >= shown.rows[3].time);
        QVERIFY(dialogs.differencesShown.isEmpty());
    }

    void compareWithAVersion()
    {
        saveFiveTimes();
        // The second newest version is the third save: 5.00 against 7.00.
        dialogs.historyAnswers << Dialogs::HistoryChoice{Dialogs::HistoryCompare, 1};
        history();
        QCOMPARE(dialogs.differencesShown.size(), 1);
        const auto& shown = dialogs.differencesShown[0];
        QVERIFY2(shown.title.contains(QStringLiteral("m.hkf 的历史版本")), qPrintable(shown.title));
        QCOMPARE(shown.rows.size(), 1);
        QCOMPARE(shown.rows[0].name, QStringLiteral("穿孔高度"));
        QCOMPARE(shown.rows[0].ours, QStringLiteral("7.00"));
        QCOMPARE(shown.rows[0].theirs, QStringLiteral("5.00"));
        // Closed without taking anything: the window keeps its values.
        QCOMPARE(numeric("PunchHeight")->text(), QStringLiteral("7.00"));
    }

    void restoreAVersion_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("newest") << 0;
        QTest::newRow("oldest") << 3;
    }

    void restoreAVersion()
    {
        QFETCH(int, row);
        const QList<QByteArray> saved = saveFiveTimes();
        // The restored version also changes the title.
        window->bootScreen().setUseDefaultScreen(false);
        window->bootScreen().setMainTitle(QStringLiteral("改过的标题"));
        dialogs.historyAnswers << Dialogs::HistoryChoice{Dialogs::HistoryRestore, row};
        history();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
        QVERIFY(dialogs.differencesShown.isEmpty());

        // Saved again under the same name elsewhere, the window writes the
        // version's exact bytes.
        QVERIFY(makeFolder(QStringLiteral("again")));
        dialogs.saveAnswers << path(QStringLiteral("again/m.hkf"));
        window->btnSaveClick();
        QCOMPARE(readAll(path(QStringLiteral("again/m.hkf"))), saved[3 - row]);
    }

    void unwritableHistoryDoesNotStopTheSave()
    {
        // A file where the history folder would be made.
        QVERIFY(writeAll(path(QStringLiteral("data")), "in the way"));
        save(QStringLiteral("m.hkf"), 3.0);
        QVERIFY(dialogs.messages.isEmpty());
        const QByteArray first = readAll(path(QStringLiteral("m.hkf")));
        save(QStringLiteral("m.hkf"), 4.0);
        const QByteArray second = readAll(path(QStringLiteral("m.hkf")));
        QCOMPARE(second.size(), 4096);
        QVERIFY(second != first);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(
            dialogs.messages[0].startsWith(QStringLiteral("文件已保存，但它替换的旧版本未能保留")),
            qPrintable(dialogs.messages[0]));
        QVERIFY(dialogs.messages[0].contains(QDir::toNativeSeparators(path("data"))));
    }

private:
    NumericEdit* numeric(const char* name) const
    {
        return static_cast<NumericEdit*>(window->paramControl(param(name)));
    }
    void history() { triggerAction(*window, "actHistory"); }
    // Saves the window with PunchHeight `punch` as `name`; the bytes saved.
    QByteArray save(const QString& name, double punch)
    {
        ParamValues values = window->readControls();
        values[paramIndex(param("PunchHeight"))].number = Thousandths(punch * 1000);
        window->writeControls(values);
        dialogs.saveAnswers << path(name);
        window->btnSaveClick();
        return readAll(path(name));
    }
    // PunchHeight 3, 4, 5, 6 and 7 saved over one file, in that order.
    QList<QByteArray> saveFiveTimes()
    {
        QList<QByteArray> saved;
        for (int i = 0; i < 5; ++i)
            saved << save(QStringLiteral("m.hkf"), 3.0 + i);
        return saved;
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
