// Values given as text from outside the window: a parameter's number, choice
// or address, a switch, a title and its face, the title fields' lock, and a
// template image's values, each refused with the message that names the
// field and what it takes.

#include "EnglishMessages.h"
#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"
#include "params/ConfigBuilder.h"
#include "params/ConfigOpener.h"
#include "params/ValueCheck.h"

#include <QFontDatabase>
#include <QTest>
#include <functional>

using namespace hmk;

namespace {

using ImageEdit = std::function<void(QByteArray&)>;

// Writes the 32-bit value into four bytes from offset, low byte first. For example, 50000 (0xC350)
// becomes 0x50, 0xC3, 0x00, 0x00. The caller must keep offset + 3 inside the image.
void putWord(QByteArray& image, int offset, quint32 value)
{
    // Byte i takes bits 8i to 8i+7, so the least significant byte comes first.
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// The image a fresh window saves with the default boot screen turned off,
// so that its titles count, and with its parameters.
QByteArray freshImage()
{
    BootScreenModel boot;
    boot.setUseDefaultScreen(false);
    boot.setNotEnableParam(false);
    THMK725ConfigData config;
    // formValues() gives the values a fresh window shows, so each row in templateValues_data
    // changes exactly one thing against these defaults. The bytes are read back from config
    // whatever ExportConfig returns.
    ExportConfig(QStringLiteral("fresh.hkf"), formValues(), boot, config);
    return config.bytes();
}

} // namespace

// These declarations let QTest::addColumn and QFETCH keep a std::function and a TitleLock in the
// data table. Without them, those columns do not compile.
Q_DECLARE_METATYPE(ImageEdit)
Q_DECLARE_METATYPE(hmk::TitleLock)

class TestValueCheck : public QObject
{
    Q_OBJECT

private slots:
    // The messages as hkftool prints them.
    void initTestCase() { QVERIFY(installEnglishMessages()); }

    // A row is accepted when error is empty. Then taken is the control's value afterwards, written
    // the way paramValue formats it for the entry's kind.
    void paramValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: taken
        QTest::addColumn<QString>("taken"); // what the control then holds

