// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Junction.h"
#include "Primitives.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

constexpr TColor kWhite = RGB(255, 255, 255);

TEST(JunctionGeometry, ZoneInTheDesignWidth) {
    struct Case {
        double phase, u, t;
        int q, r;
    };
    const Case cases[] = {
        {2.0, 0.0, 0.25, 71, 0},     // no core: the gradient spans the whole zone
        {2.0, -1.0, 0.0, 143, 64},   // core of 64, gradient band of 79 on each side
        {2.0, 1.0, 0.3, 6, 0},       // the floor: round(0.02 * 317)
        {2.005, 0.0, 0.0, 79, 0},
        {0.0, 0.0, 0.25, 71, 72},    // apart: the grey gap covers q + 1 on each side
        {0.5, 0.0, 0.25, 36, 37},    // round(35.5) is 36
        {1.0, 0.0, 0.25, 1, 0},      // at exactly 1 the zone starts forming
        {1.5, -1.0, 0.0, 72, 0},     // round(0.5 * 143 + 1): the tie 72.5 goes to the even 72
    };
    for (const Case& c : cases) {
        const TJunctionGeometry g = JunctionGeometry(635, c.phase, c.u, c.t);
        EXPECT_EQ(g.p, 317);
        EXPECT_EQ(g.r0, 79);
        EXPECT_EQ(g.q, c.q) << c.phase << " " << c.u << " " << c.t;
        EXPECT_EQ(g.r, c.r) << c.phase << " " << c.u << " " << c.t;
    }
}

// Renders the junction into a fresh image of w x h.
QImage Junction(int w, int h, double phase, double u, double t) {
    auto bmp = MakeBitmap(w, h, clBlack);
    DrawJunction(bmp->Canvas(), phase, u, t);
    return bmp->Image();
}

TEST(JunctionPicture, ApartShowsTwoBlocksAndAGreyGap) {
    const QImage img = Junction(635, 273, 0.0, 0.0, 0.25);  // q = 71: gap 2q + 3 = 145 wide
    for (int y : {0, 136, 272}) {
        EXPECT_EQ(PixelAt(img, 0, y), kDiodePColor);
        EXPECT_EQ(PixelAt(img, 317 - 73, y), kDiodePColor);
        EXPECT_EQ(PixelAt(img, 317 - 72, y), kDiodeGrey);
        EXPECT_EQ(PixelAt(img, 317 + 72, y), kDiodeGrey);
        EXPECT_EQ(PixelAt(img, 317 + 73, y), kDiodeNColor);
        EXPECT_EQ(PixelAt(img, 634, y), kDiodeNColor);
    }
    EXPECT_EQ(CountColor(img, kDiodeGrey, QRect(0, 0, 635, 1)), 145);
    // Neither ions nor the junction line yet.
    EXPECT_EQ(CountColor(img, kWhite), 0);
    EXPECT_EQ(CountColor(img, clRed), 0);
}

TEST(JunctionPicture, GapShrinksToThreePixelsAsTheCrystalsMeet) {
    const QImage img = Junction(635, 50, 0.999, 0.0, 0.25);  // q = round(0.071) = 0
    EXPECT_EQ(CountColor(img, kDiodeGrey, QRect(0, 0, 635, 1)), 3);
    EXPECT_EQ(PixelAt(img, 316, 10), kDiodeGrey);
    EXPECT_EQ(PixelAt(img, 318, 10), kDiodeGrey);
}

TEST(JunctionPicture, FormedZoneShadesFromCoreToRegionColours) {
    // U = -1, T = 0: q = 143, r = 64.
    const QImage img = Junction(635, 273, 2.0, -1.0, 0.0);
    const int p = 317;
    // Outside the zone the plain region colours, and the outermost zone column already has them.
    EXPECT_EQ(PixelAt(img, p - 144, 0), kDiodePColor);
    EXPECT_EQ(PixelAt(img, p - 143, 0), kDiodePColor);
    EXPECT_EQ(PixelAt(img, p + 143, 0), kDiodeNColor);
    // Halfway through the band t = 0.5, so the colour is a quarter of the way.
    EXPECT_EQ(PixelAt(img, p - (64 + 79 / 2), 0), BlendColor(kDiodeZoneCore, kDiodePColor, (39.0 / 79) * (39.0 / 79)));
    EXPECT_EQ(PixelAt(img, p + (64 + 79 / 2), 0), BlendColor(kDiodeZoneCore, kDiodeNColor, (39.0 / 79) * (39.0 / 79)));
    // The core, between the ion columns' rows, in its solid colour; the 3-pixel white line in the middle.
    EXPECT_EQ(PixelAt(img, p - 64, 0), kDiodeZoneCore);
    EXPECT_EQ(PixelAt(img, p - 2, 0), kDiodeZoneCore);
    EXPECT_EQ(PixelAt(img, p + 64, 0), kDiodeZoneCore);
    for (int x : {p - 1, p, p + 1}) EXPECT_EQ(PixelAt(img, x, 0), kWhite);
    EXPECT_EQ(CountColor(img, kWhite, QRect(0, 0, 635, 1)), 3);
}

