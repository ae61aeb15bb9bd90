// One undo and one redo step with the overview shown, offscreen: the
// document put back into the controls and the boot-screen page, the overview
// rebuilt with its marks, the preview drawn (the aim: well under a frame,
// 16 ms). And one write of the recovery file of unsaved edits.

#include "BenchMain.h"
#include "ConfigMain.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"

#include <QApplication>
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

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
