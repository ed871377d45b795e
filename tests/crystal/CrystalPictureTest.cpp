// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include "HL.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// A clock that moves on by a fixed step every time it is read.
class TSteppingClock : public IClock {
public:
    explicit TSteppingClock(double step) : step_(step) {}
    double NowMs() const override {
        const double t = now_;
        now_ += step_;
        return t;
    }

private:
    double step_;
    mutable double now_ = 1000;
};

struct Window {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    TManualClock clock;
    Window() {
        f->resize(600 + 2 * TCircuitFrame::kSide, 400 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        f->show();
        QCoreApplication::sendPostedEvents();
        f->DrawTimer->SetEnabled(false);  // frames are run by hand here
        f->SetClock(clock);
    }
    const QImage& Screen() { return f->PaintBox1->Canvas().Image(); }
    QImage ScreenCell(int x, int y) {
        const TCrystalView& v = f->View;
        return Screen().copy(v.CellLeft(x), v.CellTop(y), v.CellSize, v.CellSize);
    }
    const QImage& Arrow() { return f->Frame.PBSpannung->Canvas().Image(); }
    const QImage& Triangle() { return f->Frame.PBStrom->Canvas().Image(); }
    // What the panel shows where PBStrom lies, with PBStrom.
    QImage Seen() {
        return f->Frame.Panel1->grab(f->Frame.PBStrom->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // What the panel shows where PBStrom lies, without PBStrom.
    QImage UnderTriangle() {
        TPaintBox* box = f->Frame.PBStrom;
        box->hide();
        QImage under = f->Frame.Panel1->grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        box->show();
        return under;
    }
};

TEST(CrystalWindowPicture, AFrameShowsTheLatticeAndTheFreeElectrons) {
    Window w;
    THalbleiterForm& f = *w.f;
    ASSERT_EQ(f.Graphics->Size(), f.View.CellSize);
    f.Elektronen->Add({1, 0}, ZeroPoint);
    f.DrawTimerTimer();
    const QImage& screen = w.Screen();
    ASSERT_EQ(screen.size(), QSize(600, 400));
    EXPECT_EQ(screen, f.FrameBitmap->Image().copy(0, 0, 600, 400));
    EXPECT_EQ(w.ScreenCell(0, 0), f.Graphics->AtomSprite(0, -1, 0).Image());
    EXPECT_EQ(w.ScreenCell(f.View.ColMin + 1, f.View.RowMax - 1), f.Graphics->AtomSprite(0, -1, 0).Image());
    EXPECT_NE(w.ScreenCell(1, 0), f.Graphics->AtomSprite(0, -1, 0).Image());  // the electron covers it
    EXPECT_GT(CountColor(w.ScreenCell(1, 0), clElectronBlue), 0);
}

TEST(CrystalWindowPicture, ZoomRebuildsTheSpritesAtTheNewCellSize) {
    Window w;
    THalbleiterForm& f = *w.f;
    f.TBZoom->setValue(f.TBZoom->Min());  // as the user would
    EXPECT_EQ(f.View.CellSize, 16);
    EXPECT_EQ(f.Graphics->Size(), 16);
    f.Gitter->GetAtom(0, 0).Dotierung = 1;
    f.ZelleZeichnen(0, 0, false);
    f.DrawTimerTimer();
    EXPECT_EQ(w.ScreenCell(0, 0), f.Graphics->AtomSprite(1, -1, 0).Image());
    EXPECT_EQ(w.ScreenCell(-1, 0), f.Graphics->AtomSprite(0, -1, 0).Image());
}

TEST(CrystalWindowPicture, NextFrameWaitsForWhatIsLeftOfTheDrawTime) {
    const struct {
        double drawingMs;
        int interval;
    } cases[] = {{12, 38}, {70, 1}, {0, 50}};
    for (const auto& c : cases) {
        Window w;
        TSteppingClock clock(c.drawingMs);
        w.f->SetClock(clock);
        w.f->DrawTimerTimer();
        EXPECT_EQ(w.f->DrawTimer->Interval(), c.interval) << c.drawingMs;
        EXPECT_TRUE(w.f->DrawTimer->Enabled());
    }
}

TEST(CrystalWindowPicture, EffectsRunOnTheWindowsClockAndSpeed) {
    Window w;
    THalbleiterForm& f = *w.f;
    f.TBGeschw->SetPosition(20);  // an effect lasts half a second
    TAtom& a = f.Gitter->GetAtom(0, 0);
    a.Fehlstelle = 0;
    a.Busy = true;
    f.Fadings->AddBreak(a, {0.2, -1.8});
    f.ZelleZeichnen(0, 0, false);
    w.clock.Advance(500);
    f.DrawTimerTimer();
    EXPECT_EQ(f.Fadings->Count(), 2);
    EXPECT_EQ(f.Fadings->Pending(), 1);
    w.clock.Advance(1);
    f.DrawTimerTimer();
    EXPECT_EQ(f.Fadings->Count(), 0);
    EXPECT_FALSE(a.Busy);
    ASSERT_EQ(f.Elektronen->Count(), 1);
    EXPECT_DOUBLE_EQ(f.Elektronen->Items(0).Pos.Y, -0.35 - 1.8);
    EXPECT_EQ(w.ScreenCell(0, 0), f.Graphics->AtomSprite(0, 0, 10).Image());
}

TEST(CrystalWindowPicture, FrameReadsSpeedVoltageAndSwitch) {
    Window w;
    THalbleiterForm& f = *w.f;
    f.TBSpannung->SetPosition(-7);
    f.TBGeschw->SetPosition(13);
    TFrameControls c = f.FrameControls();
    EXPECT_EQ(c.Speed, 13);
    EXPECT_EQ(c.Voltage, -7);
    EXPECT_TRUE(c.SwitchClosed);
    f.Frame.SchalterButton->Click();
    EXPECT_FALSE(f.FrameControls().SwitchClosed);
}

// The blue pixels of one row of the arrow: first and last column, or -1.
std::pair<int, int> BlueRun(const QImage& img, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        if (PixelAt(img, x, y) == clBlue) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

TEST(CrystalWindowPicture, VoltageArrowAndPoleSignsFollowTheSlider) {
    const struct {
        int p;
        QString left, right;
        int tail;          // the shaft's far end column
        int headX;         // the column where the head is full height
        int tipLo, tipHi;  // the tip's column on the middle row lies in this range
    } cases[] = {
        {10, QStringLiteral("+"), QStringLiteral("\u2212"), 20, 80, 93, 95},   // shaft 20 .. 80, head 80 .. 96
        {1, QStringLiteral("+"), QStringLiteral("\u2212"), 47, 53, 66, 68},    // shaft 47 .. 53, head 53 .. 69
        {-10, QStringLiteral("\u2212"), QStringLiteral("+"), 79, 19, 4, 6},    // shaft 80 .. 20, head 20 .. 4
    };
    Window w;
    THalbleiterForm& f = *w.f;
    const TColor grey = RGB(177, 177, 177);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        f.TBSpannung->SetPosition(c.p);
        f.DrawTimerTimer();
        const QImage& img = w.Arrow();
        ASSERT_EQ(img.size(), QSize(101, 21));
        EXPECT_EQ(f.Frame.LblSpLeft->text(), c.left);
        EXPECT_EQ(f.Frame.LblSpRight->text(), c.right);
        // The shaft is 12 rows high (4 .. 15) and ends exactly at its tail column.
        EXPECT_EQ(PixelAt(img, c.tail, 3), grey);
        EXPECT_EQ(PixelAt(img, c.tail, 4), clBlue);
        EXPECT_EQ(PixelAt(img, c.tail, 15), clBlue);
        EXPECT_EQ(PixelAt(img, c.tail, 16), grey);
        EXPECT_EQ(PixelAt(img, c.tail + (c.p > 0 ? -1 : 1), 10), grey);
        // The head is 20 rows high (0 .. 19).
        for (int y = 0; y <= 19; ++y) EXPECT_EQ(PixelAt(img, c.headX, y), clBlue) << y;
        EXPECT_EQ(BlueRun(img, 20).first, -1);
        const auto middle = BlueRun(img, 10);
        const int tip = c.p > 0 ? middle.second : middle.first;
        EXPECT_GE(tip, c.tipLo);
        EXPECT_LE(tip, c.tipHi);
        EXPECT_EQ(PixelAt(img, 0, 0), grey);
        EXPECT_EQ(PixelAt(img, 100, 20), grey);
    }
    // The minus is a true minus sign, as wide as the plus in the labels' font.
    const QFontMetrics fm(f.Frame.LblSpRight->font());
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("\u2212")), fm.horizontalAdvance(QStringLiteral("+")));
    EXPECT_TRUE(fm.inFont(QChar(0x2212)));
    f.TBSpannung->SetPosition(0);
    f.DrawTimerTimer();
    EXPECT_EQ(CountColor(w.Arrow(), RGB(177, 177, 177)), 101 * 21);
    EXPECT_TRUE(f.Frame.LblSpLeft->text().isEmpty());
    EXPECT_TRUE(f.Frame.LblSpRight->text().isEmpty());
}

TEST(CrystalWindowPicture, CurrentTriangleFollowsSwitchAndVoltage) {
    Window w;
    THalbleiterForm& f = *w.f;
    ASSERT_TRUE(f.Frame.SchalterButton->Down());
    f.DrawTimerTimer();  // closed, P = 0: no triangle, the circuit picture shows
    EXPECT_EQ(f.LastStrom, 0);
    EXPECT_EQ(w.Seen(), w.UnderTriangle());

    f.TBSpannung->SetPosition(1);
    f.DrawTimerTimer();  // pointing left: red on the right, not in the left corners
    EXPECT_EQ(f.LastStrom, 1);
    EXPECT_EQ(PixelAt(w.Triangle(), 18, 12), clRed);
    EXPECT_EQ(PixelAt(w.Triangle(), 3, 12), clRed);
    EXPECT_NE(PixelAt(w.Triangle(), 2, 2), clRed);
    EXPECT_NE(PixelAt(w.Triangle(), 2, 21), clRed);
    EXPECT_EQ(PixelAt(w.Triangle(), 0, 12), clBlack);  // the thin outline at the tip
    // Beside the triangle the panel's own wire picture shows through.
    EXPECT_EQ(w.Seen().pixel(2, 3), w.UnderTriangle().pixel(2, 3));
    EXPECT_NE(w.Seen().pixel(18, 12), w.UnderTriangle().pixel(18, 12));

    // Unchanged state: nothing is redrawn.
    f.Frame.PBStrom->Canvas().SetPixel(20, 12, RGB(1, 2, 3));
    f.TBSpannung->SetPosition(10);
    f.DrawTimerTimer();
    EXPECT_EQ(PixelAt(w.Triangle(), 20, 12), RGB(1, 2, 3));

    f.TBSpannung->SetPosition(-10);
    f.DrawTimerTimer();  // pointing right
    EXPECT_EQ(f.LastStrom, 2);
    EXPECT_EQ(PixelAt(w.Triangle(), 3, 12), clRed);
    EXPECT_NE(PixelAt(w.Triangle(), 19, 2), clRed);
    EXPECT_NE(PixelAt(w.Triangle(), 19, 21), clRed);
    EXPECT_EQ(PixelAt(w.Triangle(), 21, 12), clBlack);

    f.Frame.SchalterButton->Click();  // open: the triangle is erased
    f.DrawTimerTimer();
    EXPECT_EQ(f.LastStrom, 0);
    EXPECT_EQ(CountColor(w.Triangle(), clRed), 0);
    EXPECT_EQ(w.Seen(), w.UnderTriangle());
}

TEST(CrystalWindowPicture, ResizeBringsTheTriangleBackOverTheNewPicture) {
    Window w;
    THalbleiterForm& f = *w.f;
    f.TBSpannung->SetPosition(5);
    f.DrawTimerTimer();
    ASSERT_EQ(f.LastStrom, 1);
    f.resize(f.width() + 150, f.height());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(f.LastStrom, 0);
    f.DrawTimerTimer();
    EXPECT_EQ(f.LastStrom, 1);
    EXPECT_GT(CountColor(w.Triangle(), clRed), 100);
    // With the switch open the box shows the strip as it is after the resize.
    f.Frame.SchalterButton->Click();
    f.DrawTimerTimer();
    f.resize(f.width() - 300, f.height());
    QCoreApplication::sendPostedEvents();
    f.DrawTimerTimer();
    EXPECT_EQ(w.Seen(), w.UnderTriangle());
}

}  // namespace
}  // namespace trelvano
