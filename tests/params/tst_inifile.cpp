/*
 * Checks IniFile, the reader of the settings file, from loading through parsing to typed values
 * and encodings. load returns an IniFileLoad from which loadedFile gives the file or null; ok()
 * separates a file that is simply absent from one whose read failed with an Error, and
 * requiredSettingsError words both for callers that cannot do without the file. fromBytes parses
 * the text: section and key names match without regard to case, the first of any duplicate wins,
 * and a repeated section carries on the first. ReadInteger, ReadBool and ReadFloat accept a value
 * only when the whole of it parses; otherwise they give the caller's default. Encoding is found
 * per file by its BOM and, without one, line by line, so UTF-8 and code page 936 lines may sit
 * together.
 */
#include "params/IniFile.h"

#include "HeldOpenFile.h"
#include "SystemErrors.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using hmk::IniFile;

namespace {

// The main title of the factory settings in the encodings a settings file
// may come in.
const QString Title = QStringLiteral("HMK725独立式调高器");
// The same title as Title, given as code page 936 bytes; encodings and mixedEncodingsLineByLine
// expect it to read back as Title.
const QByteArray TitleCp936 =
    QByteArray("HMK725") + "\xB6\xC0\xC1\xA2\xCA\xBD\xB5\xF7\xB8\xDF\xC6\xF7";

// Writes each UTF-16 code unit as two bytes, the high byte first when bigEndian; the caller puts
// the BOM in front.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1}
                         : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

} // namespace

// Each _data slot feeds rows to its namesake without that ending.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingOrUnreadableFile_data();
    void missingOrUnreadableFile();
    void readsARegularFile();
    void namesIgnoreCase_data();
    void namesIgnoreCase();
    void firstDuplicateWins();
    void lineSyntax_data();
    void lineSyntax();
    void longValueIsCut();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void readFloat_data();
    void readFloat();
    void encodings_data();
    void encodings();
    void mixedEncodingsLineByLine_data();
    void mixedEncodingsLineByLine();
    void sizeLimit_data();
    void sizeLimit();
    void settingsFileBesideExecutable();
};

// reported false means load is ok() with no file; true means it fails with an Error whose message
// the row checks.
void TestIniFile::missingOrUnreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("reason"); // part of the message; empty: the system's words

    // An empty path and a link whose target is gone count as no file at all, the same as a missing
    // one.
    QTest::newRow("missing") << "missing" << false << QString();
    QTest::newRow("empty path") << "empty" << false << QString();
    QTest::newRow("dangling link") << "dangling" << false << QString();
    QTest::newRow("folder") << "folder" << true << translated(hmk::IsFolderReason);
    // A pipe where the file should be: opening it for reading would wait for
    // a writer forever, so it is refused without being opened.
    QTest::newRow("pipe") << "fifo" << true << translated(hmk::NotRegularFileReason);
    // An empty reason tells the test to expect the system's own words, whatever load put in
    // error.reason.
    QTest::newRow("no permission") << "unreadable" << true << QString();
    // A regular file whose read fails: the kernel gives EIO for the unmapped
    // first page of a process's own memory.
    QTest::newRow("read error") << "ioerror" << true << QString();
#ifdef Q_OS_WIN
    // Windows refuses to open a file another program holds with no sharing.
    QTest::newRow("held open by another program")
        << "held" << true << hmk::systemReason(0, hmk::WinSharingViolation);
#endif
}

void TestIniFile::missingOrUnreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, reported);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(kind + ".ini");
#ifdef Q_OS_WIN
    if (kind == "dangling")
        QSKIP("QFile::link makes a shell shortcut (.lnk) on Windows, no symbolic link");
    if (kind == "fifo")
        QSKIP("no FIFOs on Windows");
    if (kind == "unreadable")
        QSKIP("no read permission to take away on Windows (see the held-open file)");
    if (kind == "ioerror")
        QSKIP("no /proc/self/mem on Windows");
    // held keeps the file open until the end of the test function, so load runs while another
    // handle holds it.
    std::optional<hmk::HeldOpenFile> held;
    if (kind == "held") {
        QVERIFY(hmk::writeAll(path, "[LogoDef]\nUsePic=1\n"));
        held.emplace(path);
        QVERIFY(held->held());
    }
