// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stamp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace trelvano {

namespace {

// The part of a w x h sprite at (x, y) that lies on dst, as a rectangle in dst;
// 64-bit so that far-off positions clip instead of overflowing.
struct TClip {
    // dx, dy is the first visible pixel in dst and sx, sy the same pixel in the sprite; once
    // ClipTo has returned true, w and h are at least 1.
    int dx, dy, sx, sy, w, h;
};

// Shifts part from sprite to image coordinates and intersects it with the dw x dh image. A false
// result leaves c unset, so callers must return without using it. With x = -3, a part from 0 of
// width 10 and dw = 100, l is 0 and r is 7, giving dx 0, sx 3 and w 7.
bool ClipTo(int dw, int dh, long long x, long long y, const QRect& part, TClip& c) {
    const long long l = std::max<long long>(x + part.left(), 0);
    const long long t = std::max<long long>(y + part.top(), 0);
    const long long r = std::min<long long>(x + part.left() + part.width(), dw);
    const long long b = std::min<long long>(y + part.top() + part.height(), dh);
    if (r <= l || b <= t) return false;
    c.dx = static_cast<int>(l);
    c.dy = static_cast<int>(t);
    // Measured from the sprite's corner, not from part's, because the callers index whole sprite
    // rows with it.
    c.sx = static_cast<int>(l - x);
    c.sy = static_cast<int>(t - y);
    c.w = static_cast<int>(r - l);
    c.h = static_cast<int>(b - t);
    return true;
}

}  // namespace

void StampCopy(QImage& dst, int x, int y, const QImage& src) {
    TClip c;
    if (!ClipTo(dst.width(), dst.height(), x, y, src.rect(), c)) return;
    Q_ASSERT(src.format() == QImage::Format_RGB32 && dst.format() == QImage::Format_RGB32);
    const qsizetype dbpl = dst.bytesPerLine(), sbpl = src.bytesPerLine();
    // bits() detaches a shared QImage first, so other copies of dst keep their pixels.
    auto* d = dst.bits() + c.dy * dbpl + c.dx * 4;
    const auto* s = src.constBits() + c.sy * sbpl + c.sx * 4;
    // Row by row, since the two images may differ in line length and a clipped row is only a piece
    // of each.
    for (int row = 0; row < c.h; ++row, d += dbpl, s += sbpl) std::memcpy(d, s, static_cast<std::size_t>(c.w) * 4);
}

namespace {

// The masked stamp of the clipped part c; dst points at its first pixel.
void MaskedRows(unsigned char* d, qsizetype dbpl, const QImage& mask, const QImage& sprite, const TClip& c) {
    // The mask is read at the sprite's offsets, which is why both must have the same size.
    const qsizetype sbpl = sprite.bytesPerLine(), mbpl = mask.bytesPerLine();
    const auto* s = sprite.constBits() + c.sy * sbpl + c.sx * 4;
    const auto* m = mask.constBits() + c.sy * mbpl + c.sx * 4;
    for (int row = 0; row < c.h; ++row, d += dbpl, s += sbpl, m += mbpl) {
        auto* dp = reinterpret_cast<std::uint32_t*>(d);
        const auto* sp = reinterpret_cast<const std::uint32_t*>(s);
        const auto* mp = reinterpret_cast<const std::uint32_t*>(m);
        // A white mask over a black sprite pixel keeps dst; a black mask lets the sprite's colour
        // replace it.
        for (int i = 0; i < c.w; ++i) dp[i] = (dp[i] & mp[i]) | sp[i];
    }
}

}  // namespace

void StampMasked(QImage& dst, int x, int y, const QImage& mask, const QImage& sprite, const QRect& ink) {
    TMaskedStamper(dst, mask, sprite, ink).At(x, y);
}

// Holds references to mask and sprite and a raw pointer into dst, so all three must outlive the
// stamper, and dst must not be reassigned or detached meanwhile.
TMaskedStamper::TMaskedStamper(QImage& dst, const QImage& mask, const QImage& sprite, const QRect& ink)
    : mask_(mask), sprite_(sprite), ink_(ink), bits_(dst.bits()), bpl_(dst.bytesPerLine()),
      w_(dst.width()), h_(dst.height()) {
    Q_ASSERT(mask.size() == sprite.size() && (ink.isEmpty() || sprite.rect().contains(ink)));
    Q_ASSERT(dst.format() == QImage::Format_RGB32 && sprite.format() == QImage::Format_RGB32);
}

void TMaskedStamper::At(int x, int y) {
    TClip c;
    if (ink_.isEmpty() || !ClipTo(w_, h_, x, y, ink_, c)) return;
    MaskedRows(bits_ + c.dy * bpl_ + c.dx * 4, bpl_, mask_, sprite_, c);
}

void TMaskedStamper::Prefetch(int x, int y) const {
    TClip c;
    if (ink_.isEmpty() || !ClipTo(w_, h_, x, y, ink_, c)) return;
    const unsigned char* row = bits_ + c.dy * bpl_ + c.dx * 4;
    // Only hints, with write intent, for both ends of each clipped row.
    for (int i = 0; i < c.h; ++i, row += bpl_) {
        __builtin_prefetch(row, 1);
        __builtin_prefetch(row + (c.w - 1) * 4, 1);
    }
}

QRect InkRect(const QImage& img, unsigned bg) {
    // Starts inside out, so the first differing pixel sets all four edges; r stays -1 if there is
    // none.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (((p[x] ^ bg) & 0xFFFFFFu) == 0) continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    // The corner points are inclusive: one pixel at (4, 2) gives a 1 x 1 rectangle.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace trelvano
