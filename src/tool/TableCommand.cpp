// hkftool build --table: the core plans every row and writes the files;
// here the options are read and the outcome printed.

#include "ToolSupport.h"
#include "image/SafeFile.h"
#include "params/FileHistory.h"
#include "params/MachineTable.h"

#include <QDir>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace hmk::tool {

namespace {

// Progress is for a person watching; a script reading stderr gets only
// the messages.
bool stderrIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

} // namespace

int buildTable(Context& ctx, const QCommandLineParser& args, const BuildRequest& base,
               const IniFile& settings)
{
    const QString tablePath = args.value(QStringLiteral("table"));
    TableRun run;
    run.base = base;
    run.outDir = args.value(QStringLiteral("out-dir"));
    run.overwrite = args.isSet(QStringLiteral("overwrite"));
    const bool dryRun = args.isSet(QStringLiteral("dry-run"));
    const bool showProgress = stderrIsTerminal();
    const auto progress = [&](const char* doing) {
        return [&ctx, showProgress, doing](int done, int total) {
            if (!showProgress)
                return;
            ctx.err << '\r' << doing << ' ' << done << '/' << total;
            if (done == total)
                ctx.err << '\n';
            ctx.err.flush();
        };
    };
    const Expected<TablePlan> checked =
        checkMachineTable(tablePath, run, settings, progress("checking rows"));
    if (!checked)
        return ctx.fail(BadUsage, checked.error().message);
    const TablePlan& plan = *checked;
    for (const QString& warning : plan.warnings)
        ctx.warn(warning);
    if (!plan.ok()) {
        for (const TableFault& fault : plan.faults)
            ctx.err << "hkftool " << ctx.command << ": " << fault.text(tablePath) << '\n';
        return ctx.fail(
            BadUsage,
            QStringLiteral("nothing written: %1 fault(s) in the table").arg(plan.faults.size()));
    }
    if (dryRun) {
        for (const PlannedFile& file : plan.files)
            ctx.out << (file.replaces ? "replace " : "write ")
                    << QDir::toNativeSeparators(file.path) << '\n';
        return Success;
    }
    FileHistory history;
    QStringList warnings;
    const Expected<> written =
        writeMachineFiles(plan, run.outDir, history, warnings, progress("writing files"));
    for (const QString& warning : warnings)
        ctx.warn(warning);
    if (!written)
        return ctx.fail(BadUsage, written.error().message);
    return Success;
}

} // namespace hmk::tool
