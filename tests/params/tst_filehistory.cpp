// The history of saved files: what a save replaces is kept, each version
// reads back as its exact bytes, the newest MaxVersions stay, the same file
// by another spelling is one history, and a history that cannot be written
// says so without touching the file.

#include "params/FileHistory.h"

#include "TestFiles.h"
#include "image/ImageLayout.h"
#include "image/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace hmk;

namespace {

// A 4096-byte image whose bytes all come from `seed`, with the three
// checksums of its blocks stored where the controller reads them.
QByteArray image(int seed)
{
    QByteArray bytes(layout::ImageSize, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + seed * 31) & 0xFF);
    return bytes;
}

quint16 stored(const QByteArray& bytes, const layout::Block& block)
{
    return quint16(quint8(bytes[block.crcLow()]) | (quint8(bytes[block.crcHigh()]) << 8));
}

const QDateTime Start(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

} // namespace

class TestFileHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir.emplace();
        QVERIFY(FDir->isValid());
        FHistory = FileHistory(FDir->filePath(QStringLiteral("data/history")));
    }

    void savesOverOneFileKeepWhatTheyReplaced()
    {
        // Five saves over one file: the first had nothing to replace.
        const QString file = FDir->filePath(QStringLiteral("machine7.hkf"));
        QList<QByteArray> written;
        for (int save = 0; save < 5; ++save) {
            const Expected<> kept = FHistory.keepCurrent(file, Start.addSecs(60 * save));
            QVERIFY2(kept.ok(), qPrintable(kept ? QString() : kept.error().message));
            written << image(save);
            QVERIFY(writeFileWhole(file, written.last()).ok());
        }

        const QList<HistoryVersion> versions = FHistory.versions(file);
        QCOMPARE(versions.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // Newest first: the version replaced by the fifth save is the
            // fourth save's image.
            const QByteArray expected = written[3 - i];
            const HistoryVersion& v = versions[i];
            QCOMPARE(v.time, Start.addSecs(60 * (4 - i)));
            QCOMPARE(v.size, qint64(layout::ImageSize));
            QVERIFY(v.checksums.has_value());
            QCOMPARE((*v.checksums)[0], stored(expected, layout::HeaderBlock));
            QCOMPARE((*v.checksums)[1], stored(expected, layout::ScreenBlock));
            QCOMPARE((*v.checksums)[2], stored(expected, layout::ParamBlock));
            const Expected<QByteArray> back = FileHistory::read(v);
            QVERIFY(back.ok());
            QCOMPARE(*back, expected);
        }
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("machine7.hkf"))), written.last());
        // The path is kept for listing the histories.
        QCOMPARE(QString::fromUtf8(readAll(FHistory.folderOf(file) + QStringLiteral("/path.txt"))),
                 QDir::toNativeSeparators(file));
    }

    void versionsOfOneMomentStayApart()
    {
        const QString file = FDir->filePath(QStringLiteral("a.hkf"));
        QVERIFY(FHistory.keep(file, "first", Start).ok());
        QVERIFY(FHistory.keep(file, "second", Start).ok());
        const QList<HistoryVersion> versions = FHistory.versions(file);
        QCOMPARE(versions.size(), 2);
        QCOMPARE(*FileHistory::read(versions[0]), QByteArray("second"));
        QCOMPARE(*FileHistory::read(versions[1]), QByteArray("first"));
        // Shorter than an image: no checksums to show.
        QVERIFY(!versions[0].checksums.has_value());
        QCOMPARE(versions[0].size, qint64(6));
    }

    void oldestVersionsGoBeyondTheLimit()
    {
        const QString file = FDir->filePath(QStringLiteral("a.hkf"));
        const int saves = FileHistory::MaxVersions + 5;
        for (int i = 0; i < saves; ++i)
            QVERIFY(FHistory.keep(file, QByteArray::number(i), Start.addSecs(i)).ok());
        const QList<HistoryVersion> versions = FHistory.versions(file);
        QCOMPARE(versions.size(), FileHistory::MaxVersions);
        QCOMPARE(*FileHistory::read(versions.first()), QByteArray::number(saves - 1));
        QCOMPARE(*FileHistory::read(versions.last()), QByteArray::number(saves - 100));
        QCOMPARE(QDir(FHistory.folderOf(file)).entryList(QDir::Files).size(),
                 FileHistory::MaxVersions + 1); // and the path
    }

    void oneFileByAnySpelling_data()
    {
        QTest::addColumn<QString>("saved"); // relative to the folder
        QTest::addColumn<QString>("listed");
        QTest::newRow("dot segments") << "m.hkf"
                                      << "sub/../m.hkf";
        QTest::newRow("doubled slash") << "m.hkf"
                                       << "./sub//../m.hkf";
#ifdef Q_OS_WIN
        QTest::newRow("backslashes") << "sub/m.hkf"
                                     << "sub\\m.hkf";
        QTest::newRow("letter case") << "sub/m.hkf"
                                     << "SUB/M.HKF";
        QTest::newRow("drive letter case") << "sub/m.hkf"
                                           << "<drive>sub/m.hkf";
#else
        QTest::newRow("link to the file") << "sub/m.hkf"
                                          << "link.hkf";
#endif
    }

    void oneFileByAnySpelling()
    {
        QFETCH(QString, saved);
        QFETCH(QString, listed);
        QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("sub")));
        const QString savedPath = FDir->filePath(saved);
        QVERIFY(writeAll(savedPath, image(1)));
        QString listedPath = FDir->filePath(listed);