#endif
    // Each kind makes its own obstacle at path; missing needs nothing done.
    if (kind == "empty") {
        path.clear();
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(dir.filePath("gone.ini"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    }
#ifndef Q_OS_WIN
    else if (kind == "fifo") {
        // mkfifo returns 0 once the pipe is made.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "unreadable") {
        // root is skipped because permissions do not stop it reading, so load would succeed.
        if (geteuid() == 0)
            QSKIP("root reads a file without read permission");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[LogoDef]\nUsePic=1\n");
        file.close();
        // Leaving only WriteOwner takes away read permission from the file just written.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    } else if (kind == "ioerror") {
        path = QStringLiteral("/proc/self/mem");
        // Skipped where the path is not a regular file, as the row would then test something else.
        if (!QFileInfo(path).isFile())
            QSKIP("no /proc/self/mem here");
    }
#endif

    const hmk::IniFileLoad load = IniFile::load(path);
    QVERIFY(!hmk::loadedFile(load));
    // ok() is true only for the unreported kinds, while loadedFile is null in every row.
    QCOMPARE(load.ok(), !reported);
    // hkftool cannot do without the file: nothing there is a reason as well.
    QCOMPARE(hmk::requiredSettingsError(load, path),
             QStringLiteral("%1: the settings file cannot be read: %2")
                 .arg(path, reported ? load.error().reason : QStringLiteral("no such file")));
    // An absent file has no Error to inspect, so nothing more is checked.
    if (!reported)
        return;
    const hmk::Error& error = load.error();
    QCOMPARE(error.file, path);
    // The message opens with the path in native separators, which on Windows turns the temporary
    // dir's slashes into backslashes.
    QVERIFY2(error.message.startsWith(
                 QStringLiteral("无法读取设置文件“%1”：").arg(QDir::toNativeSeparators(path))),
             qPrintable(error.message));
    QVERIFY2(!error.reason.isEmpty(), "hkftool needs the reason");
    // The ending is either the row's expected reason or, without one, the system reason load
    // stored.
    if (!reason.isEmpty())
        QVERIFY2(error.message.endsWith(reason), qPrintable(error.message));
    else
        QVERIFY2(error.message.endsWith(error.reason), qPrintable(error.message));
}

void TestIniFile::readsARegularFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString real = dir.filePath("real.ini");
    QFile file(real);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[LogoDef]\nUsePic=1\n");
    file.close();
    const hmk::IniFileLoad ini = IniFile::load(real);
    QVERIFY(hmk::loadedFile(ini));
    // The stored 1 is read rather than the 0 default, which shows the file was parsed.
    QCOMPARE(hmk::loadedFile(ini)->ReadInteger("LogoDef", "UsePic", 0), 1);
    QCOMPARE(hmk::requiredSettingsError(ini, real), QString());
}

void TestIniFile::namesIgnoreCase_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("as written") << "TechnicsDef"
                                << "PunchHeight";
    QTest::newRow("lower") << "technicsdef"
                           << "punchheight";
    QTest::newRow("upper") << "TECHNICSDEF"
                           << "PUNCHHEIGHT";
    QTest::newRow("mixed") << "tEcHnIcSdEf"
                           << "pUnChHeIgHt";
}

void TestIniFile::namesIgnoreCase()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    // The file spells the names in one case, and each row asks in another.
    const IniFile ini = IniFile::fromBytes("[TechnicsDef]\nPunchHeight=7\n");
    QCOMPARE(ini.ReadString(section, key, "none"), QString("7"));
    QVERIFY(ini.hasKey(section, key));
    // Only the case is ignored, not the suffix that tells factory from last.
    QVERIFY(!ini.hasKey("Technics", key));
}

