// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Checked.h"
#include "Primitives.h"
#include "TestUtils.h"
#include "TransistorModel.h"
#include "TransistorScene.h"

namespace trelvano {
namespace {

// Draws the still picture into a bitmap and reads single pixels or colour counts back to see
// whether circuit, zones, arrows and diagrams are where the levels put them. Scene fills a bitmap
// with the ground colour, draws with DrawMirrorBG and hands the bitmap to the caller. Expected
// places come from TSceneMap for the circuit on the left and TDiagramMap for the diagrams on the
// right, and the widths and curves from the model functions. The maps therefore have tests of
// their own with plain numbers first, as the other tests rely on them.
std::unique_ptr<TBitmap> Scene(int w, int h, double uB, double uC) {
    auto bmp = MakeBitmap(w, h, kTransistorGround);
    DrawMirrorBG(bmp->Canvas(), uB, uC);
    return bmp;
}

TEST(TransistorSceneMap, MapsTheUnitSquareOntoTheLeftOfThePicture) {
    // Rows count downwards, so 0 is the top of the scene and 1 its bottom. The square spans
    // columns 10 to 589, which leaves the right of the picture to the diagrams.
    const TSceneMap m(1000, 700);
    EXPECT_EQ(m.X(0), 10);
    EXPECT_EQ(m.X(1), 589);
    EXPECT_EQ(m.Y(0), 7);
    EXPECT_EQ(m.Y(1), 692);
    EXPECT_EQ(m.TextHeight(), 29);  // Min(Round(28.95), Round(48.9))
    // Offsets round half to even: 0.01 * 250 = 2.5 -> 2, 0.01 * 350 = 3.5 -> 4.
    EXPECT_EQ(TSceneMap(250, 350).X(0), 2);
    EXPECT_EQ(TSceneMap(250, 350).Y(0), 4);
}

TEST(TransistorSceneMap, DiagramsRunFromMinusATenthToOneOnTheRight) {
    const TDiagramMap d(1000, 700);
    // sxd = 379 / 1.1, oxd = Round(610 + 34.45)
    EXPECT_EQ(d.X(0), 644);
    // The scale is 379 / 1.1 = 344.5, so one unit rounds to 345 pixels and a tenth of it, 34.45,
    // to 34.
    EXPECT_EQ(d.X(1), 644 + 345);
    EXPECT_EQ(d.X(-0.1), 644 - 34);
    // The upper diagram's top at 1 % of the height, the lower one's at 53 %.
    EXPECT_EQ(d.YUpper(1), 7);
    EXPECT_EQ(d.YLower(1), 371);
    EXPECT_GT(d.YUpper(0), d.YUpper(1));
    // The upper diagram's lower end has to stay above the top of the lower one, or the two would
    // overlap.
    EXPECT_LT(d.YUpper(-0.1), d.YLower(1));
}

// The rows of the body's middle column that are not plain body colour, top and bottom.
struct ZoneEdges {
    // Image rows; -1 stands for an edge that was not found.
    int top, bottom;
};

// Walks inwards along one column from both ends of the body, starting one row inside, and stops at
// the first pixel of another colour. It returns the outer edges of the two zones; what lies
// between them, the base included, is not looked at.
ZoneEdges GlowEdges(const QImage& img, const TSceneMap& m) {
    const int x = m.X(0.6);
    ZoneEdges e{-1, -1};
    for (int y = m.Y(0.1) + 1; y < m.Y(0.9) && e.top < 0; ++y)
        if (PixelAt(img, x, y) != kBodyColor) e.top = y;
    for (int y = m.Y(0.9) - 1; y > m.Y(0.1) && e.bottom < 0; --y)
        if (PixelAt(img, x, y) != kBodyColor) e.bottom = y;
    return e;
}

TEST(TransistorScene, SpaceChargeZonesFollowTheLevels) {
    struct Case {
        double uB, uC;
    };
    // The four cases differ in how much plain base is left. At 1 and 1 the collector zone ends at
    // 0.45 + 0.175 / 2 = 0.5375 and the emitter zone starts at 0.55 - 0.0125 = 0.5375, so they
    // just touch. At 0 and 0 they leave 0.4875 to 0.5125 free.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{1, 0}, Case{0.5, 0.8}}) {
        SCOPED_TRACE(testing::Message() << "uB " << c.uB << " uC " << c.uC);
        const auto bmp = Scene(1000, 700, c.uB, c.uC);
        const TSceneMap m(1000, 700);
        const ZoneEdges e = GlowEdges(bmp->Image(), m);
        // The zones are lopsided: the collector zone reaches its full width out of the base and
        // half of it into the base, the emitter zone the other way round.
        EXPECT_EQ(e.top, m.Y(0.45 - CollectorJunctionWidth(c.uB, c.uC)));
        EXPECT_EQ(e.bottom, m.Y(0.55 + EmitterJunctionWidth(c.uB) / 2));
        // Inside the base: plain base colour between the two zones, if they leave room.
        const int x = m.X(0.6);
        int firstPlain = -1, lastPlain = -1;
        for (int y = m.Y(0.45); y <= m.Y(0.55); ++y)
            if (PixelAt(bmp->Image(), x, y) == kBaseColor) {
                if (firstPlain < 0) firstPlain = y;
                lastPlain = y;
            }
        const double collectorZoneEnd = 0.45 + CollectorJunctionWidth(c.uB, c.uC) / 2;
        const double emitterZoneStart = 0.55 - EmitterJunctionWidth(c.uB);
        // The margin decides the touching case. Both ends are then the same number on paper, but
        // rounding could make one slightly smaller and ask for plain rows that do not exist.
        if (collectorZoneEnd < emitterZoneStart - 1e-9) {
            // A zone paints the row its end falls on, so plain colour begins one row further in.
            EXPECT_EQ(firstPlain, m.Y(collectorZoneEnd) + 1);
            EXPECT_EQ(lastPlain, m.Y(emitterZoneStart) - 1);
        } else {
            EXPECT_EQ(firstPlain, -1) << "the zones meet inside the base";
        }
        // Brightest glow right at the junctions.
        for (double junction : {0.45, 0.55}) {
            EXPECT_GE(GetGValue(PixelAt(bmp->Image(), m.X(0.6), m.Y(junction))), 240);
            // A junction lies between two rows, so the row above it has to be as bright as the row
            // at it.
            EXPECT_GE(GetGValue(PixelAt(bmp->Image(), m.X(0.6), m.Y(junction) - 1)), 240);
        }
        // The base sticks out of the body without any glow.
        EXPECT_EQ(PixelAt(bmp->Image(), m.X(0.27), m.Y(0.46)), kBaseColor);
    }
}

TEST(TransistorScene, NothingRedOrArrowedAtZeroVoltages) {
    const auto zero = Scene(1000, 700, 0, 0);
    const QImage& img = zero->Image();
    const TSceneMap m(1000, 700);
    // Columns up to the right edge of the circuit. The output curves are blue as well, so the
    // search for arrows has to leave the diagrams out.
    const QRect circuit(0, 0, m.X(1) + 1, 700);
    EXPECT_EQ(CountColor(img, clRed), 0) << "no working point, no present curve";
    EXPECT_EQ(CountColor(img, kLoadLineColor), 0) << "the load line shrinks to the origin";
    EXPECT_EQ(CountColor(img, clBlue, circuit), 0) << "no voltage arrows";
    EXPECT_GT(CountColor(img, clBlue), 0) << "the family of output curves";
    EXPECT_GT(CountColor(img, kInputCurveColor), 0);
}

TEST(TransistorScene, ArrowsGrowWithTheirVoltage) {
    const TSceneMap m(1000, 700);
    const QRect baseArrow(m.X(0.1), m.Y(0.7), m.X(0.2) - m.X(0.1), m.Y(0.2));
    const QRect collectorArrow(m.X(0.8), m.Y(0.45), m.X(0.9) - m.X(0.8), m.Y(0.2));
    // Starting from zero means that the smallest voltage, 0.1, already has to show some blue in
    // both places.
    int lastBase = 0, lastCollector = 0;
    for (double u : {0.1, 0.5, 1.0}) {
        const auto bmp = Scene(1000, 700, u, u);
        const int b = CountColor(bmp->Image(), clBlue, baseArrow), c = CountColor(bmp->Image(), clBlue, collectorArrow);
        EXPECT_GT(b, lastBase) << u;
        EXPECT_GT(c, lastCollector) << u;
        lastBase = b;
        lastCollector = c;
    }
    // Only the base arrow when only the base voltage is up.
    const auto baseOnly = Scene(1000, 700, 1, 0);
    EXPECT_GT(CountColor(baseOnly->Image(), clBlue, baseArrow), 0);
    EXPECT_EQ(CountColor(baseOnly->Image(), clBlue, collectorArrow), 0);
}

TEST(TransistorScene, WorkingPointPresentCurveAndLoadLine) {
    const TDiagramMap d(1000, 700);
    {
        const auto bmp = Scene(1000, 700, 1, 0);
        // The working point at u = 0.790, i = 0.7.
        EXPECT_EQ(PixelAt(bmp->Image(), d.X(InputCurveInverse(0.7)), d.YUpper(0.7)), clRed);
        EXPECT_NEAR(InputCurveInverse(0.7), 0.790, 5e-4);
    }
    {
        const auto bmp = Scene(1000, 700, 0.5, 0);
        EXPECT_EQ(PixelAt(bmp->Image(), d.X(0.7), d.YLower(OutputCurve(0.7, 0.5))), clRed);
        // The curve for 0.44 belongs to the fixed family and stays blue next to the red one for
        // the present level of 0.5.
        EXPECT_EQ(PixelAt(bmp->Image(), d.X(0.7), d.YLower(OutputCurve(0.7, 0.44))), clBlue);
    }
    {
        const auto bmp = Scene(1000, 700, 0, 1);
        EXPECT_EQ(PixelAt(bmp->Image(), d.X(0.475), d.YLower(0.475)), kLoadLineColor);
        // A full collector voltage without base voltage gives a load line but neither a working
        // point nor a present curve, so red is missing from the whole picture.
        EXPECT_EQ(CountColor(bmp->Image(), clRed), 0);
    }
}

// On a finer canvas the curves run through device pixels: along the flat part of
// the present output curve its top edge climbs one device pixel at a time, not
// in steps of the scale where logical points would join.
TEST(TransistorScene, CurvesOnAFinerCanvasClimbByDevicePixels) {
    const TDiagramMap d(1000, 700);
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        auto bmp = MakeBitmap(1000, 700, kTransistorGround, k);
        DrawMirrorBG(bmp->Canvas(), 0.5, 0);
        const QImage& img = bmp->Image();
        // The image has k device pixels for one logical pixel in both directions, so logical
        // positions from the map are multiplied by k before pixels are read.
        const int rowTop = d.YLower(1.0) * k, rowBottom = d.YLower(-0.1) * k;
        int widest = 0, previous = -1;
        for (int x = d.X(0.4) * k; x <= d.X(0.78) * k; ++x) {
            int top = -1;
            for (int y = rowTop; y < rowBottom && top < 0; ++y)
                if (PixelAt(img, x, y) == clRed) top = y;
            ASSERT_GE(top, 0) << x;
            // The first column has no neighbour to compare with, which is what the -1 in previous
            // stands for.
            if (previous >= 0) widest = std::max(widest, std::abs(top - previous));
            previous = top;
        }
        EXPECT_LE(widest, 1);
    }
}

