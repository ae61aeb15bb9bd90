// The window in English: the key texts, nothing left in Chinese but the
// data, every caption fitting at the design size in both languages, and
// the same saved bytes whichever language the window speaks.

#include "ChoiceGroup.h"
#include "CompareDialog.h"
#include "ConfigMain.h"
#include "FileSelect.h"
#include "InterfaceTranslation.h"
#include "PageControl.h"
#include "PictureImportDialog.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "WindowParts.h"
#include "bootscreen/BootScreenModel.h"
#include "params/ConfigBuilder.h"
#include "params/ConfigOpener.h"
#include "params/Pages.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace hmk;

// Registers Language as a metatype so addColumn and QFETCH in the data-driven tests can carry it
// as a column value.
Q_DECLARE_METATYPE(hmk::Language)

namespace {

// HMK_BIN_DIR is a string literal joined at compile time to the file name. The only test that
// changes settings, sameBytesInBothLanguages, works on copies of this file.
const QString ShippedSettings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");
// Matches any character of the Han script; every "left in Chinese" check tests a shown text
// against it.
const QRegularExpression Han(QStringLiteral("\\p{Han}"));

// Calls `visit` with column 0 of every row of a list, group headers and
// their rows, in order.
void forEachRow(const QAbstractItemModel* model,
                const std::function<void(const QModelIndex&)>& visit,
                const QModelIndex& parent = {})
{
    // Depth-first: a row is visited before its children, so a group header comes just before its
    // own rows. Recursion stops where rowCount of a row is 0.
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        visit(index);
        forEachRow(model, visit, index);
    }
}

// The texts a user reads on a widget, with where they come from.
QStringList shownTexts(const QWidget* w)
{
    // Each entry reads "name what: text", for example "btnSave text: Save". Where the widget has
    // no object name, its class name stands in, so an unnamed label reads "QLabel text: ...".
    QStringList texts;
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    // Empty texts are dropped, so a widget with no tooltip adds nothing for it.
    const auto add = [&](const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2: %3").arg(name, what, text);
    };
    // These are separate ifs rather than else-ifs, so every cast that matches adds its texts, and
    // every widget is also checked for a tooltip.
    if (auto* label = qobject_cast<const QLabel*>(w))
        add(QStringLiteral("text"), label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        add(QStringLiteral("text"), button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        add(QStringLiteral("title"), box->title());
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        add(QStringLiteral("placeholder"), edit->placeholderText());
    if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            add(QStringLiteral("tab"), tabs->tabText(i));
    }
    if (auto* tree = qobject_cast<const QTreeView*>(w)) {
        // Header texts come from the model's horizontal header data, one entry per column of the
        // top level.
        for (int c = 0; c < tree->model()->columnCount(); ++c)
            add(QStringLiteral("header"), tree->model()->headerData(c, Qt::Horizontal).toString());
    }
    add(QStringLiteral("tooltip"), w->toolTip());
    // Only a top-level window has its title shown as a caption, so child widgets' window titles
    // are not read.
    if (w->isWindow())
        add(QStringLiteral("caption"), w->windowTitle());
    return texts;
}

// The shown captions a widget cuts: a label, button or group-box title
// narrower than its text needs, and tabs that are cut or run past the bar.
QStringList clippedTexts(const QWidget* w)
{
    QStringList clipped;
    // Each entry reads objectName "text": has px for needs, for example edtX "Pierce height": 80
    // px for 94.
    const auto report = [&](const QString& text, int has, int needs) {
        clipped << QStringLiteral("%1 \"%2\": %3 px for %4")
                       .arg(w->objectName(), text)
                       .arg(has)
                       .arg(needs);
    };
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        // Word-wrapped labels are skipped because they can take more lines instead of more width,
        // and labels with a pixmap are skipped too. What a label needs is its size hint's width.
        if (!label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull() &&
            label->width() < label->sizeHint().width())
            report(label->text(), label->width(), label->sizeHint().width());
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
            report(button->text(), button->width(), button->sizeHint().width());
    } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        // A group box is measured against its minimum size hint rather than its size hint.
        if (!box->title().isEmpty() && box->width() < box->minimumSizeHint().width())
            report(box->title(), box->width(), box->minimumSizeHint().width());
    } else if (auto* tree = qobject_cast<const QTreeView*>(w)) {
        // The overview's names: beside the text a cell holds its padding and
        // border and the style's margins, 11 px; "Home at power-on" in
        // 120 px was shown cut.
        forEachRow(tree->model(), [&](const QModelIndex& index) {
            const QString name = index.data().toString();
            // Worked example: a name 109 px wide needs 120, so a 120 px column passes and a 119 px
            // column is reported. Rows spanning the first column, the group headers, are skipped
            // because they are not held to column 0's width.
            const int needs = tree->fontMetrics().horizontalAdvance(name) + 11;
            if (!tree->isFirstColumnSpanned(index.row(), index.parent()) &&
                tree->columnWidth(0) < needs)
                report(name, tree->columnWidth(0), needs);
        });
    } else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            const int needs = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
            // QRect::right() is left + width − 1, so a tab whose right edge reaches the bar's
            // width or beyond runs past the bar. A tab is also reported if its rectangle is
            // narrower than its text's advance.
            if (r.width() < needs || r.right() >= tabs->width())
                report(tabs->tabText(i), r.width(), needs);
        }
    }
    return clipped;
}

