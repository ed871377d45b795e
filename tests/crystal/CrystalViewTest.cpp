// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CrystalView.h"
#include "Errors.h"

namespace trelvano {
namespace {

TEST(CrystalView, VisibleRangeOfTheWorkedExample) {
    TCrystalView v;
    v.CellSize = 50;
    ComputeVisibleRange(v, 600, 400);
    EXPECT_EQ(v.OriginX, 275);
    EXPECT_EQ(v.OriginY, 150);
    EXPECT_EQ(v.ColMin, -6);
    EXPECT_EQ(v.ColMax, 6);
    EXPECT_EQ(v.RowMin, -3);
    EXPECT_EQ(v.RowMax, 4);
    EXPECT_EQ(v.CellLeft(-6), -25);  // the first column is cut by the edge
    EXPECT_EQ(v.CellTop(4), 350);
}

TEST(CrystalView, RangeCoversThePaintBoxForManySizes) {
    for (int c : {16, 17, 33, 67, 100})
        for (int w : {48, 101, 640, 1921})
            for (int h : {32, 99, 480, 1081}) {
                TCrystalView v;
                v.CellSize = c;
                ComputeVisibleRange(v, w, h);
                EXPECT_LE(v.CellLeft(v.ColMin), 0);
                EXPECT_GT(v.CellLeft(v.ColMin) + c, 0);
                EXPECT_GE(v.CellLeft(v.ColMax) + c, w);
                EXPECT_LT(v.CellLeft(v.ColMax), w);
                EXPECT_LE(v.CellTop(v.RowMin), 0);
                EXPECT_GE(v.CellTop(v.RowMax) + c, h);
                EXPECT_LT(v.CellTop(v.RowMax), h);
            }
}

TEST(CrystalView, ZoomMappingIsQuadraticBetweenTheEnds) {
    EXPECT_EQ(CellSizeForZoom(16, 16, 200), 16);
    EXPECT_EQ(CellSizeForZoom(200, 16, 200), 200);
    EXPECT_EQ(CellSizeForZoom(115, 16, 225), 67);  // Round(99 * 115 / 225 + 16)
    EXPECT_EQ(CellSizeForZoom(109, 16, 200), 67);
    EXPECT_EQ(ZoomPositionFor(67, 16, 200), 109);  // Round(8 + sqrt(64 + 200 * 51))
    EXPECT_EQ(CellSizeForZoom(100, 16, 100), 100);
}

TEST(CrystalView, ZoomPositionGivesTheCellSizeBack) {
    for (int n = 16; n <= 400; n += 7)
        for (int c = 16; c <= n; c += 3) {
            const int p = ZoomPositionFor(c, 16, n);
            EXPECT_NEAR(CellSizeForZoom(p, 16, n), c, 1) << c << " " << n;
        }
}

TEST(CrystalView, AbsurdSizesOverflowInsteadOfWrapping) {
    EXPECT_THROW(CellSizeForZoom(70000, 16, 70000), EIntOverflow);
}

}  // namespace
}  // namespace trelvano
