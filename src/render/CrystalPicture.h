// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crystal picture: the background holds one atom sprite per visible cell
// and changes cell by cell; every frame is composed off screen from it, the
// running fade effects (newest first) and the free electrons.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Elektronen.h"
#include "Fadings.h"
#include "Gitter.h"
#include "HalbleiterGraphics.h"

namespace trelvano {

// What one crystal window draws with. The pixel of cell (col, row)'s top-left is
// (col * CellSize + OriginX, row * CellSize + OriginY).
struct TCrystalScene {
    TGitter& Gitter;
    TElektronen& Elektronen;
    THalbleiterGraphics& Graphics;
    TFadings& Fadings;
    TBitmap& BackBitmap;
    TBitmap& FrameBitmap;
    std::int32_t CellSize;
    std::int32_t OriginX;
    std::int32_t OriginY;
    // Where the electrons are: flights that leave it end on its edge.
    TElectronBox Electrons = {};
};

// The controls a frame reads.
struct TFrameControls {
    std::int32_t Speed = 6;    // TBGeschw, 1..20
    std::int32_t Voltage = 0;  // TBSpannung, -10..10
    bool SwitchClosed = true;  // SchalterButton down
};

// Redraws the cell of atom (col, row) into the background, and into the frame too if
// asked; a cell outside the scene's crystal is not drawn.
void ZelleZeichnen(TCrystalScene& s, std::int32_t col, std::int32_t row, bool alsoFrame);

// Top-left pixel of a cell-sized sprite at a lattice position, rounded.
QPoint SpriteAt(const TCrystalScene& s, TRealPoint p);
// Where a leaving electron is drawn at flight fraction v (0..1): along Vel, and
// with the circuit closed also drifting sideways against the voltage; never
// outside the scene's electron box.
QPoint FlyingElectronAt(const TCrystalScene& s, const TFading& f, const TFrameControls& c, double v);

// One step of the effect at index at time nowMs: draws it into the frame, or ends it
// once its progress has passed 1.
void FadingZeichnen(TCrystalScene& s, const TFrameControls& c, int index, double nowMs);

// Composes one frame into FrameBitmap: the area of the background that the paint box
// shows, then every effect from the newest to the oldest, then the free electrons.
void ComposeFrame(TCrystalScene& s, const TFrameControls& c, double nowMs, QSize paintBox);

// What the frame on screen was composed from. A frame composed again from the same
// state is the same pixel for pixel, so the draw timer need neither compose nor show it.
class TShownFrame {
public:
    // True when a frame composed now would equal the one shown: no effect ran when that
    // was composed and none runs now, every free electron lies exactly where it lay, in
    // the same order, no cell was redrawn since (cellsDrawn counts the redraws), and
    // the paint box and the cell mapping are the same.
    bool Unchanged(const TCrystalScene& s, QSize paintBox, std::uint64_t cellsDrawn) const;
    // Notes a frame just composed and shown; hadEffects: effects ran in it.
    void Remember(const TCrystalScene& s, QSize paintBox, std::uint64_t cellsDrawn, bool hadEffects);
    // The next frame is composed whatever happened.
    void Forget() { valid_ = false; }

private:
    bool valid_ = false;
    bool hadEffects_ = false;
    QSize paintBox_;
    std::uint64_t cellsDrawn_ = 0;
    std::int32_t cellSize_ = 0, originX_ = 0, originY_ = 0;
    std::vector<TRealPoint> electrons_;
};

// The draw timer's next interval: what is left of drawTime after drawing, at least 1 ms.
std::int32_t NextDrawInterval(std::int32_t drawTime, double elapsedMs);

}  // namespace trelvano
