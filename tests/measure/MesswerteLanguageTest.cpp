// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window's numbers follow a language switch at once, also while
// its crystal stands and no new sample comes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Language.h"
#include "Messwerte.h"

namespace trelvano {
namespace {

TEST(MesswerteLanguage, TheRatesTakeTheNewDecimalSignWithoutANewSample) {
    TManualClock clock;
    TWorkbenchTime time(clock);
    std::uint64_t generated = 0;
    TMeasureSource source;
    source.Generated = [&] { return generated; };
    TMesswerteForm m(time, source);
    time.SetManualDrive(true);
    for (int i = 0; i < 10; ++i) {  // a few pairs a second
        clock.Advance(100);
        if (i % 3 == 0) ++generated;
        time.RunDue();
    }
    QLabel* rate = m.Values[4];
    const QString german = rate->text();
    ASSERT_TRUE(german.endsWith(QStringLiteral(",0"))) << german.toStdString();
    time.SetPaused(true);
    const int samples = m.Record.Count();
    SetLanguage(TLanguage::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(rate->text(), QString(german).replace(QLatin1Char(','), QLatin1Char('.')));
    SetLanguage(TLanguage::German);
    QCoreApplication::processEvents();
    EXPECT_EQ(rate->text(), german);
    EXPECT_EQ(m.Record.Count(), samples);
}

}  // namespace
}  // namespace trelvano
