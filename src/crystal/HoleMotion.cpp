// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Holes: hop weights and the sweep that lets every visible hole hop once.
#include <array>

#include "Checked.h"
#include "Errors.h"
#include "Simulation.h"

namespace trelvano {

namespace {

// Base weights per bond of the hole (-1..4) and hop (clockwise,
// counter-clockwise, across); each row sums to 0, so the weights sum to 1.
constexpr std::array<std::array<double, 3>, 6> kHopBase{{
    {0, 0, 0},        // -1: no hole
    {1, -1, 0},       // 0 top
    {-0.5, -0.5, 1},  // 1 right
    {-1, 1, 0},       // 2 bottom
    {0.5, 0.5, -1},   // 3 left
    {0, 0, 0},        // 4 donor place
}};

// A hole's chance to hop in one sweep, per step of the speed slider. Holes
// drift about a third as fast as electrons, as in silicon (mobility about 450
// against 1400 cm²/Vs), so that a p-doped crystal carries a current a class can read.
constexpr double kHopChance = 0.035;

void Redraw(const TSimWorld& w, std::int32_t x, std::int32_t y) {
    if (w.RedrawCell) w.RedrawCell(x, y);
}

}  // namespace

THopWeights HopWeights(int f, std::int32_t u) {
    if (f < -1 || f > 4) throw ERangeError();
    const auto& b = kHopBase[static_cast<std::size_t>(f + 1)];
    THopWeights w{};
    for (std::size_t k = 0; k < 3; ++k) w.W[k] = (b[k] * u * 0.1 + 1) / 3;
    return w;
}

int ChooseHop(const THopWeights& w, double r) {
    if (r < w.W[0]) return 0;
    if (r < w.W[0] + w.W[1]) return 1;
    return 2;
}

bool TSimulation::NoHoleToSweep(const TSimWorld& w) const {
    // The last sweep found no hole here and nothing has touched the lattice since.
    const bool effects = w.Fadings && w.Fadings->Count() != 0;
    return noHoles_ && !effects && w.CellsDrawn == noHoles_->CellsDrawn && w.Gitter == noHoles_->Gitter &&
           w.Controls.Range == noHoles_->Range;
}

bool TSimulation::LueckenTickIdle(const TSimWorld& w) const { return !holeRunning_ && NoHoleToSweep(w); }

TTickResult TSimulation::LueckenTick(TSimWorld w, const TSimServices& s) {
    if (s.Closing && s.Closing()) return {false, true};
    if (holeRunning_) return {};  // see ElektronTick
    TRunning running(holeRunning_);

    // The sweep keeps the range it started with; the hop tests read the current one.
    const TVisibleRange sweep = w.Controls.Range;
    const bool effects = w.Fadings && w.Fadings->Count() != 0;
    if (NoHoleToSweep(w)) return {w.Controls.LueckenDown, false};  // no chance drawn, no cell changed
    noHoles_.reset();
    const std::optional<std::uint64_t> drawnAtStart = w.CellsDrawn;
    const TGitter* gitterAtStart = w.Gitter;
    bool anyHole = false, blind = false;  // blind: messages ran and the world was not read again
    const std::int32_t rows = chk::add(chk::sub(sweep.RowMax, sweep.RowMin), 1);
    if (rows <= 0) return {w.Controls.LueckenDown, false};
    // One mark per row, plus the row below the last one, which a hop down can
    // reach when the view grew meanwhile.
    marks_.assign(static_cast<std::size_t>(rows) + 1, 0);
    auto mark = [&](std::int32_t row) {
        const std::int64_t m = static_cast<std::int64_t>(row) - sweep.RowMin;
        if (m >= 0 && m < static_cast<std::int64_t>(marks_.size())) marks_[static_cast<std::size_t>(m)] = 1;
    };
    // A hole that the circuit carried round from the first column to the last
    // lands ahead of the sweep, in a column of its own: one flag per row for it.
    lastColumnMarks_.assign(static_cast<std::size_t>(rows), 0);

    for (std::int32_t x = sweep.ColMin; x <= sweep.ColMax; ++x)
        for (std::int32_t y = sweep.RowMin; y <= sweep.RowMax; ++y) {
            bool reread = false;
            if (!PauseAndReread(w, s, reread)) return {false, true};
            blind |= reread && !s.Refresh;
            // A mark means a hole has just moved into this cell ahead of the sweep.
            std::uint8_t& m = marks_[static_cast<std::size_t>(y - sweep.RowMin)];
            bool skip = m != 0;
            m = 0;
            if (x == sweep.ColMax) {
                std::uint8_t& carried = lastColumnMarks_[static_cast<std::size_t>(y - sweep.RowMin)];
                skip |= carried != 0;
                carried = 0;
            }
            if (skip) continue;
            TAtom& a = w.Gitter->GetAtom(x, y);
            anyHole |= a.Fehlstelle >= 0;
            if (a.Fehlstelle < 0 || a.Dotierung > 0 || a.Busy) continue;  // holes on donors stay
            if (!(s.Random.RandReal() <= w.Controls.Speed * kHopChance)) continue;

            const int f = a.Fehlstelle;
            const Real fromX = FehlstellenPos(a).X;
            // Only a closed circuit drives a current: with the switch open the
            // voltage has no field in the crystal, for holes as for electrons.
            const std::int32_t u = w.Controls.SwitchClosed ? w.Controls.Voltage : 0;
            // A hole's way to the right drives positive charge round the closed circuit.
            auto carry = [&](Real dx) {
                if (w.Controls.SwitchClosed && w.Elektronen)
                    w.Elektronen->Carried += dx / (w.Controls.Range.ColMax - w.Controls.Range.ColMin + 1.0);
            };
            switch (ChooseHop(HopWeights(f, u), s.Random.RandReal())) {
                case 0:
                    a.Fehlstelle = (f + 1) % 4;
                    if (f <= 3) carry(FehlstellenPos(a).X - fromX);
                    break;
                case 1:
                    a.Fehlstelle = (f + 3) % 4;
                    if (f <= 3) carry(FehlstellenPos(a).X - fromX);
                    break;
                default: {
                    // Across the bond. Top and bottom are the crystal's ends; the
                    // left and right ends lead into the circuit, which carries a
                    // hole leaving at one end round to the other while it is
                    // closed, as it does electrons.
                    const TVisibleRange& r = w.Controls.Range;
                    const bool closed = w.Controls.SwitchClosed;
                    std::int32_t nx = x, ny = y, nf = -1, markRow = 0, carried = 0;
                    bool marks = false, lastColumn = false;
                    switch (f) {
                        case 0:
                            if (y > r.RowMin) ny = y - 1, nf = 2;
                            break;
                        case 1:
                            if (x < r.ColMax) nx = x + 1, nf = 3, marks = true, markRow = y;
                            else if (closed && x == r.ColMax && r.ColMin < r.ColMax) nx = r.ColMin, nf = 3, carried = 1;
                            break;
                        case 2:
                            if (y < r.RowMax) ny = y + 1, nf = 0, marks = true, markRow = y + 1;
                            break;
                        case 3:
                            if (x > r.ColMin) nx = x - 1, nf = 1;
                            else if (closed && x == r.ColMin && r.ColMin < r.ColMax)
                                nx = r.ColMax, nf = 1, carried = -1, lastColumn = true;
                            break;
                        default:
                            break;
                    }
                    if (nf < 0) break;
                    TAtom& n = w.Gitter->GetAtom(nx, ny);
                    if (n.Fehlstelle != -1 || n.Busy) break;
                    n.Fehlstelle = nf;
                    Redraw(w, nx, ny);
                    if (marks) mark(markRow);
                    if (lastColumn && nx == sweep.ColMax && ny >= sweep.RowMin && ny <= sweep.RowMax)
                        lastColumnMarks_[static_cast<std::size_t>(ny - sweep.RowMin)] = 1;
                    // A positive charge through the ammeter: leaving at the right end it
                    // counts as an electron leaving at the left does.
                    if (carried != 0 && w.Elektronen) w.Elektronen->CarriedRound += carried;
                    // Across the end the way is the same as across any bond.
                    carry(carried != 0 ? 0.3 * carried : FehlstellenPos(n).X - fromX);
                    a.Fehlstelle = -1;
                    break;
                }
            }
            Redraw(w, x, y);
        }
    // What the sweep began with had no hole. Messages run during nearly every sweep
    // of a large view; one that made a hole behind it also redrew its cell, so the
    // count of drawn cells no longer matches and the next sweep looks again.
    if (!anyHole && !blind && drawnAtStart && !effects) noHoles_ = TNoHoles{gitterAtStart, sweep, *drawnAtStart};
    return {w.Controls.LueckenDown, false};
}

}  // namespace trelvano
