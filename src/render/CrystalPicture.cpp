// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrystalPicture.h"

#include <algorithm>
#include <cmath>

#include "Checked.h"
#include "Primitives.h"
#include "Stamp.h"

namespace trelvano {

using chk::add;
using chk::mul;
using chk::Round;
using chk::sub;

void ZelleZeichnen(TCrystalScene& s, std::int32_t col, std::int32_t row, bool alsoFrame) {
    // Cells beyond the crystal's edge lie in the margin, which stays black.
    if (!s.Electrons.Contains({Real(col), Real(row)})) return;
    const TAtom& a = s.Gitter.GetAtom(col, row);
    const std::int32_t x = add(mul(col, s.CellSize), s.OriginX);
    const std::int32_t y = add(mul(row, s.CellSize), s.OriginY);
    const double level = a.Fehlstelle >= 0 ? 1.0 : 0.0;
    if (alsoFrame) s.Graphics.DrawAtom(s.FrameBitmap.Canvas(), x, y, a.Dotierung, a.Fehlstelle, level);
    s.Graphics.DrawAtom(s.BackBitmap.Canvas(), x, y, a.Dotierung, a.Fehlstelle, level);
}

QPoint SpriteAt(const TCrystalScene& s, TRealPoint p) {
    return {add(Round(s.CellSize * p.X), s.OriginX), add(Round(s.CellSize * p.Y), s.OriginY)};
}

QPoint FlyingElectronAt(const TCrystalScene& s, const TFading& f, const TFrameControls& c, double v) {
    TRealPoint p{f.Vel.X * v + f.Pos.X, f.Vel.Y * v + f.Pos.Y};
    if (c.SwitchClosed) p.X -= static_cast<double>(c.Voltage) * c.Speed * v * 0.05;
    if (!s.Electrons.Contains(p)) return SpriteAt(s, s.Electrons.Clamp(p));
    std::int32_t x = add(Round((f.Vel.X * v + f.Pos.X) * s.CellSize), s.OriginX);
    if (c.SwitchClosed) x = sub(x, Round(mul(c.Voltage, c.Speed) * v * s.CellSize * 0.05));
    const std::int32_t y = add(Round((f.Vel.Y * v + f.Pos.Y) * s.CellSize), s.OriginY);
    return {x, y};
}

namespace {

// An electron on the crystal's edge sits half over the margin; where the margin
// is narrower than its ball, the ball is moved in just far enough to be seen whole.
// x and y are the sprite's top-left in pixels of scale k; an empty box clamps nothing.
QPoint BallInside(const TCrystalScene& s, QPoint p, QSize paintBox, double k) {
    // Only a crystal with edges keeps its electrons in the picture.
    if (paintBox.isEmpty() || !std::isfinite(s.Electrons.XMax)) return p;
    const TSpriteBox& b = s.Graphics.Geometry().Ball;
    const int x0 = chk::Trunc(-b.L * k), x1 = chk::Trunc((paintBox.width() - b.R) * k);
    const int y0 = chk::Trunc(-b.T * k), y1 = chk::Trunc((paintBox.height() - b.B) * k);
    return {x1 >= x0 ? std::clamp(p.x(), x0, x1) : p.x(), y1 >= y0 ? std::clamp(p.y(), y0, y1) : p.y()};
}

// FadingZeichnen; with retire an ending effect is retired, for the frame's one sweep.
void DrawOrEndFading(TCrystalScene& s, const TFrameControls& c, int index, double nowMs, bool retire,
                     QSize paintBox = {}) {
    const TFading& f = s.Fadings.Items(index);
    const QPoint at = SpriteAt(s, f.Pos);
    const double t = FadeProgress(f.StartTime, nowMs, c.Speed);
    if (t > 1) {
        EndFading(
            s.Fadings, index, s.Elektronen,
            [&s](std::int32_t col, std::int32_t row) { ZelleZeichnen(s, col, row, true); }, retire, s.Electrons,
            c.SwitchClosed ? -static_cast<double>(c.Voltage) * c.Speed * 0.05 : 0.0);
        return;
    }
    // A picture that stands still must be countable: an effect shows its carriers
    // as they are counted from its first moment on. A breaking bond is a red atom
    // with its hole and a blue electron beside it, which then flies off; a
    // recombination is the complete atom with a yellow flash on the filled bond,
    // which fades to the bond's green and is no carrier.
    TCanvas& frame = s.FrameBitmap.Canvas();
    const int d = f.Atom->Dotierung, h = f.Atom->Fehlstelle;
    switch (f.Kind) {
        case fkCaptureElectron:
            s.Graphics.DrawFlash(frame, at.x(), at.y(), 1 - t);
            break;
        case fkCaptureAtom:
            s.Graphics.DrawAtom(frame, at.x(), at.y(), d, h, h >= 0 ? 1.0 : 0.0);
            break;
        case fkBreakElectron: {
            const double u = 2 * t;
            const QPoint p = u <= 1 ? at : BallInside(s, FlyingElectronAt(s, f, c, u - 1), paintBox, 1);
            s.Graphics.DrawElectron(frame, p.x(), p.y(), 0, 1.0);
            break;
        }
        case fkBreakAtom:
            s.Graphics.DrawAtom(frame, at.x(), at.y(), d, h, h >= 0 ? 1.0 : 0.0);
            break;
        default:
            break;
    }
}

// Takes the effects that ended out of the list when the frame is done, also when it failed.
class TSweepAtEnd {
public:
    explicit TSweepAtEnd(TFadings& f) : f_(f) {}
    ~TSweepAtEnd() { f_.Sweep(); }
    TSweepAtEnd(const TSweepAtEnd&) = delete;
    TSweepAtEnd& operator=(const TSweepAtEnd&) = delete;

private:
    TFadings& f_;
};

}  // namespace

void FadingZeichnen(TCrystalScene& s, const TFrameControls& c, int index, double nowMs) {
    DrawOrEndFading(s, c, index, nowMs, false);
}

void ComposeFrame(TCrystalScene& s, const TFrameControls& c, double nowMs, QSize paintBox) {
    // Only the part the paint box shows is ever copied to the screen.
    const int w = std::min(paintBox.width(), s.BackBitmap.Width());
    const int h = std::min(paintBox.height(), s.BackBitmap.Height());
    const TCanvas& frame = s.FrameBitmap.Canvas();
    const double k = frame.Scale();
    if (w > 0 && h > 0) {
        if (w == s.BackBitmap.Width() && h == s.BackBitmap.Height())
            StampCopy(s.FrameBitmap.Image(), 0, 0, s.BackBitmap.Image());
        else
            BlitRop(s.FrameBitmap.Image(), 0, 0, s.BackBitmap.Image(), TCopyMode::SrcCopy, QRect(0, 0, frame.Dev(w), frame.Dev(h)));
    }
    {
        // Going downwards, an effect that ends leaves the indices still to come alone.
        // An atom effect copies its whole cell, corners included, and a flash is a
        // ball on a bond: the atoms go first, then the flashes, then the electrons
        // leaving their bonds, so that every counted electron stays in sight.
        TSweepAtEnd sweep(s.Fadings);
        const auto layer = [](TFadingKind k) {
            return k == fkCaptureAtom || k == fkBreakAtom ? 0 : k == fkCaptureElectron ? 1 : 2;
        };
        for (const int drawn : {0, 1, 2})
            for (int i = s.Fadings.Count() - 1; i >= 0; --i) {
                const TFading& f = s.Fadings.Items(i);
                if (f.Retired || layer(f.Kind) != drawn) continue;
                DrawOrEndFading(s, c, i, nowMs, true, paintBox);
            }
    }
    if (s.Elektronen.Count() == 0) return;
    // Every free electron has the same picture: look it up once.
    TMaskedStamper electron = s.Graphics.ElectronStamper(s.FrameBitmap.Canvas(), 0, 1.0);
    // Placed in device pixels: at a scale above 1 an electron lands between the logical pixels.
    const double cs = s.CellSize;
    // On a large frame the electrons land on memory the copy has long left: fetch a
    // few electrons ahead so that their rows arrive while earlier ones are stamped.
    constexpr int kAhead = 8;
    for (int i = s.Elektronen.Count() - 1; i >= 0; --i) {
        if (i >= kAhead) {
            const TRealPoint q = s.Elektronen.Items(i - kAhead).Pos;
            const double qx = (q.X * cs + s.OriginX) * k, qy = (q.Y * cs + s.OriginY) * k;
            if (std::abs(qx) < 1e9 && std::abs(qy) < 1e9) electron.Prefetch(static_cast<int>(qx), static_cast<int>(qy));
        }
        const TRealPoint p = s.Elektronen.Items(i).Pos;
        const QPoint at = BallInside(
            s, {chk::Trunc((p.X * cs + s.OriginX) * k), chk::Trunc((p.Y * cs + s.OriginY) * k)}, paintBox, k);
        electron.At(at.x(), at.y());
    }
}

bool TShownFrame::Unchanged(const TCrystalScene& s, QSize paintBox, std::uint64_t cellsDrawn) const {
    if (!valid_ || hadEffects_ || s.Fadings.Count() != 0) return false;
    if (paintBox != paintBox_ || cellsDrawn != cellsDrawn_) return false;
    if (s.CellSize != cellSize_ || s.OriginX != originX_ || s.OriginY != originY_) return false;
    const int n = s.Elektronen.Count();
    if (n != static_cast<int>(electrons_.size())) return false;
    for (int i = 0; i < n; ++i) {
        const TRealPoint& p = s.Elektronen.Items(i).Pos;
        const TRealPoint& q = electrons_[static_cast<std::size_t>(i)];
        if (p.X != q.X || p.Y != q.Y) return false;
    }
    return true;
}

void TShownFrame::Remember(const TCrystalScene& s, QSize paintBox, std::uint64_t cellsDrawn, bool hadEffects) {
    valid_ = true;
    hadEffects_ = hadEffects;
    paintBox_ = paintBox;
    cellsDrawn_ = cellsDrawn;
    cellSize_ = s.CellSize;
    originX_ = s.OriginX;
    originY_ = s.OriginY;
    const int n = s.Elektronen.Count();
    electrons_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) electrons_[static_cast<std::size_t>(i)] = s.Elektronen.Items(i).Pos;
}

std::int32_t NextDrawInterval(std::int32_t drawTime, double elapsedMs) {
    return Max(1, Round(drawTime - elapsedMs));
}

}  // namespace trelvano
