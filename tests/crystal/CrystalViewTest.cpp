// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "CrystalView.h"
#include "Errors.h"

namespace trelvano {
namespace {

TEST(CrystalView, TheCrystalIsTheWholeCellsCentredInThePicture) {
    TCrystalView v;
    v.CellSize = 50;
    ComputeVisibleRange(v, 620, 430);  // 12 whole columns with 20 pixels to spare, 8 rows with 30
    EXPECT_EQ(v.ColMin, -5);
    EXPECT_EQ(v.ColMax, 6);
    EXPECT_EQ(v.RowMin, -3);
    EXPECT_EQ(v.RowMax, 4);
    EXPECT_EQ(v.CellLeft(-5), 10);  // the margin split evenly
    EXPECT_EQ(v.CellTop(-3), 15);
    EXPECT_EQ(v.CellLeft(6) + 50, 610);
    EXPECT_EQ(v.CellTop(4) + 50, 415);
    // An odd count has cell 0 in the very middle.
    ComputeVisibleRange(v, 560, 400);
    EXPECT_EQ(v.ColMin, -5);
    EXPECT_EQ(v.ColMax, 5);
    EXPECT_EQ(v.CellLeft(0) + 25, 280);
    EXPECT_THROW(ComputeVisibleRange(v = TCrystalView{}, 100, 100), ERangeError);
}

TEST(CrystalView, EveryCellOfTheCrystalIsWholeAndNoWholeCellIsLeftOutForManySizes) {
    for (int c : {16, 17, 33, 67, 100})
        for (int w : {48, 101, 640, 1921})
            for (int h : {32, 99, 480, 1081}) {
                if (c > w / 3 || c > h / 2) continue;  // the zoom slider never goes there
                SCOPED_TRACE(testing::Message() << c << " " << w << " " << h);
                TCrystalView v;
                v.CellSize = c;
                ComputeVisibleRange(v, w, h);
                EXPECT_GE(v.CellLeft(v.ColMin), 0);
                EXPECT_LE(v.CellLeft(v.ColMax) + c, w);
                EXPECT_GE(v.CellTop(v.RowMin), 0);
                EXPECT_LE(v.CellTop(v.RowMax) + c, h);
                EXPECT_LT(w - (v.ColMax - v.ColMin + 1) * c, c);
                EXPECT_LT(h - (v.RowMax - v.RowMin + 1) * c, c);
                // The same margin on both sides, to the pixel.
                EXPECT_LE(std::abs(v.CellLeft(v.ColMin) - (w - v.CellLeft(v.ColMax) - c)), 1);
                EXPECT_LE(std::abs(v.CellTop(v.RowMin) - (h - v.CellTop(v.RowMax) - c)), 1);
                // Enough for the electron tick's reach, which divides by the product.
                EXPECT_GE((v.ColMax - v.ColMin) * (v.RowMax - v.RowMin), 2);
                EXPECT_LE(v.ColMin, 0);
                EXPECT_GE(v.ColMax, 0);
                EXPECT_LE(v.RowMin, 0);
                EXPECT_GE(v.RowMax, 0);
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
