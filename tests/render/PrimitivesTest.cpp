// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Primitives.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// Checks drawing helpers by painting onto small in-memory bitmaps and reading the pixels back. A
// test sets brush or font properties on a canvas, calls a helper that takes its colours from
// there, then compares single pixels, pixel counts or bounding boxes with values worked out by
// hand. The canvas state is part of what is tested: several cases read brush colour, copy mode or
// font height after the call. Right and bottom edges passed to the shading helpers are exclusive,
// which the expected counts rely on.
TEST(Primitives, IntegerHelpers) {
    EXPECT_EQ(Min(3, -4), -4);
    EXPECT_EQ(Max(3, -4), 3);
    EXPECT_EQ(IfThen(true, 1, 2), 1);
    EXPECT_EQ(IfThenStr(false, "a", "b"), QStringLiteral("b"));
    EXPECT_TRUE(InRange(5, 5, 5));
    EXPECT_FALSE(InRange(5, 4, 6));  // the first argument is the lower bound
    EXPECT_TRUE(InRange(4, 5, 6));
}

TEST(BlendColor, EndsAndTiesToEven) {
    // Halfway between 0 and 255 is 127.5, a tie that goes to the even 128.
    EXPECT_EQ(BlendColor(clBlack, clWhite, 0.5), RGB(128, 128, 128));
    EXPECT_EQ(BlendColor(RGB(10, 20, 30), RGB(200, 100, 0), 0.0), RGB(10, 20, 30));
    EXPECT_EQ(BlendColor(RGB(10, 20, 30), RGB(200, 100, 0), 1.0), RGB(200, 100, 0));
    EXPECT_EQ(BlendColor(RGB(0, 0, 1), RGB(0, 0, 2), 0.5), RGB(0, 0, 2));  // 1.5 -> 2
    EXPECT_EQ(BlendColor(RGB(0, 0, 2), RGB(0, 0, 3), 0.5), RGB(0, 0, 2));  // 2.5 -> 2
}

// A black 40 x 40 bitmap, 1600 pixels, fresh for each test. The reference from c() points into
// bmp, so it must not outlive this object.
struct Canvas {
    std::unique_ptr<TBitmap> bmp = MakeBitmap(40, 40, clBlack);
    TCanvas& c() { return bmp->Canvas(); }
};

TEST(MakeBitmap, FillsAndLeavesASolidBrushAndClearPen) {
    auto b = MakeBitmap(7, 5, RGB(1, 2, 3));
    EXPECT_EQ(b->Width(), 7);
    EXPECT_EQ(b->Height(), 5);
    EXPECT_EQ(CountColor(b->Image(), RGB(1, 2, 3)), 35);
    EXPECT_EQ(b->Canvas().BrushColor, RGB(1, 2, 3));
    EXPECT_EQ(b->Canvas().BrushStyle, TBrushStyle::Solid);
    EXPECT_EQ(b->Canvas().PenStyle, TPenStyle::Clear);
    EXPECT_EQ(b->Canvas().PenWidth, 0);
}

TEST(Shaded, NarrowShapesDrawNothingAndKeepTheBrush) {
    for (int w : {0, 1}) {
        Canvas cv;
        cv.c().BrushColor = RGB(200, 0, 0);
        ShadedRectH(cv.c(), 5, 5, 5 + w, 20);
        ShadedEllipse(cv.c(), 5, 5, 5 + w, 5 + w);
        // All 40 * 40 pixels are still black, so neither shape left a mark.
        EXPECT_EQ(CountColor(cv.bmp->Image(), clBlack), 1600) << w;
        EXPECT_EQ(cv.c().BrushColor, RGB(200, 0, 0));
    }
}

TEST(Shaded, WidthTwoIsOneBaseBandAndWidthFiveTwo) {
    Canvas cv;
    const TColor base = RGB(0, 0, 192);
    cv.c().BrushColor = base;
    ShadedRectH(cv.c(), 0, 0, 2, 10);
    // Two columns by ten rows: the single band fills the whole rectangle with the unblended brush
    // colour.
    EXPECT_EQ(CountColor(cv.bmp->Image(), base), 20);

    Canvas cv5;
    cv5.c().BrushColor = base;
    ShadedRectH(cv5.c(), 0, 0, 5, 10);
    const TColor light = BlendColor(base, clWhite, 0.75);
    // Band k of a shape of width w is blended by sqrt(3k / w) towards light; here k = 1 and w = 5
    // give about 0.77.
    const TColor inner = BlendColor(base, light, std::sqrt(3.0 / 5.0));
    // First band 0..4 in the base colour, the second (1..2) on top of it.
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 0, 3), base);
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 1, 3), inner);
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 2, 3), inner);
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 3, 3), base);
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 4, 3), base);
    EXPECT_EQ(PixelAt(cv5.bmp->Image(), 5, 3), clBlack);
    EXPECT_EQ(cv5.c().BrushColor, base);
}

