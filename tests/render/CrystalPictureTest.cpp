// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CrystalPicture.h"
#include "Primitives.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// A small crystal picture: 20-pixel cells, cell (0, 0) at pixel (100, 60).
struct Picture {
    static constexpr int kCell = 20, kOX = 100, kOY = 60;
    TManualClock clock;
    TGitter gitter;
    TElektronen electrons;
    THalbleiterGraphics graphics;
    TFadings fadings{clock};
    std::unique_ptr<TBitmap> back = MakeBitmap(240, 160, clBlack);
    std::unique_ptr<TBitmap> frame = MakeBitmap(240, 160, clBlack);
    TCrystalScene scene{gitter, electrons, graphics, fadings, *back, *frame, kCell, kOX, kOY};
    TFrameControls controls{10, 0, false};  // speed 10: an effect lasts one second

    Picture() {
        graphics.SetSize(kCell);
        for (int x = -5; x <= 6; ++x)
            for (int y = -3; y <= 4; ++y) ZelleZeichnen(scene, x, y, false);
    }
    void Frame() { ComposeFrame(scene, controls, clock.NowMs(), QSize(240, 160)); }
    // The frame's cell of atom (x, y) as an image.
    QImage FrameCell(int x, int y) const { return frame->Image().copy(kOX + x * kCell, kOY + y * kCell, kCell, kCell); }
    QImage BackCell(int x, int y) const { return back->Image().copy(kOX + x * kCell, kOY + y * kCell, kCell, kCell); }
    const QImage& Atom(int d, int f, int levelIndex) { return graphics.AtomSprite(d, f, levelIndex).Image(); }
    // What an electron stamped at (x, y) on the given picture looks like.
    QImage WithElectron(QImage base, int x, int y, int d, int levelIndex) {
        TCanvas c(&base);
        graphics.DrawElectron(c, x, y, d, levelIndex / 10.0);
        return base;
    }
    QImage WithFlash(QImage base, int x, int y, int levelIndex) {
        TCanvas c(&base);
        graphics.DrawFlash(c, x, y, levelIndex / 10.0);
        return base;
    }
    // Breaks bond `bond` of atom (x, y) the way the simulation does.
    TAtom& Break(int x, int y, int bond, TRealPoint vel) {
        TAtom& a = gitter.GetAtom(x, y);
        a.Fehlstelle = bond;
        a.Busy = true;
        fadings.AddBreak(a, vel);
        ZelleZeichnen(scene, x, y, false);
        return a;
    }
};

TEST(CrystalPicture, CellsAreDrawnIntoTheBackgroundAtTheirPixel) {
    Picture p;
    EXPECT_EQ(p.BackCell(0, 0), p.Atom(0, -1, 0));
    EXPECT_EQ(p.BackCell(-5, -3), p.Atom(0, -1, 0));
    TAtom& a = p.gitter.GetAtom(2, 1);
    a.Dotierung = -1;
    ZelleZeichnen(p.scene, 2, 1, false);
    EXPECT_EQ(p.BackCell(2, 1), p.Atom(-1, -1, 0));
    EXPECT_NE(p.FrameCell(2, 1), p.Atom(-1, -1, 0));  // the frame only on request
    a.Fehlstelle = 1;
    ZelleZeichnen(p.scene, 2, 1, true);
    EXPECT_EQ(p.BackCell(2, 1), p.Atom(-1, 1, 10));
    EXPECT_EQ(p.FrameCell(2, 1), p.Atom(-1, 1, 10));
}

TEST(CrystalPicture, FrameIsTheBackgroundWithTheFreeElectronsOnTop) {
    Picture p;
    p.electrons.Add({0, 0}, ZeroPoint);
    p.electrons.Add({-5.33, 1.5}, ZeroPoint);  // -5.33 * 20 + 100 = -6.6: truncated to -6, not floored
    p.Frame();
    QImage want = p.back->Image().copy();
    want = p.WithElectron(want, -6, 90, 0, 10);
    want = p.WithElectron(want, 100, 60, 0, 10);
    EXPECT_EQ(p.frame->Image(), want);
    EXPECT_GT(CountColor(p.frame->Image(), clElectronBlue, QRect(100, 60, 20, 20)), 0);

    // Many overlapping electrons, some cut by the edges, one far away: the last added lies underneath.
    for (int i = 0; i < 30; ++i) p.electrons.Add({-5.9 + i * 0.43, -3.8 + (i % 7) * 1.3}, ZeroPoint);
    p.electrons.Add({1e8, -1e8}, ZeroPoint);
    p.Frame();
    want = p.back->Image().copy();
    for (int i = p.electrons.Count() - 1; i >= 0; --i) {
        const TRealPoint e = p.electrons.Items(i).Pos;
        want = p.WithElectron(want, int(e.X * 20 + 100), int(e.Y * 20 + 60), 0, 10);
    }
    EXPECT_EQ(p.frame->Image(), want);
}

