// A table of machines against single builds: the CPU of one hkftool build
// process per file, next to the CPU per file of one hkftool build --table
// process that builds 500 files from one template. Each is a process of
// its own, as an engineer's script runs it; the CPU is the child's user and
// system time.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Rows = 500;

// The child's CPU in seconds; negative when it failed.
double childCpu(const QStringList& args)
{
    std::vector<std::string> owned{HMK_HKFTOOL};
    for (const QString& arg : args)
        owned.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HMK_HKFTOOL, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QString rowCells(int i)
{
    return QStringList{QStringLiteral("机台%1.hkf").arg(i),
                       QStringLiteral("0"),
                       QStringLiteral("等离子切割机 %1").arg(i),
                       QString::number(0.5 + (i % 90) / 10.0, 'f', 1),
                       QStringLiteral("渐进穿孔"),
                       QStringLiteral("10.1.1.%1").arg(i % 250 + 2)}
        .join(u',');
}

// Per iteration: one single build and one table of 500 rows, each a fresh
// process writing fresh files. The time shown is the table's CPU per file.
void BM_TableAgainstSingleBuild(benchmark::State& state)
{
    QTemporaryDir dir;
    // The file history of these runs only.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    const QString templ = dir.filePath(QStringLiteral("template.hkf"));
    if (childCpu({QStringLiteral("build"), QStringLiteral("-o"), templ}) < 0) {
        state.SkipWithError("hkftool build failed");
        return;
    }
    QFile table(dir.filePath(QStringLiteral("machines.csv")));
    if (!table.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the table");
        return;
    }
    table.write("File,UseDefaultScreen,MainTitle,PunchHeight,FollowType,IPAddress\n");
    for (int i = 0; i < Rows; ++i)
        table.write((rowCells(i) + u'\n').toUtf8());
    table.close();

    double singleCpu = 0;
    double tableCpu = 0;
    int round = 0;
    for (auto _ : state) {
        const QString out = dir.filePath(QStringLiteral("out%1").arg(++round));
        const QStringList single{QStringLiteral("build"),
                                 QStringLiteral("--from"),
                                 templ,
                                 QStringLiteral("-o"),
                                 dir.filePath(QStringLiteral("机台1-%1.hkf").arg(round)),
                                 QStringLiteral("--set"),
                                 QStringLiteral("UseDefaultScreen=0"),
                                 QStringLiteral("--set"),
                                 QStringLiteral("MainTitle=等离子切割机 1"),
                                 QStringLiteral("--set"),
                                 QStringLiteral("PunchHeight=0.6"),
                                 QStringLiteral("--set"),
                                 QStringLiteral("FollowType=渐进穿孔"),
                                 QStringLiteral("--set"),
                                 QStringLiteral("IPAddress=10.1.1.2")};
        const double one = childCpu(single);
        const double all = childCpu({QStringLiteral("build"), QStringLiteral("--from"), templ,
                                     QStringLiteral("--table"), table.fileName(),
                                     QStringLiteral("--out-dir"), out});
        if (one < 0 || all < 0 || QDir(out).entryList(QDir::Files).size() != Rows) {
            state.SkipWithError("a build failed");
            return;
        }
        singleCpu += one;
        tableCpu += all;
        state.SetIterationTime(all / Rows);
    }
    const double n = double(state.iterations());
    state.counters["single_build_cpu_ms"] = singleCpu / n * 1000;
    state.counters["table_cpu_ms_per_file"] = tableCpu / n / Rows * 1000;
    state.counters["table_cpu_ms_total"] = tableCpu / n * 1000;
}
BENCHMARK(BM_TableAgainstSingleBuild)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
