// Faults on the save path, one row per way the file system can refuse the
// image: the save must fail with a message that names the file and the
// system's reason, an existing file must keep its old content, and no
// temporary file may be left beside it. The faults that only POSIX systems
// can stage skip on Windows, which has its own: a file another program holds
// open, a read-only file.

#include "OutputTargets.h"
#include "SystemErrors.h"
#include "TestFiles.h"
#include "image/CfgHMK725.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#ifndef _WIN32
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace hmk;
using namespace hmk::test;

namespace {

enum class Fault
{
    FullDevice,     // /dev/full: every write fails with "no space"
    FullFileSystem, // an existing file on a file system without a free block
    MissingFolder,  // the folder of the name does not exist
    ParentIsFile,   // a folder in the name is a regular file
    ReadOnlyFolder, // the folder may not be written (not for root)
    WriteFails,     // an existing file; the write stops at the file-size limit
    LinkWriteFails, // the same through a symbolic link to the file
    Folder,         // the name is a folder
    Pipe,           // the name is a pipe nobody reads: must not wait
    HeldOpen,       // another process has the file open without sharing it (Windows)
    ReadOnlyFile,   // the file has the read-only attribute (Windows)
};

const QByteArray OldContent("old content of the file");

QString reason(int osError)
{
    return QString::fromLocal8Bit(std::strerror(osError));
}

#ifdef _WIN32
const char* const PosixOnly = "POSIX only: Windows has its own faults below";
#endif

THMK725ConfigData someImage()
{
    THMK725ConfigData config;
    config.ExportHeadFile(QStringLiteral("machine1.hkf"), false, false);
    config.setPunchHeight(3500);
    config.ExportCRC();
    return config;
}

#ifndef _WIN32
// Writes beyond `bytes` fail with EFBIG while it lives: a disk that fills up
// in the middle of the image, which root cannot talk its way past.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};
#endif

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void failedSave_data();
    void failedSave();
    void saveOverLinkReplacesItsTarget();
    void interruptedSaveLeavesNothingUnknown();
    void staleTemporariesRemoved();
    void chineseNames_data();
    void chineseNames();
    void replacedFileKeepsItsAttributes();
};

void TestSaveFaults::failedSave_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // what the message must say besides the name

    QTest::newRow("full device") << Fault::FullDevice << reason(ENOSPC);
    QTest::newRow("full file system") << Fault::FullFileSystem << reason(ENOSPC);
#ifdef _WIN32
    QTest::newRow("missing folder")
        << Fault::MissingFolder << systemReason(ENOENT, WinPathNotFound);
    QTest::newRow("parent is a regular file")
        << Fault::ParentIsFile << systemReason(ENOENT, WinPathNotFound);
    QTest::newRow("held open by another program")
        << Fault::HeldOpen << QStringLiteral("另一个程序正打开着这个文件");
    QTest::newRow("read-only file") << Fault::ReadOnlyFile << QStringLiteral("这个文件是只读的");
#else
    QTest::newRow("missing folder") << Fault::MissingFolder << reason(ENOENT);
    QTest::newRow("parent is a regular file") << Fault::ParentIsFile << reason(ENOTDIR);
#endif
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder << reason(EACCES);
    QTest::newRow("write fails over an existing file") << Fault::WriteFails << reason(EFBIG);
    QTest::newRow("write fails through a link") << Fault::LinkWriteFails << reason(EFBIG);
    QTest::newRow("name is a folder") << Fault::Folder << QStringLiteral("这是一个文件夹");
    QTest::newRow("pipe") << Fault::Pipe << QStringLiteral("不是普通文件");
}

void TestSaveFaults::failedSave()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An existing file in the folder, to see that nothing but the target is
    // touched, and which is the target itself where the fault allows one.
    const QString existing = dir.filePath(QStringLiteral("old.hkf"));
    QVERIFY(writeAll(existing, OldContent));
    QString path;
    std::optional<FullFileSystem> full;
#ifdef _WIN32
    std::optional<HeldOpenFile> holder;
