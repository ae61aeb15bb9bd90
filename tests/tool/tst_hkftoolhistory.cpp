// hkftool history, run as a process: the versions that "hkftool build" kept
// when it saved over a file, listed as text and JSON and written out again
// byte for byte, the command line's mistakes, and a build whose history
// cannot be written, which still builds.

#include "TestFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

// Runs hkftool's history command as a process. init() gives every test slot its own temporary
// folder and, off Windows, its own data folder, and tool() starts hkftool with that environment,
// so no test sees versions kept by another.
class TestHkfToolHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // emplace destroys the previous slot's QTemporaryDir first, which removes its folder and
        // every version kept in it.
        FDir.emplace();
        QVERIFY(FDir->isValid());
        FEnv = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
        // The user's data folder of this run only. (Under Wine it is the
        // prefix's own, and each run's files have paths of their own.)
        FEnv.insert(QStringLiteral("XDG_DATA_HOME"), FDir->filePath(QStringLiteral("data")));
#endif
    }

    // The first build creates the file and each of the four after it saves over it, so exactly
    // four versions are kept; built[i] is the file's content after build i.
    void buildsOverAFileAreKept()
    {
        const QString file = FDir->filePath(QStringLiteral("machine7.hkf"));
        QList<QByteArray> built;
        for (int i = 0; i < 5; ++i) {
            const Run run =
                tool({QStringLiteral("build"), QStringLiteral("-o"), file, QStringLiteral("--set"),
                      QStringLiteral("PunchHeight=%1").arg(3 + i)});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            built << readAll(file);
        }

        const Run listed = tool({QStringLiteral("history"), file});
        QCOMPARE(listed.status, 0);
        const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
        // One header line plus one line per kept version: 1 + 4.
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].endsWith(QLatin1String(": 4 versions, newest first")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].trimmed().startsWith(QLatin1String("1  ")), qPrintable(lines[1]));
        QVERIFY2(lines[1].contains(QLatin1String("4096 bytes  header ")), qPrintable(lines[1]));

        const Run json = tool({QStringLiteral("history"), file, QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        const QJsonArray versions = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(versions.size(), 4);
        for (int n = 1; n <= 4; ++n) {
            const QJsonObject v = versions[n - 1].toObject();
            QCOMPARE(v[QStringLiteral("number")].toInt(), n);
            QCOMPARE(v[QStringLiteral("size")].toInt(), 4096);
            // Version numbers count newest first, so version n is the content the (5 - n)th save
            // replaced: n = 1 gives built[3], n = 4 gives built[0], the first build.
            const QByteArray expected = built[4 - n];
            // The parameter block's checksum as stored, low byte first.
            const QString crc = QStringLiteral("%1")
                                    .arg(quint8(expected[0xFFF]) << 8 | quint8(expected[0xFFE]), 4,
                                         16, QLatin1Char('0'))
                                    .toUpper();
            // For example, bytes 0x34 at 0xFFE and 0x12 at 0xFFF give "1234".
            QCOMPARE(v[QStringLiteral("parameters")].toString(), crc);

            const QString out = FDir->filePath(QStringLiteral("restored%1.hkf").arg(n));
            const Run restored = tool({QStringLiteral("history"), file, QStringLiteral("--restore"),
                                       QString::number(n), QStringLiteral("-o"), out});
            QVERIFY2(restored.status == 0, qPrintable(restored.err));
            QCOMPARE(readAll(out), expected);
        }

        // Restored over the file itself, the file's current content is kept
        // in turn: nothing is lost.
        const Run back = tool({QStringLiteral("history"), file, QStringLiteral("--restore"),
                               QStringLiteral("4"), QStringLiteral("-o"), file});
        // Version 4 is the first build's content, so the file now holds built[0].
        QVERIFY2(back.status == 0, qPrintable(back.err));
        QCOMPARE(readAll(file), built[0]);
        const Run again = tool({QStringLiteral("history"), file, QStringLiteral("--json")});
        const QJsonArray after = QJsonDocument::fromJson(again.out.toUtf8()).array();
        // The content just replaced, built[4], was kept as a fifth version; being the newest it
        // becomes version 1, which the restore below checks.
        QCOMPARE(after.size(), 5);
        const Run newest =
            tool({QStringLiteral("history"), file, QStringLiteral("--restore"), QStringLiteral("1"),
                  QStringLiteral("-o"), FDir->filePath(QStringLiteral("newest.hkf"))});
        QCOMPARE(newest.status, 0);
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("newest.hkf"))), built[4]);
    }

    // The file is never built, yet listing its history is no error: exit status 0, a "no versions
    // kept" line and an empty JSON array.
    void fileWithoutHistory()
    {
        const QString file = FDir->filePath(QStringLiteral("never.hkf"));
        const Run listed = tool({QStringLiteral("history"), file});
        QCOMPARE(listed.status, 0);
        QCOMPARE(listed.out, file + QStringLiteral(": no versions kept\n"));
        const Run json = tool({QStringLiteral("history"), file, QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).array().size(), 0);
    }

    void commandLineMistakes_data()
    {
        // Each row's args are placed after "history FILE"; the error column is a part of the
        // message that stderr must contain.
        QTest::addColumn<QStringList>("args"); // after "history FILE"; %1 a folder of the run
        QTest::addColumn<QString>("error");
        QTest::newRow("no output") << QStringList{"--restore", "1"} << "no output file given";
        QTest::newRow("output without restore")
            << QStringList{"-o", "%1/x.hkf"} << "-o goes with --restore";
        QTest::newRow("not a number") << QStringList{"--restore", "x", "-o", "%1/x.hkf"}
                                      << "--restore takes a version's number";
        QTest::newRow("zero") << QStringList{"--restore", "0", "-o", "%1/x.hkf"}
                              << "--restore takes a version's number";
        QTest::newRow("beyond the last") << QStringList{"--restore", "2", "-o", "%1/x.hkf"}
                                         << "has 1 kept version(s), no version 2";
        QTest::newRow("json with restore")
            << QStringList{"--restore", "1", "-o", "%1/x.hkf", "--json"} << "--json lists";
        // Only this row's error holds "x.hkf", which the test replaces by the folder's native
        // path, so the message must name the folder.
        QTest::newRow("output is a folder") << QStringList{"--restore", "1", "-o", "%1"} << "x.hkf";
    }

    void commandLineMistakes()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const QString file = FDir->filePath(QStringLiteral("one.hkf"));
        // Two builds keep exactly one version, so version 1 exists for the rows that restore it
        // and "beyond the last" sees a count of 1.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(tool({QStringLiteral("build"), QStringLiteral("-o"), file}).status, 0);
        for (QString& arg : args)
            arg.replace(QStringLiteral("%1"), FDir->path());
        error.replace(QStringLiteral("x.hkf"), QDir::toNativeSeparators(FDir->path()));
        const Run run = tool(QStringList{QStringLiteral("history"), file} + args);
        // Every mistake in this table ends with exit status 2.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        // A refused command writes nothing, not even the x.hkf that most rows name as output.
        QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("x.hkf"))));
    }

    void unwritableHistoryDoesNotStopTheBuild()
    {
#ifdef Q_OS_WIN
        // XDG_DATA_HOME, which init() points into the run's folder, is set only off Windows.
        QSKIP("the data folder of a Windows program cannot be moved by its environment");
#else
        // A file where the data folder should be.
        QVERIFY(writeAll(FDir->filePath(QStringLiteral("data")), "in the way"));
        const QString file = FDir->filePath(QStringLiteral("a.hkf"));
        // The first build replaces no file, so there is no old version to keep.
        QCOMPARE(tool({QStringLiteral("build"), QStringLiteral("-o"), file}).status, 0);
        const QByteArray first = readAll(file);
        const Run run = tool({QStringLiteral("build"), QStringLiteral("-o"), file,
                              QStringLiteral("--set"), QStringLiteral("PunchHeight=5")});
        // The second build cannot keep the old version, yet it still succeeds and only warns on
        // stderr.
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains(QStringLiteral("warning: the old version of %1 was not kept: "
                                                 "Cannot create the folder")
                                      .arg(file)),
                 qPrintable(run.err));
        const QByteArray second = readAll(file);
        // The new image was still written in full, and PunchHeight=5 makes it differ from the
        // first build.
        QCOMPARE(second.size(), 4096);
        QVERIFY(second != first);
#endif
    }

private:
    Run tool(const QStringList& args)
    {
        // Every run gets FEnv, so the versions it keeps go to this test's data folder.
        return hkftool(args, FEnv);
    }

    // Held in an optional so that init() can build a new temporary folder before each test slot.
    std::optional<QTemporaryDir> FDir;
    QProcessEnvironment FEnv;
};

QTEST_GUILESS_MAIN(TestHkfToolHistory)
#include "tst_hkftoolhistory.moc"
