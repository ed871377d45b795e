// Free electrons: bond breaking, capture, recombination outside the view, the
// pull of charges and the electron tick.
#include <algorithm>
#include <array>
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
    if (a.Fehlstelle != -1) return;
    a.Fehlstelle = richtung;
    a.Busy = true;
    w.Fadings->AddBreak(a, kFlight[static_cast<std::size_t>(richtung)]);
    if (w.RedrawCell) w.RedrawCell(x, y);
}

bool ElektronEinfangen(const TSimWorld& w, int i) {
    TElektronen& list = *w.Elektronen;
    const TRealPoint p = list.Items(i).Pos;
    const std::int32_t x1 = Round(p.X - 0.5), x2 = Round(p.X + 0.5);
    const std::int32_t y1 = Round(p.Y - 0.5), y2 = Round(p.Y + 0.5);
    for (std::int32_t x = x1; x <= x2; ++x)
        for (std::int32_t y = y1; y <= y2; ++y) {
            TAtom& a = w.Gitter->GetAtom(x, y);
            // Donor ions never take their electron back; a running effect keeps the atom out.
            if (a.Fehlstelle < 0 || a.Dotierung > 0 || a.Busy) continue;
            const TRealPoint h = FehlstellenPos(a);
            if (Dist2(h, p) > 0.3) continue;
            w.Fadings->AddCapture(a, h);
            a.Fehlstelle = -1;
            a.Busy = true;
            list.Delete(i);
            return true;
        }
    return false;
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
            if (!r.Contains(sx, sy)) {
                TAtom& a = g.GetAtom(sx, sy);
                if (a.Fehlstelle >= 0) {
                    a.Fehlstelle = -1;
                    list.Delete(i);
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
    if (range != range_ || cols != cols_ || rows != rows_ || buckets_.empty()) {
        range_ = range;
        cols_ = cols;
        rows_ = rows;
        buckets_.assign(static_cast<std::size_t>(mul(cols, rows)), {});
    } else {
        // Same layout: empty only the buckets that were in use.
        for (const int b : bucketOf_)
            if (b >= 0) buckets_[static_cast<std::size_t>(b)].clear();
    }
    bucketOf_.assign(static_cast<std::size_t>(e.Count()), -1);
    for (int i = 0; i < e.Count(); ++i) {
        const TRealPoint p = e.Items(i).Pos;
        const int b = BucketOf(p);
        bucketOf_[static_cast<std::size_t>(i)] = b;
        if (b >= 0) buckets_[static_cast<std::size_t>(b)].push_back({i, p});
    }
}

void TElectronGrid::Move(int i, TRealPoint pos) {
    const int from = bucketOf_.at(static_cast<std::size_t>(i));
    const int to = BucketOf(pos);
    if (from >= 0) {
        auto& bucket = buckets_[static_cast<std::size_t>(from)];
        const auto it = std::find_if(bucket.begin(), bucket.end(), [i](const Entry& en) { return en.Index == i; });
        if (it == bucket.end()) throw EListError(i);  // the grid no longer matches the list
        if (from == to) {
            it->Pos = pos;
            return;
        }
        // Order inside a bucket does not matter: the terms are sorted by index before summing.
        *it = bucket.back();
        bucket.pop_back();
    }
    if (to >= 0) buckets_[static_cast<std::size_t>(to)].push_back({i, pos});
    bucketOf_[static_cast<std::size_t>(i)] = to;
}

TRealPoint TElectronGrid::Feld(TGitter& g, TRealPoint p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
    TRealPoint f = SitePull(g, p, x1, y1, x2, y2);
    found_.clear();
    const std::int32_t bx1 = std::max(x1, range_.ColMin), bx2 = std::min(x2, range_.ColMax);
    const std::int32_t by1 = std::max(y1, range_.RowMin), by2 = std::min(y2, range_.RowMax);
    for (std::int32_t bx = bx1; bx <= bx2; ++bx)
        for (std::int32_t by = by1; by <= by2; ++by)
            for (const Entry& en :
                 buckets_[static_cast<std::size_t>((bx - range_.ColMin) * rows_ + (by - range_.RowMin))])
                if (InBox(en.Pos, x1, y1, x2, y2) && !SamePoint(p, en.Pos)) found_.push_back(en);
    std::sort(found_.begin(), found_.end(), [](const Entry& a, const Entry& b) { return a.Index < b.Index; });
    for (const Entry& en : found_) AddElectronPush(f, p, en.Pos);
    return f;
}

// ---------------------------------------------------------------- the tick

bool TSimulation::PauseAndReread(TSimWorld& w, const TSimServices& s, bool& reread) {
    if (!s.Pause.Pause()) return true;
    if (s.Closing && s.Closing()) return false;
    if (s.Refresh) s.Refresh(w);
    reread = true;
    return true;
}

TTickResult TSimulation::ElektronTick(TSimWorld w, const TSimServices& s) {
    if (s.Closing && s.Closing()) return {false, true};
    // A tick started inside the pause of another one (its timer re-armed by a
    // button toggled meanwhile) leaves the work and the re-arming to the outer one.
    if (electronRunning_) return {};
    TRunning running(electronRunning_);

    AussenRekombinieren(w);
    for (int i = w.Elektronen->Count() - 1; i >= 0; --i) ElektronEinfangen(w, i);

    // Thermal generation up to the carrier number the temperature asks for.
    {
        const std::int32_t carriers = add(w.Elektronen->Count(), w.Fadings->Pending());
        const std::int32_t wanted = chk::div(mul(VisibleCells(w.Controls.Range), w.Controls.Temperature), 100);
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
                grid_.Build(list, r);
                gridStale = false;
            }
            f = grid_.Feld(*w.Gitter, p, x1, y1, x2, y2);
        } else {
            f = Feld(*w.Gitter, list, p, x1, y1, x2, y2);
        }
        LimitLength(f, 1.5);

        v.X = s.Random.RandReal() + v.X - 0.5 + f.X / 3;
        v.Y = s.Random.RandReal() + v.Y - 0.5 + f.Y / 3;
        LimitLength(v, 4);

        p.X = p.X + c.Speed * v.X * 0.0125;
        if (c.SwitchClosed) p.X = p.X - mul(c.Voltage, c.Speed) * 0.01;  // positive voltage: to the left
        const Real left = r.ColMin - 0.5, right = r.ColMax + 0.5;
        p.X = std::clamp(p.X, left, right);
        if (p.X == left || p.X == right) {
            if (c.SwitchClosed) {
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
