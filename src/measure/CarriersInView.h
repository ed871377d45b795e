// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which carriers a crystal window shows: the one answer that the measurements,
// their record and the picture descriptions all count from. No widgets.
//
// A free electron is in view from the moment its bond breaks, while it still
// flies out, until it is captured; its hole over the same span. Each is placed
// in the cell over which the picture draws it.
//
// What it needs of the picture's fade effects comes as a plain list of the
// electrons leaving their bonds (LeavingElectrons in render's CarriersShown.h,
// which also gives the call with the effects themselves): counting needs no drawing.
#include <cstdint>
#include <vector>

#include "Elektronen.h"
#include "Gitter.h"
#include "RealPoint.h"

namespace trelvano {

// An electron on its way out of its bond, as the picture shows it at one moment.
struct TLeavingElectron {
    std::int32_t AtomCol = 0, AtomRow = 0;  // the atom it leaves
    TRealPoint Pos;                         // where it is drawn, lattice units
    TRealPoint Vel;                         // its flight
    double Progress = 0;                    // its part of the effect's run, 0 .. 1
    bool FromDonor = false;                 // a donor's fifth electron
};

struct TElectronInView {
    TRealPoint Pos;                 // where it is drawn, lattice units
    TRealPoint Vel;                 // lattice units per step; a flying one's is its flight
    std::int32_t Col = 0, Row = 0;  // the visible cell it counts in
    bool Flying = false;            // still on its way out of its bond
    int Index = -1;                 // in the electron list, or -1 while flying
    double Progress = 0;            // a flying one's part of its effect run, 0 .. 1
    bool FromDonor = false;         // a flying one that is a donor's fifth electron
};

struct THoleInView {
    std::int32_t Col = 0, Row = 0;
    std::int8_t Bond = 0;  // 0 top, 1 right, 2 bottom, 3 left
};

struct TDopantInView {
    std::int32_t Col = 0, Row = 0;
    // A donor that gave its fifth electron, an acceptor that took one.
    bool Ionised = false;
};

struct TCarriersInView {
    std::int32_t ColMin = 0, ColMax = 0, RowMin = 0, RowMax = 0;
    std::vector<TElectronInView> Electrons;  // free ones (list order), then flying ones (effect order)
    std::vector<THoleInView> Holes;          // column by column, top to bottom
    std::vector<TDopantInView> Donors, Acceptors;
};

// The carriers over the visible cells colMin..colMax, rowMin..rowMax (inclusive),
// with the electrons leaving their bonds at that moment in effect order.
TCarriersInView CarriersInView(TGitter& g, const TElektronen& e, const std::vector<TLeavingElectron>& leaving,
                               std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin, std::int32_t rowMax);

}  // namespace trelvano
