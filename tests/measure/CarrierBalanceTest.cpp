// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A running crystal window counted as its picture shows it: a pure crystal has
// as many free electrons as holes at every moment, whatever the sliders, the
// switch, the keyboard edits and the pause do; the measurements and the
// description read the same numbers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include "HL.h"
#include "HLAccessible.h"
#include "Messwerte.h"
#include "MouseEditing.h"
#include "RunningCrystal.h"

namespace trelvano {
namespace {

struct Running : TRunningCrystal {
    explicit Running(std::uint32_t seed, QSize size = {600, 460}) : TRunningCrystal(seed, size) { f.MesswerteClick(); }
    void Key(int key, bool shift = false) {
        TShiftState s;
        s.Shift = shift;
        f.Mouse->KeyDown(key, s);
    }
};

TEST(CarrierBalance, APureCrystalShowsAsManyFreeElectronsAsHolesAtEverySample) {
    Running r(2718);
    // Small cells: many carriers, and many of them at the edges.
    r.f.TBZoom->SetPosition(r.f.TBZoom->Min() + 4);
    r.f.TBZoomChange();
    int samples = 0, failures = 0, flyingSeen = 0, edgeSeen = 0;
    std::int64_t most = 0;
    auto check = [&] {
        const TCarriersInView v = r.f.CarriersShown();
        const TCarrierCounts c = CountCarriers(v);
        ++samples;
        most = std::max<std::int64_t>(most, c.Electrons);
        for (const TElectronInView& e : v.Electrons) {
            flyingSeen += e.Flying;
            // Flown out of an edge atom and stopped on the crystal's edge, where it is seen whole.
            edgeSeen += e.Pos.X >= v.ColMax + 0.5 || e.Pos.Y <= v.RowMin - 0.5;
            if (e.Pos.X > v.ColMax + 0.5 || e.Pos.Y < v.RowMin - 0.5) ADD_FAILURE() << "beyond the edge";
        }
        if (c.Electrons != c.Holes && failures++ < 5)
            ADD_FAILURE() << "sample " << samples << ": " << c.Electrons << " electrons, " << c.Holes << " holes";
    };
    // Hot, then with the circuit driven both ways, then with it open.
    r.f.TBTemperatur->SetPosition(20);
    r.Run(20000, check);
    r.f.TBSpannung->SetPosition(5);
    r.Run(20000, check);
    r.f.TBSpannung->SetPosition(-10);
    r.f.TBGeschw->SetPosition(20);
    r.Run(15000, check);
    r.f.Frame.SchalterButton->SetDown(false);
    r.f.TBSpannung->SetPosition(10);
    r.Run(15000, check);
    // Edits by keyboard: bonds knocked out at the right and top edges, so that
    // their electrons fly out of the picture.
    r.f.Frame.SchalterButton->SetDown(true);
    r.f.TBGeschw->SetPosition(6);
    r.f.TBTemperatur->SetPosition(8);
    r.Key(Qt::Key_Right);  // shows the keyboard cursor
    for (int i = 0; i < 40; ++i) r.Key(Qt::Key_Right);
    for (int i = 0; i < 40; ++i) r.Key(Qt::Key_Up);
    for (int i = 0; i < 6; ++i) {
        r.Key(Qt::Key_Right, true);
        r.Key(Qt::Key_Up, true);
        r.Run(700, check);
        r.Key(Qt::Key_Down);
        r.Key(Qt::Key_Left);
    }
    // Paused in the middle of flights: nothing moves, and the counts still agree.
    r.Key(Qt::Key_Right, true);
    r.Run(150, check);
    r.f.TimeControls->SetPaused(true);
    r.Run(3000, check);
    r.f.TimeControls->SetPaused(false);
    // Sizes that cut carriers off and bring cells back, as tiling, cascading,
    // maximizing and restoring do; then a larger window, and cooling down to nothing.
    r.f.TBTemperatur->SetPosition(16);
    for (const QSize size : {QSize(420, 330), QSize(760, 300), QSize(300, 520), QSize(600, 460), QSize(380, 380)}) {
        r.f.resize(size);
        QCoreApplication::sendPostedEvents();
        check();
        r.Run(2500, check);
    }
    r.f.resize(800, 560);
    QCoreApplication::sendPostedEvents();
    r.Run(10000, check);
    r.f.TBTemperatur->SetPosition(0);
    r.Run(20000, check);
    const TCarrierCounts end = CountCarriers(r.f.CarriersShown());
    EXPECT_EQ(failures, 0);
    EXPECT_GT(samples, 10000);
    EXPECT_GT(most, 20);
    EXPECT_GT(flyingSeen, 100);
    EXPECT_GT(edgeSeen, 0);
    EXPECT_LT(end.Electrons, most / 4);
    // The measurements' record agrees row by row.
    const TMesswerteForm& w = *r.f.Messwerte;
    int rowsDiffering = 0;
    for (int i = 0; i < w.Record.Count(); ++i) rowsDiffering += w.Record.At(i).Electrons != w.Record.At(i).Holes;
    EXPECT_EQ(rowsDiffering, 0);
    EXPECT_GT(w.Record.Count(), 1000);
}

TEST(CarrierBalance, ADopedCrystalKeepsElectronsMinusHolesAtTheIonisedDopingsCharge) {
    Running r(31);
    // Donors on the left, acceptors on the right, by the doping menu.
    const TCrystalView& v = r.f.View;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; x += 2) {
        r.f.ClickX = x;
        r.f.ClickY = 0;
        r.f.Mouse->DotierungItemClick(x < 0 ? 1 : -1);
    }
    r.f.TBTemperatur->SetPosition(12);
    r.f.TBSpannung->SetPosition(3);
    int failures = 0;
    r.Run(30000, [&] {
        const TCarriersInView in = r.f.CarriersShown();
        // Each site's charge: a hole or a freed fifth electron +1, an acceptor -1.
        int charge = 0;
        for (std::int32_t x = in.ColMin; x <= in.ColMax; ++x)
            for (std::int32_t y = in.RowMin; y <= in.RowMax; ++y) charge += Ladung(r.f.Gitter->GetAtom(x, y));
        const TCarrierCounts c = CountCarriers(in);
        if (charge != c.Electrons && failures++ < 5)
            ADD_FAILURE() << c.Electrons << " electrons against a charge of " << charge;
        int ionisedDonors = 0;
        for (const TDopantInView& d : in.Donors) ionisedDonors += d.Ionised;
        if (c.Electrons - c.Holes != ionisedDonors - c.Acceptors && failures++ < 5)
            ADD_FAILURE() << c.Electrons << " - " << c.Holes << " against " << ionisedDonors << " - " << c.Acceptors;
    });
    EXPECT_EQ(failures, 0);
}

TEST(CarrierBalance, TheDescriptionAndTheMeasurementsReadTheSameNumbers) {
    Running r(99);
    r.f.TBZoom->SetPosition(r.f.TBZoom->Min() + 4);
    r.f.TBZoomChange();
    r.f.TBTemperatur->SetPosition(20);
    r.Run(3000, [] {});
    const QRegularExpression numbers(QStringLiteral("(\\d+) freies? Elektronen?, (\\d+) L(?:öcher|och)\\b"));
    // Paused at moments between two showings of the numbers: they catch up with the picture.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        r.Run(70, [] {});
        r.f.TimeControls->SetPaused(true);
        r.f.ShowPausedFrame();
        const QString text = DescribeCrystal(r.f);
        const QRegularExpressionMatch m = numbers.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        const TCarrierCounts c = CountCarriers(r.f.CarriersShown());
        EXPECT_EQ(m.captured(1).toInt(), c.Electrons);
        EXPECT_EQ(m.captured(2).toInt(), c.Holes);
        EXPECT_EQ(r.f.Messwerte->Values[0]->text(), m.captured(1));
        EXPECT_EQ(r.f.Messwerte->Values[1]->text(), m.captured(2));
        EXPECT_GT(c.Electrons, 0);
        r.f.TimeControls->SetPaused(false);
    }
}

}  // namespace
}  // namespace trelvano
