// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's numbered cursors and the pause that lets pending messages run.
#include "Controls.h"

#include <QApplication>
#include <QDateTime>
#include <map>

namespace trelvano {

static std::map<int, QCursor>& CursorTable() {
    static std::map<int, QCursor> table;
    return table;
}

void RegisterCursor(int slot, const QCursor& c) { CursorTable()[slot] = c; }

QCursor CursorFor(int slot) {
    auto it = CursorTable().find(slot);
    return it == CursorTable().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

// ---------------------------------------------------------------- message pause

bool TQtMessagePause::Pause() {
    // Ticks call this once per electron and the hole sweep once per cell; reading
    // the clock costs more than a cell's visit, so between rounds only every 32nd
    // call looks (a few microseconds of work, far below the millisecond).
    static unsigned calls = 0;
    if (last_ > -1e300 && (++calls & 31u) != 0) return false;
    const double now = GlobalClock().NowMs();
    if (now - last_ < 1.0) return false;
    QCoreApplication::processEvents();
    last_ = GlobalClock().NowMs();
    return true;
}

TQtMessagePause& GlobalMessagePause() {
    static TQtMessagePause pause;
    return pause;
}

}  // namespace trelvano
