// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks while they let pending messages run: closing, loading, dropping,
// slider moves and other ticks can all happen in the middle of a loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "CrystalTicks.h"
#include "HL.h"
#include "Handler.h"

namespace trelvano {
namespace {

// A pause in which messages really run, with a hook for what arrives meanwhile.
class TEventPause : public IMessagePause {
public:
    std::function<void(int)> During;  // gets the number of the pause, from 0
    int Calls = 0;
    bool Pause() override {
        const int n = Calls++;
        if (During) During(n);
        QCoreApplication::processEvents();
        return true;
    }
};

// No thermal kicks, and the first cell of any range.
class TQuietRandom : public IRandom {
public:
    int Draws = 0;
    std::int32_t RandInt(std::int32_t) override { return ++Draws, 0; }
    double RandReal() override { return ++Draws, 0.5; }
};

// A crystal window shown as a child of a frame, as the user has it.
struct ShownWindow {
    QMdiArea Area;
    THalbleiterForm* Form = new THalbleiterForm;
    QPointer<THalbleiterForm> Alive{Form};
    QPointer<QMdiSubWindow> Sub;

    ShownWindow() {
        Area.resize(1000, 760);
        Sub = Form->ShowIn(&Area);
        Area.show();
        QCoreApplication::processEvents();
        // Only the ticks a test runs itself move anything.
        Form->ElektronTimer->SetEnabled(false);
        Form->LueckenTimer->SetEnabled(false);
    }
    ~ShownWindow() {
        if (Alive) delete Sub.data();
    }
    int Cells() const {
        const TCrystalView& v = Form->View;
        return (v.ColMax - v.ColMin + 1) * (v.RowMax - v.RowMin + 1);
    }
    void AddElectrons(int n) {
        const TCrystalView& v = Form->View;
        for (int i = 0; i < n; ++i)
            Form->Elektronen->Add({v.ColMin + (i * 0.37 - std::floor(i * 0.37)) * (v.ColMax - v.ColMin),
                                   v.RowMin + (i * 0.61 - std::floor(i * 0.61)) * (v.RowMax - v.RowMin)},
                                  ZeroPoint);
    }
    void Gone() {
        (void)QTest::qWaitFor([this] { return Alive.isNull(); }, 2000);
    }
};

TEST(PausedTicks, ClosingTheWindowDuringAPauseReturnsWithoutTouchingIt) {
    enum Tick { Electrons, Holes };
    struct Case {
        const char* what;
        Tick tick;
        int temperature, electrons;
        int closeAt;  // number of the pause in which the close arrives; -1: the last one
    };
    const Case cases[] = {
        {"electron tick, first generation attempt", Electrons, 20, 0, 0},
        {"electron tick, a later generation attempt", Electrons, 20, 0, 4},
        {"electron tick, first electron", Electrons, 0, 40, 0},
        {"electron tick, a middle electron", Electrons, 0, 40, 17},
        {"electron tick, last electron", Electrons, 0, 40, -1},
        {"hole sweep, first cell", Holes, 0, 0, 0},
        {"hole sweep, a middle cell", Holes, 0, 0, 23},
        {"hole sweep, last cell", Holes, 0, 0, -1},
    };
    const int errors = ErrorBoxCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow w;
        w.Form->TBTemperatur->SetPosition(c.temperature);
        w.AddElectrons(c.electrons);
        if (c.tick == Holes)
            for (std::int32_t x = w.Form->View.ColMin; x <= w.Form->View.ColMax; x += 2)
                w.Form->Gitter->GetAtom(x, 0).Fehlstelle = x & 3;  // holes to move
        const int pauses = c.tick == Holes ? w.Cells() : c.temperature > 0 ? 5 : c.electrons;
        const int closeAt = c.closeAt < 0 ? pauses - 1 : c.closeAt;
        ASSERT_LT(closeAt, pauses);
        TEventPause pause;
        QPointer<QMdiSubWindow> sub = w.Sub;
        pause.During = [&](int n) {
            // The user's click on the close box arrives as an event.
            if (n == closeAt) QMetaObject::invokeMethod(sub.data(), [sub] { sub->close(); }, Qt::QueuedConnection);
        };
        TRandom random(1);
        TSimulation sim;
        if (c.tick == Electrons)
            RunElektronTimer(*w.Form, sim, random, pause);
        else
            RunLueckenTimer(*w.Form, sim, random, pause);
        EXPECT_EQ(pause.Calls, closeAt + 1);  // returned at the pause that saw the close
        w.Gone();
        EXPECT_TRUE(w.Alive.isNull());
        EXPECT_TRUE(sub.isNull());
    }
    EXPECT_EQ(ErrorBoxCount(), errors);
}

TEST(PausedTicks, ATickOnAClosingWindowDoesNothing) {
    ShownWindow w;
    w.AddElectrons(3);
    TMdiChild::Busy held(w.Form);  // another handler is paused and keeps the window
    w.Sub->close();
    ASSERT_TRUE(w.Form->Closing());
    TEventPause pause;
    TQuietRandom random;
    TSimulation sim;
    RunElektronTimer(*w.Form, sim, random, pause);
    RunLueckenTimer(*w.Form, sim, random, pause);
    EXPECT_EQ(pause.Calls, 0);
    EXPECT_EQ(random.Draws, 0);
    EXPECT_FALSE(w.Form->ElektronTimer->Enabled());
    EXPECT_FALSE(w.Form->LueckenTimer->Enabled());
}

TEST(PausedTicks, TheTimerRunsAgainOnlyWhileItsButtonIsDownAtTheEnd) {
    struct Case {
        bool holes, downBefore, releasedDuring, enabledAfter;
    };
    const Case cases[] = {
        {false, true, false, true}, {false, false, false, false}, {false, true, true, false},
        {true, true, false, true},  {true, false, false, false},  {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holes << c.downBefore << c.releasedDuring);
        ShownWindow w;
        w.AddElectrons(4);
        TSpeedButton* button = c.holes ? w.Form->LueckenButton : w.Form->ElektronButton;
        TTimer* timer = c.holes ? w.Form->LueckenTimer : w.Form->ElektronTimer;
        button->SetDown(c.downBefore);
        timer->SetEnabled(true);
        TEventPause pause;
        pause.During = [&](int n) {
            EXPECT_FALSE(timer->Enabled());  // off for the length of the tick
            if (n == 1 && c.releasedDuring) button->SetDown(false);
        };
        TQuietRandom random;
        TSimulation sim;
        if (c.holes)
            RunLueckenTimer(*w.Form, sim, random, pause);
        else
            RunElektronTimer(*w.Form, sim, random, pause);
        EXPECT_GT(pause.Calls, 1);
        EXPECT_EQ(timer->Enabled(), c.enabledAfter);
    }
}

// The model of one window, replaceable as a file load replaces it.
struct Model {
    std::unique_ptr<TGitter> Gitter = std::make_unique<TGitter>();
    std::unique_ptr<TElektronen> Elektronen = std::make_unique<TElektronen>();
    TManualClock Clock;
    std::unique_ptr<TFadings> Fadings = std::make_unique<TFadings>(Clock);
    TSimControls Ctl;

