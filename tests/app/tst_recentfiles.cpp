// "打开" ▸ the files last opened or saved: most recent first, at most eight,
// one entry per file whatever its spelling, kept in the user's settings, a
// missing file marked and dropped when chosen, and a command that clears
// the list. Scripted dialogs; the settings are a file of the test's own.

#include "ConfigMain.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowDriving.h"
#include "params/RecentFiles.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <memory>

using namespace hmk;

namespace {} // namespace

// Each slot gets a window from init and loses it in cleanup. The helpers below read the menu
// "mnuOpen" only after emitting its aboutToShow, so they see the list as it stands at that moment.
class TestRecentFiles : public QObject, WindowFixture
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(startWindow()); }

    void cleanup() { stopWindow(); }

    void openedAndSavedFilesComeFirst()
    {
        // At start-up the list is empty, and the menu's last text is "预设", so neither recent
        // entries nor the clear command appear yet.
        QCOMPARE(recentEntries(), QStringList{});
        QVERIFY(menuTexts().endsWith(QStringLiteral("预设")));

        save(QStringLiteral("a.hkf"));
        save(QStringLiteral("b.hkf"));
        dialogs.openAnswers << path(QStringLiteral("a.hkf"));
        window->btnOpenFileClick();
        // Saving a then b, then opening a, puts a back on top: [a, b]. The list keeps one entry
        // for a, although a was both saved and opened.
        QCOMPARE(recentEntries(), (QStringList{native("a.hkf"), native("b.hkf")}));
        QCOMPARE(menuTexts().last(), QStringLiteral("清除最近使用的文件列表"));
        QVERIFY(menuTexts().contains(QStringLiteral("&1 ") + native("a.hkf")));

        // Kept in the user's settings: a new window lists them as well.
        QVERIFY(openWindow());
        QCOMPARE(recentEntries(), (QStringList{native("a.hkf"), native("b.hkf")}));
    }

    void atMostEightOnePerFile()
    {
        // Ten saves (f0 to f9) leave the eight newest, f9 down to f2.
        for (int i = 0; i < 10; ++i)
            save(QStringLiteral("f%1.hkf").arg(i));
        // The same file by another spelling moves up, once.
        QVERIFY(makeFolder(QStringLiteral("sub")));
        // The folder "sub" exists, so "sub/../f5.hkf" names f5.hkf by another spelling.
        dialogs.openAnswers << path(QStringLiteral("sub/../f5.hkf"));
        window->btnOpenFileClick();
        QVERIFY(dialogs.messages.isEmpty());
        const QStringList entries = recentEntries();
        // f5 moves from its old place to the front, so the list is still eight long and f2 stays
        // in it.
        QCOMPARE(entries.size(), MaxRecentFiles);
        QCOMPARE(entries, (QStringList{native("f5.hkf"), native("f9.hkf"), native("f8.hkf"),
                                       native("f7.hkf"), native("f6.hkf"), native("f4.hkf"),
                                       native("f3.hkf"), native("f2.hkf")}));
    }

    void chosenEntryOpensTheFile()
    {
        save(QStringLiteral("a.hkf"));
        save(QStringLiteral("b.hkf"));
        QCOMPARE(window->windowTitle(), QStringLiteral("HMK725配置文件生成工具--b.hkf"));
        // Entry 1 is a.hkf, under b. Choosing it opens the file directly: the title changes and no
        // open dialog is asked for a filter.
        recentAction(1)->trigger();
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("HMK725配置文件生成工具--a.hkf"));
        QCOMPARE(recentEntries().first(), native("a.hkf"));
        QVERIFY(dialogs.openFilters.isEmpty());
    }

    void missingFileIsShownAndDroppedWhenChosen()
    {
        save(QStringLiteral("a.hkf"));
        save(QStringLiteral("gone.hkf"));
        QVERIFY(QFile::remove(path(QStringLiteral("gone.hkf"))));
        QVERIFY(menuTexts().contains(QStringLiteral("&1 ") + native("gone.hkf") +
                                     QStringLiteral("（文件已不存在）")));
        QVERIFY(menuTexts().contains(QStringLiteral("&2 ") + native("a.hkf")));
        // The controls are read before choosing the missing file. After it, the first value is
        // compared to show that nothing was loaded.
        const ParamValues before = window->readControls();
        recentAction(0)->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains(native("gone.hkf")));
        QCOMPARE(recentEntries(), QStringList{native("a.hkf")});
        QCOMPARE(window->readControls()[0].number, before[0].number);
    }

    void clearEmptiesTheList()
    {
        save(QStringLiteral("a.hkf"));
        fillMenu();
        // The clear command is found by its object name. The list must end up empty both in the
        // menu and in the settings file user.ini.
        menu()->findChild<QAction*>(QStringLiteral("actClearRecentFiles"))->trigger();
        QCOMPARE(recentEntries(), QStringList{});
        QSettings kept(path(QStringLiteral("user.ini")), QSettings::IniFormat);
        QCOMPARE(recentFiles(kept), QStringList{});
    }

private:
    QString native(const char* name) const
    {
        // Menu entries carry native separators, so expected paths are converted the same way.
        return QDir::toNativeSeparators(path(QString::fromLatin1(name)));
    }
    void save(const QString& name)
    {
        dialogs.saveAnswers << path(name);
        window->btnSaveClick();
    }
    QMenu* menu() const { return child<QMenu>(*window, "mnuOpen"); }
    // aboutToShow rebuilds the entries, so every reading helper calls this first.
    void fillMenu() const { emit menu()->aboutToShow(); }
    QStringList menuTexts() const
    {
        fillMenu();
        QStringList texts;
        for (const QAction* action : menu()->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
    QList<QAction*> recentActions() const
    {
        fillMenu();
        QList<QAction*> found;
        for (QAction* action : menu()->actions())
            if (action->objectName() == QLatin1String("actRecentFile"))
                found << action;
        return found;
    }
    QAction* recentAction(int i) const { return recentActions().at(i); }
    QStringList recentEntries() const
    {
        QStringList files;
        for (const QAction* action : recentActions())
            files << action->data().toString();
        return files;
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
