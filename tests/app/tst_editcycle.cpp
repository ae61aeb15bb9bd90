// The edit cycle in the window: the start-up dialog and sequence, reading
// the settings file, opening and saving .hkf files through the document
// commands, and a whole session typed into the widgets, saved and opened in
// a second window, with the saved bytes checked against values worked out
// here.

#include "ConfigMain.h"
#include "DocumentState.h"
#include "FileSelect.h"
#include "NavBar.h"
#include "NumericEdit.h"
#include "OverviewList.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "params/SettingsLoader.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace hmk;

namespace {

// Settings file behind most windows here; the values the tests call "factory" (PunchHeight 4500,
// MoveSpeed 321000, the 4.5 overview row) are what loading it gives.
const QString Fixture = QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini");
// Settings file built beside the test binary; shippedSettingsFile checks that it exists and loads
// without any message in both languages.
const QString ShippedSettings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");
// The one filter expected in every open and save dialog the window shows, compared as a whole list
// entry.
const QString HkfFilter = QStringLiteral("HMK725配置文件 (*.hkf)");
// Matched with contains(), so a message only has to include this text to count as the checksum
// failure.
const QString ChecksumMessage = QStringLiteral("读取错误：CRC校验失败！");

// CRC-16/MODBUS, bit by bit, as the controller checks its blocks.
quint16 modbusCrc(QByteArrayView bytes)
{
    // Reflected CRC-16 with start value 0xFFFF and polynomial 0xA001; empty input returns 0xFFFF
    // unchanged. The check value for "123456789" is 0x4B37, which editSaveOpenThroughTheWidgets
    // asserts before relying on it.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        // quint8 first, so a signed char such as 0xC7 is not sign-extended into the high byte
        // before the XOR.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    // The caller compares the low byte and the high byte separately, low byte first, as the image
    // stores them.
    return crc;
}

// Four bytes, least significant first, as the image holds its words: word(350), with 350 = 0x15E,
// gives 5E 01 00 00.
QByteArray word(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Reference into the caller's vector, so assignments through it change that vector. The name must
// be a known parameter: findParam's result is dereferenced with no check.
ParamValue& at(ParamValues& values, const char* name)
{
    return values[paramIndex(*findParam(QString::fromLatin1(name)))];
}

// Reads every control into a fresh vector and returns a copy of one entry; writing to the result
// leaves the window unchanged.
ParamValue valueOf(TfrmConfig& window, const char* name)
{
    ParamValues values = window.readControls();
    return at(values, name);
}

} // namespace

// Each test function builds its own windows over files in one temporary folder. All windows share
// the scripted dialogs, so a test queues its answers before the call that asks and reads the
// recorded filters and messages afterwards.
class TestEditCycle : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test.
    void initTestCase();
    // Runs before every test function and every data row.
    void init();
    // Runs after every test function and every data row.
    void cleanup();

    void startUpDialog();
    void startUpDialogAnswers_data();
    void startUpDialogAnswers();
    void startUp_data();
    void startUp();
    void shippedSettingsFile_data();
    void shippedSettingsFile();
    void englishHints_data();
    void englishHints();

    void readCommands_data();
    void readCommands();
    void pictureInSettings_data();
    void pictureInSettings();

    void openAccepted_data();
    void openAccepted();
    void openChangesNothing_data();
    void openChangesNothing();
    void openScreenOnlyImage();
    void openCancelledChangesNothing();

    void saveCancelledWritesNothing();
    void saveRefusedLeavesImageAndFile();
    void screenOnlySaveKeepsLastParameters();
    void saveFailureNamesThePath_data();
    void saveFailureNamesThePath();
    void saveCutsTheFocusedTitle();

    void dropFile_data();
    void dropFile();
    void shortcuts_data();
    void shortcuts();

    void editSaveOpenThroughTheWidgets();

private:
    // Builds the window on the shared scripted dialogs; a non-empty startupFile stands for a file
    // given on the command line and skips the start-up dialog.
    std::unique_ptr<TfrmConfig> makeWindow(const QString& settings,
                                           const QString& startupFile = QString());
    // A valid image file saved from a window of form values with
    // PunchHeight 7.77 and everything else as the form has it.
    QString savedImage(const QString& fileName, bool screenOnly = false);
    // Every file a test makes sits in the temporary folder, which cleanup empties after each row.
    QString path(const QString& name) const { return FDir.filePath(name); }
    // A name that is never written, so a window given it starts with no settings file and keeps
    // the values of the form as designed.
    QString noSettings() const { return path(QStringLiteral("none.ini")); }

    // Row of the overview list whose first column holds the given text; text(1) is the shown value
    // and text(2) the hint.
    static ListRow row(TfrmConfig& window, const QString& name);

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir FDir;
    // Reset before each test, so queued answers and recorded filters and messages never carry over
    // from one row to the next.
    ScriptedDialogs dialogs;
};

void TestEditCycle::initTestCase()
{
    // With the C locale the tests can compare decimal texts such as "4.5" and "-1.50" with a
    // point, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    QVERIFY(FDir.isValid());
}

void TestEditCycle::init()
{
    // A fresh object drops answers a row left unused, such as a save answer a refused save never
    // took.
    dialogs = ScriptedDialogs();
}

