// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "DiodeModel.h"
#include "Primitives.h"
#include "Profiles.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

constexpr TColor kLime = RGB(0, 255, 0);

TEST(ProfileShapeTest, TailsAndAmplitudes) {
    struct Case {
        const char* what;
        double phase, u, t;
        int zw, densityTail, chargeTail, amp;
    };
    // Strip 635 x 200: mid 317, top2 120, amplitude 40; the reference half-width is 79.25.
    const Case cases[] = {
        {"U = 0, T = 0: both densities reach zero at the junction", 2.0, 0.0, 0.0, 79, 0, 0, 40},
        {"U = 0, T = 0.25: the zone is narrower than the reference", 2.0, 0.0, 0.25, 71, -8, 0, 36},
        {"U = 1 at T = 0.25: tails cross by the whole zone", 2.0, 1.0, 0.25, 8, -8, 0, 4},
        {"U = -0.5: reverse tails end at the junction", 2.0, -0.5, 0.25, 103, 0, 0, 40},
        {"U = -0.8 keeps the reverse rule", 2.0, -0.8, 0.0, 130, 0, 0, 40},
        {"U = -0.9: tails cross again", 2.0, -0.9, 0.0, 136, -68, 0, 40},
        {"U = -1: density tail is the whole zone, charge keeps its full amplitude", 2.0, -1.0, 0.0, 143, -143, 0, 40},
        {"forming: the zone and its charge grow", 1.5, 0.0, 0.0, 40, -39, 0, 20},
    };
    for (const Case& c : cases) {
        const TProfileShape s = ProfileShape(635, 200, c.phase, c.u, c.t);
        EXPECT_EQ(s.mid, 317) << c.what;
        EXPECT_FALSE(s.apart) << c.what;
        EXPECT_EQ(s.zw, c.zw) << c.what;
        EXPECT_EQ(s.densityTail, c.densityTail) << c.what;
        EXPECT_EQ(s.chargeTail, c.chargeTail) << c.what;
        EXPECT_EQ(s.amp, c.amp) << c.what;
    }
}

TEST(ProfileShapeTest, FrameOfBothDiagrams) {
    const TProfileShape s = ProfileShape(635, 200, 2.0, 0.0, 0.0);
    EXPECT_EQ(s.top1, 20);
    EXPECT_EQ(s.base1, 90);
    EXPECT_EQ(s.pw, 2);
    EXPECT_EQ(s.top2, 120);
    EXPECT_EQ(s.zero, 160);
    const TProfileShape apart = ProfileShape(635, 200, 0.25, 0.0, 0.0);
    EXPECT_TRUE(apart.apart);
    EXPECT_EQ(apart.zw, 59);  // round(0.75 * 79)
}