TEST(JunctionPicture, NoCoreWhenTheZoneIsNarrowerThanTheBand) {
    const QImage img = Junction(635, 273, 2.0, 0.0, 0.25);  // q = 71, r = 0
    // Next to the junction line the gradient has barely begun.
    const double f = 2.0 / 71;
    EXPECT_EQ(PixelAt(img, 315, 0), BlendColor(kDiodeZoneCore, kDiodePColor, f * f));
    EXPECT_EQ(PixelAt(img, 317 - 71, 0), kDiodePColor);
}

TEST(IonGridTest, DesignHeight) {
    const TIonGrid g = IonGrid(273);
    EXPECT_EQ(g.size, 26);
    EXPECT_EQ(g.step, 39);
    EXPECT_EQ(g.margin, 6);
}

TEST(IonGridTest, ColumnsAppearOnlyWhenTheyFitWhole) {
    // Column j starts j * 39 + 6 pixels from the junction and needs j * 39 + 32 < q.
    struct Case {
        int q, columns;
    };
    for (const Case c : {Case{32, 0}, Case{33, 1}, Case{71, 1}, Case{72, 2}, Case{111, 3}}) {
        auto bmp = MakeBitmap(635, 273, kDiodeZoneCore);
        DrawIons(bmp->Canvas(), c.q);
        const QImage& img = bmp->Image();
        for (int j = 0; j < 4; ++j) {
            const int x = 6 + 39 * j;
            for (int i = 0; i < 7; ++i) {
                const int cy = 6 + 39 * i + 13;  // middle of row i, 3 pixels inside the ball's edge
                const TColor donor = PixelAt(img, 317 + x + 3, cy), acceptor = PixelAt(img, 317 - x - 4, cy);
                if (j < c.columns) {
                    EXPECT_EQ(GetRValue(donor), 255) << "q " << c.q << " column " << j << " row " << i;
                    EXPECT_EQ(GetBValue(acceptor), 255) << "q " << c.q << " column " << j << " row " << i;
                    EXPECT_NE(donor, kDiodeZoneCore);
                    EXPECT_NE(acceptor, kDiodeZoneCore);
                } else {
                    EXPECT_EQ(donor, kDiodeZoneCore) << "q " << c.q << " column " << j;
                    EXPECT_EQ(acceptor, kDiodeZoneCore) << "q " << c.q << " column " << j;
                }
            }
        }
    }
}

TEST(IonGridTest, TinySceneDrawsNoIonsAndEnds) {
    // Rows of no height would never move on to the next column.
    for (int h : {1, 6, 10}) {
        auto bmp = MakeBitmap(40, h, kDiodeZoneCore);
        DrawIons(bmp->Canvas(), 20);
        EXPECT_EQ(CountColor(bmp->Image(), kDiodeZoneCore), 40 * h) << h;
    }
}