        // Each message starts with the parameter's name, then its caption in parentheses, then
        // what was wrong with the text.
        const QString punch = QStringLiteral("PunchHeight (穿孔高度): ");
        // Accepted numbers are compared at three decimals through decimalText, so "4.5" becomes
        // "4.500".
        QTest::newRow("number in range") << "PunchHeight"
                                         << "4.5"
                                         << ""
                                         << "4.500";
        // Both ends of the range are inclusive: 10 here and 0.20 in the next row are taken.
        QTest::newRow("number at its top") << "PunchHeight"
                                           << "10"
                                           << ""
                                           << "10.000";
        QTest::newRow("number at its bottom") << "PunchHeight"
                                              << "0.20"
                                              << ""
                                              << "0.200";
        // One hundredth past either end is refused. The message quotes the text as typed and gives
        // the range at the field's two decimals.
        QTest::newRow("number just above")
            << "PunchHeight"
            << "10.01" << punch + "10.01 is outside its range 0.20 to 10.00 mm"
            << "";
        QTest::newRow("number just below")
            << "PunchHeight"
            << "0.19" << punch + "0.19 is outside its range 0.20 to 10.00 mm"
            << "";
        // 4.555 lies inside the range but has a third decimal the field does not show. It is
        // refused, not rounded.
        QTest::newRow("more decimals than shown")
            << "PunchHeight"
            << "4.555"
            << punch + "4.555 has more decimals than the field shows; it takes at most 2 "
                       "decimals in 0.20 to 10.00 mm"
            << "";
        // For a field with no decimals, the message says whole numbers only instead of giving a
        // count of decimals.
        QTest::newRow("decimals in a whole field")
            << "MaxRPM"
            << "100.5"
            << "MaxRPM (转速上限): 100.5 has more decimals than the field shows; it takes whole "
               "numbers only in 100 to 9000 r/min"
            << "";
        // A comma is not taken as a decimal separator. Text that is not a number is quoted in the
        // message.
        QTest::newRow("decimal comma")
            << "PunchHeight"
            << "4,5" << punch + "\"4,5\" is not a number; it takes 0.20 to 10.00 mm"
            << "";
        // Empty text is also "not a number" and shows as "" in the message.
        QTest::newRow("empty number")
            << "PunchHeight"
            << "" << punch + "\"\" is not a number; it takes 0.20 to 10.00 mm"
            << "";
        // A coordinate takes negative values, kept to three decimals like any number.
        QTest::newRow("negative coordinate") << "CyrusCoordinate"
                                             << "-12.5"
                                             << ""
                                             << "-12.500";
        // Values are held in thousandths: 50000 reads as 50.00 and 4555 as 4.555 in
        // templateValues_data. So 2147483.65 mm would be 2147483650, just over the signed 32-bit
        // top of 2147483647, and the two-decimal range stops at 2147483.64.
        QTest::newRow("coordinate beyond 32 bits")
            << "CyrusCoordinate"
            << "2147483.65"
            << "CyrusCoordinate (回中坐标): 2147483.65 is outside its range -2147483.64 to "
               "2147483.64 mm"
            << "";
        // A choice given as an index is stored as that index.
        QTest::newRow("choice by index") << "FollowType"
                                         << "1"
                                         << ""
                                         << "1";
        // A choice given by its caption maps to that caption's index, here 2.
        QTest::newRow("choice by caption") << "FollowType"
                                           << "渐进穿孔"
                                           << ""
                                           << "2";
        // An index past the last one is refused. The message lists every index with its caption.
        QTest::newRow("choice beyond the last")
            << "FollowType"
            << "3"
            << "FollowType (跟随方式): no choice \"3\"; it takes 0 直接切割, 1 分段穿孔, 2 渐进穿孔"
            << "";
        // An address that is accepted is kept as the text given.
        QTest::newRow("address") << "IPAddress"
                                 << "10.1.1.20"
                                 << ""
                                 << "10.1.1.20";
        // An address part may not be 255; the message gives 0-254. A mask part may be 255, as the
        // next row shows.
        QTest::newRow("address part 255")
            << "IPAddress"
            << "10.1.1.255"
            << "IPAddress (IP  地  址): \"10.1.1.255\" is not a valid address; it takes four whole "
               "numbers 0-254 joined by dots"
            << "";
        QTest::newRow("mask part 255") << "SubnetMask"
                                       << "255.255.255.0"
                                       << ""
                                       << "255.255.255.0";
        // A mask with three parts is refused. Its message gives 0-255, the mask's own range for a
        // part.
        QTest::newRow("three parts")
            << "SubnetMask"
            << "255.255.0"
            << "SubnetMask (子网掩码): \"255.255.0\" is not a valid address; it takes four whole "
               "numbers 0-255 joined by dots"
            << "";
    }

