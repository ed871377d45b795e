// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the band model window adds beside the hottest crystal on a full-HD
// screen: one second of the crystal's time (twenty ticks, each finding the
// carriers moved, as a frame of the crystal would; the window draws on some of
// them, the fewer the more carriers), at its half of a tiled full-HD frame. The "floors" counter compares it with the machine's floor, 20
// bare full-HD copies a second, taken in the same run; it should stay at most 1.
// At rest the crystal composes no frame, and the window neither works out its
// bands nor draws them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

#include "BandWindow.h"
#include "CrystalView.h"
#include "Fadings.h"
#include "Primitives.h"
#include "Random.h"
#include "ThreadTime.h"
#include "TimeControl.h"

namespace trelvano {
namespace {

using bench::Median;
using bench::ThreadMs;

constexpr int kTemperature = 20, kEffects = 50;

// The crystal at the smallest zoom of a full-HD paint box: the most cells and carriers.
struct HotCrystal {
    TManualClock clock;
    TGitter gitter;
    TElektronen electrons;
    TFadings fadings{clock};
    TCrystalView view;
    TRandom rnd{20};
    std::int64_t frames = 0;  // what the crystal's composed frames count
    HotCrystal() {
        view.CellSize = 16;
        ComputeVisibleRange(view, 1920, 1080);
        const int cols = view.ColMax - view.ColMin, rows = view.RowMax - view.RowMin;
        for (int i = 0; i < cols * rows * kTemperature / 100; ++i) {
            electrons.Add(MakeRealPoint(view.ColMin + rnd.RandReal() * cols, view.RowMin + rnd.RandReal() * rows),
                          MakeRealPoint(rnd.RandReal() * 4 - 2, rnd.RandReal() * 4 - 2));
            gitter.GetAtom(view.ColMin + rnd.RandInt(cols + 1), view.RowMin + rnd.RandInt(rows + 1)).Fehlstelle = i % 4;
        }
        for (int i = 0; i < kEffects; ++i) {
            TAtom& a = gitter.GetAtom(view.ColMin + rnd.RandInt(cols + 1), view.RowMin + rnd.RandInt(rows + 1));
            fadings.AddBreak(a, MakeRealPoint(1.8, -0.2));
        }
    }
    TBands Bands() {
        return CrystalBands({gitter, electrons, fadings, view.ColMin, view.ColMax, view.RowMin, view.RowMax, 10, 6,
                             true, 20, clock.NowMs()});
    }
    TBandsKey Key() const { return {frames}; }
    // What an electron tick does to the picture: every electron moves a little, and the crystal shows it.
    void Move() {
        for (int i = 0; i < electrons.Count(); ++i) electrons.Items(i).Pos.X += rnd.RandReal() * 0.02 - 0.01;
        ++frames;
    }
};

void RunSecond(benchmark::State& state, bool hot) {
    HotCrystal c;
    TWorkbenchTime time(c.clock);
    time.SetManualDrive(true);
    TBandForm w(time, [&c] { return c.Bands(); }, [&c] { return c.Key(); });
    w.resize(952, 1000);  // its half of a tiled full-HD frame
    w.show();
    QCoreApplication::processEvents();
    auto tick = [&] {
        if (hot) c.Move();
        c.clock.Advance(TBandForm::kTickMs);
        time.RunDue();
        QCoreApplication::processEvents();
    };
    tick();
    auto frame = MakeBitmap(1920, 1080, clBlack, 1), back = MakeBitmap(1920, 1080, clBlack, 1);
    std::vector<double> seconds, floors;
    const std::uint64_t drawnBefore = w.PicturesDrawn(), readBefore = w.BandsRead();
    for (auto _ : state) {
        const double a = ThreadMs();
        for (int i = 0; i < 1000 / TBandForm::kTickMs; ++i) tick();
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
    state.counters["electrons"] = static_cast<double>(CountBands(w.Shown()).Electrons);
    state.counters["pictures"] = static_cast<double>(w.PicturesDrawn() - drawnBefore);
    state.counters["bands_read"] = static_cast<double>(w.BandsRead() - readBefore);
    // How much of the box the last picture sent to the screen.
    double changed = 0;
    for (const QRect& r : w.LastChange()) changed += double(r.width()) * r.height();
    state.counters["changed_share"] = changed / (double(w.PaintBox1->width()) * w.PaintBox1->height());
}

void BM_BandSecondHot(benchmark::State& state) { RunSecond(state, true); }
void BM_BandSecondAtRest(benchmark::State& state) { RunSecond(state, false); }

BENCHMARK(BM_BandSecondHot)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BandSecondAtRest)->Unit(benchmark::kMillisecond)->MinTime(3);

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
