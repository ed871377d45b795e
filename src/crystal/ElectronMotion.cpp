// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Free electrons: bond breaking, capture, recombination outside the view, the
// pull of charges and the electron tick.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "Checked.h"
#include "Errors.h"
#include "Simulation.h"

namespace trelvano {

namespace {

using chk::add;
using chk::mul;
using chk::Round;
using chk::sub;

// Flight of an electron leaving its bond, per direction code 0..4.
constexpr std::array<TRealPoint, 5> kFlight{{{0.2, -1.8}, {1.8, -0.2}, {-0.2, 1.8}, {-1.8, 0.2}, {1, -1}}};

// Whether any place a hole of atom (x, y) can take lies within capture reach
// of p, computed as FehlstellenPos and the capture test compute it.
bool HolePlaceWithinReach(std::int32_t ax, std::int32_t ay, TRealPoint p) {
    const Real x = ax, y = ay;
    // Every place lies within 0.4 of the atom and reach is below 0.548.
    if (Dist2(TRealPoint{x, y}, p) >= 0.95 * 0.95) return false;
    const TRealPoint places[] = {{x, y - 0.35}, {x + 0.35, y}, {x, y + 0.35},
                                 {x - 0.35, y}, {x + 0.28, y - 0.28}, {x, y}};
    for (const TRealPoint& h : places)
        if (!(Dist2(h, p) > 0.3)) return true;
    return false;
}

bool InBox(TRealPoint e, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return x1 <= e.X && e.X <= x2 && y1 <= e.Y && e.Y <= y2;
}

// Both ways of summing the pull share these two terms, so that the same
// operations in the same order give the same bits.
inline void AddElectronPush(TRealPoint& f, TRealPoint p, TRealPoint e) {
    const Real r2 = Dist2(p, e);
    const Real r = std::sqrt(r2);
    f.X = f.X - (e.X - p.X) / (r * r2);
    f.Y = f.Y - (e.Y - p.Y) / (r * r2);
}

// The charged sites of the box; the charge sits at the hole or ion place.
TRealPoint SitePull(TGitter& g, TRealPoint p, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    TRealPoint f = ZeroPoint;
    for (std::int32_t x = x1; x <= x2; ++x)
        for (std::int32_t y = y1; y <= y2; ++y) {
            const TAtom& a = g.GetAtom(x, y);
            const int q = Ladung(a);
            if (q == 0) continue;
            const TRealPoint s = FehlstellenPos(a);
            if (SamePoint(s, p)) continue;
            const Real r2 = Dist2(p, s);
            const Real r = std::sqrt(r2);
            f.X = f.X + q * (s.X - p.X) / (r * r2);
            f.Y = f.Y + q * (s.Y - p.Y) / (r * r2);
        }
    return f;
}

// LimitLength without its call and square root for vectors that are short
// enough: sqrt is monotonic, so d2 <= max * max means the length is at most max.
inline void Limit(TRealPoint& v, Real max) {
    if (Dist2(ZeroPoint, v) <= max * max) return;
    LimitLength(v, max);
}

bool Outside(TRealPoint p, const TVisibleRange& r) {
    return p.X < r.ColMin - 0.5 || p.X > r.ColMax + 0.5 || p.Y < r.RowMin - 0.5 || p.Y > r.RowMax + 0.5;
}

std::int32_t VisibleCells(const TVisibleRange& r) {
    return mul(sub(r.ColMax, r.ColMin), sub(r.RowMax, r.RowMin));
}

}  // namespace

// ---------------------------------------------------------------- pairs

void BindungAufbrechen(const TSimWorld& w, std::int32_t x, std::int32_t y, std::int32_t richtung) {
    if (richtung < 0 || richtung > 4) throw ERangeError();
    TAtom& a = w.Gitter->GetAtom(x, y);
    // An atom whose effect still runs (a capture that has just filled its hole)
    // keeps its electrons until the effect ends: a second effect would outlive
    // the first one's clearing of Busy.
    if (a.Fehlstelle != -1 || a.Busy) return;
    a.Fehlstelle = richtung;
    a.Busy = true;
    w.Fadings->AddBreak(a, kFlight[static_cast<std::size_t>(richtung)]);
    ++w.Elektronen->Freed;
    if (w.RedrawCell) w.RedrawCell(x, y);
}

namespace {

// ElektronEinfangen without deleting the electron, so that a sweep can remove
// all captured electrons at once.
bool Einfangen(const TSimWorld& w, int i) {
    const TElektronen& list = *w.Elektronen;
    const TRealPoint p = list.Items(i).Pos;
    const std::int32_t x1 = Round(p.X - 0.5), x2 = Round(p.X + 0.5);
    const std::int32_t y1 = Round(p.Y - 0.5), y2 = Round(p.Y + 0.5);
    TGitter& g = *w.Gitter;
    const TVisibleRange& r = w.Controls.Range;
    for (std::int32_t x = x1; x <= x2; ++x)
        for (std::int32_t y = y1; y <= y2; ++y) {
            // Reading the atom is a cache miss; an atom none of whose hole places
            // is within reach needs no look. Only cells the view shows and the
            // lattice already spans are skipped, so its bounds grow as before.
            if (r.Contains(x, y) && x >= g.MinX && x <= g.MaxX && y >= g.MinY && y <= g.MaxY &&
                !HolePlaceWithinReach(x, y, p))
                continue;
            TAtom& a = g.GetAtom(x, y);
            // Donor ions never take their electron back; a running effect keeps the atom out.
            if (a.Fehlstelle < 0 || a.Dotierung > 0 || a.Busy) continue;
            const TRealPoint h = FehlstellenPos(a);
            if (Dist2(h, p) > 0.3) continue;
            w.Fadings->AddCapture(a, h);
            ++w.Elektronen->Captured;
            a.Fehlstelle = -1;
            a.Busy = true;
            return true;
        }
    return false;
}

// Removes the electrons at the given indices (descending) keeping the order of
// the rest. Deleting one by one shifts the whole tail each time; here the
// survivors are moved down once and the list is cut from its end.
void DeleteAll(TElektronen& list, const std::vector<int>& descending) {
    if (descending.empty()) return;
    const int n = list.Count();
    auto gone = descending.rbegin();
    int dst = *gone;
    for (int src = dst; src < n; ++src) {
        if (gone != descending.rend() && *gone == src) {
            ++gone;
            continue;
        }
        TElektron& to = list.Items(dst++);
        const TElektron& from = list.Items(src);
        to.Pos = from.Pos;
        to.Vel = from.Vel;
    }
    for (int k = n - 1; k >= dst; --k) list.Delete(k);
}

}  // namespace

bool ElektronEinfangen(const TSimWorld& w, int i) {
    if (!Einfangen(w, i)) return false;
    w.Elektronen->Delete(i);
    return true;
}

void AussenRekombinieren(const TSimWorld& w) {
    TGitter& g = *w.Gitter;
    TElektronen& list = *w.Elektronen;
    const TVisibleRange& r = w.Controls.Range;
    // One scan cursor for the whole call: holes already passed are not looked at again.
    std::int32_t sx = g.MinX, sy = g.MinY;
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (!Outside(list.Items(i).Pos, r)) continue;
        bool found = false;
        while (!found && sx <= g.MaxX) {
            if (r.Contains(sx, sy)) {
                // Visible cells are never taken: step over this column's visible run at once.
                sy = r.RowMax;
            } else {
                TAtom& a = g.GetAtom(sx, sy);
                if (a.Fehlstelle >= 0) {
                    a.Fehlstelle = -1;
                    list.Delete(i);
                    ++list.Captured;
                    found = true;
                }
            }
            sy = add(sy, 1);
            if (sy > g.MaxY) {
                sy = g.MinY;
                sx = add(sx, 1);
            }
        }
    }
}

