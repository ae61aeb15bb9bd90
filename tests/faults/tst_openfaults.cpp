// Faults on the input paths that take a file name: opening a .hkf file and
// importing the boot picture. Whatever the name points at, the call returns
// at once (a pipe is never opened, as that would wait for a writer) with a
// message that names the file and the reason, or, for a file that reads but
// is too short, with bytes that the image check refuses.

#include "bootscreen/BootScreenModel.h"
#include "params/ConfigOpener.h"

#include "HeldOpenFile.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace hmk;

namespace {

enum class Fault
{
    NoPermission, // a file that may not be read (not for root)
    Folder,       // a folder with the file's name
    Pipe,         // a pipe nobody writes to
    Empty,        // an empty regular file
    Missing,      // nothing of that name
    HeldOpen,     // a file another program holds open with no sharing (Windows)
};

// Why the fault cannot be made here; empty when it can.
QString unavailable(Fault fault)
{
#ifdef Q_OS_WIN
    if (fault == Fault::NoPermission)
        return QStringLiteral(
            "no read permission to take away on Windows (see the held-open file)");
    if (fault == Fault::Pipe)
        return QStringLiteral("no FIFOs on Windows");
#else
    if (fault == Fault::NoPermission && ::geteuid() == 0)
        return QStringLiteral("root reads a file without read permission anyway (CI runs as root)");
#endif
    return {};
}

// Makes `name` in `dir` into the fault; false when the fault cannot be made.
bool makeFault(const QTemporaryDir& dir, const QString& name, Fault fault)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    switch (fault) {
    case Fault::NoPermission:
        return file.open(QIODevice::WriteOnly) && file.write("some bytes") == 10 &&
               file.setPermissions(QFileDevice::WriteOwner);
    case Fault::HeldOpen:
        return file.open(QIODevice::WriteOnly) && file.write("some bytes") == 10;
    case Fault::Folder:
        return QDir(dir.path()).mkdir(name);
    case Fault::Pipe:
#ifdef Q_OS_WIN
        return false;
#else
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    case Fault::Empty:
        return file.open(QIODevice::WriteOnly);
    case Fault::Missing:
        return true;
    }
    return false;
}

void addRows()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // empty: the file reads

    QTest::newRow("no read permission") << Fault::NoPermission << systemReason(EACCES, 0);
    QTest::newRow("folder") << Fault::Folder << QStringLiteral("这是一个文件夹");
    QTest::newRow("pipe") << Fault::Pipe << QStringLiteral("不是普通文件");
    QTest::newRow("empty file") << Fault::Empty << QString();
    QTest::newRow("missing file") << Fault::Missing << QString();
#ifdef Q_OS_WIN
    QTest::newRow("held open by another program")
        << Fault::HeldOpen << systemReason(0, WinSharingViolation);
#endif
}

// Holds the file open for as long as it lives, when that is the fault.
struct HeldWhen
{
    HeldWhen([[maybe_unused]] const QString& path, [[maybe_unused]] Fault fault)
    {
#ifdef Q_OS_WIN
        if (fault == Fault::HeldOpen)
            held.emplace(path);
#endif
    }
#ifdef Q_OS_WIN
    std::optional<HeldOpenFile> held;
#endif
};

} // namespace

class TestOpenFaults : public QObject
{
    Q_OBJECT

private slots:
    void openImage_data() { addRows(); }
    void openImage();
    void importPicture_data() { addRows(); }
    void importPicture();
};

void TestOpenFaults::openImage()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    if (const QString skip = unavailable(fault); !skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (fault == Fault::Missing)
        reason = QStringLiteral("文件不存在");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.hkf"));
    QVERIFY(makeFault(dir, QStringLiteral("x.hkf"), fault));
    const HeldWhen held(path, fault);
    // The name alone lets every one of them through to reading.
    QVERIFY(hasHkfExtension(path));

    const Expected<QByteArray> read = readImageFile(path);
    if (reason.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.errorMessage()));
        QCOMPARE(checkImage(*read), ImageCheck::TooShort);
        return;
    }
    QVERIFY(!read.ok());
    QCOMPARE(read.error().file, path);
    QVERIFY2(read.error().message.contains(QDir::toNativeSeparators(path)),
             qPrintable(read.errorMessage()));
    QVERIFY2(read.error().message.contains(reason), qPrintable(read.errorMessage()));
}

// The picture dialog offers bitmaps, but the settings file may name
// anything: the import refuses it and keeps the picture it had.
void TestOpenFaults::importPicture()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    if (const QString skip = unavailable(fault); !skip.isEmpty())
        QSKIP(qPrintable(skip));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.bmp"));
    QVERIFY(makeFault(dir, QStringLiteral("x.bmp"), fault));
    const HeldWhen held(path, fault);

    BootScreenModel model;
    model.setStyleIndex(1);
    const QString before = model.picFileName();
    const PictureResult result = model.LoadLogoPicture(path);
    QVERIFY(!result);
    QVERIFY2(result.error().message.contains(QDir::toNativeSeparators(path)),
             qPrintable(result.error().message));
    // An empty or missing file gets the picture reader's own reason.
    QVERIFY2(result.error().message.size() > path.size() + 8, qPrintable(result.error().message));
    // The picture reader words a file it may not open its own way.
    if (!reason.isEmpty() && fault != Fault::NoPermission && fault != Fault::HeldOpen)
        QVERIFY2(result.error().message.contains(reason), qPrintable(result.error().message));
    QCOMPARE(model.picFileName(), before);
    QVERIFY(!model.hasPicture());
}

QTEST_MAIN(TestOpenFaults)
#include "tst_openfaults.moc"
