// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the crystal window at full-HD and 4K paint boxes, at the smallest
// and at the default zoom, with the free electrons of the hottest crystal in
// equilibrium and 50 running fade effects; beside it one bare full-frame copy.
// The frame should cost at most three such copies ("copies" counter).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <ctime>
#include <vector>

#include "CrystalPicture.h"
#include "CrystalView.h"
#include "Primitives.h"
#include "ThreadTime.h"
#include "Random.h"

namespace trelvano {
namespace {

constexpr int kZoomMin = 16, kZoomStart = 115, kTemperature = 20, kEffects = 50;

struct Crystal {
    TManualClock clock;
    TGitter gitter;
    TElektronen electrons;
    THalbleiterGraphics graphics;
    TFadings fadings{clock};
    std::unique_ptr<TBitmap> back, frame;
    TBitmap screen;
    TCrystalView view;
    TFrameControls controls{6, 4, true};

    // w and h are logical; at a scale the bitmaps hold scale times as many pixels a side.
    Crystal(int w, int h, bool smallest, int scale = 1) : screen(w, h, scale) {
        back = MakeBitmap(w, h, clBlack, scale);
        frame = MakeBitmap(w, h, clBlack, scale);
        const int maxZoom = Min(w / 3, h / 2);
        view.CellSize = CellSizeForZoom(smallest ? kZoomMin : kZoomStart, kZoomMin, maxZoom);
        ComputeVisibleRange(view, w, h);
        graphics.SetSize(view.CellSize, scale);
        TCrystalScene s = Scene();
        for (int x = view.ColMin; x <= view.ColMax; ++x)
            for (int y = view.RowMin; y <= view.RowMax; ++y) ZelleZeichnen(s, x, y, false);

        TRandom rnd(20);
        const int cols = view.ColMax - view.ColMin, rows = view.RowMax - view.RowMin;
        const int wanted = cols * rows * kTemperature / 100;
        auto spot = [&] {
            return MakeRealPoint(view.ColMin - 0.5 + rnd.RandReal() * (cols + 1),
                                 view.RowMin - 0.5 + rnd.RandReal() * (rows + 1));
        };
        for (int i = 0; i < wanted; ++i) electrons.Add(spot(), MakeRealPoint(rnd.RandReal() * 4 - 2, rnd.RandReal() * 4 - 2));

        // Effects in every phase: started over the last second, at speed 6 they last 1.67 s.
        clock.Set(1000);
        for (int i = 0; i < kEffects / 2; ++i) {
            clock.Set(i * 1000.0 / (kEffects / 2));
            TAtom& a = gitter.GetAtom(view.ColMin + rnd.RandInt(cols + 1), view.RowMin + rnd.RandInt(rows + 1));
            a.Fehlstelle = i % 4;
            if (i % 2) {
                fadings.AddBreak(a, MakeRealPoint(1.8, -0.2));
            } else {
                fadings.AddCapture(a, FehlstellenPos(a));
                a.Fehlstelle = -1;
            }
        }
        clock.Set(1000);
    }
    TCrystalScene Scene() {
        return {gitter, electrons, graphics, fadings, *back, *frame, view.CellSize, view.OriginX, view.OriginY};
    }
    void Frame() {
        TCrystalScene s = Scene();
        ComposeFrame(s, controls, clock.NowMs(), QSize(screen.Width(), screen.Height()));
        DrawBitmap(screen.Canvas(), TCopyMode::SrcCopy, 0, 0, *frame);
    }
    void BareCopy() { DrawBitmap(frame->Canvas(), TCopyMode::SrcCopy, 0, 0, *back); }
};

using bench::Median;
using bench::ThreadMs;

template <typename F>
double MedianMs(F&& f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const double a = ThreadMs();
        f();
        t.push_back(ThreadMs() - a);
    }
    return Median(t);
}

void RunFrames(benchmark::State& state, int scale) {
    Crystal c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0, scale);
    c.Frame();  // builds the sprites the frame needs
    std::vector<double> frames, copies;
    for (auto _ : state) {
        const double a = ThreadMs();
        c.Frame();
        frames.push_back(ThreadMs() - a);
        state.PauseTiming();
        copies.push_back(MedianMs([&] { c.BareCopy(); }, 1));
        state.ResumeTiming();
    }
    // Median processor time of a frame and of a bare copy taken between the frames.
    const double frameMs = Median(frames), copyMs = Median(copies);
    state.counters["cell"] = c.view.CellSize;
    state.counters["electrons"] = c.electrons.Count();
    state.counters["effects"] = c.fadings.Count();
    state.counters["frame_ms"] = frameMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["copies"] = frameMs / copyMs;
}

void BM_Frame(benchmark::State& state) { RunFrames(state, 1); }
void BM_FrameAtRatio2(benchmark::State& state) { RunFrames(state, 2); }

void BM_BareCopy(benchmark::State& state) {
    Crystal c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    for (auto _ : state) c.BareCopy();
}

BENCHMARK(BM_BareCopy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "smallest"})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);
// A 4K screen at display scale 2: logical full HD, drawn at the same device pixels as
// 4K at scale 1. Its "copies" counter compares with a bare copy of the device-size frame.
BENCHMARK(BM_FrameAtRatio2)
    ->ArgNames({"w", "h", "smallest"})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvano

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
