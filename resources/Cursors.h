// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two custom cursors of the crystal window, each 32 x 32 in black and
// white with a transparency mask: "ENERGIEPLUS" (a bond can be broken here)
// and "HAMMER" (an atom core can be doped here).
#include <QCursor>
#include <QString>

namespace trelvano {

// The slots of the screen's cursor table that the main window loads them into;
// the crystal window asks for them by these numbers.
constexpr int crEnergiePlus = 5;
constexpr int crHammer = 7;

// The cursor resource of that name with its hot spot; an unknown name gives the arrow.
// At any other device pixel ratio than 1 it is the cursor drawn anew at that ratio,
// Round(32 x ratio) pixels square, with its hot spot in those pixels, so that it
// grows with the interface and still clicks where it points.
QCursor CursorResource(const QString& name, double devicePixelRatio = 1);

// Arrow with a plus and a flash; hot spot 12, 8 at the arrow's tip.
inline QCursor EnergiePlusCursor() { return CursorResource(QStringLiteral("ENERGIEPLUS")); }
// Tilted hammer; hot spot 6, 15 at the lower-left corner of the striking face.
inline QCursor HammerCursor() { return CursorResource(QStringLiteral("HAMMER")); }

}  // namespace trelvano
