// "批量生成" in the window, driven through scripted dialogs: the window's
// document is every row's template, the rows are shown with their faults
// before anything is written, in the window's language, a good table
// writes what single builds of the same values write, and a table with one
// bad row writes nothing.

#include "ConfigMain.h"
#include "InterfaceTranslation.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "params/ConfigDocument.h"
#include "params/FileHistory.h"
#include "params/ImageBuild.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using namespace hmk;

// Registers Language as a metatype, which QTest::addColumn and QFETCH need for the language column
// of faultInWindowLanguage_data.
Q_DECLARE_METATYPE(hmk::Language)

class TestBatchWindow : public QObject, WindowFixture
{
    Q_OBJECT
private slots:
    // Every test function gets a freshly started window and an empty "out" folder; if either check
    // fails, the test fails before its body runs.
    void init()
    {
        QVERIFY(startWindow());
        QVERIFY(makeFolder(QStringLiteral("out")));
    }

    // Pairs with startWindow in init, so no window or queued dialog answer carries over into the
    // next test function.
    void cleanup() { stopWindow(); }

    // The window's document is the template, and the table only overrides columns per row. Each
    // row's output must therefore equal a single buildImage call from the same document with the
    // same sets.
    void goodTableWritesWhatSingleBuildsWrite()
    {
        const QString table = writeTable("File,PunchHeight,IPAddress,MainTitle\n"
                                         "a.hkf,3.5,10.0.0.1,甲\n"
                                         "b.hkf,2,10.0.0.2,\n");
        // Taken before the batch runs, so it is exactly the document the batch used as every row's
        // starting image.
        const Expected<ImageBytes> image = documentImage(window->document());
        QVERIFY(image);
        // The answer gives the table, the output folder and overwrite off, and the final true
        // confirms the rows once they are shown.
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, true};
        window->command(Command::Batch)->trigger();

