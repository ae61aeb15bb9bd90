// Undo and redo through the window, the modified mark, "磁盘上的文件" and the
// recovery of unsaved edits, driven through scripted dialogs: random edit
// sequences undone to their start and redone to their end save the bytes of
// the start and the end; each step is named by what it changed; the mark
// follows edits, saves and undo back to the saved state; a recovery restores
// what the lost window would have saved.

#include "ChoiceGroup.h"
#include "ConfigMain.h"
#include "OverviewList.h"
#include "PageControl.h"
#include "RandomDocuments.h"
#include "ScriptedDialogs.h"
#include "TestImages.h"
#include "WindowDriving.h"
#include "bootscreen/BootScreenModel.h"
#include "params/ConfigBuilder.h"
#include "params/Recovery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <memory>

using namespace hmk;

namespace {

const QString Fixture = QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini");

const ParamEntry& param(const char* name)
{
    return *findParam(QString::fromLatin1(name));
}

QLineEdit* field(TfrmConfig& w, const char* name)
{
    return static_cast<QLineEdit*>(w.paramControl(param(name)));
}

// The document as the window shows it, in words: one line per value, so that
// a failure names what differs.
QStringList shown(TfrmConfig& w)
{
    QStringList lines;
    const ParamValues values = w.readControls();
    for (const ParamEntry& entry : catalogue()) {
        const ParamValue& v = values[paramIndex(entry)];
        lines << QStringLiteral("%1=%2|%3|%4")
                     .arg(entry.nameText())
                     .arg(v.number)
                     .arg(v.choice)
                     .arg(v.text);
    }
    const BootScreenModel& b = w.bootScreen();
    lines
        << QStringLiteral("only=%1 style=%2 default=%3")
               .arg(b.notEnableParam())
               .arg(b.styleIndex())
               .arg(b.useDefaultScreen())
        << QStringLiteral("main=%1 [%2|%3]").arg(b.mainTitle(), b.mainFontName(), b.mainTitleFont())
        << QStringLiteral("sub=%1 [%2|%3]").arg(b.subTitle(), b.subFontName(), b.subTitleFont())
        << QStringLiteral("picture=") + QString::fromLatin1(b.pictureBytes().toHex());
    return lines;
}

QString firstLine(const QStringList& a, const QStringList& b)
{
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return a[i] + QStringLiteral("  /  ") + b[i];
    return a.size() == b.size() ? QString() : QStringLiteral("lengths differ");
}

// Random edits as a user makes them, each committed: a field typed and
// left, a choice, a check box, the style, a font, a title, a picture, the
// factory values read.
class Editor
{
public:
    Editor(TfrmConfig& w, ScriptedDialogs& d, const QString& folder, quint32 seed)
        : FWindow(w), FDialogs(d), FFolder(folder), FRandom(seed)
    {}

