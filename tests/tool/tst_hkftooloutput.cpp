// Where hkftool's output goes and what it says, run as a process: files it
// writes (render, report, build) on a full disk, devices, pipes, folders and
// link loops; standard output that cannot be written; inputs longer than an
// image; and its messages, which are English, while the report follows the
// language asked for.

#include "OutputTargets.h"
#include "SystemErrors.h"
#include "TestFiles.h"
#include "ToolProcess.h"
#include "image/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace hmk;
using namespace hmk::test;

namespace {

const QString ShippedSettings = QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini");

enum class Target
{
    FullDevice,     // a device that refuses every byte ("no space")
    FullFileSystem, // an existing file on a file system without a free block
    Pipe,           // a FIFO nobody reads
    Folder,
    LinkLoop, // two links that point at each other
    MissingFolder,
    HeldOpen, // another process has the file open without sharing it (Windows)
    ReadOnly, // the file has the read-only attribute (Windows)
};

// The command that writes `out`, and its extension.
QStringList writingCommand(const QString& command, const QString& image, const QString& out)
{
    if (command == QLatin1String("render"))
        return {"render", image, "-o", out};
    if (command == QLatin1String("report"))
        return {"report", image, "-o", out, "--settings", ShippedSettings};
    return {"build", "-o", out};
}

QString extension(const QString& command)
{
    return command == QLatin1String("render")   ? QStringLiteral(".png")
           : command == QLatin1String("report") ? QStringLiteral(".pdf")
                                                : QStringLiteral(".hkf");
}

bool hasHan(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// A message as it reads with every path in '/' form: some messages give a
// path as it was given, others in the system's own form, which on Windows
// has backslashes; what is checked here is the rest.
QString withSlashes(const QString& message)
{
#ifdef _WIN32
    return QString(message).replace(QLatin1Char('\\'), QLatin1Char('/'));
#else
    return message;
#endif
}

QString pdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class TestHkftoolOutput : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString image; // a factory image built from the shipped settings
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(Tool), "hkftool is not built");
        image = path(QStringLiteral("machine.hkf"));
        const Run run = hkftool({"build", "-o", image});
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }

    // A write that cannot be done ends with exit status 2 and a message that
    // names the file and the system's reason; nothing is half-written, no
    // device is replaced by a file, and a pipe does not make hkftool wait.
    void writeRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("reason");

        for (const char* command : {"render", "report", "build"}) {
            const QString c = QString::fromLatin1(command);
            QTest::addRow("%s to a full device", command)
                << c << Target::FullDevice << QString::fromLocal8Bit(std::strerror(ENOSPC));
            QTest::addRow("%s on a full file system", command)
                << c << Target::FullFileSystem << QString::fromLocal8Bit(std::strerror(ENOSPC));
            QTest::addRow("%s to a pipe", command) << c << Target::Pipe << "not a regular file";
            QTest::addRow("%s to a folder", command) << c << Target::Folder << "it is a folder";
            QTest::addRow("%s through a link loop", command)
                << c << Target::LinkLoop << QString::fromLocal8Bit(std::strerror(ELOOP));
#ifdef _WIN32
            QTest::addRow("%s into a missing folder", command)
                << c << Target::MissingFolder << systemReason(ENOENT, WinPathNotFound);
            QTest::addRow("%s over a file another program has open", command)
                << c << Target::HeldOpen << "another program has the file open";
            QTest::addRow("%s over a read-only file", command)
                << c << Target::ReadOnly << "the file is read-only";
#else
            QTest::addRow("%s into a missing folder", command)
                << c << Target::MissingFolder << QString::fromLocal8Bit(std::strerror(ENOENT));
#endif
        }
    }

    void writeRefused()
    {
        QFETCH(QString, command);
        QFETCH(Target, target);
        QFETCH(QString, reason);

        QTemporaryDir work;
        QVERIFY(work.isValid());
        std::optional<FullFileSystem> full;
        const QByteArray old("the old content of the file");
        QString out;
        QString skip;
#ifdef _WIN32
        std::optional<HeldOpenFile> holder;
#endif
        switch (target) {
        case Target::FullDevice:
            out =
                characterDevice(work.path(), QStringLiteral("full") + extension(command), 7, skip);
            break;
        case Target::FullFileSystem:
            full.emplace();
            if (!full->ok())
                QSKIP(qPrintable(full->skipReason()));
            out = full->path(QStringLiteral("old") + extension(command));
            QVERIFY(writeAll(out, old));
            QVERIFY(full->fill());
            break;
        case Target::Pipe:
#ifdef _WIN32
            QSKIP("Windows has no pipes among files");
#else
            out = work.filePath(QStringLiteral("pipe") + extension(command));
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
#endif
            break;
        case Target::Folder:
            out = work.filePath(QStringLiteral("folder") + extension(command));
            QVERIFY(QDir(work.path()).mkdir(QFileInfo(out).fileName()));
            break;
        case Target::LinkLoop:
#ifdef _WIN32
            QSKIP("QFile::link makes a shortcut (.lnk) on Windows, not a symbolic link");
#endif
            out = work.filePath(QStringLiteral("a") + extension(command));
            QVERIFY(QFile::link(QStringLiteral("b") + extension(command), out));
            QVERIFY(QFile::link(QFileInfo(out).fileName(),
                                work.filePath(QStringLiteral("b") + extension(command))));
            break;
        case Target::MissingFolder:
            out = work.filePath(QStringLiteral("missing/new") + extension(command));
            break;
        case Target::HeldOpen:
        case Target::ReadOnly:
#ifdef _WIN32
            out = work.filePath(QStringLiteral("old") + extension(command));
            QVERIFY(writeAll(out, old));
            if (target == Target::HeldOpen) {
                holder.emplace(out);
                QVERIFY2(holder->held(), "the other process did not open the file");
            } else {
                QVERIFY(setReadOnly(out, true));
            }
#endif
            break;
        }
        if (out.isEmpty())
            QSKIP(qPrintable(skip));

        const Run run = hkftool(writingCommand(command, image, out));
#ifdef _WIN32
        holder.reset();
        if (target == Target::ReadOnly)
            QVERIFY(setReadOnly(out, false));
        if (target == Target::HeldOpen || target == Target::ReadOnly) {
            QCOMPARE(readAll(out), old);
            QCOMPARE(QDir(work.path())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot),
                     QStringList{QFileInfo(out).fileName()});
        }
