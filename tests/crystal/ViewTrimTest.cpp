// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Simulation.h"

namespace trelvano {
namespace {

// A lattice that reaches beyond the view 0..4 x 0..2, as after a window got smaller.
struct Cut {
    TGitter g;
    TElektronen e;
    TManualClock clock;
    // Built from clock, so it has to stay declared after it: members are constructed in order of
    // declaration.
    TFadings f{clock};
    std::vector<std::pair<std::int32_t, std::int32_t>> redrawn;
    TSimWorld World() {
        // The world holds pointers to this object's members, and the callback captures this, so a
        // Cut must outlive the world it hands out and stay where it is.
        TSimWorld w{&g, &e, &f, [this](std::int32_t x, std::int32_t y) { redrawn.emplace_back(x, y); }, {}, {}};
        w.Controls.Range = {0, 4, 0, 2};
        return w;
    }
    Cut() { g.GetAtom(9, 5); }  // the lattice spans -0..9 x 0..5
    // Charge of the cells in view (or outside it) less its electrons, free and flying.
    int Charge(bool inView) {
        // Has to match the range set in World(), or the two sides would be split at a different
        // border than the trim uses.
        const TVisibleRange r{0, 4, 0, 2};
        int q = 0;
        for (std::int32_t x = g.MinX; x <= g.MaxX; ++x)
            for (std::int32_t y = g.MinY; y <= g.MaxY; ++y)
                if (r.Contains(x, y) == inView) q += Ladung(g.GetAtom(x, y));
        for (int i = 0; i < e.Count(); ++i) {
            const TRealPoint p = e.Items(i).Pos;
            // Cells are centred on whole numbers, so columns 0..4 reach from -0.5 to 4.5. The
            // borders count as in view, which an electron set back to exactly 4.5 relies on.
            const bool in = p.X >= -0.5 && p.X <= 4.5 && p.Y >= -0.5 && p.Y <= 2.5;
            // The comparison counts as 1 for an electron on the side asked for, else 0.
            q -= in == inView;
        }
        // An electron still flying out of a breaking bond is not in e yet; it counts on the side
        // of its atom's cell.
        for (int i = 0; i < f.Count(); ++i)
            if (f.Items(i).Kind == fkBreakElectron && r.Contains(f.Items(i).Atom->X, f.Items(i).Atom->Y) == inView) --q;
        return q;
    }
};

TEST(TrimToView, WhatTheViewCutsOffTakesItsPartnerAlongAndBothSidesStayNeutral) {
    struct Case {
        const char* what;
        std::function<void(Cut&)> setUp;
        int electronsLeft;  // free electrons after the trim, all in view
        std::function<void(Cut&)> check;
    };
    const Case cases[] = {
        {"a hole in view, its electron outside: the electron comes back to the edge",
         [](Cut& c) {
             // Bond 0 is a hole too; a cell without one has -1.
             c.g.GetAtom(1, 1).Fehlstelle = 0;
             c.e.Add({8.2, 1.3}, {1, 0});
         },
         1,
         [](Cut& c) {
             EXPECT_DOUBLE_EQ(c.e.Items(0).Pos.X, 4.5);
             EXPECT_DOUBLE_EQ(c.e.Items(0).Pos.Y, 1.3);
             EXPECT_EQ(c.g.GetAtom(1, 1).Fehlstelle, 0);
         }},
        {"a hole outside, its electron in view: the electron goes, the hole is filled",
         [](Cut& c) {
             c.g.GetAtom(8, 1).Fehlstelle = 3;
             c.e.Add({1.0, 1.0}, {0, 0});
             // It lies 0.6 from the border at 4.5, the other electron 1.5 from its nearest border.
             c.e.Add({3.9, 0.2}, {0, 0});  // nearer the edge: this one goes
             c.g.GetAtom(2, 2).Fehlstelle = 1;
         },
         1,
         [](Cut& c) {
             EXPECT_DOUBLE_EQ(c.e.Items(0).Pos.X, 1.0);
             EXPECT_EQ(c.g.GetAtom(8, 1).Fehlstelle, -1);
             EXPECT_EQ(c.g.GetAtom(2, 2).Fehlstelle, 1);
         }},
        {"both outside: they pair off there",
         [](Cut& c) {
             // The outside sums to 0 even before the trim, so only the electron count and the
             // check below show that the pair is gone.
             c.g.GetAtom(7, 4).Fehlstelle = 2;
             c.e.Add({6.0, 4.0}, {0, 0});
         },
         0, [](Cut& c) { EXPECT_EQ(c.g.GetAtom(7, 4).Fehlstelle, -1); }},
        {"a bond breaking outside is taken back at once",
         [](Cut& c) {
             // A break under way consists of the hole, the Busy mark and the fade with the
             // electron; the check wants all three undone.
             TAtom& a = c.g.GetAtom(6, 1);
             a.Fehlstelle = 1;
             a.Busy = true;
             c.f.AddBreak(a, {1.8, -0.2});
         },
         0,
         [](Cut& c) {
             EXPECT_EQ(c.f.Count(), 0);
             EXPECT_EQ(c.f.Pending(), 0);
             EXPECT_EQ(c.g.GetAtom(6, 1).Fehlstelle, -1);
             EXPECT_FALSE(c.g.GetAtom(6, 1).Busy);
         }},
        {"an acceptor ion outside, its hole in view: the hole goes back to it",
         [](Cut& c) {
             c.g.GetAtom(7, 0).Dotierung = -1;
             c.g.GetAtom(1, 2).Fehlstelle = 2;
         },
         0,
         [](Cut& c) {
             // The bond number does not travel with the hole: it leaves bond 2 here and appears as
             // 1 at the ion.
             EXPECT_EQ(c.g.GetAtom(1, 2).Fehlstelle, -1);
             EXPECT_EQ(c.g.GetAtom(7, 0).Fehlstelle, 1);
         }},
        {"a donor ion outside, its electron in view: the electron goes back to it",
         [](Cut& c) {
             c.g.GetAtom(5, 5).Dotierung = 1;
             c.g.GetAtom(5, 5).Fehlstelle = 4;
             c.e.Add({2.0, 2.4}, {0, 0});
         },
         0, [](Cut& c) { EXPECT_EQ(c.g.GetAtom(5, 5).Fehlstelle, -1); }},
        {"an acceptor ion in view whose hole is outside takes it back",
         [](Cut& c) {
             c.g.GetAtom(3, 1).Dotierung = -1;
             c.g.GetAtom(9, 0).Fehlstelle = 0;
         },
         0,
         [](Cut& c) {
             EXPECT_EQ(c.g.GetAtom(3, 1).Fehlstelle, 1);
             EXPECT_EQ(c.g.GetAtom(9, 0).Fehlstelle, -1);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cut c;
        k.setUp(c);
        TrimToView(c.World());
        EXPECT_EQ(c.e.Count(), k.electronsLeft);
        // Each side is summed on its own, since a total would hide a split pair: the first case
        // starts with +1 in view and -1 outside, together 0.
        EXPECT_EQ(c.Charge(true), 0) << "in view";
        EXPECT_EQ(c.Charge(false), 0) << "outside";
        k.check(c);
        // Only cells in view are drawn.
        for (const auto& [x, y] : c.redrawn) EXPECT_TRUE(x >= 0 && x <= 4 && y >= 0 && y <= 2) << x << ", " << y;
    }
}

}  // namespace
}  // namespace trelvano