TEST(IonTest, DonorAndAcceptorLook) {
    auto bmp = MakeBitmap(60, 30, kDiodeGrey);
    DrawIon(bmp->Canvas(), 0, 0, 26, true);
    DrawIon(bmp->Canvas(), 30, 0, 26, false);
    const QImage& img = bmp->Image();
    // The rim of each ball has the base colour, the sign is white.
    EXPECT_EQ(PixelAt(img, 13, 1), clRed);
    EXPECT_EQ(PixelAt(img, 43, 1), clBlue);
    EXPECT_GT(CountColor(img, kWhite, QRect(0, 0, 26, 26)), 10);
    EXPECT_GT(CountColor(img, kWhite, QRect(30, 0, 26, 26)), 5);
    // The plus has a vertical stroke, the minus has none.
    auto whiteInColumn = [&](int x) { return CountColor(img, kWhite, QRect(x, 0, 1, 26)); };
    EXPECT_GT(whiteInColumn(13), 5);
    EXPECT_LT(whiteInColumn(43), 4);
    // Nothing outside the box, and the canvas is left with solid pen and brush.
    EXPECT_EQ(CountColor(img, kDiodeGrey, QRect(26, 0, 4, 30)), 4 * 30);
    EXPECT_EQ(bmp->Canvas().PenStyle, TPenStyle::Solid);
    EXPECT_EQ(bmp->Canvas().BrushStyle, TBrushStyle::Solid);
}

TEST(JunctionPicture, TinyScenesDrawWithoutFailing) {
    // A zone of 0 pixels leaves the gradient 0/0; it ends in the region colour.
    for (int w : {1, 2, 3, 5, 40}) {
        for (double phase : {0.0, 1.0, 1.5, 2.0}) {
            auto bmp = MakeBitmap(w, 7, clBlack);
            EXPECT_NO_THROW(DrawJunction(bmp->Canvas(), phase, -1.0, 0.0)) << w << " " << phase;
            EXPECT_EQ(CountColor(bmp->Image(), clBlack), 0) << w << " " << phase;
        }
    }
}

TEST(Carriers, SpriteSideAndPositions) {
    EXPECT_EQ(SpriteSide(635, 273), 5);
    EXPECT_EQ(SpriteSide(149, 1000), 3);
    EXPECT_EQ(SpriteSide(1000, 100), 3);
    EXPECT_EQ(SpriteSide(1000, 600), 12);

    const TPair atJunction{0.0, 0.5, 0.0};
    EXPECT_EQ(ElectronLeft(atJunction, 635, 5), 318 - 2);  // round(317.5) is 318
    EXPECT_EQ(HoleLeft(atJunction, 635, 5), 316);
    EXPECT_EQ(CarrierTop(atJunction, 273, 5), 136 - 2);

    // A carrier exactly at its edge is already outside.
    const TPair atEdges{0.2, 0.0, 0.8};
    EXPECT_FALSE(ElectronLeft(atEdges, 635, 5).has_value());
    EXPECT_TRUE(HoleLeft(atEdges, 635, 5).has_value());
    const TPair forward{-0.1, 0.0, 0.9};
    EXPECT_TRUE(ElectronLeft(forward, 635, 5).has_value());
    EXPECT_FALSE(HoleLeft(forward, 635, 5).has_value());
}

TEST(Carriers, StampedOnACopyOfTheJunction) {
    auto junction = MakeBitmap(200, 100, kDiodeZoneCore);
    auto frame = MakeBitmap(200, 100, clBlack);
    TCarrierSprites sprites;
    // The first pair is drawn last and so lies on top where the two overlap.
    const TPairList pairs{{0.0, 0.5, 0.0}, {0.0, 0.5, 0.01}, {0.5, 0.2, 0.6}};
    DrawCarriers(*frame, *junction, sprites, pairs);
    ASSERT_TRUE(sprites.Hole && sprites.Electron && sprites.Mask);
    EXPECT_EQ(sprites.Hole->Width(), 3);
    const QImage& img = frame->Image();
    // Pair 0: electron and hole both centred on (100, 50); its hole is stamped last and lies on top.
    EXPECT_EQ(PixelAt(img, 100, 50), clRed);
    // Pair 2: the electron is past the right edge (0.5 + 0.6 >= 1), the hole sits at x = round(200 * 0.45) = 90.
    EXPECT_EQ(PixelAt(img, 90, 20), clRed);
    EXPECT_EQ(PixelAt(img, 199, 20), kDiodeZoneCore);
    // Elsewhere the junction picture shows through unchanged.
    EXPECT_EQ(PixelAt(img, 10, 90), kDiodeZoneCore);
    const int changed = 200 * 100 - CountColor(img, kDiodeZoneCore);
    EXPECT_GT(changed, 0);
    EXPECT_LE(changed, 4 * 9);  // four visible carriers of at most 3 x 3 pixels
}

}  // namespace
}  // namespace trelvano
