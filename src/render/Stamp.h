// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fast sprite stamping for the per-frame hot path. Both give exactly the pixels
// of the canvas raster operations (source copy; source and, then source paint),
// without their per-call overhead.
#include <QImage>
#include <QRect>

namespace trelvano {

// Copies all of src to dst with its top-left at (x, y), clipped to dst.
void StampCopy(QImage& dst, int x, int y, const QImage& src);

// dst := (dst AND mask) OR sprite for the sprite placed at (x, y), clipped to dst.
// ink (in sprite coordinates) must hold every pixel where the mask is not white or
// the sprite not black; outside it the two operations leave dst as it is.
void StampMasked(QImage& dst, int x, int y, const QImage& mask, const QImage& sprite, const QRect& ink);

// The same, prepared once for stamping one sprite many times onto one image.
class TMaskedStamper {
public:
    TMaskedStamper(QImage& dst, const QImage& mask, const QImage& sprite, const QRect& ink);
    void At(int x, int y);
    // Asks the processor to fetch the pixels a stamp at (x, y) will touch; changes nothing.
    void Prefetch(int x, int y) const;

private:
    const QImage& mask_;
    const QImage& sprite_;
    QRect ink_;
    unsigned char* bits_;
    qsizetype bpl_;
    int w_, h_;
};

// The smallest rectangle holding every pixel of img that differs from the pixel value bg
// (only the colour bytes count); empty if there is none.
QRect InkRect(const QImage& img, unsigned bg);

}  // namespace trelvano
