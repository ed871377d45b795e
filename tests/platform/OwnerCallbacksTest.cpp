// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "OwnerCallbacks.h"

namespace trelvano {
namespace {

// Windows come and go all day, and none of them takes its callbacks back: the
// list may hold the living owners' entries and about as many again, no more.
TEST(OwnerCallbacks, OwnersThatComeAndGoLeaveNoEntriesBehind) {
    TOwnerCallbacks callbacks;
    QObject staying;
    int stayingRan = 0;
    callbacks.Add(&staying, [&] { ++stayingRan; });
    std::size_t most = 0;
    for (int i = 0; i < 5000; ++i) {
        auto window = std::make_unique<QObject>();
        for (int k = 0; k < 3; ++k) callbacks.Add(window.get(), [] {});
        most = std::max(most, callbacks.Size());
    }
    EXPECT_LE(most, 8u);
    callbacks.Run();
    EXPECT_EQ(stayingRan, 1);
    EXPECT_EQ(callbacks.Size(), 1u);
}

TEST(OwnerCallbacks, RunCallsTheLivingInOrderAndSkipsOwnersDestroyedOnTheWay) {
    TOwnerCallbacks callbacks;
    std::vector<std::unique_ptr<QObject>> owners;
    for (int i = 0; i < 4; ++i) owners.push_back(std::make_unique<QObject>());
    std::vector<int> ran;
    callbacks.Add(owners[0].get(), [&] {
        ran.push_back(0);
        owners[2].reset();  // a window closed by another one's change
        callbacks.Add(owners[3].get(), [&] { ran.push_back(30); });
    });
    callbacks.Add(owners[1].get(), [&] { ran.push_back(1); });
    callbacks.Add(owners[2].get(), [&] { ran.push_back(2); });
    callbacks.Add(owners[3].get(), [&] { ran.push_back(3); });
    owners[1].reset();
    callbacks.Run();
    EXPECT_EQ(ran, (std::vector<int>{0, 3}));  // the one added meanwhile runs next time
    ran.clear();
    callbacks.Run();
    EXPECT_EQ(ran, (std::vector<int>{0, 3, 30}));
}

}  // namespace
}  // namespace trelvano
