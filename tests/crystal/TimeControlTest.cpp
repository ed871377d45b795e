// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Pausing, single steps and slow motion of the crystal window change when its
// ticks run, never what they do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstring>
#include <map>
#include <string>

#include "CrystalState.h"
#include "CrystalTicks.h"
#include "HL.h"
#include "MouseEditing.h"

namespace trelvano {
namespace {

enum class Drive { Normal, Half, Quarter, Steps };

// A crystal window whose three timers are driven by a test clock alone.
struct Bench {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    TManualClock clock;
    TRandom random{2024};
    TNoPause pause;
    std::vector<std::string> ticks;   // which timer, at which time
    std::vector<std::string> states;  // the model after every frame

    Bench() {
        f->resize(420 + 2 * TCircuitFrame::kSide, 260 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        f->show();
        QCoreApplication::sendPostedEvents();
        f->SetClock(clock);
        f->SetSimulationServices(random, pause);
        f->Time.SetManualDrive(true);
        // Armed again from time 0, in the order the window arms them.
        for (TTimer* t : {f->DrawTimer, f->ElektronTimer, f->LueckenTimer}) t->SetEnabled(false);
        f->DrawTimer->SetInterval(20);
        f->DrawTimer->SetEnabled(true);
        f->ElektronButtonClick();
        f->LueckenButtonClick();
        f->Time.OnTick = [this](const TTimer& t) {
            const char* name = &t == f->DrawTimer ? "frame" : &t == f->ElektronTimer ? "electrons" : "holes";
            ticks.push_back(std::string(name) + "@" + std::to_string(f->Time.NowMs()));
        };
        auto frame = f->DrawTimer->OnTimer;
        f->DrawTimer->OnTimer = [this, frame] {
            frame();
            states.push_back(ModelState(*f));
        };
    }

    // What a teacher does at a standstill: sliders, doping with the mouse's menu, a broken bond.
    void EditWhilePaused(int n) {
        ASSERT_TRUE(f->Time.Paused());
        const TCrystalView& v = f->View;
        f->TBTemperatur->SetPosition(6 + 4 * n);
        f->TBSpannung->SetPosition(n % 2 ? -5 : 5);
        f->ClickX = v.ColMin + 1 + n;
        f->ClickY = v.RowMin + 1;
        f->Mouse->DotierungItemClick(n % 2 ? -1 : 1);
        BindungAufbrechen(SimWorldOf(*f), v.ColMin + 3, v.RowMin + 2 + n, n % 4);
        f->ShowPausedFrame();
    }

    void Run(Drive drive, double until) {
        const double editsAt[] = {500, 1200, 2000};
        int next = 0;
        auto editIfDue = [&] {
            if (next < 3 && f->Time.NowMs() == editsAt[next]) {
                const bool wasPaused = f->Time.Paused();
                f->Time.SetPaused(true);
                EditWhilePaused(next++);
                f->Time.SetPaused(wasPaused);
            }
        };
        if (drive == Drive::Steps) {
            f->Time.SetPaused(true);
            while (f->Time.NowMs() < until) {
                f->Time.Step(50);
                editIfDue();
            }
            return;
        }
        f->Time.SetSlowdown(drive == Drive::Quarter ? 4 : drive == Drive::Half ? 2 : 1);
        while (f->Time.NowMs() < until) {
            clock.Advance(1);
            f->Time.RunDue();
            editIfDue();
        }
        if (until > 2000) EXPECT_EQ(next, 3);
    }
};

TEST(CrystalTimeControl, NormalHalfQuarterSpeedAndSingleStepsRunTheSameTicksToTheSameStates) {
    Bench normal, half, quarter, steps;
    normal.Run(Drive::Normal, 3000);
    half.Run(Drive::Half, 3000);
    quarter.Run(Drive::Quarter, 3000);
    steps.Run(Drive::Steps, 3000);
    ASSERT_EQ(normal.f->Time.NowMs(), 3000);
    // 20 ms to the first frame, then one every 50 ms.
    ASSERT_EQ(normal.states.size(), 60u);
    for (Bench* other : {&half, &quarter, &steps}) {
        SCOPED_TRACE(other == &half ? "half" : other == &quarter ? "quarter" : "steps");
        EXPECT_EQ(other->f->Time.NowMs(), 3000);
        EXPECT_EQ(normal.ticks, other->ticks);
        ASSERT_EQ(other->states.size(), normal.states.size());
        for (std::size_t i = 0; i < normal.states.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            ASSERT_TRUE(normal.states[i] == other->states[i]);
        }
    }
    // The slowed runs took that many times the base clock's milliseconds.
    EXPECT_NEAR(half.clock.NowMs(), 2 * 3000, 2);
    EXPECT_NEAR(quarter.clock.NowMs(), 4 * 3000, 4);
    // The edits made it in, and the heat made carriers.
    EXPECT_GT(normal.f->Elektronen->Count(), 0);
    EXPECT_NE(normal.states[5], normal.states.back());
}

TEST(CrystalTimeControl, PausedNothingMovesAndAnEditShowsAtOnce) {
    Bench b;
    b.f->TBTemperatur->SetPosition(10);
    b.Run(Drive::Normal, 400);
    const std::size_t ticks = b.ticks.size();
    const std::string state = ModelState(*b.f);
    const double now = b.f->Time.NowMs();
    b.f->TimeControls->SetPaused(true);
    EXPECT_EQ(ShownTitle(b.f.get()), QStringLiteral("Halbleiter (angehalten)"));
    EXPECT_TRUE(b.f->TimeControls->PauseButton->Down());
    EXPECT_EQ(b.f->TimeControls->PauseItem->text(), QStringLiteral("&Weiter"));
    for (int i = 0; i < 200; ++i) {
        b.clock.Advance(25);
        b.f->Time.RunDue();
    }
    EXPECT_EQ(b.ticks.size(), ticks);
    EXPECT_EQ(ModelState(*b.f), state);
    EXPECT_EQ(b.f->Time.NowMs(), now);  // fades read this time: they stand still too
    // Doping a cell shows on the screen before any tick runs.
    const QImage before = b.f->PaintBox1->Canvas().Image().copy();
    b.f->ClickX = b.f->View.ColMin + 2;
    b.f->ClickY = b.f->View.RowMin + 1;
    b.f->Mouse->DotierungItemClick(1);
    b.f->ShowPausedFrame();
    EXPECT_NE(b.f->PaintBox1->Canvas().Image(), before);
    EXPECT_EQ(b.ticks.size(), ticks);
    b.f->TimeControls->SetPaused(false);
    // The doping is an edit: the title keeps the modified mark, the pause mark goes.
    EXPECT_EQ(ShownTitle(b.f.get()), QStringLiteral("Halbleiter*"));
    EXPECT_FALSE(b.f->TimeControls->PauseButton->Down());
    b.clock.Advance(100);
    b.f->Time.RunDue();
    EXPECT_GT(b.ticks.size(), ticks);
}

TEST(CrystalTimeControl, PausedEditsLeaveTheRunningFadesWhereTheyStood) {
    // Every edit in the determinism test comes at the same moment in each run:
    // a paused frame that read the wrong clock would end the fades alike in all.
    // Here the real time goes on for a minute while the window stands.
    Bench b;
    b.f->ElektronButton->SetDown(false);
    b.f->ElektronButtonClick();  // no thermal pairs: only the fades made here run
    b.Run(Drive::Normal, 300);
    const TCrystalView& v = b.f->View;
    for (int k = 0; k < 4; ++k) BindungAufbrechen(SimWorldOf(*b.f), v.ColMin + 1 + 2 * k, v.RowMin + 1, k);
    b.Run(Drive::Normal, 400);
    const int fades = b.f->Fadings->Count();
    ASSERT_GE(fades, 4);
    std::vector<double> started;
    for (int i = 0; i < fades; ++i) started.push_back(b.f->Fadings->Items(i).StartTime);

    b.f->TimeControls->SetPaused(true);
    b.clock.Advance(60000);
    QTest::qWait(120);
    EXPECT_EQ(b.f->Fadings->Count(), fades) << "the first paused frame moved the fades on";
    const auto frames = b.f->FramesComposed();
    // A slider moved by the keyboard; the paused window shows it at the next paused frame.
    b.f->TBSpannung->setFocus();
    QTest::keyClick(b.f->TBSpannung, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.f->FramesComposed() > frames; }, 2000)) << "no paused frame";
    ASSERT_EQ(b.f->Fadings->Count(), fades) << "the paused frame moved the fades on";
    for (int i = 0; i < fades; ++i) EXPECT_EQ(b.f->Fadings->Items(i).StartTime, started[static_cast<std::size_t>(i)]);