void TestEditCycle::cleanup()
{
    // Folders go too: openChangesNothing makes x.hkf as a folder, and saveFailureNamesThePath
    // makes "plain" as a file; either would break a later row that needs the name free.
    for (const QString& name :
         QDir(FDir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        QFileInfo(path(name)).isDir() ? QDir(path(name)).removeRecursively()
                                      : QFile::remove(path(name));
}

std::unique_ptr<TfrmConfig> TestEditCycle::makeWindow(const QString& settings,
                                                      const QString& startupFile)
{
    // The window receives the shared dialogs, so everything it asks or shows during construction
    // is already recorded when this returns.
    return std::make_unique<TfrmConfig>(dialogs, settings, startupFile);
}

QString TestEditCycle::savedImage(const QString& fileName, bool screenOnly)
{
    // Its own dialogs, so making the file adds nothing to the answers and records the calling test
    // inspects.
    ScriptedDialogs own;
    // Starts from the form's values because noSettings() names no file; only PunchHeight is then
    // changed.
    TfrmConfig maker(own, noSettings());
    ParamValues values = formValues();
    // 7770 is 7.77 in the thousandths the values use, which is why openers expect the overview row
    // "7.77".
    at(values, "PunchHeight").number = 7770;
    maker.writeControls(values);
    // With screenOnly true the image is saved as a boot screen only, as openScreenOnlyImage needs.
    maker.bootScreen().setNotEnableParam(screenOnly);
    maker.bootScreen().setUseDefaultScreen(false);
    // The title openers look for to tell that the screen part was read.
    maker.bootScreen().setMainTitle(QStringLiteral("仅画面"));
    const QString file = path(fileName);
    own.saveAnswers << file;
    maker.btnSaveClick();
    // qFatal rather than QVERIFY, which cannot be used in a function that returns a QString; a
    // failed save here would make every later check meaningless.
    if (!own.messages.isEmpty() || !QFile::exists(file))
        qFatal("could not save %s", qPrintable(file));
    return file;
}

ListRow TestEditCycle::row(TfrmConfig& window, const QString& name)
{
    // Looks the row up in the overview tree named lvDesc.
    return listRow(child<QTreeView>(window, "lvDesc"), name);
}

// --- start-up -----------------------------------------------------------

void TestEditCycle::startUpDialog()
{
    // 5 is neither answer, so a later check can tell that the dialog has not written the choice
    // yet.
    int choice = 5;
    TfrmOpenFile dialog(choice);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("文件选择"));
    // Minimum and maximum sizes are equal, so the dialog cannot be resized.
    QCOMPARE(dialog.size(), QSize(345, 172));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(child<QLabel>(dialog, "rgFileTypeBanner")->text(),
             QStringLiteral("选择需要打开的文件"));
    QButtonGroup* group = dialog.rgFileType();
    QCOMPARE(group->button(0)->text(), QStringLiteral("读取标准出厂设定值"));
    QCOMPARE(group->button(1)->text(), QStringLiteral("打开已有文件"));
    // The factory-values button is the one checked when the dialog opens.
    QCOMPARE(group->checkedId(), 0);
    QPushButton* ok = dialog.btnFileSelect();
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    // Lower right, with only the dialog's margin beyond it.
    QVERIFY(ok->geometry().right() > 345 - 20 && ok->geometry().bottom() > 172 - 20);
    QVERIFY(ok->isDefault());
    // Nothing is stored before the button is pressed.
    QCOMPARE(choice, 5);
}

void TestEditCycle::startUpDialogAnswers_data()
{
    // Button id to click before answering; -1 confirms whatever is preselected.
    QTest::addColumn<int>("select"); // -1: leave the selection alone
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("expected");

    QTest::newRow("confirmed untouched") << -1 << true << 0;
    QTest::newRow("open an existing file") << 1 << true << 1;
    QTest::newRow("factory values chosen again") << 0 << true << 0;
    // Closing the dialog after picking "open" still yields 0: only the OK button stores the
    // selection.
    QTest::newRow("close box after choosing open") << 1 << false << 0;
}

// Through the dialogs the program uses, as the window's start-up asks.
void TestEditCycle::startUpDialogAnswers()
{
    // Runs QtDialogs, the production dialogs, not the scripted ones, so the real modal loop is
    // exercised.
    QFETCH(int, select);
    QFETCH(bool, confirm);
    QFETCH(int, expected);

    QWidget owner;
    // A window-sized owner; the dialog is expected to be centred on it.
    owner.setGeometry(200, 150, 895, 682);
    QPoint ownerCentre = owner.geometry().center();
    bool seen = false;
    // A check that failed inside the dialog's event loop is kept and
    // reported once the dialog has returned: a QVERIFY there would return
    // from the lambda and leave the dialog open until the test times out.
    QString failure;
    // Tried until the dialog is up, whenever exec() starts its loop.
    QTimer driver;
    // Each tick checks for a modal widget; the timer stops at the first one found, so the dialog
    // is driven exactly once.
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        driver.stop();
        // Any other modal is closed so exec() returns and the test fails with its class name
        // instead of hanging.
        auto* dialog = qobject_cast<TfrmOpenFile*>(modal);
        if (!dialog) {
            failure = QStringLiteral("a %1 opened instead")
                          .arg(QLatin1String(modal->metaObject()->className()));
            modal->close();
            return;
        }
        seen = true;
        const QPoint offset = dialog->geometry().center() - ownerCentre;
        // Within 8 pixels by Manhattan distance, which allows for rounding of odd sizes and a
        // frame.
        if (offset.manhattanLength() >= 8)
            failure = QStringLiteral("not centred on its window");
        if (select >= 0) {
            QAbstractButton* choice = dialog->rgFileType()->button(select);
            // Clicked 8 pixels from the left edge, mid-height, where the radio button's indicator
            // lies, so the click lands on the button itself.
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
        }
        if (confirm)
            click(dialog->btnFileSelect());
        else
            dialog->close();
        // A dialog still visible after the answer is recorded as a failure and closed, so the
        // event loop can end.
        if (dialog->isVisible()) {
            failure = QStringLiteral("the dialog stayed open");
            dialog->close();
        }
    });
    // Started before startupChoice, whose exec() blocks; the timer fires from inside that loop.
    driver.start(10);
    QtDialogs qtDialogs;
    const int choice = qtDialogs.startupChoice(&owner);
    // Checked only after exec() has returned, for the reason given above.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(choice, expected);
    QVERIFY(seen);
}

void TestEditCycle::startUp_data()
{
    // "none" gives a path that is never created.
    QTest::addColumn<QString>("settings"); // "fixture" or "none"
    QTest::addColumn<int>("choice");       // -1: the file is given on the command line
    QTest::addColumn<QString>("openFile"); // "", "valid", "damaged", "missing", "other"
    QTest::addColumn<QString>("values");   // "factory", "form", "file"
    QTest::addColumn<bool>("hints");
    // A substring of the single message expected; empty means no message at all.
    QTest::addColumn<QString>("message"); // what a shown message holds

    QTest::newRow("factory values") << "fixture" << 0 << ""
                                    << "factory" << true << "";
    QTest::newRow("open cancelled") << "fixture" << 1 << ""
                                    << "factory" << true << "";
    QTest::newRow("open a file") << "fixture" << 1 << "valid"
                                 << "file" << true << "";
    QTest::newRow("file fails its check") << "fixture" << 1 << "damaged"
                                          << "form" << true << ChecksumMessage;
    QTest::newRow("file of another kind") << "fixture" << 1 << "other"
                                          << "form" << true << "";
    // The error ends the start-up: no hints for the rest of the run.
    QTest::newRow("file cannot be read") << "fixture" << 1 << "missing"
                                         << "form" << false << "missing.hkf";
    // Without a settings file the start-up dialog is still asked, but the values stay the form's
    // and there are no hints.
    QTest::newRow("no settings file") << "none" << 0 << ""
                                      << "form" << false << "";

    // A file given on the command line answers the start-up choice: no
    // start-up dialog, no file dialog, then the same sequence.
    QTest::newRow("given: a file") << "fixture" << -1 << "valid"
                                   << "file" << true << "";
    // A given file that cannot be opened is reported; the session then
    // starts from the factory values, with its hints.
    QTest::newRow("given: fails its check") << "fixture" << -1 << "damaged"
                                            << "factory" << true << ChecksumMessage;
    // An image is one by its first bytes, whatever its name.
    QTest::newRow("given: an image, another name") << "fixture" << -1 << "other"
                                                   << "file" << true << "";
    // The file dialog never offers one; given by name it is refused aloud.
    QTest::newRow("given: another kind") << "fixture" << -1 << "text"
                                         << "factory" << true << "opened.txt";
    QTest::newRow("given: cannot be read") << "fixture" << -1 << "missing"
                                           << "factory" << true << "missing.hkf";
}