#endif
        QVERIFY2(run.status == 2, qPrintable(run.err));
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(out)) && run.err.contains(reason),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("Unknown error")), qPrintable(run.err));
        if (target == Target::FullDevice)
            QVERIFY(isCharacterDevice(out));
        if (target == Target::FullFileSystem) {
            QCOMPARE(readAll(out), old);
            QCOMPARE(full->entries(), QStringList{QFileInfo(out).fileName()});
        }
    }

    // A device is written in place: it stays the device it was.
    void deviceWrittenInPlace_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("render") << "render";
        QTest::newRow("report") << "report";
    }

    void deviceWrittenInPlace()
    {
        QFETCH(QString, command);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QString skip;
        const QString null = characterDevice(work.path(), QStringLiteral("null"), 3, skip);
        if (null.isEmpty())
            QSKIP(qPrintable(skip));
        const Run run = hkftool(writingCommand(command, image, null));
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(isCharacterDevice(null));
        QCOMPARE(
            QDir(work.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("null")});
    }

    // A picture written over an existing one replaces it whole, beside
    // which no temporary file stays.
    void renderReplacesItsPicture()
    {
        const QString png = path(QStringLiteral("screen.png"));
        QVERIFY(writeAll(png, QByteArray("an older picture")));
        const Run run = hkftool({"render", image, "-o", png, "--scale", "2"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(QImage(png).size(), QSize(384, 64));
        for (const QString& name : QDir(dir.path()).entryList(QDir::Hidden | QDir::Files))
            QVERIFY2(!name.endsWith(QLatin1String(".tmp")), qPrintable(name));
    }

    // Output that does not arrive is no success: every command that prints
    // ends with exit status 2 and says so on stderr.
    void standardOutputRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("fullFileSystem"); // else /dev/full

        const QList<std::pair<const char*, QStringList>> commands{
            {"verify", {"verify", "IMAGE"}},
            {"dump", {"dump", "IMAGE"}},
            {"dump --json", {"dump", "IMAGE", "--json"}},
            {"check", {"check", "IMAGE"}},
            {"diff", {"diff", "IMAGE", "OTHER"}},
            {"diff --json", {"diff", "IMAGE", "OTHER", "--json"}},
            {"help", {"verify", "--help"}},
            {"main help", {"--help"}},
        };
        for (const auto& [name, args] : commands) {
            QTest::addRow("%s > /dev/full", name) << args << false;
            QTest::addRow("%s > a full disk", name) << args << true;
        }
    }

    void standardOutputRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, fullFileSystem);

        const QString other = path(QStringLiteral("other.hkf"));
        if (!QFile::exists(other)) {
            const Run built = hkftool({"build", "-o", other, "--set", "PunchHeight=4.5"});
            QVERIFY2(built.status == 0, qPrintable(built.err));
        }
        args.replaceInStrings(QStringLiteral("IMAGE"), image);
        args.replaceInStrings(QStringLiteral("OTHER"), other);

        std::optional<FullFileSystem> full;
        QString stdoutPath = QStringLiteral("/dev/full");
        if (fullFileSystem) {
            full.emplace();
            if (!full->ok())
                QSKIP(qPrintable(full->skipReason()));
            QVERIFY(full->fill());
            stdoutPath = full->path(QStringLiteral("out.txt"));
        } else if (!QFileInfo::exists(stdoutPath)) {
            QSKIP("this system has no /dev/full");
        }
        QProcess process;
        process.setStandardOutputFile(stdoutPath, QIODevice::Append);
        process.start(Tool, args);
        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 2, qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("standard output cannot be written")) &&
                     err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(err));
    }

    // Only the first 4096 bytes of a longer file are read, as the window
    // reads them; every command that reads an image says so.
    void longerInputWarned_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("dump") << QStringList{"dump", "LONG"} << 0;
        QTest::newRow("dump --json") << QStringList{"dump", "LONG", "--json"} << 0;
        QTest::newRow("render") << QStringList{"render", "LONG", "-o", "OUT.png"} << 0;
        QTest::newRow("diff") << QStringList{"diff", "LONG", "IMAGE"} << 1;
        QTest::newRow("diff --factory") << QStringList{"diff", "LONG", "--factory"} << 1;
        QTest::newRow("report") << QStringList{"report", "LONG", "-o", "OUT.pdf"} << 0;
        QTest::newRow("build --from")
            << QStringList{"build", "--from", "LONG", "-o", "OUT.hkf"} << 0;
    }

    void longerInputWarned()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        const QString longer = path(QStringLiteral("long.hkf"));
        const Run built = hkftool({"build", "-o", longer, "--set", "PunchHeight=4.5"});
        QVERIFY2(built.status == 0, qPrintable(built.err));
        QFile file(longer);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("trailing bytes"), 14);
        file.close();

        args.replaceInStrings(QStringLiteral("LONG"), longer);
        args.replaceInStrings(QStringLiteral("IMAGE"), image);
        args.replaceInStrings(QStringLiteral("OUT"), path(QStringLiteral("out")));
        const Run run = hkftool(args);
        QVERIFY2(run.status == status, qPrintable(run.err));
        QVERIFY2(withSlashes(run.err).contains(
                     longer + QStringLiteral(": longer than 4096 bytes (4110 bytes)")),
                 qPrintable(run.err));
    }

    // hkftool speaks English, the core's messages included; the names of
    // files and the values it shows stay as they are.
    void messagesInEnglish_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // DIR/ stands for the test's folder

        QTest::newRow("missing file")
            << QStringList{"verify", "DIR/none.hkf"}
            << "Cannot read file \"DIR/none.hkf\": the file does not exist";
