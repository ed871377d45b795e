// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrystalView.h"

#include <cmath>

#include "Checked.h"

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
    const std::int32_t c = v.CellSize;
    v.OriginY = chk::sub(h / 2, c);
    v.OriginX = chk::sub(w / 2, c / 2);
    v.RowMax = chk::sub(chk::sub(h, v.OriginY), 1) / c;
    v.RowMin = -(chk::sub(chk::add(v.OriginY, c), 1) / c);
    v.ColMax = chk::sub(chk::sub(w, v.OriginX), 1) / c;
    v.ColMin = -(chk::sub(chk::add(v.OriginX, c), 1) / c);
}

}  // namespace trelvano