// ---------------------------------------------------------------- the pull

TRealPoint Feld(TGitter& g, const TElektronen& e, TRealPoint p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                std::int32_t y2) {
    TRealPoint f = SitePull(g, p, x1, y1, x2, y2);
    for (int i = 0; i < e.Count(); ++i) {
        const TRealPoint q = e.Items(i).Pos;
        if (InBox(q, x1, y1, x2, y2) && !SamePoint(p, q)) AddElectronPush(f, p, q);
    }
    return f;
}

int TElectronGrid::BucketOf(TRealPoint p) const {
    // A query box never reaches beyond the visible cells, and an electron at or
    // right of ColMax + 1 (or below RowMax + 1) lies outside every box.
    if (!(p.X >= range_.ColMin && p.X < range_.ColMax + 1.0)) return -1;
    if (!(p.Y >= range_.RowMin && p.Y < range_.RowMax + 1.0)) return -1;
    const auto bx = static_cast<std::int32_t>(std::floor(p.X) - range_.ColMin);
    const auto by = static_cast<std::int32_t>(std::floor(p.Y) - range_.RowMin);
    return bx * rows_ + by;
}

void TElectronGrid::Build(const TElektronen& e, const TVisibleRange& range) {
    const std::int32_t cols = std::max(0, add(sub(range.ColMax, range.ColMin), 1));
    const std::int32_t rows = std::max(0, add(sub(range.RowMax, range.RowMin), 1));
    if (range != range_ || cols != cols_ || rows != rows_ || head_.empty()) {
        range_ = range;
        cols_ = cols;
        rows_ = rows;
        head_.assign(static_cast<std::size_t>(mul(cols, rows)), -1);
    } else {
        // Same layout: empty only the buckets that were in use.
        for (const int b : bucketOf_)
            if (b >= 0) head_[static_cast<std::size_t>(b)] = -1;
    }
    next_.clear();
    bucketOf_.clear();
    indexed_.clear();
    for (int i = 0; i < e.Count(); ++i) Append(i, e.Items(i).Pos);
}