// Prepares the file the row names, queues the dialog answers unless the file is given on the
// command line, builds the window and then checks which values, caption, hints and page it shows.
void TestEditCycle::startUp()
{
    QFETCH(QString, settings);
    QFETCH(int, choice);
    QFETCH(QString, openFile);
    QFETCH(QString, values);
    QFETCH(bool, hints);
    QFETCH(QString, message);

    QString file;
    if (openFile == QLatin1String("valid")) {
        file = savedImage(QStringLiteral("opened.hkf"));
    } else if (openFile == QLatin1String("damaged")) {
        file = savedImage(QStringLiteral("damaged.hkf"));
        QByteArray bytes = readAll(file);
        // 0x900 lies in the parameter block, 0x800 up to 4096, so flipping one bit there breaks
        // that block's checksum.
        bytes[0x900] = char(bytes[0x900] ^ 1);
        QVERIFY(writeAll(file, bytes));
    } else if (openFile == QLatin1String("missing")) {
        file = path(QStringLiteral("missing.hkf"));
    } else if (openFile == QLatin1String("other")) {
        // savedImage returns the .hkf path; the image is then renamed so its name no longer ends
        // in .hkf.
        file = savedImage(QStringLiteral("opened.hkf")) + QStringLiteral(".bak");
        QVERIFY(QFile::rename(path(QStringLiteral("opened.hkf")), file));
    } else if (openFile == QLatin1String("text")) {
        file = path(QStringLiteral("opened.txt"));
        QVERIFY(writeAll(file, "HMK725 notes"));
    }
    // A negative choice in the data means the file is passed to the constructor instead of through
    // the dialogs.
    const bool given = choice < 0;
    if (!given) {
        if (!file.isEmpty())
            dialogs.openAnswers << file;
        dialogs.startupAnswers << choice;
    }

    auto window = makeWindow(settings == QLatin1String("fixture") ? Fixture : noSettings(),
                             given ? file : QString());
    QCOMPARE(dialogs.startupAsked, given ? 0 : 1);
    // A given file counts as the "open an existing file" choice, 1.
    QCOMPARE(window->openFileType(), given ? 1 : choice);
    // Only the open choice shows a file dialog; the factory choice and a given file show none.
    QCOMPARE(dialogs.openFilters, choice > 0 ? QStringList{HkfFilter} : QStringList());
    if (message.isEmpty()) {
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    } else {
        // Exactly one message, so a failure is never reported twice.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains(message), qPrintable(dialogs.messages[0]));
    }

    const DocumentState document = documentOf(*window);
    // Column 1 of the overview shows the value in units, PunchHeight 4500 as "4.5".
    const QString punchHeightRow = row(*window, QStringLiteral("穿孔高度"))->text(1);
    if (values == QLatin1String("factory")) {
        QCOMPARE(valueOf(*window, "PunchHeight").number, 4500);
        QCOMPARE(valueOf(*window, "CyrusCoordinate").number, -2250);
        QCOMPARE(valueOf(*window, "MoveSpeed").number, 321000);
        QCOMPARE(valueOf(*window, "IPAddress").text, QStringLiteral("192.168.1.20"));
        QCOMPARE(document.mainTitle, QStringLiteral("出厂主标题"));
        QVERIFY(!document.notEnableParam);
        QCOMPARE(punchHeightRow, QStringLiteral("4.5"));
    } else if (values == QLatin1String("file")) {
        QCOMPARE(valueOf(*window, "PunchHeight").number, 7770);
        // The caption is the tool title, two dashes and the file name without its folder.
        QCOMPARE(window->windowTitle(), translated(ToolTitle) + QStringLiteral("--opened.hkf"));
        QCOMPARE(document.mainTitle, QStringLiteral("仅画面"));
        QCOMPARE(punchHeightRow, QStringLiteral("7.77"));
    } else {
        // "form" means the values the window was designed with, untouched by any load.
        const QString difference = paramDifference(document.values, formValues());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(window->windowTitle(), translated(ToolTitle));
        // As the window was designed.
        QVERIFY(document.notEnableParam);
        QCOMPARE(document.mainTitle, DefaultMainTitle);
        QCOMPARE(punchHeightRow, QStringLiteral("3"));
    }

    // The fixture's Chinese hint for PunchHeight; rows with hints false expect an empty hint.
    const QString hint = hints ? QStringLiteral("穿孔高度的提示") : QString();
    QCOMPARE(window->hints().value(QStringLiteral("PunchHeight")), hint);
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(2), hint);
    // Whatever path the start-up took, the window ends on the overview page.
    QCOMPARE(window->pcMain()->activePageIndex(), pageIndex(Page::Overview));
}

// The settings file that ships beside the program.
void TestEditCycle::shippedSettingsFile_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese") << Language::Chinese;
    QTest::newRow("English") << Language::English;
}

void TestEditCycle::shippedSettingsFile()
{
    // The language is passed to the constructor, which picks the hint key to read.
    QFETCH(Language, language);
    QVERIFY2(QFile::exists(ShippedSettings), qPrintable(ShippedSettings));
    // The file is used where it ships, not copied, so the check covers what is installed.
    auto window =
        std::make_unique<TfrmConfig>(dialogs, ShippedSettings, QString(), nullptr, language);
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    const DocumentState document = documentOf(*window);
    QVERIFY(!document.notEnableParam);
    QCOMPARE(document.mainTitle, DefaultMainTitle);
    QCOMPARE(valueOf(*window, "PunchHeight").number, 3000);
    QCOMPARE(valueOf(*window, "ZRange").number, 999990);
    QCOMPARE(valueOf(*window, "MoveSpeed").number, 200000);
    QCOMPARE(valueOf(*window, "IPAddress").text, QStringLiteral("10.1.1.188"));

    auto* list = child<QTreeView>(*window, "lvDesc");
    auto* memo = child<QPlainTextEdit>(*window, "memoHint");
    int rows = 0;
    // Selecting each row must fill memoHint with that row's hint column.
    for (const ListRow& item : listRows(list)) {
        list->setCurrentIndex(item.index());
        const QString note = memo->toPlainText();
        QCOMPARE(note, item.text(2));
        // Any character at U+4E00 or above counts as Chinese; the English run must have none in
        // any note.
        const bool chinese =
            std::any_of(note.begin(), note.end(), [](QChar c) { return c.unicode() >= 0x4E00; });
        QVERIFY2(chinese == (language == Language::Chinese),
                 qPrintable(item.text(0) + QStringLiteral(": ") + note));
        ++rows;
    }
    // 46 rows in the overview against 48 entries in the hint map below.
    QCOMPARE(rows, 46);
    // Every hint has its English text, in plain ASCII, none left to the
    // Chinese fallback.
    const HintMap hints = window->hints();
    QCOMPARE(hints.size(), 48);
    if (language == Language::English) {
        for (auto it = hints.begin(); it != hints.end(); ++it) {
            const QString& hint = it.value();
            // Printable ASCII only, from space up to but not including DEL.
            const bool ascii = std::all_of(hint.begin(), hint.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() < 0x7F;
            });
            QVERIFY2(!hint.trimmed().isEmpty() && ascii,
                     qPrintable(it.key() + QStringLiteral(": ") + hint));
        }
    }
}

