/*
 * Tests THMK725ConfigData, the 4096-byte image behind a .hkf file. It checks how ExportHeadFile,
 * ExportNet and the typed setters place bytes, how SetByIndex and GetByIndex refuse a word outside
 * the image, how boot-screen pixels map to bits, and how SaveToFile behaves when it succeeds or
 * fails. Fields are checked by slicing the raw bytes and comparing them with literal byte strings,
 * so each test pins both the offset and the byte order. The save tests work in a QTemporaryDir and
 * check the written file, the folder listing and the error message. Failures are provoked through
 * missing folders, /dev/full and RLIMIT_FSIZE.
 */
#include "SystemErrors.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "image/CfgHMK725.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <cstring>
#include <memory>
#include <type_traits>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

using hmk::builtImage;
using hmk::readAll;
using hmk::THMK725ConfigData;
using hmk::writeAll;
namespace layout = hmk::layout;

namespace {

// Copies size bytes of the image from offset into a QByteArray that QCOMPARE can print.
QByteArray slice(const THMK725ConfigData& config, int offset, int size)
{
    return config.bytes().mid(offset, size);
}

// Whether AddressSanitizer watches this build (gcc and clang spell it apart).
#if defined(__SANITIZE_ADDRESS__)
#define HMK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HMK_TEST_ASAN 1
#endif
#endif

} // namespace

class TestCfgHMK725 : public QObject
{
    Q_OBJECT

private slots:
    void headerName_data();
    void headerName();
    void headerFlags_data();
    void headerFlags();
    void fieldsAreLittleEndian();
    void storesStyle_data();
    void storesStyle();
    void screenPixel_data();
    void screenPixel();
    void exportNet_data();
    void exportNet();
    void indexOutsideImageIsRefused_data();
    void indexOutsideImageIsRefused();
    void byteFieldsMoveOnlyTheirBytes();
    void sanitizerBuildHasAssertionsOff();

    void freshImageSavesZeros();
    void saveReplacesLongerFile();
    void saveThroughSymbolicLink();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveToFullDevice();
    void saveBeyondFileSizeLimit();
};

void TestCfgHMK725::headerName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");      // configNameFromPath
    QTest::addColumn<QByteArray>("stored"); // ConfigName bytes; empty: keeps the previous

    // The name is the file name up to its first dot, and either separator ends the folder part. A
    // file name without a dot gives an empty name, which leaves the stored ConfigName as it was. A
    // stored name is padded with blanks to 8 bytes or cut at 8 bytes.
    QTest::newRow("plain") << "C:\\cfg\\machine1.hkf"
                           << "machine1" << QByteArray("machine1");
    QTest::newRow("dot in folder") << "D:\\a.b\\test.hkf"
                                   << "test" << QByteArray("test    ");
    QTest::newRow("first dot counts") << "C:\\x\\my.config.hkf"
                                      << "my" << QByteArray("my      ");
    QTest::newRow("long name") << "C:\\x\\longconfigname.hkf"
                               << "longconfigname" << QByteArray("longconf");
    QTest::newRow("only extension") << "C:\\x\\.hkf"
                                    << "" << QByteArray();
    QTest::newRow("no dot") << "C:\\x\\machine1"
                            << "" << QByteArray();
    QTest::newRow("dot only in folder") << "C:\\a.b\\machine1"
                                        << "" << QByteArray();
    QTest::newRow("no folder") << "machine2.hkf"
                               << "machine2" << QByteArray("machine2");
    QTest::newRow("slashes") << "/home/user/cfg/machine1.hkf"
                             << "machine1" << QByteArray("machine1");
    QTest::newRow("slashes, dot in folder") << "/srv/a.b/test.hkf"
                                            << "test" << QByteArray("test    ");
    QTest::newRow("slashes, only extension") << "/tmp/x/.hkf"
                                             << "" << QByteArray();
    QTest::newRow("mixed separators") << "C:/cfg\\sub/unit7.hkf"
                                      << "unit7" << QByteArray("unit7   ");
    // Three double-byte characters take six bytes, so two blanks fill the name to eight. Five
    // characters take ten bytes, of which the first eight are kept.
    QTest::newRow("3 double-byte")
        << QStringLiteral("C:\\x\\调高器.hkf") << QStringLiteral("调高器")
        << QByteArray("\xB5\xF7\xB8\xDF\xC6\xF7  ");
    QTest::newRow("5 double-byte")
        << QStringLiteral("C:\\x\\独立式调高.hkf") << QStringLiteral("独立式调高")
        << QByteArray("\xB6\xC0\xC1\xA2\xCA\xBD\xB5\xF7");
    // The controller has always been given the raw first 8 bytes, even when
    // they end in the first half of a character.
    QTest::newRow("cut inside a character")
        << QStringLiteral("/cfg/a调高器的.hkf") << QStringLiteral("a调高器的")
        << QByteArray("a\xB5\xF7\xB8\xDF\xC6\xF7\xB5");
}