    QString edit()
    {
        const QString done = doEdit();
        // The user moves on: the field Tab went to is left as well (its
        // limits apply, maybe a step of their own).
        FWindow.pcMain()->setFocus();
        // What the event loop runs between two user actions.
        QCoreApplication::sendPostedEvents();
        return done;
    }

private:
    QString doEdit()
    {
        TfrmConfig& w = FWindow;
        switch (FRandom.between(0, 11)) {
        case 0:
        case 1: {
            const ParamEntry& e = some(ControlKind::Numeric);
            showPage(e.paramGroup().page);
            const ParamValue v = FRandom.values()[paramIndex(e)];
            type(w.paramControl(e), formatNumber(v.number, e.format));
            return e.nameText();
        }
        case 2: {
            const ParamEntry& e = some(ControlKind::Address);
            showPage(e.paramGroup().page);
            // Now and then an address a save refuses.
            type(w.paramControl(e), FRandom.coin() ? FRandom.address(e) : QStringLiteral("1..2"));
            return e.nameText();
        }
        case 3:
        case 4: {
            const ParamEntry& e = some(ControlKind::Choice);
            showPage(e.paramGroup().page);
            const auto buttons = w.paramControl(e)->findChildren<QRadioButton*>();
            buttons[FRandom.between(0, int(buttons.size()) - 1)]->click();
            return e.nameText();
        }
        case 5:
            showPage(Page::BootScreen);
            child<QCheckBox>(w, FRandom.coin() ? "cbUseDefaultScreen" : "cbNotEnableParam")
                ->click();
            return QStringLiteral("switch");
        case 6: {
            showPage(Page::BootScreen);
            const auto buttons =
                child<ChoiceGroup>(w, "rgStyleScreen")->findChildren<QRadioButton*>();
            buttons[FRandom.between(0, 1)]->click();
            return QStringLiteral("style");
        }
        case 7:
        case 8: {
            showPage(Page::BootScreen);
            auto* title = child<QLineEdit>(w, FRandom.coin() ? "edtMainTitle" : "edtSubTitle");
            if (!title->isEnabled())
                return QStringLiteral("title disabled");
            type(title, FRandom.title());
            return QStringLiteral("title");
        }
        case 9: {
            showPage(Page::BootScreen);
            auto* list = child<QComboBox>(w, FRandom.coin() ? "cbFontMain" : "cbFontSub");
            if (!list->isEnabled())
                return QStringLiteral("font disabled");
            list->setFocus();
            QTest::keyClick(list, FRandom.coin() ? Qt::Key_Down : Qt::Key_Up);
            return QStringLiteral("font");
        }
        case 10: {
            showPage(Page::BootScreen);
            auto* button = child<QPushButton>(w, "btnLoadPic");
            if (!button->isEnabled())
                return QStringLiteral("picture disabled");
            const QString file = FFolder + QStringLiteral("/p.bmp");
            FRandom.picture().save(file, "BMP");
            FDialogs.openAnswers << file;
            click(button);
            return QStringLiteral("picture");
        }
        default:
            triggerAction(w, "btnReadDefault");
            return QStringLiteral("factory values");
        }
    }

    const ParamEntry& some(ControlKind kind)
    {
        QList<const ParamEntry*> of;
        for (const ParamEntry& e : catalogue())
            if (e.kind == kind && !e.hidden)
                of << &e;
        return *of[FRandom.between(0, int(of.size()) - 1)];
    }

    void showPage(Page page) { FWindow.pcMain()->setActivePageIndex(pageIndex(page)); }

    TfrmConfig& FWindow;
    ScriptedDialogs& FDialogs;
    QString FFolder;
    RandomDocuments FRandom;
};

QByteArray saved(TfrmConfig& w, ScriptedDialogs& d, const QString& path)
{
    QFile::remove(path);
    d.saveAnswers << path;
    w.btnSaveClick();
    return readAll(path);
}

// The bytes a save to `path` would write now, built in a copy of the
// window's image object.
QByteArray wouldSave(TfrmConfig& w, const QString& path)
{
    THMK725ConfigData copy = w.config();
    if (ExportConfig(path, w.readControls(), w.bootScreen(), copy) != ExportResult::Built)
        return {};
    return copy.bytes();
}

QString tip(TfrmConfig& w, const char* action)
{
    return child<QAction>(w, action)->toolTip();
}

} // namespace

class TestUndoWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void randomSequences();
    void stepNames_data();
    void stepNames();
    void keysAndButtons();
    void undoShowsEverything();
    void modifiedMark();
    void diskFileListsUnsaved();
    void recoveryRestoresSameBytes();
    void recoveryOfferedOnlyWhenLeft();
};

