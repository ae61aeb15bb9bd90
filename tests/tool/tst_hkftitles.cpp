// hkftool's titles and their faces, run as a process: a title takes what the
// window's title fields take, and a standard Windows face survives a build,
// a rebuild from the image and the report, drawn by its stand-in.

#include "ToolProcess.h"
#include "bootscreen/FontList.h"
#include "image/Codepage.h"
#include "image/ImageLayout.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

// Gives an empty array when the file cannot be opened, so a missing output fails the comparisons
// that follow.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads little-endian: the byte at offset+3 is shifted in first. For example, bytes 0A 00 00 00
// give 10. offset+3 must lie inside the image.
quint32 word(const QByteArray& image, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(image[offset + i]);
    return value;
}

// The main title's face as an image stores it.
QString mainFace(const QByteArray& image)
{
    // The length field gives how many bytes of the name room hold the face; only those bytes are
    // decoded as code page 936.
    const int length = int(word(image, layout::Logo1FontLen));
    return cp936::decode(image.sliced(layout::Logo1FontName, length));
}

} // namespace

class TestHkftoolTitles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Every test runs the built tool, so a missing tool stops the whole test case here.
        QVERIFY2(QFile::exists(Tool), "hkftool is not built");
    }

    void titleCharactersRefused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("named"); // empty: the title is taken

        // Control characters are named by their code point in the error.
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringList{"U+0009"};
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringList{"U+000A"};
        // 한 and 😀 have no code page 936 form and must be named in the error, while "Café€" is
        // stored, as the next row shows.
        QTest::newRow("outside code page 936")
            << QStringLiteral("Café€한😀") << QStringList{QStringLiteral("한"), QStringLiteral("😀")};
        QTest::newRow("all stored") << QStringLiteral("Café€") << QStringList();
    }

    void titleCharactersRefused()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, named);
        // Both title fields are held to the same rule; each field's name must appear in its own
        // error.
        for (const char* field : {"MainTitle", "SubTitle"}) {
            const QString out = path(QStringLiteral("titled.hkf"));
            QFile::remove(out);
            const Run run = hkftool({"build", "-o", out, "--set", "UseDefaultScreen=0", "--set",
                                     QStringLiteral("%1=%2").arg(QLatin1String(field), title)});
            if (named.isEmpty()) {
                QVERIFY2(run.status == 0, qPrintable(run.err));
                continue;
            }
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(QLatin1String(field)), qPrintable(run.err));
            for (const QString& name : named)
                QVERIFY2(run.err.contains(name), qPrintable(run.err));
            // A refused build leaves no output file.
            QVERIFY(!QFile::exists(out));
        }
    }

    void windowsFaceSurvives_data()
    {
        QTest::addColumn<QString>("face");
        // One row for each face the title fields offer, with the face as the row name, plus two
        // more names.
        for (const QString& face : offeredFaceNames())
            QTest::newRow(qPrintable(face)) << face;
        QTest::newRow("KaiTi") << QStringLiteral("KaiTi");
        QTest::newRow("Microsoft YaHei") << QStringLiteral("Microsoft YaHei");
    }

    // Built with the face, rebuilt from the image: the name is what both
    // images store, and the report names the face and its stand-in.
    void windowsFaceSurvives()
    {
        QFETCH(QString, face);
        const QString source = path(QStringLiteral("source.hkf"));
        const QString rebuilt = path(QStringLiteral("rebuilt.hkf"));
        // Removed so that both files compared below come from this row's builds.
        QFile::remove(source);
        QFile::remove(rebuilt);
        const Run built = hkftool({"build", "-o", source, "--set", "UseDefaultScreen=0", "--set",
                                   "MainTitle=切割", "--set", "MainTitleFont=" + face});
        QVERIFY2(built.status == 0, qPrintable(built.err));
        QCOMPARE(mainFace(readAll(source)), face);

        const Run again = hkftool({"build", "--from", source, "-o", rebuilt});
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QCOMPARE(mainFace(readAll(rebuilt)), face);
        // The stored title strips must match byte for byte, so rebuilding from the image keeps the
        // drawn title as well as the name.
        QCOMPARE(readAll(rebuilt).sliced(layout::MainTitleStrip, layout::TitleStripSize),
                 readAll(source).sliced(layout::MainTitleStrip, layout::TitleStripSize));

        // The build checks above have already run when the report part is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        const QString pdf = path(QStringLiteral("source.pdf"));
        const Run report = hkftool({"report", source, "-o", pdf});
        QVERIFY2(report.status == 0, qPrintable(report.err));
        QProcess process;
        // "-" makes pdftotext write the text to standard output.
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        // simplified() turns line breaks and runs of spaces into single spaces, so a two-word face
        // such as Microsoft YaHei is still found if the PDF breaks it across lines.
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(face), qPrintable(text));
        // The report must name both the stored face and the family it is drawn with.
        QVERIFY2(text.contains(standInFamily(face)), qPrintable(text));
    }
};

// Unlike the GUI-less main of the preset test, this creates a GUI application object.
QTEST_MAIN(TestHkftoolTitles)
#include "tst_hkftitles.moc"