    Model() { Ctl.Range = {0, 9, 0, 6}; }
    TSimWorld World() { return {Gitter.get(), Elektronen.get(), Fadings.get(), nullptr, Ctl}; }
    TSimServices Services(IRandom& r, IMessagePause& p) {
        return {r, p, [] { return false; }, [this](TSimWorld& w) { w = World(); }};
    }
};

TEST(PausedTicks, ALoadDuringAPauseSendsTheTickOnWithTheNewModel) {
    for (const bool holes : {false, true}) {
        SCOPED_TRACE(holes);
        Model m;
        m.Ctl.Temperature = holes ? 0 : 20;  // 9 x 6 cells: 10 carriers
        for (int i = 0; i < 4; ++i) m.Elektronen->Add({0.9 * i, 0.5 * i}, ZeroPoint);
        m.Gitter->GetAtom(8, 5).Fehlstelle = 1;
        TEventPause pause;
        pause.During = [&](int n) {
            if (n != 3) return;
            m.Gitter = std::make_unique<TGitter>();  // the old objects are freed here
            m.Elektronen = std::make_unique<TElektronen>();
            m.Fadings = std::make_unique<TFadings>(m.Clock);
            m.Ctl.Range = {-2, 4, -1, 3};
        };
        TRandom random(4);
        TSimulation sim;
        const TTickResult r = holes ? sim.LueckenTick(m.World(), m.Services(random, pause))
                                    : sim.ElektronTick(m.World(), m.Services(random, pause));
        EXPECT_TRUE(r.Rearm);
        if (holes) {
            EXPECT_EQ(pause.Calls, 10 * 7);  // the sweep keeps the rows and columns it started with
        }
        // The rest of the tick worked on the new lattice only.
        EXPECT_GT(m.Gitter->AtomCount(), 0u);
        if (!holes) {
            EXPECT_GT(m.Fadings->Count(), 0);
        }
        EXPECT_EQ(m.Elektronen->Count(), 0);
    }
}

TEST(PausedTicks, ElectronsDroppedOrFreedDuringAPauseDoNotDerailTheMotion) {
    Model m;
    for (int i = 0; i < 6; ++i) m.Elektronen->Add({1.0 + i, 3}, ZeroPoint);
    m.Gitter->GetAtom(8, 1).Fehlstelle = 0;
    TEventPause pause;
    pause.During = [&](int n) {
        if (n == 2) {
            // A drop into a hole deletes two electrons, a fade effect frees another one.
            m.Elektronen->Delete(5);
            m.Elektronen->Delete(0);
            m.Elektronen->Add({8, 5}, ZeroPoint);
        }
    };
    TQuietRandom random;
    TSimulation sim;
    EXPECT_NO_THROW(sim.ElektronTick(m.World(), m.Services(random, pause)));
    EXPECT_EQ(pause.Calls, 6);  // the list has 5 electrons: the loop stops at the sixth
    EXPECT_EQ(m.Elektronen->Count(), 5);
}

TEST(PausedTicks, SlidersMovedDuringAPauseActOnTheElectronsThatFollow) {
    Model m;
    m.Ctl.Speed = 10;
    m.Elektronen->Add({2, 1}, ZeroPoint);
    m.Elektronen->Add({7, 5}, ZeroPoint);
    TEventPause pause;
    pause.During = [&](int n) {
        if (n == 1) m.Ctl.Voltage = 10;
    };
    TQuietRandom random;
    TSimulation sim;
    sim.ElektronTick(m.World(), m.Services(random, pause));
    EXPECT_NEAR(m.Elektronen->Items(0).Pos.X, 2, 0.01);  // only the push of the other one
    EXPECT_NEAR(m.Elektronen->Items(1).Pos.X, 6, 0.01);  // drifted by U x G x 0.01
}

TEST(PausedTicks, ATickOfTheSameKindInsideAPauseIsRefusedTheOtherKindRuns) {
    Model m;
    for (int i = 0; i < 4; ++i) m.Elektronen->Add({1.0 + 2 * i, 2}, ZeroPoint);
    m.Gitter->GetAtom(3, 5).Fehlstelle = 1;
    TSimulation sim;
    TQuietRandom random;
    TEventPause inner;
    TTickResult nested{true, true};
    bool sweepRan = false;
    TEventPause pause;
    pause.During = [&](int n) {
        if (n != 1) return;
        const int draws = random.Draws;
        nested = sim.ElektronTick(m.World(), m.Services(random, inner));
        EXPECT_EQ(random.Draws, draws);
        sweepRan = sim.LueckenTick(m.World(), m.Services(random, inner)).Rearm;
    };
    const TTickResult outer = sim.ElektronTick(m.World(), m.Services(random, pause));
    EXPECT_FALSE(nested.Rearm);  // the outer tick re-arms
    EXPECT_FALSE(nested.Closed);
    EXPECT_TRUE(sweepRan);
    EXPECT_EQ(inner.Calls, 10 * 7);
    EXPECT_TRUE(outer.Rearm);
    EXPECT_EQ(pause.Calls, 4);
}

}  // namespace
}  // namespace trelvano
