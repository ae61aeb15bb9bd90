// .hkf files in git: with "*.hkf diff=hkf" in .gitattributes and
// "hkftool dump" as the textconv of that diff driver, git diff shows a
// changed parameter as its one changed line. That needs dump's text to
// depend on the image alone: not on the file's path or name (git hands the
// textconv a temporary file), the time, the locale or the time zone.

#include "TestFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace hmk;

class TestHkfGitDiff : public QObject
{
    Q_OBJECT

private slots:
    // Builds without --settings, so all values other than PunchHeight 3.5 come from hkftool's own
    // defaults.
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        QVERIFY(hkftool({"build", "-o", path("machine7.hkf"), "--set", "PunchHeight=3.5"}).status ==
                0);
    }

    // Each row keeps the image bytes but changes the name and folder, the locale or the time zone.
    void dumpDependsOnTheImageAlone_data()
    {
        QTest::addColumn<QString>("copyName"); // the image copied under this name
        QTest::addColumn<QStringList>("env");  // NAME=VALUE for the run
        QTest::newRow("another name and folder") << "sub/other name.hkf" << QStringList{};
        QTest::newRow("a German locale")
            << "machine7.hkf" << QStringList{"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
        QTest::newRow("English, another time zone")
            << "machine7.hkf" << QStringList{"LANG=en_US.UTF-8", "TZ=Pacific/Kiritimati"};
    }

    void dumpDependsOnTheImageAlone()
    {
        QFETCH(QString, copyName);
        QFETCH(QStringList, env);
        // The reference dump runs under the test's own environment and path.
        const Run first = hkftool({"dump", path("machine7.hkf")});
        QCOMPARE(first.status, 0);
        const QString copy = FDir.filePath(QStringLiteral("copies/") + copyName);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(path("machine7.hkf"), copy));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Splits at the first '='; section(u'=', 1) keeps any later '=' in the value.
        for (const QString& setting : env)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        // Crossing a second boundary makes any time in dump's output show up as a mismatch.
        QTest::qSleep(1100); // another second on the clock
        const Run again = hkftool({"dump", copy}, environment);
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, first.out);
    }

    void gitDiffShowsTheChangedParameter()
    {
        const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
        if (git.isEmpty())
            QSKIP("git is not installed");
        const QString repo = path("repo");
        QVERIFY(QDir().mkpath(repo));
        // Runs git in repo with HOME and XDG_CONFIG_HOME pointed there and system config off. It
        // returns stdout only on a normal exit with code 0, and otherwise logs stderr and returns
        // nullopt.
        const auto run = [&](const QStringList& args) {
            QProcess process;
            process.setWorkingDirectory(repo);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The user's own settings stay out of it.
            env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
            env.insert(QStringLiteral("HOME"), repo);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), repo);
            process.setProcessEnvironment(env);
            process.start(git, args);
            process.waitForFinished(30000);
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                qWarning().noquote()
                    << "git" << args.join(u' ') << "failed:" << process.readAllStandardError();
            return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                       ? std::optional<QString>(out)
                       : std::nullopt;
        };
        QVERIFY(run({"init", "-q"}).has_value());
        // The recipe of the README.
        QVERIFY(writeAll(repo + QStringLiteral("/.gitattributes"), "*.hkf diff=hkf\n"));
        // The tool path is quoted so that a path with spaces still works; git appends the
        // temporary file's name after "dump".
        QVERIFY(run({"config", "diff.hkf.textconv", u'"' + Tool + QStringLiteral("\" dump")})
                    .has_value());
        // Identity and signing are passed with -c on every commit, so the repository needs no user
        // config. -m comes last so that the message can be appended.
        const QStringList commit{
            "-c", "user.name=Fleet",      "-c",     "user.email=fleet@example.com",
            "-c", "commit.gpgsign=false", "commit", "-q",
            "-m"};
        const QString file = repo + QStringLiteral("/machine7.hkf");
        // Two commits of the same file, rebuilt with PunchHeight 3.5 and then 4.25.
        for (const char* height : {"3.5", "4.25"}) {
            const Run built =
                hkftool({"build", "-o", file, "--set", QStringLiteral("PunchHeight=") + height});
            QVERIFY2(built.status == 0, qPrintable(built.err));
            QVERIFY(run({"add", "."}).has_value());
            QVERIFY(run(commit + QStringList{QStringLiteral("PunchHeight ") + height}).has_value());
        }

        const std::optional<QString> diff = run({"diff", "--no-color", "HEAD~1", "HEAD"});
        QVERIFY(diff);
        QStringList changed;
        // Keeps only removed and added content lines, dropping the ---/+++ headers. simplified()
        // collapses whitespace, so dump's column padding does not affect the comparison.
        for (const QString& line : diff->split(u'\n')) {
            if ((line.startsWith(u'-') && !line.startsWith(QLatin1String("---"))) ||
                (line.startsWith(u'+') && !line.startsWith(QLatin1String("+++"))))
                changed << line.simplified();
        }
        QCOMPARE(changed, (QStringList{QStringLiteral("-PunchHeight 3.50 mm 穿孔高度"),
                                       QStringLiteral("+PunchHeight 4.25 mm 穿孔高度")}));
    }

private:
    QString path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

QTEST_GUILESS_MAIN(TestHkfGitDiff)
#include "tst_hkfgitdiff.moc"