void TestUndoWindow::randomSequences()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    const QString path = dir.filePath(QStringLiteral("seq.hkf"));
    const int sequences = qEnvironmentVariableIntValue("HMK_UNDO_SEQUENCES") > 0
                              ? qEnvironmentVariableIntValue("HMK_UNDO_SEQUENCES")
                              : 500;
    for (int s = 0; s < sequences; ++s) {
        Editor editor(w, dialogs, dir.path(), quint32(s) + 1);
        w.undoStack()->clear();
        // Every sequence compares what a save would write; every twentieth
        // saves it, through the command and its file.
        const bool toFile = s % 20 == 0;
        const auto save = [&] { return toFile ? saved(w, dialogs, path) : wouldSave(w, path); };
        const QByteArray start = save();
        // The document after each edit, by the step it ended in. Passing
        // through a field may change it too (its limits apply when it is
        // left), so an edit may end more than one step.
        QMap<int, QStringList> states{{0, shown(w)}};
        QStringList log;
        QString failure;
        for (int n = RandomDocuments(quint32(s) * 7 + 3).between(1, 6); n > 0; --n) {
            log << editor.edit();
            const int index = w.undoStack()->index();
            const QStringList now = shown(w);
            const QString changed = firstLine(now, states.last());
            // A change that changed nothing is no step; one that did is.
            if (changed.isEmpty() != (index == states.lastKey()))
                failure = QStringLiteral("%1 ended step %2 (%3)")
                              .arg(log.constLast())
                              .arg(index)
                              .arg(changed);
            states[index] = now;
        }
        const QString context = QStringLiteral("sequence %1: %2").arg(s).arg(log.join(u", "));
        QVERIFY2(failure.isEmpty(), qPrintable(context + QStringLiteral(": ") + failure));
        QCOMPARE(w.undoStack()->count(), states.lastKey());
        const QByteArray end = wouldSave(w, path);
        const QImage endPreview = w.bootScreen().imgLcd();
        for (int i = states.lastKey() - 1; i >= 0; --i) {
            triggerAction(w, "actUndo");
            if (!states.contains(i))
                continue;
            const QString d = firstLine(shown(w), states[i]);
            QVERIFY2(d.isEmpty(), qPrintable(context + QStringLiteral(" undo to %1: ").arg(i) + d));
        }
        QVERIFY2(!child<QAction>(w, "actUndo")->isEnabled(), qPrintable(context));
        const QByteArray again = save();
        QVERIFY2(again == start, qPrintable(context + QStringLiteral(" start bytes: ") +
                                            firstDifference(again, start)));
        for (int i = 1; i <= states.lastKey(); ++i) {
            triggerAction(w, "actRedo");
            if (!states.contains(i))
                continue;
            const QString d = firstLine(shown(w), states[i]);
            QVERIFY2(d.isEmpty(), qPrintable(context + QStringLiteral(" redo to %1: ").arg(i) + d));
        }
        QVERIFY2(!child<QAction>(w, "actRedo")->isEnabled(), qPrintable(context));
        QVERIFY2(w.bootScreen().imgLcd() == endPreview,
                 qPrintable(context + QStringLiteral(" preview")));
        if (!end.isEmpty()) {
            const QByteArray redone = save();
            QVERIFY2(redone == end, qPrintable(context + QStringLiteral(" end bytes: ") +
                                               firstDifference(redone, end)));
        }
    }
}

