// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "Handler.h"
#include "TestUtils.h"
#include "Transistor.h"

namespace trelvano {
namespace {

// Drives a real transistor window through its sliders, motion button, timer and size changes, and
// checks what it keeps and what it shows. Most steps call Timer1Timer or PBPaint directly, so a
// test counts ticks instead of waiting for the clock. A slider moved by a key runs the change
// handler and starts the timer, while SetLevels goes past it, which is what makes exact charge
// counts possible. The charges outlive the pictures: a new size drops the pictures, and the next
// tick makes them again. A paint counts as a tick too.
bool SameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Opens a fresh window for each test with a fixed random seed and fails the test if an error box
// was reported while it ran.
class TransistorWindow : public testing::Test {
protected:
    void SetUp() override {
        // Taken before the window is shown, so that errors from the first paint count as well.
        // Comparing with this start value keeps errors of earlier tests out.
        errors_ = ErrorBoxCount();
        form.Random = &rnd;
        form.show();
        // The tests rely on the first paint having happened, for instance for the background
        // picture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { EXPECT_EQ(ErrorBoxCount(), errors_) << LastErrorMessage().toStdString(); }

    // Sets both sliders as the program would, without the change handler.
    void SetLevels(int base, int collector) {
        form.TBSpannung1->SetPosition(base);
        form.TBSpannung2->SetPosition(collector);
    }

    // Declared before the form, which keeps a pointer to it: members are destroyed in reverse
    // order, so the generator outlives the window.
    TRandom rnd{17};
    TTransistorForm form;
    int errors_ = 0;
};

TEST_F(TransistorWindow, StartsStillWithBothVoltagesAtZero) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Transistor"));
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 50);
    EXPECT_TRUE(form.ElektronButton->Down());
    EXPECT_EQ(form.ElektronButton->toolTip(), QStringLiteral("Bewegung: Elektronen"));
    // Hints are not switched on in this window.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.ElektronButton->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(form.ElektronButton, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    for (TTrackBar* tb : {form.TBSpannung1, form.TBSpannung2}) {
        EXPECT_EQ(tb->Min(), 0);
        EXPECT_EQ(tb->Max(), 10);
        EXPECT_EQ(tb->Position(), 0);
        // No page size is given: a page is two steps, not the whole slider.
        EXPECT_EQ(tb->pageStep(), 2);
        EXPECT_EQ(tb->singleStep(), 1);
    }
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Basis-Spannung:"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Kollektor-Spannung:"));
    EXPECT_EQ(form.BaseLevel(), 0.0);
    EXPECT_EQ(form.CollectorLevel(), 0.0);
    // Being shown painted the picture, and nothing moves yet.
    ASSERT_TRUE(form.Pictures.BackgroundBitmap);
    EXPECT_TRUE(form.ElObList.empty());
    EXPECT_EQ(form.PB->height(), form.height() - TTransistorForm::kPanelHeight);
}

TEST_F(TransistorWindow, NoChargesAtZeroVoltagesWhateverTheButton) {
    for (int i = 0; i < 50; ++i) {
        // The click comes after the paint with i = 25, so 26 paints run with motion on and 24 with
        // it off.
        form.PBPaint();
        if (i == 25) form.ElektronButton->Click();
    }
    EXPECT_FALSE(form.ElektronButton->Down());
    EXPECT_TRUE(form.ElObList.empty());
    ASSERT_TRUE(form.Pictures.BackgroundBitmap);
    EXPECT_EQ(form.Pictures.BackgroundBitmap->Image().size(), form.PB->size());
}

TEST_F(TransistorWindow, FirstSliderMoveStartsTheTimerForGood) {
    // A key press takes the user's way through the change handler. SetPosition would change the
    // level but leave the timer off.
    QTest::keyClick(form.TBSpannung1, Qt::Key_Right);
    EXPECT_EQ(form.BaseLevel(), 0.1);
    EXPECT_TRUE(form.Timer1->Enabled());
    QTest::keyClick(form.TBSpannung1, Qt::Key_Left);
    EXPECT_EQ(form.BaseLevel(), 0.0);
    EXPECT_TRUE(form.Timer1->Enabled()) << "back at the same value, the timer still runs";
    // The move redrew the picture and a frame for the new voltage at once.
    ASSERT_TRUE(form.Pictures.FrameBitmap);
    EXPECT_TRUE(SameImage(form.PB->Canvas().Image(), form.Pictures.FrameBitmap->Image()));
}

TEST_F(TransistorWindow, EachTickShowsOneFrameAndMovesOnce) {
    SetLevels(10, 10);
    // SetLevels does not redraw, so the background is brought up to the new levels before the
    // tick.
    form.DrawMirrorBG();
    form.Timer1Timer();
    // At full levels a tick adds six charges. Twelve here would mean that showing the frame had
    // gone through the paint handler and moved everything twice.
    EXPECT_EQ(form.ElObList.size(), 6u) << "showing the frame must not run a second tick";
    EXPECT_TRUE(SameImage(form.PB->Canvas().Image(), form.Pictures.FrameBitmap->Image()));
    // A repaint of the paint box is one more tick.
    form.PB->repaint();
    EXPECT_EQ(form.ElObList.size(), 12u);
}

