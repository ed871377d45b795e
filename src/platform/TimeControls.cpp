// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeControls.h"
#include "Language.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGestureEvent>
#include <QPainter>
#include <QTapAndHoldGesture>

namespace trelvano {

namespace {


// 16 x 16 glyphs in black on a white key colour, drawn at a device pixel ratio.
QImage Glyph(bool step, double ratio) {
    // The image is sized in device pixels and scaled by side / 16, not by ratio, so the shapes
    // fill the rounded size exactly: ratio 1.3 gives 20.8, hence side 21 and a scale of 1.3125.
    const int side = qRound(16 * ratio);
    QImage g(side, side, QImage::Format_RGB32);
    g.fill(Qt::white);
    QPainter p(&g);
    p.scale(side / 16.0, side / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (step) {
        const QPoint tri[3] = {QPoint(4, 3), QPoint(10, 8), QPoint(4, 13)};
        p.drawPolygon(tri, 3);
        p.drawRect(11, 3, 2, 11);
    } else {
        p.drawRect(4, 3, 3, 11);
        p.drawRect(9, 3, 3, 11);
    }
    p.end();
    // Set only after painting: a painter opened on an image that already carries the ratio would
    // apply it on top of p.scale.
    g.setDevicePixelRatio(ratio);
    return g;
}

}  // namespace

// The window owns this object as its QObject parent; time is only referenced and has to stay valid
// as long as the actions can fire. The buttons and the context menu stay null until AddButtons and
// AddContextMenu are called.
TTimeControls::TTimeControls(TMdiChild* window, TWorkbenchTime& time)
    : QObject(window), window_(window), time_(time) {
    PauseItem = new QAction(Tr("TTimeControls", "&Anhalten"), this);
    PauseItem->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Pause)});
    StepItem = new QAction(Tr("TTimeControls", "Einzel&schritt"), this);
    StepItem->setShortcut(QKeySequence(Qt::Key_F6));
    StepItem->setAutoRepeat(true);
    SlowMenu = new QMenu(Tr("TTimeControls", "&Zeitlupe"), window);
    // An action group is exclusive by default, so checking one speed unchecks the other two.
    auto* group = new QActionGroup(this);
    // The fractions carry a word: a screen reader reads a lone "½" as nothing useful.
    const char* names[3] = {QT_TRANSLATE_NOOP("TTimeControls", "&Normal"), QT_TRANSLATE_NOOP("TTimeControls", "&½ Tempo"),
                            QT_TRANSLATE_NOOP("TTimeControls", "&¼ Tempo")};
    for (int i = 0; i < 3; ++i) {
        SlowItems[i] = SlowMenu->addAction(Tr("TTimeControls", names[i]));
        SlowItems[i]->setCheckable(true);
        group->addAction(SlowItems[i]);
        // Gives 1, 2 and 4 for the three items; SetSlowdown uses the same shift to find the item
        // to check, so the order of names must match.
        const int factor = 1 << i;
        OnTriggered(SlowItems[i], this, [this, factor] { SetSlowdown(factor); });
    }
    SlowItems[0]->setChecked(true);
    OnTriggered(PauseItem, this, [this] { SetPaused(!time_.Paused()); });
    OnTriggered(StepItem, this, [this] { Step(); });
    // A plain QTimer on real time, so it goes on ticking, 20 times a second, while the workbench's
    // own time stands still.
    pausedFrames_.setInterval(50);
    connect(&pausedFrames_, &QTimer::timeout, this, [this] {
        if (OnPausedFrame) Guarded(OnPausedFrame);
    });
}

// The menus share the same action objects, so a text or check mark changed once shows in each of
// them.
void TTimeControls::AddToMenu(QMenu* menu) {
    menu->addSeparator();
    menu->addAction(PauseItem);
    menu->addAction(StepItem);
    menu->addMenu(SlowMenu);
}

void TTimeControls::AddButtons(QWidget* strip, QPoint pos) {
    PauseButton = new TSpeedButton(strip);
    PauseButton->setGeometry(pos.x(), pos.y(), 25, 25);
    PauseButton->GroupIndex = 90;
    PauseButton->AllowAllUp = true;
    PauseButton->SetGlyph([](double r) { return Glyph(false, r); }, 1);
    PauseButton->SetHint(Tr("TTimeControls", "Anhalten/Weiter (F5)"));
    SetAccessible(PauseButton, Tr("TTimeControls", "Anhalten/Weiter"), Tr("TTimeControls", "Anhalten/Weiter (F5)"));
    // The button's own state is the wish here, whereas the menu item inverts time_.Paused(). Both
    // end in Show, which sets the button to what the time reports.
    PauseButton->OnClick = [this] { SetPaused(PauseButton->Down()); };
    StepButton = new TSpeedButton(strip);
    // 32 is the first button's height of 25 plus a gap of 7.
    StepButton->setGeometry(pos.x(), pos.y() + 32, 25, 25);
    StepButton->SetGlyph([](double r) { return Glyph(true, r); }, 1);
    StepButton->SetHint(Tr("TTimeControls", "Einzelschritt (F6)"));
    SetAccessible(StepButton, Tr("TTimeControls", "Einzelschritt"), Tr("TTimeControls", "Einzelschritt (F6)"));
    StepButton->OnClick = [this] { Step(); };
}

