// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One electron tick and one hole sweep of the crystal window at full-HD and 4K
// paint boxes, at the smallest zoom (16-pixel cells), temperature 20 in
// equilibrium, with the real message pause and real cell drawing.
// The electron tick runs with the electron grid and with the all-pairs sum
// (the reference); both must give bit-identical electrons, which main checks
// before the benchmarks run. Targets: the grid tick at least 20 times faster
// than the all-pairs tick; a 4K hole sweep well under its 20 ms interval.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <bit>
#include <cstdio>
#include <memory>

#include "Controls.h"
#include "CrystalPicture.h"
#include "CrystalView.h"
#include "Primitives.h"
#include "Simulation.h"

namespace trelvano {
namespace {

constexpr int kCell = 16, kTemperature = 20, kSpeed = 6;

struct Crystal {
    TManualClock clock;
    TGitter gitter;
    TElektronen electrons;
    THalbleiterGraphics graphics;
    TFadings fadings{clock};
    std::unique_ptr<TBitmap> back, frame;
    TCrystalView view;
    TSimControls controls;
    TSimulation sim;
    TRandom random{20};

    Crystal(int w, int h) {
        back = MakeBitmap(w, h, clBlack);
        frame = MakeBitmap(w, h, clBlack);
        view.CellSize = kCell;
        ComputeVisibleRange(view, w, h);
        graphics.SetSize(kCell);
        TCrystalScene s = Scene();
        for (int x = view.ColMin; x <= view.ColMax; ++x)
            for (int y = view.RowMin; y <= view.RowMax; ++y) ZelleZeichnen(s, x, y, false);
        controls.Temperature = kTemperature;
        controls.Speed = kSpeed;
        controls.Voltage = 4;
        controls.Range = {view.ColMin, view.ColMax, view.RowMin, view.RowMax};
        // Into equilibrium: bonds break up to the wanted carriers, electrons and holes meet.
        TNoPause pause;
        for (int i = 0; i < 40; ++i) {
            ElectronTick(pause);
            EndEffects();
            sim.LueckenTick(World(), Services(pause));
        }
    }
    TCrystalScene Scene() {
        return {gitter, electrons, graphics, fadings, *back, *frame, view.CellSize, view.OriginX, view.OriginY};
    }
    TSimWorld World() {
        return {&gitter, &electrons, &fadings,
                [this](std::int32_t x, std::int32_t y) {
                    TCrystalScene s = Scene();
                    ZelleZeichnen(s, x, y, false);
                },
                controls};
    }
    TSimServices Services(IMessagePause& pause) { return {random, pause, [] { return false; }, nullptr}; }
    void ElectronTick(IMessagePause& pause) { sim.ElektronTick(World(), Services(pause)); }
    // The frames would end the effects after 1.67 s; here at once.
    void EndEffects() {
        clock.Advance(2000);
        TCrystalScene s = Scene();
        for (int i = fadings.Count() - 1; i >= 0; --i)
            EndFading(fadings, i, electrons, [&s](std::int32_t x, std::int32_t y) { ZelleZeichnen(s, x, y, true); });
    }
};

void Label(benchmark::State& state, const Crystal& c) {
    state.counters["electrons"] = c.electrons.Count();
    state.counters["cells"] = (c.view.ColMax - c.view.ColMin + 1) * (c.view.RowMax - c.view.RowMin + 1);
}

void BM_ElectronTick(benchmark::State& state) {
    Crystal c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    c.sim.UseElectronGrid = state.range(2) != 0;
    TQtMessagePause pause;
    for (auto _ : state) {
        c.ElectronTick(pause);
        state.PauseTiming();
        c.EndEffects();
        state.ResumeTiming();
    }
    Label(state, c);
}

void BM_HoleSweep(benchmark::State& state) {
    Crystal c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TQtMessagePause pause;
    for (auto _ : state) c.sim.LueckenTick(c.World(), c.Services(pause));
    Label(state, c);
}

BENCHMARK(BM_ElectronTick)
    ->ArgNames({"w", "h", "grid"})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoleSweep)->ArgNames({"w", "h"})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// Ticks with the grid and with the all-pairs sum from the same state and seed
// must leave every electron with the same bits.
bool SameElectronsBothWays(int w, int h, int ticks) {
    Crystal fast(w, h), slow(w, h);
    slow.sim.UseElectronGrid = false;
    TNoPause pause;
    for (int t = 0; t < ticks; ++t) {
        fast.ElectronTick(pause);
        slow.ElectronTick(pause);
        fast.EndEffects();
        slow.EndEffects();
        if (fast.electrons.Count() != slow.electrons.Count()) return false;
        for (int i = 0; i < fast.electrons.Count(); ++i) {
            const TElektron &a = fast.electrons.Items(i), &b = slow.electrons.Items(i);
            for (const auto& [x, y] : {std::pair{a.Pos.X, b.Pos.X}, {a.Pos.Y, b.Pos.Y}, {a.Vel.X, b.Vel.X},
                                       {a.Vel.Y, b.Vel.Y}})
                if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y)) return false;
        }
    }
    std::printf("identical electrons after %d ticks at %dx%d: %d electrons\n", ticks, w, h,
                fast.electrons.Count());
    return true;
}

}  // namespace
}  // namespace trelvano

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!trelvano::SameElectronsBothWays(1920, 1080, 3)) {
        std::fprintf(stderr, "the electron grid changed the result\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
