// The window read into a document and filled from one. Putting in the
// document the window holds changes nothing it shows, notes or would save;
// a document put in comes back whole, and the next save writes its image,
// including what the image object kept from earlier saves.

#include "ConfigMain.h"
#include "DocumentState.h"
#include "RandomDocuments.h"
#include "ScriptedDialogs.h"
#include "TestImages.h"
#include "bootscreen/FontList.h"
#include "params/ConfigDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace hmk;

namespace {

// A settings path inside a folder that does not exist, so every window here starts as it would
// with no settings file at all.
const QString NoSettings = QStringLiteral("/nonexistent/HMK725Config.ini");
// The build's test data folder and the literal are joined at compile time; the opened-image row
// reads golden.hkf from it.
const QString DataDir = QStringLiteral(HMK_TEST_DATA_DIR "/tool");

using Setup = std::function<void(TfrmConfig&, ScriptedDialogs&)>;

// Keeps only the candidate faces that installedFaceName resolves to a non-empty name, in the order
// listed, each stored under the resolved name. An empty result skips the titles row's font change
// and fails the round-trip test outright.
QStringList installedFaces()
{
    QStringList faces;
    for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("黑体"),
                                QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")})
        if (!installedFaceName(face).isEmpty())
            faces << installedFaceName(face);
    return faces;
}

// The first difference between two documents, or "".
QString difference(const Document& a, const Document& b)
{
    // Checks the boot screen first, then the name, the kept image and the parameters, in a fixed
    // order. It returns only the first mismatch so a failure names one field; for example, style 1
    // against -1 gives "style: 1 / -1".
    const BootScreenState& x = a.boot;
    const BootScreenState& y = b.boot;
    const auto differs = [](const char* what, const QString& p, const QString& q) {
        return QStringLiteral("%1: %2 / %3").arg(QLatin1String(what), p, q);
    };
    if (x.styleIndex() != y.styleIndex())
        return differs("style", QString::number(x.styleIndex()), QString::number(y.styleIndex()));
    // The two switches are reported together, without their values.
    if (x.useDefaultScreen != y.useDefaultScreen || x.notEnableParam != y.notEnableParam)
        return QStringLiteral("switches differ");
    if (x.mainTitle != y.mainTitle)
        return differs("mainTitle", x.mainTitle, y.mainTitle);
    if (x.subTitle != y.subTitle)
        return differs("subTitle", x.subTitle, y.subTitle);
    if (x.mainFont != y.mainFont || x.mainFace != y.mainFace)
        return differs("main font", x.mainFont + u'/' + x.mainFace, y.mainFont + u'/' + y.mainFace);
    if (x.subFont != y.subFont || x.subFace != y.subFace)
        return differs("sub font", x.subFont + u'/' + x.subFace, y.subFont + u'/' + y.subFace);
    if (x.picture != y.picture)
        return QStringLiteral("picture bytes differ");
    if (a.configName != b.configName)
        return differs("configName", a.configName, b.configName);
    if (a.kept != b.kept)
        return QStringLiteral("kept image object differs");
    // When everything above agrees, the result is the parameters' own first difference, empty when
    // they match too.
    return paramDifference(a.params, b.params);
}

// A path that cannot be opened reads as no bytes rather than failing, so a save that wrote nothing
// shows up as a byte difference.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets a std::function stand in a data column, so QTest::addColumn and QFETCH can carry each row's
// setup lambda.
Q_DECLARE_METATYPE(Setup)

class TestWindowDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void ownDocumentChangesNothing_data();
    void ownDocumentChangesNothing();
    void documentPutInComesBackAndIsSaved();
};

void TestWindowDocument::ownDocumentChangesNothing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::newRow("fresh window") << Setup([](TfrmConfig&, ScriptedDialogs&) {});
    QTest::newRow("golden image opened") << Setup([](TfrmConfig& w, ScriptedDialogs& dialogs) {
        dialogs.openAnswers << DataDir + QStringLiteral("/golden.hkf");
        w.btnOpenFileClick();
    });
    // The bell character in the main title is refused by the boot screen; mainRefused is compared
    // before and after the put-in below.
    QTest::newRow("own titles, a refused character, saved once")
        << Setup([](TfrmConfig& w, ScriptedDialogs& dialogs) {
               BootScreenModel& boot = w.bootScreen();
               boot.setNotEnableParam(false);
               boot.setUseDefaultScreen(false);
               boot.setMainTitle(QStringLiteral("切割\u0007机"));
               const QStringList faces = installedFaces();
               if (!faces.isEmpty()) {
                   boot.setSubFontList(faces.last());
                   boot.cbFontSubChange();
               }
               // Static, so the folder and the saved file outlive the lambda; a local
               // QTemporaryDir would be removed when the call returns.
               static QTemporaryDir dir;
               dialogs.saveAnswers << dir.filePath(QStringLiteral("own.hkf"));
               w.btnSaveClick();
           });
    QTest::newRow("picture style, no style chosen after")
        << Setup([](TfrmConfig& w, ScriptedDialogs&) {
               BootScreenModel& boot = w.bootScreen();
               // Choosing the picture style and giving it bands, then choosing no style, leaves a
               // picture held while no style shows it.
               boot.setStyleIndex(1);
               boot.setPictureBands(QByteArray(layout::LogoPixelFontsSize, '\x3C'));
               boot.setStyleIndex(-1);
           });
}