void TestIniFile::firstDuplicateWins()
{
    const IniFile ini = IniFile::fromBytes("[Net]\n"
                                           "IPAddress=10.1.1.188\n"
                                           "ipaddress=192.168.0.1\n"
                                           "[Logo]\n"
                                           "MainTitle=A\n"
                                           "[NET]\n"
                                           "IPADDRESS=172.16.0.1\n"
                                           "Gateway=10.1.1.1\n");
    // Of the three spellings, IPAddress, ipaddress and IPADDRESS in the repeated [NET], the first
    // one read is kept.
    QCOMPARE(ini.ReadString("Net", "IPAddress", {}), QString("10.1.1.188"));
    // A section that comes again carries on the first one.
    QCOMPARE(ini.ReadString("Net", "Gateway", {}), QString("10.1.1.1"));
    // The [Logo] section between the two Net sections is unaffected by the repeat.
    QCOMPARE(ini.ReadString("Logo", "MainTitle", {}), QString("A"));
}

void TestIniFile::lineSyntax_data()
{
    QTest::addColumn<QByteArray>("text");
    // <def> coming back means the key was not found in Logo.
    QTest::addColumn<QString>("expected"); // of Logo/MainTitle, default "<def>"

    QTest::newRow("plain") << QByteArray("[Logo]\nMainTitle=abc\n") << "abc";
    // Blanks and tabs are trimmed around the brackets, the name, the = and the value, while the
    // blank inside "a b" stays.
    QTest::newRow("blanks around")
        << QByteArray("  [ Logo ]  \n \t MainTitle \t=  a b  \t\n") << "a b";
    QTest::newRow("CRLF") << QByteArray("[Logo]\r\nMainTitle=abc\r\n") << "abc";
    QTest::newRow("no final newline") << QByteArray("[Logo]\nMainTitle=abc") << "abc";
    QTest::newRow("inline ; is text") << QByteArray("[Logo]\nMainTitle=a ; b\n") << "a ; b";
    QTest::newRow("second = is text") << QByteArray("[Logo]\nMainTitle=a=b\n") << "a=b";
    QTest::newRow("empty value") << QByteArray("[Logo]\nMainTitle=\n") << "";
    // One pair of matching quotes is removed, and the blanks inside it are kept.
    QTest::newRow("quotes dropped") << QByteArray("[Logo]\nMainTitle=\" a \"\n") << " a ";
    QTest::newRow("single quotes dropped") << QByteArray("[Logo]\nMainTitle='x'\n") << "x";
    QTest::newRow("unmatched quote kept") << QByteArray("[Logo]\nMainTitle=\"x\n") << "\"x";
    QTest::newRow("comment line") << QByteArray("[Logo]\n;MainTitle=hidden\n") << "<def>";
    QTest::newRow("indented comment")
        << QByteArray("[Logo]\n  ; MainTitle=hidden\nMainTitle=shown\n") << "shown";
    // With [Logo] commented out, MainTitle belongs to [Other], so Logo has none.
    QTest::newRow("commented section")
        << QByteArray(";[Logo]\n[Other]\nMainTitle=other\n") << "<def>";
    // A key before the first section belongs to no section and is not found in Logo.
    QTest::newRow("before any section") << QByteArray("MainTitle=x\n[Logo]\n") << "<def>";
    QTest::newRow("line without =") << QByteArray("[Logo]\nMainTitle\n") << "<def>";
    QTest::newRow("blank lines") << QByteArray("\n\n[Logo]\n\n\nMainTitle=abc\n\n") << "abc";
    QTest::newRow("empty file") << QByteArray() << "<def>";
}

void TestIniFile::lineSyntax()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(IniFile::fromBytes(text).ReadString("Logo", "MainTitle", "<def>"), expected);
}

