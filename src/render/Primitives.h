// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing helpers shared by every window: integer helpers, colour blend, shaded
// rods and balls, bitmaps, raster-op copies and text with raised and lowered letters.
#include <QString>
#include <cstdint>
#include <memory>

#include "Canvas.h"

namespace trelvano {

inline std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
inline std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
inline std::int32_t IfThen(bool flag, std::int32_t a, std::int32_t b) { return flag ? a : b; }
inline QString IfThenStr(bool flag, const QString& a, const QString& b) { return flag ? a : b; }
inline bool InRange(std::int32_t low, std::int32_t value, std::int32_t high) {
    return low <= value && value <= high;
}

TColor BlendColor(TColor c1, TColor c2, double f);

void ShadedRectH(TCanvas& canvas, int x1, int y1, int x2, int y2);
void ShadedRectV(TCanvas& canvas, int x1, int y1, int x2, int y2);
void ShadedEllipse(TCanvas& canvas, int x1, int y1, int x2, int y2);

// A new bitmap filled with color; its canvas has a solid brush of that colour and a clear pen.
std::unique_ptr<TBitmap> MakeBitmap(int width, int height, TColor color, double scale = DrawScale());

void DrawBitmap(TCanvas& canvas, TCopyMode mode, int x, int y, const TBitmap& bitmap);

// "^" raises and "_" lowers the next character. HAlign/VAlign: 0 start, 1 centre, 2 end.
void TextOutExp(TCanvas& canvas, int x, int y, int hAlign, int vAlign, const QString& text);

}  // namespace trelvano
