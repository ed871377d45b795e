// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Elektronen.h"
#include "Errors.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// Checks the electron list, whose search returns the index of an electron near a point or -1, and
// whose indexes run without gaps from 0 and are refused with EListError outside the list.
TEST(Elektronen, FindAtOnEmptyListIsMinusOne) {
    TElektronen e;
    EXPECT_EQ(e.FindAt(ZeroPoint), -1);
}

TEST(Elektronen, FindAtPrefersTheLastAdded) {
    TElektronen e;
    e.Add({1.0, 1.0}, ZeroPoint);
    e.Add({1.02, 1.0}, ZeroPoint);
    e.Add({5.0, 5.0}, ZeroPoint);
    // Electrons 0 and 1 both lie 0.01 from the point, so order decides and the higher index wins;
    // electron 2 is out of reach.
    EXPECT_EQ(e.FindAt({1.01, 1.0}), 1);
}

TEST(Elektronen, GrabRadiusIsInclusive) {
    TElektronen e;
    e.Add({0.0, 0.0}, ZeroPoint);
    // 0.08 away: its square, 0.08 * 0.08, is the double 0.0064 itself, and is accepted.
    EXPECT_EQ(e.FindAt({0.0, 0.08}), 0);
    EXPECT_EQ(e.FindAt({-0.08, 0.0}), 0);
    EXPECT_EQ(e.FindAt({0.0, 0.081}), -1);
    // The reach is a circle: 0.05² + 0.05² = 0.005, below 0.0064, while 0.081² = 0.006561 above is
    // too far.
    EXPECT_EQ(e.FindAt({0.05, 0.05}), 0);
}

TEST(Elektronen, DeleteClosesTheGap) {
    TElektronen e;
    for (int i = 0; i < 3; ++i) e.Add({double(i), 0}, ZeroPoint);
    e.Delete(0);
    ASSERT_EQ(e.Count(), 2);
    EXPECT_EQ(e.Items(0).Pos.X, 1);
    EXPECT_EQ(e.Items(1).Pos.X, 2);
}

TEST(Elektronen, AddCopiesAndBadIndexRaises) {
    TElektronen e;
    TRealPoint p{1, 2}, v{3, 4};
    e.Add(p, v);
    p.X = 9;
    v.Y = 9;
    EXPECT_EQ(e.Items(0).Pos.X, 1);
    EXPECT_EQ(e.Items(0).Vel.Y, 4);
    e.Items(0).Pos.X = 7;  // Items hands out the electron itself
    EXPECT_EQ(e.Items(0).Pos.X, 7);
    EXPECT_THROW(e.Items(1), EListError);
    EXPECT_THROW(e.Delete(-1), EListError);
    EXPECT_THROW(e.Items(-1), EListError);
}

}  // namespace
}  // namespace trelvano
