// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Gitter.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// Checks the lattice that grows on demand, the atoms in it and the point arithmetic they use.
// ZigZag turns a signed coordinate into an index from 0 up, and GetAtom uses such indexes for
// columns and for the rows inside a column, creating what is still absent up to the one asked for.
// The lattice also keeps bounds of the coordinates requested, apart from the count of atoms made.
// The later tests cover an atom's ranged fields, the charge and hole position derived from them,
// and the limiting and comparing of vectors.
TEST(ZigZag, NumbersBothDirectionsAndInverts) {
    const std::vector<std::pair<int, int>> table{{0, 0}, {1, 1}, {-1, 2}, {2, 3}, {-2, 4}, {3, 5}, {-3, 6}};
    for (auto [a, i] : table) {
        EXPECT_EQ(ZigZag(a), i) << a;
        EXPECT_EQ(UnZigZag(i), a) << i;
    }
    EXPECT_EQ(UnZigZag(ZigZag(1 << 29)), 1 << 29);
    EXPECT_EQ(UnZigZag(ZigZag(-(1 << 29))), -(1 << 29));
}

TEST(ZigZag, HugeCoordinatesOverflow) {
    // A positive a becomes 2a - 1, any other -2a. For 2^30 the result 2^31 - 1 would just fit an
    // int, but the coordinate is refused all the same; 2^30 - 1 is the largest accepted.
    EXPECT_THROW(ZigZag(1 << 30), EIntOverflow);
    EXPECT_THROW(ZigZag(-(1 << 30)), EIntOverflow);
    EXPECT_NO_THROW(ZigZag((1 << 30) - 1));
}

TEST(Gitter, NewLatticeIsEmptyWithBoundsZero) {
    TGitter g;
    EXPECT_EQ(g.MinX, 0);
    EXPECT_EQ(g.MaxX, 0);
    EXPECT_EQ(g.MinY, 0);
    EXPECT_EQ(g.MaxY, 0);
    EXPECT_EQ(g.AtomCount(), 0u);
}

TEST(Gitter, GetAtomCreatesTheColumnPrefixInZigZagOrder) {
    TGitter g;
    TAtom& a = g.GetAtom(0, 3);
    EXPECT_EQ(a.X, 0);
    EXPECT_EQ(a.Y, 3);
    ASSERT_EQ(g.ColumnCount(), 1u);
    ASSERT_EQ(g.AtomCount(0), 6u);
    // The six atoms made are rows 0, 1, -1, 2, -2, 3: fetching them makes no more.
    std::set<const TAtom*> made;
    for (const int y : {0, 1, -1, 2, -2, 3}) {
        const TAtom& b = g.GetAtom(0, y);
        EXPECT_EQ(b.X, 0) << y;
        EXPECT_EQ(b.Y, y);
        made.insert(&b);
    }
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(g.AtomCount(), 6u);
    // Asking again must return the same object, not an equal copy, since callers change atoms
    // through the reference.
    EXPECT_EQ(&g.GetAtom(0, 3), &a);
    // Row -3 is the next in the column.
    g.GetAtom(0, -3);
    EXPECT_EQ(g.AtomCount(), 7u);
}

TEST(Gitter, NegativeColumnAppendsEmptyColumnsFirst) {
    TGitter g;
    TAtom& a = g.GetAtom(-1, 0);
    EXPECT_EQ(a.X, -1);
    EXPECT_EQ(a.Y, 0);
    // Column -1 has index 2, so the columns of index 0 and 1 (coordinates 0 and 1) must exist
    // before it. AtomCount takes this index, not the coordinate: AtomCount(2) is column -1.
    ASSERT_EQ(g.ColumnCount(), 3u);
    EXPECT_EQ(g.AtomCount(0), 0u);
    EXPECT_EQ(g.AtomCount(1), 0u);
    EXPECT_EQ(g.AtomCount(2), 1u);
    EXPECT_EQ(g.MinX, -1);
}

TEST(Gitter, BoundsOnlyWidenAndAtomsStayPut) {
    TGitter g;
    TAtom* far = &g.GetAtom(-3, -3);
    EXPECT_EQ(g.MinX, -3);
    EXPECT_EQ(g.MinY, -3);
    g.GetAtom(0, 0);
    EXPECT_EQ(g.MinX, -3);
    EXPECT_EQ(g.MaxX, 0);
    // Growing elsewhere does not move atoms handed out before.
    for (int x = -20; x <= 20; ++x)
        for (int y = -20; y <= 20; ++y) g.GetAtom(x, y);
    // The pointer taken before 41 x 41 atoms were requested must still be valid, so the storage
    // may not relocate atoms when it grows.
    EXPECT_EQ(far, &g.GetAtom(-3, -3));
    EXPECT_EQ(far->X, -3);
    EXPECT_EQ(g.MaxY, 20);
}

