// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal window out of sight, behind a maximized transistor or minimized,
// goes on exactly as one on screen: its bonds break, its fades run to their end
// and its carriers move tick for tick alike. Being hidden only saves the drawing.
#include <gtest/gtest.h>

#include <QResizeEvent>
#include <QTest>
#include <string>

#include "Fadings.h"
#include "HL.h"
#include "Transistor.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// Lattice, free electrons, effects and the pair counters, bit for bit.
std::string Snapshot(THalbleiterForm& f) {
    std::string s;
    auto put = [&s](const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); };
    TGitter& g = *f.Gitter;
    const TCrystalView& v = f.View;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; ++x)
        for (std::int32_t y = v.RowMin; y <= v.RowMax; ++y) {
            const TAtom& a = g.GetAtom(x, y);
            const int v[3] = {a.Dotierung, a.Fehlstelle, a.Busy ? 1 : 0};
            put(v, sizeof v);
        }
    for (int i = 0; i < f.Elektronen->Count(); ++i) put(&f.Elektronen->Items(i).Pos, sizeof(TRealPoint));
    const std::uint64_t counters[3] = {f.Elektronen->Freed, f.Elektronen->Captured, std::uint64_t(f.Fadings->Count())};
    put(counters, sizeof counters);
    return s;
}

// Takes a crystal window off the real timers onto a test clock, with a seeded random source.
struct TDriven {
    THalbleiterForm* f;
    TManualClock clock;
    TRandom random{99};
    TNoPause pause;
    int fadesSeen = 0;  // the most effects running at one time

    explicit TDriven(THalbleiterForm* form) : f(form) {
        f->SetClock(clock);
        f->SetSimulationServices(random, pause);
        f->Time.SetManualDrive(true);
        for (TTimer* t : {f->DrawTimer, f->ElektronTimer, f->LueckenTimer}) t->SetEnabled(false);
        // The draw interval left by the real timers depends on how long real frames took.
        f->DrawTimer->SetInterval(f->DrawTime);
        f->DrawTimer->SetEnabled(true);
        f->ElektronButtonClick();
        f->LueckenButtonClick();
        f->TBTemperatur->SetPosition(f->TBTemperatur->Max());
    }
    void Advance() {
        clock.Advance(1);
        f->Time.RunDue();
        fadesSeen = std::max(fadesSeen, f->Fadings->Count());
    }
};

TEST(HiddenCrystal, BehindAMaximizedWindowOrMinimizedItRunsTickForTickLikeOneOnScreen) {
    // On screen: a window of its own at the size a crystal in the frame has when not maximized.
    THalbleiterForm shown;
    shown.resize(TMdiChild::kWorkbenchSize);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));

    // Behind: the crystal opened first, then a transistor that the area shows maximized over it.
    TTestFrame behindFrame;
    behindFrame.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* behind = dynamic_cast<THalbleiterForm*>(behindFrame.Active());
    ASSERT_NE(behind, nullptr);
    behindFrame.f.NeuTransistor->trigger();
    SettleEvents();
    ASSERT_TRUE(SubOf(behindFrame.Active())->isMaximized());
    ASSERT_NE(behindFrame.Active(), behind);

    // Minimized: its window is hidden inside the frame.
    TTestFrame minimizedFrame;
    minimizedFrame.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* minimized = dynamic_cast<THalbleiterForm*>(minimizedFrame.Active());
    ASSERT_NE(minimized, nullptr);
    SubOf(minimized)->showNormal();
    SubOf(minimized)->showMinimized();
    SettleEvents();
    EXPECT_FALSE(minimized->isVisible());
    // What size the frame leaves the hidden window depends on whether its layout ran
    // before it hid it: the maximized size, the normal one, or the smallest the window
    // takes. The crystal keeps its section of the lattice whatever it gets: here it
    // gets the smallest, every time.
    const QSize before = minimized->size();
    minimized->resize(minimized->minimumSize());
    QResizeEvent shrunk(minimized->size(), before);
    QCoreApplication::sendEvent(minimized, &shrunk);

    ASSERT_EQ(behind->size(), shown.size());
    for (THalbleiterForm* f : {behind, minimized}) {
        ASSERT_EQ(f->PaintBox1->size(), shown.PaintBox1->size());
        ASSERT_EQ(f->View.CellSize, shown.View.CellSize);
        ASSERT_EQ(f->View.OriginX, shown.View.OriginX);
        ASSERT_EQ(f->View.OriginY, shown.View.OriginY);
    }
    TDriven a(&shown), b(behind), c(minimized);
    ASSERT_EQ(Snapshot(shown), Snapshot(*behind));
    ASSERT_EQ(Snapshot(shown), Snapshot(*minimized));
    const std::uint64_t framesOnScreen = shown.FramesComposed();
    auto runInStep = [&](int from, int to) {
        for (int ms = from + 1; ms <= to; ++ms) {
            a.Advance();
            b.Advance();
            c.Advance();
            if (ms % 50 != 0) continue;
            SCOPED_TRACE(ms);
            ASSERT_TRUE(Snapshot(shown) == Snapshot(*behind));
            ASSERT_TRUE(Snapshot(shown) == Snapshot(*minimized));
        }
    };
    runInStep(0, 3000);
    // The heat broke bonds, and their fades ended: electrons went free and some fell back.
    EXPECT_GT(a.fadesSeen, 0);
    EXPECT_GT(shown.Elektronen->Freed, 0u);
    EXPECT_GT(shown.Elektronen->Count(), 0);
    EXPECT_GT(shown.FramesComposed(), framesOnScreen);
    // Every effect running now began within its length and a frame: none hangs on.
    const double oldest = shown.Time.NowMs() - 10000.0 / shown.TBGeschw->Position() - shown.DrawTime;
    for (THalbleiterForm* f : {&shown, behind, minimized})
        for (int i = 0; i < f->Fadings->Count(); ++i) EXPECT_GE(f->Fadings->Items(i).StartTime, oldest);

    // Restored, the minimized one goes on from where it was, with no burst of new carriers.
    SubOf(minimized)->showNormal();
    SettleEvents();
    EXPECT_TRUE(minimized->isVisible());
    ASSERT_EQ(minimized->size(), shown.size());
    runInStep(3000, 4000);
}

// On the real timers too, a crystal behind a maximized window composes its frames and ends its fades.
TEST(HiddenCrystal, OnTheRealTimersItsFadesEndBehindAMaximizedWindow) {
    TTestFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(hl, nullptr);
    hl->TBTemperatur->setValue(hl->TBTemperatur->maximum());
    fr.f.NeuTransistor->trigger();
    SettleEvents();
    ASSERT_NE(fr.Active(), hl);
    // The fades of the bonds broken meanwhile end and set their electrons free.
    const std::uint64_t frames = hl->FramesComposed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hl->Elektronen->Count() > 0; }, 10000));
    EXPECT_GT(hl->FramesComposed(), frames);
    EXPECT_NE(fr.Active(), hl);
}

}  // namespace
}  // namespace trelvano