void TestUndoWindow::stepNames_data()
{
    QTest::addColumn<std::function<void(TfrmConfig&)>>("edit");
    QTest::addColumn<QString>("undoTip");
    const auto page = [](TfrmConfig& w, Page p) { w.pcMain()->setActivePageIndex(pageIndex(p)); };
    QTest::newRow("number") << std::function([page](TfrmConfig& w) {
        page(w, Page::Technics);
        type(field(w, "PunchHeight"), QStringLiteral("3.25"));
    }) << QStringLiteral("撤销：穿孔高度 4.50 → 3.25");
    QTest::newRow("number limited on leaving") << std::function([page](TfrmConfig& w) {
        page(w, Page::Technics);
        type(field(w, "PunchHeight"), QStringLiteral("99999"));
    }) << QStringLiteral("撤销：穿孔高度 4.50 → 10.00");
    QTest::newRow("choice") << std::function([page](TfrmConfig& w) {
        page(w, Page::Technics);
        w.paramControl(param("FollowType"))->findChildren<QRadioButton*>().at(0)->click();
    })
                            << QStringLiteral("撤销：跟随方式 %1 → %2")
                                   .arg(param("FollowType").choiceText(2),
                                        param("FollowType").choiceText(0));
    QTest::newRow("address") << std::function([page](TfrmConfig& w) {
        page(w, Page::Net);
        type(field(w, "IPAddress"), QStringLiteral("10.0.0.7"));
    }) << QStringLiteral("撤销：IP地址 192.168.1.20 → 10.0.0.7");
    QTest::newRow("title, cut when left") << std::function([page](TfrmConfig& w) {
        page(w, Page::BootScreen);
        type(child<QLineEdit>(w, "edtMainTitle"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }) << QStringLiteral("撤销：主标题 出厂主标题 → ABCDEFGHIJKLMNOPQRSTUVWX");
    QTest::newRow("switch") << std::function([page](TfrmConfig& w) {
        page(w, Page::BootScreen);
        child<QCheckBox>(w, "cbNotEnableParam")->click();
    }) << QStringLiteral("撤销：只设置开机画面，不设置参数 否 → 是");
    QTest::newRow("style") << std::function([page](TfrmConfig& w) {
        page(w, Page::BootScreen);
        child<ChoiceGroup>(w, "rgStyleScreen")->findChildren<QRadioButton*>().at(1)->click();
    }) << QStringLiteral("撤销：开机画面样式 文字输入 → 导入图片");
    QTest::newRow("whole document") << std::function([page](TfrmConfig& w) {
        page(w, Page::Technics);
        type(field(w, "PunchHeight"), QStringLiteral("3.25"));
        triggerAction(w, "btnReadDefault");
    }) << QStringLiteral("撤销：读取标准出厂设定值");
}

void TestUndoWindow::stepNames()
{
    QFETCH(std::function<void(TfrmConfig&)>, edit);
    QFETCH(QString, undoTip);
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    QVERIFY(!child<QAction>(w, "actUndo")->isEnabled());
    edit(w);
    QCoreApplication::sendPostedEvents();
    QVERIFY(child<QAction>(w, "actUndo")->isEnabled());
    QCOMPARE(tip(w, "actUndo"), undoTip);
    triggerAction(w, "actUndo");
    QCOMPARE(tip(w, "actRedo"),
             QString(undoTip).replace(QStringLiteral("撤销"), QStringLiteral("重做")));
    QCOMPARE(child<QAction>(w, "actUndo")->isEnabled(), w.undoStack()->count() > 1);
}

void TestUndoWindow::keysAndButtons()
{
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    w.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
    QLineEdit* punch = field(w, "PunchHeight");
    const QString before = punch->text();
    // Typed and entered: Ctrl+Z undoes the step, Ctrl+Y and Ctrl+Shift+Z redo it.
    punch->setFocus();
    punch->selectAll();
    keys(punch, QStringLiteral("3.25"));
    QTest::keyClick(punch, Qt::Key_Return);
    QCOMPARE(w.undoStack()->count(), 1);
    QTest::keyClick(punch, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(punch->text(), before);
    QTest::keyClick(punch, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(punch->text(), QStringLiteral("3.25"));
    QTest::keyClick(punch, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(punch, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(punch->text(), QStringLiteral("3.25"));
    // While typing, Ctrl+Z is the field's own and no step is made or undone.
    keys(punch, QStringLiteral("7"));
    QTest::keyClick(punch, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(punch->text(), QStringLiteral("3.25"));
    QCOMPARE(w.undoStack()->index(), 1);
    // The ribbon's buttons carry the actions, the step named in the tooltip.
    auto* undo = child<QToolButton>(w, "btnUndo");
    QCOMPARE(undo->defaultAction(), child<QAction>(w, "actUndo"));
    QCOMPARE(child<QToolButton>(w, "btnRedo")->defaultAction(), child<QAction>(w, "actRedo"));
    QVERIFY(undo->toolTip().startsWith(u"撤销：穿孔高度"));
    click(undo);
    QCOMPARE(punch->text(), before);
    QVERIFY(!child<QToolButton>(w, "btnUndo")->isEnabled());
}

void TestUndoWindow::undoShowsEverything()
{
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    // The value as the overview shows it, and its mark.
    const auto row = [&w] {
        const ListRow r =
            listRow(w.findChild<QTreeView*>(QStringLiteral("lvDesc")), QStringLiteral("穿孔高度"));
        return r.text(1) + (r.font(1).bold() ? QStringLiteral(" bold") : QString());
    };
    const QString rowBefore = row();
    const QImage previewBefore = w.bootScreen().imgLcd();
    w.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
    type(field(w, "PunchHeight"), QStringLiteral("3.25"));
    w.pcMain()->setActivePageIndex(pageIndex(Page::BootScreen));
    type(child<QLineEdit>(w, "edtMainTitle"), QStringLiteral("ABC"));
    w.pcMain()->setActivePageIndex(pageIndex(Page::Overview));
    QVERIFY(row() != rowBefore);
    QVERIFY(w.bootScreen().imgLcd() != previewBefore);
    for (int i = 0; i < 2; ++i)
        triggerAction(w, "actUndo");
    // The overview shows the value and its mark as they were, and the
    // preview its old titles, without a page change.
    QCOMPARE(row(), rowBefore);
    QCOMPARE(w.bootScreen().imgLcd(), previewBefore);
    QVERIFY(!child<QAction>(w, "actUndo")->isEnabled());
}

void TestUndoWindow::modifiedMark()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    const QString caption = w.windowTitle();
    QVERIFY(!w.isWindowModified());
    w.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
    type(field(w, "PunchHeight"), QStringLiteral("3.25"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.windowTitle(), caption + QStringLiteral("[*]"));
    // Back to the values read: nothing unsaved, whatever the steps.
    triggerAction(w, "actUndo");
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.windowTitle(), caption);
    triggerAction(w, "actRedo");
    QVERIFY(w.isWindowModified());
    // Saved under a name: the caption names it and the mark goes.
    const QString path = dir.filePath(QStringLiteral("marked.hkf"));
    dialogs.saveAnswers << path;
    w.btnSaveClick();
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.windowTitle(), configCaption(QStringLiteral("marked")));
    // Undone past the save, the document is unsaved again; redone, it is not.
    triggerAction(w, "actUndo");
    QVERIFY(w.isWindowModified());
    triggerAction(w, "actRedo");
    QVERIFY(!w.isWindowModified());
    // Two edits that cancel out leave nothing unsaved.
    type(field(w, "PunchHeight"), QStringLiteral("5"));
    type(field(w, "PunchHeight"), QStringLiteral("3.25"));
    QVERIFY(!w.isWindowModified());
    // Opened, the document is as on disk.
    type(field(w, "PunchHeight"), QStringLiteral("6"));
    dialogs.openAnswers << path;
    triggerAction(w, "btnOpenFile");
    QVERIFY(!w.isWindowModified());
    QCOMPARE(field(w, "PunchHeight")->text(), QStringLiteral("3.25"));
    // Reading the factory values replaces them as one step, and they are read.
    triggerAction(w, "btnReadDefault");
    QVERIFY(!w.isWindowModified());
    triggerAction(w, "actUndo");
    QCOMPARE(field(w, "PunchHeight")->text(), QStringLiteral("3.25"));
    QVERIFY(w.isWindowModified());
}

void TestUndoWindow::diskFileListsUnsaved()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmConfig w(dialogs, Fixture);
    QVERIFY(activate(w));
    // Without a file there is no file on disk to offer.
    w.btnCompareClick();
    QVERIFY(!dialogs.diskFileOffered);

    const QString path = dir.filePath(QStringLiteral("disk.hkf"));
    dialogs.saveAnswers << path;
    w.btnSaveClick();
    w.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
    type(field(w, "PunchHeight"), QStringLiteral("3.25"));
    w.paramControl(param("FollowType"))->findChildren<QRadioButton*>().at(0)->click();
    w.pcMain()->setActivePageIndex(pageIndex(Page::Net));
    type(field(w, "Gateway"), QStringLiteral("10.0.0.1"));
    w.pcMain()->setActivePageIndex(pageIndex(Page::BootScreen));
    child<QComboBox>(w, "cbFontSub")->setFocus();
    QTest::keyClick(child<QComboBox>(w, "cbFontSub"), Qt::Key_Down);
    type(child<QLineEdit>(w, "edtSubTitle"), QStringLiteral("Line 2"));
    QVERIFY(w.isWindowModified());

    dialogs.compareAnswers << Dialogs::CompareDisk;
    dialogs.differenceAnswers << QList<int>{0, 1, 2, 3, 4};
    w.btnCompareClick();
    QVERIFY(dialogs.diskFileOffered);
    QCOMPARE(dialogs.differencesShown.size(), 1);
    QStringList names;
    for (const Dialogs::DifferenceRow& row : dialogs.differencesShown.constFirst().rows)
        names << row.name;
    QCOMPARE(names.size(), 5);
    for (const char* expected : {"副标题字体", "副标题", "穿孔高度", "跟随方式", "网关"})
        QVERIFY2(names.count(QString::fromUtf8(expected)) == 1, qPrintable(names.join(u", ")));
    // The unit goes with a value that has one.
    for (const Dialogs::DifferenceRow& row : dialogs.differencesShown.constFirst().rows)
        QCOMPARE(row.unit, row.name.contains(u"穿孔高度") ? QStringLiteral("mm") : QString());
    // Taking them all reverts the edits: nothing is unsaved, and it is a step.
    QVERIFY(!w.isWindowModified());
    QCOMPARE(field(w, "PunchHeight")->text(), QStringLiteral("4.50"));
    triggerAction(w, "actUndo");
    QCOMPARE(field(w, "PunchHeight")->text(), QStringLiteral("3.25"));
    QCOMPARE(tip(w, "actRedo"), QStringLiteral("重做：对比"));
}

void TestUndoWindow::recoveryRestoresSameBytes()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const QString lost = dir.filePath(QStringLiteral("lost/机器7.hkf"));
    QDir().mkpath(dir.filePath(QStringLiteral("lost")));
    QDir().mkpath(dir.filePath(QStringLiteral("again")));
    QByteArray expected;
    QString left;
    {
        ScriptedDialogs dialogs;
        TfrmConfig w(dialogs, Fixture, {}, nullptr, Language::Chinese, folder);
        QVERIFY(activate(w));
        QVERIFY(dialogs.recoveriesOffered.isEmpty());
        QCOMPARE(dialogs.startupAsked, 1);
        // Saved once as a picture screen over titles, so that the image object
        // holds what the next save keeps; then edited.
        dialogs.saveAnswers << lost;
        w.pcMain()->setActivePageIndex(pageIndex(Page::BootScreen));
        type(child<QLineEdit>(w, "edtMainTitle"), QStringLiteral("调高器 A"));
        w.btnSaveClick();
        QVERIFY(!QFile::exists(w.recoveryPath()));
        child<ChoiceGroup>(w, "rgStyleScreen")->findChildren<QRadioButton*>().at(1)->click();
        QCoreApplication::sendPostedEvents();
        w.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        type(field(w, "PunchHeight"), QStringLiteral("3.25"));
        w.pcMain()->setActivePageIndex(pageIndex(Page::Net));
        type(field(w, "IPAddress"), QStringLiteral("10.1..9"));
        // Written within a second, off the typing path.
        QVERIFY(!QFile::exists(w.recoveryPath()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(w.recoveryPath()), 1000);
        // As a window that died would leave it: without its lock.
        left = QDir(folder).filePath(QStringLiteral("999999-1.hkr"));
        QVERIFY(QFile::copy(w.recoveryPath(), left));
        // What the lost window would have saved (once its address was mended).
        type(field(w, "IPAddress"), QStringLiteral("10.1.1.9"));
        QFile::remove(lost);
        dialogs.saveAnswers << lost;
        w.btnSaveClick();
        expected = readAll(lost);
        QVERIFY(!expected.isEmpty());
        // Saved: its own recovery goes.
        QVERIFY(!QFile::exists(w.recoveryPath()));
    }
    ScriptedDialogs dialogs;
    dialogs.recoveryAnswers << Dialogs::StartupRecover;
    TfrmConfig w(dialogs, Fixture, {}, nullptr, Language::Chinese, folder);
    QVERIFY(activate(w));
    QCOMPARE(dialogs.startupAsked, 0);
    QCOMPARE(dialogs.recoveriesOffered.size(), 1);
    QVERIFY2(dialogs.recoveriesOffered.constFirst().contains(QDir::toNativeSeparators(lost)),
             qPrintable(dialogs.recoveriesOffered.constFirst()));
    QVERIFY(!QFile::exists(left));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.windowTitle(), configCaption(QStringLiteral("机器7")) + QStringLiteral("[*]"));
    QCOMPARE(field(w, "IPAddress")->text(), QStringLiteral("10.1..9"));
    // The restored window keeps its own recovery at once.
    QVERIFY(QFile::exists(w.recoveryPath()));
    w.pcMain()->setActivePageIndex(pageIndex(Page::Net));
    type(field(w, "IPAddress"), QStringLiteral("10.1.1.9"));
    const QString again = dir.filePath(QStringLiteral("again/机器7.hkf"));
    dialogs.saveAnswers << again;
    w.btnSaveClick();
    const QByteArray bytes = readAll(again);
    QCOMPARE(bytes.size(), expected.size());
    for (int i = 0; i < bytes.size(); ++i)
        QVERIFY2(bytes[i] == expected[i], qPrintable(QStringLiteral("offset %1").arg(i)));
}

void TestUndoWindow::recoveryOfferedOnlyWhenLeft()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const auto start = [&folder](ScriptedDialogs& d) {
        return std::make_unique<TfrmConfig>(d, Fixture, QString(), nullptr, Language::Chinese,
                                            folder);
    };
    // A window closed with nothing unsaved leaves nothing to offer.
    {
        ScriptedDialogs d;
        auto w = start(d);
        QVERIFY(d.recoveriesOffered.isEmpty());
        // Edits undone leave nothing unsaved either.
        QVERIFY(activate(*w));
        w->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        type(field(*w, "PunchHeight"), QStringLiteral("3.25"));
        triggerAction(*w, "actUndo");
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.hkr")}).size(), 0);
    // One closed with unsaved edits does; declined, it is kept aside.
    {
        ScriptedDialogs d;
        auto w = start(d);
        QVERIFY(activate(*w));
        w->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        type(field(*w, "PunchHeight"), QStringLiteral("3.25"));
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.hkr")}).size(), 1);
    {
        ScriptedDialogs d;
        d.recoveryAnswers << 0;
        auto w = start(d);
        QCOMPARE(d.recoveriesOffered.size(), 1);
        QCOMPARE(d.startupAsked, 0);
        QCOMPARE(field(*w, "PunchHeight")->text(), QStringLiteral("4.50"));
        QVERIFY(!w->isWindowModified());
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.hkr")}).size(), 0);
    QCOMPARE(QDir(recoveredFolder(folder)).entryList({QStringLiteral("*.hkr")}).size(), 1);
    ScriptedDialogs d;
    auto w = start(d);
    QVERIFY(d.recoveriesOffered.isEmpty());
    QCOMPARE(d.startupAsked, 1);
}

QTEST_MAIN(TestUndoWindow)
#include "tst_undowindow.moc"