TEST(TransistorScene, SymbolStaysInsideItsSquare) {
    const auto bmp = Scene(1000, 700, 0.5, 0.5);
    const TSceneMap m(1000, 700);
    const int r = Min(chk::Round(0.3 * m.ScaleX()), chk::Round(0.3 * m.ScaleY())) + 1;
    const QRect square(m.X(0.01), m.Y(0.01), r, r);
    // The lower bound keeps the comparison below from passing with zero on both sides. Equal
    // counts for the whole picture and the square then show that no symbol pixel lies outside.
    EXPECT_GT(CountColor(bmp->Image(), kSymbolColor, square), 100);
    EXPECT_EQ(CountColor(bmp->Image(), kSymbolColor), CountColor(bmp->Image(), kSymbolColor, square));
}

TEST(TransistorScene, TinyPicturesStillDrawEveryElement) {
    struct Case {
        int w, h, textHeight;
    };
    // Very flat and very narrow pictures, chosen so that the text height comes out as 0 or 1.
    // Lines and areas must still leave at least one pixel of their colour there.
    const Case cases[] = {{400, 8, 0}, {400, 14, 1}, {16, 400, 0}, {30, 400, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        ASSERT_EQ(TSceneMap(c.w, c.h).TextHeight(), c.textHeight);
        const auto bmp = Scene(c.w, c.h, 0.5, 0.5);
        const QImage& img = bmp->Image();
        for (TColor color : {kBodyColor, kBaseColor, kContactColor, clBlack, kInputCurveColor, clBlue, clRed,
                             kLoadLineColor})
            EXPECT_GT(CountColor(img, color), 0) << std::hex << color;
    }
    // Sizes without room for anything recognisable: the drawing has to get through without an
    // exception, and no pixels are checked.
    for (QSize s : {QSize(0, 0), QSize(1, 1), QSize(0, 50), QSize(3, 2)}) EXPECT_NO_THROW(Scene(s.width(), s.height(), 1, 1));
}

}  // namespace
}  // namespace trelvano