    // Checks one text against one catalogue entry. The value starts as the form's default, and
    // checkParamValue returns a message, which is empty when it takes the text.
    void paramValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, taken);

        // The result is dereferenced without a test, so every row's name must be in the catalogue.
        const ParamEntry& entry = *findParam(name);
        ParamValue value = formValues()[paramIndex(entry)];
        // The value before the check is kept to prove that a refused text changes nothing.
        const ParamValue before = value;
        QCOMPARE(checkParamValue(entry, text, value), error);
        if (!error.isEmpty()) {
            // A refused value leaves the control as it was.
            QCOMPARE(value.number, before.number);
            QCOMPARE(value.choice, before.choice);
            QCOMPARE(value.text, before.text);
            return;
        }
        // Each kind is compared through the field it uses: a number at three decimals, a choice as
        // its index, an address as its text.
        switch (entry.kind) {
        case ControlKind::Numeric:
            QCOMPARE(decimalText(value.number, 3), taken);
            break;
        case ControlKind::Choice:
            QCOMPARE(QString::number(value.choice), taken);
            break;
        case ControlKind::Address:
            QCOMPARE(value.text, taken);
            break;
        }
    }

    // taken says whether the text is accepted. on is the value the switch must then hold.
    void switches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("on");

        // Only "1", "true", "0" and "false" are accepted. "2", "yes" and empty text are refused.
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("true") << "true" << true << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("false") << "false" << true << false;
        QTest::newRow("2") << "2" << false << false;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void switches()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(bool, on);

        // The value starts as the opposite of the expected one. An accepted text that left it
        // untouched would then fail the comparison.
        bool value = !on;
        const QString error = checkSwitch(QStringLiteral("NotEnableParam"), text, value);
        QCOMPARE(error.isEmpty(), taken);
        if (taken)
            QCOMPARE(value, on);
        else
            QCOMPARE(error,
                     QStringLiteral("NotEnableParam: \"%1\" is not a switch; it takes 0 or 1")
                         .arg(text));
    }

    // The limit is in bytes: 24 ASCII characters fit. Chinese characters take two bytes each, so
    // 12 fit (24 bytes) and 13 are refused (26 bytes).
    void titles_data()
    {
        QTest::addColumn<QString>("text");
        // The error column holds only part of the message and is matched with contains.
        QTest::addColumn<QString>("error"); // a part of the message; empty: taken

        QTest::newRow("Chinese") << "等离子切割"
                                 << "";
        QTest::newRow("24 ASCII") << QString(24, 'A') << "";
        QTest::newRow("12 Chinese") << QString(12, QChar(0x4E2D)) << "";
        QTest::newRow("25 ASCII") << QString(25, 'A')
                                  << "takes 25 bytes; a title holds at most 24 bytes";
        QTest::newRow("13 Chinese")
            << QString(13, QChar(0x4E2D)) << "takes 26 bytes; a title holds at most 24 bytes";
        // A tab is a control character, and the title refuses it.
        QTest::newRow("control character") << "A\tB"
                                           << "which a title cannot store";
        // This character has no encoding in code page 936, so it is refused even though it is
        // printable.
        QTest::newRow("outside code page 936")
            << QString::fromUcs4(U"A\U0001F600") << "which a title cannot store";
    }

    void titles()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);

        // A refused message must start with the field name and a colon. QVERIFY2 prints the full
        // message when a check fails.
        const QString message = checkTitle(QStringLiteral("MainTitle"), text);
        if (error.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.startsWith(QStringLiteral("MainTitle: ")) && message.contains(error),
                     qPrintable(message));
    }

    void titleFaces()
    {
        // The first installed family is used so the test runs whatever fonts the machine has. With
        // no fonts at all it is skipped.
        const QStringList families = QFontDatabase::families();
        if (families.isEmpty())
            QSKIP("no installed font");
        const QString installed = families.first();
        QCOMPARE(checkTitleFace(QStringLiteral("MainTitleFont"), installed, 40), QString());
        QCOMPARE(checkTitleFace(QStringLiteral("MainTitleFont"), QStringLiteral("NoSuchFace"), 40),
                 QStringLiteral("MainTitleFont: no installed font draws \"NoSuchFace\""));
        // The third argument is the room for the face name. With a room of 1, a real family name
        // is expected to be too long, so the message ends with that limit.
        const QString tooLong = checkTitleFace(QStringLiteral("SubTitleFont"), installed, 1);
        QVERIFY2(tooLong.endsWith(QStringLiteral("; the image holds at most 1")),
                 qPrintable(tooLong));
    }

    // Style 0 draws titles and style 1 is a picture. The lock chosen for each row sets the
    // message, which is empty when the titles are open.
    void titleLocks_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<TitleLock>("lock");
        QTest::addColumn<QString>("message");

        QTest::newRow("titles") << 0 << false << TitleLock::Open << "";
        QTest::newRow("default screen")
            << 0 << true << TitleLock::DefaultScreen
            << "SubTitle: the default boot screen is in use and keeps its titles; add --set "
               "UseDefaultScreen=0";
        // Choosing the picture takes the default screen away with the titles.
        QTest::newRow("picture chosen while the default screen was on")
            << 1 << true << TitleLock::Picture
            << "SubTitle: the boot screen is a picture, its titles cannot be set";
        QTest::newRow("picture") << 1 << false << TitleLock::Picture
                                 << "SubTitle: the boot screen is a picture, its titles cannot "
                                    "be set";
    }

    void titleLocks()
    {
        QFETCH(int, style);
        QFETCH(bool, useDefault);
        QFETCH(TitleLock, lock);
        QFETCH(QString, message);

        BootScreenModel boot;
        boot.setPreviewDrawn(false);
        // The default screen is set before the style. The third row shows that choosing the
        // picture afterwards still gives the Picture lock.
        boot.setUseDefaultScreen(useDefault);
        boot.setStyleIndex(style);
        QCOMPARE(titleLock(boot), lock);
        // The message names the field it refuses. The default-screen message also names the switch
        // that frees the titles, using the --set form.
        QCOMPARE(
            titleLockMessage(lock, QStringLiteral("SubTitle"), QStringLiteral("UseDefaultScreen")),
            message);
    }

    // Each row edits a fresh image. replaced lists the parameters an edit supplies, whose stored
    // values are then not judged. allowOdd lets some out-of-range values through with a warning.
    void templateValues_data()
    {
        QTest::addColumn<ImageEdit>("edit");
        QTest::addColumn<QStringList>("replaced");
        QTest::addColumn<bool>("allowOdd");
        QTest::addColumn<QString>("error");   // empty: taken
        QTest::addColumn<QString>("warning"); // a part of the first warning; empty: none

        // Wraps putWord so a row gives only an offset and a value.
        const auto word = [](int offset, quint32 value) {
            return ImageEdit([=](QByteArray& b) { putWord(b, offset, value); });
        };
        const QString high =
            QStringLiteral("PunchHeight (穿孔高度): 50.00 is outside its range 0.20 to 10.00 mm");

        // The image exactly as saved gives neither an error nor a warning.
        QTest::newRow("as saved") << ImageEdit([](QByteArray&) {}) << QStringList{} << false << ""
                                  << "";
        QTest::newRow("switch 2") << word(layout::IncludeParam, 2) << QStringList{} << false
                                  << "IncludeParam: \"2\" is not a switch; it takes 0 or 1"
                                  << "";
        // allowOdd does not relax switches: 2 stays refused.
        QTest::newRow("style 2 even when allowed")
            << word(layout::LogoUsePic, 2) << QStringList{} << true
            << "LogoUsePic: \"2\" is not a switch; it takes 0 or 1"
            << "";
        // A title length of 25 exceeds the 24-byte room, so it is refused before any title is
        // read.
        QTest::newRow("title length beyond its room")
            << word(layout::Logo2Len, 25) << QStringList{} << false
            << "Logo2Len: 25 bytes is longer than its room of 24 bytes"
            << "";
        // 50000 reads as 50.00 mm, outside 0.20 to 10.00.
        QTest::newRow("number out of range")
            << word(layout::PunchHeight, 50000) << QStringList{} << false << high << "";
        // PunchHeight is listed as replaced, so its stored 50.00 is not judged and nothing is
        // reported.
        QTest::newRow("number out of range replaced by an edit")
            << word(layout::PunchHeight, 50000) << QStringList{"PunchHeight"} << false << ""
            << "";
        // With IncludeParam at 0 the image carries no parameters. Its out-of-range PunchHeight is
        // then not judged.
        QTest::newRow("number out of range, no parameters carried") << ImageEdit([](QByteArray& b) {
            putWord(b, layout::PunchHeight, 50000);
            putWord(b, layout::IncludeParam, 0);
        }) << QStringList{} << false << ""
                                                                    << "";
        // When allowed, the same value is reported as a warning ending in "kept as given" instead
        // of an error.
        QTest::newRow("number out of range allowed")
            << word(layout::PunchHeight, 50000) << QStringList{} << true << ""
            << high + "; kept as given";
        // 4555 is 4.555 mm. Allowed, it is taken as 4.56, rounded to the field's two decimals, and
        // a warning says so.
        QTest::newRow("more decimals allowed")
            << word(layout::PunchHeight, 4555) << QStringList{} << true << ""
            << "; taken as 4.56, rounded as the window rounds a value put into the field";
        // Without allowOdd, a stored choice of 99 is refused. allowedChoiceKeptAsGiven covers the
        // allowed case.
        QTest::newRow("choice beyond the last")
            << word(layout::FollowType, 99) << QStringList{} << false
            << "FollowType (跟随方式): no choice \"99\"; it takes 0 直接切割, 1 分段穿孔, 2 "
               "渐进穿孔"
            << "";
        QTest::newRow("address part 255 even when allowed")
            << ImageEdit([](QByteArray& b) { b[layout::Gateway] = char(0xFF); }) << QStringList{}
            << true
            << "Gateway (网关设置): \"10.1.1.255\" is not a valid address; it takes four whole "
               "numbers 0-254 joined by dots"
            << "";
    }

    // Edits a fresh image and reads its parameters back with RestoreParams. checkTemplateValues
    // then judges the raw bytes and may change the values read. Only the first warning is matched,
    // and only in part.
    void templateValues()
    {
        QFETCH(ImageEdit, edit);
        QFETCH(QStringList, replaced);
        QFETCH(bool, allowOdd);
        QFETCH(QString, error);
        QFETCH(QString, warning);

        QByteArray image = freshImage();
        // The edits write at layout offsets, so the image must have the layout's full size before
        // any edit.
        QCOMPARE(image.size(), layout::ImageSize);
        edit(image);
        // data points into image, which must outlive both calls and must not change while they
        // run.
        const auto* data = reinterpret_cast<const quint8*>(image.constData());
        ParamValues values = RestoreParams(data);
        const TemplateCheck checked = checkTemplateValues(data, replaced, allowOdd, values);
        QCOMPARE(checked.error, error);
        if (warning.isEmpty()) {
            QCOMPARE(checked.warnings, QStringList{});
        } else {
            QVERIFY(!checked.warnings.isEmpty());
            QVERIFY2(checked.warnings.first().contains(warning),
                     qPrintable(checked.warnings.first()));
        }
    }

    // An odd choice let through is saved as it came, not as the last choice
    // that opening the image selected.
    void allowedChoiceKeptAsGiven()
    {
        QByteArray image = freshImage();
        putWord(image, layout::FollowType, 99);
        const auto* data = reinterpret_cast<const quint8*>(image.constData());
        ParamValues values = RestoreParams(data);
        const TemplateCheck checked = checkTemplateValues(data, {}, true, values);
        QCOMPARE(checked.error, QString());
        // checkTemplateValues writes the raw 99 back into the values, whatever choice
        // RestoreParams had selected.
        QCOMPARE(values[paramIndex(*findParam(u"FollowType"))].choice, 99);
        // Exactly one warning is expected, the one for the choice, because nothing else was
        // edited.
        QCOMPARE(checked.warnings.size(), 1);
    }

    // refused names the first refused field and quotes its text. network is the start of the
    // network problem, if any.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("network"); // the start of the problem; empty: none

        QTest::newRow("one network") << "10.1.1.20"
                                     << "255.255.255.0"
                                     << "10.1.1.1"
                                     << ""
                                     << "";
        QTest::newRow("gateway elsewhere") << "10.1.1.20"
                                           << "255.255.255.0"
                                           << "10.1.2.1"
                                           << ""
                                           << "Gateway (网关设置): 10.1.2.1 is ";
        // An address part of 255 is refused, and the result gives the field's name and its quoted
        // text.
        QTest::newRow("address refused") << "10.1.1.255"
                                         << "255.255.255.0"
                                         << "10.1.1.1"
                                         << "IPAddress \"10.1.1.255\""
                                         << "";
        // 256 does not fit in one part, so the mask is refused.
        QTest::newRow("mask refused") << "10.1.1.20"
                                      << "255.255.256.0"
                                      << "10.1.1.1"
                                      << "SubnetMask \"255.255.256.0\""
                                      << "";
    }

    // Sets the three address fields on the form defaults and runs both checks on the same values.
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, refused);
        QFETCH(QString, network);

        ParamValues values = formValues();
        values[paramIndex(*findParam(u"IPAddress"))].text = address;
        values[paramIndex(*findParam(u"SubnetMask"))].text = mask;
        values[paramIndex(*findParam(u"Gateway"))].text = gateway;
        QCOMPARE(refusedAddress(values), refused);
        const QString problem = networkProblem(values);
        if (network.isEmpty())
            QCOMPARE(problem, QString());
        else
            QVERIFY2(problem.startsWith(network), qPrintable(problem));
    }
};

// QTEST_MAIN rather than the GUI-less form, because titleFaces uses QFontDatabase, which needs a
// GUI application.
QTEST_MAIN(TestValueCheck)
#include "tst_valuecheck.moc"