    // Running again, they end in workbench time: no sooner than their length after they began.
    b.f->TimeControls->SetPaused(false);
    auto runUntil = [&](double until) {
        while (b.f->Time.NowMs() < until) {
            b.clock.Advance(1);
            b.f->Time.RunDue();
        }
    };
    const double length = 10000.0 / b.f->TBGeschw->Position();
    runUntil(started.front() + length - 60);
    EXPECT_EQ(b.f->Fadings->Count(), fades);
    runUntil(started.back() + length + 100);
    EXPECT_EQ(b.f->Fadings->Count(), 0);
}

TEST(CrystalTimeControl, AStepRunsOneFramesTicksInTheOrderTheyFallDue) {
    Bench b;
    b.f->TBTemperatur->SetPosition(8);
    b.Run(Drive::Normal, 520);
    b.f->TimeControls->SetPaused(true);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        b.ticks.clear();
        const std::size_t frames = b.states.size();
        const double from = b.f->Time.NowMs();
        b.f->TimeControls->Step();
        EXPECT_EQ(b.f->Time.NowMs(), from + 50);
        EXPECT_TRUE(b.f->Time.Paused());
        EXPECT_EQ(b.states.size(), frames + 1);
        std::map<std::string, int> kinds;
        double last = -1;
        for (const std::string& t : b.ticks) {
            kinds[t.substr(0, t.find('@'))]++;
            const double at = std::stod(t.substr(t.find('@') + 1));
            EXPECT_GE(at, last);
            EXPECT_GT(at, from);
            EXPECT_LE(at, from + 50);
            last = at;
        }
        EXPECT_EQ(kinds["frame"], 1);
        EXPECT_EQ(kinds["electrons"], 1);
        EXPECT_GE(kinds["holes"], 2);
        EXPECT_LE(kinds["holes"], 3);
    }
}