TEST(Shaded, VerticalRodOfThirtyHasTenBands) {
    Canvas cv;
    const TColor base = RGB(32, 96, 0);
    cv.c().BrushColor = base;
    ShadedRectV(cv.c(), 0, 0, 10, 30);
    const TColor light = BlendColor(base, clWhite, 0.75);
    // Band k spans rows k .. k + (30 - 3k) - 1; each row shows the last band covering it.
    for (int row = 0; row < 30; ++row) {
        // Band 0 covers rows 0 to 29, so last never stays -1 and the root below gets no negative
        // argument. Row 5 ends with band 5, factor sqrt(15/30); row 20 with band 4, as band 5
        // stops at row 19; row 29 with band 0, the plain base colour.
        int last = -1;
        for (int k = 0; k < 10; ++k)
            if (row >= k && row < k + 30 - 3 * k) last = k;
        const TColor want = BlendColor(base, light, std::sqrt(3.0 * last / 30.0));
        EXPECT_EQ(PixelAt(cv.bmp->Image(), 5, row), want) << row;
    }
    EXPECT_EQ(PixelAt(cv.bmp->Image(), 5, 30), clBlack);
}

TEST(Shaded, EllipseStaysInsideItsBoxWithTheBaseColourOutside) {
    Canvas cv;
    const TColor base = RGB(0, 128, 255);
    cv.c().BrushColor = base;
    ShadedEllipse(cv.c(), 10, 10, 30, 30);
    const QImage& img = cv.bmp->Image();
    // The strip above the box is 40 * 10 pixels and the one to its right 10 * 40, so 400 black
    // pixels each means no spill. The second starts at column 30, the box's exclusive right edge.
    EXPECT_EQ(CountColor(img, clBlack, QRect(0, 0, 40, 10)), 400);
    EXPECT_EQ(CountColor(img, clBlack, QRect(30, 0, 10, 40)), 400);
    EXPECT_EQ(PixelAt(img, 10, 10), clBlack);  // corner of the box is outside the disc
    EXPECT_EQ(PixelAt(img, 10, 20), base);     // rim in the base colour
    // The highlight sits up and left of the centre.
    const TColor hl = PixelAt(img, 16, 16), lo = PixelAt(img, 24, 24);
    // Blue is already 255 in the base, so blending towards white can only show in red and green.
    EXPECT_GT(GetRValue(hl) + GetGValue(hl), GetRValue(lo) + GetGValue(lo));
}

// On a canvas of a finer scale the rings are one device pixel wide: more shades,
// bands no wider in device pixels than at scale 1, the rim still the base colour.
TEST(Shaded, BallOnAFinerCanvasGetsMoreShadesNotWiderBands) {
    const TColor base = RGB(255, 0, 0);
    struct Profile {
        int levels = 0, widestBand = 0;
    };
    auto profile = [&](int k) {
        // Shapes are drawn in the same 40 x 40 coordinates at each scale k, but the image is read
        // in device pixels, hence the factor k in the positions below.
        auto bmp = MakeBitmap(40, 40, clBlack, k);
        bmp->Canvas().BrushColor = base;
        ShadedEllipse(bmp->Canvas(), 5, 5, 35, 35);
        const QImage& img = bmp->Image();
        EXPECT_EQ(PixelAt(img, 5 * k, 20 * k), base) << k;  // left rim
        EXPECT_EQ(PixelAt(img, 35 * k, 20 * k), clBlack) << k;
        // Along the diagonal through the highlight, inside the disc.
        Profile p;
        std::set<TColor> seen;
        int run = 0;
        TColor last = clBlack;
        // The disc has its centre at 20 and radius 15. The diagonal point 10 lies about 14.1 from
        // the centre, just inside, so no background pixel is counted as a shade.
        for (int i = 10 * k; i < 30 * k; ++i) {
            const TColor c = PixelAt(img, i, i);
            seen.insert(c);
            run = c == last ? run + 1 : 1;
            last = c;
            p.widestBand = std::max(p.widestBand, run);
        }
        p.levels = static_cast<int>(seen.size());
        return p;
    };
    const Profile one = profile(1), two = profile(2), three = profile(3);
    // Integer arithmetic, multiplied before dividing: 9 levels at scale 1 would give 27 / 2 = 13,
    // so scale 2 would need at least 14.
    EXPECT_GT(two.levels, one.levels * 3 / 2) << one.levels << " " << two.levels;
    EXPECT_GT(three.levels, two.levels * 5 / 4) << two.levels << " " << three.levels;
    EXPECT_LE(two.widestBand, one.widestBand + 1);
    EXPECT_LE(three.widestBand, one.widestBand + 1);
}

