// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moving charges of the transistor: each event is one electron rising
// from the emitter that either leaves at the collector or meets a hole from
// the base contact and vanishes with it. Positions are in scene units
// (x to the right, y downward; body 0.35..0.75 x 0.1..0.9, base 0.45..0.55).
#include <vector>

#include "Random.h"

namespace trelvano {

struct TElOb {
    double Progress = 0;      // the event's clock: 1 when electron and hole meet
    bool Recombines = false;  // once set it stays set; only then is the hole drawn
    double ElectronX = 0;     // column of the electron's rise
    double HoleY = 0;         // row of the hole's way in from the base contact
    double MeetX = 0, MeetY = 0;
    double HolePath = 0;      // from the base contact (x = 0.2) to the meeting point
    double ElectronPath = 0;  // from the emitter contact (y = 0.9) to the meeting point
};

// The window's live events, oldest first.
using TElObList = std::vector<TElOb>;

// a + r * (b - a) with r uniform in [0, 1).
double RandomBetween(IRandom& random, double a, double b);

// Appends a new event whose meeting point lies in the base-emitter zone of
// width emitterJunctionWidth; draws ElectronX, HoleY and MeetY in this order.
TElOb& CreateElOb(TElObList& list, double emitterJunctionWidth, IRandom& random);

enum class TChargeKind { Hole, Electron };
struct TChargeStamp {
    TChargeKind Kind;
    double X, Y;
};

// What a tick does with an electron at row y: draw it below the collector
// contact, drop it above; exactly on the contact it is neither drawn nor dropped.
enum class TElectronFate { Drawn, Hidden, Gone };
TElectronFate ElectronFateAt(double y);

// One tick of motion while the charges move: advances every clock, drops
// the events that have met, creates new ones, and returns the places of the
// visible charges in drawing order. Electrons that pass the collector
// contact are dropped on the way.
std::vector<TChargeStamp> MoveCharges(TElObList& list, double baseLevel, double collectorLevel, IRandom& random);

}  // namespace trelvano
