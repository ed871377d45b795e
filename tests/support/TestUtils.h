// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the tests.
#include <QImage>
#include <cstdint>
#include <ostream>

#include "Canvas.h"
#include "RealPoint.h"

namespace trelvano {

inline std::ostream& operator<<(std::ostream& os, const TRealPoint& p) {
    return os << "(" << p.X << ", " << p.Y << ")";
}

// The colour of one pixel of an RGB32 image as (R, G, B).
inline TColor PixelAt(const QImage& img, int x, int y) {
    return FromPixel(reinterpret_cast<const std::uint32_t*>(img.constScanLine(y))[x]);
}

// Counts the pixels of a colour inside a rectangle.
inline int CountColor(const QImage& img, TColor c, QRect r = QRect()) {
    if (!r.isValid()) r = img.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelAt(img, x, y) == c) ++n;
    return n;
}

}  // namespace trelvano
