// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unbounded crystal lattice: an atom comes into being the first time it is asked for.
#include <cstdint>
#include <memory>
#include <vector>

#include "Checked.h"
#include "RealPoint.h"

namespace trelvano {

class TAtom {
public:
    TAtom(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    Ranged<std::int8_t, -1, 1> Dotierung{0};   // -1 acceptor, 0 host atom, 1 donor
    Ranged<std::int8_t, -1, 4> Fehlstelle{-1};  // missing electron: -1 none, 0..3 bond, 4 fifth electron
    bool Busy = false;                          // a fade effect runs on this atom
    const std::int32_t X;
    const std::int32_t Y;
};

// Charge of a site: -1, 0 or 1.
int Ladung(const TAtom& a);
// Where the site's charge (and its hole) sits.
TRealPoint FehlstellenPos(const TAtom& a);

// 0, 1, -1, 2, -2, ... numbered 0, 1, 2, 3, 4, ...
std::int32_t ZigZag(std::int32_t a);
std::int32_t UnZigZag(std::int32_t i);

class TGitter {
public:
    TGitter() = default;
    ~TGitter();
    TGitter(const TGitter&) = delete;
    TGitter& operator=(const TGitter&) = delete;

    // The atom at (X, Y), created together with every atom before it in its column.
    TAtom& GetAtom(std::int32_t x, std::int32_t y) {
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
        const std::int32_t i = ZigZag(x);
        const std::int32_t j = ZigZag(y);
        if (static_cast<std::size_t>(i) < Columns.size()) {
            auto& col = Columns[static_cast<std::size_t>(i)];
            if (static_cast<std::size_t>(j) < col.size()) return *col[static_cast<std::size_t>(j)];
        }
        return Grow(i, j);
    }

    std::size_t ColumnCount() const { return Columns.size(); }
    std::size_t AtomCount(std::size_t column) const { return Columns.at(column).size(); }
    std::size_t AtomCount() const;

    std::int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

private:
    TAtom& Grow(std::int32_t i, std::int32_t j);
    std::vector<std::vector<std::unique_ptr<TAtom>>> Columns;
};

}  // namespace trelvano