// In the English interface a control's tooltip and its overview note come
// from the key + "_en"; the Chinese hint stands in when that is missing or
// blank, and the Chinese interface never reads it.
void TestEditCycle::englishHints_data()
{
    QTest::addColumn<Language>("language");
    // Appended to the settings file; an empty string leaves the English key out altogether.
    QTest::addColumn<QString>("englishLine"); // the PunchHeight hint in English
    QTest::addColumn<QString>("punchHeight");
    QTest::addColumn<QString>("mainTitle");

    const QString english = QStringLiteral("PunchHeightHint_en=Pierce height\n");
    QTest::newRow("English") << Language::English << english << "Pierce height"
                             << "Main title";
    QTest::newRow("English missing") << Language::English << QString() << "穿孔高度的提示"
                                     << "Main title";
    QTest::newRow("English blank") << Language::English << "PunchHeightHint_en=  \n"
                                   << "穿孔高度的提示"
                                   << "Main title";
    // The English line is present but the Chinese interface shows the Chinese hints.
    QTest::newRow("Chinese") << Language::Chinese << english << "穿孔高度的提示"
                             << "主标题的提示";
}

void TestEditCycle::englishHints()
{
    QFETCH(Language, language);
    QFETCH(QString, englishLine);
    QFETCH(QString, punchHeight);
    QFETCH(QString, mainTitle);

    const QString settings = path(QStringLiteral("hints.ini"));
    // MainTitleHint_en is always present, so the main title's tooltip changes with the language
    // alone.
    QVERIFY(writeAll(settings, (QStringLiteral("[LogoDef]\nMainTitleHint=主标题的提示\n"
                                               "MainTitleHint_en=Main title\n"
                                               "[TechnicsDef]\nPunchHeightHint=穿孔高度的提示\n") +
                                englishLine)
                                   .toUtf8()));
    auto window = std::make_unique<TfrmConfig>(dialogs, settings, QString(), nullptr, language);
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    // The tooltip and the overview's hint column must agree for the same control.
    QCOMPARE(child<QWidget>(*window, "edtPunchHeight")->toolTip(), punchHeight);
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(2), punchHeight);
    QCOMPARE(child<QWidget>(*window, "edtMainTitle")->toolTip(), mainTitle);
}

// --- reading the settings file ---------------------------------------------

void TestEditCycle::readCommands_data()
{
    // Names starting with "dxit" are navigation links clicked as widgets; the others are ribbon
    // actions triggered by name.
    QTest::addColumn<QString>("trigger"); // an action of the ribbon or a navigation link
    QTest::addColumn<qint64>("punchHeight");
    QTest::addColumn<qint64>("moveSpeed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mainTitle");
    QTest::addColumn<QString>("row");

    // 4500 thousandths shows as "4.5" in the overview row.
    QTest::newRow("factory, ribbon")
        << "btnReadDefault" << qint64(4500) << qint64(321000) << "192.168.1.20"
        << "出厂主标题"
        << "4.5";
    QTest::newRow("factory, navigation")
        << "dxitDefault" << qint64(4500) << qint64(321000) << "192.168.1.20"
        << "出厂主标题"
        << "4.5";
    // Keys missing from the last-saved sections give the loader defaults.
    QTest::newRow("last saved, navigation")
        << "dxitLast" << qint64(6250) << qint64(111000) << "172.16.0.9"
        << "上次主标题"
        << "6.25";
}

// Puts the window in a known state that differs from every row's result, runs one read command,
// then checks the controls, the boot screen title and that the overview shows the new values.
void TestEditCycle::readCommands()
{
    QFETCH(QString, trigger);
    QFETCH(qint64, punchHeight);
    QFETCH(qint64, moveSpeed);
    QFETCH(QString, address);
    QFETCH(QString, mainTitle);
    QFETCH(QString, row);

    auto window = makeWindow(Fixture);
    // Form values plus a changed title and a rebuilt overview, so every expected value differs
    // from what is shown before the command.
    window->writeControls(formValues());
    window->bootScreen().setMainTitle(QStringLiteral("改过"));
    window->BuildOverview();

    if (trigger.startsWith(QLatin1String("dxit")))
        click(child<NavLink>(*window, qPrintable(trigger)));
    else
        triggerAction(*window, qPrintable(trigger));

    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(valueOf(*window, "PunchHeight").number, punchHeight);
    QCOMPARE(valueOf(*window, "MoveSpeed").number, moveSpeed);
    QCOMPARE(valueOf(*window, "IPAddress").text, address);
    QCOMPARE(documentOf(*window).mainTitle, mainTitle);
    // The overview was rebuilt with the new values.
    QCOMPARE(TestEditCycle::row(*window, QStringLiteral("穿孔高度"))->text(1), row);
    QCOMPARE(TestEditCycle::row(*window, QStringLiteral("主标题"))->text(1), mainTitle);
}

void TestEditCycle::pictureInSettings_data()
{
    // Whether a picture file is written at the named path.
    QTest::addColumn<bool>("exists");
    // Whether the parameters after the picture are still read.
    QTest::addColumn<bool>("paramsRead");

    // The missing picture is reported and loading goes on.
    QTest::newRow("picture missing") << false << true;
    // A picture that cannot be read ends loading, and the start-up with it.
    QTest::newRow("picture unreadable") << true << false;
}

