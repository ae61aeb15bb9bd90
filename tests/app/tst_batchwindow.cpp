// "批量生成" in the window, driven through scripted dialogs: the window's
// document is every row's template, the rows are shown with their faults
// before anything is written, a good table writes what single builds of
// the same values write, and a table with one bad row writes nothing.

#include "ConfigMain.h"
#include "ScriptedDialogs.h"
#include "WindowDriving.h"
#include "params/ConfigDocument.h"
#include "params/FileHistory.h"
#include "params/ImageBuild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using namespace hmk;

namespace {

const QString Fixture = QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini");

} // namespace

class TestBatchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        FDir.emplace();
        QVERIFY(FDir->isValid());
        QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("out")));
        dialogs = ScriptedDialogs();
        window = std::make_unique<TfrmConfig>(dialogs, Fixture);
        window->history() = FileHistory(path(QStringLiteral("history")));
        QVERIFY(activate(*window));
    }

    void cleanup() { window.reset(); }

    void goodTableWritesWhatSingleBuildsWrite()
    {
        const QString table = writeTable("File,PunchHeight,IPAddress,MainTitle\n"
                                         "a.hkf,3.5,10.0.0.1,甲\n"
                                         "b.hkf,2,10.0.0.2,\n");
        const Expected<ImageBytes> image = documentImage(window->document());
        QVERIFY(image);
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, true};
        window->command(Command::Batch)->trigger();

        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.first();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].line, 2);
        QCOMPARE(rows[1].line, 3);
        const struct
        {
            const char* file;
            QList<QPair<QString, QString>> sets;
        } expected[] = {
            {"a.hkf", {{"PunchHeight", "3.5"}, {"IPAddress", "10.0.0.1"}, {"MainTitle", "甲"}}},
            {"b.hkf", {{"PunchHeight", "2"}, {"IPAddress", "10.0.0.2"}}},
        };
        for (int i = 0; i < 2; ++i) {
            const QString file = QDir(outDir()).filePath(QString::fromLatin1(expected[i].file));
            QVERIFY2(rows[i].message.isEmpty(), qPrintable(rows[i].message));
            QCOMPARE(rows[i].file, file);

            BuildRequest single;
            single.output = file;
            single.allowOutOfRange = true; // the fixture's ZRange is beyond its range
            single.sets = expected[i].sets;
            single.from =
                QByteArray(reinterpret_cast<const char*>(image->data()), qsizetype(image->size()));
            QStringList warnings;
            const Expected<ImageBytes> built = buildImage(single, IniFile::fromBytes({}), warnings);
            QVERIFY2(built, built ? "" : qPrintable(built.error().message));
            QCOMPARE(readAll(file), QByteArray(reinterpret_cast<const char*>(built->data()),
                                               qsizetype(built->size())));
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral(" 2 ")),
                 qPrintable(dialogs.messages.first()));
    }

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
        QList<Dialogs::BatchRow> faults;
        for (const Dialogs::BatchRow& row : rows)
            if (!row.message.isEmpty())
                faults << row;
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().line, 3);
        QCOMPARE(faults.first().column, QStringLiteral("PunchHeight"));
        QVERIFY2(faults.first().message.contains(QStringLiteral("99")),
                 qPrintable(faults.first().message));
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList{});
        QCOMPARE(dialogs.messages, QStringList{});
    }

    // An existing file is a fault of its row until the user ticks
    // overwrite; then it is replaced and what it held is kept.
    void existingFileReplacedOnlyWhenTicked_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("kept") << false;
        QTest::newRow("overwritten") << true;
    }

    void existingFileReplacedOnlyWhenTicked()
    {
        QFETCH(bool, overwrite);
        const QString table = writeTable("File,PunchHeight\na.hkf,3\n");
        const QString existing = QDir(outDir()).filePath(QStringLiteral("a.hkf"));
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the old a");
        }
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), overwrite}, true};
        window->command(Command::Batch)->trigger();

        const QList<Dialogs::BatchRow>& rows = dialogs.batchRowsShown.value(0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().message.isEmpty(), overwrite);
        if (overwrite) {
            QVERIFY(rows.first().replaces);
            QCOMPARE(readAll(existing).size(), qsizetype(sizeof(ImageBytes)));
            const QList<HistoryVersion> kept = window->history().versions(existing);
            QCOMPARE(kept.size(), 1);
            QCOMPARE(FileHistory::read(kept.first()).value(), QByteArray("the old a"));
        } else {
            QCOMPARE(rows.first().column, QStringLiteral("File"));
            QCOMPARE(readAll(existing), QByteArray("the old a"));
        }
    }

    // Cancelled, or the rows seen and not confirmed: nothing is written.
    void notConfirmedWritesNothing()
    {
        const QString table = writeTable("File,PunchHeight\na.hkf,3\n");
        window->command(Command::Batch)->trigger();
        dialogs.batchAnswers << ScriptedDialogs::BatchAnswer{{table, outDir(), false}, false};
        window->command(Command::Batch)->trigger();
        QCOMPARE(dialogs.batchRowsShown.size(), 1);
        QVERIFY(dialogs.batchRowsShown.first().first().message.isEmpty());
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList{});
        QCOMPARE(dialogs.messages, QStringList{});
    }

private:
    QString path(const QString& name) const { return FDir->filePath(name); }
    QString outDir() const { return path(QStringLiteral("out")); }
    QString writeTable(const QByteArray& text) const
    {
        const QString file = path(QStringLiteral("machines.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write the table");
        return file;
    }

    std::optional<QTemporaryDir> FDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;
};

QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