void TestCfgHMK725::headerName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);

    QCOMPARE(hmk::configNameFromPath(path), name);

    THMK725ConfigData config;
    const QByteArray previous("previous");
    // A known name is stored first, so rows whose path gives no name can show that it survives
    // ExportHeadFile.
    config.StorageLogoPixelFonts(layout::ConfigName, previous.constData(), 8);
    config.ExportHeadFile(path, false, false);

    QCOMPARE(slice(config, layout::ConfigName, 8), stored.isEmpty() ? previous : stored);
    // The rest of the header is written whatever the name gives: an image
    // without its product tag would be refused by the controller.
    QCOMPARE(slice(config, layout::ProductName, 8), QByteArray("HMK725  "));
    QCOMPARE(slice(config, layout::FileVersion, 2), QByteArray("\x01\x00", 2));
    // Both flags are false here, so ParamInput is 0 and both Include words are 1.
    QCOMPARE(config.ParamInput(), 0u);
    QCOMPARE(config.IncludeScreen(), 1u);
    QCOMPARE(config.IncludeParam(), 1u);
    // Everything from 0x020 to the end of the header stays zero, its checksum bytes included,
    // because ExportHeadFile stores no checksum.
    QCOMPARE(slice(config, 0x020, 0x200 - 0x020), QByteArray(0x200 - 0x020, '\0'));
}

void TestCfgHMK725::headerFlags_data()
{
    QTest::addColumn<bool>("useDefaultScreen");
    QTest::addColumn<bool>("notEnableParam");
    QTest::addColumn<QString>("path");

    // Two paths, one giving a name and one giving none, times both values of each flag make eight
    // rows.
    for (const QString& path : {QStringLiteral("C:\\a\\name.hkf"), QStringLiteral("C:\\a\\.hkf")}) {
        for (const bool useDefault : {false, true}) {
            for (const bool notEnable : {false, true}) {
                QTest::addRow("%s default=%d notParam=%d", qPrintable(path), useDefault, notEnable)
                    << useDefault << notEnable << path;
            }
        }
    }
}

void TestCfgHMK725::headerFlags()
{
    QFETCH(bool, useDefaultScreen);
    QFETCH(bool, notEnableParam);
    QFETCH(QString, path);

    // Start from the opposite flags: an empty name must not keep them.
    THMK725ConfigData config;
    config.ExportHeadFile("C:\\a\\old.hkf", !useDefaultScreen, !notEnableParam);
    config.ExportHeadFile(path, useDefaultScreen, notEnableParam);
    // The flags are stored inverted: useDefaultScreen true stores IncludeScreen 0, and
    // notEnableParam true stores IncludeParam 0.
    QCOMPARE(config.IncludeScreen(), useDefaultScreen ? 0u : 1u);
    QCOMPARE(config.IncludeParam(), notEnableParam ? 0u : 1u);
}