TEST(CrystalPicture, AnElectronOnTheCrystalsEdgeIsDrawnWholeWhereTheCellsFillThePicture) {
    // The cells -5..6 by -3..4 fill the 240 x 160 picture exactly: no margin for the
    // half of a ball that lies beyond the outermost atoms.
    auto changed = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    Picture middle;
    middle.electrons.Add({0.5, 0.5}, ZeroPoint);
    middle.Frame();
    const int whole = changed(middle.frame->Image(), middle.back->Image());
    ASSERT_GT(whole, 20);
    for (const TRealPoint at : {TRealPoint{6.5, 0}, TRealPoint{-5.5, 0}, TRealPoint{0, -3.5}, TRealPoint{6.5, 4.5}}) {
        SCOPED_TRACE(testing::Message() << at.X << ", " << at.Y);
        Picture p;
        p.scene.Electrons = TElectronBox::AroundCells(-5, 6, -3, 4);
        p.electrons.Add(at, ZeroPoint);
        p.Frame();
        EXPECT_EQ(changed(p.frame->Image(), p.back->Image()), whole);
        // A flight that would leave the crystal stops on its edge, whole too.
        Picture q;
        q.scene.Electrons = p.scene.Electrons;
        q.Break(6, 0, 1, {1.8 * (at.X > 0 ? 1 : -1), 0});
        q.clock.Advance(999);
        q.Frame();
        const QImage hole = q.back->Image();
        EXPECT_EQ(changed(q.frame->Image(), hole), whole);
    }
}

TEST(CrystalPicture, BreakEffectPlaysAndEndsWithAFreeElectron) {
    Picture p;
    TAtom& a = p.Break(1, 1, 1, {1.8, -0.2});
    EXPECT_EQ(p.BackCell(1, 1), p.Atom(0, 1, 10));  // the background shows the hole at once
    const int ex = 100 + 27, ey = 60 + 20;                 // the right bond place (1.35, 1) in pixels

    // From its first moment the picture shows what is counted: the atom with its
    // hole and a free electron on the bond place, until it flies off at t = 0.5.
    for (const int ms : {0, 250, 250}) {
        p.clock.Advance(ms);
        p.Frame();
        EXPECT_EQ(p.FrameCell(1, 1), p.WithElectron(p.Atom(0, 1, 10), ex - 120, ey - 80, 0, 10)) << p.clock.NowMs();
    }

    p.clock.Advance(500);  // t = 1 exactly: still running, the electron at the end of its flight
    p.Frame();
    EXPECT_EQ(p.fadings.Count(), 2);
    EXPECT_EQ(p.fadings.Pending(), 1);
    EXPECT_TRUE(a.Busy);
    const QImage atEnd = p.WithElectron(p.back->Image(), ex + 36, ey - 4, 0, 10);
    EXPECT_EQ(p.frame->Image(), atEnd);

    p.clock.Advance(1);
    p.Frame();
    EXPECT_EQ(p.fadings.Count(), 0);
    EXPECT_EQ(p.fadings.Pending(), 0);
    EXPECT_FALSE(a.Busy);
    ASSERT_EQ(p.electrons.Count(), 1);
    EXPECT_DOUBLE_EQ(p.electrons.Items(0).Pos.X, 1.35 + 1.8);
    EXPECT_DOUBLE_EQ(p.electrons.Items(0).Pos.Y, 1 - 0.2);
    EXPECT_TRUE(SamePoint(p.electrons.Items(0).Vel, {1.8, -0.2}));
    // The effects draw nothing in the frame they end in; the new free electron is already there.
    EXPECT_EQ(p.frame->Image(), atEnd);
}

TEST(CrystalPicture, AFlightDrivenByTheCircuitLandsWhereItWasDrawnAndItsDriftIsCurrent) {
    Picture p;
    p.scene.Electrons = TElectronBox::AroundCells(-5, 6, -3, 4);  // 12 columns long
    p.controls = {10, 5, true};
    p.Break(1, 1, 1, {1.8, -0.2});
    p.clock.Advance(1000);  // the end of the flight, drawn 5 x 10 x 0.05 = 2.5 cells to the left
    p.Frame();
    const QPoint drawn = FlyingElectronAt(p.scene, p.fadings.Items(0), p.controls, 1.0);
    p.clock.Advance(1);
    p.Frame();
    ASSERT_EQ(p.electrons.Count(), 1);
    EXPECT_DOUBLE_EQ(p.electrons.Items(0).Pos.X, 1.35 + 1.8 - 2.5);
    EXPECT_EQ(SpriteAt(p.scene, p.electrons.Items(0).Pos), drawn);
    EXPECT_DOUBLE_EQ(p.electrons.Carried, 2.5 / 12);
    // Open, the circuit drives nothing and carries nothing.
    Picture q;
    q.scene.Electrons = p.scene.Electrons;
    q.controls = {10, 5, false};
    q.Break(1, 1, 1, {1.8, -0.2});
    q.clock.Advance(1001);
    q.Frame();
    ASSERT_EQ(q.electrons.Count(), 1);
    EXPECT_DOUBLE_EQ(q.electrons.Items(0).Pos.X, 1.35 + 1.8);
    EXPECT_EQ(q.electrons.Carried, 0);
}

