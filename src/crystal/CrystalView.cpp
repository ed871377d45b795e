// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrystalView.h"

#include <algorithm>
#include <cmath>

#include "Checked.h"
#include "Errors.h"

namespace trelvano {

std::int32_t TCrystalView::CellLeft(std::int32_t x) const { return chk::add(OriginX, chk::mul(x, CellSize)); }
std::int32_t TCrystalView::CellTop(std::int32_t y) const { return chk::add(OriginY, chk::mul(y, CellSize)); }

std::int32_t CellSizeForZoom(std::int32_t p, std::int32_t m, std::int32_t n) {
    const std::int32_t product = chk::mul(chk::sub(p, m), p);
    return chk::Round(static_cast<double>(product) / n + m);
}

std::int32_t ZoomPositionFor(std::int32_t cellSize, std::int32_t m, std::int32_t n) {
    const double half = m / 2.0;
    return chk::Round(half + std::sqrt(half * half - static_cast<double>(n) * (m - cellSize)));
}

void ComputeVisibleRange(TCrystalView& v, std::int32_t w, std::int32_t h) {
    // Only whole cells belong to the crystal: an atom cut by the edge of the
    // picture would hide its hole, and carriers that cannot be seen cannot be
    // counted. The whole cells are centred, cell 0 in the middle (the lower of two
    // middle rows, the right of two middle columns), with the same black margin on
    // each side. The cell size never exceeds a third of the width or half the
    // height, so at least three columns and two rows fit.
    const std::int32_t c = v.CellSize;
    if (c <= 0) throw ERangeError();
    const std::int32_t cols = std::max(1, w / c), rows = std::max(1, h / c);
    v.ColMin = -((cols - 1) / 2);
    v.ColMax = chk::sub(chk::add(v.ColMin, cols), 1);
    v.RowMin = -((rows - 1) / 2);
    v.RowMax = chk::sub(chk::add(v.RowMin, rows), 1);
    v.OriginX = chk::sub(chk::sub(w, chk::mul(cols, c)) / 2, chk::mul(v.ColMin, c));
    v.OriginY = chk::sub(chk::sub(h, chk::mul(rows, c)) / 2, chk::mul(v.RowMin, c));
}

}  // namespace trelvano