void TestCfgHMK725::fieldsAreLittleEndian()
{
    THMK725ConfigData config;
    // -1500 as an unsigned 32-bit word is 0xFFFFFA24 (1500 = 0x5DC, 0x10000 - 0x5DC = 0xFA24), so
    // 0x804 must hold 24 FA FF FF. The constant 0x11223344 is written 44 33 22 11 at 0x8B8.
    config.setCyrusCoordinate(quint32(-1500));
    config.setIntegrationConstant(0x11223344);
    QCOMPARE(slice(config, 0x804, 4), QByteArray("\x24\xFA\xFF\xFF"));
    QCOMPARE(slice(config, 0x8B8, 4), QByteArray("\x44\x33\x22\x11"));
    // GetByIndex reads the same word back by raw offset, and the signed cast restores -1500.
    QCOMPARE(config.GetByIndex(0x8B8), 0x11223344u);
    QCOMPARE(qint32(config.CyrusCoordinate()), -1500);
}

void TestCfgHMK725::indexOutsideImageIsRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inside");
    QTest::newRow("first word") << 0 << true;
    // A word is four bytes, so its index must leave room for them: 4092 + 4 = 4096 is the last
    // fit, and 4093 would reach one byte past the end. INT_MAX and INT_MIN are indexes where
    // adding those four bytes would overflow an int.
    QTest::newRow("last word") << 4092 << true;
    QTest::newRow("one byte past") << 4093 << false;
    QTest::newRow("last byte") << 4095 << false;
    QTest::newRow("image size") << 4096 << false;
    QTest::newRow("far beyond") << INT_MAX << false;
    QTest::newRow("before") << -1 << false;
    QTest::newRow("far before") << INT_MIN << false;
}

// On the heap, so that AddressSanitizer sees any byte read or written
// beyond the 4096. Q_ASSERT is off in the sanitizer pass (see
// sanitizerBuildHasAssertionsOff): only the refusal itself guards the image.
void TestCfgHMK725::indexOutsideImageIsRefused()
{
    QFETCH(int, index);
    QFETCH(bool, inside);
    // The copy taken just below is compared byte by byte after the call.
    auto config = std::make_unique<THMK725ConfigData>(builtImage());
    const QByteArray before = config->bytes();
    QCOMPARE(config->SetByIndex(index, 0xA1B2C3D4), inside);
    // A refused read gives 0.
    QCOMPARE(config->GetByIndex(index), inside ? 0xA1B2C3D4u : 0u);
    if (inside) {
        // The word is stored low byte first, and every byte outside index..index+3 equals the copy
        // taken before the call.
        QCOMPARE(slice(*config, index, 4), QByteArray("\xD4\xC3\xB2\xA1"));
        QCOMPARE(config->bytes().left(index), before.left(index));
        QCOMPARE(config->bytes().mid(index + 4), before.mid(index + 4));
    } else {
        // A refused write leaves all 4096 bytes as they were.
        QCOMPARE(config->bytes(), before);
    }
}

void TestCfgHMK725::byteFieldsMoveOnlyTheirBytes()
{
    // These asserts pin the getters' return types: one byte for FileVersion and ParameterCRC2, a
    // byte array for ConfigName and a 32-bit word for ParamInput.
    static_assert(std::is_same_v<decltype(THMK725ConfigData().FileVersion()), quint8>);
    static_assert(std::is_same_v<decltype(THMK725ConfigData().ParameterCRC2()), quint8>);
    static_assert(std::is_same_v<decltype(THMK725ConfigData().ConfigName()), QByteArray>);
    static_assert(std::is_same_v<decltype(THMK725ConfigData().ParamInput()), quint32>);

    auto config = std::make_unique<THMK725ConfigData>();
    // As in the test above, the image lives on the heap so that AddressSanitizer sees a byte
    // written past its end.
    config->setProductName("ABCDEFGHIJ"); // two bytes too many: cut at 8
    config->setFileVersion(7);
    config->setConfigName("xy"); // the other six bytes keep their zeros
    config->setFileCRC1(0x11);
    config->setFileCRC2(0x22);
    config->setParameterCRC1(0x33);
    config->setParameterCRC2(0x44); // the image's last byte

    // The expected image is zero everywhere except the bytes set above, from ProductName at 0x000
    // to ParameterCRC2 at 0xFFF.
    QByteArray expected(layout::ImageSize, '\0');
    expected.replace(0x000, 8, "ABCDEFGH");
    expected[0x008] = 7;
    expected.replace(0x010, 2, "xy");
    expected[0x1FE] = 0x11;
    expected[0x1FF] = 0x22;
    expected[0xFFE] = 0x33;
    expected[0xFFF] = 0x44;
    QCOMPARE(config->bytes(), expected);

    QCOMPARE(config->ProductName(), QByteArray("ABCDEFGH"));
    QCOMPARE(config->FileVersion(), quint8(7));
    QCOMPARE(config->ConfigName(), QByteArray("xy\0\0\0\0\0\0", 8));
    QCOMPARE(config->FileCRC2(), quint8(0x22));
    QCOMPARE(config->ParameterCRC2(), quint8(0x44));
}