void TestIniFile::longValueIsCut()
{
    // A 3000-character value is cut to its first 2047 characters.
    const QString longValue = QString(3000, QLatin1Char('x'));
    const IniFile ini =
        IniFile::fromBytes("[TechnicsDef]\nPunchHeightHint=" + longValue.toUtf8() + "\nNext=1\n");
    QCOMPARE(ini.ReadString("TechnicsDef", "PunchHeightHint", {}), longValue.left(2047));
    // The long line does not swallow what follows it.
    QCOMPARE(ini.ReadInteger("TechnicsDef", "Next", 0), 1);

    // A character outside the basic plane right at the cut is dropped whole.
    const QString emoji = QStringLiteral("\U0001F600");
    // 2046 ys plus the emoji's two UTF-16 units make 2048, one past the 2047 kept, so the pair
    // goes whole rather than leaving half a surrogate.
    const QString atCut = QString(2046, QLatin1Char('y')) + emoji + "tail";
    const IniFile ini2 = IniFile::fromBytes("[A]\nK=" + atCut.toUtf8() + "\n");
    QCOMPARE(ini2.ReadString("A", "K", {}), QString(2046, QLatin1Char('y')));
}

void TestIniFile::readInteger_data()
{
    // -99 is the default handed to ReadInteger, so expecting it means the value was refused.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected"); // default is -99

    QTest::newRow("decimal") << QByteArray("32") << 32;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("hex 0x20") << QByteArray("0x20") << 32;
    QTest::newRow("hex 0X1f") << QByteArray("0X1f") << 31;
    // Eight hex digits wrap into the 32-bit int, so all ones read as -1, while nine digits
    // (0x100000000) are refused.
    QTest::newRow("hex all ones") << QByteArray("0xFFFFFFFF") << -1;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    // The two ends of the int range are read exactly; 2147483648, one past the top, is refused.
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1);
    // These rows all have something beyond a complete number, so the whole value is refused, not a
    // prefix taken.
    QTest::newRow("trailing text") << QByteArray("12abc") << -99;
    QTest::newRow("decimal point") << QByteArray("1.5") << -99;
    QTest::newRow("inner blank") << QByteArray("1 2") << -99;
    QTest::newRow("word") << QByteArray("true") << -99;
    QTest::newRow("empty") << QByteArray("") << -99;
    QTest::newRow("bare 0x") << QByteArray("0x") << -99;
    QTest::newRow("0x not hex") << QByteArray("0xg1") << -99;
    QTest::newRow("0x then sign") << QByteArray("0x-1") << -99;
    QTest::newRow("0x0x") << QByteArray("0x0x10") << -99;
    QTest::newRow("hex too long") << QByteArray("0x100000000") << -99;
    QTest::newRow("too large") << QByteArray("2147483648") << -99;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    const IniFile ini = IniFile::fromBytes("[ORGDef]\nORGSpeed=" + value + "\n");
    QCOMPARE(ini.ReadInteger("ORGDef", "ORGSpeed", -99), expected);
    // A key that is absent gives the default too.
    QCOMPARE(ini.ReadInteger("ORGDef", "Missing", -99), -99);
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    // Each value is read against both defaults to see whether it parsed: a number gives the same
    // result under either, and anything else gives the default.
    QTest::addColumn<int>("whenDefaultFalse");
    QTest::addColumn<int>("whenDefaultTrue");

    QTest::newRow("0") << QByteArray("0") << 0 << 0;
    QTest::newRow("1") << QByteArray("1") << 1 << 1;
    // Any non-zero number, negative ones included, reads as true.
    QTest::newRow("5") << QByteArray("5") << 1 << 1;
    QTest::newRow("-1") << QByteArray("-1") << 1 << 1;
    QTest::newRow("0x0") << QByteArray("0x0") << 0 << 0;
    QTest::newRow("true") << QByteArray("true") << 0 << 1;
    QTest::newRow("yes") << QByteArray("yes") << 0 << 1;
    QTest::newRow("false") << QByteArray("false") << 0 << 1;
    QTest::newRow("empty") << QByteArray("") << 0 << 1;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(int, whenDefaultFalse);
    QFETCH(int, whenDefaultTrue);
    const IniFile ini = IniFile::fromBytes("[LogoDef]\nNotEnableParam=" + value + "\n");
    QCOMPARE(ini.ReadBool("LogoDef", "NotEnableParam", false), bool(whenDefaultFalse));
    QCOMPARE(ini.ReadBool("LogoDef", "NotEnableParam", true), bool(whenDefaultTrue));
}