void TElectronGrid::Append(int i, TRealPoint p) {
    const int b = BucketOf(p);
    bucketOf_.push_back(b);
    indexed_.push_back(p);
    if (b >= 0) {
        next_.push_back(head_[static_cast<std::size_t>(b)]);
        head_[static_cast<std::size_t>(b)] = i;
    } else {
        next_.push_back(-1);
    }
}

void TElectronGrid::Sync(const TElektronen& e, const TVisibleRange& range) {
    const int known = static_cast<int>(indexed_.size());
    bool same = range == range_ && !head_.empty() && e.Count() >= known;
    // Bit for bit: the sum must see exactly the positions the list holds.
    auto bits = [](Real v) { return std::bit_cast<std::uint64_t>(v); };
    for (int i = 0; same && i < known; ++i) {
        const TRealPoint p = e.Items(i).Pos, q = indexed_[static_cast<std::size_t>(i)];
        same = bits(p.X) == bits(q.X) && bits(p.Y) == bits(q.Y);
    }
    if (!same) {
        Build(e, range);
        return;
    }
    for (int i = known; i < e.Count(); ++i) Append(i, e.Items(i).Pos);
}

void TElectronGrid::Move(int i, TRealPoint pos) {
    const auto k = static_cast<std::size_t>(i);
    if (k >= indexed_.size()) throw EListError(i);  // the grid no longer matches the list
    indexed_[k] = pos;
    const int from = bucketOf_[k];
    const int to = BucketOf(pos);
    if (from == to) return;
    if (from >= 0) {
        int* link = &head_[static_cast<std::size_t>(from)];
        while (*link != i) link = &next_[static_cast<std::size_t>(*link)];
        *link = next_[k];
    }
    if (to >= 0) {
        next_[k] = head_[static_cast<std::size_t>(to)];
        head_[static_cast<std::size_t>(to)] = i;
    }
    bucketOf_[k] = to;
}

TRealPoint TElectronGrid::Feld(TGitter& g, TRealPoint p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
    TRealPoint f = SitePull(g, p, x1, y1, x2, y2);
    found_.clear();
    const std::int32_t bx1 = std::max(x1, range_.ColMin), bx2 = std::min(x2, range_.ColMax);
    const std::int32_t by1 = std::max(y1, range_.RowMin), by2 = std::min(y2, range_.RowMax);
    for (std::int32_t bx = bx1; bx <= bx2; ++bx)
        for (std::int32_t by = by1; by <= by2; ++by)
            for (int j = head_[static_cast<std::size_t>((bx - range_.ColMin) * rows_ + (by - range_.RowMin))]; j >= 0;
                 j = next_[static_cast<std::size_t>(j)]) {
                const TRealPoint q = indexed_[static_cast<std::size_t>(j)];
                if (InBox(q, x1, y1, x2, y2) && !SamePoint(p, q)) found_.push_back(j);
            }
    // The same terms in the same order as the sum over the whole list.
    std::sort(found_.begin(), found_.end());
    for (const int j : found_) AddElectronPush(f, p, indexed_[static_cast<std::size_t>(j)]);
    return f;
}

// ---------------------------------------------------------------- the tick

namespace {
// The carriers the temperature asks for in the visible range.
std::int32_t Wanted(const TSimControls& c) { return chk::div(mul(VisibleCells(c.Range), c.Temperature), 100); }
}  // namespace

bool TSimulation::PauseAndReread(TSimWorld& w, const TSimServices& s, bool& reread) {
    if (!s.Pause.Pause()) return true;
    if (s.Closing && s.Closing()) return false;
    if (s.Refresh) s.Refresh(w);
    reread = true;
    return true;
}

bool TSimulation::ElektronTickIdle(const TSimWorld& w) const {
    if (electronRunning_ || !w.Elektronen || !w.Fadings) return false;
    if (w.Elektronen->Count() != 0 || w.Fadings->Count() != 0) return false;
    // Nothing to recombine, capture or move; it makes carriers only where the temperature asks for some.
    try {
        return Wanted(w.Controls) <= 0;
    } catch (const EError&) {
        return false;  // the tick itself reports the overflow
    }
}

