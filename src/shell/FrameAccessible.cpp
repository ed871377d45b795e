// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace trelvano {

namespace {

// Qt's own object for the area lists only the child windows; the title page
// with its three buttons lies on the area's viewport and would stay unheard.
class TMdiAreaAccessible : public QAccessibleWidget {
public:
    explicit TMdiAreaAccessible(TMdiArea* area) : QAccessibleWidget(area, QAccessible::LayeredPane) {}
    QList<QWidget*> Children() const {
        auto* area = static_cast<TMdiArea*>(widget());
        QList<QWidget*> out;
        if (area->TitlePage && area->TitlePage->isVisible()) out << area->TitlePage;
        for (QMdiSubWindow* sub : area->subWindowList()) out << sub;
        return out;
    }
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> kids = Children();
        return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return c && c->object() ? int(Children().indexOf(qobject_cast<QWidget*>(c->object()))) : -1;
    }
};

QAccessibleInterface* MdiAreaAccessible(const QString& className, QObject* o) {
    if (className == QLatin1String(TMdiArea::staticMetaObject.className()))
        return new TMdiAreaAccessible(static_cast<TMdiArea*>(o));
    return nullptr;
}

const char* const kLastFocus = "trelvanoLastFocus";

QMdiSubWindow* SubWindowOf(QWidget* w, QMdiArea* area) {
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea() == area) return sub;
    return nullptr;
}

}  // namespace

TMdiArea::TMdiArea(QWidget* parent) : QMdiArea(parent) {
    static const bool factory = (QAccessible::installFactory(MdiAreaAccessible), true);
    (void)factory;
    // Each child window remembers the control that last had the focus in it.
    // It is taken when the focus leaves the window: Qt's own moves on activation
    // must not overwrite it before it is given back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        QMdiSubWindow* sub = SubWindowOf(old, this);
        if (sub && SubWindowOf(now, this) != sub) sub->setProperty(kLastFocus, QVariant::fromValue(QPointer<QWidget>(old)));
    });
    // Coming back, maximized or not, the user finds the control they left. Qt's
    // activation moves the focus on its own, at once and once more later; the
    // control is set back after each.
    connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub) return;
        RestoreFocus(sub);
        QTimer::singleShot(0, sub, [this, sub] { RestoreFocus(sub); });
    });
}

void TMdiArea::RestoreFocus(QMdiSubWindow* sub) {
    if (activeSubWindow() != sub) return;
    auto last = sub->property(kLastFocus).value<QPointer<QWidget>>();
    if (last && last != QApplication::focusWidget() && sub->isAncestorOf(last) && last->isVisible() && last->isEnabled())
        last->setFocus(Qt::OtherFocusReason);
}

void TTitleButton::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}

}  // namespace trelvano