// Returns top itself first, then each descendant that would be visible while top is shown.
// Separate windows parented to top are left out. isVisibleTo leaves out widgets on hidden tab
// pages, which is why the tests step through every page.
QList<const QWidget*> shownWidgets(const QWidget& top)
{
    QList<const QWidget*> widgets{&top};
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&top) && !w->isWindow())
            widgets << w;
    }
    return widgets;
}

// Two shown siblings with text whose frames overlap.
QStringList overlaps(const QWidget& top)
{
    // Only labels and buttons take part. Geometry is in parent coordinates, so only siblings under
    // the same parent are compared.
    QStringList found;
    const QList<const QWidget*> widgets = shownWidgets(top);
    for (const QWidget* a : widgets) {
        if (!qobject_cast<const QLabel*>(a) && !qobject_cast<const QAbstractButton*>(a))
            continue;
        for (const QWidget* b : widgets) {
            // The a > b pointer order makes each unordered pair count once, so an overlap is
            // reported once rather than twice.
            if (a == b || b->parentWidget() != a->parentWidget() || a > b)
                continue;
            if (!qobject_cast<const QLabel*>(b) && !qobject_cast<const QAbstractButton*>(b))
                continue;
            if (a->geometry().intersects(b->geometry()))
                found << a->objectName() + QStringLiteral(" / ") + b->objectName();
        }
    }
    return found;
}

} // namespace

class TestEnglishWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A C default locale keeps default-constructed QLocale formatting the same on every
        // machine. The temporary folder must exist because every path() depends on it.
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir.isValid());
    }
    // Drops the installed translation after each test, so one test's language does not carry into
    // the next.
    void cleanup() { translation.reset(); }

    void keyTexts();
    void startupDialog();
    void messages();
    void nothingLeftInChinese();
    void everythingFits_data();
    void everythingFits();
    void sameBytesInBothLanguages();
    void dialogsInEnglish();
    void qtDialogsFollow_data();
    void qtDialogsFollow();
    void reportInEnglish();

private:
    // The translation is made before the window and kept in the member, so it lives for the whole
    // test. qFatal ends the entire run rather than failing one test. The window is shown and
    // awaited until exposed so that geometry and visibility are real when the checks read them.
    std::unique_ptr<TfrmConfig> window(ScriptedDialogs& dialogs, Language language,
                                       const QString& settings = ShippedSettings)
    {
        translation = std::make_unique<InterfaceTranslation>(language);
        if (!translation->loaded())
            qFatal("the English translation did not load");
        auto w = std::make_unique<TfrmConfig>(dialogs, settings, QString(), nullptr, language);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("the window was not shown");
        return w;
    }
    // Files go into the temporary folder, which is removed together with the test object.
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<InterfaceTranslation> translation;
};

void TestEnglishWindow::keyTexts()
{
    ScriptedDialogs dialogs;
    auto w = window(dialogs, Language::English);
    QCOMPARE(w->windowTitle(), QStringLiteral("HMK725 Configuration File Generator"));

    // Opened, the caption names the file.
    const QString file = path(QStringLiteral("line4.hkf"));
    // The scripted save dialog answers with this path. The file is saved first so that the open
    // that follows finds a real file.
    dialogs.saveAnswers << file;
    w->btnSaveClick();
    dialogs.openAnswers << file;
    w->btnOpenFileClick();
    // An empty message list shows that neither the save nor the open complained. The caption then
    // takes "--" and the file name without its folder.
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(w->windowTitle(), QStringLiteral("HMK725 Configuration File Generator--line4.hkf"));
}