void TTimeControls::AddContextMenu(std::initializer_list<QWidget*> holdAreas) {
    ContextMenu = new QMenu(window_);
    ContextMenu->addAction(PauseItem);
    ContextMenu->addAction(StepItem);
    ContextMenu->addMenu(SlowMenu);
    // The filter goes in only after ContextMenu exists, since PopUpContextMenu uses it without a
    // null check.
    window_->installEventFilter(this);
    // Qt makes a context menu event of the Menu key; Shift+F10 is the other key for it.
    ContextMenuKey = new QAction(this);
    ContextMenuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    // Limits the key to focus in this window or its children, so that several open workbenches do
    // not compete for the same shortcut.
    ContextMenuKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window_->addAction(ContextMenuKey);
    OnTriggered(ContextMenuKey, this, [this] {
        // Sent with the Keyboard reason so that it takes the same path through eventFilter as the
        // Menu key. The position given is not read there; sendEvent returns after delivery, so a
        // local event is enough.
        QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(), window_->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(window_, &e);
    });
    for (QWidget* area : holdAreas) {
        area->grabGesture(Qt::TapAndHoldGesture, Qt::DontStartGestureOnChildren);
        area->installEventFilter(this);
    }
}

// Sees the events of the window and of each hold area. The watched test keeps context menu events
// of hold areas out of the first branch; gestures are taken from whichever object delivers them.
bool TTimeControls::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ContextMenu && watched == window_) {
        auto* c = static_cast<QContextMenuEvent*>(e);
        if (c->reason() != QContextMenuEvent::Keyboard) {
            PopUpContextMenu(c->globalPos());
        } else {
            // From the keys: below the control that has the focus, else at the window's corner.
            QWidget* focus = QApplication::focusWidget();
            if (focus && window_->isAncestorOf(focus))
                PopUpContextMenu(focus->mapToGlobal(QPoint(0, focus->height())));
            else
                PopUpContextMenu(window_->mapToGlobal(QPoint(0, 0)));
        }
        c->accept();
        return true;
    }
    if (e->type() == QEvent::Gesture) {
        auto* g = static_cast<QGestureEvent*>(e);
        if (auto* hold = static_cast<QTapAndHoldGesture*>(g->gesture(Qt::TapAndHoldGesture))) {
            // The menu opens only once the hold is complete, but the gesture is accepted in every
            // state: one ignored at its start would be offered to the parent widgets instead.
            if (hold->state() == Qt::GestureFinished) PopUpContextMenu(hold->position().toPoint());
            g->accept(hold);
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

void TTimeControls::PopUpContextMenu(QPoint global) {
    // A further request while the menu is open leaves it where it is.
    if (ContextMenu->isVisible()) return;
    ContextMenu->popup(global);
}

// The time changes first because Show reads the state back from it. Show also calls OnChange, so
// callers need not.
void TTimeControls::SetPaused(bool paused) {
    time_.SetPaused(paused);
    if (paused)
        pausedFrames_.start();
    else
        pausedFrames_.stop();
    Show();
}

void TTimeControls::Step() {
    // Stepping is for a paused time. From a running workbench OnChange is therefore called twice,
    // once through SetPaused and once below, after the time has moved.
    if (!time_.Paused()) SetPaused(true);
    time_.Step(FrameMs());
    if (OnChange) OnChange();
}

void TTimeControls::SetSlowdown(int factor) {
    time_.SetSlowdown(factor);
    // Reads the factor back from the time, so the check mark follows what is in force: at 2, only
    // i = 1 matches.
    for (int i = 0; i < 3; ++i) SlowItems[i]->setChecked((1 << i) == time_.Slowdown());
}

void TTimeControls::Show() {
    const bool paused = time_.Paused();
    PauseItem->setText(paused ? Tr("TTimeControls", "&Weiter") : Tr("TTimeControls", "&Anhalten"));
    if (PauseButton) PauseButton->SetDown(paused);
    // The title may carry a file name: only the mark is added or taken away.
    const QString mark = QLatin1Char(' ') + Tr("TTimeControls", "(angehalten)");
    QString title = window_->windowTitle();
    // Taking off an old mark first makes repeated calls harmless: a paused title ends in one mark,
    // not two.
    if (title.endsWith(mark)) title.chop(mark.size());
    window_->setWindowTitle(paused ? title + mark : title);
    // Called even if nothing changed, so a handler that itself calls Show or SetPaused would
    // recurse without end.
    if (OnChange) OnChange();
}

}  // namespace trelvano
