#pragma once

// The main() of the benchmarks that draw or build widgets: offscreen unless
// a platform is named, then Google Benchmark's own run.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

template <typename Application> int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
