// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "Controls.h"
#include "Errors.h"
#include "Handler.h"

namespace trelvano {
namespace {

// Checks the window controls: sliders, speed buttons, timers and the paint box. Each reports
// through a handler the window assigns, and the tests count handler calls to tell a user's action
// from a change made by the program. For slider and button only the user's side, or Click, may
// call the handler. Timer handlers run from the event loop, so those tests wait in it, and an
// exception in one must end in the error box instead of stopping the timer.
TEST(TrackBar, ProgramChangesNeverRunTheHandler) {
    QWidget parent;
    TTrackBar tb(&parent);
    int calls = 0;
    tb.OnChange = [&] { ++calls; };
    tb.SetMin(16);
    tb.SetMax(200);
    tb.SetPosition(115);
    tb.SetMax(100);  // clamps the position
    EXPECT_EQ(tb.Position(), 100);
    EXPECT_EQ(calls, 0);
    tb.triggerAction(QAbstractSlider::SliderSingleStepSub);  // what a user's key press does
    EXPECT_EQ(calls, 1);
    // Raising the maximum leaves the position at 99, so the single step up below brings it to 100.
    tb.SetMax(150);
    tb.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tb.Position(), 100);
}

TEST(TrackBar, MaximumBelowMinimumIsARangeErrorAndChangesNothing) {
    QWidget parent;
    TTrackBar tb(&parent);
    tb.SetMin(16);
    tb.SetMax(200);
    tb.SetPosition(50);
    // 15 lies below the minimum of 16. The check has to come before anything is stored, so that
    // maximum and position both survive the error.
    EXPECT_THROW(tb.SetMax(15), ERangeError);
    EXPECT_EQ(tb.Max(), 200);
    EXPECT_EQ(tb.Position(), 50);
}

TEST(TrackBar, PagesAreTwoStepsUnlessTheWindowSaysOtherwise) {
    QWidget parent;
    TTrackBar tb(&parent);
    tb.SetMin(0);
    tb.SetMax(10);
    int calls = 0;
    tb.OnChange = [&] { ++calls; };
    tb.setFocus();
    QTest::keyClick(&tb, Qt::Key_PageUp);
    // The path is 0, page up to 2, one step to 3, page down to 1, and with a page size of 5 up to
    // 6. Each key runs the handler once.
    EXPECT_EQ(tb.Position(), 2);
    QTest::keyClick(&tb, Qt::Key_Right);
    EXPECT_EQ(tb.Position(), 3);
    QTest::keyClick(&tb, Qt::Key_PageDown);
    EXPECT_EQ(tb.Position(), 1);
    EXPECT_EQ(calls, 3);
    tb.SetPageSize(5);
    QTest::keyClick(&tb, Qt::Key_PageUp);
    EXPECT_EQ(tb.Position(), 6);
}

TEST(SpeedButton, GroupsAndAllUp) {
    QWidget parent;
    TSpeedButton a(&parent), b(&parent), solo(&parent);
    // Buttons with the same GroupIndex release each other; solo has a group to itself, so the
    // clicks on a and b do not touch it.
    a.GroupIndex = b.GroupIndex = 1;
    solo.GroupIndex = 2;
    solo.AllowAllUp = true;
    int clicks = 0;
    a.OnClick = [&] { ++clicks; };
    a.Click();
    EXPECT_TRUE(a.Down());
    b.Click();
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    b.Click();  // without AllowAllUp the down button stays down
    EXPECT_TRUE(b.Down());
    solo.Click();
    solo.Click();
    // The first click pressed it and the second released it, which AllowAllUp permits.
    EXPECT_FALSE(solo.Down());
    a.SetDown(true);  // from the program: no click handler
    // The one call comes from a.Click(). Neither being released by b nor SetDown runs the handler
    // of a.
    EXPECT_EQ(clicks, 1);
}

TEST(SpeedButton, MouseClickTogglesOnRelease) {
    QWidget parent;
    TSpeedButton s(&parent);
    s.GroupIndex = 3;
    // Without this the button, which starts down, could not be released by a click.
    s.AllowAllUp = true;
    s.resize(25, 25);
    s.SetDown(true);
    int clicks = 0;
    s.OnClick = [&] { ++clicks; };
    QTest::mouseClick(&s, Qt::LeftButton);
    EXPECT_FALSE(s.Down());
    EXPECT_EQ(clicks, 1);
}

TEST(Timer, SwitchingOnAndOff) {
    QObject owner;
    TTimer t(&owner, 20);
    EXPECT_FALSE(t.Enabled());
    int ticks = 0;
    t.OnTimer = [&] {
        ++ticks;
        // Switching itself off from inside its own handler must hold at once, so exactly one tick
        // is counted below.
        t.SetEnabled(false);
    };
    t.SetEnabled(true);
    EXPECT_TRUE(t.Enabled());
    (void)QTest::qWaitFor([&] { return ticks > 0; }, 2000);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t.Enabled());
    t.SetInterval(5);
    EXPECT_EQ(t.Interval(), 5);
}

