// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The band window beside a running crystal or diode: the same carriers as the
// crystal shows, the tilt the model drives, its time, and its pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <set>

#include "BandPicture.h"
#include "BandWindow.h"
#include "CrystalPicture.h"
#include "Diode.h"
#include "DiodeModel.h"
#include "HL.h"
#include "Measurements.h"
#include "Primitives.h"

namespace trelvano {
namespace {

// A crystal window with its band window, its time driven by a test clock.
struct Banded {
    THalbleiterForm f;
    TManualClock clock;
    TRandom random{11};
    TNoPause pause;
    Banded() {
        f.resize(700, 500);
        f.show();
        QCoreApplication::sendPostedEvents();
        f.SetClock(clock);
        f.SetSimulationServices(random, pause);
        f.Time.SetManualDrive(true);
        f.BaendermodellItem->trigger();
    }
    TBandForm& B() { return *f.Baendermodell; }
    const TCrystalBands& Shown() { return std::get<TCrystalBands>(B().Shown()); }
    void Run(double ms) {
        for (double t = 0; t < ms; t += 10) {
            clock.Advance(10);
            f.Time.RunDue();
        }
    }
};

// x in lattice units of every electron the crystal shows in view, free or flying
// out of its bond, as its own picture code places them.
std::vector<double> CrystalElectronsInView(THalbleiterForm& f) {
    const TCrystalView& v = f.View;
    std::vector<double> xs;
    for (int i = 0; i < f.Elektronen->Count(); ++i) {
        // Within half a cell of the outermost atoms, where the picture shows them whole.
        const TRealPoint p = f.Elektronen->Items(i).Pos;
        if (p.X >= v.ColMin - 0.5 && p.X <= v.ColMax + 0.5 && p.Y >= v.RowMin - 0.5 && p.Y <= v.RowMax + 0.5)
            xs.push_back(p.X);
    }
    const TCrystalScene s = f.Scene();
    const TFrameControls c = f.FrameControls();
    for (int i = 0; i < f.Fadings->Count(); ++i) {
        const TFading& fd = f.Fadings->Items(i);
        if (fd.Kind != fkBreakElectron || fd.Retired) continue;
        const double u = 2 * std::min(1.0, FadeProgress(fd.StartTime, f.Clock().NowMs(), c.Speed));
        // In view while the atom it leaves is, as its hole is.
        if (fd.Atom->X < v.ColMin || fd.Atom->X > v.ColMax || fd.Atom->Y < v.RowMin || fd.Atom->Y > v.RowMax) continue;
        QPoint at = FlyingElectronAt(s, fd, c, std::max(0.0, u - 1));
        xs.push_back(double(at.x() - v.OriginX) / v.CellSize);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

bool UnderName(const TNamePixels& names, int x, int y) {
    return std::any_of(names.Runs.begin(), names.Runs.end(),
                       [&](const TStamp::TRun& r) { return r.Y == y && x >= r.X0 && x < r.X1; });
}

// Every pixel of the names as the background has it: no carrier hides a name.
void ExpectTheNamesOnTop(TBandForm& w) {
    const QImage& img = w.PaintBox1->Canvas().Image();
    const TNamePixels& names = w.Names();
    ASSERT_FALSE(names.Runs.empty());
    std::size_t i = 0, hidden = 0;
    for (const TStamp::TRun& r : names.Runs)
        for (int x = r.X0; x < r.X1; ++x) hidden += img.pixel(x, r.Y) != names.Colours[i++];
    EXPECT_EQ(hidden, 0u);
}

// Brings the band window to its crystal and checks that it shows exactly the
// carriers counted in view, each at its x and drawn in electron blue. Adds the
// electrons compared and those still flying out of their bonds.
void ExpectTheCarriersCountedInView(Banded& m, int& compared, int& flying) {
    m.B().Refresh();
    const TCrystalBands& b = m.Shown();
    std::vector<double> shown;
    for (const TBandCarrier& e : b.Electrons) shown.push_back(e.X);
    std::sort(shown.begin(), shown.end());
    const std::vector<double> expected = CrystalElectronsInView(m.f);
    ASSERT_EQ(shown.size(), expected.size());
    // Rounded to the crystal's pixels where it places a flying electron.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1.0 / m.f.View.CellSize);
    const TCarrierCounts n = CountCarriers(m.f.CarriersShown());
    EXPECT_EQ(int(b.Holes.size()), n.Holes);
    EXPECT_EQ(int(b.Electrons.size()), n.Electrons);
    for (const TElectronInView& e : m.f.CarriersShown().Electrons) flying += e.Flying;
    compared += int(shown.size());
    // And each of them is drawn: electron blue where the picture puts it.
    const TCanvas& c = m.B().PaintBox1->Canvas();
    const TBandFrame frame = CrystalFrame(c.Width(), c.Height(), b);
    const TCrystalView& v = m.f.View;
    const double crystalWidth = m.f.PaintBox1->width(), plotWidth = frame.Right - frame.Left;
    for (const TBandCarrier& e : b.Electrons) {
        // At the same fraction of the picture's width as the crystal draws it.
        const double inCrystal = ((e.X + 0.5) * v.CellSize + v.OriginX) / crystalWidth;
        EXPECT_NEAR((frame.Px(e.X) - frame.Left) / plotWidth, inCrystal, 1.5 / plotWidth) << e.X;
        // One in a cut outer column is cut at the edge, as in the crystal.
        if (frame.Px(e.X) < frame.Left || frame.Px(e.X) >= frame.Right) continue;
        // One behind a band's name is hidden by it, so that the name stays legible.
        const int y = ElectronDotY(frame, e.E, CarrierRadius(c.Width(), c.Height()));
        if (UnderName(m.B().Names(), frame.Px(e.X) * c.Scale(), y * c.Scale())) continue;
        const TColor px = c.Pixel(frame.Px(e.X), y);
        // Blue well above red, also in the ball's light spot.
        EXPECT_GT(int(px >> 16 & 0xFF), int(px & 0xFF) + 60) << e.X;
    }
}

TEST(BandWindow, ShowsTheElectronsTheCrystalCountsInViewAtTheirX) {
    Banded m;
    // A hot n-doped crystal: donors in one row, heat for the rest.
    for (std::int32_t x = m.f.View.ColMin; x <= m.f.View.ColMax; x += 2) m.f.Gitter->GetAtom(x, 0).Dotierung = 1;
    m.f.TBTemperatur->SetPosition(16);
    int compared = 0, flying = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        m.Run(370);
        ExpectTheCarriersCountedInView(m, compared, flying);
    }
    EXPECT_GT(compared, 20);
    EXPECT_GT(flying, 0);
}

TEST(BandWindow, ShowsTheCarriersCountedInViewOfTheHottestCrystal) {
    // Full HD at the smallest zoom, hottest, full voltage: the most carriers a
    // crystal window shows, many of them leaving across its edges.
    Banded m;
    // Larger than the test screen: a window is kept inside it unless its size is fixed.
    m.f.setFixedSize(1920, 1080);
    QCoreApplication::sendPostedEvents();
    m.f.TBZoom->SetPosition(m.f.TBZoom->Min());
    m.f.TBZoomChange();
    m.f.TBTemperatur->SetPosition(m.f.TBTemperatur->Max());
    m.f.TBSpannung->SetPosition(10);
    ASSERT_EQ(m.f.View.CellSize, 16);
    int compared = 0, flying = 0;
    m.Run(4000);  // the carriers the temperature asks for appear
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        m.Run(230);
        const int before = compared;
        ExpectTheCarriersCountedInView(m, compared, flying);
        EXPECT_GT(compared - before, 500);
        // So many carriers cover the names' places: the names stay over them.
        ExpectTheNamesOnTop(m.B());
    }
    EXPECT_GT(flying, 0);
    // So many carriers slow the pictures down, but never below one in kLongestWait + 1 ticks.
    const TBandCounts n = CountBands(m.Shown());
    ASSERT_GT(n.Electrons + n.Holes, TBandForm::kCarriersPerWait * (TBandForm::kLongestWait + 2));
    const std::uint64_t drawn = m.B().PicturesDrawn();
    constexpr int kTicks = 6 * (TBandForm::kLongestWait + 1);
    m.Run(kTicks * TBandForm::kTickMs);
    EXPECT_GE(m.B().PicturesDrawn() - drawn, std::uint64_t{kTicks / (TBandForm::kLongestWait + 1) - 1});
}

TEST(BandWindow, EachPictureIsTheWholeDrawingButGoesToTheScreenOnlyWhereItChanged) {
    // The window puts the background back only under the last picture's carriers and
    // shows only the squares they left or reached: the result must be the picture
    // drawn whole, and nothing that changed may stay off the screen.
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        SetDrawScale(scale);
        Banded m;
        m.B().DrawTimer->SetEnabled(false);  // the test says when it draws
        m.f.TBTemperatur->SetPosition(8);
        m.f.TBSpannung->SetPosition(4);
        int partial = 0;
        TCrystalBands last;
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(round);
            // Halfway, a new voltage tilts the bands: a new background, shown whole.
            if (round == 6) m.f.TBSpannung->SetPosition(-7);
            m.Run(120);
            const TCanvas& c = m.B().PaintBox1->Canvas();
            const QImage before = c.Image().copy();
            if (!m.B().Refresh()) continue;
            TBitmap whole(c.Width(), c.Height(), scale);
            DrawCrystalBands(whole.Canvas(), m.Shown());
            ASSERT_EQ(c.Image(), whole.Image());
            const QRegion shown = m.B().LastChange();
            // A picture over the same background changes in parts only; the crystal's
            // charges move its background now and then.
            if (SameBackground(last, m.Shown())) {
                EXPECT_NE(shown, QRegion(m.B().PaintBox1->rect()));
                ++partial;
            }
            last = m.Shown();
            if (round == 6) {
                EXPECT_EQ(shown, QRegion(m.B().PaintBox1->rect()));
            }
            int outside = 0;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x)
                    if (before.pixel(x, y) != c.Image().pixel(x, y) && !shown.contains(QPoint(x / scale, y / scale)))
                        ++outside;
            EXPECT_EQ(outside, 0);
        }
        EXPECT_GE(partial, 1);
    }
    SetDrawScale(1);
}

