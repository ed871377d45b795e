// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "MdiChild.h"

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

// The control that last took the focus by a click, while it keeps it.
class TClickedFocus : public QObject {
public:
    QPointer<QWidget> Widget;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusIn || !o->isWidgetType()) return false;
        const bool click = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        Widget = click ? static_cast<QWidget*>(o) : nullptr;
        return false;
    }
};

TClickedFocus& ClickedFocus() {
    // Lives as long as the program, watching the focus of all its windows.
    static TClickedFocus* clicked = [] {
        auto* c = new TClickedFocus;
        qApp->installEventFilter(c);
        return c;
    }();
    return *clicked;
}

}  // namespace

TMdiArea::TMdiArea(QWidget* parent) : QMdiArea(parent) {
    static const bool factory = (QAccessible::installFactory(MdiAreaAccessible), true);
    (void)factory;
    ClickedFocus();
    // Each child window remembers the control that last had the focus in it,
    // taken as the focus arrives there while the window is active and shown.
    // Qt's own moves do not count: maximized, the window left behind is hidden
    // and its focus slides one control on before it goes; the window arriving
    // gets a first control before it is the active one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QMdiSubWindow* sub = SubWindowOf(now, this);
        if (sub && now != sub && sub == activeSubWindow() && !sub->isHidden())
            sub->setProperty(kLastFocus, QVariant::fromValue(QPointer<QWidget>(now)));
    });
    // Coming back, maximized or not, the user finds the control they left. Qt's
    // activation moves the focus on its own, at once and once more later; the
    // control is set back after each.
    connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { RestoreFocusNowAndLater(sub); });
}

void TMdiArea::RestoreFocusNowAndLater(QMdiSubWindow* sub) {
    if (!sub) return;
    RestoreFocus(sub);
    QTimer::singleShot(0, sub, [this, sub] { RestoreFocus(sub); });
}

void TMdiArea::Arrange(const std::function<void()>& how) {
    how();
    RestoreFocusNowAndLater(activeSubWindow());
}

void TMdiArea::Keep(std::function<void()> layout) {
    kept_ = std::move(layout);
    ApplyKept();
}

void TMdiArea::ApplyKept() {
    arranging_ = true;
    kept_();
    arranging_ = false;
}

void TMdiArea::Tile() {
    sharedBy_ = nullptr;
    Keep([this] { TileChildren(this); });
}

void TMdiArea::OpenBeside(QMdiSubWindow* owner, QMdiSubWindow* companion, bool share) {
    arranging_ = true;
    const bool placed = !share && PlaceBeside(this, owner, companion);
    arranging_ = false;
    sharedBy_ = placed ? nullptr : owner;
    // Placed at their normal sizes, the windows stay where they are until the area
    // no longer holds them; then, as when they share it, they divide it between them.
    Keep([this, o = QPointer<QMdiSubWindow>(owner)] {
        if (!o || (sharedBy_ != o && CompanionsInView(this, o))) return;
        sharedBy_ = o;
        ShareWithCompanions(this, o);
    });
}

void TMdiArea::resizeEvent(QResizeEvent* e) {
    QMdiArea::resizeEvent(e);
    if (kept_) ApplyKept();
}

bool TMdiArea::eventFilter(QObject* watched, QEvent* e) {
    // A window that moves otherwise than by the arrangement ends it (an icon lined up does not).
    if (kept_ && !arranging_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && !sub->isMinimized()) {
            kept_ = nullptr;
            sharedBy_ = nullptr;
        }
    return QMdiArea::eventFilter(watched, e);
}

void TMdiArea::RestoreFocus(QMdiSubWindow* sub) {
    if (activeSubWindow() != sub) return;
    // A click into the window put the focus where the user wants it.
    QWidget* clicked = ClickedFocus().Widget;
    if (clicked && clicked == QApplication::focusWidget() && sub->isAncestorOf(clicked)) {
        sub->setProperty(kLastFocus, QVariant::fromValue(QPointer<QWidget>(clicked)));
        return;
    }
    auto last = sub->property(kLastFocus).value<QPointer<QWidget>>();
    if (last && last != QApplication::focusWidget() && sub->isAncestorOf(last) && last->isVisible() && last->isEnabled())
        last->setFocus(Qt::OtherFocusReason);
}

void TTitleButton::keyPressEvent(QKeyEvent* e) {
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier;
    if (!enter) return QPushButton::keyPressEvent(e);
    animateClick();
}

void TTitleButton::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}

}  // namespace trelvano
