// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The transistor window has no menu: its pause, step and slow motion items are
// reached through its context menu, by mouse, keys and a long press, and its
// keys keep working beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <memory>

#include "Transistor.h"

namespace trelvano {
namespace {

class TransistorContextMenu : public testing::Test {
protected:
    void SetUp() override {
        f.Random = &random;
        f.resize(TMdiChild::kWorkbenchSize);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void TearDown() override { CloseMenu(); }

    QWidget* Popup() const { return QApplication::activePopupWidget(); }
    void CloseMenu() {
        if (QWidget* p = Popup()) p->close();
        // The window is the active one again, as it is on a desktop.
        f.activateWindow();
        (void)QTest::qWaitForWindowActive(&f);
    }
    // A right click as the platform reports it: to the widget under the mouse, with the
    // event going up to its parents until one takes it.
    void RightClick(QWidget* w, QPoint at) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
    }

    TRandom random{5};
    TTransistorForm f;
};

TEST_F(TransistorContextMenu, HoldsPauseStepAndSlowMotionAndOpensWhereverTheWindowGetsTheClick) {
    TTimeControls& tc = *f.TimeControls;
    ASSERT_NE(tc.ContextMenu, nullptr);
    EXPECT_EQ(tc.ContextMenu->actions(), (QList<QAction*>{tc.PauseItem, tc.StepItem, tc.SlowMenu->menuAction()}));
    EXPECT_EQ(tc.SlowMenu->actions(), (QList<QAction*>{tc.SlowItems[0], tc.SlowItems[1], tc.SlowItems[2]}));
    // The picture, the strip's free ground, a slider, a label and a button of the strip.
    const struct {
        QWidget* w;
        QPoint at;
    } places[] = {{f.PB, QPoint(200, 150)},
                  {f.PanelBB, QPoint(500, 30)},
                  {f.TBSpannung1, QPoint(10, 10)},
                  {f.Label1, QPoint(2, 2)},
                  {tc.PauseButton, QPoint(3, 3)}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.w->metaObject()->className());
        RightClick(p.w, p.at);
        ASSERT_EQ(Popup(), tc.ContextMenu);
        EXPECT_EQ(tc.ContextMenu->pos(), p.w->mapToGlobal(p.at));
        CloseMenu();
    }
    // Opening the menu changes nothing by itself.
    EXPECT_FALSE(f.Time.Paused());
    EXPECT_EQ(f.Time.Slowdown(), 1);
}

TEST_F(TransistorContextMenu, OpensFromShiftF10AndTheMenuKeyBelowTheFocusedControl) {
    TTimeControls& tc = *f.TimeControls;
    f.resize(700, 300);  // so that the menu fits on the test screen below the slider
    QCoreApplication::processEvents();
    f.TBSpannung2->setFocus(Qt::TabFocusReason);
    const QPoint below = f.TBSpannung2->mapToGlobal(QPoint(0, f.TBSpannung2->height()));
    QTest::keyClick(f.TBSpannung2, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(Popup(), tc.ContextMenu);
    EXPECT_EQ(tc.ContextMenu->pos(), below);
    CloseMenu();
    // The Menu key comes as a context menu event for the focused widget.
    f.TBSpannung2->setFocus(Qt::TabFocusReason);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(f.TBSpannung2, &key);
    ASSERT_EQ(Popup(), tc.ContextMenu);
    EXPECT_EQ(tc.ContextMenu->pos(), below);
    // Escape closes it again, and the arrow keys went to the menu, not the slider.
    QTest::keyClick(tc.ContextMenu, Qt::Key_Down);
    QTest::keyClick(tc.ContextMenu, Qt::Key_Escape);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(f.TBSpannung2->Position(), 0);  // the slider did not take the keys
}

TEST_F(TransistorContextMenu, ALongPressOnThePictureOrTheStripOpensItAndOnAControlDoesNot) {
    TTimeControls& tc = *f.TimeControls;
    const int kHold = 1000;  // longer than the press a tap-and-hold waits for
    QTest::mousePress(f.PB, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popup() == tc.ContextMenu; }, 5 * kHold));
    EXPECT_EQ(tc.ContextMenu->pos(), f.PB->mapToGlobal(QPoint(300, 200)));
    CloseMenu();
    QTest::mouseRelease(f.PB, Qt::LeftButton, {}, QPoint(300, 200));

    // A finger on the strip's free ground.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    QTest::touchEvent(f.PanelBB, finger.get()).press(0, QPoint(600, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Popup() == tc.ContextMenu; }, 5 * kHold));
    CloseMenu();
    QTest::touchEvent(f.PanelBB, finger.get()).release(0, QPoint(600, 30));

    // Holding a slider's thumb is moving the slider, not asking for the menu.
    const QPoint thumb(12, 16);
    QTest::mousePress(f.TBSpannung1, Qt::LeftButton, {}, thumb);
    QTest::qWait(kHold);
    EXPECT_EQ(Popup(), nullptr);
    QTest::mouseRelease(f.TBSpannung1, Qt::LeftButton, {}, thumb);
}

TEST_F(TransistorContextMenu, AQuarterChosenThereStretchesTheTicksAndTheKeysStillPauseAndStep) {
    TTimeControls& tc = *f.TimeControls;
    TManualClock clock;
    f.Time.SetBaseClock(clock);
    f.Time.SetManualDrive(true);
    f.TBSpannung1->SetPosition(8);
    f.TBSpannung2->SetPosition(8);
    f.ForceRedraw();
    int ticks = 0;
    f.Time.OnTick = [&](const TTimer&) { ++ticks; };
    auto ticksIn = [&](double ms) {
        const int before = ticks;
        for (double t = 0; t < ms; t += 1) {
            clock.Advance(1);
            f.Time.RunDue();
        }
        return ticks - before;
    };
    EXPECT_EQ(ticksIn(1000), 20);

    RightClick(f.PB, QPoint(100, 100));
    ASSERT_EQ(Popup(), tc.ContextMenu);
    tc.SlowItems[2]->trigger();
    CloseMenu();
    EXPECT_EQ(f.Time.Slowdown(), 4);
    EXPECT_TRUE(tc.SlowItems[2]->isChecked());
    EXPECT_EQ(f.Timer1->Interval(), 50);  // what one tick stands for is unchanged
    EXPECT_EQ(ticksIn(1000), 5);
    tc.SlowItems[1]->trigger();
    EXPECT_EQ(ticksIn(1000), 10);

    // F5 and Pause hold the window, F6 moves it on by one tick, Pause lets it go.
    f.TBSpannung1->setFocus();
    QTest::keyClick(f.TBSpannung1, Qt::Key_F5);
    EXPECT_TRUE(f.Time.Paused());
    EXPECT_EQ(tc.PauseItem->text(), QStringLiteral("&Weiter"));
    EXPECT_EQ(ticksIn(1000), 0);
    const int beforeStep = ticks;
    QTest::keyClick(f.TBSpannung1, Qt::Key_F6);
    EXPECT_EQ(ticks, beforeStep + 1);
    EXPECT_EQ(ticksIn(500), 0);
    QTest::keyClick(f.TBSpannung1, Qt::Key_Pause);
    EXPECT_FALSE(f.Time.Paused());
    EXPECT_EQ(ticksIn(1000), 10);
    EXPECT_EQ(f.TBSpannung1->Position(), 8);
}

}  // namespace
}  // namespace trelvano