// The refusal must hold where Q_ASSERT does not: the sanitizer pass builds
// RelWithDebInfo, in which Qt defines QT_NO_DEBUG. Were it ever a debug
// build, the cases above would prove only the assertion.
void TestCfgHMK725::sanitizerBuildHasAssertionsOff()
{
#ifdef HMK_TEST_ASAN
#ifndef QT_NO_DEBUG
    QFAIL("the AddressSanitizer build has Q_ASSERT on; build it with QT_NO_DEBUG");
#endif
#else
    QSKIP("not an AddressSanitizer build");
#endif
}

void TestCfgHMK725::exportNet_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QByteArray>("stored"); // 0x86C-0x877

    QTest::newRow("factory") << "10.1.1.188"
                             << "255.255.255.0"
                             << "10.1.1.1"
                             << QByteArray("\xBC\x01\x01\x0A"
                                           "\x00\xFF\xFF\xFF"
                                           "\x01\x01\x01\x0A",
                                           12);
    // A trailing dot after the fourth number changes nothing.
    QTest::newRow("trailing dot") << "10.1.1.188."
                                  << "255.255.255.0."
                                  << "10.1.1.1."
                                  << QByteArray("\xBC\x01\x01\x0A"
                                                "\x00\xFF\xFF\xFF"
                                                "\x01\x01\x01\x0A",
                                                12);
    QTest::newRow("extremes") << "0.0.0.0"
                              << "255.255.255.255"
                              << "192.168.100.254"
                              << QByteArray("\x00\x00\x00\x00"
                                            "\xFF\xFF\xFF\xFF"
                                            "\xFE\x64\xA8\xC0",
                                            12);
}

void TestCfgHMK725::exportNet()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QByteArray, stored);

    THMK725ConfigData config;
    // Distinct bit patterns make any write spilling into either word show as a changed value.
    config.setUseLiftUpInput(0xA5A5A5A5);
    config.setNetEnable(0x5A5A5A5A);
    config.ExportNet(ip, mask, gateway);
    QCOMPARE(slice(config, layout::IPAddress, 12), stored);
    // The neighbours are left alone.
    QCOMPARE(config.UseLiftUpInput(), 0xA5A5A5A5u);
    QCOMPARE(config.NetEnable(), 0x5A5A5A5Au);
}

void TestCfgHMK725::freshImageSavesZeros()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("fresh.hkf");
    const THMK725ConfigData config;
    // A fresh image is saved as it is: 4096 zero bytes and no checksums. A zero header sums to
    // 0xE4FF, not 0, so checkImage reports the header checksum.
    QVERIFY(config.SaveToFile(path).ok());
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes, QByteArray(layout::ImageSize, '\0'));
    QCOMPARE(hmk::checkImage(bytes), hmk::ImageCheck::HeaderCrc);
}