#ifdef Q_OS_WIN
        if (listed.startsWith(QLatin1String("<drive>"))) {
            // The same path with its drive letter in the other case.
            QString other = QDir::toNativeSeparators(FDir->filePath(listed.mid(7)));
            other[0] = other[0].isUpper() ? other[0].toLower() : other[0].toUpper();
            listedPath = other;
        }
#else
        if (listed == QLatin1String("link.hkf"))
            QVERIFY(QFile::link(savedPath, listedPath));
#endif
        QVERIFY(FHistory.keepCurrent(savedPath, Start).ok());
        QCOMPARE(FHistory.versions(listedPath).size(), 1);
        QCOMPARE(FHistory.folderOf(listedPath), FHistory.folderOf(savedPath));
        // Another file is another history.
        QVERIFY(FHistory.versions(FDir->filePath(QStringLiteral("other.hkf"))).isEmpty());
    }

    void nothingToKeep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no file yet") << "new.hkf";
        QTest::newRow("a folder") << "folder.hkf";
    }

    void nothingToKeep()
    {
        QFETCH(QString, name);
        QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("folder.hkf")));
        const QString file = FDir->filePath(name);
        QVERIFY(FHistory.keepCurrent(file, Start).ok());
        QVERIFY(FHistory.versions(file).isEmpty());
        QVERIFY(!QFileInfo::exists(FHistory.folder()));
    }

    void unwritableHistorySaysSo()
    {
        // A file where the data folder should be: no folder can be made in
        // it, whoever runs the test (permissions do not stop root).
        QVERIFY(writeAll(FDir->filePath(QStringLiteral("data")), "in the way"));
        const QString file = FDir->filePath(QStringLiteral("a.hkf"));
        QVERIFY(writeAll(file, image(1)));
        const Expected<> kept = FHistory.keepCurrent(file, Start);
        QVERIFY(!kept.ok());
        QVERIFY2(kept.error().message.contains(QDir::toNativeSeparators(FHistory.folderOf(file))),
                 qPrintable(kept.error().message));
        QCOMPARE(readAll(file), image(1));
        QVERIFY(FHistory.versions(file).isEmpty());
    }

    void fileTooLargeIsNotCopied()
    {
        const QString file = FDir->filePath(QStringLiteral("big.hkf"));
        QVERIFY(writeAll(file, QByteArray(FileHistory::MaxKeptSize + 1, 'x')));
        const Expected<> kept = FHistory.keepCurrent(file, Start);
        QVERIFY(!kept.ok());
        QVERIFY(kept.error().message.contains(QStringLiteral("big.hkf")));
        QVERIFY(FHistory.versions(file).isEmpty());
    }

private:
    std::optional<QTemporaryDir> FDir;
    FileHistory FHistory{QString()};
};

QTEST_GUILESS_MAIN(TestFileHistory)
#include "tst_filehistory.moc"
