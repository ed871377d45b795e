// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A view that changed its size cuts carriers off: here their partners go with
// them, so that the piece of crystal in view stays neutral and a pure crystal
// keeps as many free electrons as holes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation.h"

namespace trelvano {

namespace {

struct TCell {
    std::int32_t X, Y;
};

// How far a point lies inside the crystal: the distance to its nearest edge.
double Depth(TRealPoint p, const TElectronBox& b) {
    return std::min({p.X - b.XMin, b.XMax - p.X, p.Y - b.YMin, b.YMax - p.Y});
}

// Of the cells, the one nearest an edge of the crystal (the first of equals), or -1.
int NearestEdge(const std::vector<TCell>& cells, const TElectronBox& b) {
    int best = -1;
    double depth = std::numeric_limits<double>::max();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const TCell& c = cells[static_cast<std::size_t>(i)];
        const double d = Depth({double(c.X), double(c.Y)}, b);
        if (d < depth) depth = d, best = i;
    }
    return best;
}

}  // namespace

void TrimToView(const TSimWorld& w) {
    TGitter& g = *w.Gitter;
    TElektronen& list = *w.Elektronen;
    TFadings& fadings = *w.Fadings;
    const TVisibleRange& r = w.Controls.Range;
    if (r.ColMax < r.ColMin || r.RowMax < r.RowMin) return;
    const TElectronBox box = TElectronBox::AroundCells(r.ColMin, r.ColMax, r.RowMin, r.RowMax);
    auto redraw = [&w](TCell c) {
        if (w.RedrawCell) w.RedrawCell(c.X, c.Y);
    };

    // A bond breaking outside the view takes its flying electron back: the pair is gone at once.
    for (int i = fadings.Count() - 1; i >= 0; --i) {
        const TFading& f = fadings.Items(i);
        if (f.Retired || f.Kind != fkBreakElectron || r.Contains(f.Atom->X, f.Atom->Y)) continue;
        TAtom* a = f.Atom;
        for (int j = fadings.Count() - 1; j >= 0; --j) {
            const TFading& o = fadings.Items(j);
            if (!o.Retired && o.Atom == a && (o.Kind == fkBreakElectron || o.Kind == fkBreakAtom)) fadings.Delete(j);
        }
        a->Fehlstelle = -1;
        a->Busy = false;
        i = std::min(i, fadings.Count());
    }

    // The charge of the piece in view: its charged sites less its electrons,
    // free ones and those still flying out of a bond in view.
    std::vector<TCell> inPlus, inMinus, outPlus, outMinus;
    auto sort = [&g](std::int32_t x, std::int32_t y, std::vector<TCell>& plus, std::vector<TCell>& minus) {
        const TAtom& a = g.GetAtom(x, y);
        if (a.Busy) return;  // an effect still runs there; its charge is settled when it ends
        const int q = Ladung(a);
        if (q > 0) plus.push_back({x, y});
        if (q < 0) minus.push_back({x, y});
    };
    int charge = 0;
    for (std::int32_t x = r.ColMin; x <= r.ColMax; ++x)
        for (std::int32_t y = r.RowMin; y <= r.RowMax; ++y) {
            charge += Ladung(g.GetAtom(x, y));
            sort(x, y, inPlus, inMinus);
        }
    for (std::int32_t x = g.MinX; x <= g.MaxX; ++x)
        for (std::int32_t y = g.MinY; y <= g.MaxY; ++y)
            if (!r.Contains(x, y)) sort(x, y, outPlus, outMinus);
    std::vector<int> inside, outside;
    for (int i = 0; i < list.Count(); ++i) (box.Contains(list.Items(i).Pos) ? inside : outside).push_back(i);
    charge -= static_cast<int>(inside.size()) + fadings.Pending();
    for (int i = 0; i < fadings.Count(); ++i) {
        const TFading& f = fadings.Items(i);
        // Electrons falling into a hole are no carriers any more: they counted in Pending only.
        if (!f.Retired && f.Kind == fkCaptureElectron) ++charge;
    }

    std::vector<int> gone;  // electrons to delete
    auto take = [](std::vector<TCell>& cells, int i) {
        const TCell c = cells[static_cast<std::size_t>(i)];
        cells.erase(cells.begin() + i);
        return c;
    };
    auto fill = [&g](TCell c) { g.GetAtom(c.X, c.Y).Fehlstelle = -1; };  // a hole or donor ion gets its electron
    while (charge > 0) {
        // Electrons in view are missing. An electron outside is the partner of a
        // positive site in view: it comes back to the edge.
        if (!outside.empty()) {
            TElektron& e = list.Items(outside.back());
            e.Pos = box.Clamp(e.Pos);
            outside.pop_back();
        } else if (const int s = NearestEdge(inPlus, box); s >= 0 && !outMinus.empty()) {
            // The partner of a hole in view is an acceptor ion outside: the hole goes back to it.
            const TCell c = take(inPlus, s);
            fill(c);
            redraw(c);
            g.GetAtom(outMinus.back().X, outMinus.back().Y).Fehlstelle = 1;
            outMinus.pop_back();
        } else {
            break;
        }
        --charge;
    }
    while (charge < 0) {
        // Electrons in view are too many: their holes or donor ions were cut off.
        if (!outPlus.empty() && !inside.empty()) {
            // The electron nearest the edge goes, and the site outside gets it.
            auto nearest = std::min_element(inside.begin(), inside.end(), [&](int a, int b) {
                return Depth(list.Items(a).Pos, box) < Depth(list.Items(b).Pos, box);
            });
            gone.push_back(*nearest);
            inside.erase(nearest);
            fill(outPlus.back());
            outPlus.pop_back();
        } else if (const int s = NearestEdge(inMinus, box); s >= 0 && !outPlus.empty()) {
            // An acceptor ion in view whose hole was cut off takes it back.
            const TCell c = take(inMinus, s);
            g.GetAtom(c.X, c.Y).Fehlstelle = 1;
            redraw(c);
            fill(outPlus.back());
            outPlus.pop_back();
        } else {
            break;
        }
        ++charge;
    }
    // What stays outside pairs off there, as AussenRekombinieren would pair it, so
    // that a view that grows again brings no lone carrier back.
    while (!outside.empty() && !outPlus.empty()) {
        gone.push_back(outside.back());
        outside.pop_back();
        fill(outPlus.back());
        outPlus.pop_back();
    }
    // A lone electron outside (its partner is a hole that is still flying, or the
    // lattice never had one) waits at the edge, where the next step would bring it.
    for (const int i : outside) list.Items(i).Pos = box.Clamp(list.Items(i).Pos);
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const int i : gone) list.Delete(i);
}

}  // namespace trelvano
