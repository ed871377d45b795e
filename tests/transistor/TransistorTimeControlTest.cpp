// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A paused transistor window holds its charges, also when it is painted or a
// slider moves, and a single step runs one tick.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstring>

#include "Transistor.h"

namespace trelvano {
namespace {

std::string Bytes(const TElObList& v) {
    std::string s(v.size() * sizeof(TElOb), '\0');
    if (!v.empty()) std::memcpy(s.data(), v.data(), s.size());
    return s;
}

TEST(TransistorTimeControl, PausedChargesStandAndAStepRunsOneTick) {
    TTransistorForm f;
    TRandom random{3};
    f.Random = &random;
    f.resize(700, 520);
    f.show();
    f.TBSpannung1->SetPosition(8);
    f.TBSpannung2->SetPosition(8);
    f.ForceRedraw();
    QTest::qWait(300);
    ASSERT_FALSE(f.ElObList.empty());
    f.TimeControls->PauseItem->trigger();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Transistor (angehalten)"));
    EXPECT_TRUE(f.TimeControls->PauseButton->Down());
    const std::string charges = Bytes(f.ElObList);
    const QImage shown = f.PB->Canvas().Image().copy();
    QTest::qWait(300);
    f.PB->repaint();  // a paint of its own is no tick
    EXPECT_EQ(Bytes(f.ElObList), charges);
    EXPECT_EQ(f.PB->Canvas().Image(), shown);
    // A slider moved while paused shows at once; the charges stay.
    f.TBSpannung2->SetPosition(2);
    f.ForceRedraw();
    EXPECT_EQ(Bytes(f.ElObList), charges);
    EXPECT_NE(f.PB->Canvas().Image(), shown);
    int ticks = 0;
    f.Time.OnTick = [&](const TTimer&) { ++ticks; };
    f.TimeControls->StepItem->trigger();
    EXPECT_EQ(ticks, 1);
    EXPECT_NE(Bytes(f.ElObList), charges);
    f.TimeControls->PauseItem->trigger();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Transistor"));
    QTest::qWait(200);
    EXPECT_GT(ticks, 1);
}

}  // namespace
}  // namespace trelvano