#ifndef _WIN32
        QTest::newRow("link loop read")
            << QStringList{"dump", "DIR/loop.hkf"}
            << "\"DIR/loop.hkf\": " + QString::fromLocal8Bit(std::strerror(ELOOP));
#endif
        QTest::newRow("picture of another size")
            << QStringList{"build", "-o", "DIR/out.hkf", "--picture", "DIR/big.png"}
            << "DIR/big.png: A 192 * 32 bmp picture is required";
        QTest::newRow("build into a folder without a dot")
            << QStringList{"build", "-o", "DIR/folder"} << "\"DIR/folder\": it is a folder";
        QTest::newRow("build into a folder named .hkf")
            << QStringList{"build", "-o", "DIR/folder.hkf"} << "\"DIR/folder.hkf\": it is a folder";
#ifndef _WIN32
        QTest::newRow("report over a pipe") << QStringList{"report", "IMAGE", "-o", "DIR/pipe"}
                                            << "\"DIR/pipe\": not a regular file";
#endif
    }

    void messagesInEnglish()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const auto at = [&](const char* name) { return work.filePath(QString::fromLatin1(name)); };
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder.hkf")));
#ifndef _WIN32
        QVERIFY(QFile::link(QStringLiteral("loop.hkf"), at("loop.hkf")));
        QCOMPARE(::mkfifo(QFile::encodeName(at("pipe")).constData(), 0600), 0);
