// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The time keys and the measurements in the whole program, over the table of
// window kinds: F5, Pause and F6 act on the active workbench alone, a paused
// workbench and its measurements stand still on screen, and Ctrl+M and Ctrl+C
// work on the measurements like on every window.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <map>
#include <string>

#include "Diode.h"
#include "HL.h"
#include "Messwerte.h"
#include "Transistor.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// The time and its controls of a workbench; none for the windows that belong to one.
TTimeControls* TimeControlsOf(TMdiChild* w) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(w)) return hl->TimeControls;
    if (auto* d = dynamic_cast<TDiodeForm*>(w)) return d->TimeControls;
    if (auto* t = dynamic_cast<TTransistorForm*>(w)) return t->TimeControls;
    return nullptr;
}
TWorkbenchTime* TimeOf(TMdiChild* w) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(w)) return &hl->Time;
    if (auto* d = dynamic_cast<TDiodeForm*>(w)) return &d->Time;
    if (auto* t = dynamic_cast<TTransistorForm*>(w)) return &t->Time;
    return nullptr;
}

std::vector<TMdiChild*> Children(TTestFrame& fr) {
    std::vector<TMdiChild*> out;
    for (QMdiSubWindow* s : fr.Subs())
        if (auto* c = dynamic_cast<TMdiChild*>(s->widget())) out.push_back(c);
    return out;
}

// Sets a workbench to work hard: a hot crystal, a running diode, a transistor under voltage.
void Busy(TMdiChild* w) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(w)) {
        // Small cells, so that even a small tile holds enough whole ones for carriers.
        hl->TBZoom->setValue(hl->TBZoom->minimum());
        hl->TBTemperatur->setValue(hl->TBTemperatur->maximum());
    }
    if (auto* d = dynamic_cast<TDiodeForm*>(w)) {
        if (!d->StartBtn->Down()) d->StartBtn->Click();
    }
    if (auto* t = dynamic_cast<TTransistorForm*>(w)) {
        t->TBSpannung1->setValue(8);
        t->TBSpannung2->setValue(8);
    }
}

TEST(WholeProgramTime, F5AndPauseHoldOnlyTheActiveWorkbenchAndF6StepsItByOneFrame) {
    // Whether the keys act on the active window: the diagrams and the measurements
    // belong to a workbench and have no time of their own; their keys reach no other window.
    const std::map<std::string, bool> keysAct = {
        {"crystal", true},
        {"diode", true},
        {"transistor", true},
        {"resistivity diagram", false},
        {"diode characteristic", false},
        {"measurements", false},
        {"crystal band model", false},
        {"diode band model", false},
    };
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind& kind, TMdiChild* w, TMdiChild*) {
        const bool acts = keysAct.at(kind.Name);
        TTimeControls* tc = TimeControlsOf(w);
        ASSERT_EQ(tc != nullptr, acts);
        const QString title = w->windowTitle();
        auto expectPaused = [&](bool paused, const char* after) {
            for (TMdiChild* c : Children(fr))
                if (TWorkbenchTime* t = TimeOf(c))
                    EXPECT_EQ(t->Paused(), paused && c == w) << after << ": " << c->windowTitle().toStdString();
            if (!acts) return;
            EXPECT_EQ(tc->PauseButton->Down(), paused) << after;
            EXPECT_EQ(w->windowTitle(), paused ? title + QStringLiteral(" (angehalten)") : title) << after;
            EXPECT_EQ(tc->PauseItem->text(), paused ? QStringLiteral("&Weiter") : QStringLiteral("&Anhalten"));
        };

        QTest::keyClick(fr.KeyTarget(), Qt::Key_F5);
        expectPaused(true, "F5");
        if (acts) {
            TWorkbenchTime& time = *TimeOf(w);
            for (int i = 0; i < 2; ++i) {
                const double before = time.NowMs();
                QTest::keyClick(fr.KeyTarget(), Qt::Key_F6);
                EXPECT_DOUBLE_EQ(time.NowMs() - before, tc->FrameMs()) << "F6";
            }
        }
        expectPaused(true, "F6");
        QTest::keyClick(fr.KeyTarget(), Qt::Key_Pause);
        expectPaused(false, "F5, then Pause");
        QTest::keyClick(fr.KeyTarget(), Qt::Key_Pause);
        expectPaused(true, "Pause");
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F5);
        expectPaused(false, "Pause, then F5");
        // F6 on a running workbench holds it after the step.
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F6);
        expectPaused(true, "F6 while running");
    });
}

TEST(WholeProgramTime, ShiftF10OpensTheTimeItemsWhereTheWindowHasNoMenuOfItsOwn) {
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind& kind, TMdiChild* w, TMdiChild*) {
        // The transistor alone has no menu in the menu bar; the others' keys open nothing here.
        TTimeControls* tc = TimeControlsOf(w);
        QMenu* expected = std::string(kind.Name) == "transistor" ? tc->ContextMenu : nullptr;
        if (tc && !expected) EXPECT_EQ(tc->ContextMenu, nullptr);
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), expected);
        if (!expected) return;
        // Its pause item works from there like F5.
        tc->PauseItem->trigger();
        fr.ClosePopup();
        EXPECT_TRUE(TimeOf(w)->Paused());
        EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" (angehalten)")));
    });
}