TEST(BandWindow, BandsFallTheWayTheCrystalDrivesItsElectrons) {
    for (std::int32_t u : {5, -5}) {
        SCOPED_TRACE(u);
        Banded m;
        m.f.LueckenTimer->SetEnabled(false);
        m.f.TBSpannung->SetPosition(u);
        m.f.Elektronen->Add({0, 0}, {0, 0});
        m.Run(200);
        m.B().Refresh();
        const double moved = m.f.Elektronen->Items(0).Pos.X;
        const TCrystalBands& b = m.Shown();
        // Downhill in the conduction band is where the electron went: the tilt, apart
        // from the little bend the lone electron's own charge makes.
        TCrystalBands tilt = b;
        tilt.Bend.clear();
        EXPECT_LT(tilt.Ec(moved), tilt.Ec(0));
        EXPECT_EQ(moved < 0, tilt.Ec(b.ColMin) < tilt.Ec(b.ColMax));
    }
}

TEST(BandWindow, StandsStillWithItsPausedCrystalAndCostsNothingAtRest) {
    Banded m;
    m.f.TBTemperatur->SetPosition(15);
    m.Run(1500);
    const std::uint64_t hot = m.B().PicturesDrawn();
    m.Run(500);
    // A hot crystal changes on every tick; its window draws on every other one at most.
    EXPECT_GT(m.B().PicturesDrawn(), hot);
    EXPECT_LE(m.B().PicturesDrawn() - hot, 500u / TBandForm::kTickMs / 2 + 1);
    m.f.TimeControls->SetPaused(true);
    // The crystal's frames while it stands bring the window to the carriers that stand.
    m.f.ShowPausedFrame();
    const TCrystalBands before = m.Shown();
    const TCarrierCounts standing = CountCarriers(m.f.CarriersShown());
    EXPECT_EQ(int(before.Electrons.size()), standing.Electrons);
    EXPECT_EQ(int(before.Holes.size()), standing.Holes);
    const std::uint64_t drawn = m.B().PicturesDrawn();
    m.Run(2000);
    m.B().Tick();
    m.f.ShowPausedFrame();
    EXPECT_EQ(m.Shown(), before);
    EXPECT_EQ(m.B().PicturesDrawn(), drawn);
    // An edit while it stands shows at once, as in the crystal.
    m.f.Elektronen->Add({0, 0}, {0, 0});
    m.f.ShowPausedFrame();
    EXPECT_EQ(m.Shown().Electrons.size(), before.Electrons.size() + 1);
    // A single step moves both.
    const std::uint64_t edited = m.B().PicturesDrawn();
    m.f.Time.Step(200);
    EXPECT_GT(m.B().PicturesDrawn(), edited);

    // A cold, empty crystal gives the same bands on every tick: none is drawn again.
    Banded cold;
    cold.Run(300);
    const std::uint64_t rest = cold.B().PicturesDrawn();
    cold.Run(3000);
    EXPECT_EQ(cold.B().PicturesDrawn(), rest);
}