void TestEnglishWindow::startupDialog()
{
    // No main window is built here, so the translation is installed directly before the dialog is
    // made.
    translation = std::make_unique<InterfaceTranslation>(Language::English);
    int choice = 0;
    TfrmOpenFile dialog(choice);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select File"));
    QStringList captions;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        captions << b->text();
    // On failure, every button caption is printed, separated by "|".
    QVERIFY2(captions.contains(QStringLiteral("Load factory defaults")),
             qPrintable(captions.join('|')));
    QVERIFY2(captions.contains(QStringLiteral("Open existing file")),
             qPrintable(captions.join('|')));
}

void TestEnglishWindow::messages()
{
    ScriptedDialogs dialogs;
    auto w = window(dialogs, Language::English);

    // 300 is outside the 0–255 range of an IPv4 octet, so the save is refused with a message. The
    // address is set back to a valid one so that the later steps do not fail on it.
    child<QLineEdit>(*w, "edtIPAddress")->setText(QStringLiteral("10.1.1.300"));
    dialogs.saveAnswers << path(QStringLiteral("refused.hkf"));
    w->btnSaveClick();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Invalid network parameters!")});
    child<QLineEdit>(*w, "edtIPAddress")->setText(QStringLiteral("10.1.1.30"));

    const QString damaged = path(QStringLiteral("damaged.hkf"));
    // A 4096-byte file, the size of a saved image, that is all zeros except byte 100 set to 1, so
    // its check fails. Only the text up to the first newline of the message is compared.
    QByteArray bytes(4096, '\0');
    QVERIFY(writeAll(damaged, bytes.replace(100, 1, "\x01")));
    dialogs.messages.clear();
    dialogs.startupAnswers << 1;
    dialogs.openAnswers << damaged;
    w->btnOpenFileClick();
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].startsWith(QStringLiteral("Read error: CRC check failed!\n")),
             qPrintable(dialogs.messages[0]));

    const QString picture = path(QStringLiteral("wide.bmp"));
    // A 100 × 32 picture is not the required 192 × 32, so loading it brings up the size message.
    // The default PictureOptions answer stands for accepting the import dialog as it is.
    QImage wide(100, 32, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QVERIFY(wide.save(picture, "BMP"));
    dialogs.messages.clear();
    w->bootScreen().setStyleIndex(1);
    dialogs.openAnswers << picture;
    dialogs.pictureAnswers << std::optional(PictureOptions{});
    child<QAbstractButton>(*w, "btnLoadPic")->click();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("A 192 * 32 bmp picture is required!")});
}

void TestEnglishWindow::nothingLeftInChinese()
{
    ScriptedDialogs dialogs;
    auto w = window(dialogs, Language::English);
    // Data keeps its language: the titles and the font names are stored as
    // they are, and the overview shows values as they are.
    const QStringList data{DefaultMainTitle, DefaultTitleFace};
    // Each page is made active in turn, because shownWidgets only sees the current page.
    QStringList chinese;
    for (int page = 0; page < w->pcMain()->pageCount(); ++page) {
        w->pcMain()->setActivePageIndex(page);
        for (const QWidget* widget : shownWidgets(*w)) {
            // A line edit whose name contains "Title" and that has a tooltip is skipped, because
            // its text is data.
            if (qobject_cast<const QLineEdit*>(widget) && !widget->toolTip().isEmpty() &&
                widget->objectName().contains(QStringLiteral("Title")))
                continue; // the title edits hold data
            for (const QString& text : shownTexts(widget)) {
                // endsWith is used because shownTexts puts "name what: " before each text, so a
                // stored default title or font name sits at the end.
                if (text.contains(Han) &&
                    !std::any_of(data.begin(), data.end(),
                                 [&](const QString& d) { return text.endsWith(d); }))
                    chinese << text;
            }
        }
    }
    // The overview's names and notes; its values are data.
    auto* overview = child<QTreeView>(*w, "lvDesc");
    forEachRow(overview->model(), [&](const QModelIndex& index) {
        // Column 1 holds values, which are data and may be Chinese, so only columns 0 and 2 are
        // checked.
        for (int c : {0, 2}) {
            const QString text = index.siblingAtColumn(c).data().toString();
            if (text.contains(Han))
                chinese << QStringLiteral("overview: ") + text;
        }
    });
    // Widgets outside the page control are seen once per page, so the same text would otherwise be
    // listed many times.
    chinese.removeDuplicates();
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
}

