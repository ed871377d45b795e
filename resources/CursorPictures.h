// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two crystal-window cursors drawn at any size: white shapes with a black
// outline on a transparent ground, 32 x 32 cursor pixels scaled by a ratio.
// Drawn anew at each ratio rather than enlarged, so that a screen of ratio 1.25
// or 3 gets a cursor as sharp as one of ratio 1, with its hot spot on the same
// place of the drawing.
#include <QImage>
#include <QPoint>
#include <QString>

namespace trelvano {

// "ENERGIEPLUS" or "HAMMER" drawn at scale device pixels per cursor pixel, in a
// square of Round(32 x scale) pixels (ARGB32: black, white or transparent); a
// null image for any other name. At 1 and 2 these are the checked-in pictures.
QImage CursorPicture(const QString& name, double scale);

// The hot spot of that cursor in the picture drawn at scale: the device pixel
// that covers the centre of the hot spot's cursor pixel.
QPoint CursorHotSpot(const QString& name, double scale);

}  // namespace trelvano