void TestIniFile::readFloat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("value");
    // ReadFloat follows the default QLocale, so each row sets one: in C "3,5" is refused, en_US
    // refuses "1,000.5" with its group separator, and de_DE takes "3,5" but refuses "3.5".
    QTest::addColumn<double>("expected"); // default is 3.0

    QTest::newRow("point: 3.5") << "C" << QByteArray("3.5") << 3.5;
    QTest::newRow("point: 3,5") << "C" << QByteArray("3,5") << 3.0;
    QTest::newRow("point: 1,000.5") << "en_US" << QByteArray("1,000.5") << 3.0;
    QTest::newRow("point: integer") << "C" << QByteArray("12") << 12.0;
    QTest::newRow("point: negative") << "C" << QByteArray("-0.25") << -0.25;
    QTest::newRow("point: exponent") << "C" << QByteArray("1.5e3") << 1500.0;
    QTest::newRow("point: exponent E-") << "C" << QByteArray("25E-2") << 0.25;
    QTest::newRow("point: text") << "C" << QByteArray("abc") << 3.0;
    QTest::newRow("point: trailing text") << "C" << QByteArray("3.5mm") << 3.0;
    QTest::newRow("point: empty") << "C" << QByteArray("") << 3.0;
    // inf, nan and hex are refused even though some number parsers accept them.
    QTest::newRow("point: inf") << "C" << QByteArray("inf") << 3.0;
    QTest::newRow("point: nan") << "C" << QByteArray("nan") << 3.0;
    QTest::newRow("point: hex") << "C" << QByteArray("0x20") << 3.0;
    QTest::newRow("comma: 3,5") << "de_DE" << QByteArray("3,5") << 3.5;
    QTest::newRow("comma: 3.5") << "de_DE" << QByteArray("3.5") << 3.0;
}

void TestIniFile::readFloat()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    // The default locale is restored before QCOMPARE, because a failing compare returns at once
    // and would leave the changed locale for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    const IniFile ini = IniFile::fromBytes("[TechnicsDef]\nPunchHeight=" + value + "\n");
    const double read = ini.ReadFloat("TechnicsDef", "PunchHeight", 3.0);
    QLocale::setDefault(saved);
    QCOMPARE(read, expected);
}

void TestIniFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // CRLF line ends here, so each encoding is also read with them.
    const QString text = "[LogoDef]\r\nMainTitle=" + Title + "\r\n";
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // The BOM selects the byte order, and utf16 writes the text in that order.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + utf16(text, false);
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + utf16(text, true);
    // No BOM here, so code page 936 has to be recognised from the bytes themselves.
    QTest::newRow("code page 936") << "[LogoDef]\r\nMainTitle=" + TitleCp936 + "\r\n";
}

void TestIniFile::encodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("HMK725Config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    // load, not fromBytes, so the file path through decoding is the one tested.
    const hmk::IniFileLoad ini = IniFile::load(file.fileName());
    QVERIFY(hmk::loadedFile(ini));
    QCOMPARE(hmk::loadedFile(ini)->ReadString("LogoDef", "MainTitle", {}), Title);
}

