// The recovery copy of unsaved edits: its file read back exactly (values a
// save refuses, titles and fonts, the picture, the image object's bytes, the
// file name), what is refused as no recovery, and which files a start-up
// offers: only those whose window no longer runs, the newest first, the
// others kept aside unharmed.

#include "TestFiles.h"
#include "params/ConfigDocument.h"
#include "params/FileHistory.h"
#include "params/Recovery.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

ParamValue& at(Document& d, QStringView name)
{
    return d.params[paramIndex(*findParam(name))];
}

// Everything a recovery carries set away from a fresh window's values.
Recovery sample(const QString& fileName, const QDateTime& written)
{
    Recovery r;
    r.fileName = fileName;
    r.caption = QStringLiteral("HMK725配置文件生成工具--机器七.hkf");
    r.written = written;
    for (int i = 0; i < int(r.document.kept.size()); ++i)
        r.document.kept[i] = quint8(i * 7 + 3);
    r.document.params = formValues();
    at(r.document, u"PunchHeight").number = 4500;
    // The coordinates take negative numbers and the full 32-bit range.
    at(r.document, u"CyrusCoordinate").number = -2147483000;
    at(r.document, u"FollowType").choice = -1;
    // An address a save would refuse is kept as typed.
    at(r.document, u"IPAddress").text = QStringLiteral("10.1..300");
    BootScreenState& b = r.document.boot;
    b.style = ScreenStyle::Picture;
    b.useDefaultScreen = false;
    b.mainTitle = QStringLiteral("调高器 \"7\"");
    b.mainFont = QStringLiteral("黑体");
    b.subTitle = QStringLiteral("Line\\2");
    b.subFont = QString();
    b.mainFace = QStringLiteral("黑体");
    b.subFace = QStringLiteral("Noto Sans");
    b.picture = QByteArray(layout::LogoPixelFontsSize, '\0');
    b.picture[0] = char(0x81);
    b.picture[767] = char(0xff);
    r.document.boot.notEnableParam = true;
    return r;
}

QString firstDifference(const Recovery& a, const Recovery& b)
{
    if (a.fileName != b.fileName)
        return QStringLiteral("fileName");
    if (a.caption != b.caption)
        return QStringLiteral("caption");
    if (a.written != b.written)
        return QStringLiteral("written");
    if (a.document.kept != b.document.kept)
        return QStringLiteral("image");
    if (a.document.boot.notEnableParam != b.document.boot.notEnableParam)
        return QStringLiteral("bootScreenOnly");
    const BootScreenState& x = a.document.boot;
    const BootScreenState& y = b.document.boot;
    if (x.style != y.style || x.useDefaultScreen != y.useDefaultScreen ||
        x.mainTitle != y.mainTitle || x.mainFont != y.mainFont || x.subTitle != y.subTitle ||
        x.subFont != y.subFont || x.mainFace != y.mainFace || x.subFace != y.subFace ||
        x.picture != y.picture)
        return QStringLiteral("boot screen");
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        const ParamValue& p = a.document.params[i];
        const ParamValue& q = b.document.params[i];
        if (p.number != q.number || p.choice != q.choice || p.text != q.text)
            return entry.nameText();
    }
    return {};
}

const QDateTime Noon = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0, 250), Qt::UTC);

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void refused_data();
    void refused();
    void writtenAtomically();
    void offersLeftFilesOnly();
    void newestOffered();
    void keptAside_data();
    void keptAside();
};

void TestRecovery::roundTrip()
{
    const Recovery r = sample(QStringLiteral("/data/机器 7.hkf"), Noon);
    const Expected<Recovery> back = parseRecovery(recoveryBytes(r), QStringLiteral("x.hkr"));
    QVERIFY2(back, qPrintable(back ? QString() : back.error().message));
    QCOMPARE(firstDifference(*back, r), QString());

    // A document never saved names no file.
    const Recovery untitled = sample(QString(), Noon);
    QCOMPARE(parseRecovery(recoveryBytes(untitled), {})->fileName, QString());
}

void TestRecovery::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = recoveryBytes(sample(QStringLiteral("a.hkf"), Noon));
    const auto without = [&good](const char* member) {
        QByteArray b = good;
        const QByteArray key = QByteArray("\"") + member + "\":";
        const int at = int(b.indexOf(key));
        Q_ASSERT(at >= 0);
        b.replace(at + 1, 1, "_");
        return b;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("HMK7\x01\x02");
    QTest::newRow("an image") << QByteArray(4096, '\0');
    QTest::newRow("other format") << QByteArray(good).replace("recovery 1", "recovery 2");
    QTest::newRow("no image") << without("image");
    QTest::newRow("no caption") << without("caption");
    QTest::newRow("no time") << without("written");
    QTest::newRow("no main title") << without("mainTitle");
    QTest::newRow("no switch") << without("bootScreenOnly");
    QTest::newRow("no parameter") << without("PunchHeight");
    QTest::newRow("image too short")
        << QByteArray(good).replace("\"image\": \"", "\"image\": \"AAAA");
    QTest::newRow("number as a number")
        << QByteArray(good).replace("\"PunchHeight\": \"4500\"", "\"PunchHeight\": 4500");
    QTest::newRow("number not a number")
        << QByteArray(good).replace("\"PunchHeight\": \"4500\"", "\"PunchHeight\": \"4.5\"");
    QTest::newRow("choice as text")
        << QByteArray(good).replace("\"FollowType\": -1", "\"FollowType\": \"-1\"");
}

