// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMouseEvent>
#include <QTest>

#include "MdiChild.h"

namespace trelvano {
namespace {

// A window whose handler pauses for pending messages the way the simulation ticks do.
class PausingWindow : public TMdiChild {
public:
    std::vector<int> data = std::vector<int>(1000, 1);
    int rounds = 0;
    bool sawClosing = false;

    // Returns after every round, or as soon as the window is closing.
    void Tick(int maxRounds) {
        Busy busy(this);
        for (int i = 0; i < maxRounds; ++i) {
            QCoreApplication::processEvents();
            if (busy.Gone()) {
                sawClosing = true;
                return;
            }
            data[static_cast<std::size_t>(i) % data.size()] += 1;  // state still alive here
            ++rounds;
        }
    }
};

TEST(MdiChild, CloseDuringAPausedHandlerWaitsUntilTheHandlerReturns) {
    QMdiArea area;
    auto* w = new PausingWindow;
    QPointer<QMdiSubWindow> sub = w->ShowIn(&area);
    QPointer<PausingWindow> alive(w);
    // The close arrives as an event inside the handler's pause.
    QMetaObject::invokeMethod(sub, [sub] { sub->close(); }, Qt::QueuedConnection);
    w->Tick(50);
    ASSERT_TRUE(alive);  // still there when the handler looked
    EXPECT_TRUE(w->sawClosing);
    EXPECT_TRUE(w->Closing());
    // Once the handler has returned, the window goes away.
    (void)QTest::qWaitFor([&] { return alive.isNull(); }, 2000);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(sub.isNull());
}

TEST(MdiChild, NestedHandlersKeepTheWindowUntilTheOutermostReturns) {
    QMdiArea area;
    auto* w = new PausingWindow;
    w->ShowIn(&area);
    QPointer<PausingWindow> alive(w);
    {
        TMdiChild::Busy outer(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(w->Closing());
    }
    (void)QTest::qWaitFor([&] { return alive.isNull(); }, 2000);
    EXPECT_TRUE(alive.isNull());
}

TEST(MdiChild, CloseWithoutARunningHandlerFreesTheWindow) {
    QMdiArea area;
    auto* w = new PausingWindow;
    w->ShowIn(&area);
    QPointer<PausingWindow> alive(w);
    w->close();
    (void)QTest::qWaitFor([&] { return alive.isNull(); }, 2000);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// A child laid out for a design size, as every window of the program is.
class DesignedWindow : public TMdiChild {
public:
    explicit DesignedWindow(QSize design, bool maximized) {
        SetDesignSize(design);
        OpensMaximized = maximized;
    }
};

struct Area {
    QMdiArea area;
    Area() {
        area.resize(1200, 900);
        area.show();
        QCoreApplication::processEvents();
    }
};

TEST(MdiChild, TheNormalSizeIsTheDesignSizeUntilTheUserDragsTheFrame) {
    Area a;
    auto* w = new DesignedWindow(QSize(427, 275), false);
    QMdiSubWindow* sub = w->ShowIn(&a.area);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(427, 275));
    EXPECT_EQ(w->NormalSize(), QSize(427, 275));

    // Resizes the program makes are not the user's.
    a.area.tileSubWindows();
    sub->showMaximized();
    sub->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->NormalSize(), QSize(427, 275));

    // The user drags the bottom-right corner of the frame.
    sub->setGeometry(QRect(QPoint(10, 10), sub->sizeHint()));
    const QSize before = w->size();
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    auto mouse = [sub](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, sub->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(sub, &e);
    };
    // Hovering over the corner picks the resize grip once the frame has taken up its new size.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        mouse(QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        return sub->cursor().shape() == Qt::SizeFDiagCursor;
    }));
    mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, corner + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, corner + QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, corner + QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->size(), before + QSize(60, 40));
    EXPECT_EQ(w->NormalSize(), before + QSize(60, 40));
    EXPECT_EQ(w->DesignSize(), QSize(427, 275));

    // Cascading and restoring keep the size the user gave.
    a.area.cascadeSubWindows();
    EXPECT_EQ(w->size(), before + QSize(60, 40));
    sub->showMaximized();
    a.area.cascadeSubWindows();
    EXPECT_EQ(w->size(), before + QSize(60, 40));
}

TEST(MdiChild, AWindowThatOpensMaximizedRestoresToItsDesignSize) {
    Area a;
    auto* w = new DesignedWindow(QSize(780, 560), true);
    QMdiSubWindow* sub = w->ShowIn(&a.area);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    // One opened beside it is maximized by the area, and restores to its own size too.
    auto* small = new DesignedWindow(QSize(427, 275), false);
    QMdiSubWindow* smallSub = small->ShowIn(&a.area);
    QCoreApplication::processEvents();
    EXPECT_TRUE(smallSub->isMaximized());
    smallSub->showNormal();
    EXPECT_EQ(small->size(), QSize(427, 275));
    sub->showNormal();
    EXPECT_EQ(w->size(), QSize(780, 560));
}

}  // namespace
}  // namespace trelvano
