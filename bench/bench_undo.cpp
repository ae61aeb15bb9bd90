// One undo and one redo step with the overview shown, offscreen: the
// document put back into the controls and the boot-screen page, the overview
// rebuilt with its marks, the preview drawn (the aim: well under a frame,
// 16 ms). And one write of the recovery file of unsaved edits, and one
// keystroke in a title with the device view shown.

#include "BenchMain.h"
#include "ConfigMain.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {

// A window on the overview with two steps: a value and the main title.
struct EditedWindow
{
    hmk::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    TfrmConfig window{
        dialogs,      QStringLiteral(HMK_SETTINGS_FILE), QString(), nullptr, hmk::Language::Chinese,
        folder.path()};

    EditedWindow()
    {
        window.show();
        auto* punch = static_cast<QLineEdit*>(window.paramControl(*hmk::findParam(u"PunchHeight")));
        punch->setText(QStringLiteral("3.25"));
        emit punch->editingFinished();
        window.pcMain()->setActivePageIndex(hmk::pageIndex(hmk::Page::Overview));
        QCoreApplication::processEvents();
    }
};

void BM_UndoRedoStep(benchmark::State& state)
{
    EditedWindow edited;
    QAction* undo = edited.window.command(hmk::Command::Undo);
    QAction* redo = edited.window.command(hmk::Command::Redo);
    bool back = true;
    for (auto _ : state) {
        (back ? undo : redo)->trigger();
        back = !back;
    }
}
BENCHMARK(BM_UndoRedoStep)->Unit(benchmark::kMillisecond);

void BM_RecoveryWrite(benchmark::State& state)
{
    EditedWindow edited;
    auto* punch =
        static_cast<QLineEdit*>(edited.window.paramControl(*hmk::findParam(u"PunchHeight")));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        punch->setText(QString::number(1 + (n++ % 9)));
        emit punch->editingFinished();
        state.ResumeTiming();
        // The coalescing timer's work: the image built in a copy, the file
        // written atomically.
        edited.window.writeRecovery();
    }
}
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);

// A keystroke in the main title with the device view shown, as the window
// takes it: the title redrawn, and the check that a title being typed is no
// step yet (what the undo hooks add to each keystroke).
void BM_TitleKeystroke(benchmark::State& state)
{
    EditedWindow edited;
    TfrmConfig& window = edited.window;
    window.pcMain()->setActivePageIndex(hmk::pageIndex(hmk::Page::BootScreen));
    window.bootScreen().setUseDefaultScreen(false);
    if (auto* device = window.findChild<QAbstractButton*>(QStringLiteral("rbDeviceView")))
        device->click();
    auto* title = window.findChild<QLineEdit*>(QStringLiteral("edtMainTitle"));
    window.activateWindow();
    title->setFocus();
    title->clear();
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        if (title->text().size() >= 20)
            title->clear();
        const QString letter(QChar(u'A' + n++ % 26));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(title, &press);
        QCoreApplication::processEvents();
        if (!title->text().endsWith(letter)) {
            state.SkipWithError("the title took no key");
            break;
        }
    }
}
BENCHMARK(BM_TitleKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
