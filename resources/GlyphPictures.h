// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The electron and hole toggle glyphs drawn at any size, so that a screen of a
// fractional ratio or of ratio 3 shows them as sharp as ratio 1 does.
#include <QColor>
#include <QImage>

namespace trelvano {

// The four images (up, disabled, pressed while held, down) of the electron
// (plus false) or hole (plus true) glyph side by side, each 16 x 16 glyph pixels
// at scale device pixels per glyph pixel, on magenta. At 1 and 2 these are the
// checked-in pictures.
QImage BallGlyphPicture(bool plus, double scale);

// The disabled form of a glyph image on the key colour: its outline and black
// marks embossed, white under grey; step is one glyph pixel in device pixels.
QImage EmbossedGlyph(const QImage& src, QColor key, int step);

// The glyph strip for a screen of device pixel ratio ratio: the checked-in picture
// at 1, else drawn at the ratio with that ratio set.
QImage BallGlyphAt(bool plus, double ratio);

// The diagram toggles' glyph, a tiny diagram on olive, and its greyed form side by
// side, each 16 x 16 glyph pixels at scale device pixels per glyph pixel. Its lines
// are a whole number of device pixels wide and lie on device pixels, so that no
// ratio blurs them. At 1 and 2 these are the checked-in pictures.
QImage DiagramGlyphPicture(double scale);

// The diagram glyph strip for a screen of device pixel ratio ratio, as BallGlyphAt.
QImage DiagramGlyphAt(double ratio);

}  // namespace trelvano