void TestEditCycle::pictureInSettings()
{
    QFETCH(bool, exists);
    QFETCH(bool, paramsRead);

    const QString picture = path(QStringLiteral("logo.bmp"));
    if (exists)
        QVERIFY(writeAll(picture, "no bitmap at all"));
    const QString settings = path(QStringLiteral("picture.ini"));
    QVERIFY(
        writeAll(settings, QStringLiteral("[LogoDef]\nUsePic=1\nPicFileName=%1\n"
                                          "PunchHeightHint=提示\n[TechnicsDef]\nPunchHeight=9\n")
                               .arg(picture)
                               .toUtf8()));

    auto window = makeWindow(settings);
    QCOMPARE(dialogs.messages.size(), 1);
    if (exists)
        QVERIFY2(dialogs.messages[0].contains(QDir::toNativeSeparators(picture)),
                 qPrintable(dialogs.messages[0]));
    else
        QCOMPARE(dialogs.messages[0], translated(MissingPictureMessage));
    // 9 read gives 9000 thousandths; otherwise the form's 3000 remains.
    QCOMPARE(valueOf(*window, "PunchHeight").number, paramsRead ? 9000 : 3000);
    // An unread file leaves no hints at all.
    QCOMPARE(window->hints().isEmpty(), !paramsRead);

    // The read command stops at the same place, before the overview.
    window->writeControls(formValues());
    // Overview rebuilt with the form's values, so a row of "3" afterwards shows the read stopped
    // before rebuilding it.
    window->BuildOverview();
    window->btnReadDefaultClick();
    // The read command shows the same message again, a second one in all.
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1),
             paramsRead ? QStringLiteral("9") : QStringLiteral("3"));
}

// --- opening ----------------------------------------------------------------

void TestEditCycle::openAccepted_data()
{
    QTest::addColumn<QString>("fileName");
    // Count of 0x55 bytes appended after the image.
    QTest::addColumn<int>("extraBytes");

    QTest::newRow("lower-case extension") << "opened.hkf" << 0;
    QTest::newRow("upper-case extension") << "opened.HKF" << 0;
    // Only the first 4096 bytes are the image.
    QTest::newRow("longer file") << "opened.hkf" << 904;
}

void TestEditCycle::openAccepted()
{
    QFETCH(QString, fileName);
    QFETCH(int, extraBytes);

    const QString saved = savedImage(QStringLiteral("opened.hkf"));
    const QString file = path(fileName);
    // The upper-case row renames the saved file; the others keep its name.
    if (file != saved)
        QVERIFY(QFile::rename(saved, file));
    QVERIFY(writeAll(file, readAll(file) + QByteArray(extraBytes, '\x55')));

    auto window = makeWindow(Fixture);
    dialogs.openAnswers << file;
    triggerAction(*window, "btnOpenFile");
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    // The caption keeps the lower-case name in each row, the upper-case one included.
    QCOMPARE(window->windowTitle(), translated(ToolTitle) + QStringLiteral("--opened.hkf"));
    QCOMPARE(valueOf(*window, "PunchHeight").number, 7770);
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1), QStringLiteral("7.77"));
}

void TestEditCycle::openChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    // "path" means the message must hold the file's native path.
    QTest::addColumn<QString>("message"); // what the message holds; "" none, "path" the file

    QTest::newRow("another extension") << "bak"
                                       << "";
    // One byte short of a full image, so the reader must refuse it for its checksum.
    QTest::newRow("4095 bytes") << "short" << ChecksumMessage;
    QTest::newRow("damaged screen block") << "damaged" << ChecksumMessage;
    QTest::newRow("missing file") << "missing"
                                  << "path";
    QTest::newRow("folder") << "folder"
                            << "path";
}

void TestEditCycle::openChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString saved = savedImage(QStringLiteral("source.hkf"));
    QString file = path(QStringLiteral("x.hkf"));
    if (kind == QLatin1String("bak")) {
        file += QStringLiteral(".bak");
        QVERIFY(QFile::rename(saved, file));
    } else if (kind == QLatin1String("short")) {
        // first(4095) leaves out the last byte, which belongs to the parameter block's checksum.
        QVERIFY(writeAll(file, readAll(saved).first(4095)));
    } else if (kind == QLatin1String("damaged")) {
        QByteArray bytes = readAll(saved);
        // 0x300 lies in the block from 0x200 to 0x7FF; the high bit is flipped so the block's
        // checksum no longer matches.
        bytes[0x300] = char(bytes[0x300] ^ 0x80);
        QVERIFY(writeAll(file, bytes));
    } else if (kind == QLatin1String("folder")) {
        // A folder under a .hkf name: opening it has to fail with its path named.
        QVERIFY(QDir().mkdir(file));
    }

    auto window = makeWindow(Fixture);
    // Overview built with the fixture values, so row "4.5" afterwards shows that it was not
    // rebuilt from the refused file.
    window->BuildOverview();
    const DocumentState before = documentOf(*window);
    dialogs.openAnswers << file;
    // Called directly, not through the ribbon, which is enough for the failure paths.
    window->btnOpenFileClick();

    if (message.isEmpty()) {
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        const QString expected =
            message == QLatin1String("path") ? QDir::toNativeSeparators(file) : message;
        QVERIFY2(dialogs.messages[0].contains(expected), qPrintable(dialogs.messages[0]));
    }
    const DocumentState after = documentOf(*window);
    // Caption and font are compared one by one besides documentDifference.
    QCOMPARE(after.caption, before.caption);
    QCOMPARE(after.mainFont, before.mainFont);
    const QString difference = documentDifference(before, after);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1), QStringLiteral("4.5"));
}

void TestEditCycle::openScreenOnlyImage()
{
    // Saved with the parameter part marked as not included.
    const QString file = savedImage(QStringLiteral("screen.hkf"), true);
    auto window = makeWindow(Fixture);
    const ParamValues before = window->readControls();
    dialogs.openAnswers << file;
    window->btnOpenFileClick();

    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(window->windowTitle(), translated(ToolTitle) + QStringLiteral("--screen.hkf"));
    const DocumentState after = documentOf(*window);
    // The screen part is taken from the file even though the parameters are not.
    QVERIFY(after.notEnableParam);
    QCOMPARE(after.mainTitle, QStringLiteral("仅画面"));
    // Parameters stay those read from the fixture before the open.
    const QString difference = paramDifference(before, after.values);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1), QStringLiteral("4.5"));
}

void TestEditCycle::openCancelledChangesNothing()
{
    // Values of every kind away from the factory ones, a caption from an
    // opened file and titles of the user's own: a cancelled Open after
    // start-up keeps all of them. (At start-up a cancel loads the factory
    // values: see startUp.)
    auto window = makeWindow(Fixture);
    // A real open first, so the caption holds a file name that a cancel must keep.
    dialogs.openAnswers << savedImage(QStringLiteral("edited.hkf"));
    window->btnOpenFileClick();
    ParamValues values = window->readControls();
    // 8000 thousandths, shown as "8" in the overview at the end.
    at(values, "PunchHeight").number = 8000;
    at(values, "FollowType").choice = 1;
    at(values, "IPAddress").text = QStringLiteral("10.1.1.20");
    window->writeControls(values);
    window->bootScreen().setUseDefaultScreen(false);
    window->bootScreen().setMainTitle(QStringLiteral("切割机七号"));
    window->bootScreen().setSubTitle(QStringLiteral("车间二"));
    window->BuildOverview();
    const DocumentState before = documentOf(*window);

    // Nothing queued, so this second file dialog is cancelled.
    triggerAction(*window, "btnOpenFile");
    // Two filter entries, one per file dialog shown: the real open and the cancelled one.
    QCOMPARE(dialogs.openFilters.size(), 2);
    QVERIFY(dialogs.messages.isEmpty());
    const DocumentState after = documentOf(*window);
    const QString difference = documentDifference(before, after);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Still the opened file's caption, marked: the edits are not saved.
    QCOMPARE(after.caption, before.caption + QStringLiteral("[*]"));
    QVERIFY(window->isWindowModified());
    QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1), QStringLiteral("8"));
}

