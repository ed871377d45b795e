// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps top-level windows on their screen: a window laid out in logical pixels
// for a large screen (the help, a dialog) may, at a high display scale, be
// taller or wider than the screen's free area and open with its title bar or
// its buttons out of reach.
#include <QMargins>
#include <QRect>

class QWidget;

namespace trelvano {

// Where a window whose frame (title bar and borders around the client area) is
// frame should go so that all of it lies inside available: the client geometry,
// no larger than available less the frame and no smaller than minimum, moved in
// as little as it must.
QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available);

// Shrinks and moves a top-level window into its screen's available geometry.
// Maximized and full-screen windows are the platform's business and are left alone.
void FitToScreen(QWidget* window);

}  // namespace trelvano