TTickResult TSimulation::ElektronTick(TSimWorld w, const TSimServices& s) {
    if (s.Closing && s.Closing()) return {false, true};
    // A tick started inside the pause of another one (its timer re-armed by a
    // button toggled meanwhile) leaves the work and the re-arming to the outer one.
    if (electronRunning_) return {};
    TRunning running(electronRunning_);

    AussenRekombinieren(w);
    // A capture only looks at its own electron and the atoms, so the deletions
    // can wait until the sweep is done.
    captured_.clear();
    for (int i = w.Elektronen->Count() - 1; i >= 0; --i)
        if (Einfangen(w, i)) captured_.push_back(i);
    DeleteAll(*w.Elektronen, captured_);

    // Thermal generation up to the carrier number the temperature asks for.
    {
        const std::int32_t carriers = add(w.Elektronen->Count(), w.Fadings->Pending());
        const std::int32_t wanted = Wanted(w.Controls);
        const std::int32_t attempts = sub(wanted, carriers);
        for (std::int32_t k = 0; k < attempts; ++k) {
            bool reread = false;
            if (!PauseAndReread(w, s, reread)) return {false, true};
            const TVisibleRange& r = w.Controls.Range;
            const std::int32_t x = add(r.ColMin, s.Random.RandInt(add(sub(r.ColMax, r.ColMin), 1)));
            const std::int32_t y = add(r.RowMin, s.Random.RandInt(add(sub(r.RowMax, r.RowMin), 1)));
            const TAtom& a = w.Gitter->GetAtom(x, y);
            if (a.Fehlstelle < 0) BindungAufbrechen(w, x, y, s.Random.RandInt(a.Dotierung + 4));
        }
    }

    // Motion. Electrons added meanwhile move from the next tick on.
    const int count = w.Elektronen->Count();
    bool gridStale = true;
    for (int i = 0; i < count; ++i) {
        bool reread = false;
        if (!PauseAndReread(w, s, reread)) return {false, true};
        if (reread) gridStale = true;
        TElektronen& list = *w.Elektronen;
        // Electrons deleted during a pause (a drop, a load) shorten the list.
        if (i >= list.Count()) break;
        TElektron& el = list.Items(i);
        TRealPoint p = el.Pos;
        TRealPoint v = el.Vel;
        const TSimControls& c = w.Controls;
        const TVisibleRange& r = c.Range;

        const Real reach = 500.0 / VisibleCells(r);
        const std::int32_t x1 = std::max(r.ColMin, Round(p.X - reach));
        const std::int32_t y1 = std::max(r.RowMin, Round(p.Y - reach));
        const std::int32_t x2 = std::min(r.ColMax, Round(p.X + reach));
        const std::int32_t y2 = std::min(r.RowMax, Round(p.Y + reach));
        TRealPoint f;
        if (UseElectronGrid) {
            if (gridStale || grid_.Range() != r) {
                grid_.Sync(list, r);
                gridStale = false;
            }
            f = grid_.Feld(*w.Gitter, p, x1, y1, x2, y2);
        } else {
            f = Feld(*w.Gitter, list, p, x1, y1, x2, y2);
        }
        Limit(f, 1.5);

        v.X = s.Random.RandReal() + v.X - 0.5 + f.X / 3;
        v.Y = s.Random.RandReal() + v.Y - 0.5 + f.Y / 3;
        Limit(v, 4);

        const Real fromX = p.X;
        p.X = p.X + c.Speed * v.X * 0.0125;
        if (c.SwitchClosed) p.X = p.X - mul(c.Voltage, c.Speed) * 0.01;  // positive voltage: to the left
        const Real left = r.ColMin - 0.5, right = r.ColMax + 0.5;
        p.X = std::clamp(p.X, left, right);
        // An electron's way to the left drives positive charge round the closed circuit.
        if (c.SwitchClosed) list.Carried += (fromX - p.X) / (right - left);
        if (p.X == left || p.X == right) {
            if (c.SwitchClosed) {
                // One charge through the ammeter, counted by the end it left at.
                list.CarriedRound += p.X == left ? 1 : -1;
                p.X = add(r.ColMax, r.ColMin) - p.X;  // the circuit carries it round to the other side
            } else {
                v.X = -v.X;
                p.X = p.X + 0.1 * v.X;
            }
        }
        p.Y = p.Y + c.Speed * v.Y * 0.0125;
        const Real top = r.RowMin - 0.5, bottom = r.RowMax + 0.5;
        p.Y = std::clamp(p.Y, top, bottom);
        if (p.Y == top || p.Y == bottom) {
            v.Y = -v.Y;
            p.Y = p.Y + 0.1 * v.Y;
        }
        el.Pos = p;
        el.Vel = v;
        if (UseElectronGrid) grid_.Move(i, p);
    }
    return {w.Controls.ElektronenDown, false};
}

}  // namespace trelvano
