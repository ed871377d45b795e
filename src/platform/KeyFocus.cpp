// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Tells focus that came by the keyboard from focus that came by a click.
#include "KeyFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>

namespace trelvano {

namespace {
// Whether the user's last input was a key rather than a click or a touch.
class TLastInput : public QObject {
public:
    bool Keys = false;
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::KeyPress) Keys = true;
        if (t == QEvent::MouseButtonPress || t == QEvent::TouchBegin) Keys = false;
        return false;
    }
};

TLastInput& LastInput() {
    // Lives as long as the program; installed with the first control that asks.
    static TLastInput* input = [] {
        auto* i = new TLastInput;
        QCoreApplication::instance()->installEventFilter(i);
        return i;
    }();
    return *input;
}

}  // namespace

void WatchLastInput() { LastInput(); }

bool ByTabKey(const QFocusEvent* e) {
    const bool tab = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    return tab && LastInput().Keys;
}

}  // namespace trelvano