void TestWindowDocument::ownDocumentChangesNothing()
{
    QFETCH(Setup, setup);
    ScriptedDialogs dialogs;
    TfrmConfig window(dialogs, NoSettings);
    setup(window, dialogs);
    // The setup itself must raise no message, or the snapshots below would start from a failed
    // state.
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));

    const Document before = window.document();
    const DocumentState shownBefore = documentOf(window);
    const QString refusedBefore = window.bootScreen().mainRefused();
    // Puts back the very document the window just gave. What comes out, what is shown and the
    // refused characters must all match the snapshots taken above.
    window.setDocument(before);

    const QString changed = difference(window.document(), before);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    const DocumentState shownAfter = documentOf(window);
    QCOMPARE(shownAfter.caption, shownBefore.caption);
    const QString shown = documentDifference(shownBefore, shownAfter);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(window.bootScreen().mainRefused(), refusedBefore);
}

void TestWindowDocument::documentPutInComesBackAndIsSaved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList faces = installedFaces();
    QVERIFY2(!faces.isEmpty(), "no font to draw titles with");

    // The documents are made on a page of their own, so that each is one a
    // window can hold; one window takes them one after the other.
    RandomDocuments random(2207);
    ScriptedDialogs dialogs;
    TfrmConfig window(dialogs, NoSettings);
    // Value-initialised but never read: n = 0 is even and takes the template's kept image, and n =
    // 1 then gets the image saved for n = 0.
    ImageBytes lastSave{};
    for (int n = 0; n < 24; ++n) {
        BootScreenModel boot;
        boot.setNotEnableParam(random.coin());
        // Gives style -1, 0 or 1. Only style 1 receives a picture of random bytes; the others, on
        // a coin toss, get random titles in installed faces.
        boot.setStyleIndex(random.between(-1, 1));
        if (boot.styleIndex() == 1) {
            QByteArray picture(layout::LogoPixelFontsSize, '\0');
            for (char& c : picture)
                c = char(random.between(0, 255));
            boot.setPictureBands(picture);
        } else if (random.coin()) {
            boot.setUseDefaultScreen(false);
            boot.setMainTitle(random.title());
            boot.setSubTitle(random.title());
            boot.setMainFontList(random.pick(faces));
            boot.cbFontMainChange();
            boot.setSubFontList(random.pick(faces));
            boot.cbFontSubChange();
        }
        Document document = documentOf(random.values(), boot);
        // The name sets both the caption and the saved file; n = 3 gives "wd3" and a caption
        // ending in "--wd3.hkf".
        const QString name = QStringLiteral("wd%1").arg(n);
        document.configName = name;
        // Every other document carries the image of the last save, the
        // others one written by another run.
        document.kept = n % 2 ? lastSave : templateDocument(builtImage().bytes()).kept;

        const QString context = QStringLiteral("document %1: ").arg(n);
        window.setDocument(document);
        const QString back = difference(window.document(), document);
        QVERIFY2(back.isEmpty(), qPrintable(context + back));
        QCOMPARE(window.windowTitle(),
                 translated(ToolTitle) + QStringLiteral("--") + name + QStringLiteral(".hkf"));

        const QString path = dir.filePath(name + QStringLiteral(".hkf"));
        dialogs.saveAnswers << path;
        // Each save is answered with its own path in the temporary folder, so no save overwrites
        // another.
        window.btnSaveClick();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(context + dialogs.messages.join(u'|')));
        const Expected<ImageBytes> expected = documentImage(document);
        QVERIFY(expected);
        const QString bytes = firstDifference(readAll(path), imageByteArray(*expected));
        QVERIFY2(bytes.isEmpty(), qPrintable(context + bytes));
        // Remembered so the next odd document carries exactly the image this save wrote.
        lastSave = *expected;
    }
}

QTEST_MAIN(TestWindowDocument)
#include "tst_windowdocument.moc"