#endif
    switch (fault) {
    case Fault::FullDevice:
#ifdef _WIN32
        QSKIP("Windows has no /dev/full");
#endif
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        path = QStringLiteral("/dev/full");
        break;
    case Fault::FullFileSystem:
        full.emplace();
        if (!full->ok())
            QSKIP(qPrintable(full->skipReason()));
        path = full->path(QStringLiteral("old.hkf"));
        QVERIFY(writeAll(path, OldContent));
        QVERIFY(full->fill());
        break;
    case Fault::MissingFolder:
        path = dir.filePath(QStringLiteral("missing/new.hkf"));
        break;
    case Fault::ParentIsFile:
        path = existing + QStringLiteral("/new.hkf");
        break;
    case Fault::ReadOnlyFolder:
#ifdef _WIN32
        QSKIP("the read-only attribute of a Windows folder does not keep files out");
#else
        if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder anyway (CI runs as root)");
        path = dir.filePath(QStringLiteral("locked/old.hkf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(writeAll(path, OldContent));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("locked"))), 0555), 0);
#endif
        break;
    case Fault::WriteFails:
#ifdef _WIN32
        QSKIP(PosixOnly); // the file-size limit
#endif
        path = existing;
        break;
    case Fault::LinkWriteFails:
#ifdef _WIN32
        QSKIP(PosixOnly); // the file-size limit, a symbolic link
#endif
        path = dir.filePath(QStringLiteral("link.hkf"));
        QVERIFY(QFile::link(QStringLiteral("old.hkf"), path));
        break;
    case Fault::Folder:
        path = dir.filePath(QStringLiteral("folder.hkf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.hkf")));
        break;
    case Fault::Pipe:
#ifdef _WIN32
        QSKIP("Windows has no pipes among files");
#else
        path = dir.filePath(QStringLiteral("pipe.hkf"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        break;
    case Fault::HeldOpen:
#ifdef _WIN32
        path = existing;
        holder.emplace(path);
        QVERIFY2(holder->held(), "the other process did not open the file");
#endif
        break;
    case Fault::ReadOnlyFile:
#ifdef _WIN32
        path = existing;
        QVERIFY(setReadOnly(path, true));
#endif
        break;
    }
    const QFileInfo targetBefore(path);
    // A file held open cannot be read here either; it holds the old content.
    const QByteArray targetContent = fault == Fault::HeldOpen ? OldContent
                                     : targetBefore.isFile()  ? readAll(path)
                                                              : QByteArray();
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    Expected<> status;
#ifdef _WIN32
    status = someImage().SaveToFile(path);
    holder.reset();
    if (fault == Fault::ReadOnlyFile)
        QVERIFY(setReadOnly(path, false));
#else
    if (fault == Fault::WriteFails || fault == Fault::LinkWriteFails) {
        const FileSizeLimit limit(1000);
        status = someImage().SaveToFile(path);
    } else {
        status = someImage().SaveToFile(path);
    }
    if (fault == Fault::ReadOnlyFolder)
        ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("locked"))), 0755);
#endif

    QVERIFY(!status.ok());
    QVERIFY2(status.error().message.contains(QDir::toNativeSeparators(path)),
             qPrintable(status.errorMessage()));
    QVERIFY2(status.error().message.contains(reason), qPrintable(status.errorMessage()));
    QCOMPARE(readAll(existing), OldContent);
    if (targetBefore.isFile())
        QCOMPARE(readAll(path), targetContent);
    if (fault == Fault::LinkWriteFails)
        QVERIFY(QFileInfo(path).isSymLink());
    if (fault == Fault::FullFileSystem)
        QCOMPARE(full->entries(), QStringList{QStringLiteral("old.hkf")});
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             before);
    if (fault == Fault::ReadOnlyFolder) {
        QCOMPARE(QDir(dir.filePath(QStringLiteral("locked"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("old.hkf")});
    }
}

// A link stays a link: the file it points to gets the new image.
void TestSaveFaults::saveOverLinkReplacesItsTarget()
{
#ifdef _WIN32
    QSKIP("QFile::link makes a shortcut (.lnk) on Windows, not a symbolic link");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.hkf"));
    const QString link = dir.filePath(QStringLiteral("link.hkf"));
    QVERIFY(writeAll(target, OldContent));
    QVERIFY(QFile::link(QStringLiteral("target.hkf"), link));

    const THMK725ConfigData config = someImage();
    const Expected<> status = config.SaveToFile(link);
    QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(readAll(target), config.bytes());
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("link.hkf"), QStringLiteral("target.hkf")}));
}

