// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>

#include "Canvas.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

QImage Filled(int w, int h, TColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(c));
    return img;
}

TEST(Canvas, ColourLayoutHasRedInTheLowByte) {
    EXPECT_EQ(RGB(255, 0, 0), 255u);
    EXPECT_EQ(RGB(0, 0, 255), 16711680u);
    EXPECT_EQ(FromPixel(ToPixel(RGB(1, 2, 3))), RGB(1, 2, 3));
}

TEST(Canvas, RasterOperationsCombinePixels) {
    const TColor dst = RGB(0xF0, 0x0F, 0xAA), src = RGB(0x3C, 0xFF, 0x55);
    struct Row {
        TCopyMode mode;
        TColor expect;
    };
    const Row rows[] = {{TCopyMode::SrcCopy, src},
                        {TCopyMode::SrcAnd, RGB(0x30, 0x0F, 0x00)},
                        {TCopyMode::SrcPaint, RGB(0xFC, 0xFF, 0xFF)}};
    for (const Row& r : rows) {
        QImage d = Filled(4, 4, dst);
        BlitRop(d, 1, 1, Filled(2, 2, src), r.mode);
        EXPECT_EQ(PixelAt(d, 1, 1), r.expect);
        EXPECT_EQ(PixelAt(d, 2, 2), r.expect);
        EXPECT_EQ(PixelAt(d, 0, 0), dst);
        EXPECT_EQ(PixelAt(d, 3, 3), dst);
    }
}

TEST(Canvas, BlitIsClippedAtEveryEdge) {
    QImage d = Filled(5, 5, clBlack);
    const QImage s = Filled(3, 3, clWhite);
    for (QPoint at : {QPoint(-2, -2), QPoint(4, 4), QPoint(-10, 0), QPoint(0, 7)}) BlitRop(d, at.x(), at.y(), s, TCopyMode::SrcCopy);
    EXPECT_EQ(CountColor(d, clWhite), 2);  // (0,0) and (4,4)
    EXPECT_EQ(PixelAt(d, 0, 0), clWhite);
    EXPECT_EQ(PixelAt(d, 4, 4), clWhite);
}

// At a fractional scale every logical pixel still owns device pixels of its own:
// the painter's fill, SetPixel, Pixel, a copy and a clip all agree on where a
// logical position starts, and a bitmap is its logical size times the scale.
TEST(Canvas, FractionalScalesShareOneMappingOfLogicalToDevicePixels) {
    for (const double k : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(k);
        TBitmap b(37, 21, k);
        EXPECT_NEAR(b.Image().width(), 37 * k, 0.5);
        EXPECT_NEAR(b.Image().height(), 21 * k, 0.5);
        EXPECT_EQ(b.Width(), 37);
        EXPECT_EQ(b.Height(), 21);
        TCanvas& c = b.Canvas();
        c.BrushColor = clBlack;
        c.FillRect(0, 0, 37, 21);
        // Every column starts where the one before ends, with nothing between.
        for (int x = 0; x < 37; ++x) {
            const int span = DeviceOf(x + 1, k) - DeviceOf(x, k);
            EXPECT_TRUE(span == int(std::floor(k)) || span == int(std::ceil(k))) << x << ": " << span;
        }
        EXPECT_EQ(DeviceOf(37, k), b.Image().width());
        // A filled logical rectangle covers exactly the device pixels the mapping gives it.
        c.BrushColor = clWhite;
        c.FillRect(3, 2, 10, 9);
        const QRect device(QPoint(c.Dev(3), c.Dev(2)), QPoint(c.Dev(10) - 1, c.Dev(9) - 1));
        EXPECT_EQ(CountColor(b.Image(), clWhite), device.width() * device.height());
        EXPECT_EQ(PixelAt(b.Image(), device.left(), device.top()), clWhite);
        EXPECT_EQ(PixelAt(b.Image(), device.right(), device.bottom()), clWhite);
        EXPECT_EQ(PixelAt(b.Image(), device.right() + 1, device.bottom()), clBlack);
        // SetPixel fills the same pixels a one-pixel fill does, and Pixel reads them.
        c.SetPixel(20, 15, clRed);
        EXPECT_EQ(c.Pixel(20, 15), clRed);
        EXPECT_EQ(c.Pixel(21, 15), clBlack);
        EXPECT_EQ(CountColor(b.Image(), clRed), (c.Dev(21) - c.Dev(20)) * (c.Dev(16) - c.Dev(15)));
        // A picture of the same scale lands on the device pixel of its logical place,
        // and a clip cuts it there.
        TBitmap dot(4, 4, k);
        dot.Canvas().BrushColor = clBlue;
        dot.Canvas().FillRect(0, 0, 4, 4);
        c.SetClipRect(QRect(30, 0, 2, 21));
        c.Draw(29, 5, dot.Image());
        c.ClearClip();
        EXPECT_EQ(CountColor(b.Image(), clBlue), (c.Dev(32) - c.Dev(30)) * (c.Dev(9) - c.Dev(5)));
        EXPECT_EQ(c.Pixel(30, 5), clBlue);
        EXPECT_EQ(c.Pixel(29, 5), clBlack);
    }
}