TEST(CrystalPicture, CaptureRedrawsTheCellWhenTheAtomEffectEnds) {
    Picture p;
    TAtom& a = p.gitter.GetAtom(-2, 0);
    a.Fehlstelle = 2;
    ZelleZeichnen(p.scene, -2, 0, false);
    const TRealPoint hole = FehlstellenPos(a);
    p.fadings.AddCapture(a, hole);
    a.Fehlstelle = -1;
    a.Busy = true;

    // The complete atom at once, with a yellow flash on the filled bond that fades
    // to the bond's green: no carrier is left to count.
    for (const int ms : {0, 400, 600}) {
        p.clock.Advance(ms);
        p.Frame();
        const int level = 10 - static_cast<int>(p.clock.NowMs()) / 100;
        EXPECT_EQ(p.BackCell(-2, 0), p.Atom(0, 2, 10));  // the background still shows the hole
        EXPECT_EQ(p.FrameCell(-2, 0), p.WithFlash(p.Atom(0, -1, 0), 0, 7, level)) << level;
    }
    EXPECT_GT(CountColor(p.WithFlash(p.Atom(0, -1, 0), 0, 7, 10), clFlashYellow), 0);
    EXPECT_EQ(CountColor(p.WithFlash(p.Atom(0, -1, 0), 0, 7, 10), clElectronBlue), 0);
    p.clock.Advance(1);
    p.Frame();
    EXPECT_EQ(p.fadings.Count(), 0);
    EXPECT_FALSE(a.Busy);
    EXPECT_EQ(p.BackCell(-2, 0), p.Atom(0, -1, 0));
    EXPECT_EQ(p.FrameCell(-2, 0), p.Atom(0, -1, 0));
    EXPECT_EQ(p.electrons.Count(), 0);
}

TEST(CrystalPicture, OlderEffectsLieOnTop) {
    Picture p;
    TAtom& a = p.gitter.GetAtom(0, 0);
    p.fadings.Add(a, fkCaptureElectron, {0, 0}, ZeroPoint);
    p.clock.Advance(300);
    p.fadings.Add(a, fkCaptureElectron, {0, 0}, ZeroPoint);
    p.clock.Advance(100);  // the older one at t = 0.4 (level 0.6), the newer at 0.1 (level 0.9)
    p.Frame();
    EXPECT_EQ(p.FrameCell(0, 0), p.WithFlash(p.Atom(0, -1, 0), 0, 0, 6));
}

TEST(CrystalPicture, FlyingElectronDriftsAgainstTheVoltageWhileTheCircuitIsClosed) {
    Picture p;
    TAtom& a = p.gitter.GetAtom(0, 0);
    TFading f{&a, fkBreakElectron, {0.35, 0}, {1.8, -0.2}, 0};
    const struct {
        bool closed;
        int voltage, speed;
        double v;
        QPoint want;
    } cases[] = {
        {false, 10, 6, 0.0, {107, 60}},
        {false, 10, 6, 0.5, {125, 58}},
        {false, 10, 6, 1.0, {143, 56}},       // Pos + Vel
        {true, 10, 6, 1.0, {143 - 60, 56}},   // three cells to the left
        {true, -10, 6, 1.0, {143 + 60, 56}},  // three cells to the right
        {true, 0, 6, 1.0, {143, 56}},
        {true, 10, 6, 0.0, {107, 60}},
    };
    for (const auto& c : cases) {
        const TFrameControls ctl{c.speed, c.voltage, c.closed};
        EXPECT_EQ(FlyingElectronAt(p.scene, f, ctl, c.v), c.want) << c.closed << " " << c.voltage << " " << c.v;
    }
}

TEST(CrystalPicture, DrawIntervalIsWhatIsLeftOfTheFramePeriod) {
    const struct {
        int drawTime;
        double elapsed;
        int interval;
    } cases[] = {{50, 12, 38}, {50, 70, 1}, {50, 0, 50}, {50, 49.5, 1}, {50, 47.5, 2}, {50, 48.5, 2},
                 {20, 19.4, 1}, {200, 12.4, 188}};
    for (const auto& c : cases) EXPECT_EQ(NextDrawInterval(c.drawTime, c.elapsed), c.interval) << c.elapsed;
}

}  // namespace
}  // namespace trelvano
