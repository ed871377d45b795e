// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "TransistorModel.h"

namespace trelvano {
namespace {

// Pins the numbers behind the transistor picture: slider levels, junction widths, the input and
// output curves, and the rates at which charges appear and move. The functions are called directly
// with levels from 0 to 1 and need no window or bitmap. Results that must be exact are compared
// with EXPECT_EQ, rounded ones with a tolerance.
TEST(TransistorLevels, SliderPositionsAreTenthsOfTheMaximum) {
    EXPECT_EQ(SliderLevel(0, 10), 0.0);
    EXPECT_DOUBLE_EQ(SliderLevel(3, 10), 0.3);
    EXPECT_EQ(SliderLevel(10, 10), 1.0);
}

struct ZoneCase {
    double uB, uC, collector, emitter;
};

TEST(TransistorLevels, ZoneWidthsAtTheEndsOfTheSliders) {
    // The rows fit 0.075 + 0.1 * uB * uC for the collector and 0.0375 - 0.025 * uB for the
    // emitter. With both levels at 0.5 that is 0.075 + 0.025 = 0.1 and 0.0375 - 0.0125 = 0.025.
    const ZoneCase cases[] = {
        {0, 0, 0.075, 0.0375},
        {0, 1, 0.075, 0.0375},  // without base voltage the collector voltage alone does not widen it
        {1, 0, 0.075, 0.0125},
        {1, 1, 0.175, 0.0125},
        {0.5, 0.5, 0.1, 0.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "uB " << c.uB << " uC " << c.uC);
        EXPECT_NEAR(CollectorJunctionWidth(c.uB, c.uC), c.collector, 1e-12);
        EXPECT_NEAR(EmitterJunctionWidth(c.uB), c.emitter, 1e-12);
    }
}

TEST(TransistorCurves, InputCurveAndItsInverse) {
    EXPECT_NEAR(InputCurve(0.8), 0.787, 5e-4);
    EXPECT_NEAR(InputCurve(0.82), 1.0, 1e-12);
    // The working point at full base voltage.
    EXPECT_NEAR(InputCurveInverse(0.7), 0.790, 5e-4);
    for (double i : {0.07, 0.35, 0.7})
        EXPECT_NEAR(InputCurve(InputCurveInverse(i)), i, 1e-12);
}

struct OutputCase {
    double u, level, value;
};

TEST(TransistorCurves, OutputCurveSteepArcAndFlatParts) {
    // The steep row fits a slope of 5, 5 * 0.02 = 0.1, and the flat rows fit level + 0.1 * u, as
    // in 0.2 + 0.08 = 0.28. The arc joins the two parts.
    const OutputCase cases[] = {
        {0.02, 0.44, 0.1},          // steep part
        {0.02, 0.2, 0.0882503},     // already on the arc
        {0.8, 0.2, 0.28},           // flat part
        {0.0, 0.2, 0.0},
        {1.0, 0.8, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " level " << c.level);
        EXPECT_NEAR(OutputCurve(c.u, c.level), c.value, 1e-7);
    }
}

TEST(TransistorCurves, OutputCurveIsContinuousAndRisingAcrossTheArc) {
    for (double level : {0.2, 0.32, 0.5, 0.8}) {
        double last = OutputCurve(0, level);
        for (int i = 1; i <= 2000; ++i) {
            const double u = i * 0.0005;
            const double v = OutputCurve(u, level);
            ASSERT_FALSE(std::isnan(v)) << u;
            ASSERT_GT(v, last) << "level " << level << " u " << u;
            // At a slope of at most 5, a step of 0.0005 in u can raise the curve by 0.0025; more
            // than that is a gap where two parts of the curve meet.
            ASSERT_LT(v - last, 5 * 0.0005 + 1e-9) << "jump at level " << level << " u " << u;
            last = v;
        }
    }
}

TEST(TransistorCharges, RecombinationLimitAndCreationRate) {
    EXPECT_DOUBLE_EQ(RecombinationLimit(0), 0.75);
    EXPECT_NEAR(RecombinationLimit(1), 0.41667, 1e-5);
    EXPECT_EQ(CreationProbability(0, 0), 0.0);
    EXPECT_EQ(CreationProbability(0, 1), 0.0);
    EXPECT_EQ(CreationProbability(1, 1), 1.0);
    EXPECT_NEAR(CreationProbability(1, 0), 20.0 / 240, 1e-15);
    EXPECT_DOUBLE_EQ(ProgressStep(0), 0.03);
    EXPECT_DOUBLE_EQ(ProgressStep(1), 0.06);
}

TEST(TransistorCharges, InterpolateFallsBackToTheStartForAnEmptyRange) {
    EXPECT_DOUBLE_EQ(Interpolate(0.5, 0, 1, 10, 20), 15);
    // A value outside the range is extended, not clamped: 10 + 2 * (20 - 10) = 30. The empty range
    // on the next line has no width to divide by and gives the start value.
    EXPECT_DOUBLE_EQ(Interpolate(2, 0, 1, 10, 20), 30);
    EXPECT_EQ(Interpolate(0.7, 0.35, 0.35, 0.45, 0.55), 0.45);
}

}  // namespace
}  // namespace trelvano
