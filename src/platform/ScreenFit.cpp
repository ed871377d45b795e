// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace trelvano {

QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QSize& minimum, const QRect& available) {
    if (!available.isValid()) return geometry;
    const QRect room = available.marginsRemoved(frame);
    QSize size = geometry.size().boundedTo(room.size()).expandedTo(minimum);
    QRect fitted(geometry.topLeft(), size);
    // Right and bottom first, so that a window larger than the room keeps its top-left in view.
    if (fitted.right() > room.right()) fitted.moveRight(room.right());
    if (fitted.bottom() > room.bottom()) fitted.moveBottom(room.bottom());
    if (fitted.left() < room.left()) fitted.moveLeft(room.left());
    if (fitted.top() < room.top()) fitted.moveTop(room.top());
    return fitted;
}

void FitToScreen(QWidget* window) {
    if (!window || !window->isWindow()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return;
    QScreen* screen = window->screen();
    if (!screen) return;
    // Before the window manager has framed the window its frame is not known; the
    // difference is zero then, and the next showing fits it again.
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect fitted = FittedGeometry(inner, frame, window->minimumSize(), screen->availableGeometry());
    if (fitted.size() != inner.size()) window->resize(fitted.size());
    if (fitted.topLeft() != inner.topLeft()) window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace trelvano