void TestRecovery::refused()
{
    QFETCH(QByteArray, bytes);
    const Expected<Recovery> r = parseRecovery(bytes, QStringLiteral("/tmp/12-1.hkr"));
    QVERIFY(!r);
    QCOMPARE(r.error().file, QStringLiteral("/tmp/12-1.hkr"));
    QVERIFY2(r.error().message.contains(QStringLiteral("12-1.hkr")), qPrintable(r.error().message));
}

void TestRecovery::writtenAtomically()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    RecoveryFile file(folder);
    QVERIFY(!file.exists());
    // The folder is made on the first write.
    QVERIFY(file.write(sample(QStringLiteral("a.hkf"), Noon)));
    const Recovery second = sample(QStringLiteral("b.hkf"), Noon.addSecs(5));
    QVERIFY(file.write(second));
    const Expected<Recovery> read = readRecovery(file.path());
    QVERIFY(read);
    QCOMPARE(firstDifference(*read, second), QString());
    // Nothing but the recovery and its lock: no temporary file is left.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    file.remove();
    QVERIFY(!file.exists());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestRecovery::offersLeftFilesOnly()
{
    QTemporaryDir dir;
    // Nothing to offer in an empty or missing folder.
    QVERIFY(!LeftRecovery::claim(dir.filePath(QStringLiteral("none"))));
    QVERIFY(!LeftRecovery::claim(dir.path()));

    // A running window's file is not offered; once its window is gone it is.
    auto running = std::make_unique<RecoveryFile>(dir.path());
    QVERIFY(running->write(sample(QStringLiteral("a.hkf"), Noon)));
    QVERIFY(!LeftRecovery::claim(dir.path()));
    const QString path = running->path();
    running.reset();
    std::unique_ptr<LeftRecovery> left = LeftRecovery::claim(dir.path());
    QVERIFY(left);
    QCOMPARE(left->path(), path);
    QCOMPARE(left->recovery().fileName, QStringLiteral("a.hkf"));
    // Claimed, it is not offered to a second start-up at the same time.
    QVERIFY(!LeftRecovery::claim(dir.path()));
    // Taken, it is gone.
    left->taken();
    left.reset();
    QVERIFY(!QFile::exists(path));
    QVERIFY(!LeftRecovery::claim(dir.path()));
}

void TestRecovery::newestOffered()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int minutes : {5, 20, 10}) {
        RecoveryFile file(dir.path());
        QVERIFY(file.write(sample(QString::number(minutes), Noon.addSecs(60 * minutes))));
        paths << file.path();
    }
    // A file that is no recovery is put aside, never offered.
    QVERIFY(writeAll(dir.filePath(QStringLiteral("999-1.hkr")), "not a recovery"));
    std::unique_ptr<LeftRecovery> left = LeftRecovery::claim(dir.path());
    QVERIFY(left);
    QCOMPARE(left->recovery().fileName, QStringLiteral("20"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("999-1.hkr"))));
    QCOMPARE(QDir(recoveredFolder(dir.path())).entryList(QDir::Files).size(), 1);
    // The others wait for later start-ups.
    left->taken();
    left.reset();
    QCOMPARE(LeftRecovery::claim(dir.path())->recovery().fileName, QStringLiteral("10"));
}

void TestRecovery::keptAside_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("inHistory");
    QTest::newRow("a file's edits") << true << QStringLiteral("10.1.1.9") << true;
    QTest::newRow("an address a save refuses") << true << QStringLiteral("10.1..300") << false;
    QTest::newRow("never saved") << false << QStringLiteral("10.1.1.9") << false;
}

void TestRecovery::keptAside()
{
    QFETCH(bool, named);
    QFETCH(QString, address);
    QFETCH(bool, inHistory);
    QTemporaryDir dir;
    const QString hkf = dir.filePath(QStringLiteral("机器 7.hkf"));
    Recovery r = sample(named ? hkf : QString(), Noon);
    at(r.document, u"IPAddress").text = address;
    // A full save, which checks the address.
    r.document.boot.notEnableParam = false;
    {
        RecoveryFile file(dir.filePath(QStringLiteral("recovery")));
        QVERIFY(file.write(r));
    }
    std::unique_ptr<LeftRecovery> left =
        LeftRecovery::claim(dir.filePath(QStringLiteral("recovery")));
    QVERIFY(left);
    FileHistory history(dir.filePath(QStringLiteral("history")));
    QVERIFY(left->keep(&history));
    left.reset();
    // Offered no more, and kept whole.
    QVERIFY(!LeftRecovery::claim(dir.filePath(QStringLiteral("recovery"))));
    const QFileInfoList kept =
        QDir(recoveredFolder(dir.filePath(QStringLiteral("recovery")))).entryInfoList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    const Expected<Recovery> read = readRecovery(kept.constFirst().absoluteFilePath());
    QVERIFY(read);
    QCOMPARE(firstDifference(*read, r), QString());
    // In the file's history: the image its save would have written, at the
    // time the edits were last kept.
    const QList<HistoryVersion> versions = history.versions(hkf);
    QCOMPARE(versions.size(), inHistory ? 1 : 0);
    if (inHistory) {
        Document saved = r.document;
        saved.configName = QStringLiteral("机器 7");
        QCOMPARE(*FileHistory::read(versions.constFirst()), imageByteArray(*documentImage(saved)));
        QCOMPARE(versions.constFirst().time, Noon);
    }
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