TEST(BandWindow, AWarmCrystalWhoseCarriersStandCostsNothingButAVoltageStillTilts) {
    Banded m;
    m.f.TBTemperatur->SetPosition(10);
    m.Run(1500);
    for (TSpeedButton* b : {m.f.ElektronButton, m.f.LueckenButton}) b->SetDown(false);
    m.f.ElektronButtonClick();
    m.f.LueckenButtonClick();
    m.Run(1500);  // the last effects run out
    ASSERT_GT(m.Shown().Electrons.size(), 0u);
    // Its crystal composes no frame, and the window does not even work its bands out.
    const std::uint64_t read = m.B().BandsRead();
    m.Run(3000);
    EXPECT_EQ(m.B().BandsRead(), read);
    // The bands' own controls are not in the crystal's frame, but they reach the window.
    m.f.TBSpannung->SetPosition(6);
    m.Run(100);
    EXPECT_EQ(m.Shown().Tilt, CrystalTilt(6, true));
}

TEST(BandWindow, OneWindowPerCrystalNamedAfterItAndClosedWithIt) {
    QPointer<TBandForm> w;
    {
        Banded m;
        w = m.f.Baendermodell;
        ASSERT_TRUE(w);
        m.f.BaendermodellItem->trigger();
        EXPECT_EQ(m.f.Baendermodell.data(), w.data());
        EXPECT_EQ(m.f.BaendermodellItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        // The crystal's name, without its modified mark.
        EXPECT_EQ(ShownTitle(w), QStringLiteral("Bändermodell – Halbleiter"));
        EXPECT_TRUE(w->PaintBox1->Description().contains(QStringLiteral("Leitungsband")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST(BandWindow, TheDiodesWindowFollowsItsZoneAndCarriers) {
    TDiodeForm f;
    f.resize(700, 520);
    f.show();
    QCoreApplication::sendPostedEvents();
    f.BaendermodellItem->trigger();
    ASSERT_TRUE(f.Baendermodell);
    TBandForm& b = *f.Baendermodell;
    b.Refresh();
    EXPECT_TRUE(std::get<TDiodeBands>(b.Shown()).Apart);
    f.Phase = 2;
    double last = -1;
    for (std::int32_t u : {8, 0, -8}) {
        f.TBSpannung->SetPosition(u);
        f.TBSpannungChange();
        f.Pairs = {{0.1, 0.5, 0.2}};
        b.Refresh();
        const auto& d = std::get<TDiodeBands>(b.Shown());
        EXPECT_DOUBLE_EQ(d.Zone, ZoneWidth(f.VoltageFraction(), f.TemperatureFraction()));
        EXPECT_GT(d.Barrier, last);
        last = d.Barrier;
        ASSERT_EQ(d.Electrons.size(), 1u);
        EXPECT_DOUBLE_EQ(d.Electrons[0].X, 0.3);
        EXPECT_DOUBLE_EQ(d.Holes[0].X, -0.1);
    }
}

// A picture of fixed bands, with a carrier of each kind and both dopants.
TCrystalBands SomeBands() {
    TCrystalBands b;
    b.ColMin = -4;
    b.ColMax = 4;
    b.Tilt = CrystalTilt(5, true);
    b.Dopants = {{-2, true, 1, 1}, {2, false, 1, 1}};
    b.Electrons = {{-1, b.Ec(-1) + 0.3}};
    b.Holes = {{1.35, b.Ev(1.35) - 0.1}};
    return b;
}

TEST(BandPicture, IsCrispAtScalesOneAndTwoAndNamesItsBands) {
    std::set<QString> texts;
    SetTextWatch([&](const QString& t) { texts.insert(t); });
    const TCrystalBands b = SomeBands();
    TBitmap one(560, 400, 1), two(560, 400, 2);
    DrawCrystalBands(one.Canvas(), b);
    DrawCrystalBands(two.Canvas(), b);
    SetTextWatch(nullptr);
    for (const char* t : {"Energie der Elektronen", "Leitungsband", "Valenzband", "eV", "+", "\u2212"})
        EXPECT_TRUE(texts.count(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(QStringLiteral("Bandlücke: 1")); }));
    EXPECT_EQ(two.Image().size(), one.Image().size() * 2);
    const TBandFrame f = CrystalFrame(560, 400, b);
    // Inside each band every device pixel has the band's own colour: no smoothing
    // at either scale, and the same place at both.
    struct Spot {
        const char* name;
        double x, e;
        TColor colour;
    };
    for (const Spot& s : {Spot{"conduction", 3, b.Ec(3) + 0.35, kConductionFill}, Spot{"valence", -3, b.Ev(-3) - 0.35, kValenceFill},
                          Spot{"gap", 0.5, 0.5, clBlack}, Spot{"electron", -1, b.Ec(-1) + 0.3, kBandElectron}}) {
        SCOPED_TRACE(s.name);
        const int x = f.Px(s.x), y = s.colour == kBandElectron ? ElectronDotY(f, s.e, CarrierRadius(560, 400)) : f.Py(s.e);
        if (s.colour != kBandElectron) {
            EXPECT_EQ(one.Canvas().Pixel(x, y), s.colour);
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy)
                    EXPECT_EQ(two.Image().pixel(2 * x + dx, 2 * y + dy) & 0xFFFFFF, ToPixel(s.colour) & 0xFFFFFF);
        } else {
            // The shaded ball is blue at both scales.
            for (const QImage& img : {one.Image(), two.Image()}) {
                const int k = img.width() / 560;
                const QRgb p = img.pixel(k * x, k * y);
                EXPECT_GT(qBlue(p), qRed(p) + 60);
            }
        }
    }
    // The picture uses the band colours and few others: no blend of two at an edge.
    std::set<QRgb> colours;
    const QImage& img = two.Image();
    for (int x = 2 * f.Left + 40; x < 2 * f.Right; x += 7) colours.insert(img.pixel(x, 2 * f.Py(b.Ev(f.XAt(x / 2)) - 0.4)));
    EXPECT_LE(colours.size(), 3u);
}


TEST(BandPicture, TheDiodesBendStandsWhereItsZoneIsAtBothScales) {
    const TDiodeBands b = DiodeBands({2, ZoneWidth(-0.5, 0.25), ZoneWidth(0, 0.25), -0.5, 0.25, 0}, {{0.5, -0.5, 0.2}});
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        std::set<QString> texts;
        SetTextWatch([&](const QString& t) { texts.insert(t); });
        TBitmap bmp(600, 420, scale);
        DrawDiodeBands(bmp.Canvas(), b);
        SetTextWatch(nullptr);
        for (const char* t : {"Leitungsband", "Valenzband", "p-Teil", "n-Teil", "+", "\u2212"})
            EXPECT_TRUE(texts.count(QString::fromUtf8(t))) << t;
        const TBandFrame f = DiodeFrame(600, 420);
        // The conduction band's edge, found from below in a column: flat on each
        // side, higher on the p side by the barrier, and in between at the junction.
        auto edge = [&](double x) {
            // The edge's own colour, lowest in the column: carriers and levels have others.
            const int px = f.Px(x);
            for (int y = f.Bottom - 1; y > f.Top; --y)
                if (bmp.Canvas().Pixel(px, y) == kConductionEdge) return y;
            return -1;
        };
        const int p = edge(-0.56), n = edge(0.8), mid = edge(0.0);  // clear of the gap's name
        EXPECT_NEAR(n - p, f.Py(0) - f.Py(b.Barrier), 3);
        EXPECT_NEAR(edge(-0.48), p, 2);  // outside the zone, between two dopant levels
        EXPECT_NEAR(edge(0.48), n, 2);
        EXPECT_NEAR(mid, (p + n) / 2.0, 3);
    }
}

}  // namespace
}  // namespace trelvano