void TestCfgHMK725::saveReplacesLongerFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("machine1.hkf");
    // The old file is 10000 bytes, so finding exactly 4096 bytes afterwards shows that its old
    // tail is gone.
    QVERIFY(writeAll(path, QByteArray(10000, 'x')));

    const THMK725ConfigData config = builtImage();
    const hmk::Expected<> status = config.SaveToFile(path);
    QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes.size(), layout::ImageSize);
    QCOMPARE(bytes, config.bytes());
    QCOMPARE(hmk::checkImage(bytes), hmk::ImageCheck::Ok);
    // Hidden entries are listed too, so a leftover temporary file of any name would fail the
    // compare.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"machine1.hkf"});
}

void TestCfgHMK725::saveThroughSymbolicLink()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shell shortcut (.lnk) on Windows, no symbolic link");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("store"));
    const QString target = dir.filePath("store/target.hkf");
    const QString link = dir.filePath("link.hkf");
    const QString linkToLink = dir.filePath("link2.hkf");
    QVERIFY(writeAll(target, "old"));
    // The link targets are relative: link.hkf points into store, and link2.hkf points at link.hkf,
    // making a chain of two.
    QVERIFY(QFile::link("store/target.hkf", link));
    QVERIFY(QFile::link("link.hkf", linkToLink));

    const THMK725ConfigData config = builtImage();
    for (const QString& path : {link, linkToLink}) {
        const hmk::Expected<> status = config.SaveToFile(path);
        QVERIFY2(status.ok(), qPrintable(status.errorMessage()));
        // After each save both names must still be links, so the save wrote through them into
        // target instead of replacing a link with a regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(linkToLink).isSymLink());
        QCOMPARE(readAll(target), config.bytes());
        // Resetting target makes the second pass prove its own write.
        QVERIFY(writeAll(target, "old"));
    }
}

void TestCfgHMK725::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("relativePath"); // under the test folder
    QTest::addColumn<QString>("reason");       // empty: not checked

    // The expected reasons come from systemReason, given a POSIX errno and a Windows code.
    QTest::newRow("missing folder")
        << "missing/new.hkf" << hmk::systemReason(ENOENT, hmk::WinPathNotFound);
    QTest::newRow("parent is a regular file")
        << "old.hkf/new.hkf" << hmk::systemReason(ENOTDIR, hmk::WinPathNotFound);
    // An empty reason is contained in any message, so this row checks only the path.
    QTest::newRow("name is a folder") << "folder" << QString();
}

void TestCfgHMK725::failedSaveKeepsOldFile()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old("old content");
    QVERIFY(writeAll(dir.filePath("old.hkf"), old));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const QString path = dir.filePath(relativePath);
    const hmk::Expected<> status = builtImage().SaveToFile(path);
    QVERIFY(!status.ok());
    // The message names the path with the platform's own separators.
    QVERIFY2(status.error().message.contains(QDir::toNativeSeparators(path)),
             qPrintable(status.errorMessage()));
    QVERIFY2(status.error().message.contains(reason), qPrintable(status.errorMessage()));
    QCOMPARE(readAll(dir.filePath("old.hkf")), old);
    // The unchanged listing and the empty folder show that no partial or temporary file was left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(QDir(dir.filePath("folder")).isEmpty());
}

void TestCfgHMK725::saveToFullDevice()
{
#ifdef Q_OS_WIN
    QSKIP("no /dev/full on Windows");
#endif
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full here");
    // Writes to /dev/full fail with ENOSPC, and the message must carry both the path and the
    // system's text for that error.
    const hmk::Expected<> status = builtImage().SaveToFile("/dev/full");
    QVERIFY(!status.ok());
    QVERIFY2(status.error().message.contains("/dev/full"), qPrintable(status.errorMessage()));
    QVERIFY2(status.error().message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(status.errorMessage()));
}