#endif
        QImage big(100, 100, QImage::Format_Mono);
        big.fill(1);
        QVERIFY(big.save(at("big.png")));
        const QString folder = work.path() + QLatin1Char('/');
        args.replaceInStrings(QStringLiteral("DIR/"), folder);
        args.replaceInStrings(QStringLiteral("IMAGE"), image);
        message.replace(QStringLiteral("DIR/"), folder);

        const Run run = hkftool(args);
        QVERIFY2(run.status == 2, qPrintable(run.err));
        QVERIFY2(withSlashes(run.err).contains(message), qPrintable(run.err));
        QVERIFY2(!hasHan(run.err), qPrintable(run.err));
    }

    // The settings file is the program's own, beside it: one in the folder
    // hkftool is started from, which another tool or another version left
    // there, changes nothing.
    void settingsNotFromWorkingFolder()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(writeAll(work.filePath(QStringLiteral("HMK725Config.ini")),
                         "[TechnicsDef]\nPunchHeight=7.5\n[Technics]\nPunchHeight=7.5\n"));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QByteArray built[2];
        for (int i = 0; i < 2; ++i) {
            QProcess process;
            process.setWorkingDirectory(i == 0 ? work.path() : elsewhere.path());
            process.start(Tool, {"build", "-o", "machine.hkf"});
            QVERIFY(process.waitForFinished(30000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            built[i] = readAll((i == 0 ? work : elsewhere).filePath(QStringLiteral("machine.hkf")));
        }
        QCOMPARE(built[0].size(), 4096);
        QVERIFY2(built[0] == built[1], "the settings file of the working folder was read");
    }

    // What hkftool prints is UTF-8 with LF line ends on every system, byte
    // for byte: a script compares dumps made on Windows and on Linux, and a
    // Chinese file name or caption survives no conversion to a code page.
    void outputIsUtf8WithLineFeeds()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString chinese = work.filePath(QStringLiteral("切割机.hkf"));
        // The configuration name is the file name (at most 8 bytes): Chinese
        // in the dump.
        const Run built = hkftool({"build", "-o", chinese});
        QVERIFY2(built.status == 0, qPrintable(built.err));
        for (const QStringList& args : {QStringList{"dump", chinese}, QStringList{"--help"}}) {
            QProcess process;
            process.start(Tool, args);
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
            const QByteArray out = process.readAllStandardOutput();
            QVERIFY(out.contains('\n'));
            QVERIFY2(!out.contains('\r'), out.left(200).constData());
            QCOMPARE(QString::fromUtf8(out).toUtf8(), out);
        }
        QProcess process;
        process.start(Tool, {"dump", chinese});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QStringLiteral("\"切割机\"")));

        const QString missing = work.filePath(QStringLiteral("不存在.hkf"));
        process.start(Tool, {"verify", missing});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(!err.contains('\r'), err.constData());
        QVERIFY2(withSlashes(QString::fromUtf8(err)).contains(missing), err.constData());
    }

    // A choice is also taken by the caption the English window shows.
    void englishCaptionTaken()
    {
        const QString out = path(QStringLiteral("english.hkf"));
        const Run run = hkftool({"build", "-o", out, "--set", "FollowType=stepped pierce"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(hkftool({"dump", out}).out.contains(QStringLiteral("1 分段穿孔")));
    }

    // The report speaks the language asked for (--lang), else the one the
    // system prefers, as the window does; its messages stay English.
    void reportLanguage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("lang"); // LANG of the run
        QTest::addColumn<QString>("title");

        QTest::newRow("--lang en") << QStringList{"--lang", "en"} << "zh_CN.UTF-8"
                                   << "HMK725 Configuration Report";
        QTest::newRow("--lang zh") << QStringList{"--lang", "zh"} << "en_US.UTF-8"
                                   << "HMK725 配置报告";
        QTest::newRow("English locale") << QStringList{} << "en_US.UTF-8"
                                        << "HMK725 Configuration Report";
        QTest::newRow("C locale") << QStringList{} << "C"
                                  << "HMK725 配置报告";
    }

    void reportLanguage()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, lang);
        QFETCH(QString, title);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        const QString pdf = path(QStringLiteral("language.pdf"));
        const Run run = hkftool(
            QStringList{"report", image, "-o", pdf, "--settings", ShippedSettings} + options, env);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(pdfText(pdf).contains(title), qPrintable(pdfText(pdf).left(200)));

        const Run wrong = hkftool({"report", image, "-o", pdf, "--lang", "fr"});
        QCOMPARE(wrong.status, 2);
        QVERIFY2(wrong.err.contains(QStringLiteral("--lang takes en or zh")),
                 qPrintable(wrong.err));
    }
};

QTEST_GUILESS_MAIN(TestHkftoolOutput)
#include "tst_hkftooloutput.moc"