TEST(CrystalTimeControl, SlowMotionStretchesTheRealTimersAndPauseStopsThem) {
    // On the real clock: paused, the window composes no frame however long it waits.
    THalbleiterForm f;
    f.resize(500, 400);
    f.show();
    f.Elektronen->Add({1.5, 0.5}, {0.1, 0});
    QTest::qWait(200);
    const auto frames = f.FramesComposed();
    EXPECT_GT(frames, 0u);
    f.TimeControls->SetPaused(true);
    const double now = f.Time.NowMs();
    const std::string state = ModelState(f);
    QTest::qWait(300);
    EXPECT_EQ(f.Time.NowMs(), now);
    EXPECT_EQ(ModelState(f), state);
    EXPECT_FALSE(f.DrawTimer->Enabled() && f.Time.RealDrive());
    f.TimeControls->SetSlowdown(4);
    EXPECT_TRUE(f.TimeControls->SlowItems[2]->isChecked());
    const double realFrom = GlobalClock().NowMs();
    f.TimeControls->SetPaused(false);
    QTest::qWait(200);
    const double slowed = f.Time.NowMs() - now;
    const double real = GlobalClock().NowMs() - realFrom;
    EXPECT_GE(slowed, 0);
    EXPECT_LE(slowed, real / 4);
    EXPECT_GE(slowed, real / 4 - 1);
}

}  // namespace
}  // namespace trelvano
