// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal window at rest skips composing and showing frames that would equal the
// one on screen. Checked against a window that composes every frame, through a
// script of everything that changes the picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <string_view>

#include "CrystalTicks.h"
#include "HL.h"
#include "MouseEditing.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// One crystal window driven by hand: its own clock, a seeded random source, no timers.
struct Window {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    TManualClock clock;
    TRandom random{7};
    TNoPause pause;
    explicit Window(bool shortcuts) {
        f->FullFrames = !shortcuts;
        f->resize(500 + 2 * TCircuitFrame::kSide, 300 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        f->show();
        QCoreApplication::sendPostedEvents();
        for (TTimer* t : {f->DrawTimer, f->ElektronTimer, f->LueckenTimer}) t->SetEnabled(false);
        f->SetClock(clock);
        f->SetSimulationServices(random, pause);
    }
    const QImage& Screen() const { return f->PaintBox1->Canvas().Image(); }
};

TEST(CrystalFrameSkip, WhatTheScreenShowsEqualsAFullCompositionEveryFrame) {
    Window skipping(true), reference(false);  // the shortcuts, the plain way
    // Each step is done to both windows, then both show a frame.
    std::vector<std::pair<const char*, std::function<void(Window&)>>> script = {
        {"at rest", [](Window&) {}},
        {"still at rest", [](Window&) {}},
        {"an electron added", [](Window& w) { w.f->Elektronen->Add({1.2, 0.3}, ZeroPoint); }},
        {"at rest with an electron", [](Window&) {}},
        {"the electron moved by a hair", [](Window& w) { w.f->Elektronen->Items(0).Pos.X += 1e-9; }},
        {"a second electron", [](Window& w) { w.f->Elektronen->Add({-2, 1}, ZeroPoint); }},
        {"the first dragged", [](Window& w) {
             w.f->DragIndex = 0;
             w.f->Elektronen->Items(0).Pos = {2.5, -1.5};
         }},
        {"dropped", [](Window& w) { w.f->DragIndex = -1; }},
        {"the first removed", [](Window& w) { w.f->Elektronen->Delete(0); }},
        {"at rest again", [](Window&) {}},
        {"a donor drawn", [](Window& w) {
             // Its fifth electron gone: only then does a donor look unlike a host atom.
             TAtom& a = w.f->Gitter->GetAtom(2, 1);
             a.Dotierung = 1;
             a.Fehlstelle = 4;
             w.f->ZelleZeichnen(2, 1, false);
         }},
        {"a bond breaks", [](Window& w) { BindungAufbrechen(SimWorldOf(*w.f), -1, 0, 1); }},
        {"its effects run", [](Window& w) { w.clock.Advance(400); }},
        {"and end", [](Window& w) { w.clock.Advance(2000); }},
        {"after the effects", [](Window& w) { w.clock.Advance(50); }},
        {"at rest after the effects", [](Window& w) { w.clock.Advance(50); }},
        {"the switch and voltage change", [](Window& w) {
             w.f->Frame.SchalterButton->Click();
             w.f->TBSpannung->SetPosition(5);
         }},
        {"hot: electron ticks", [](Window& w) {
             w.f->TBTemperatur->SetPosition(10);
             for (int i = 0; i < 3; ++i) w.f->ElektronTimerTimer();
             w.clock.Advance(50);
         }},
        {"hole sweeps", [](Window& w) {
             for (int i = 0; i < 3; ++i) w.f->LueckenTimerTimer();
             w.clock.Advance(50);
         }},
        {"cold, effects over", [](Window& w) {
             w.f->TBTemperatur->SetPosition(0);
             w.clock.Advance(5000);
         }},
        {"at rest hot-made", [](Window& w) { w.clock.Advance(50); }},
        {"resized", [](Window& w) { w.f->resize(w.f->width() + 37, w.f->height() + 11); }},
        {"at rest resized", [](Window&) {}},
        {"zoomed", [](Window& w) { w.f->TBZoom->setValue(w.f->TBZoom->Min()); }},
        {"at rest zoomed", [](Window&) {}},
    };
    // A hot crystal: carriers appear, move, fly, fall back, frame after frame.
    script.push_back({"heated", [](Window& w) { w.f->TBTemperatur->SetPosition(20); }});
    for (int i = 0; i < 40; ++i)
        script.push_back({"hot frame", [](Window& w) {
                              w.f->ElektronTimerTimer();
                              w.f->LueckenTimerTimer();
                              w.f->LueckenTimerTimer();
                              w.clock.Advance(50);
                          }});
    int mostElectrons = 0, mostEffects = 0;
    for (const auto& [step, change] : script) {
        const QImage before = reference.Screen().copy();  // the screen may be a view on the frame
        for (Window* w : {&skipping, &reference}) {
            change(*w);
            mostEffects = std::max(mostEffects, w->f->Fadings->Count());
            w->f->DrawTimerTimer();
        }
        mostElectrons = std::max(mostElectrons, skipping.f->Elektronen->Count());
        ASSERT_EQ(skipping.f->Elektronen->Count(), reference.f->Elektronen->Count()) << step;
        EXPECT_EQ(skipping.Screen(), reference.Screen()) << step;
        EXPECT_EQ(skipping.f->Frame.PBSpannung->Canvas().Image(), reference.f->Frame.PBSpannung->Canvas().Image())
            << step;
        // A skipped cell redraw shows only when the cell looks different afterwards.
        if (std::string_view(step) == "a donor drawn") {
            EXPECT_NE(before, reference.Screen());
        }
    }
    EXPECT_GT(mostElectrons, 20);
    EXPECT_GT(mostEffects, 20);
    EXPECT_EQ(reference.f->FramesComposed(), script.size());
    // The resting steps were skipped, the others were not.
    EXPECT_LT(skipping.f->FramesComposed(), reference.f->FramesComposed() - 5);
}

TEST(CrystalFrameSkip, AFrameIsSkippedOnlyWhenNothingChanged) {
    const struct {
        const char* change;
        std::function<void(Window&)> apply;
        bool composed;
    } cases[] = {
        {"nothing", [](Window&) {}, false},
        {"time passes", [](Window& w) { w.clock.Advance(1000); }, false},
        {"speed slider", [](Window& w) { w.f->TBGeschw->SetPosition(20); }, false},
        {"electron added", [](Window& w) { w.f->Elektronen->Add({0, 0}, ZeroPoint); }, true},
        {"cell redrawn", [](Window& w) { w.f->ZelleZeichnen(0, 0, false); }, true},
        {"effect running", [](Window& w) {
             TAtom& a = w.f->Gitter->GetAtom(0, 0);
             a.Fehlstelle = 0;
             w.f->Fadings->AddBreak(a, {0, -1});
         }, true},
        {"paint box resized", [](Window& w) { w.f->resize(w.f->width() - 3, w.f->height()); }, true},
    };
    for (const auto& c : cases) {
        Window w(true);
        w.f->DrawTimerTimer();
        w.f->DrawTimerTimer();
        const auto before = w.f->FramesComposed();
        c.apply(w);
        w.f->DrawTimerTimer();
        EXPECT_EQ(w.f->FramesComposed() - before, c.composed ? 1u : 0u) << c.change;
        // The timer keeps its interval rule either way.
        EXPECT_EQ(w.f->DrawTimer->Interval(), 50) << c.change;
        EXPECT_TRUE(w.f->DrawTimer->Enabled()) << c.change;
    }
}

// Counts the cells a hole sweep visits: the sweep asks for a message pause at each.
class TCountingPause : public IMessagePause {
public:
    bool Pause() override {
        ++Calls;
        return false;
    }
    long long Calls = 0;
};

TEST(CrystalFrameSkip, AtRestTheHoleSweepIsSkippedUntilAHoleCanBeThere) {
    Window w(true);
    TCountingPause pause;
    w.f->SetSimulationServices(w.random, pause);
    auto sweep = [&] {
        const long long before = pause.Calls;
        w.f->LueckenTimerTimer();
        return pause.Calls - before;
    };
    auto holes = [&] {
        std::vector<std::pair<int, int>> at;
        const TCrystalView& v = w.f->View;
        for (std::int32_t x = v.ColMin; x <= v.ColMax; ++x)
            for (std::int32_t y = v.RowMin; y <= v.RowMax; ++y)
                if (w.f->Gitter->GetAtom(x, y).Fehlstelle >= 0) at.emplace_back(x, y);
        return at;
    };
    const TCrystalView& v = w.f->View;
    const long long cells = (long long)(v.ColMax - v.ColMin + 1) * (v.RowMax - v.RowMin + 1);
    EXPECT_EQ(sweep(), cells);  // the first looks
    EXPECT_EQ(sweep(), 0);      // nothing can have made a hole since

    // A bond broken: while its effect runs and after it ended, every sweep looks.
    BindungAufbrechen(SimWorldOf(*w.f), v.ColMin + 2, v.RowMin + 2, 1);
    EXPECT_EQ(sweep(), cells);
    w.clock.Advance(10000);
    w.f->DrawTimerTimer();  // the frame that ends the effect
    ASSERT_EQ(w.f->Fadings->Count(), 0);
    EXPECT_EQ(sweep(), cells);
    // The hole left behind moves (over the bonds of its atom and beyond) as if nothing were skipped.
    const auto first = holes();
    ASSERT_EQ(first.size(), 1u);
    const int firstBond = w.f->Gitter->GetAtom(first[0].first, first[0].second).Fehlstelle;
    bool moved = false;
    for (int i = 0; i < 200 && !moved; ++i) {
        EXPECT_EQ(sweep(), cells);
        const auto now = holes();
        moved = now != first || w.f->Gitter->GetAtom(first[0].first, first[0].second).Fehlstelle != firstBond;
    }
    EXPECT_TRUE(moved);

    // An acceptor doped by hand brings its hole: the next sweep looks at once.
    Window rest(true);
    TCountingPause restPause;
    rest.f->SetSimulationServices(rest.random, restPause);
    rest.f->LueckenTimerTimer();
    const long long atRest = restPause.Calls;
    rest.f->LueckenTimerTimer();
    EXPECT_EQ(restPause.Calls, atRest);
    rest.f->ClickX = rest.f->View.ColMin + 1;
    rest.f->ClickY = rest.f->View.RowMin + 1;
    rest.f->Mouse->DotierungItemClick(-1);
    rest.f->LueckenTimerTimer();
    EXPECT_EQ(restPause.Calls, 2 * atRest);
    // So does a zoom, which changes the range.
    rest.f->TBZoom->SetPosition(rest.f->TBZoom->Position() - 10);
    const long long beforeZoomSweep = restPause.Calls;
    rest.f->LueckenTimerTimer();
    EXPECT_GT(restPause.Calls, beforeZoomSweep);
}

}  // namespace
}  // namespace trelvano
