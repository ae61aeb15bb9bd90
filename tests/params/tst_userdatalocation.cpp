// The folder of the user's own data: the application data location of
// HMK725Config, the same whichever program asks, under %APPDATA% on Windows
// and under the XDG data folder elsewhere.

#include "params/UserDataLocation.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace hmk;

class TestUserDataLocation : public QObject
{
    Q_OBJECT

private slots:
    void folderOfTheApplication_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("the window") << "HMK725Config";
        QTest::newRow("hkftool") << "hkftool";
        QTest::newRow("a test") << "tst_userdatalocation";
    }

    void folderOfTheApplication()
    {
        QFETCH(QString, program);
        const QString savedName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(program);
#ifdef _WIN32
        // The roaming profile's folder, not the local one.
        const QString base = qEnvironmentVariable("APPDATA");
        QVERIFY2(!base.isEmpty(), "APPDATA is not set");
#else
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString base = home.path();
#endif
        const QString folder = userDataFolder();
#ifndef _WIN32
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
#endif
        QCoreApplication::setApplicationName(savedName);

        QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(QDir::fromNativeSeparators(base) +
                                                          QStringLiteral("/HMK725Config")));
    }
};

QTEST_GUILESS_MAIN(TestUserDataLocation)
#include "tst_userdatalocation.moc"
