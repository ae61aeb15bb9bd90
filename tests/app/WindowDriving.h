#pragma once

// Driving the window in tests as a user does: finding its widgets by name,
// clicking, typing keys and leaving a field; and reading and writing whole
// files for the saved and opened bytes; and the window most of these tests
// drive, with user data of its own.

#include "ConfigMain.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace hmk {

template <typename T> T* child(QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

inline void triggerAction(QWidget& window, const char* name)
{
    child<QAction>(window, name)->trigger();
}

inline void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

inline void keys(QWidget* widget, const QString& text)
{
    // keyClicks knows only ASCII: a Chinese character comes as its text, as
    // an input method delivers it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
    }
}

inline void type(QWidget* edit, const QString& text)
{
    edit->setFocus();
    // Entered by Tab, as a user does, a field's text is all selected.
    static_cast<QLineEdit*>(edit)->selectAll();
    keys(edit, text);
    // Leaving the field runs its exit handling, as a user's Tab does.
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Shown and active, so that focus and its exit handling work as for a user.
inline bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The window of a test: on the test settings file, with scripted dialogs,
// shown and active, its user data (the file history, the presets, the
// settings with the recent files) in a temporary folder of the test's own,
// never the user's. A test class derives from it beside QObject and calls
// startWindow() in init().
class WindowFixture
{
protected:
    // A new folder and a window in it.
    bool startWindow()
    {
        FDir.emplace();
        return FDir->isValid() && openWindow();
    }

    // A new window on the same folder, as when the program is started again.
    bool openWindow()
    {
        QLocale::setDefault(QLocale::c());
        window.reset();
        dialogs = ScriptedDialogs();
        window = std::make_unique<TfrmConfig>(
            dialogs, QStringLiteral(HMK_TEST_DATA_DIR "/app/settings.ini"));
        window->history() = FileHistory(path(QStringLiteral("data/history")));
        window->setPresetFolder(path(QStringLiteral("data/presets")));
        window->setUserSettings(
            std::make_unique<QSettings>(path(QStringLiteral("user.ini")), QSettings::IniFormat));
        return activate(*window);
    }

    void stopWindow() { window.reset(); }

    QString path(const QString& name) const { return FDir->filePath(name); }
    bool makeFolder(const QString& name) const { return QDir(FDir->path()).mkpath(name); }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmConfig> window;

private:
    std::optional<QTemporaryDir> FDir;
};

} // namespace hmk
