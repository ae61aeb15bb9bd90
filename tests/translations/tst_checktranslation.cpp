// The build's check of the English translation: what it lets pass and what
// it stops the build for.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wraps the message elements in a TS 2.1 document with a single context named Window.
QByteArray tsFile(const QByteArray& messages)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"en_US\">\n<context>\n    <name>Window</name>\n" +
           messages + "</context>\n</TS>\n";
}

// A message with a finished translation, which alone lets the check pass.
const QByteArray Finished =
    "<message><source>保存</source><translation>Save</translation></message>\n";

} // namespace

class TestCheckTranslation : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QByteArray>("messages");
        // 0 means the check passes, 1 that it found texts to fix, and 2 that the file could not be
        // read or parsed.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named"); // a source the failure must name

        QTest::newRow("all finished") << Finished << 0 << QString();
        QTest::newRow("a new text")
            << Finished + "<message><source>打开</source><translation type=\"unfinished\">"
                          "</translation></message>\n"
            << 1 << "打开";
        // The type unfinished fails even when the translation has text.
        QTest::newRow("unfinished though translated")
            << QByteArray("<message><source>打开</source><translation type=\"unfinished\">Open"
                          "</translation></message>\n")
            << 1 << "打开";
        // A translation of whitespace only counts as empty.
        QTest::newRow("finished but empty")
            << QByteArray("<message><source>打开</source><translation>  </translation></message>\n")
            << 1 << "打开";
        // A vanished message fails the check even though it holds a translation.
        QTest::newRow("gone from the sources")
            << Finished + "<message><source>旧文字</source><translation type=\"vanished\">Old"
                          "</translation></message>\n"
            << 1 << "旧文字";
        // The checker writes a newline in a source as a backslash and n, so the failure shows the
        // text on one line.
        QTest::newRow("newline shown escaped")
            << QByteArray(
                   "<message><source>第一行\n第二行</source><translation type=\"unfinished\">"
                   "</translation></message>\n")
            << 1 << "第一行\\n第二行";
        // Malformed XML. It starts with <TS>, so check() writes it as it is and does not wrap it.
        QTest::newRow("not a ts file") << QByteArray("<TS><context>") << 2 << QString();
    }

    void check()
    {
        QFETCH(QByteArray, messages);
        QFETCH(int, exitCode);
        QFETCH(QString, named);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("check_en.ts"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Rows that start with "<TS>" are whole files. All other rows are wrapped by tsFile.
        file.write(messages.startsWith("<TS>") ? messages : tsFile(messages));
        file.close();

        QProcess checker;
        checker.start(QStringLiteral(HMK_CHECK_TRANSLATION), {path});
        QVERIFY(checker.waitForFinished());
        // The checker must exit on its own and not crash, so its exit code can be trusted.
        QCOMPARE(checker.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromUtf8(checker.readAllStandardError());
        // Prints stderr when the exit code does not match.
        QVERIFY2(checker.exitCode() == exitCode, qPrintable(errors));
        if (!named.isEmpty())
            QVERIFY2(errors.contains(named), qPrintable(errors));
    }

    // A file that cannot be opened gives exit code 2, the same as a parse error.
    void missingFileIsAnError()
    {
        QProcess checker;
        checker.start(QStringLiteral(HMK_CHECK_TRANSLATION), {QStringLiteral("/nonexistent/x.ts")});
        QVERIFY(checker.waitForFinished());
        QCOMPARE(checker.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCheckTranslation)
#include "tst_checktranslation.moc"