TEST(ProfileShapeTest, HalfWave) {
    const std::vector<double> w = HalfWave(4);
    ASSERT_EQ(w.size(), 5u);
    EXPECT_DOUBLE_EQ(w[0], 1.0);
    EXPECT_NEAR(w[2], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(w[4], -1.0);
    // A span of 0 would divide 0 by 0: it becomes a vertical step.
    EXPECT_EQ(HalfWave(0), (std::vector<double>{1.0, -1.0}));
}

struct Strip {
    std::unique_ptr<TBitmap> strip = MakeBitmap(635, 200, kDiodeGrey);
    std::unique_ptr<TBitmap> legend = MakeBitmap(60, 200, clWhite);
    const QImage& img() { return strip->Image(); }
};

// The first x at which row y shows colour c, or -1.
int FirstX(const QImage& img, int y, TColor c) {
    for (int x = 0; x < img.width(); ++x)
        if (PixelAt(img, x, y) == c) return x;
    return -1;
}
int LastX(const QImage& img, int y, TColor c) {
    for (int x = img.width() - 1; x >= 0; --x)
        if (PixelAt(img, x, y) == c) return x;
    return -1;
}

TEST(ProfileDrawing, ZeroVoltageDensitiesMeetAtTheJunction) {
    Strip s;
    DrawProfiles(s.strip->Canvas(), &s.legend->Canvas(), 2.0, 0.0, 0.0);
    const QImage& img = s.img();
    // Full hole density up to the zone edge at 317 - 79, then the fall; none beyond the junction.
    EXPECT_EQ(PixelAt(img, 100, 20), kDiodePColor);
    EXPECT_EQ(PixelAt(img, 500, 20), kDiodeNColor);
    for (int y = 21; y < 89; ++y) {
        const int holes = LastX(img, y, kDiodePColor), electrons = FirstX(img, y, kDiodeNColor);
        EXPECT_GE(holes, 317 - 79 - 2) << y;
        EXPECT_LE(holes, 317 + 1) << y;
        EXPECT_GE(electrons, 317 - 1) << y;
        EXPECT_LE(electrons, 317 + 79 + 2) << y;
    }
    // Both charges with full amplitude: blue below the zero line on the p side, red above it on the n side.
    EXPECT_EQ(PixelAt(img, 310, 175), clBlue);
    EXPECT_EQ(PixelAt(img, 324, 145), clRed);
    const int blue = CountColor(img, clBlue), red = CountColor(img, clRed);
    EXPECT_GT(blue, 79 * 40 / 3);
    EXPECT_NEAR(blue, red, blue / 10);  // mirror images
    // No charge beyond the zone, and the fill never leaked into the grey ground.
    EXPECT_EQ(CountColor(img, clBlue, QRect(0, 120, 317 - 81, 80)), 0);
    EXPECT_EQ(CountColor(img, clRed, QRect(317 + 82, 120, 635 - 317 - 82, 80)), 0);
    EXPECT_EQ(PixelAt(img, 600, 100), kDiodeGrey);
    EXPECT_EQ(PixelAt(img, 30, 190), kDiodeGrey);
}

TEST(ProfileDrawing, ForwardVoltageShrinksTheCharge) {
    Strip s;
    DrawProfiles(s.strip->Canvas(), nullptr, 2.0, 1.0, 0.25);  // zw = 8, amp = 4
    const QImage& img = s.img();
    // Hole density still present 8 pixels past the junction, electron density 8 before it.
    EXPECT_GE(LastX(img, 88, kDiodePColor), 317 + 5);
    EXPECT_LE(FirstX(img, 88, kDiodeNColor), 317 - 5);
    // Lime space charge only a few pixels from the zero line.
    for (int y = 120; y < 200; ++y) {
        if (std::abs(y - 160) <= 4 + 2) continue;
        EXPECT_EQ(CountColor(img, kLime, QRect(0, y, 635, 1)), 0) << y;
    }
}

TEST(ProfileDrawing, FullReverseTailsCrossButChargeKeepsItsAmplitude) {
    Strip s;
    DrawProfiles(s.strip->Canvas(), nullptr, 2.0, -1.0, 0.0);  // zw = 143: density tails end 143 past
    const QImage& img = s.img();
    EXPECT_GE(LastX(img, 88, kDiodePColor), 317 + 100);
    EXPECT_LE(FirstX(img, 88, kDiodeNColor), 317 - 100);
    // The charge keeps its full 40 pixels below and above the zero line.
    EXPECT_EQ(PixelAt(img, 310, 197), clBlue);
    EXPECT_EQ(PixelAt(img, 324, 123), clRed);
    EXPECT_EQ(PixelAt(img, 324, 130), clRed);
}

TEST(ProfileDrawing, CrystalsApartShowStepsAndAFlatLine) {
    Strip s;
    DrawProfiles(s.strip->Canvas(), nullptr, 0.5, 0.0, 0.0);  // zw = round(0.5 * 79) = 40
    const QImage& img = s.img();
    // Full density up to the gap of 2 * zw, none beyond it (a wide pen's round ends
    // reach a pixel or two past the end point, as the platform draws them).
    EXPECT_NEAR(LastX(img, 20, kDiodePColor), 317 - 40 - 1, 2);
    EXPECT_NEAR(FirstX(img, 20, kDiodeNColor), 317 + 40 + 1, 2);
    EXPECT_NEAR(FirstX(img, 90, kDiodePColor), 317 + 40, 2);
    EXPECT_NEAR(LastX(img, 90, kDiodeNColor), 317 - 40, 2);
    EXPECT_EQ(CountColor(img, kDiodePColor, QRect(280, 0, 75, 80)), 0);
    EXPECT_EQ(CountColor(img, kDiodeNColor, QRect(280, 0, 75, 80)), 0);
    // No space charge: only the flat lime line across the whole strip.
    EXPECT_EQ(CountColor(img, clBlue), 0);
    EXPECT_EQ(CountColor(img, clRed), 0);
    EXPECT_EQ(FirstX(img, 160, kLime), 0);
    EXPECT_GE(LastX(img, 160, kLime), 633);
    EXPECT_EQ(CountColor(img, kLime, QRect(0, 121, 635, 36)), 0);
}

TEST(ProfileDrawing, LegendBoxGetsTheAxisLetters) {
    Strip s;
    DrawProfiles(s.strip->Canvas(), &s.legend->Canvas(), 2.0, 0.0, 0.0);
    const QImage& l = s.legend->Image();
    // Cleared to grey, then "E" beside the upper and the delta beside the lower diagram, right-aligned at 50.
    EXPECT_EQ(CountColor(l, clWhite), 0);
    EXPECT_GT(CountColor(l, clBlack, QRect(0, 0, 50, 100)), 5);
    EXPECT_GT(CountColor(l, clBlack, QRect(0, 120, 50, 80)), 5);
    EXPECT_EQ(CountColor(l, clBlack, QRect(52, 0, 8, 200)), 0);
}

TEST(ProfileDrawing, ChargeThinnerThanThePenFloodsNothing) {
    // U = 1, T = 0.6 while forming: zw = 2, amp = 1, and the seeds 2 pixels from the
    // junction lie outside the charge, in the open ground.
    auto strip = MakeBitmap(635, 225, kDiodeGrey);
    DrawProfiles(strip->Canvas(), nullptr, 1.2, 1.0, 0.6);
    const TProfileShape s = ProfileShape(635, 225, 1.2, 1.0, 0.6);
    ASSERT_EQ(s.amp, 1);
    ASSERT_EQ(s.pw, 2);
    EXPECT_EQ(CountColor(strip->Image(), clBlue), 0);
    EXPECT_EQ(CountColor(strip->Image(), clRed), 0);
    EXPECT_EQ(PixelAt(strip->Image(), 100, 200), kDiodeGrey);
}

// Pixels of colour c in the part of r that lies in the picture.
int CountIn(const QImage& img, TColor c, const QRect& r) {
    const QRect inside = r.intersected(img.rect());
    return inside.isEmpty() ? 0 : CountColor(img, c, inside);
}

TEST(ProfileDrawing, ChargeFillNeverLeavesTheZone) {
    // Where the zone is thinnest: just after the crystals meet, and at strong forward voltage.
    struct State {
        double phase, u;
    };
    for (int w : {100, 237, 635}) {
        for (int h : {100, 225, 400}) {
            for (const State st : {State{1.05, -1.0}, State{1.05, 1.0}, State{1.2, 0.0}, State{2.0, 0.9}, State{2.0, 1.0}}) {
                const double u = st.u, phase = st.phase;
                for (double t : {0.0, 0.25, 0.6, 1.0}) {
                    {
                        auto strip = MakeBitmap(w, h, kDiodeGrey);
                        DrawProfiles(strip->Canvas(), nullptr, phase, u, t);
                        const TProfileShape s = ProfileShape(w, h, phase, u, t);
                        const int reach = s.zw + s.pw + 2;
                        const QImage& img = strip->Image();
                        const QRect leftOfZone(0, 0, s.mid - reach, h), rightOfZone(s.mid + reach, 0, w, h);
                        const QRect upper(0, 0, w, s.zero - s.amp - s.pw - 2), lower(0, s.zero + s.amp + s.pw + 3, w, h);
                        for (const QRect& outside : {leftOfZone, rightOfZone, upper, lower}) {
                            EXPECT_EQ(CountIn(img, clBlue, outside) + CountIn(img, clRed, outside), 0)
                                << w << "x" << h << " U " << u << " T " << t << " phase " << phase;
                        }
                        EXPECT_EQ(CountIn(img, clBlue, QRect(s.mid + 1, 0, w, h)), 0);
                        EXPECT_EQ(CountIn(img, clRed, QRect(0, 0, s.mid, h)), 0);
                    }
                }
            }
        }
    }
}

TEST(ProfileDrawing, TinyStripsDrawWithoutFailing) {
    for (int w : {1, 2, 5, 6, 40}) {
        for (int h : {1, 12, 40}) {
            for (double phase : {0.0, 1.0, 2.0}) {
                for (double u : {-1.0, -0.85, 0.0, 1.0}) {
                    const TColor unpainted = RGB(1, 2, 3);
                    auto strip = MakeBitmap(w, h, unpainted);
                    auto legend = MakeBitmap(60, h, unpainted);
                    EXPECT_NO_THROW(DrawProfiles(strip->Canvas(), &legend->Canvas(), phase, u, 0.0))
                        << w << "x" << h << " phase " << phase << " U " << u;
                    // Strip and legend are painted all over.
                    EXPECT_EQ(CountColor(strip->Image(), unpainted) + CountColor(legend->Image(), unpainted), 0)
                        << w << "x" << h << " phase " << phase << " U " << u;
                }
            }
        }
    }
}

TEST(LegendDrawing, FourRowsWithTheirSymbols) {
    Strip s;
    s.legend->Canvas().BrushColor = clWhite;
    DrawLegend(s.strip->Canvas(), &s.legend->Canvas());
    const QImage& img = s.img();
    // c = 42, row = 50, th = 33, ty = 8; squares of 33 at x 4.
    EXPECT_EQ(PixelAt(img, 20, 8 + 16), kDiodePColor);
    EXPECT_EQ(PixelAt(img, 20, 58 + 16), kDiodeNColor);
    EXPECT_EQ(PixelAt(img, 4, 8), kDiodePColor);
    EXPECT_EQ(PixelAt(img, 36, 40), kDiodePColor);
    EXPECT_EQ(PixelAt(img, 37, 40), kDiodeGrey);
    EXPECT_EQ(PixelAt(img, 4, 108 + 16), clRed);    // donor ball's rim
    EXPECT_EQ(PixelAt(img, 4, 158 + 16), clBlue);   // acceptor ball's rim
    // Texts from x = 52 on, black on grey.
    EXPECT_EQ(CountColor(img, clBlack, QRect(0, 0, 52, 200)), 0);
    for (int k = 0; k < 4; ++k) EXPECT_GT(CountColor(img, clBlack, QRect(52, 8 + 50 * k, 583, 33)), 50) << k;
    // The narrow box is blank grey.
    EXPECT_EQ(CountColor(s.legend->Image(), kDiodeGrey), 60 * 200);
}

}  // namespace
}  // namespace trelvano
