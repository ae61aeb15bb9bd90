// Entering the overview, offscreen, with half of the parameters changed:
// the page change that rebuilds the list from the controls with its marks
// (the aim: well under 5 ms), and the same until the window has painted.
// And the overview model alone, filled and marked without a widget.

#include "BenchMain.h"
#include "ConfigMain.h"
#include "PageControl.h"
#include "ScriptedDialogs.h"
#include "bootscreen/BootScreenModel.h"
#include "params/OverviewModel.h"
#include "params/OverviewTable.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

hmk::ParamValues halfChanged(hmk::ParamValues values)
{
    for (int i = 0; i < hmk::ParamCount; i += 2)
        values[i].number += 100000000;
    return values;
}

// From another page to the overview: the page change, which rebuilds the
// list with its marks and filter and shows the page; with `paint`, also
// until the list is laid out and the window has painted.
void switchToOverview(benchmark::State& state, bool paint)
{
    hmk::ScriptedDialogs dialogs;
    TfrmConfig window(dialogs, QStringLiteral(HMK_SETTINGS_FILE));
    window.writeControls(halfChanged(window.readControls()));
    window.show();
    QCoreApplication::processEvents();
    hmk::PageControl* pages = window.pcMain();
    for (auto _ : state) {
        state.PauseTiming();
        pages->setActivePageIndex(hmk::pageIndex(hmk::Page::Technics));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        pages->setActivePageIndex(hmk::pageIndex(hmk::Page::Overview));
        if (paint) {
            QCoreApplication::processEvents();
        } else {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void BM_SwitchToOverview(benchmark::State& state)
{
    switchToOverview(state, false);
}
BENCHMARK(BM_SwitchToOverview)->Unit(benchmark::kMillisecond);

void BM_SwitchToOverviewAndPaint(benchmark::State& state)
{
    switchToOverview(state, true);
}
BENCHMARK(BM_SwitchToOverviewAndPaint)->Unit(benchmark::kMillisecond);

// A new model filled with the 46 rows and marked against the factory
// values, as the first build of the list does.
void BM_OverviewModelWithMarks(benchmark::State& state)
{
    hmk::BootScreenModel boot;
    const hmk::Document factory = hmk::documentOf(hmk::formValues(), boot);
    hmk::Document current = factory;
    current.params = halfChanged(current.params);
    current.boot.style = hmk::ScreenStyle::Picture;
    const QHash<QString, QString> hints;
    for (auto _ : state) {
        hmk::OverviewModel model;
        model.beginRefill();
        for (const hmk::OverviewGroup& group : hmk::overviewGroups())
            model.addGroup(group.headerText());
        for (int i = 0; i < hmk::OverviewRowCount; ++i) {
            const hmk::OverviewRow& row = hmk::overviewRows()[i];
            hmk::OverviewItem item;
            item.name = row.nameText();
            item.value = QStringLiteral("1.5");
            item.source = i;
            model.appendRow(row.group, item);
        }
        model.markRows(current, factory, hints);
        model.endRefill();
        benchmark::DoNotOptimize(model.anyChanged());
    }
}
BENCHMARK(BM_OverviewModelWithMarks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