TEST(Canvas, DrawScaleIsTheScreensRatioWithinOneToFour) {
    const struct {
        double ratio, scale;
    } cases[] = {{0, 1}, {0.5, 1}, {1, 1}, {1.0004, 1}, {1.25, 1.25}, {1.5, 1.5}, {1.9996, 2}, {2, 2}, {3, 3}, {5, 4}};
    for (const auto& c : cases) EXPECT_EQ(DrawScaleFor(c.ratio), c.scale) << c.ratio;
    EXPECT_EQ(WholeScaleFor(1.25), 2);
    EXPECT_EQ(WholeScaleFor(2.0004), 2);
    EXPECT_EQ(WholeScaleFor(2.5), 3);
}

TEST(Canvas, FillRectExcludesRightAndBottom) {
    QImage img = Filled(10, 10, clBlack);
    TCanvas c(&img);
    c.BrushColor = clWhite;
    c.FillRect(2, 3, 5, 7);
    EXPECT_EQ(CountColor(img, clWhite), 3 * 4);
    EXPECT_EQ(PixelAt(img, 4, 6), clWhite);
    EXPECT_EQ(PixelAt(img, 5, 6), clBlack);
}

TEST(Canvas, SurfaceFloodFillStopsAtAnyOtherColour) {
    QImage img = Filled(9, 9, clSilver);
    TCanvas c(&img);
    c.BrushColor = clRed;
    c.FillRect(4, 0, 5, 9);  // a wall splits the picture
    c.BrushColor = clBlue;
    c.FloodFill(1, 1, clSilver, TFillStyle::Surface);
    EXPECT_EQ(CountColor(img, clBlue), 4 * 9);
    EXPECT_EQ(CountColor(img, clSilver), 4 * 9);
    EXPECT_EQ(PixelAt(img, 8, 8), clSilver);
}

}  // namespace
}  // namespace trelvano

namespace trelvano {
namespace {

// The pixels a thin line sets, in any direction: every one from the start up to, not including, the end.
TEST(Canvas, ThinLineIncludesStartAndExcludesEnd) {
    struct Row {
        QPoint from, to;
        int pixels;
    };
    const Row rows[] = {{{5, 2}, {5, 8}, 6}, {{5, 8}, {5, 2}, 6}, {{2, 2}, {9, 2}, 7},
                        {{9, 2}, {2, 2}, 7}, {{5, 10}, {7, 2}, 8}, {{1, 1}, {6, 6}, 5}};
    for (const Row& r : rows) {
        QImage img = QImage(20, 20, QImage::Format_RGB32);
        img.fill(Qt::black);
        TCanvas c(&img);
        c.PenColor = clWhite;
        c.MoveTo(r.from.x(), r.from.y());
        c.LineTo(r.to.x(), r.to.y());
        EXPECT_EQ(CountColor(img, clWhite), r.pixels) << r.from.x() << "," << r.from.y();
        EXPECT_EQ(PixelAt(img, r.from.x(), r.from.y()), clWhite);
        EXPECT_EQ(PixelAt(img, r.to.x(), r.to.y()), clBlack);
        EXPECT_EQ(c.PenPos(), r.to);
    }
}

TEST(Canvas, FontHeightsAreSigned) {
    QImage img(200, 160, QImage::Format_RGB32);
    TCanvas c(&img);
    c.FontName = QStringLiteral("Arial");
    for (const int h : {12, 16, 26, 33, 60, 100}) {
        SCOPED_TRACE(h);
        // Positive: the cell height, ascent plus descent of the font as drawn.
        c.FontHeight = h;
        const QFont cell = c.Font();
        const QFontMetrics fm(cell);
        EXPECT_EQ(fm.ascent() + fm.descent(), h);
        EXPECT_EQ(c.TextHeight(QStringLiteral("Hg")), h);
        // The character height is smaller by the leading (Arial's cell is 1.117 em).
        EXPECT_NEAR(cell.pixelSize(), h / 1.117, 1.0);
        // Every pixel of a tall and a deep letter lies inside the cell.
        img.fill(Qt::white);
        c.BrushStyle = TBrushStyle::Clear;
        c.FontColor = clBlack;
        c.TextOut(0, 10, QStringLiteral("Hgj"));
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (PixelAt(img, x, y) != clWhite) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(top, 10);
        EXPECT_LT(bottom, 10 + h);
        EXPECT_GT(bottom - top, h / 2);

        // Negative: the character height itself.
        c.FontHeight = -h;
        EXPECT_EQ(c.Font().pixelSize(), h);
        EXPECT_GT(c.TextHeight(QStringLiteral("Hg")), h);
    }
    // Heights that whole-pixel metrics skip come within a pixel.
    for (int h = 6; h <= 120; ++h) {
        c.FontHeight = h;
        EXPECT_NEAR(c.TextHeight(QStringLiteral("Hg")), h, 1) << h;
    }
    // Points at 96 pixels per inch give a negative height.
    c.SetFontSizePt(12);
    EXPECT_EQ(c.FontHeight, -16);
}

TEST(Canvas, JoinedWideSegmentsLeaveNoGap) {
    QImage img = QImage(40, 40, QImage::Format_RGB32);
    img.fill(Qt::black);
    TCanvas c(&img);
    c.PenColor = clWhite;
    c.PenWidth = 3;
    c.MoveTo(5, 5);
    c.LineTo(20, 5);
    c.LineTo(20, 30);
    // The round ends close the corner: across it, both ways, no pixel is missing.
    for (int d = -1; d <= 1; ++d) {
        EXPECT_EQ(PixelAt(img, 20 + d, 5), clWhite) << d;
        EXPECT_EQ(PixelAt(img, 20, 5 + d), clWhite) << d;
    }
}

}  // namespace
}  // namespace trelvano