void TestEnglishWindow::everythingFits_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese") << Language::Chinese;
    QTest::newRow("English") << Language::English;
}

void TestEnglishWindow::everythingFits()
{
    QFETCH(Language, language);
    ScriptedDialogs dialogs;
    auto w = window(dialogs, language);
    // The window is checked at its design size. processEvents lets the layout settle after each
    // page change before geometry is read.
    w->resize(ClientWidth, ClientHeight);
    QStringList faults;
    for (int page = 0; page < w->pcMain()->pageCount(); ++page) {
        w->pcMain()->setActivePageIndex(page);
        QApplication::processEvents();
        for (const QWidget* widget : shownWidgets(*w))
            faults << clippedTexts(widget);
        faults << overlaps(*w);
    }
    // Duplicates come from widgets that sit outside the pages and are checked once per page.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The old translation is destroyed before the new one is made, so the two never live at the
    // same time. faults is empty at this point because the check above passed.
    translation.reset();
    translation = std::make_unique<InterfaceTranslation>(language);
    int choice = 0;
    TfrmOpenFile dialog(choice);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QWidget* widget : shownWidgets(dialog))
        faults << clippedTexts(widget);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestEnglishWindow::sameBytesInBothLanguages()
{
    QByteArray saved[2], settings[2];
    for (const Language language : {Language::Chinese, Language::English}) {
        // i is 0 for Chinese and 1 for English, and indexes both saved and settings.
        const int i = language == Language::English;
        const QString settingsFile = path(QStringLiteral("settings%1.ini").arg(i));
        QFile::remove(settingsFile);
        QVERIFY(QFile::copy(ShippedSettings, settingsFile));
        // Each run starts from a fresh copy of the shipped settings. Owner read and write are set
        // so that the window can write the copy whatever permissions the copy kept.
        QFile(settingsFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        ScriptedDialogs dialogs;
        dialogs.startupAnswers << 0;
        auto w = window(dialogs, language, settingsFile);
        // Typed and clicked on their pages, as a user does.
        w->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        type(child<QLineEdit>(*w, "edtPunchHeight"), QStringLiteral("4.5"));
        // The radio button indexes are checked right after the clicks, so a click that did not
        // land fails there rather than in the byte compare.
        click(child<ChoiceGroup>(*w, "rgFollowType")->findChildren<QRadioButton*>().at(2));
        w->pcMain()->setActivePageIndex(pageIndex(Page::SeniorParam));
        click(child<ChoiceGroup>(*w, "rgLanguage")->findChildren<QRadioButton*>().at(1));
        QCOMPARE(child<ChoiceGroup>(*w, "rgFollowType")->itemIndex(), 2);
        QCOMPARE(child<ChoiceGroup>(*w, "rgLanguage")->itemIndex(), 1);
        w->bootScreen().setUseDefaultScreen(false);
        // A Chinese main title is data, so both languages must store it the same way.
        w->bootScreen().setMainTitle(QStringLiteral("二号切割机"));
        w->bootScreen().setSubTitle(QStringLiteral("Line 2"));
        // The file's name goes into the image: the same name, two folders.
        QVERIFY(QDir(dir.path()).mkpath(QString::number(i)));
        const QString file = path(QStringLiteral("%1/line2.hkf").arg(i));
        dialogs.saveAnswers << file;
        w->btnSaveClick();
        QCOMPARE(dialogs.messages, QStringList());
        saved[i] = readAll(file);
        // The window is destroyed before the settings file is read, so anything it writes as it
        // closes is included in what is compared.
        w.reset();
        settings[i] = readAll(settingsFile);
    }
    QCOMPARE(saved[0].size(), 4096);
    qsizetype at = 0;
    // Stops at the first differing byte, so the message names it. at == 4096 means the two images
    // are identical.
    while (at < 4096 && saved[0][at] == saved[1][at])
        ++at;
    QVERIFY2(at == 4096, qPrintable(QStringLiteral("the images differ from byte %1").arg(at)));
    QCOMPARE(settings[1], settings[0]);
}

namespace {

// What a dialog shows in Chinese, and what it cuts.
QStringList faultsOf(QWidget& dialog)
{
    // Shows the dialog and lets events run so that the layout is done. Then each widget's cut
    // captions and Han-containing texts are gathered into one list.
    QStringList faults;
    dialog.show();
    QApplication::processEvents();
    for (const QWidget* widget : shownWidgets(dialog)) {
        faults << clippedTexts(widget);
        for (const QString& text : shownTexts(widget))
            if (text.contains(Han))
                faults << text;
    }
    return faults;
}

} // namespace

void TestEnglishWindow::dialogsInEnglish()
{
    ScriptedDialogs dialogs;
    auto w = window(dialogs, Language::English);
    QStringList faults;

    // The compare command's question, as the real dialogs ask it.
    bool asked = false;
    // compareSource blocks in a modal dialog, so a zero-delay timer queued before the call runs
    // inside that dialog's event loop. It inspects and closes the active modal widget so the call
    // returns. asked proves a dialog was actually found.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            asked = true;
            faults << faultsOf(*box);
            box->close();
        }
    });
    QtDialogs real;
    real.compareSource(w.get());
    QVERIFY(asked);

    // The differences from the factory values, a choice among them.
    dialogs.compareAnswers << Dialogs::CompareFactory;
    w->pcMain()->setActivePageIndex(pageIndex(Page::Technics));
    type(child<QLineEdit>(*w, "edtPunchHeight"), QStringLiteral("4.5"));
    click(child<ChoiceGroup>(*w, "rgFollowType")->findChildren<QRadioButton*>().at(1));
    w->btnCompareClick();
    QCOMPARE(dialogs.differencesShown.size(), 1);
    const auto& shown = dialogs.differencesShown.constFirst();
    DifferencesDialog differences(shown.title, shown.note, shown.rows, w.get());
    faults << faultsOf(differences);
    forEachRow(differences.list()->model(), [&](const QModelIndex& index) {
        // All three columns are checked here, unlike in the overview, where values are exempt.
        for (int c = 0; c < 3; ++c) {
            const QString text = index.siblingAtColumn(c).data().toString();
            if (text.contains(Han))
                faults << QStringLiteral("difference: ") + text;
        }
    });

    // A white 384 × 64 picture only gives the import dialog something to show. Its texts are what
    // is checked.
    QImage picture(384, 64, QImage::Format_RGB32);
    picture.fill(Qt::white);
    PictureImportDialog import(picture, w.get());
    faults << faultsOf(import);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestEnglishWindow::qtDialogsFollow_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Chinese") << Language::Chinese << QStringLiteral("取消");
    QTest::newRow("English") << Language::English << QStringLiteral("Cancel");
}

