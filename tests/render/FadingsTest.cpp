// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "Errors.h"
#include "Fadings.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// Runs the list of effects on a manual clock, so start times and progress are exact values. New
// effects go to the end of the list, a deletion closes the gap, and Pending follows the electron
// kinds alone. Ending an effect removes its entry and, depending on the kind, frees the atom, adds
// a free electron or asks for a redraw.
TEST(Fadings, PendingCountsOnlyElectronEffects) {
    TManualClock clock;
    TFadings f(clock);
    TAtom a(0, 0);
    for (TFadingKind k : {fkCaptureElectron, fkCaptureAtom, fkBreakElectron, fkBreakAtom}) f.Add(a, k, ZeroPoint, ZeroPoint);
    EXPECT_EQ(f.Count(), 4);
    EXPECT_EQ(f.Pending(), 2);
    // Deleting from the back first keeps index 1 on the capture's atom effect; the two electron
    // effects then remain.
    f.Delete(3);  // atom effects leave Pending alone
    f.Delete(1);
    EXPECT_EQ(f.Pending(), 2);
    f.Delete(0);
    EXPECT_EQ(f.Pending(), 1);
    EXPECT_EQ(f.Items(0).Kind, fkBreakElectron);  // the gap closed
    f.Delete(0);
    EXPECT_EQ(f.Pending(), 0);
    EXPECT_THROW(f.Items(0), EListError);
    EXPECT_THROW(f.Delete(-1), EListError);
}

TEST(Fadings, BreakAndCaptureAddTheElectronEffectBeforeTheAtomEffect) {
    TManualClock clock;
    clock.Set(1234.5);
    TFadings f(clock);
    TAtom a(2, -1);
    a.Fehlstelle = 3;
    // The start place is worked out from Fehlstelle, so that must be set first: bond 3 is the left
    // one, giving x = 2 - 0.35 = 1.65.
    f.AddBreak(a, {-1.8, 0.2});
    clock.Advance(10);
    a.Fehlstelle = -1;
    // The place is passed in because the atom's Fehlstelle is already back at -1 by now.
    f.AddCapture(a, {2, -1.35});
    ASSERT_EQ(f.Count(), 4);
    const struct {
        TFadingKind kind;
        TRealPoint pos, vel;
        double start;
    } want[] = {{fkBreakElectron, {1.65, -1}, {-1.8, 0.2}, 1234.5},
                {fkBreakAtom, {2, -1}, ZeroPoint, 1234.5},
                {fkCaptureElectron, {2, -1.35}, ZeroPoint, 1244.5},
                {fkCaptureAtom, {2, -1}, ZeroPoint, 1244.5}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TFading& e = f.Items(i);
        EXPECT_EQ(e.Atom, &a);
        EXPECT_EQ(e.Kind, want[i].kind);
        EXPECT_DOUBLE_EQ(e.Pos.X, want[i].pos.X);
        EXPECT_DOUBLE_EQ(e.Pos.Y, want[i].pos.Y);
        EXPECT_TRUE(SamePoint(e.Vel, want[i].vel)) << e.Vel;
        EXPECT_EQ(e.StartTime, want[i].start);
    }
    EXPECT_EQ(f.Pending(), 2);
}

TEST(Fadings, ProgressRunsForTenSecondsOverSpeed) {
    const struct {
        double start, now;
        int speed;
        double t;
    } cases[] = {
        {0, 10000, 1, 1.0}, {500, 1500, 10, 1.0}, {0, 500, 20, 1.0}, {0, 250, 20, 0.5},
        {100, 100, 6, 0.0}, {0, 1000, 6, 0.6},
        {1000, 400, 6, 0.0},  // a clock that went back: no time has passed
    };
    // Progress is elapsed milliseconds times speed over 10000: 1000 ms at speed 6 gives 0.6.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FadeProgress(c.start, c.now, c.speed), c.t) << c.start << " " << c.now << " " << c.speed;
}

struct EndCase {
    TFadingKind kind;
    bool busyAfter;
    int electronsAfter;
    int redraws;
};

TEST(Fadings, EndOfEachKind) {
    const EndCase cases[] = {{fkCaptureElectron, true, 0, 0},
                             {fkCaptureAtom, false, 0, 1},
                             {fkBreakElectron, true, 1, 0},
                             {fkBreakAtom, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TManualClock clock;
        TFadings f(clock);
        TElektronen el;
        TAtom a(3, 4);
        a.Busy = true;
        f.Add(a, c.kind, {3.4, 3.6}, {1.8, -0.2});
        std::vector<QPoint> redrawn;
        // Electron kinds leave Busy set, atom kinds clear it. Only the end of a break's electron
        // effect adds a free electron, at position plus velocity: (3.4 + 1.8, 3.6 - 0.2) = (5.2,
        // 3.4). Only the end of a capture's atom effect calls the redraw function.
        EndFading(f, 0, el, [&](std::int32_t col, std::int32_t row) { redrawn.emplace_back(col, row); });
        EXPECT_EQ(f.Count(), 0);
        EXPECT_EQ(f.Pending(), 0);
        EXPECT_EQ(a.Busy, c.busyAfter);
        ASSERT_EQ(el.Count(), c.electronsAfter);
        if (c.electronsAfter) {
            EXPECT_DOUBLE_EQ(el.Items(0).Pos.X, 3.4 + 1.8);
            EXPECT_DOUBLE_EQ(el.Items(0).Pos.Y, 3.6 - 0.2);
            EXPECT_TRUE(SamePoint(el.Items(0).Vel, {1.8, -0.2}));
        }
        ASSERT_EQ(static_cast<int>(redrawn.size()), c.redraws);
        if (c.redraws) {
            EXPECT_EQ(redrawn[0], QPoint(3, 4));  // the rounded position
        }
    }
}

}  // namespace
}  // namespace trelvano
