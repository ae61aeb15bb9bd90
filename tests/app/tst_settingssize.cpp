// A settings file far larger than any settings file: the window refuses it
// through its settings-error path, with one message naming the file and the
// reason, at start-up and for the read-defaults command, instead of reading
// it whole.

#include "ConfigMain.h"
#include "ScriptedDialogs.h"
#include "params/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace hmk;

class TestSettingsSize : public QObject
{
    Q_OBJECT

private slots:
    void tooLargeIsReported_data()
    {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("start-up") << true;
        QTest::newRow("read command") << false;
    }

    void tooLargeIsReported()
    {
        QFETCH(bool, atStartUp);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("HMK725Config.ini"));
        ScriptedDialogs dialogs;
        std::unique_ptr<TfrmConfig> window;
        if (!atStartUp) {
            window = std::make_unique<TfrmConfig>(dialogs, path);
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join(u'|')));
        }
        // Lines of a settings file, then a hole to 2 GB that reads as zeros.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[LogoDef]\nDefaultTitle=0\nMainTitle=abc\n;");
        QVERIFY(file.resize(qint64(2) << 30));
        file.close();

        QElapsedTimer timer;
        timer.start();
        if (atStartUp)
            window = std::make_unique<TfrmConfig>(dialogs, path);
        else
            window->btnReadDefaultClick();
        QVERIFY2(timer.elapsed() < 10000, "the file was read");
        QCOMPARE(dialogs.messages.size(), 1);
        const QString message = dialogs.messages.first();
        QVERIFY2(message.startsWith(
                     QStringLiteral("无法读取设置文件“%1”：").arg(QDir::toNativeSeparators(path))),
                 qPrintable(message));
        QVERIFY2(message.endsWith(translated(SettingsTooLargeReason)), qPrintable(message));
    }
};

QTEST_MAIN(TestSettingsSize)
#include "tst_settingssize.moc"