void TestEnglishWindow::qtDialogsFollow()
{
    QFETCH(Language, language);
    QFETCH(QString, cancel);
    // Qt's own buttons, as in its file dialogs and message boxes.
    translation = std::make_unique<InterfaceTranslation>(language);
    // The Cancel button is one of QMessageBox's standard buttons, so its text comes from Qt's own
    // translations. It must follow the installed language, reading "取消" in Chinese.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
}

void TestEnglishWindow::reportInEnglish()
{
    // The report is read back as text with pdftotext, and the test is skipped where that tool is
    // not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed");
    ScriptedDialogs dialogs;
    auto w = window(dialogs, Language::English);
    const QString pdf = path(QStringLiteral("line9.pdf"));
    dialogs.saveAnswers << pdf;
    child<QToolButton>(*w, "btnExportReport")->click();
    QCOMPARE(dialogs.messages, QStringList());
    // The save dialog must offer exactly the PDF filter, in English.
    QCOMPARE(dialogs.saveFilters, QStringList{QStringLiteral("PDF documents (*.pdf)")});

    QProcess process;
    // -layout keeps the page layout, and "-" sends the text to standard output instead of a file.
    // The 30-second wait bounds the run.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Some parts carry a trailing space so that each matches a heading rather than a longer word.
    for (const char* part :
         {"HMK725 Configuration Report", "Pierce height", "Header ", "Boot screen ", "Page 1 / "})
        QVERIFY2(text.contains(QLatin1String(part)), part);
    // Never saved: no file named.
    QVERIFY(!text.contains(QLatin1String("File name")));
    // The data stays as it is: the default title and its font.
    text.remove(DefaultMainTitle).remove(DefaultTitleFace);
    // With the default title and its font name removed, any Han character left must come from an
    // untranslated label.
    QVERIFY2(!text.contains(Han), qPrintable(text));
}

QTEST_MAIN(TestEnglishWindow)
#include "tst_englishwindow.moc"