// --- saving -----------------------------------------------------------------

void TestEditCycle::saveCancelledWritesNothing()
{
    auto window = makeWindow(Fixture);
    // No save answer queued, so the save dialog is cancelled.
    click(child<QToolButton>(*window, "btnSave"));
    QCOMPARE(dialogs.saveFilters, QStringList{HkfFilter});
    // The dialog is also given "hkf" as the default suffix.
    QCOMPARE(dialogs.saveSuffixes, QStringList{QStringLiteral("hkf")});
    QVERIFY(dialogs.messages.isEmpty());
    // The image stays all zeros, as the window built it, since no save ran.
    QCOMPARE(window->config().bytes(), QByteArray(4096, '\0'));
    // Checks that no file of any name was written.
    QVERIFY(QDir(FDir.path()).entryList(QDir::Files).isEmpty());
}

void TestEditCycle::saveRefusedLeavesImageAndFile()
{
    auto window = makeWindow(Fixture);
    const QString existing = path(QStringLiteral("kept.hkf"));
    dialogs.saveAnswers << existing;
    // A first save that succeeds, giving a file and an image to compare later.
    window->btnSaveClick();
    QVERIFY(dialogs.messages.isEmpty());
    const QByteArray file = readAll(existing);
    const QByteArray image = window->config().bytes();
    // After a save the file on disk equals the window's image.
    QCOMPARE(file, image);

    ParamValues values = window->readControls();
    at(values, "PunchHeight").number = 9990;
    // An address the save refuses with the network message.
    at(values, "IPAddress").text = QStringLiteral("192.168.1.255");
    window->writeControls(values);
    const QString fresh = path(QStringLiteral("new.hkf"));
    // One answer for each of the two saves: the file already there and a new one.
    dialogs.saveAnswers << existing << fresh;
    window->btnSaveClick();
    window->btnSaveClick();

    // Each refused save shows the message once, two in all.
    QCOMPARE(dialogs.messages, QStringList(2, QStringLiteral("网络参数不合法！")));
    QCOMPARE(readAll(existing), file);
    QVERIFY(!QFile::exists(fresh));
    // The image in memory is not touched by a refused save either.
    QCOMPARE(window->config().bytes(), image);
}

void TestEditCycle::screenOnlySaveKeepsLastParameters()
{
    auto window = makeWindow(Fixture);
    const QString full = path(QStringLiteral("full.hkf"));
    dialogs.saveAnswers << full;
    // A full save first, whose parameter block the screen-only save must reuse.
    window->btnSaveClick();

    ParamValues values = window->readControls();
    at(values, "PunchHeight").number = 9990;
    // Not checked when only the boot screen is saved.
    at(values, "IPAddress").text = QStringLiteral("not an address");
    window->writeControls(values);
    // Clicked as a user would, which must set the boot screen's flag.
    child<QCheckBox>(*window, "cbNotEnableParam")->click();
    QVERIFY(window->bootScreen().notEnableParam());
    const QString screenOnly = path(QStringLiteral("screen.hkf"));
    dialogs.saveAnswers << screenOnly;
    window->btnSaveClick();

    QVERIFY(dialogs.messages.isEmpty());
    const QByteArray first = readAll(full);
    const QByteArray second = readAll(screenOnly);
    QCOMPARE(second.size(), 4096);
    // 0x1C holds the IncludeParam word: 1 for the full save, 0 for the screen-only one.
    QCOMPARE(first.mid(0x1C, 4), word(1));
    QCOMPARE(second.mid(0x1C, 4), word(0));
    // The whole parameter block, its checksum included, is the full save's.
    QCOMPARE(second.mid(0x800), first.mid(0x800));
    // The whole image still passes its checks with the earlier block in it.
    QVERIFY(VerifyImage(reinterpret_cast<const quint8*>(second.constData())));
}

void TestEditCycle::saveFailureNamesThePath_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("missing folder") << "none/x.hkf";
    // "plain" is written as a file below, so it cannot be a folder.
    QTest::newRow("parent is a file") << "plain/x.hkf";
}

void TestEditCycle::saveFailureNamesThePath()
{
    QFETCH(QString, target);

    // Made in every row; the missing-folder row never touches it.
    QVERIFY(writeAll(path(QStringLiteral("plain")), "a file, not a folder"));
    auto window = makeWindow(Fixture);
    const QString file = path(target);
    dialogs.saveAnswers << file;
    window->btnSaveClick();

    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains(QDir::toNativeSeparators(file)),
             qPrintable(dialogs.messages[0]));
    // A failed save leaves no file and keeps the caption without a file name.
    QVERIFY(!QFile::exists(file));
    QCOMPARE(window->windowTitle(), translated(ToolTitle));
}

void TestEditCycle::saveCutsTheFocusedTitle()
{
    auto window = makeWindow(Fixture);
    QVERIFY(activate(*window));
    // The boot screen page enables the title field.
    click(child<QToolButton>(*window, "btnScreen"));
    auto* title = child<QLineEdit>(*window, "edtMainTitle");
    QVERIFY(title->isEnabled());
    title->setFocus();
    title->selectAll();
    // 23 bytes take one more character: a Chinese one makes 25.
    keys(title, QString(23, u'a') + QStringLiteral("中"));
    QCOMPARE(title->text(), QString(23, u'a') + QStringLiteral("中"));
    QVERIFY(title->hasFocus());

    const QString file = path(QStringLiteral("cut.hkf"));
    dialogs.saveAnswers << file;
    // The title still has the focus when the save runs, so the typed text must be taken then.
    click(child<QToolButton>(*window, "btnSave"));

    QVERIFY(dialogs.messages.isEmpty());
    const QByteArray bytes = readAll(file);
    // 0x740 holds the title's byte length and 0x748 its bytes: 23, with the whole character
    // dropped rather than cut in half.
    QCOMPARE(bytes.mid(0x740, 4), word(23));
    QCOMPARE(bytes.mid(0x748, 23), QByteArray(23, 'a'));
    // The field is cut to the saved text too.
    QCOMPARE(title->text(), QString(23, u'a'));
}

// --- from outside the ribbon ----------------------------------------------