TEST(WholeProgramTime, PausedWorkbenchesAndTheirMeasurementsPaintNoMoreThanAHandfulOfTimesASecondWhenBusy) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind&, TMdiChild*, TMdiChild*) {
        const int kHandful = 5;
        for (TMdiChild* c : Children(fr)) Busy(c);
        QTest::qWait(300);  // things move
        for (TMdiChild* c : Children(fr))
            if (TTimeControls* tc = TimeControlsOf(c)) tc->SetPaused(true);
        std::map<TMesswerteForm*, int> samples;
        for (TMdiChild* c : Children(fr))
            if (auto* m = dynamic_cast<TMesswerteForm*>(c)) samples[m] = m->Record.Count();
        QTest::qWait(200);  // the frames already asked for
        TPaintCounter counter(fr.f.MdiArea, true);
        ASSERT_FALSE(counter.Counts().empty());
        QTest::qWait(1000);
        for (const auto& [picture, paints] : counter.Counts())
            EXPECT_LE(paints, kHandful) << picture->parent()->metaObject()->className();
        // The measurements take no sample while their crystal stands.
        for (const auto& [m, n] : samples) EXPECT_EQ(m->Record.Count(), n);
    });
}

TEST(WholeProgramTime, EveryTimerTicksInItsWorkbenchsTimeAtNormalHalfAndQuarterSpeed) {
    // Counted at the handlers, so that a timer left on the real clock counts too.
    struct TCount {
        std::string name;
        TMdiChild* workbench = nullptr;
        int ticks = 0;
        int longest = 0;  // the longest interval it ran with: the draw timers shorten theirs by the frame's cost
    };
    std::map<TTimer*, TCount> counts;
    TTestFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(hl, nullptr);
    hl->MesswerteClick();
    fr.f.NeuDiode->trigger();
    SettleEvents();
    fr.f.NeuTransistor->trigger();
    SettleEvents();
    fr.f.Nebeneinander1->trigger();
    SettleEvents();
    for (TMdiChild* c : Children(fr)) Busy(c);
    SettleEvents();
    for (TMdiChild* c : Children(fr)) {
        // The measurements run in their crystal's time.
        TMdiChild* workbench = TimeOf(c) ? c : hl;
        // TTimer has no meta-object of its own: told apart by its C++ type.
        for (QObject* o : c->findChildren<QObject*>()) {
            auto* t = dynamic_cast<TTimer*>(o);
            if (!t) continue;
            TCount& n = counts[t];
            n.name = std::string(c->metaObject()->className()) + " timer of " + std::to_string(t->Interval()) + " ms";
            n.workbench = workbench;
            t->OnTimer = [&n, t, handler = t->OnTimer] {
                ++n.ticks;
                n.longest = std::max(n.longest, t->Interval());
                if (handler) handler();
            };
        }
    }
    // The crystal's three, the measurements', the diode's and the transistor's.
    ASSERT_EQ(counts.size(), 6u);
    ASSERT_TRUE(counts.count(hl->LueckenTimer) && counts.count(hl->Messwerte->SampleTimer));

    for (int slowdown : {1, 2, 4}) {
        SCOPED_TRACE("slowed " + std::to_string(slowdown) + " times");
        for (TMdiChild* c : Children(fr))
            if (TTimeControls* tc = TimeControlsOf(c)) tc->SetSlowdown(slowdown);
        QTest::qWait(50);
        std::map<TMdiChild*, double> from;
        for (auto& [t, n] : counts) {
            n.ticks = n.longest = 0;
            from[n.workbench] = TimeOf(n.workbench)->NowMs();
        }
        const double realFrom = GlobalClock().NowMs();
        QTest::qWait(1600);
        const double realMs = GlobalClock().NowMs() - realFrom;
        for (const auto& [t, n] : counts) {
            const double workbenchMs = TimeOf(n.workbench)->NowMs() - from[n.workbench];
            EXPECT_NEAR(workbenchMs, realMs / slowdown, 60) << n.name;
            ASSERT_GT(n.longest, 0) << n.name << " did not tick";
            // A timer cannot tick before its time; one on the real clock ticks slowdown times as often.
            const double most = workbenchMs / n.longest;
            EXPECT_LE(n.ticks, most * 1.15 + 2) << n.name << " in " << workbenchMs << " ms of its workbench";
            // Late ticks on a busy machine are no fault, but a timer that hardly ran is.
            EXPECT_GE(n.ticks, most * 0.25 - 1) << n.name << " in " << workbenchMs << " ms of its workbench";
        }
    }
}

TEST(WholeProgramTime, CtrlMOpensTheMeasurementsOnceAndBringsThemBackAndCtrlCCopiesTheirPicture) {
    TTestFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(hl, nullptr);
    QTest::keyClick(fr.KeyTarget(), Qt::Key_M, Qt::ControlModifier);
    SettleEvents();
    auto* m = dynamic_cast<TMesswerteForm*>(fr.Active());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(hl->Messwerte, m);
    EXPECT_EQ(fr.Subs().size(), 2);

    // From the crystal again: the same window comes to the front and takes the keys.
    fr.f.MdiArea->setActiveSubWindow(SubOf(hl));
    SettleEvents();
    ASSERT_EQ(fr.Active(), hl);
    QTest::keyClick(fr.KeyTarget(), Qt::Key_M, Qt::ControlModifier);
    SettleEvents();
    EXPECT_EQ(fr.Active(), m);
    EXPECT_EQ(fr.Subs().size(), 2);

    // Held, so that the plot stands between the copy and the look at it.
    hl->TimeControls->SetPaused(true);
    SettleEvents();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(fr.KeyTarget(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(copied.isNull());
    EXPECT_EQ(copied, m->WindowPicture());
}

}  // namespace
}  // namespace trelvano
