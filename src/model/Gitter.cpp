// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gitter.h"

#include <cmath>

namespace trelvano {

// Grows the lattice on demand and works out a site's charge and where it sits. GetAtom folds
// signed coordinates into indices with ZigZag, and Grow unfolds them with UnZigZag to give each
// new atom its coordinates, so the two must stay exact inverses. Atoms are held by pointer, so
// references to them survive later growth.
void LimitLength(TRealPoint& v, Real max) {
    const Real l = std::sqrt(Dist2(ZeroPoint, v));
    if (max >= l) return;
    v.X = v.X * max / l;
    v.Y = v.Y * max / l;
}

// An acceptor whose electron is missing has -1 + 1 and is neutral.
int Ladung(const TAtom& a) { return (a.Dotierung < 0 ? -1 : 0) + (a.Fehlstelle >= 0 ? 1 : 0); }

TRealPoint FehlstellenPos(const TAtom& a) {
    const Real x = a.X, y = a.Y;
    switch (a.Fehlstelle) {
        case 0:
            return {x, y - 0.35};
        case 1:
            return {x + 0.35, y};
        case 2:
            return {x, y + 0.35};
        case 3:
            return {x - 0.35, y};
        case 4:
            return {x + 0.28, y - 0.28};
        default:
            return {x, y};
    }
}

// Positive numbers take the odd indices, the rest the even: 3 gives 5, -3 gives 6.
std::int32_t ZigZag(std::int32_t a) {
    if (a > 0) return chk::sub(chk::mul(2, a), 1);
    return chk::neg(chk::mul(2, a));
}

std::int32_t UnZigZag(std::int32_t i) {
    if (i % 2 != 0) return chk::add(i, 1) / 2;
    return -(i / 2);
}

TAtom& TGitter::Grow(std::int32_t i, std::int32_t j) {
    while (Columns.size() <= static_cast<std::size_t>(i)) Columns.emplace_back();
    // Taken only after the loop above, since adding columns can move the vectors.
    auto& col = Columns[static_cast<std::size_t>(i)];
    const std::int32_t x = UnZigZag(i);
    while (col.size() <= static_cast<std::size_t>(j))
        col.push_back(std::make_unique<TAtom>(x, UnZigZag(static_cast<std::int32_t>(col.size()))));
    return *col[static_cast<std::size_t>(j)];
}

std::size_t TGitter::AtomCount() const {
    std::size_t n = 0;
    for (const auto& c : Columns) n += c.size();
    return n;
}

TGitter::~TGitter() {
    // Last column first, last atom first.
    while (!Columns.empty()) {
        auto& col = Columns.back();
        while (!col.empty()) col.pop_back();
        Columns.pop_back();
    }
}

}  // namespace trelvano