// A file edited with a UTF-8 editor after a Windows one (or the other way
// round) holds lines of both encodings; each line keeps its own.
void TestIniFile::mixedEncodingsLineByLine_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray sub = QStringLiteral("副标题").toUtf8();
    // The same subtitle in code page 936 bytes, expected to read back as the UTF-8 one.
    const QByteArray subCp936 = "\xB8\xB1\xB1\xEA\xCC\xE2";
    QTest::newRow("code page 936 line, then UTF-8")
        << "[LogoDef]\r\nMainTitle=" + TitleCp936 + "\r\nSubTitle=" + sub + "\r\n";
    QTest::newRow("UTF-8 line, then code page 936")
        << "[LogoDef]\nSubTitle=" + sub + "\nMainTitle=" + TitleCp936 + "\n";
    // After a UTF-8 BOM the code page 936 line is still read as its own, and the last line has no
    // newline.
    QTest::newRow("UTF-8 BOM, then both")
        << "\xEF\xBB\xBF[LogoDef]\nMainTitle=" + TitleCp936 + "\nSubTitle=" + sub;
    QTest::newRow("code page 936 throughout")
        << "[LogoDef]\nMainTitle=" + TitleCp936 + "\nSubTitle=" + subCp936 + "\n";
}

void TestIniFile::mixedEncodingsLineByLine()
{
    QFETCH(QByteArray, bytes);
    const IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.ReadString("LogoDef", "MainTitle", {}), Title);
    QCOMPARE(ini.ReadString("LogoDef", "SubTitle", {}), QStringLiteral("副标题"));
}

// The settings file is some 20 KB; a file beyond 1 MB is refused with a
// message before it is read, instead of taking memory and time without end.
void TestIniFile::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    // A file of exactly MaxSettingsFileSize is read, while one byte more is refused.
    QTest::newRow("1 MB") << hmk::MaxSettingsFileSize << true;
    QTest::newRow("1 MB and a byte") << hmk::MaxSettingsFileSize + 1 << false;
    // 4 << 30 is 4294967296 bytes, beyond what 32 bits can count.
    QTest::newRow("4 GB") << (qint64(4) << 30) << false;
}

void TestIniFile::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("HMK725Config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The closing ; opens a comment line that the zero bytes added by resize fall into, so the
    // title stays readable in the file that is read.
    file.write("[LogoDef]\nMainTitle=abc\n;");
    // The rest is a comment of zero bytes, left as a hole in the file.
    QVERIFY(file.resize(size));
    file.close();

    const hmk::IniFileLoad load = IniFile::load(file.fileName());
    // loadedFile is non-null exactly for the rows that are read.
    QCOMPARE(hmk::loadedFile(load) != nullptr, read);
    if (read) {
        QCOMPARE(hmk::loadedFile(load)->ReadString("LogoDef", "MainTitle", {}),
                 QStringLiteral("abc"));
        return;
    }
    // The message ends with the translated reason, and error.reason holds the wording with the
    // limit in bytes.
    QVERIFY2(load.error().message.endsWith(translated(hmk::SettingsTooLargeReason)),
             qPrintable(load.error().message));
    QVERIFY2(load.error().reason.contains(QStringLiteral("larger than 1048576 bytes")),
             qPrintable(load.error().reason));
}

void TestIniFile::settingsFileBesideExecutable()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // A Windows program's ".exe" gives way to ".ini"; the Linux test
    // executable has no extension, so ".ini" is appended.
    QCOMPARE(exe.suffix(), QStringLiteral(HMK_EXE_SUFFIX).mid(1));
    // The settings file sits beside the executable under its complete base name: /x/tst_inifile
    // gives /x/tst_inifile.ini, and app.exe gives app.ini.
    QCOMPARE(hmk::settingsFilePath(), exe.absolutePath() + "/" + exe.completeBaseName() + ".ini");
}

// A QCoreApplication without a GUI is enough, and applicationFilePath needs one to exist.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
