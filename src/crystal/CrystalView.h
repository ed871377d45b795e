// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zoom and visible range of a crystal window: which lattice cells are on
// screen and where, as plain functions of the paint box and the zoom slider.
#include <cstdint>

namespace trelvano {

struct TCrystalView {
    std::int32_t CellSize = 0;
    std::int32_t OriginX = 0, OriginY = 0;  // paint-box pixel of the top-left of cell (0, 0)
    // The crystal: the cells shown whole, inclusive. The narrow margin around them stays black.
    std::int32_t ColMin = 0, ColMax = 0, RowMin = 0, RowMax = 0;

    // Pixel of the top-left corner of the cell of atom (x, y).
    std::int32_t CellLeft(std::int32_t x) const;
    std::int32_t CellTop(std::int32_t y) const;
};

// Cell size for zoom position p on a slider from m to n: quadratic, p = m gives m, p = n gives n.
std::int32_t CellSizeForZoom(std::int32_t p, std::int32_t m, std::int32_t n);
// The slider position that gives cellSize back under the maximum n.
std::int32_t ZoomPositionFor(std::int32_t cellSize, std::int32_t m, std::int32_t n);
// Origin and visible range for a paint box of w x h pixels at the view's CellSize:
// the cells that fit whole, centred in the paint box.
void ComputeVisibleRange(TCrystalView& v, std::int32_t w, std::int32_t h);

}  // namespace trelvano