namespace {

// The name of a save's temporary file: hidden, the target's name, six
// letters or digits, ".tmp".
[[maybe_unused]] bool isTemporaryOf(const QString& name, const QString& target)
{
    return QRegularExpression(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.tmp$")
                                  .arg(QRegularExpression::escape(target)))
        .match(name)
        .hasMatch();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A save killed in the middle of its write (here by the file-size limit's
// signal, as by kill -9 or a power cut) leaves the target as it was. Where
// the system has unnamed files nothing else is left; elsewhere a temporary
// file named after the target, which the next save of that file removes.
void TestSaveFaults::interruptedSaveLeavesNothingUnknown()
{
#ifdef _WIN32
    QSKIP("needs fork(2) and the file-size limit's signal, which Windows lacks");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("machine.hkf"));
    QVERIFY(writeAll(target, OldContent));

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit limited{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limited);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)someImage().SaveToFile(target); // the signal ends the child first
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "the save was not interrupted");

    QCOMPARE(readAll(target), OldContent);
    for (const QString& name : entries(dir.path())) {
        QVERIFY2(name == QLatin1String("machine.hkf") ||
                     isTemporaryOf(name, QStringLiteral("machine.hkf")),
                 qPrintable(name));
    }

    const THMK725ConfigData config = someImage();
    const Expected<> saved = config.SaveToFile(target);
    QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    QCOMPARE(readAll(target), config.bytes());
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("machine.hkf")});
#endif
}

// Only what is certainly a leftover is removed: a temporary file of this
// target that no save holds. One another save is writing right now, another
// target's, and files that only look alike stay.
void TestSaveFaults::staleTemporariesRemoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList stale{".machine.hkf.a1B2c3.tmp", ".machine.hkf.ZZZZZZ.tmp"};
    const QString live = QStringLiteral(".machine.hkf.Live00.tmp");
    const QStringList kept{live, ".other.hkf.a1B2c3.tmp", ".machine.hkf.tmp",
                           ".machine.hkf.a1B2c3.tmp.bak", "machine.hkf.a1B2c3"};
    for (const QString& name : stale + kept)
        QVERIFY(writeAll(dir.filePath(name), OldContent));
#ifdef _WIN32
    // A save holds its temporary file open, not shared for deleting, until
    // it is in place; QFile opens a file so.
    QFile held(dir.filePath(live));
    QVERIFY(held.open(QIODevice::ReadWrite));
    const Expected<> saved = someImage().SaveToFile(dir.filePath(QStringLiteral("machine.hkf")));
    held.close();
#else
    // The lock a save holds on its temporary file until it is renamed.
    const int fd = ::open(QFile::encodeName(dir.filePath(live)).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);

    const Expected<> saved = someImage().SaveToFile(dir.filePath(QStringLiteral("machine.hkf")));
    ::close(fd);
#endif
    QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    QStringList expected = kept;
    expected << QStringLiteral("machine.hkf");
    expected.sort();
    QStringList actual = entries(dir.path());
    actual.sort();
    QCOMPARE(actual, expected);
}

// Names and folders in Chinese, with blanks: the file is saved under its
// name, over an older one as well, and nothing else is left beside it.
void TestSaveFaults::chineseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");

    QTest::newRow("new file") << QStringLiteral("配置 文件.hkf") << false;
    QTest::newRow("over an older file") << QStringLiteral("配置 文件.hkf") << true;
    QTest::newRow("in a Chinese folder") << QStringLiteral("新建 文件夹/切割机 七号.hkf") << true;
}

void TestSaveFaults::chineseNames()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const QString folder = QFileInfo(path).path();
    QVERIFY(QDir().mkpath(folder));
    if (existing)
        QVERIFY(writeAll(path, OldContent));

    const THMK725ConfigData config = someImage();
    const Expected<> saved = config.SaveToFile(path);
    QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    QCOMPARE(readAll(path), config.bytes());
    QCOMPARE(entries(folder), QStringList{QFileInfo(path).fileName()});
}

// The file a save replaces keeps what the user set on it: its permissions
// on POSIX systems, its attributes (here: hidden) on Windows.
void TestSaveFaults::replacedFileKeepsItsAttributes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("machine.hkf"));
    QVERIFY(writeAll(path, OldContent));
#ifdef _WIN32
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    QVERIFY(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
#endif

    const THMK725ConfigData config = someImage();
    const Expected<> saved = config.SaveToFile(path);
    QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    QCOMPARE(readAll(path), config.bytes());
#ifdef _WIN32
    QVERIFY(GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_HIDDEN);
#else
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
#endif
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