        // The rows dialog was shown once, so both rows were planned together before anything was
        // written.
        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.first();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].line, 2);
        QCOMPARE(rows[1].line, 3);
        // The column values each row should set, in the table's column order, with row b's empty
        // MainTitle left out.
        const struct
        {
            const char* file;
            QList<QPair<QString, QString>> sets;
        } expected[] = {
            {"a.hkf", {{"PunchHeight", "3.5"}, {"IPAddress", "10.0.0.1"}, {"MainTitle", "甲"}}},
            {"b.hkf", {{"PunchHeight", "2"}, {"IPAddress", "10.0.0.2"}}},
        };
        // Rebuilds each row as a single build and compares the written file byte for byte.
        for (int i = 0; i < 2; ++i) {
            const QString file = QDir(outDir()).filePath(QString::fromLatin1(expected[i].file));
            // An empty message means the row had no fault; the message is printed if it has one.
            QVERIFY2(rows[i].message.isEmpty(), qPrintable(rows[i].message));
            // Each row's output path is the File cell joined to the chosen output folder.
            QCOMPARE(rows[i].file, file);

            BuildRequest single;
            single.output = file;
            single.allowOutOfRange = true; // the fixture's ZRange is beyond its range
            single.sets = expected[i].sets;
            // Copies the template image into the request, so the single build starts from the same
            // bytes the batch started from.
            single.from =
                QByteArray(reinterpret_cast<const char*>(image->data()), qsizetype(image->size()));
            QStringList warnings;
            // Uses an empty settings file; the warnings are collected but not checked here, since
            // only the bytes are compared.
            const Expected<ImageBytes> built = buildImage(single, IniFile::fromBytes({}), warnings);
            QVERIFY2(built, built ? "" : qPrintable(built.error().message));
            QCOMPARE(readAll(file), QByteArray(reinterpret_cast<const char*>(built->data()),
                                               qsizetype(built->size())));
        }
        // One summary message after writing. The count is matched with spaces on both sides, so a
        // 2 inside a path or address does not satisfy the check.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral(" 2 ")),
                 qPrintable(dialogs.messages.first()));
    }

    // A row's warning (an address no network takes) is written, and said
    // in the window's language in the summary.
    void warningInSummary()
    {
        const QString table = writeTable("File,IPAddress\na.hkf,0.0.0.0\n");
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, true};
        window->command(Command::Batch)->trigger();
        QVERIFY(QFile::exists(QDir(outDir()).filePath(QStringLiteral("a.hkf"))));
        QCOMPARE(dialogs.messages.size(), 1);
        // No translation is loaded in this test, so the summary is expected in Chinese.
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral("0.0.0.0 不能用作设备地址")),
                 qPrintable(dialogs.messages.first()));
    }

    // A single bad row must stop the whole batch, even though its neighbours are valid.
    void badRowWritesNothing()
    {
        const QString table = writeTable("File,PunchHeight\n"
                                         "a.hkf,3\n"
                                         "b.hkf,99\n"
                                         "c.hkf,2\n");
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, true};
        window->command(Command::Batch)->trigger();

        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.first();
        // Collects only the rows that carry a fault message.
        QList<Dialogs::BatchRow> faults;
        for (const Dialogs::BatchRow& row : rows)
            if (!row.message.isEmpty())
                faults << row;
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().line, 3);
        QCOMPARE(faults.first().column, QStringLiteral("PunchHeight"));
        QVERIFY2(faults.first().message.contains(QStringLiteral("99")),
                 qPrintable(faults.first().message));
        // The valid rows a and c are not written either, and no summary follows, because nothing
        // was written.
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList{});
        QCOMPARE(dialogs.messages, QStringList{});
    }

    // A fault is shown in the window's language, in the column it concerns.
    void faultInWindowLanguage_data()
    {
        // Each case carries the expected table line and column of the fault, plus its text in both
        // languages; only the window's language may appear.
        QTest::addColumn<Language>("language");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("outIsFile");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");

        const struct
        {
            const char* name;
            QByteArray table;
            bool outIsFile;
            int line;
            const char* column;
            const char* chinese;
            const char* english;
        } cases[] = {
            {"a value out of range", "File,PunchHeight\na.hkf,99\n", false, 2, "PunchHeight",
             "99 超出范围 0.20 ～ 10.00 mm", "99 is outside its range 0.20 to 10.00 mm"},
            {"a file name that gives no configuration name", "File,PunchHeight\n.hkf,3\n", false, 2,
             "File", "文件名给不出配置名称", "the file name gives no configuration name"},
            {"a picture that is not there", "File,Picture\na.hkf,missing.png\n", false, 2,
             "Picture", "文件不存在", "the file does not exist"},
            {"an unknown column", "File,PunchHight\na.hkf,3\n", false, 1, "PunchHight",
             "没有这个名称的参数", "no parameter or boot-screen setting has this name"},
            // The good row after it is not planned either.
            {"a quote in an unquoted field", "File\n\"a\"b.hkf\nc.hkf\n", false, 2, "",
             "未加引号的字段中有引号", "a quote inside a field that is not quoted"},
            {"an output that is a file", "File\na.hkf\n", true, 0, "", "不是文件夹",
             "is not a folder"},
        };
        // Every case runs once in Chinese and once in English, so the six cases give twelve data
        // rows.
        for (const auto& c : cases) {
            for (const Language language : {Language::Chinese, Language::English}) {
                // The row name is the case name plus "en" or "zh", for example "a value out of
                // range, zh".
                QTest::addRow("%s, %s", c.name, language == Language::English ? "en" : "zh")
                    << language << c.table << c.outIsFile << c.line << QString::fromLatin1(c.column)
                    << QString::fromUtf8(c.chinese) << QString::fromUtf8(c.english);
            }
        }
    }

    void faultInWindowLanguage()
    {
        // The fields fetched here match the columns added in faultInWindowLanguage_data.
        QFETCH(Language, language);
        QFETCH(QByteArray, table);
        QFETCH(bool, outIsFile);
        QFETCH(int, line);
        QFETCH(QString, column);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // Only English loads a translation, and the optional keeps it alive for the whole test.
        // Chinese runs with no translation at all.
        std::optional<InterfaceTranslation> translation;
        if (language == Language::English) {
            translation.emplace(language);
            // Fails the test if the translation cannot be loaded, rather than letting English rows
            // compare against Chinese text.
            QVERIFY(translation->loaded());
        }
        QString out = outDir();
        if (outIsFile) {
            out = path(QStringLiteral("not-a-folder"));
            // Only created; the QFile closes when it leaves this block.
            QFile file(out);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{writeTable(table), out, false}, true};
        window->command(Command::Batch)->trigger();

        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.first();
        // Only the faulty row is shown. For the stray quote, the valid c.hkf after it is not shown
        // either.
        QCOMPARE(rows.size(), 1);
        const Dialogs::BatchRow& fault = rows.first();
        QCOMPARE(fault.line, line);
        QCOMPARE(fault.column, column);
        const bool inEnglish = language == Language::English;
        // The message must hold the expected text in the window's language and must not hold the
        // other language's text.
        QVERIFY2(fault.message.contains(inEnglish ? english : chinese), qPrintable(fault.message));
        QVERIFY2(!fault.message.contains(inEnglish ? chinese : english), qPrintable(fault.message));
        // Names, paths and units are Latin in both; two words in a row
        // are English prose.
        static const QRegularExpression phrase(QStringLiteral("[A-Za-z]+ [A-Za-z]+"));
        // Expects Latin prose only in English. Chinese messages may still hold names such as
        // PunchHight, paths or "mm", but never two Latin words in a row.
        QCOMPARE(fault.message.contains(phrase), inEnglish);
        // Nothing is written. In the output-is-a-file case this checks the usual "out" folder,
        // which also stays empty.
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList{});
    }

    // An existing file is a fault of its row until the user ticks
    // overwrite; then it is replaced and what it held is kept.
    void existingFileReplacedOnlyWhenTicked_data()
    {
        // Runs the same existing-file scenario with overwrite off and with overwrite on.
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("kept") << false;
        QTest::newRow("overwritten") << true;
    }

    void existingFileReplacedOnlyWhenTicked()
    {
        QFETCH(bool, overwrite);
        const QString table = writeTable("File,PunchHeight\na.hkf,3\n");
        // Writes a nine-byte file where row a would go. The block closes the file before the batch
        // runs.
        const QString existing = QDir(outDir()).filePath(QStringLiteral("a.hkf"));
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the old a");
        }
        // The third field is the overwrite choice from the data row.
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), overwrite}, true};
        window->command(Command::Batch)->trigger();

        // value(0) yields an empty list when the rows dialog never appeared, so the size check
        // fails cleanly instead of indexing out of range.
        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.value(0);
        QCOMPARE(rows.size(), 1);
        // The row is faultless only when overwrite is ticked.
        QCOMPARE(rows.first().message.isEmpty(), overwrite);
        if (overwrite) {
            // With overwrite ticked, the row is flagged as replacing an existing file.
            QVERIFY(rows.first().replaces);
            // The file now has the size of a whole image, not the nine old bytes.
            QCOMPARE(readAll(existing).size(), qsizetype(sizeof(ImageBytes)));
            // The window's history holds exactly one earlier version of the file, and that version
            // still reads "the old a".
            const QList<HistoryVersion> kept = window->history().versions(existing);
            QCOMPARE(kept.size(), 1);
            QCOMPARE(FileHistory::read(kept.first()).value(), QByteArray("the old a"));
        } else {
            // Left unticked, the existing file is a fault of the File column, and the file keeps
            // its old bytes.
            QCOMPARE(rows.first().column, QStringLiteral("File"));
            QCOMPARE(readAll(existing), QByteArray("the old a"));
        }
    }

    // Cancelled, or the rows seen and not confirmed: nothing is written.
    void notConfirmedWritesNothing()
    {
        const QString table = writeTable("File,PunchHeight\na.hkf,3\n");
        // No answer is queued, so this first run is the cancelled case. The single row list
        // checked below shows it never reached the rows dialog.
        window->command(Command::Batch)->trigger();
        // The second run shows the rows but answers false to the confirmation.
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, false};
        window->command(Command::Batch)->trigger();
        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        // Its row had no fault, so only the missing confirmation kept the file from being written.
        QVERIFY(dialogs.batchRowsShown.first().first().message.isEmpty());
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList{});
        QCOMPARE(dialogs.messages, QStringList{});
    }

private:
    QString outDir() const { return path(QStringLiteral("out")); }
    // Every call writes to the same machines.csv in the fixture's folder, replacing any earlier
    // table.
    QString writeTable(const QByteArray& text) const
    {
        const QString file = path(QStringLiteral("machines.csv"));
        QFile out(file);
        // A table that cannot be written fully aborts the whole test run, because every test
        // depends on it.
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write the table");
        return file;
    }
};

QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
