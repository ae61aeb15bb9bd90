// hkftool build --table run as a process: the options, what is printed,
// and that a table with a fault writes nothing.

#include "TestFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace hmk;

// Each test slot runs the hkftool program as a child process through hkftool(). It works on files
// in a fresh temporary folder and checks the exit status, stdout, stderr and what is left on disk.
class TestHkftoolTable : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot.
    void init()
    {
        // emplace destroys the previous test's folder, which removes it with its files, and makes
        // a new empty one.
        FDir.emplace();
        QVERIFY(FDir->isValid());
        FEnv = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
        // The file history of this run only.
        FEnv.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
#endif
        // The template that every table build starts from, made by a plain build with no --set.
        QVERIFY(hkftool({"build", "-o", path("template.hkf")}, FEnv).status == 0);
        // Semicolons and CRLF line ends here, commas and LF in badRowWritesNothing, so both forms
        // are read. Row m2 carries the same values that writesOneFilePerRow passes by --set.
        QVERIFY(writeAll(path("machines.csv"), "File;PunchHeight;IPAddress\r\n"
                                               "m1.hkf;3.5;10.1.1.21\r\n"
                                               "m2.hkf;4;10.1.1.22\r\n"));
    }

    // Without a terminal there is no progress: stderr stays empty.
    void writesOneFilePerRow()
    {
        const Run run = table({});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        // Builds m2 by hand with row m2's values, so the byte comparison shows that a table row
        // gives the same file as the matching --set options.
        const Run single = hkftool({"build", "--from", path("template.hkf"), "-o", path("m2.hkf"),
                                    "--set", "PunchHeight=4", "--set", "IPAddress=10.1.1.22"},
                                   FEnv);
        QVERIFY2(single.status == 0, qPrintable(single.err));
        QCOMPARE(readAll(path("out/m2.hkf")), readAll(path("m2.hkf")));
        QVERIFY(QFileInfo::exists(path("out/m1.hkf")));
    }

    void dryRunListsAndWritesNothing()
    {
        const Run run = table({"--dry-run"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Paths are printed with native separators, so the expected text is built the same way on
        // each platform.
        const QString out = QDir::toNativeSeparators(path("out"));
        QCOMPARE(
            run.out,
            QStringLiteral("write %1%2m1.hkf\nwrite %1%2m2.hkf\n").arg(out, QDir::separator()));
        // A dry run does not even create the output folder.
        QVERIFY(!QFileInfo::exists(path("out")));
    }

    void badRowWritesNothing()
    {
        QVERIFY(writeAll(path("machines.csv"), "File,PunchHeight\nm1.hkf,3\nm2.hkf,99\n"));
        const Run run = table({});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("machines.csv:3: PunchHeight (")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("nothing written")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(path("out")));
    }

    void overwriteOnlyWhenAsked()
    {
        QVERIFY(table({}).status == 0);
        const QByteArray first = readAll(path("out/m1.hkf"));
        QVERIFY(writeAll(path("machines.csv"), "File;PunchHeight\r\nm1.hkf;5\r\n"));

        const Run refused = table({});
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("machines.csv:2: File: ")),
                 qPrintable(refused.err));
        QCOMPARE(readAll(path("out/m1.hkf")), first);

        const Run replaced = table({"--overwrite"});
        QVERIFY2(replaced.status == 0, qPrintable(replaced.err));
        QVERIFY(readAll(path("out/m1.hkf")) != first);
#ifndef Q_OS_WIN
        // History is read from the XDG_DATA_HOME set in init. The replaced file should show one
        // version.
        const Run history = hkftool({"history", path("out/m1.hkf")}, FEnv);
        QVERIFY2(history.out.contains(QStringLiteral(": 1 version")), qPrintable(history.out));
#endif
    }

    void optionsRefused_data()
    {
        // args are the extra options for each run, and says is a piece of text the error must
        // contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("-o with a table")
            << QStringList{"--table", "machines.csv", "--out-dir", "out", "-o", "x.hkf"}
            << "leave out -o";
        QTest::newRow("a table without a folder")
            << QStringList{"--table", "machines.csv"} << "--out-dir DIR";
        QTest::newRow("overwrite without a table")
            << QStringList{"-o", "x.hkf", "--overwrite"} << "--overwrite goes with --table";
        QTest::newRow("dry run without a table")
            << QStringList{"-o", "x.hkf", "--dry-run"} << "--dry-run goes with --table";
        QTest::newRow("a table that is not there")
            << QStringList{"--table", "none.csv", "--out-dir", "out"} << "cannot read the table";
    }

    void optionsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        // "out" and names ending in .csv or .hkf become paths in the temporary folder. Options
        // such as -o and --out-dir stay as given.
        for (QString& arg : args)
            if (arg.endsWith(QLatin1String(".csv")) || arg == QLatin1String("out") ||
                arg.endsWith(QLatin1String(".hkf")))
                arg = path(arg);
        const Run run = hkftool(QStringList{"build", "--from", path("template.hkf")} + args, FEnv);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        // After a refused run, neither the output folder nor the -o target may exist.
        QVERIFY(!QFileInfo::exists(path("out")));
        QVERIFY(!QFileInfo::exists(path("x.hkf")));
    }

private:
    // Needs FDir, which init sets up.
    QString path(const QString& name) const
    {
        return FDir->filePath(name);
    }
    // The table build shared by the tests. more appends options such as --dry-run or --overwrite.
    Run table(const QStringList& more)
    {
        return hkftool(QStringList{"build", "--from", path("template.hkf"), "--table",
                                   path("machines.csv"), "--out-dir", path("out")} +
                           more,
                       FEnv);
    }

    std::optional<QTemporaryDir> FDir;
    // The system environment, plus XDG_DATA_HOME outside Windows, given to every hkftool run.
    QProcessEnvironment FEnv;
};

QTEST_GUILESS_MAIN(TestHkftoolTable)
#include "tst_hkftooltable.moc"
