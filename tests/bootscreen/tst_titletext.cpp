// The byte rules of the title fields: cut, centring pad and key rule, all
// counted in code page 936 bytes (a Chinese character is two).

#include "bootscreen/BootScreenModel.h"
#include "image/Codepage.h"

#include <QTest>

using namespace hmk;

// Each private slot ending in _data fills a table. QTest runs the slot of the same name without
// the suffix once per row of that table, and that slot fetches the columns by name.
class TitleTextTest : public QObject
{
    Q_OBJECT
private slots:
    void centerTitle_data();
    void centerTitle();
    void truncateTitle_data();
    void truncateTitle();
    void keyRule_data();
    void keyRule();
    void committedText_data();
    void committedText();
    void refusedCharacters_data();
    void refusedCharacters();
};

void TitleTextTest::centerTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("back");

    QTest::newRow("empty: 24 spaces") << QString() << 12 << 12;
    QTest::newRow("3 bytes: odd gap, extra space behind") << QStringLiteral("ABC") << 10 << 11;
    // 21 bytes leave a gap of 3: the smaller half, 1, goes in front and the other 2 behind, just
    // as ABC's gap of 21 splits into 10 and 11.
    QTest::newRow("21 bytes") << QString(21, QLatin1Char('x')) << 1 << 2;
    QTest::newRow("22 bytes") << QString(22, QLatin1Char('x')) << 1 << 1;
    QTest::newRow("23 bytes: still one space in front") << QString(23, QLatin1Char('x')) << 1 << 2;
    QTest::newRow("24 bytes: unchanged") << QString(24, QLatin1Char('x')) << 0 << 0;
    // Three characters take 6 bytes, which leaves 18 to split evenly, 9 and 9.
    QTest::newRow("Chinese counts two bytes each") << QStringLiteral("调高器") << 9 << 9;
}

void TitleTextTest::centerTitle()
{
    QFETCH(QString, title);
    QFETCH(int, front);
    QFETCH(int, back);
    // Building the expected text from the two pad counts lets each row give only numbers. The
    // whole string is compared, so a space added anywhere else fails the row.
    const QString expected =
        QString(front, QLatin1Char(' ')) + title + QString(back, QLatin1Char(' '));
    QCOMPARE(CenterTitle(title), expected);
}

void TitleTextTest::truncateTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The default title comes back unchanged, so it already fits within the 24 bytes.
    QTest::newRow("within the limit") << DefaultMainTitle << DefaultMainTitle;
    QTest::newRow("exactly 24") << QString(24, QLatin1Char('a')) << QString(24, QLatin1Char('a'));
    QTest::newRow("25 ASCII") << QString(25, QLatin1Char('a')) << QString(24, QLatin1Char('a'));
    // 13 characters take 26 bytes, and 12 of them take exactly 24.
    QTest::newRow("13 Chinese") << QString(13, QChar(u'调')) << QString(12, QChar(u'调'));
    // The cut would split the character at bytes 24-25: it goes whole, so
    // no replacement sign or half character ever reaches the image.
    QTest::newRow("split character dropped")
        << QString(23, QLatin1Char('a')) + QStringLiteral("调") << QString(23, QLatin1Char('a'));
}

void TitleTextTest::truncateTitle()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString cut = TruncateTitle(text, 24);
    QCOMPARE(cut, expected);
    // This is checked apart from the expected text, so every row also proves that the cut never
    // passes the limit.
    QVERIFY(cp936::byteCount(cut) <= 24);
}

void TitleTextTest::keyRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");

    const QString full(24, QLatin1Char('a'));
    // The rule looks at the bytes already typed, not at the width of the key. Below 24 bytes any
    // printable key goes in; at 24 bytes none does.
    QTest::newRow("24th ASCII character") << QString(23, QLatin1Char('a')) << int('b') << true;
    QTest::newRow("25th ASCII character") << full << int('b') << false;
    // 23 bytes plus this two-byte character make 25, and the key is still accepted because the
    // text was below 24 when it came.
    QTest::newRow("Chinese character at 23 bytes")
        << QString(23, QLatin1Char('a')) << int(u'调') << true;
    QTest::newRow("Chinese character at 24 bytes")
        << QString(12, QChar(u'调')) << int(u'调') << false;
    QTest::newRow("space is printable") << full << int(' ') << false;
    // Keys 8, 22 and 3 are Backspace, Ctrl+V and Ctrl+C. Of these, only the paste, which adds
    // text, is held back at 24 bytes.
    QTest::newRow("Backspace in a full field") << full << 8 << true;
    QTest::newRow("Ctrl+V in a full field") << full << 22 << false;
    QTest::newRow("Ctrl+V below 24 bytes") << QString(23, QLatin1Char('a')) << 22 << true;
    QTest::newRow("Ctrl+C in a full field") << full << 3 << true;
}

