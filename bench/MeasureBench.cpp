// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the "Messwerte" window adds beside a hot crystal: one second of the
// crystal's time (ten samples and the repaints they ask for) with the plot full,
// at the size it has beside the crystal on a full-HD screen. The "floors" counter
// compares it with the machine's floor, 20 bare full-HD copies a second, taken
// in the same run; it should stay at most 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineSeries>
#include <algorithm>
#include <vector>

#include "Clock.h"
#include "Messwerte.h"
#include "Primitives.h"
#include "ThreadTime.h"
#include "TimeControl.h"

namespace trelvano {
namespace {

using bench::Median;
using bench::ThreadMs;

void BM_MesswerteSecond(benchmark::State& state) {
    TManualClock clock;
    TWorkbenchTime time(clock);
    time.SetManualDrive(true);
    // Counts that wander like a hot crystal's, and a steady stream of pairs.
    int n = 0;
    TMeasureSource source;
    source.Counts = [&] {
        TCarrierCounts c;
        c.Electrons = 300 + (n * 37) % 140;
        c.Holes = 320 + (n * 53) % 130;
        return c;
    };
    source.Temperature = [] { return 20; };
    source.Voltage = [] { return 10; };
    source.Generated = [&] { return std::uint64_t(n) * 7; };
    source.Recombined = [&] { return std::uint64_t(n) * 7; };
    // A current that wanders too, so that its line is redrawn like the others.
    source.SwitchClosed = [] { return true; };
    source.CarriedRound = [&] { return std::int64_t(n) * 3 + (n * 29) % 11; };
    TMesswerteForm w(time, source);
    w.resize(727, 780);  // its half of a tiled full-HD frame
    w.show();
    auto sample = [&] {
        ++n;
        clock.Advance(100);
        w.Sample();
        // The real program paints between the crystal's ticks.
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 10 * static_cast<int>(TMesswerteForm::kPlotSeconds + 10); ++i) sample();

    auto frame = MakeBitmap(1920, 1080, clBlack, 1), back = MakeBitmap(1920, 1080, clBlack, 1);
    std::vector<double> seconds, floors;
    for (auto _ : state) {
        const double a = ThreadMs();
        for (int i = 0; i < 10; ++i) sample();
        seconds.push_back(ThreadMs() - a);
        state.PauseTiming();
        const double b = ThreadMs();
        for (int i = 0; i < 20; ++i) DrawBitmap(frame->Canvas(), TCopyMode::SrcCopy, 0, 0, *back);
        floors.push_back(ThreadMs() - b);
        state.ResumeTiming();
    }
    const double secondMs = Median(seconds), floorMs = Median(floors);
    state.counters["second_ms"] = secondMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["floors"] = secondMs / floorMs;
    state.counters["plot_points"] = w.ElectronSeries->count();
}

BENCHMARK(BM_MesswerteSecond)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace trelvano

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
