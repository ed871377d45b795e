// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The current a class measures: both kinds of carrier go round the closed
// circuit, the current's sign follows the voltage, an open switch moves
// nothing, and worksheet 1's expected answer holds in a run of the example.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "HL.h"
#include "Messwerte.h"
#include "RunningCrystal.h"

namespace trelvano {
namespace {

struct Running : TRunningCrystal {
    Running(std::uint32_t seed, const char* example) : TRunningCrystal(seed, {780, 560}) {
        f.Load(QStringLiteral(TRELVANO_EXAMPLES "/") + QString::fromUtf8(example));
        // Cells of 30 pixels, as a maximized window on a classroom screen has about
        // at the examples' zoom: enough carriers for steady means.
        f.TBZoom->SetPosition(ZoomPositionFor(30, f.TBZoom->Min(), f.TBZoom->Max()));
        f.TBZoomChange();
        f.MesswerteClick();
    }
    void Set(std::int32_t temperature, std::int32_t voltage, bool closed) {
        f.TBTemperatur->SetPosition(temperature);
        f.TBSpannung->SetPosition(voltage);
        f.Frame.SchalterButton->SetDown(closed);
    }
    // Means of the record's rows from fromS seconds on.
    struct Means {
        double Electrons = 0, Holes = 0, Current = 0;
        int Rows = 0, Unequal = 0;
        int Positive = 0, Negative = 0;  // rows with a current of that sign
    };
    Means Since(double fromS) const {
        Means m;
        const TMeasureRecord& r = f.Messwerte->Record;
        for (int i = 0; i < r.Count(); ++i) {
            const TMeasureSample& s = r.At(i);
            if (s.TimeS < fromS) continue;
            m.Electrons += s.Electrons, m.Holes += s.Holes, m.Current += s.Current;
            m.Unequal += s.Electrons != s.Holes;
            m.Positive += s.Current > 0;
            m.Negative += s.Current < 0;
            ++m.Rows;
        }
        if (m.Rows) m.Electrons /= m.Rows, m.Holes /= m.Rows, m.Current /= m.Rows;
        return m;
    }
    double Now() const { return f.Messwerte->Record.At(f.Messwerte->Record.Count() - 1).TimeS; }
    // Mean x of the holes in view, 0 in the middle, -1 and 1 at the ends.
    double HoleBalance() {
        const TCarriersInView v = f.CarriersShown();
        if (v.Holes.empty()) return 0;
        double sum = 0;
        for (const THoleInView& h : v.Holes) sum += h.Col;
        const double mid = (v.ColMin + v.ColMax) / 2.0, half = (v.ColMax - v.ColMin) / 2.0;
        return (sum / double(v.Holes.size()) - mid) / half;
    }
};

bool Verbose() { return std::getenv("TRELVANO_PRINT_MEANS") != nullptr; }

TEST(CircuitCurrent, HolesOfAPDopedCrystalCarryACurrentWhoseSignFollowsTheVoltage) {
    for (const std::uint32_t seed : {3u, 17u}) {
        SCOPED_TRACE(seed);
        Running r(seed, "3 p-dotiert.hl");
        struct Step {
            std::int32_t u;
            bool closed;
        };
        for (const Step s : {Step{6, true}, Step{-6, true}, Step{6, false}, Step{-6, false}}) {
            SCOPED_TRACE(testing::Message() << "U " << s.u << (s.closed ? " closed" : " open"));
            r.Set(0, s.u, s.closed);
            r.Run(10000);
            const double from = r.Now();
            double balance = 0;
            int n = 0;
            r.Run(30000, [&] {
                if (++n % 100 == 0) balance += r.HoleBalance();
            });
            balance /= n / 100;
            const Running::Means m = r.Since(from);
            if (Verbose())
                std::printf("p-doped seed %u U %+d %s: holes %.1f, electrons %.1f, current %.2f (%d+ %d-), balance %.2f\n",
                            seed, s.u, s.closed ? "closed" : "open", m.Holes, m.Electrons, m.Current, m.Positive,
                            m.Negative, balance);
            EXPECT_GE(m.Holes, 5);
            EXPECT_EQ(m.Electrons, 0);  // cold: the holes are all the acceptors'
            // No pile-up at either end: the circuit carries the holes round.
            EXPECT_LT(std::abs(balance), 0.35);
            if (s.closed) {
                EXPECT_GT(m.Current * s.u, 0.02 * m.Holes);
                // Steady: a meter that reads every charge's way along the crystal,
                // not only the charges reaching an end, shows the sign of the voltage
                // nearly all the time.
                EXPECT_GT((s.u > 0 ? m.Positive : m.Negative), m.Rows * 9 / 10);
            } else {
                EXPECT_EQ(m.Current, 0);
            }
        }
    }
}

TEST(CircuitCurrent, WithTheSwitchOpenTheVoltageMovesNoCarrier) {
    Running r(5, "3 p-dotiert.hl");
    r.Set(0, 10, false);
    r.Run(5000);
    // A hole hops at random as before, but no way more than another.
    const std::int64_t before = r.f.Elektronen->CarriedRound;
    const double charge = r.f.Elektronen->Carried;
    double balance = 0;
    int n = 0;
    r.Run(60000, [&] {
        if (++n % 100 == 0) balance += r.HoleBalance();
    });
    EXPECT_LT(std::abs(balance / (n / 100)), 0.2);
    EXPECT_EQ(r.f.Elektronen->CarriedRound, before);  // nothing goes round an open circuit
    EXPECT_EQ(r.f.Elektronen->Carried, charge);
}

TEST(CircuitCurrent, WorksheetOneHoldsInARunOfTheExample) {
    Running r(1234, "1 Reiner Kristall.hl");
    r.Set(0, 5, true);
    std::vector<Running::Means> levels;
    for (const std::int32_t t : {0, 4, 8, 12, 16, 20}) {
        r.f.TBTemperatur->SetPosition(t);
        const double start = r.Now();
        r.Run(30000);
        levels.push_back(r.Since(start + 10));
        const Running::Means& m = levels.back();
        if (Verbose())
            std::printf("level %2d: electrons %.2f, holes %.2f, current %.2f, per carrier %.3f (%d rows)\n", t,
                        m.Electrons, m.Holes, m.Current, m.Electrons ? m.Current / (m.Electrons + m.Holes) : 0.0,
                        m.Rows);
        EXPECT_EQ(m.Unequal, 0) << "level " << t;
    }
    EXPECT_EQ(levels[0].Electrons, 0);
    EXPECT_EQ(levels[0].Current, 0);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].Electrons, levels[i - 1].Electrons) << i;
        EXPECT_GT(levels[i].Current, levels[i - 1].Current) << i;
    }
}

}  // namespace
}  // namespace trelvano
