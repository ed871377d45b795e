// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Names, descriptions and announcements for a screen reader, or for a test
// that listens in its place.
#include "Controls.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

namespace trelvano {

namespace {
std::function<void(QAccessibleEvent&)>& Listener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}
}  // namespace

bool ReaderListens() { return QAccessible::isActive() || Listener(); }
void SetReaderListener(std::function<void(QAccessibleEvent&)> listener) { Listener() = std::move(listener); }

void AnnounceDescription(QObject* o, QString& last, const QString& now) {
    if (!ReaderListens() || now == last) return;
    last = now;
    QAccessibleEvent ev(o, QAccessible::DescriptionChanged);
    AnnounceToReader(ev);
}

void AnnounceToReader(QAccessibleEvent& e) {
    if (Listener())
        Listener()(e);
    else
        QAccessible::updateAccessibility(&e);
}

namespace {

// Focus events wait here until the focus has settled; then one goes on: the last
// one, where it named the control with the focus or a part of it (a contents
// entry, a link), else the control itself. A frame or a window is never named.
class TFocusGate : public QObject {
public:
    TFocusGate() {
        timer_.setSingleShot(true);
        timer_.setInterval(kFocusSettleMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Settle(); });
        // The same control again after the focus was elsewhere (a menu, another
        // window) is news again.
        connect(qApp, &QApplication::focusChanged, this, [this] { moved_ = true; });
    }
    void Note(QAccessibleEvent* e) {
        QAccessibleInterface* named = e->accessibleInterface();
        noted_ = named ? QAccessible::uniqueId(named) : 0;
        timer_.start();
    }
    // Everything but focus goes to the bridge at once, past this gate.
    static void Pass(QAccessibleEvent* e) {
        const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(e);
        QAccessible::installUpdateHandler(mine);
    }

private:
    static bool PartOf(QAccessibleInterface* a, QObject* focus) {
        for (int depth = 0; a && depth < 16; ++depth, a = a->parent())
            if (a->object() == focus) return true;
        return false;
    }

    void Settle() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return;
        QAccessibleInterface* named = noted_ ? QAccessible::accessibleInterface(noted_) : nullptr;
        if (!PartOf(named, focus)) named = QAccessible::queryAccessibleInterface(focus);
        if (!named) return;
        const QAccessible::Id id = QAccessible::uniqueId(named);
        if (id == announced_ && !moved_) return;
        announced_ = id;
        moved_ = false;
        QAccessibleEvent ev(named, QAccessible::Focus);
        if (Listener()) {
            Listener()(ev);
        } else {
            Pass(&ev);
        }
    }

    QTimer timer_;
    QAccessible::Id noted_ = 0, announced_ = 0;
    bool moved_ = false;
};

TFocusGate* g_focusGate = nullptr;

void GateUpdate(QAccessibleEvent* e) {
    if (e->type() == QAccessible::Focus && g_focusGate) {
        g_focusGate->Note(e);
        return;
    }
    TFocusGate::Pass(e);
}

}  // namespace

void SettleFocusEvents() {
    if (g_focusGate || !qApp) return;
    g_focusGate = new TFocusGate;
    g_focusGate->setParent(qApp);
    QAccessible::installUpdateHandler(GateUpdate);
}

void SetAccessible(QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    if (!description.isEmpty()) w->setAccessibleDescription(description);
}

}  // namespace trelvano
