// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as a whole, for tests that drive it: the real main window, shown and
// active, and a table of every kind of child window, each opened the way a user
// opens it, through the main window's own menu actions and buttons.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <map>
#include <vector>

#include "Diode.h"
#include "HL.h"
#include "MainForm.h"
#include "MdiChild.h"

namespace trelvano {

// Runs the event loop until posted work, deferred deletes included, is done.
inline void SettleEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The main window as the program shows it, active so that its keys work.
struct TTestFrame {
    TMainForm f;
    explicit TTestFrame(QSize size = QSize(1600, 1000)) {
        f.resize(size);
        f.show();
        f.activateWindow();
        (void)QTest::qWaitForWindowActive(&f);
        SettleEvents();
    }
    ~TTestFrame() {
        f.MdiArea->closeAllSubWindows();
        SettleEvents();
    }
    TMdiChild* Active() const { return f.ActiveChild(); }
    QList<QMdiSubWindow*> Subs() const { return f.MdiArea->subWindowList(); }
    // Closes an open menu; the frame is the active window again, as it stays on a desktop.
    void ClosePopup() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        f.activateWindow();
        (void)QTest::qWaitForWindowActive(&f);
        SettleEvents();
    }
    // Where keys typed now arrive.
    QWidget* KeyTarget() {
        QWidget* w = QApplication::focusWidget();
        return w && w->window() == &f ? w : &f;
    }
};

inline QMdiSubWindow* SubOf(TMdiChild* child) { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); }

// The children divide the whole area between them, without overlapping.
inline void ExpectTiled(TTestFrame& fr) {
    const QRect area = fr.f.MdiArea->viewport()->rect();
    const QList<QMdiSubWindow*> subs = fr.Subs();
    qint64 covered = 0;
    for (int i = 0; i < subs.size(); ++i) {
        const QRect g = subs[i]->geometry();
        EXPECT_TRUE(area.contains(g)) << subs[i]->windowTitle().toStdString();
        covered += qint64(g.width()) * g.height();
        for (int j = i + 1; j < subs.size(); ++j) EXPECT_FALSE(g.intersects(subs[j]->geometry()));
    }
    EXPECT_EQ(covered, qint64(area.width()) * area.height());
}

// One kind of child window.
struct TWindowKind {
    const char* Name;
    // Opens the window as a user would and returns it (the active child then).
    std::function<TMdiChild*(TMainForm&)> Open;
    // The client size it is laid out for.
    QSize DesignSize;
};

namespace window_kinds {
inline TMdiChild* Opened(TMainForm& f) {
    SettleEvents();
    return f.ActiveChild();
}
template <typename T>
T* OpenNew(TMainForm& f, QAction* item) {
    item->trigger();
    return dynamic_cast<T*>(Opened(f));
}
}  // namespace window_kinds

// Every kind of child window. The diagram windows are opened from a workbench,
// which stays open beside them.
inline const std::vector<TWindowKind>& WindowKinds() {
    using namespace window_kinds;
    static const std::vector<TWindowKind> kinds = {
        {"crystal", [](TMainForm& f) { return OpenNew<TMdiChild>(f, f.NeuHalbleiter); }, TMdiChild::kWorkbenchSize},
        {"diode", [](TMainForm& f) { return OpenNew<TMdiChild>(f, f.NeuDiode); }, TMdiChild::kWorkbenchSize},
        {"transistor", [](TMainForm& f) { return OpenNew<TMdiChild>(f, f.NeuTransistor); },
         TMdiChild::kWorkbenchSize},
        {"resistivity diagram",
         [](TMainForm& f) -> TMdiChild* {
             auto* hl = OpenNew<THalbleiterForm>(f, f.NeuHalbleiter);
             if (!hl) return nullptr;
             hl->MenuDiagramm->trigger();
             return Opened(f);
         },
         QSize(427, 246 + 29)},
        {"diode characteristic",
         [](TMainForm& f) -> TMdiChild* {
             auto* diode = OpenNew<TDiodeForm>(f, f.NeuDiode);
             if (!diode) return nullptr;
             diode->Kennlinie1->trigger();
             return Opened(f);
         },
         QSize(475, 456 + 29)},
        {"measurements",
         [](TMainForm& f) -> TMdiChild* {
             auto* hl = OpenNew<THalbleiterForm>(f, f.NeuHalbleiter);
             if (!hl) return nullptr;
             hl->MesswerteItem->trigger();
             return Opened(f);
         },
         QSize(620, 460)},
        {"crystal band model",
         [](TMainForm& f) -> TMdiChild* {
             auto* hl = OpenNew<THalbleiterForm>(f, f.NeuHalbleiter);
             if (!hl) return nullptr;
             hl->BaendermodellItem->trigger();
             return Opened(f);
         },
         QSize(560, 420)},
        {"diode band model",
         [](TMainForm& f) -> TMdiChild* {
             auto* diode = OpenNew<TDiodeForm>(f, f.NeuDiode);
             if (!diode) return nullptr;
             diode->BaendermodellItem->trigger();
             return Opened(f);
         },
         QSize(560, 420)},
    };
    return kinds;
}

// Runs check once for every kind of window, each in a frame of its own with a
// second child beside it: a transistor window opened with the title page's button.
inline void ForEachWindowKind(
    const std::function<void(TTestFrame& fr, const TWindowKind& kind, TMdiChild* w, TMdiChild* neighbour)>& check) {
    for (const TWindowKind& kind : WindowKinds()) {
        SCOPED_TRACE(kind.Name);
        TTestFrame fr;
        fr.f.TransBtn->click();
        TMdiChild* neighbour = window_kinds::Opened(fr.f);
        TMdiChild* w = kind.Open(fr.f);
        ASSERT_NE(neighbour, nullptr);
        ASSERT_NE(w, nullptr);
        check(fr, kind, w, neighbour);
    }
}

// Counts the paint events of every paint box under a widget, and with plots
// also those of the measurements' plot.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* root, bool plots = false) {
        // The paint box has no meta-object of its own, so it is told apart by its C++ type.
        for (QWidget* w : root->findChildren<QWidget*>()) {
            QWidget* watched = dynamic_cast<TPaintBox*>(w) ? w : nullptr;
            if (auto* plot = qobject_cast<QAbstractScrollArea*>(w); plot && plots) watched = plot->viewport();
            if (!watched) continue;
            watched->installEventFilter(this);
            counts_[watched] = 0;
        }
    }
    const std::map<QObject*, int>& Counts() const { return counts_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++counts_[o];
        return false;
    }

private:
    std::map<QObject*, int> counts_;
};

}  // namespace trelvano