TEST(Gitter, OverflowWidensBoundsButCreatesNothing) {
    TGitter g;
    EXPECT_THROW(g.GetAtom(1 << 30, 0), EIntOverflow);
    // The bounds are widened before the index is computed, so they keep the requested column
    // although the call raises and no atom exists there.
    EXPECT_EQ(g.MaxX, 1 << 30);
    EXPECT_EQ(g.AtomCount(), 0u);
}

TEST(Atom, RangedFieldsRefuseOutsideValues) {
    TAtom a(0, 0);
    EXPECT_EQ(a.Dotierung, 0);
    EXPECT_EQ(a.Fehlstelle, -1);
    EXPECT_FALSE(a.Busy);
    EXPECT_THROW(a.Dotierung = 2, ERangeError);
    EXPECT_THROW(a.Fehlstelle = 5, ERangeError);
    EXPECT_THROW(a.Fehlstelle = -2, ERangeError);
    // A refused assignment leaves the old value standing.
    EXPECT_EQ(a.Dotierung, 0);
    a.Fehlstelle = 4;
    EXPECT_EQ(a.Fehlstelle, 4);
}

TEST(Atom, Ladung) {
    struct Row {
        int dotierung, fehlstelle, ladung;
    };
    // A hole (Fehlstelle 0 to 4) counts +1 and a Dotierung of -1 counts -1, so {-1, 1} gives 0. A
    // Dotierung of 1 adds nothing by itself: {1, -1} is 0 and {1, 4} is 1.
    const Row rows[] = {{-1, -1, -1}, {-1, 1, 0}, {1, 4, 1}, {0, 2, 1}, {0, -1, 0}, {1, -1, 0}, {0, 4, 1}};
    for (const Row& r : rows) {
        TAtom a(0, 0);
        a.Dotierung = r.dotierung;
        a.Fehlstelle = r.fehlstelle;
        EXPECT_EQ(Ladung(a), r.ladung) << r.dotierung << "/" << r.fehlstelle;
    }
}

TEST(Atom, FehlstellenPos) {
    struct Row {
        int fehlstelle;
        double x, y;
    };
    // Places 0 to 3 lie 0.35 from the atom at (2, -1): at smaller y, larger x, larger y, smaller
    // x. Place 4 is shifted by 0.28 on both axes, and -1 gives the atom's own position.
    const Row rows[] = {{0, 2, -1.35}, {1, 2.35, -1}, {2, 2, -0.65}, {3, 1.65, -1}, {4, 2.28, -1.28}, {-1, 2, -1}};
    for (const Row& r : rows) {
        TAtom a(2, -1);
        a.Fehlstelle = r.fehlstelle;
        const TRealPoint p = FehlstellenPos(a);
        EXPECT_DOUBLE_EQ(p.X, r.x) << r.fehlstelle;
        EXPECT_DOUBLE_EQ(p.Y, r.y) << r.fehlstelle;
    }
}

TEST(RealPoint, LimitLength) {
    TRealPoint v{3, 4};
    // The length 5 is cut to 1.5, a factor of 0.3, which keeps the direction: (0.9, 1.2).
    LimitLength(v, 1.5);
    EXPECT_DOUBLE_EQ(v.X, 0.9);
    EXPECT_DOUBLE_EQ(v.Y, 1.2);
    TRealPoint z = ZeroPoint;
    // A zero vector has no length to divide by and must come back as zero, even with a limit of 0.
    LimitLength(z, 0);
    EXPECT_TRUE(SamePoint(z, ZeroPoint));
    TRealPoint s{0.3, 0.4};
    LimitLength(s, 1.5);
    EXPECT_TRUE(SamePoint(s, MakeRealPoint(0.3, 0.4)));
}

TEST(RealPoint, SamePointIsExact) {
    const double a = 0.1;
    // The nearest double above 0.1: a comparison with any tolerance would take the two for equal.
    const double b = std::nextafter(a, 1.0);
    EXPECT_FALSE(SamePoint(MakeRealPoint(a, 0), MakeRealPoint(b, 0)));
    EXPECT_TRUE(SamePoint(MakeRealPoint(a, 0), MakeRealPoint(a, 0)));
    EXPECT_DOUBLE_EQ(Dist2(MakeRealPoint(1, 1), MakeRealPoint(4, 5)), 25.0);
}

}  // namespace
}  // namespace trelvano