void TestEditCycle::dropFile_data()
{
    // "renamed" copies the image to a .bak name.
    QTest::addColumn<QString>("dragged"); // "hkf", "damaged", "other", "two", "remote", "text"
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    QTest::newRow("a .hkf file") << "hkf" << true << "";
    QTest::newRow("a damaged .hkf file") << "damaged" << true << ChecksumMessage;
    // An image is one by its first bytes, whatever its name.
    QTest::newRow("an image under another name") << "renamed" << true << "";
    QTest::newRow("a file of another kind") << "other" << false << "";
    // More than one URL is refused even if both are valid.
    QTest::newRow("two .hkf files") << "two" << false << "";
    QTest::newRow("a .hkf on the network") << "remote" << false << "";
    // Plain text naming a path is not a file drop.
    QTest::newRow("text naming a .hkf file") << "text" << false << "";
}

// A drag as a file manager sends it, entering the window and dropped on it.
void TestEditCycle::dropFile()
{
    // Builds the MIME data the row names, sends enter and, if accepted, drop events to the window,
    // lets the deferred open run, then checks messages, caption and values.
    QFETCH(QString, dragged);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    const QString file = savedImage(QStringLiteral("dropped.hkf"));
    QMimeData data;
    if (dragged == QLatin1String("hkf")) {
        data.setUrls({QUrl::fromLocalFile(file)});
    } else if (dragged == QLatin1String("damaged")) {
        QByteArray bytes = readAll(file);
        // Same bit flip in the parameter block as in startUp, so the drop is accepted and the open
        // then fails its check.
        bytes[0x900] = char(bytes[0x900] ^ 1);
        QVERIFY(writeAll(file, bytes));
        data.setUrls({QUrl::fromLocalFile(file)});
    } else if (dragged == QLatin1String("renamed")) {
        // A copy, so the original keeps its name as well.
        QVERIFY(QFile::copy(file, file + QStringLiteral(".bak")));
        data.setUrls({QUrl::fromLocalFile(file + QStringLiteral(".bak"))});
    } else if (dragged == QLatin1String("other")) {
        QVERIFY(writeAll(file + QStringLiteral(".txt"), "HMK725 notes"));
        data.setUrls({QUrl::fromLocalFile(file + QStringLiteral(".txt"))});
    } else if (dragged == QLatin1String("two")) {
        data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)});
    } else if (dragged == QLatin1String("remote")) {
        // A URL that is not local, so it has no local file to open.
        data.setUrls({QUrl(QStringLiteral("http://example.invalid/dropped.hkf"))});
    } else {
        data.setText(file);
    }

    auto window = makeWindow(Fixture);
    // Without it the desktop delivers no drag to the window at all.
    QVERIFY(window->acceptDrops());
    const DocumentState before = documentOf(*window);
    // Dropped at the window's centre.
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // Only the enter event decides acceptance; a refused drag gets no drop event.
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        QVERIFY(drop.isAccepted());
    }
    // The file is opened once the drop has returned.
    QCoreApplication::processEvents();

    if (message.isEmpty()) {
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains(message), qPrintable(dialogs.messages[0]));
    }
    // A drop never shows the file dialog.
    QVERIFY(dialogs.openFilters.isEmpty());
    const DocumentState after = documentOf(*window);
    // Accepted with no message means the file was opened; otherwise values and caption must be
    // those from before the drag.
    if (accepted && message.isEmpty()) {
        QCOMPARE(after.caption, translated(ToolTitle) + QStringLiteral("--dropped.hkf"));
        QCOMPARE(valueOf(*window, "PunchHeight").number, 7770);
        QCOMPARE(row(*window, QStringLiteral("穿孔高度"))->text(1), QStringLiteral("7.77"));
    } else {
        const QString difference = paramDifference(after.values, before.values);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(after.caption, before.caption);
    }
}

void TestEditCycle::shortcuts_data()
{
    QTest::addColumn<int>("page");
    // objectName of the widget given the focus.
    QTest::addColumn<QString>("focus"); // the control the key goes to
    // false means Ctrl+O.
    QTest::addColumn<bool>("save");     // Ctrl+S, otherwise Ctrl+O

    QTest::newRow("Ctrl+O on the overview") << pageIndex(Page::Overview) << "lvDesc" << false;
    QTest::newRow("Ctrl+O in a parameter field")
        << pageIndex(Page::Motion) << "edtMoveSpeed" << false;
    QTest::newRow("Ctrl+O in a title field")
        << pageIndex(Page::BootScreen) << "edtMainTitle" << false;
    QTest::newRow("Ctrl+S on the overview") << pageIndex(Page::Overview) << "lvDesc" << true;
    QTest::newRow("Ctrl+S in a parameter field")
        << pageIndex(Page::Technics) << "edtPunchHeight" << true;
    QTest::newRow("Ctrl+S in an address field") << pageIndex(Page::Net) << "edtIPAddress" << true;
    QTest::newRow("Ctrl+S in a title field")
        << pageIndex(Page::BootScreen) << "edtMainTitle" << true;
}

// The keys run the ribbon's "打开已有文件" and "保存" from whatever page and
// control has the focus.
void TestEditCycle::shortcuts()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(bool, save);

    // Made only for the open rows, before the window, so its own dialogs stay apart from the
    // window's.
    const QString opened = save ? QString() : savedImage(QStringLiteral("keyed.hkf"));
    auto window = makeWindow(Fixture);
    QVERIFY(activate(*window));
    // Moved to the page first, so the control is visible and can take the focus.
    window->pcMain()->setActivePageIndex(page);
    QCOMPARE(window->pcMain()->activePageIndex(), page);
    QWidget* target = child<QWidget>(*window, qPrintable(focus));
    target->setFocus();
    QVERIFY(target->hasFocus());

    const QString saved = path(QStringLiteral("saved.hkf"));
    if (save)
        dialogs.saveAnswers << saved;
    else
        dialogs.openAnswers << opened;
    // Sent to the focused control, so the shortcut must reach the window from inside child
    // widgets, the edit fields included.
    QTest::keyClick(target, save ? Qt::Key_S : Qt::Key_O, Qt::ControlModifier);

    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    if (save) {
        QCOMPARE(dialogs.saveFilters, QStringList{HkfFilter});
        QVERIFY(dialogs.openFilters.isEmpty());
        const QByteArray bytes = readAll(saved);
        // Saves always write a full image of layout::ImageSize bytes.
        QCOMPARE(bytes.size(), qsizetype(layout::ImageSize));
        const auto* image = reinterpret_cast<const quint8*>(bytes.constData());
        QVERIFY(VerifyImage(image));
        // The window's values, the factory ones.
        ParamValues stored = hmk::RestoreParams(image);
        QCOMPARE(at(stored, "PunchHeight").number, 4500);
    } else {
        QCOMPARE(dialogs.openFilters, QStringList{HkfFilter});
        QVERIFY(dialogs.saveFilters.isEmpty());
        QCOMPARE(window->windowTitle(), translated(ToolTitle) + QStringLiteral("--keyed.hkf"));
        QCOMPARE(valueOf(*window, "PunchHeight").number, 7770);
    }
}

