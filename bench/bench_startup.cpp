// What the user waits for at start-up: the CPU the program takes from its
// start until the start-up dialog is on the screen, against a bare Qt dialog
// with one Chinese label, each started as a process of its own (this program
// with --child startup or --child bare). Figures: the CPU of each (user and
// system), the ratio, and the wall time until each dialog had painted.
// Offscreen unless QT_QPA_PLATFORM names a platform; under Xvfb
// (tests/run-xvfb.sh) the figures include the X connection.

#include "ConfigMain.h"
#include "Dialogs.h"
#include "InterfaceTranslation.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Ends the process as soon as a dialog has painted itself: what the user
// sees then is the dialog, whatever the program does next.
class EndOnDialogPainted : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QDialog*>(watched))
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

int runChild(int argc, char** argv, bool bare)
{
    QApplication app(argc, argv);
    EndOnDialogPainted end;
    app.installEventFilter(&end);
    if (bare) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("请选择参数的来源"), &dialog));
        dialog.show();
        return QApplication::exec();
    }
    // As the program's main() starts the window, in Chinese.
    QCoreApplication::setApplicationName(QStringLiteral("HMK725Config"));
    hmk::InterfaceTranslation translation(hmk::Language::Chinese);
    hmk::QtDialogs dialogs;
    TfrmConfig window(dialogs, QStringLiteral(HMK_SETTINGS_FILE));
    window.show();
    return QApplication::exec();
}

struct ChildRun
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

ChildRun startChild(const char* mode)
{
    char self[] = "/proc/self/exe";
    char child[] = "--child";
    std::string modeArg(mode);
    char* args[] = {self, child, modeArg.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            std::chrono::duration<double>(end - start).count()};
}

// One start of each per iteration; the time shown is the start-up dialog's
// CPU, the counters hold the means and their ratio.
void BM_StartupDialogAgainstBareDialog(benchmark::State& state)
{
    double bareCpu = 0;
    double startupCpu = 0;
    double bareWall = 0;
    double startupWall = 0;
    for (auto _ : state) {
        const ChildRun bare = startChild("bare");
        const ChildRun startup = startChild("startup");
        if (bare.cpuSeconds <= 0 || startup.cpuSeconds <= 0) {
            state.SkipWithError("a child did not show its dialog");
            return;
        }
        bareCpu += bare.cpuSeconds;
        startupCpu += startup.cpuSeconds;
        bareWall += bare.wallSeconds;
        startupWall += startup.wallSeconds;
        state.SetIterationTime(startup.cpuSeconds);
    }
    const double n = double(state.iterations());
    state.counters["bare_cpu_ms"] = bareCpu / n * 1000;
    state.counters["startup_cpu_ms"] = startupCpu / n * 1000;
    state.counters["cpu_ratio"] = startupCpu / bareCpu;
    state.counters["bare_wall_ms"] = bareWall / n * 1000;
    state.counters["startup_wall_ms"] = startupWall / n * 1000;
}
BENCHMARK(BM_StartupDialogAgainstBareDialog)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, std::strcmp(argv[2], "bare") == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
