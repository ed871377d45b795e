#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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

}  // namespace
}  // namespace trelvano