TEST_F(TransistorWindow, MotionToggleFreezesAndResumesTheCharges) {
    SetLevels(6, 4);
    // At these partial levels charges appear by chance, so several ticks run before the list is
    // expected to hold some. The later calls to front() need it filled.
    for (int i = 0; i < 20; ++i) form.Timer1Timer();
    ASSERT_FALSE(form.ElObList.empty());
    form.ElektronButton->Click();
    const TElObList frozen = form.ElObList;
    for (int i = 0; i < 10; ++i) form.Timer1Timer();
    ASSERT_EQ(form.ElObList.size(), frozen.size());
    for (std::size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(form.ElObList[i].Progress, frozen[i].Progress);
    // While motion is off the charges are hidden, not just held: the window shows the bare
    // background although the list is full.
    EXPECT_TRUE(SameImage(form.PB->Canvas().Image(), form.Pictures.BackgroundBitmap->Image()));
    form.ElektronButton->Click();
    form.Timer1Timer();
    EXPECT_GT(form.ElObList.front().Progress, frozen.front().Progress);
    EXPECT_FALSE(SameImage(form.PB->Canvas().Image(), form.Pictures.BackgroundBitmap->Image()));
}

TEST_F(TransistorWindow, ResizeDropsThePicturesButKeepsTheCharges) {
    SetLevels(10, 10);
    form.Timer1Timer();
    const std::size_t n = form.ElObList.size();
    // Without this the check for dropped pictures below could pass because they had not been made
    // at all.
    ASSERT_TRUE(form.Pictures.FrameBitmap && form.Pictures.MaskSprite);
    // The window is visible, so Qt delivers the resize event within this call and the pictures are
    // gone when it returns.
    form.resize(600, 400);
    EXPECT_FALSE(form.Pictures.FrameBitmap || form.Pictures.BackgroundBitmap || form.Pictures.HoleSprite ||
                 form.Pictures.ElectronSprite || form.Pictures.MaskSprite);
    EXPECT_EQ(form.ElObList.size(), n);
    // The tick after a size change without a repaint makes the picture itself.
    form.Timer1Timer();
    ASSERT_TRUE(form.Pictures.BackgroundBitmap);
    // The panel keeps its height, so the paint box gets what is left of the 400 rows.
    EXPECT_EQ(form.Pictures.BackgroundBitmap->Image().size(), QSize(600, 400 - TTransistorForm::kPanelHeight));
    EXPECT_EQ(form.Pictures.FrameBitmap->Image().size(), form.PB->size());
}

TEST_F(TransistorWindow, MinimisedAndTinyWindowsKeepRunning) {
    SetLevels(5, 5);
    form.ForceRedraw();
    // Shrinks the window until little or nothing is left for the paint box, then gives it room
    // again. Trouble on the way shows up as an error box, which TearDown counts.
    for (QSize s : {QSize(40, 70), QSize(40, 60), QSize(1, 1), QSize(300, 200)}) {
        form.resize(s);
        for (int i = 0; i < 5; ++i) form.Timer1Timer();
    }
    form.showMinimized();
    for (int i = 0; i < 5; ++i) form.Timer1Timer();
    form.showNormal();
    for (int i = 0; i < 5; ++i) form.Timer1Timer();
    EXPECT_FALSE(form.ElObList.empty());
}

TEST(TransistorWindowLife, ClosingStopsTheTimerBeforeTheWindowGoes) {
    const int errors = ErrorBoxCount();
    TRandom rnd(3);
    // Created on the heap because closing deletes the window, which a fixture member would not
    // survive. QPointer turns null when the object is destroyed, so the checks below can tell
    // closed from deleted.
    QPointer<TTransistorForm> form = new TTransistorForm();
    form->Random = &rnd;
    form->show();
    // End takes a slider to its maximum by way of the change handler, which starts the timer that
    // closing has to stop.
    QTest::keyClick(form->TBSpannung1, Qt::Key_End);
    QTest::keyClick(form->TBSpannung2, Qt::Key_End);
    ASSERT_TRUE(form->Timer1->Enabled());
    for (int i = 0; i < 5; ++i) form->Timer1Timer();
    ASSERT_FALSE(form->ElObList.empty());
    form->close();
    // Closing only schedules the deletion, so the object can still be asked whether its timer is
    // off.
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Timer1->Enabled());
    // Carries out the scheduled deletion here, as no event loop runs in this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_EQ(ErrorBoxCount(), errors);
}

TEST(TransistorWindowLife, EveryWindowHasItsOwnState) {
    TTransistorForm a, b;
    a.TBSpannung1->SetPosition(10);
    EXPECT_EQ(a.BaseLevel(), 1.0);
    EXPECT_EQ(b.BaseLevel(), 0.0);
    // The tick runs on a window that was not shown. The other one has had neither a tick nor a
    // paint, so charges or a picture in it could only come from shared state.
    a.Timer1Timer();
    EXPECT_EQ(b.ElObList.size(), 0u);
    EXPECT_FALSE(b.Pictures.BackgroundBitmap);
}

}  // namespace
}  // namespace trelvano