// A disk that fills up in the middle of the image: the write stops short.
// The file-size limit provokes that even for root, who is not stopped by
// permissions.
void TestCfgHMK725::saveBeyondFileSizeLimit()
{
#ifdef Q_OS_WIN
    QSKIP("no file-size limit (RLIMIT_FSIZE) on Windows");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("machine1.hkf");
    const QByteArray old("old content");
    QVERIFY(writeAll(path, old));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write over the limit fails with EFBIG instead of the signal ending
    // the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 1000 bytes is less than the 4096-byte image, so the save gets partway and then fails.
    limited.rlim_cur = 1000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const hmk::Expected<> status = builtImage().SaveToFile(path);
    // The limit and the handler are restored before any check, because a failing QVERIFY returns
    // at once and would leave them set.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!status.ok());
    QVERIFY2(status.error().message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(status.errorMessage()));
    // The old content survives, and no second file is left in the folder.
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"machine1.hkf"});
#endif
}

void TestCfgHMK725::storesStyle_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("titles");
    QTest::addColumn<bool>("picture");

    // The style is a whole 32-bit word: 0 selects titles, 1 the picture and anything else neither.
    // 0x01000000 is stored 00 00 00 01, which would read as 1 if taken big-endian and as titles if
    // only its low byte were read.
    QTest::newRow("titles") << 0u << true << false;
    QTest::newRow("picture") << 1u << false << true;
    // No style selected saves -1; a damaged image may hold anything.
    QTest::newRow("none selected") << 0xFFFFFFFFu << false << false;
    QTest::newRow("beyond the picture") << 2u << false << false;
    QTest::newRow("picture in the high byte") << 0x01000000u << false << false;
}

void TestCfgHMK725::storesStyle()
{
    QFETCH(quint32, word);
    QFETCH(bool, titles);
    QFETCH(bool, picture);

    THMK725ConfigData config;
    config.setLogoUsePic(word);
    // storesStyle reads the word straight from the raw image bytes.
    QCOMPARE(hmk::storesStyle(config.data().data(), hmk::ScreenStyle::Titles), titles);
    QCOMPARE(hmk::storesStyle(config.data().data(), hmk::ScreenStyle::Picture), picture);
}

void TestCfgHMK725::screenPixel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("bit");

    // Four bands of eight rows from 0x200, one byte a column, the top row
    // of a band in the lowest bit.
    QTest::newRow("top left") << 0 << 0 << 0x200 << 0x01;
    QTest::newRow("top right") << 191 << 0 << 0x2BF << 0x01;
    QTest::newRow("last row of the first band") << 0 << 7 << 0x200 << 0x80;
    QTest::newRow("first row of the second band") << 0 << 8 << 0x2C0 << 0x01;
    // For (5, 13): band 13 / 8 = 1, byte 0x200 + 1 × 192 + 5 = 0x2C5, bit 1 << (13 % 8) = 0x20.
    // With 192 columns a band is 0xC0 bytes, so the four bands end at 0x4FF.
    QTest::newRow("inside the second band") << 5 << 13 << 0x2C5 << 0x20;
    QTest::newRow("first row of the last band") << 100 << 24 << 0x4A4 << 0x01;
    QTest::newRow("bottom right") << 191 << 31 << 0x4FF << 0x80;
}

void TestCfgHMK725::screenPixel()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, offset);
    QFETCH(int, bit);

    const layout::PixelAddress pixel = layout::screenPixel(x, y);
    QCOMPARE(pixel.offset(), offset);
    QCOMPARE(int{pixel.bit}, bit);
    // pixel.byte counts from LogoPixelFonts, while offset() counts from the start of the image.
    QCOMPARE(pixel.byte, offset - layout::LogoPixelFonts);

    // That one bit set, the stored screen has ink there and nowhere else.
    hmk::ImageBytes image{};
    image[offset] = quint8(bit);
    // Every pixel is read, so two pixels sharing one bit, or a wrong bit read for this pixel,
    // would fail.
    for (int row = 0; row < layout::ScreenHeight; ++row) {
        for (int column = 0; column < layout::ScreenWidth; ++column)
            QCOMPARE(hmk::storedInk(image.data(), column, row), column == x && row == y);
    }
}

QTEST_GUILESS_MAIN(TestCfgHMK725)
#include "tst_cfghmk725.moc"