void TitleTextTest::keyRule()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    // Every key in these rows, 调 included, fits in one UTF-16 unit, so narrowing it to char16_t
    // loses nothing.
    QCOMPARE(titleKeyAccepted(text, char16_t(key)), accepted);
}

void TitleTextTest::committedText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("taken");

    const QString a23(23, QLatin1Char('a'));
    const QString a22(22, QLatin1Char('a'));
    const QString full(24, QLatin1Char('a'));
    QTest::newRow("full title takes nothing") << full << full << "调高"
                                              << "";
    QTest::newRow("at 23 bytes one character of any width") << a23 << a23 << "调高"
                                                            << "调";
    QTest::newRow("ASCII up to 24 bytes") << a22 << a22 << "xyz"
                                          << "xy";
    // 22 bytes plus x make 23, still below 24, so 调 goes in and brings the count to 25. 高 then
    // meets 25 and is refused, as each later character is once the count is at 24 or more.
    QTest::newRow("at 22 bytes a second character may pass 24") << a22 << a22 << "x调高"
                                                                << "x调";
    QTest::newRow("empty title takes a long commit") << QString() << QString() << "等离子切割"
                                                     << "等离子切割";
    // The selection counts for the first character only, as for a key.
    QTest::newRow("selection replaced by the first character")
        << full << QString(20, QLatin1Char('a')) << "调高器"
        << "";
    // The first character is judged against before, which is 23 bytes and below 24, so it is
    // taken. After that the count is kept plus what was taken: 20 + 2 = 22 lets 高 in, and 24
    // refuses 器.
    QTest::newRow("selection in a title below 24 bytes")
        << a23 << QString(20, QLatin1Char('a')) << "调高器"
        << "调高";
    QTest::newRow("control characters dropped") << QString() << QString() << "a\tb\nc"
                                                << "abc";
    // Passed on for the title to drop and name, taking none of its bytes.
    QTest::newRow("refused characters take no bytes") << a23 << a23 << "😀한调"
                                                      << "😀한调";
    // At 24 bytes 调 is refused, but 😀 still passes because it takes no bytes.
    QTest::newRow("refused characters at 24 bytes") << full << full << "😀调"
                                                    << "😀";
}

void TitleTextTest::committedText()
{
    QFETCH(QString, before);
    QFETCH(QString, kept);
    QFETCH(QString, committed);
    QFETCH(QString, taken);
    QCOMPARE(titleCommitAccepted(before, kept, committed), taken);
}

void TitleTextTest::refusedCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("names"); // of the refused characters, as messages name them

    // é and € are in code page 936 (the euro sign as the single byte 0x80).
    QTest::newRow("Korean and an emoji")
        << QStringLiteral("Café€한😀") << QStringLiteral("Café€") << QStringLiteral("한😀")
        << QStringList{QStringLiteral("한"), QStringLiteral("😀")};
    // Characters with no visible shape are named by code point, as U+ and four hexadecimal digits;
    // printable ones are named by themselves.
    QTest::newRow("control characters")
        << QStringLiteral("a\tb\nc\x7f") << QStringLiteral("abc") << QStringLiteral("\t\n\x7f")
        << QStringList{"U+0009", "U+000A", "U+007F"};
    // The refused text lists each character once, in the order it first appears.
    QTest::newRow("each refused character once")
        << QStringLiteral("한a한b😀😀") << QStringLiteral("ab") << QStringLiteral("한😀")
        << QStringList{QStringLiteral("한"), QStringLiteral("😀")};
    QTest::newRow("the replacement sign of an undecodable byte")
        << QStringLiteral("x\uFFFD") << QStringLiteral("x") << QStringLiteral("\uFFFD")
        << QStringList{"U+FFFD"};
    QTest::newRow("everything stored")
        << DefaultMainTitle << DefaultMainTitle << QString() << QStringList();
    QTest::newRow("empty") << QString() << QString() << QString() << QStringList();
}

void TitleTextTest::refusedCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    QFETCH(QStringList, names);
    const TitleCharacters split = titleCharacters(text);
    QCOMPARE(split.kept, kept);
    QCOMPARE(split.refused, refused);
    QStringList named;
    // toUcs4 joins the surrogate pair of 😀 into one code point, so it gets one name, not two.
    for (const char32_t c : refused.toUcs4())
        named << characterName(c);
    QCOMPARE(named, names);
    // What is kept is stored as it is.
    QCOMPARE(cp936::decode(cp936::encode(kept)), kept);
}

// The test needs only QCoreApplication, so no widgets or display are set up.
QTEST_GUILESS_MAIN(TitleTextTest)
#include "tst_titletext.moc"