TEST(DrawBitmap, MaskThenSpriteReplacesOnlyTheDisc) {
    Canvas target;
    target.c().BrushColor = RGB(10, 200, 10);
    target.c().FillRect(0, 0, 40, 40);
    // The mask is white outside the disc and black inside: AND keeps the target under white and
    // clears it to 0 under black. The sprite is black outside its disc, so OR then adds colour
    // only in the cleared hole. In the reverse order the mask would wipe out the sprite.
    auto mask = MakeBitmap(10, 10, clWhite);
    mask->Canvas().BrushColor = clBlack;
    mask->Canvas().Ellipse(0, 0, 10, 10);
    auto sprite = MakeBitmap(10, 10, clBlack);
    sprite->Canvas().BrushColor = RGB(0, 0, 255);
    sprite->Canvas().Ellipse(0, 0, 10, 10);
    DrawBitmap(target.c(), TCopyMode::SrcAnd, 5, 5, *mask);
    DrawBitmap(target.c(), TCopyMode::SrcPaint, 5, 5, *sprite);
    // The mode passed last stays set on the canvas.
    EXPECT_EQ(target.c().CopyMode, TCopyMode::SrcPaint);
    const QImage& img = target.bmp->Image();
    EXPECT_EQ(PixelAt(img, 5, 5), RGB(10, 200, 10));  // corner outside the disc untouched
    EXPECT_EQ(PixelAt(img, 10, 10), RGB(0, 0, 255));
    EXPECT_EQ(CountColor(img, RGB(10, 200, 10), QRect(0, 0, 40, 5)), 200);
}

TEST(TextOutExp, EmptyTextDrawsNothingAndHeightIsRestored) {
    Canvas cv;
    cv.c().FontHeight = -16;
    cv.c().BrushStyle = TBrushStyle::Clear;
    cv.c().FontColor = clWhite;
    TextOutExp(cv.c(), 5, 5, 0, 0, QString());
    EXPECT_EQ(CountColor(cv.bmp->Image(), clBlack), 1600);
    TextOutExp(cv.c(), 5, 5, 0, 0, QStringLiteral("I_B"));
    EXPECT_EQ(cv.c().FontHeight, -16);
    EXPECT_LT(CountColor(cv.bmp->Image(), clBlack), 1600);
}

// Rows and columns that the text touched.
QRect Ink(const QImage& img) {
    // Starts as a null rectangle, which a union ignores, so an all-black image returns it
    // unchanged. Pixels at (3, 4) and (6, 9) give left 3, top 4, width 4, height 6.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (PixelAt(img, x, y) != clBlack) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(TextOutExp, TrailingSuperscriptMarkerStillRaisesTheText) {
    auto draw = [](const QString& text, int hAlign, int vAlign) {
        auto b = MakeBitmap(120, 80, clBlack);
        b->Canvas().FontHeight = -16;
        b->Canvas().BrushStyle = TBrushStyle::Clear;
        b->Canvas().FontColor = clWhite;
        TextOutExp(b->Canvas(), 60, 60, hAlign, vAlign, text);
        return Ink(b->Image());
    };
    // The marker reserves Shift above the line: the digits move down by it, and
    // bottom alignment, which counts the reserved band, puts them back where they were.
    const QRect plain = draw("10", 0, 0), marked = draw("10^", 0, 0);
    EXPECT_EQ(plain.left(), marked.left());
    // The reserved shift is half the font height of 16, so 8 pixels.
    EXPECT_EQ(marked.top() - plain.top(), 16 / 2);
    EXPECT_EQ(draw("10^", 0, 2), draw("10", 0, 2));
    // HAlign 3 behaves as 0; HAlign 2 ends at X.
    EXPECT_EQ(draw("10", 3, 0), draw("10", 0, 0));
    // QRect::right() is the last inked column itself, not one past it.
    EXPECT_LE(draw("10", 2, 0).right(), 60);
    EXPECT_GT(draw("10", 2, 0).right(), 50);
}

TEST(TextOutExp, SubscriptSitsLowerAndSmaller) {
    auto b = MakeBitmap(120, 80, clBlack);
    TCanvas& c = b->Canvas();
    c.FontHeight = -20;
    c.BrushStyle = TBrushStyle::Clear;
    c.FontColor = clWhite;
    TextOutExp(c, 10, 10, 0, 0, QStringLiteral("U_B"));
    // Measured after drawing, so the width of U is right only if the font height is back at -20;
    // it sets the column where the image is split.
    const int wU = c.TextWidth("U");
    // Both cuts start at row 0 and keep the full height, so their bottom values can be compared
    // directly.
    const QRect u = Ink(b->Image().copy(0, 0, 10 + wU, 80));
    const QRect sub = Ink(b->Image().copy(10 + wU, 0, 60, 80));
    EXPECT_GT(sub.bottom(), u.bottom());
    EXPECT_LT(sub.height(), u.height());
}

}  // namespace
}  // namespace trelvano
