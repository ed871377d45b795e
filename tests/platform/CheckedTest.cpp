// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "Checked.h"

namespace trelvano {
namespace {

// Checks the integer arithmetic that raises EIntOverflow where plain int would leave its range,
// the conversions from double, and the ranged field that raises ERangeError.
TEST(Checked, OverflowRaisesInsteadOfWrapping) {
    EXPECT_THROW(chk::add(INT_MAX, 1), EIntOverflow);
    EXPECT_THROW(chk::sub(INT_MIN, 1), EIntOverflow);
    EXPECT_THROW(chk::mul(1 << 16, 1 << 16), EIntOverflow);
    EXPECT_THROW(chk::neg(INT_MIN), EIntOverflow);
    // The quotient 2^31 is one more than INT_MAX, the only overflow a division can have.
    EXPECT_THROW(chk::div(INT_MIN, -1), EIntOverflow);
    EXPECT_EQ(chk::add(INT_MAX - 1, 1), INT_MAX);
    // Close to the limit but within it; 46341 * 46341 would already exceed INT_MAX.
    EXPECT_EQ(chk::mul(-46341, 46340), -2147441940);
}

TEST(Checked, DivTruncatesTowardZero) {
    EXPECT_EQ(chk::div(-7, 2), -3);
    EXPECT_EQ(chk::div(7, -2), -3);
    EXPECT_EQ(-7 % 2, -1);  // mod takes the dividend's sign
}

TEST(Checked, RoundIsTiesToEven) {
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2, and 127.5 gives 128.
    const std::pair<double, int> table[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {127.5, 128}};
    for (auto [v, r] : table) EXPECT_EQ(chk::Round(v), r) << v;
    EXPECT_EQ(chk::Trunc(-2.9), -2);
    EXPECT_THROW(chk::Round(3e9), EIntOverflow);
    // NaN has no integer value and is reported like a number too large.
    EXPECT_THROW(chk::Round(std::nan("")), EIntOverflow);
}

TEST(Checked, RangedFieldRefusesAndKeepsValue) {
    Ranged<signed char, 0, 10> level{5};
    EXPECT_THROW(level = 11, ERangeError);
    EXPECT_THROW(level = -1, ERangeError);
    // Both refused values, one step outside either end, have left the 5 in place; the end value 10
    // itself is accepted.
    EXPECT_EQ(level, 5);
    level = 10;
    EXPECT_EQ(level, 10);
    try {
        level = 42;
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "Bereichsüberschreitung");
    }
}

}  // namespace
}  // namespace trelvano
