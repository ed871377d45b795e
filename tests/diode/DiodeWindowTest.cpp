// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <memory>

#include "Diode.h"
#include "Diodegramm.h"
#include "Handler.h"
#include "Primitives.h"
#include "Heap.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// A diode window shown on its own whose scene is 635 pixels wide, with a seeded random source.
// The tests run the ticks themselves. No handler may end in the error box.
struct Window {
    TRandom random{99};
    int errors = ErrorBoxCount();
    std::unique_ptr<TDiodeForm> f = std::make_unique<TDiodeForm>();
    bool timerWasOn = f->DrawTimer->Enabled();
    Window() {
        f->DrawTimer->SetEnabled(false);
        f->Random = &random;
        f->resize(635 + 2 * TCircuitFrame::kSide, 600);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    ~Window() { EXPECT_EQ(ErrorBoxCount(), errors) << LastErrorMessage().toStdString(); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) f->DrawTimerTimer();
    }
    void Form() {
        f->StartBtn->Click();
        Ticks(92);
    }
    void Voltage(int p) {
        f->TBSpannung->SetPosition(p);
        f->TBSpannungChange();
    }
    void Temperature(int p) {
        f->TBTemperatur->SetPosition(p);
        f->TBTemperaturChange();
    }
    const QImage& Screen() { return f->PBDiode->Canvas().Image(); }
};

