// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Errors.h"
#include "HalbleiterGraphics.h"
#include "Primitives.h"
#include "Stamp.h"
#include "TestUtils.h"

namespace trelvano {

// Found by argument lookup, so failed box comparisons print readable boxes.
static std::ostream& operator<<(std::ostream& os, const TSpriteBox& b) {
    return os << "(" << b.L << ", " << b.T << ", " << b.R << ", " << b.B << ")";
}

namespace {

// One cell size in pixels with the geometry expected for it. The boxes are written left, top,
// right, bottom, in the order in which the test compares the fields.
struct GeometryCase {
    std::int32_t S;
    TSpriteGeometry G;
};

TEST(SpriteGeometry, MatchesTheTableAndRoundsTiesToEven) {
    const GeometryCase cases[] = {
        {100,
         {{35, 35, 64, 64}, {47, 14, 52, 85}, {14, 47, 85, 52}, {42, 47, 56, 51}, {47, 42, 51, 56},
          {40, 40, 59, 59}, {44, 47, 54, 50}, 35}},
        // 18.5, 7.5, 21.5, 22.5, 1.5 and 17.5 all round to even here.
        {50,
         {{16, 16, 32, 32}, {23, 7, 26, 43}, {7, 23, 43, 26}, {21, 23, 28, 25}, {23, 21, 25, 28},
          {19, 19, 30, 30}, {21, 23, 26, 25}, 18}},
        // The smallest cell: the electron's bar has no height left.
        {16,
         {{4, 4, 11, 11}, {7, 1, 9, 13}, {1, 7, 13, 9}, {6, 7, 8, 8}, {7, 6, 8, 8}, {5, 5, 11, 11}, {6, 7, 8, 7}, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.S);
        // The geometry depends on the cell size alone, so no graphics object is needed here.
        const TSpriteGeometry g = ComputeSpriteGeometry(c.S);
        EXPECT_EQ(g.Core, c.G.Core);
        EXPECT_EQ(g.RodV, c.G.RodV);
        EXPECT_EQ(g.RodH, c.G.RodH);
        EXPECT_EQ(g.SignBar, c.G.SignBar);
        EXPECT_EQ(g.SignUpright, c.G.SignUpright);
        EXPECT_EQ(g.Ball, c.G.Ball);
        EXPECT_EQ(g.ElectronBar, c.G.ElectronBar);
        EXPECT_EQ(g.BondOffset, c.G.BondOffset);
    }
}

// A bond's target is the electron ball's box, 40 to 59, shifted by the bond offset of 35. At the
// top that gives y from 5 to 24, so 4 and 25 miss; on the right x runs from 75 to 94, so 95
// misses. The rods do not count: (50, 25) lies on the upright one and still hits nothing.
TEST(HalbleiterGraphics, HitTestAtHundredPixels) {
    THalbleiterGraphics g;
    g.SetSize(100);
    const struct {
        int x, y, hit;
    } cases[] = {
        {50, 50, htCore},       {35, 35, htCore},      {64, 64, htCore},       // the core's square, corners included
        {50, 15, htBondTop},    {50, 24, htBondTop},   {50, 5, htBondTop},     // 5 + 35 = 40 is still inside
        {50, 25, htNothing},    {50, 4, htNothing},                            // just past the top ball
        {85, 50, htBondRight},  {50, 85, htBondBottom}, {15, 50, htBondLeft},
        {5, 5, htNothing},      {65, 65, htNothing},   {94, 50, htBondRight},  {95, 50, htNothing},
    };
    for (const auto& c : cases) EXPECT_EQ(g.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

// The index is ten times the level, rounded: 0.25 gives 2.5 and goes down to 2, 0.75 gives 7.5 and
// goes up to 8. The range applies to the rounded result, which is why -0.05 and 1.05 still pass as
// 0 and 10.
TEST(HalbleiterGraphics, LevelIndexRoundsTiesToEvenAndRefusesOutsideZeroToTen) {
    const struct {
        double level;
        int index;
    } cases[] = {{0.0, 0}, {0.04, 0}, {0.05, 0}, {0.06, 1}, {0.15, 2}, {0.25, 2}, {0.75, 8},
                 {1.0, 10}, {-0.05, 0}, {1.05, 10}};
    for (const auto& c : cases) EXPECT_EQ(THalbleiterGraphics::LevelIndex(c.level), c.index) << c.level;
    // Huge values and NaN have to be refused before any conversion to an integer, which C++ leaves
    // undefined for them.
    for (double bad : {-0.06, 1.06, -1.0, 1e300, std::nan("")})
        EXPECT_THROW(THalbleiterGraphics::LevelIndex(bad), ERangeError) << bad;
}

// At S = 100: a pixel of the upright rod that only its outermost band covers,
// so it shows the atom colour; the middle of the sign bar; the sign's upright.
constexpr int kRodX = 51, kRodY = 30;
// At this size the bar covers y from 47 and the upright y from 42, so (49, 49) is white for either
// sign but (49, 44) only for a plus.
const QPoint kBar(49, 49), kUpright(49, 44);

// Expected look of one atom. A row with neither plus nor minus demands that both sign pixels are
// not white.
struct AtomCase {
    int dotierung;
    double level;
    TColor colour;
    bool plus, minus;
};

TEST(HalbleiterGraphics, AtomColourAndSignFollowDopingAndLevel) {
    const AtomCase cases[] = {
        {0, 0.0, RGB(32, 96, 0), false, false},  {0, 1.0, RGB(255, 0, 0), true, false},
        {0, 0.5, RGB(144, 48, 0), true, false},   // 143.5 rounds to the even 144
        {0, 0.1, RGB(54, 86, 0), true, false},    // the plus appears at index 1
        {0, 0.25, RGB(77, 77, 0), true, false},   // index 2
        {0, 0.75, RGB(210, 19, 0), true, false},  // index 8
        {1, 0.0, RGB(32, 96, 0), false, false},  {1, 1.0, RGB(128, 0, 0), true, false},
        {1, 0.5, RGB(80, 48, 0), true, false},
        {-1, 0.0, RGB(0, 0, 192), false, true},  {-1, 0.04, RGB(0, 0, 192), false, true},
        {-1, 0.06, RGB(3, 10, 173), false, false},  // index 1: no sign any more
        {-1, 1.0, RGB(32, 96, 0), false, false},
    };
    THalbleiterGraphics g;
    g.SetSize(100);
    TBitmap target(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Dotierung " << c.dotierung << " level " << c.level);
        // The target is not cleared between cases, so each atom has to overwrite its whole cell,
        // or a sign from the case before would remain.
        g.DrawAtom(target.Canvas(), 0, 0, c.dotierung, -1, c.level);
        const QImage& img = target.Image();
        EXPECT_EQ(PixelAt(img, kRodX, kRodY), c.colour);
        EXPECT_EQ(PixelAt(img, kBar.x(), kBar.y()) == clWhite, c.plus || c.minus);
        EXPECT_EQ(PixelAt(img, kUpright.x(), kUpright.y()) == clWhite, c.plus);
        EXPECT_EQ(PixelAt(img, 0, 0), clBlack);
        EXPECT_EQ(PixelAt(img, 99, 99), clBlack);
    }
}

TEST(HalbleiterGraphics, TheMissingBondElectronIsLeftOut) {
    // A point inside each bond ball, away from the rods: top, right, bottom, left.
    const QPoint balls[4] = {{42, 14}, {84, 42}, {42, 84}, {14, 42}};
    THalbleiterGraphics g;
    g.SetSize(100);
    TBitmap target(100, 100);
    // The values -1 and 4 match none of the bonds 0 to 3, so all four balls must be there; each
    // value between removes exactly its own.
    for (int fehlstelle = -1; fehlstelle <= 4; ++fehlstelle) {
        g.DrawAtom(target.Canvas(), 0, 0, 0, fehlstelle, fehlstelle >= 0 ? 1.0 : 0.0);
        for (int bond = 0; bond < 4; ++bond) {
            const TColor px = PixelAt(target.Image(), balls[bond].x(), balls[bond].y());
            EXPECT_EQ(px == clBlack, bond == fehlstelle) << "Fehlstelle " << fehlstelle << " bond " << bond;
        }
    }
    // The donor that lost its fifth electron: all four bonds, donor red, a plus.
    g.DrawAtom(target.Canvas(), 0, 0, 1, 4, 1.0);
    for (const QPoint& p : balls) EXPECT_NE(PixelAt(target.Image(), p.x(), p.y()), clBlack);
    EXPECT_EQ(PixelAt(target.Image(), kRodX, kRodY), clDonorRed);
    EXPECT_EQ(PixelAt(target.Image(), kUpright.x(), kUpright.y()), clWhite);
}

// Undoped and donor electrons go from the bond's green at level 0 to the free electron's blue at
// level 1. Acceptor electrons start at that blue and go to the darker acceptor blue.
TEST(HalbleiterGraphics, ElectronColourByDopingAndLevel) {
    const struct {
        int dotierung;
        double level;
        TColor colour;
    } cases[] = {{0, 1.0, RGB(0, 128, 255)}, {0, 0.0, RGB(32, 96, 0)}, {1, 0.0, RGB(32, 96, 0)},
                 {1, 1.0, RGB(0, 128, 255)}, {-1, 0.0, RGB(0, 128, 255)}, {-1, 1.0, RGB(0, 0, 192)},
                 {0, 0.5, RGB(16, 112, 128)}};  // 127.5 rounds to the even 128
    THalbleiterGraphics g;
    g.SetSize(100);
    for (const auto& c : cases) {
        // Reads the sprite itself rather than a stamped picture, so the pixels outside the ball
        // can be checked as well.
        const QImage& img = g.ElectronSprite(c.dotierung, THalbleiterGraphics::LevelIndex(c.level)).Image();
        // The rim of the ball at mid height has the base colour; the bar is white.
        EXPECT_EQ(PixelAt(img, 40, 49), c.colour) << c.dotierung << " " << c.level;
        EXPECT_EQ(PixelAt(img, 49, 48), clWhite);
        // This point is left of the ball, which starts at x = 40. It has to be black, because
        // stamping ORs the sprite onto the ground and any other colour would show around the disc.
        EXPECT_EQ(PixelAt(img, 30, 49), clBlack);
    }
}

TEST(HalbleiterGraphics, ElectronStampChangesOnlyTheDisc) {
    THalbleiterGraphics g;
    g.SetSize(40);
    const QImage& mask = g.Mask()->Image();
    EXPECT_EQ(PixelAt(mask, 0, 0), clWhite);
    EXPECT_EQ(PixelAt(mask, 20, 20), clBlack);
    // A fixed seed gives the same noise in each run, and a noisy ground makes a pixel changed by
    // mistake stand out where a plain one could hide it.
    std::mt19937 rnd(7);
    auto noise = [&rnd](TBitmap& b) {
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) b.Canvas().SetPixel(x, y, rnd() & 0xFFFFFF);
    };
    // Inside, and cut by each edge.
    for (QPoint at : {QPoint(30, 20), QPoint(-25, 5), QPoint(80, 70), QPoint(-10, -30), QPoint(500, 0)}) {
        // With 40-pixel sprites on a 100 x 90 target, (80, 70) is cut at the right and bottom,
        // (-10, -30) at the left and top, and (500, 0) misses the picture, which must then stay as
        // it was.
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        TBitmap target(100, 90), reference(100, 90);
        noise(target);
        const QImage before = target.Image().copy();
        reference.Image() = before.copy();
        g.DrawElectron(target.Canvas(), at.x(), at.y(), 0, 1.0);
        // Inside the disc the sprite replaced the ground; everything else is as it was.
        const TBitmap& sprite = g.ElectronSprite(0, 10);
        int changed = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 100; ++x) {
                const int mx = x - at.x(), my = y - at.y();
                // The bounds test comes first so that the mask is never read outside its own
                // pixels.
                const bool inDisc = mask.rect().contains(mx, my) && PixelAt(mask, mx, my) == clBlack;
                const TColor want = inDisc ? PixelAt(sprite.Image(), mx, my) : PixelAt(before, x, y);
                // Mismatches are counted, so a failure prints one number instead of up to 9000
                // messages.
                changed += PixelAt(target.Image(), x, y) != want;
            }
        EXPECT_EQ(changed, 0);
        // The same two copies done with the canvas's raster operations.
        DrawBitmap(reference.Canvas(), TCopyMode::SrcAnd, at.x(), at.y(), *g.Mask());
        // The AND before it blackened the disc and kept the ground under the mask's white; this OR
        // fills in the ball. In the opposite order the AND would wipe out the ball just drawn.
        DrawBitmap(reference.Canvas(), TCopyMode::SrcPaint, at.x(), at.y(), sprite);
        EXPECT_EQ(target.Image(), reference.Image());
    }
}

TEST(HalbleiterGraphics, AtomsAreCopiedWholeAndClipped) {
    THalbleiterGraphics g;
    g.SetSize(30);
    TBitmap target(50, 40), reference(50, 40);
    // The ground must not be black, or the copied black corners could not be told from untouched
    // ground.
    for (TBitmap* b : {&target, &reference}) b->Image().fill(QColor(10, 200, 30));
    // Only the sprite's columns 12 to 29 and rows 0 to 14 fall inside the target, so target pixel
    // (0, 25) is sprite pixel (12, 0).
    g.DrawAtom(target.Canvas(), -12, 25, 0, 2, 1.0);
    DrawBitmap(reference.Canvas(), TCopyMode::SrcCopy, -12, 25, g.AtomSprite(0, 2, 10));
    EXPECT_EQ(target.Image(), reference.Image());
    EXPECT_EQ(PixelAt(target.Image(), 0, 25), clBlack);  // the sprite's black corner replaced the ground
}

TEST(HalbleiterGraphics, CacheFillsLazilyAndEmptiesOnANewSize) {
    THalbleiterGraphics g;
    EXPECT_EQ(g.Size(), -1);
    EXPECT_EQ(g.Mask(), nullptr);
    TBitmap target(64, 64);
    // Without a size there is nothing to draw from, so SetSize has to come before the first draw.
    EXPECT_THROW(g.DrawAtom(target.Canvas(), 0, 0, 0, -1, 0), EError);
    g.SetSize(32);
    g.DrawAtom(target.Canvas(), 0, 0, 0, -1, 0.0);
    g.DrawAtom(target.Canvas(), 10, 10, 0, -1, 0.04);  // same index, same sprite
    EXPECT_EQ(g.CachedAtomSprites(), 1);
    // Goes through each valid combination: 3 dopings x 6 missing-bond values x 11 levels = 198
    // atoms, and 3 x 11 = 33 electrons. The atom sprite cached above is one of them and is not
    // counted twice.
    for (int d = -1; d <= 1; ++d)
        for (int l = 0; l <= 10; ++l) {
            for (int f = -1; f <= 4; ++f) g.DrawAtom(target.Canvas(), 0, 0, d, f, l / 10.0);
            g.DrawElectron(target.Canvas(), 0, 0, d, l / 10.0);
        }
    EXPECT_EQ(g.CachedAtomSprites(), THalbleiterGraphics::kAtomSlots);
    EXPECT_EQ(g.CachedElectronSprites(), THalbleiterGraphics::kElectronSlots);
    const TBitmap* mask = g.Mask();
    // Setting the same size again must keep the sprites and even the same mask object.
    g.SetSize(32);
    EXPECT_EQ(g.CachedAtomSprites(), 198);
    EXPECT_EQ(g.Mask(), mask);
    g.SetSize(20);
    EXPECT_EQ(g.CachedAtomSprites(), 0);
    EXPECT_EQ(g.CachedElectronSprites(), 0);
    EXPECT_EQ(g.Mask()->Width(), 20);
    // After the cache was emptied, asking for a sprite builds it anew at the current size.
    EXPECT_EQ(g.AtomSprite(1, 4, 10).Width(), 20);
}

// Doping runs from -1 to 1 and the missing bond from -1 to 4. The levels 1.2 and -0.1 round to 12
// and -1, both outside 0 to 10.
TEST(HalbleiterGraphics, OutOfRangeFieldsAndLevelsRaiseRangeErrors) {
    THalbleiterGraphics g;
    g.SetSize(20);
    TBitmap target(20, 20);
    EXPECT_THROW(g.DrawAtom(target.Canvas(), 0, 0, 2, -1, 0), ERangeError);
    EXPECT_THROW(g.DrawAtom(target.Canvas(), 0, 0, 0, 5, 0), ERangeError);
    EXPECT_THROW(g.DrawAtom(target.Canvas(), 0, 0, 0, -1, 1.2), ERangeError);
    EXPECT_THROW(g.DrawElectron(target.Canvas(), 0, 0, -2, 1), ERangeError);
    EXPECT_THROW(g.DrawElectron(target.Canvas(), 0, 0, 0, -0.1), ERangeError);
    // A refused call must leave no cache entry behind.
    EXPECT_EQ(g.CachedAtomSprites(), 0);
}

// Each source pixel has its own colour, so a copy shifted by even one pixel would differ. At (10,
// 0) and (-7, 0) the source lies just outside the right and left edges, and nothing may be copied.
TEST(Stamp, CopyClipsLikeTheRasterOperation) {
    TBitmap src(7, 5), a(10, 8), b(10, 8);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.Canvas().SetPixel(x, y, RGB(x * 30, y * 40, 99));
    for (QPoint at : {QPoint(2, 1), QPoint(-3, -2), QPoint(6, 5), QPoint(10, 0), QPoint(-7, 0)}) {
        a.Image().fill(Qt::black);
        b.Image().fill(Qt::black);
        StampCopy(a.Image(), at.x(), at.y(), src.Image());
        BlitRop(b.Image(), at.x(), at.y(), src.Image(), TCopyMode::SrcCopy);
        EXPECT_EQ(a.Image(), b.Image()) << at.x() << ", " << at.y();
    }
    // Far-off positions clip instead of overflowing.
    StampCopy(a.Image(), 2147483647, -2147483647 - 1, src.Image());
}

}  // namespace
}  // namespace trelvano
