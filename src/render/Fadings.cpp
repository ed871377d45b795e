// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fadings.h"

#include <cmath>

#include "Checked.h"
#include "Errors.h"

namespace trelvano {

namespace {
// Add, Delete and Retire share this test, so pending_ falls for the same kinds it rose for.
bool CarriesElectron(TFadingKind k) { return k == fkCaptureElectron || k == fkBreakElectron; }
}  // namespace

TFadings::TFadings(IClock& clock) : clock_(&clock) {}

TFadings::~TFadings() {
    while (!list_.empty()) list_.pop_back();
}

void TFadings::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
}

TFading& TFadings::Items(int index) {
    CheckIndex(index);
    return *list_[static_cast<std::size_t>(index)];
}

const TFading& TFadings::Items(int index) const {
    CheckIndex(index);
    return *list_[static_cast<std::size_t>(index)];
}

void TFadings::Add(TAtom& atom, TFadingKind kind, TRealPoint pos, TRealPoint vel) {
    // Each effect has its own heap place, so a reference to it survives the list growing, though
    // not its own removal.
    auto f = std::make_unique<TFading>();
    f->Atom = &atom;
    f->Kind = kind;
    f->Pos = pos;
    f->Vel = vel;
    // Progress is measured from here, so the nowMs given to FadeProgress must come from the same
    // clock.
    f->StartTime = clock_->NowMs();
    list_.push_back(std::move(f));
    if (CarriesElectron(kind)) ++pending_;
}

void TFadings::Delete(int index) {
    CheckIndex(index);
    if (CarriesElectron(list_[static_cast<std::size_t>(index)]->Kind)) --pending_;
    list_.erase(list_.begin() + index);
}

// Marks the effect but leaves it in place, so indices hold during a loop until Sweep. A second
// call must not lower pending_ again.
void TFadings::Retire(int index) {
    TFading& f = Items(index);
    if (f.Retired) return;
    if (CarriesElectron(f.Kind)) --pending_;
    f.Retired = true;
}

void TFadings::Sweep() {
    std::erase_if(list_, [](const std::unique_ptr<TFading>& f) { return f->Retired; });
}

void TFadings::AddBreak(TAtom& atom, TRealPoint vel) {
    Add(atom, fkBreakElectron, FehlstellenPos(atom), vel);
    Add(atom, fkBreakAtom, MakeRealPoint(atom.X, atom.Y), ZeroPoint);
}

void TFadings::AddCapture(TAtom& atom, TRealPoint holePos) {
    Add(atom, fkCaptureElectron, holePos, ZeroPoint);
    Add(atom, fkCaptureAtom, MakeRealPoint(atom.X, atom.Y), ZeroPoint);
}

double FadeProgress(double startMs, double nowMs, std::int32_t speed) {
    const double elapsed = nowMs - startMs;
    // Written as a negation so that NaN, like a clock reading before the start, counts as no
    // progress.
    if (!(elapsed > 0)) return 0;
    // At speed 6, 1000 ms give 0.6; at speed 20 the effect reaches 1 after 500 ms.
    return elapsed * speed / 10000.0;
}

void EndFading(TFadings& fadings, int index, TElektronen& electrons,
               const std::function<void(std::int32_t, std::int32_t)>& redrawCell, bool retire,
               const TElectronBox& box, Real drift) {
    const TFading& f = fadings.Items(index);
    if (f.Kind == fkCaptureAtom) redrawCell(chk::Round(f.Pos.X), chk::Round(f.Pos.Y));
    if (f.Kind == fkBreakElectron) {
        const TRealPoint flown = MakeRealPoint(f.Pos.X + f.Vel.X, f.Pos.Y + f.Vel.Y);
        // In a box from 0 to 30, a flight to X 5 with drift -3 lands at 2 and adds 3 / 30 = 0.1 to
        // Carried. Clamping both ends leaves out any way beyond the edge.
        const TRealPoint landed = box.Clamp(MakeRealPoint(flown.X + drift, flown.Y));
        // The drift's part of the way, as far as the crystal let it go: to the left
        // it carries positive charge round.
        if (drift != 0 && std::isfinite(box.XMax))
            electrons.Carried += (box.Clamp(flown).X - landed.X) / (box.XMax - box.XMin);
        electrons.Add(landed, f.Vel);
    }
    // Only the atom's half of a pair frees it; the electron's half leaves Busy alone.
    if (f.Kind == fkCaptureAtom || f.Kind == fkBreakAtom) f.Atom->Busy = false;
    // Removal comes last because f refers to the entry that Delete destroys.
    if (retire)
        fadings.Retire(index);
    else
        fadings.Delete(index);
}

}  // namespace trelvano