// --- a whole session --------------------------------------------------------

void TestEditCycle::editSaveOpenThroughTheWidgets()
{
    // Typed through the widgets in one window and saved; a second window with no settings opens
    // the file. The two must agree, and the file's bytes are checked against offsets and values
    // worked out from what was typed.
    auto first = makeWindow(Fixture);
    QVERIFY(activate(*first));
    // Looked up afresh on each use, by object name, in the first window only.
    const auto edit = [&](const char* name) { return child<QLineEdit>(*first, name); };
    const auto page = [&] { return first->pcMain()->activePageIndex(); };

    click(child<QToolButton>(*first, "btnTechParam"));
    QCOMPARE(page(), pageIndex(Page::Technics));
    // Typed in units; read back in thousandths, 4.25 becomes 4250.
    type(edit("edtPunchHeight"), QStringLiteral("4.25"));
    // Negative and with two decimals; the text "-1.50" must come back as typed in the second
    // window.
    type(edit("edtCyrusCoordinate"), QStringLiteral("-1.50"));
    for (QRadioButton* choice :
         child<QWidget>(*first, "rgFollowType")->findChildren<QRadioButton*>())
        if (choice->text() == QStringLiteral("分段穿孔"))
            click(choice);
    click(child<QToolButton>(*first, "btnSpeedParam"));
    QCOMPARE(page(), pageIndex(Page::Motion));
    // Shown by the controls as 350000, stored in the file as 350.
    type(edit("edtMoveSpeed"), QStringLiteral("350"));
    click(child<QToolButton>(*first, "btnNetParam"));
    type(edit("edtIPAddress"), QStringLiteral("192.168.0.10"));
    click(child<QToolButton>(*first, "btnSeniorParam"));
    // Read back from the controls as 777000; the file holds 777.
    type(edit("edtConfigWord"), QStringLiteral("777"));
    click(child<QToolButton>(*first, "btnScreen"));
    QCOMPARE(page(), pageIndex(Page::BootScreen));
    type(edit("edtMainTitle"), QStringLiteral("切割机01"));

    QCOMPARE(valueOf(*first, "PunchHeight").number, 4250);
    QCOMPARE(valueOf(*first, "CyrusCoordinate").number, -1500);
    QCOMPARE(valueOf(*first, "FollowType").choice, 1);
    QCOMPARE(valueOf(*first, "MoveSpeed").number, 350000);
    QCOMPARE(valueOf(*first, "IPAddress").text, QStringLiteral("192.168.0.10"));
    QCOMPARE(valueOf(*first, "ConfigWord").number, 777000);
    QCOMPARE(first->bootScreen().mainTitle(), QStringLiteral("切割机01"));

    const QString file = path(QStringLiteral("e2e.hkf"));
    dialogs.saveAnswers << file;
    click(child<QToolButton>(*first, "btnSave"));
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    // Saved, the caption names the file, as opening it does.
    QCOMPARE(first->windowTitle(), translated(ToolTitle) + QStringLiteral("--e2e.hkf"));

    // No settings file, so any value matching the first window must come from the opened file.
    auto second = makeWindow(noSettings());
    dialogs.openAnswers << file;
    triggerAction(*second, "btnOpenFile");
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
    QCOMPARE(second->windowTitle(), translated(ToolTitle) + QStringLiteral("--e2e.hkf"));
    // State of the first window after its save, against that of the second after its open.
    const DocumentState saved = documentOf(*first);
    const DocumentState opened = documentOf(*second);
    const QString difference = documentDifference(saved, opened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(opened.mainFont, saved.mainFont);
    QCOMPARE(child<QLineEdit>(*second, "edtCyrusCoordinate")->text(), QStringLiteral("-1.50"));

    // The bytes of the file, from the values typed above.
    const QByteArray bytes = readAll(file);
    // Three blocks fill exactly 4096 bytes: 0x200 + 0x600 + 0x800.
    QCOMPARE(bytes.size(), 4096);
    // Each field's offset, expected bytes and a name for the failure message.
    const struct
    {
        int offset;
        QByteArray expected;
        const char* field;
    } fields[] = {
        {0x000, "HMK725  ", "ProductName"},
        {0x008, QByteArray("\x01\x00", 2), "FileVersion"},
        {0x010, "e2e     ", "ConfigName"},
        {0x018, word(1), "IncludeScreen"},
        {0x01C, word(1), "IncludeParam"},
        {0x740, word(8), "Logo1Len"},
        {0x748,
         "\xC7\xD0\xB8\xEE\xBB\xFA"
         "01",
         "Logo1Desc (code page 936)"},
        {0x760, word(7), "Logo2Len"},
        {0x768, "Factory", "Logo2Desc"},
        {0x7F0, word(0), "LogoUsePic"},
        {0x800, word(4250), "PunchHeight"},
        {0x804, "\x24\xFA\xFF\xFF", "CyrusCoordinate"},
        {0x810, word(1), "FollowType"},
        {0x81C, word(350), "MoveSpeed"},
        {0x86C, "\x0A\x00\xA8\xC0", "IPAddress"},
        {0x870, "\x00\xFF\xFF\xFF", "SubnetMask"},
        {0x878, word(0), "NetEnable"},
        {0x8A0, word(777), "ConfigWord"},
    };
    // Only as many bytes as expected are compared; a mismatch prints the actual bytes in hex.
    for (const auto& f : fields)
        QVERIFY2(bytes.mid(f.offset, f.expected.size()) == f.expected,
                 qPrintable(QStringLiteral("%1: %2").arg(
                     QLatin1String(f.field),
                     QString::fromLatin1(bytes.mid(f.offset, f.expected.size()).toHex(' ')))));

    // The check value first, so a fault in the helper shows up here rather than as a wrong file.
    QCOMPARE(modbusCrc("123456789"), quint16(0x4B37));
    // Blocks at 0x000 (512 bytes), 0x200 (1536) and 0x800 (2048); each ends in a CRC of the bytes
    // before it.
    for (const auto& [start, size] : {std::pair{0x000, 0x200}, {0x200, 0x600}, {0x800, 0x800}}) {
        // size - 2 leaves out the two bytes that hold the CRC itself.
        const quint16 crc = modbusCrc(bytes.mid(start, size - 2));
        // Low byte first, then the high byte.
        QCOMPARE(quint8(bytes[start + size - 2]), quint8(crc & 0xFF));
        QCOMPARE(quint8(bytes[start + size - 1]), quint8(crc >> 8));
    }
}

// Creates the QApplication that the widgets and the drag and drop events need.
QTEST_MAIN(TestEditCycle)
#include "tst_editcycle.moc"