TEST(DiodeWindow, StartsApartWithTheDesignControls) {
    Window w;
    TDiodeForm& f = *w.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Diode"));
    EXPECT_EQ(f.PBDiode->width(), 635);
    EXPECT_EQ(f.PBDiagramm->width(), 635);
    EXPECT_EQ(f.PBLegende->width(), 60);
    EXPECT_EQ(f.PanelBB->height(), 64);
    EXPECT_EQ(f.Phase, 0.0);
    EXPECT_TRUE(f.StartBtn->isVisible());
    EXPECT_FALSE(f.StartBtn->Down());
    EXPECT_TRUE(f.Frame.SchalterButton->Down());
    EXPECT_FALSE(f.BtnDiagramm->Down());
    EXPECT_DOUBLE_EQ(f.TemperatureFraction(), 0.25);
    EXPECT_DOUBLE_EQ(f.SpeedFraction(), 0.3);
    EXPECT_EQ(f.VoltageFraction(), 0.0);
    EXPECT_FALSE(f.TBGeschw->isVisible());  // hidden, but read on every use
    EXPECT_TRUE(w.timerWasOn);
    EXPECT_EQ(f.DrawTimer->Interval(), 50);
    ASSERT_TRUE(f.JunctionBitmap && f.FrameBitmap);
    EXPECT_EQ(f.JunctionBitmap->Width(), 635);
    // The crystals apart: grey gap in the middle of the picture.
    EXPECT_EQ(PixelAt(f.JunctionBitmap->Image(), 317, 10), kDiodeGrey);

    const auto menus = f.MergeMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].group, 20);
    EXPECT_EQ(menus[0].menu->title(), QStringLiteral("D&iode"));
    const auto actions = menus[0].menu->actions();
    // The time controls follow after a separator.
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Geschwindigkeitsregler"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&Diagramm"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&Kennlinie"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("&Bändermodell"));
    EXPECT_EQ(actions[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
}

TEST(DiodeWindow, AssemblyTakesNinetyTwoTicksAndThenShowsCarriers) {
    Window w;
    TDiodeForm& f = *w.f;
    w.Voltage(-10);  // reverse pairs start visible at their centre
    w.Ticks(3);
    EXPECT_EQ(f.Phase, 0.0);  // nothing moves until Start! is down
    EXPECT_FALSE(f.Pairs.empty());  // but pairs are made from the first tick on
    f.StartBtn->Click();
    w.Ticks(66);
    EXPECT_LT(f.Phase, 1.0);
    w.Ticks(1);
    EXPECT_GT(f.Phase, 1.0);
    w.Ticks(24);
    EXPECT_TRUE(f.StartBtn->isVisible());
    EXPECT_LT(f.Phase, 2.0);
    // While assembling the screen shows the bare junction picture.
    EXPECT_EQ(w.Screen(), f.JunctionBitmap->Image());
    w.Ticks(1);
    EXPECT_FALSE(f.StartBtn->isVisible());
    EXPECT_GE(f.Phase, 2.0);
    EXPECT_EQ(w.Screen(), f.JunctionBitmap->Image());
    w.Ticks(1);
    ASSERT_FALSE(f.Pairs.empty());
    EXPECT_NE(w.Screen(), f.JunctionBitmap->Image());
    EXPECT_GT(CountColor(w.Screen(), clBlue) + CountColor(w.Screen(), clRed), 0);
    // The junction has formed: white line, no grey gap.
    EXPECT_EQ(PixelAt(f.JunctionBitmap->Image(), 317, 0), RGB(255, 255, 255));
    w.Ticks(10);
    EXPECT_NEAR(f.Phase, 2.005, 1e-9);  // formed for good
}

TEST(DiodeWindow, RaisingStartPausesAndResumes) {
    Window w;
    TDiodeForm& f = *w.f;
    f.StartBtn->Click();
    w.Ticks(10);
    f.StartBtn->Click();  // up again
    const double paused = f.Phase;
    w.Ticks(20);
    EXPECT_EQ(f.Phase, paused);
    f.StartBtn->Click();
    w.Ticks(1);
    EXPECT_NEAR(f.Phase, paused + 0.015, 1e-12);
}

TEST(DiodeWindow, OpenSwitchFreezesThePairs) {
    Window w;
    TDiodeForm& f = *w.f;
    w.Form();
    w.Voltage(10);
    w.Ticks(15);
    ASSERT_FALSE(f.Pairs.empty());
    f.Frame.SchalterButton->Click();  // open the circuit
    EXPECT_EQ(f.VoltageFraction(), 0.0);
    EXPECT_EQ(f.CurrentDrive(), 0.0);
    const TPairList before = f.Pairs;
    w.Ticks(20);
    ASSERT_EQ(f.Pairs.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.Pairs[i].Spread, before[i].Spread);
    // The voltage indicator follows the slider whatever the switch.
    EXPECT_EQ(f.Frame.LblSpLeft->text(), QStringLiteral("+"));
    EXPECT_EQ(f.Frame.LblSpRight->text(), QStringLiteral("\u2212"));
    EXPECT_GT(CountColor(f.Frame.PBSpannung->Canvas().Image(), clBlue), 0);
    f.Frame.SchalterButton->Click();
    w.Ticks(1);
    EXPECT_NE(f.Pairs.front().Spread, before.front().Spread);
}

TEST(DiodeWindow, ZoneFollowsVoltageAndTemperatureOnceFormed) {
    Window w;
    TDiodeForm& f = *w.f;
    w.Form();
    w.Temperature(0);
    w.Voltage(-10);  // q = 143, r = 64: a solid core
    const QImage& j = f.JunctionBitmap->Image();
    EXPECT_EQ(PixelAt(j, 317 - 64, 0), kDiodeZoneCore);
    EXPECT_EQ(PixelAt(j, 317 - 144, 0), kDiodePColor);
    EXPECT_EQ(f.Frame.LblSpLeft->text(), QStringLiteral("\u2212"));
    w.Temperature(6);
    w.Voltage(10);  // the narrowest zone at T = 0.3: 6 pixels, no room for ions
    EXPECT_EQ(PixelAt(f.JunctionBitmap->Image(), 317 - 10, 0), kDiodePColor);
    EXPECT_EQ(CountColor(f.JunctionBitmap->Image(), clRed), 0);
    w.Voltage(0);
    EXPECT_EQ(f.Frame.LblSpLeft->text(), QString());
    EXPECT_EQ(f.Frame.LblSpRight->text(), QString());
    EXPECT_EQ(CountColor(f.Frame.PBSpannung->Canvas().Image(), clBlue), 0);
}

TEST(DiodeWindow, LegendAndProfileStatesOfTheStrip) {
    Window w;
    TDiodeForm& f = *w.f;
    w.Form();
    f.PBDiagrammPaint();
    const QImage& legend = f.PBLegende->Canvas().Image();
    const QImage& strip = f.PBDiagramm->Canvas().Image();
    const int area = legend.width() * legend.height();
    EXPECT_EQ(CountColor(legend, kDiodeGrey), area);  // blank in the legend state
    EXPECT_GT(CountColor(strip, kDiodePColor), 100);    // the legend's square
    EXPECT_EQ(CountColor(strip, RGB(0, 255, 0)), 0);

    f.BtnDiagramm->Click();
    EXPECT_TRUE(f.MenuDiagramm->isChecked());
    EXPECT_GT(CountColor(f.PBLegende->Canvas().Image(), clBlack), 10);  // "E" and the delta
    EXPECT_GT(CountColor(f.PBDiagramm->Canvas().Image(), RGB(0, 255, 0)), 100);
    EXPECT_GT(CountColor(f.PBDiagramm->Canvas().Image(), clBlue), 100);

    f.MenuDiagramm->trigger();  // the menu item and the button stay in step
    EXPECT_FALSE(f.BtnDiagramm->Down());
    EXPECT_FALSE(f.MenuDiagramm->isChecked());
    EXPECT_EQ(CountColor(f.PBLegende->Canvas().Image(), kDiodeGrey), area);
    f.MenuDiagramm->trigger();
    EXPECT_TRUE(f.BtnDiagramm->Down());
    EXPECT_TRUE(f.MenuDiagramm->isChecked());
    f.BtnDiagramm->Click();
    EXPECT_FALSE(f.MenuDiagramm->isChecked());
}

TEST(DiodeWindow, PaintingTheLegendBoxAlsoRedrawsTheStrip) {
    Window w;
    TDiodeForm& f = *w.f;
    f.PBDiagrammPaint();
    f.BtnDiagramm->SetDown(true);  // from the program: no handler runs
    EXPECT_EQ(CountColor(f.PBDiagramm->Canvas().Image(), RGB(0, 255, 0)), 0);
    f.PBLegende->repaint();
    EXPECT_GT(CountColor(f.PBDiagramm->Canvas().Image(), RGB(0, 255, 0)), 100);  // the crystals apart: a flat line
}

TEST(DiodeWindow, StripFollowsTheAssembly) {
    Window w;
    TDiodeForm& f = *w.f;
    f.BtnDiagramm->Click();
    EXPECT_EQ(CountColor(f.PBDiagramm->Canvas().Image(), clBlue), 0);  // apart: no space charge
    f.StartBtn->Click();
    w.Ticks(80);
    EXPECT_GT(CountColor(f.PBDiagramm->Canvas().Image(), clBlue), 0);
}

TEST(DiodeWindow, SpeedSliderShownFromTheMenu) {
    Window w;
    TDiodeForm& f = *w.f;
    f.Geschwindigkeitsregler1Click();
    EXPECT_TRUE(f.Geschwindigkeitsregler1->isChecked());
    EXPECT_TRUE(f.TBGeschw->isVisible());
    EXPECT_TRUE(f.Label7->isVisible());
    f.Geschwindigkeitsregler1Click();
    EXPECT_FALSE(f.TBGeschw->isVisible());
    EXPECT_FALSE(f.Label7->isVisible());
    // Hidden or not, the slider sets the speed.
    f.TBGeschw->SetPosition(0);
    w.Voltage(10);
    w.Ticks(30);
    EXPECT_TRUE(f.Pairs.empty());
}

TEST(DiodeWindow, EveryKennlinieOpensAnotherWindow) {
    std::vector<TMdiChild*> opened;
    SetChildHost([&](TMdiChild* c) { opened.push_back(c); });
    {
        Window w;
        w.f->Kennlinie1->trigger();
        w.f->Kennlinie1Click();
    }
    SetChildHost(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    for (TMdiChild* c : opened) {
        EXPECT_NE(dynamic_cast<TDiodegrammForm*>(c), nullptr);
        delete c;
    }
}

TEST(DiodeWindow, ResizeRemakesPicturesAndKeepsPairs) {
    Window w;
    TDiodeForm& f = *w.f;
    w.Form();
    w.Voltage(-10);
    w.Ticks(5);
    ASSERT_TRUE(f.Sprites.Mask);
    const std::size_t pairs = f.Pairs.size();
    f.resize(400 + 2 * TCircuitFrame::kSide, 500);
    EXPECT_EQ(f.JunctionBitmap->Width(), 400);
    EXPECT_EQ(f.FrameBitmap->Width(), 400);
    EXPECT_EQ(f.JunctionBitmap->Height(), f.PBDiode->height());
    EXPECT_FALSE(f.Sprites.Mask);
    EXPECT_EQ(f.Pairs.size(), pairs);
    EXPECT_EQ(f.PBDiagramm->width(), 400);
    w.Ticks(1);
    EXPECT_TRUE(f.Sprites.Mask);
    EXPECT_EQ(f.Sprites.Mask->Width(), SpriteSide(400, f.PBDiode->height()));
}

TEST(DiodeWindow, ClosingDestroysTheWindow) {
    QPointer<TDiodeForm> f = new TDiodeForm();
    f->show();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST(DiodeWindow, ResizedThroughEveryHeightAgainItHoldsNoMore) {
    // Its texts grow with the window: every height brings its own text size, which
    // Qt keeps once loaded, so the first pass may grow the heap. Later passes meet
    // only sizes seen before. Qt's own timers come and go meanwhile with a few
    // kilobytes; a leak of a hundred bytes a picture would be well over the margin.
    Window w;
    w.Form();
    constexpr int kPasses = 4;
    std::int64_t after[kPasses] = {};
    int pictures = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int h = 300; h <= 700; h += 3) {
            w.f->resize(w.f->width(), h);
            QCoreApplication::processEvents();
            w.f->grab();
            if (pass > 1) ++pictures;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after[pass] = HeapInUse();
    }
    EXPECT_LT(after[kPasses - 1] - after[1], std::int64_t{pictures} * 100) << pictures << " pictures";
}

}  // namespace
}  // namespace trelvano