TEST(Timer, AnErrorInAHandlerReachesTheErrorBoxAndTheTimerGoesOn) {
    QObject owner;
    TTimer t(&owner, 1);
    int ticks = 0;
    // The count may already hold errors from other tests, so only the difference is compared.
    const int before = ErrorBoxCount();
    t.OnTimer = [&] {
        // Only the first tick fails; the second, which the wait below needs, shows that the timer
        // survived it.
        if (++ticks == 1) throw ERangeError();
    };
    t.SetEnabled(true);
    (void)QTest::qWaitFor([&] { return ticks >= 2; }, 2000);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(ErrorBoxCount(), before + 1);
    EXPECT_EQ(LastErrorMessage(), QStringLiteral("Bereichsüberschreitung"));
}

TEST(PaintBox, MouseEventsReachTheHandlersWithCoordinates) {
    QWidget parent;
    TPaintBox pb(&parent);
    pb.resize(100, 80);
    QPoint up;
    // Starts as Left so that Right below can only have come from the handler.
    TMouseButton button = TMouseButton::Left;
    pb.OnMouseUp = [&](TMouseButton b, TShiftState, int x, int y) {
        button = b;
        up = QPoint(x, y);
    };
    QTest::mouseRelease(&pb, Qt::RightButton, {}, QPoint(30, 40));
    EXPECT_EQ(up, QPoint(30, 40));
    EXPECT_EQ(button, TMouseButton::Right);
}

// The box shows a frame's pixels in place; a frame smaller than the box (a window
// wider than the screen) must not leave the rest of the box unpainted.
TEST(PaintBox, ShowViewCoversTheWholeBox) {
    QWidget parent;
    TPaintBox pb(&parent);
    pb.resize(100, 80);
    // Green marks pixels that no frame has covered; after the first frame none of it may be seen.
    pb.Canvas().Image().fill(Qt::green);
    QImage big(120, 90, QImage::Format_RGB32), small(60, 40, QImage::Format_RGB32);
    big.fill(Qt::red);
    small.fill(Qt::blue);

    pb.ShowView(big);
    EXPECT_EQ(pb.Canvas().Image().size(), QSize(100, 80));
    // The box is smaller than this frame and shows its top left 100 x 80 pixels straight from the
    // frame's memory, hence the equal addresses.
    EXPECT_EQ(pb.Canvas().Image().constBits(), big.constBits()) << "no copy";

    // A frame of 60 x 40 has too few pixels to stand for the whole box, so it is painted over the
    // earlier picture in memory other than its own.
    pb.ShowView(small);
    const QImage& shown = pb.Canvas().Image();
    ASSERT_EQ(shown.size(), QSize(100, 80));
    EXPECT_NE(shown.constBits(), small.constBits());
    // (59, 39) is the last pixel of the small frame and (60, 39) the first beside it, still red
    // from the big one.
    EXPECT_EQ(shown.pixel(59, 39), QColor(Qt::blue).rgb());
    EXPECT_EQ(shown.pixel(60, 39), QColor(Qt::red).rgb()) << "the rest keeps what the box showed";
    EXPECT_EQ(shown.pixel(99, 79), QColor(Qt::red).rgb());
}

}  // namespace
}  // namespace trelvano
