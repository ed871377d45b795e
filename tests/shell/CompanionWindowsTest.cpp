// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal's measurements and band model open beside it, never over it, and
// their titles name the crystal they belong to.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "BandWindow.h"
#include "CrystalTicks.h"
#include "HL.h"
#include "LanguageFixture.h"
#include "Messwerte.h"
#include "MouseEditing.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

THalbleiterForm* NewCrystal(TTestFrame& fr) {
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    return dynamic_cast<THalbleiterForm*>(fr.Active());
}

// Opens the crystal's companions named in which: 'm' measurements, 'b' band model.
void OpenCompanions(THalbleiterForm* hl, const std::string& which) {
    for (const char c : which) {
        (c == 'm' ? hl->MesswerteItem : hl->BaendermodellItem)->trigger();
        SettleEvents();
    }
}

std::string Name(const QMdiSubWindow* sub) { return ShownTitle(sub).toStdString(); }

// Every window is shown in full: inside the client area, at its normal state, and
// covered by none of the others.
void ExpectAllInView(TTestFrame& fr) {
    const QRect area = fr.f.MdiArea->viewport()->rect();
    const QList<QMdiSubWindow*> subs = fr.Subs();
    for (int i = 0; i < subs.size(); ++i) {
        EXPECT_TRUE(subs[i]->isVisible()) << Name(subs[i]);
        EXPECT_FALSE(subs[i]->isMaximized()) << Name(subs[i]);
        EXPECT_TRUE(area.contains(subs[i]->geometry())) << Name(subs[i]);
        for (int j = i + 1; j < subs.size(); ++j)
            EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry())) << Name(subs[i]) << " / " << Name(subs[j]);
    }
}

// The test screen holds a frame of at most 800 x 800: its client area is 800 wide and
// between 600 and 774 high.
TEST(CompanionWindows, FromAMaximizedCrystalTheyShareTheAreaAndKeepSharingItAsTheFrameChangesSize) {
    for (const std::string which : {"m", "b", "mb", "bm"}) {
        SCOPED_TRACE(which);
        TTestFrame fr(QSize(800, 700));
        THalbleiterForm* hl = NewCrystal(fr);
        ASSERT_NE(hl, nullptr);
        ASSERT_TRUE(SubOf(hl)->isMaximized());
        OpenCompanions(hl, which);
        ASSERT_EQ(fr.Subs().size(), qsizetype(1 + which.size()));
        // Side by side they fill the area between them, none over another.
        ExpectAllInView(fr);
        ExpectTiled(fr);
        // The crystal keeps the larger part: it is what the others show something of.
        for (QMdiSubWindow* sub : fr.Subs()) {
            if (sub == SubOf(hl)) continue;
            EXPECT_GT(hl->width() * hl->height(), sub->width() * sub->height()) << Name(sub);
        }

        // Taller and lower: the windows follow the area.
        for (const int height : {800, 640}) {
            SCOPED_TRACE(height);
            const QRect area = fr.f.MdiArea->viewport()->rect();
            fr.f.resize(800, height);
            SettleEvents();
            ASSERT_NE(fr.f.MdiArea->viewport()->rect(), area);
            ExpectAllInView(fr);
            ExpectTiled(fr);
        }
        // A window the user moves ends it: the next change of the frame leaves them where they are.
        SubOf(hl)->move(5, 5);
        SettleEvents();
        std::vector<QRect> before;
        for (QMdiSubWindow* sub : fr.Subs()) before.push_back(sub->geometry());
        fr.f.resize(800, 800);
        SettleEvents();
        for (int i = 0; i < fr.Subs().size(); ++i) EXPECT_EQ(fr.Subs()[i]->geometry(), before[std::size_t(i)]);
    }
}

TEST(CompanionWindows, BesideACrystalAtItsNormalSizeTheyOpenAtTheirsWhereThereIsRoom) {
    const struct {
        const char* what;
        QRect crystal;  // the crystal's window in the 800 x 774 area
        const char* which;
        bool normalSizes;  // the companions at their normal sizes, the crystal where it was
    } cases[] = {
        {"room on the right", QRect(0, 0, 220, 400), "b", true},
        {"room below only", QRect(100, 0, 700, 280), "m", true},
        {"room for the first only: they share the area", QRect(0, 0, 220, 280), "mb", false},
        {"no room: they share the area", QRect(6, 10, 788, 588), "m", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestFrame fr(QSize(800, 800));
        THalbleiterForm* hl = NewCrystal(fr);
        ASSERT_NE(hl, nullptr);
        SubOf(hl)->showNormal();
        SubOf(hl)->setGeometry(c.crystal);
        SettleEvents();
        ASSERT_EQ(SubOf(hl)->geometry(), c.crystal);
        OpenCompanions(hl, c.which);
        ExpectAllInView(fr);
        EXPECT_EQ(SubOf(hl)->geometry() == c.crystal, c.normalSizes);
        for (QMdiSubWindow* sub : CompanionsOf(fr.f.MdiArea, SubOf(hl))) {
            auto* w = dynamic_cast<TMdiChild*>(sub->widget());
            EXPECT_EQ(w->size() == w->NormalSize(), c.normalSizes) << Name(sub);
        }
    }
}

TEST(CompanionWindows, AWorkbenchOpenedLaterIsNoCompanionAndLeavesThemAsTheyAre) {
    TTestFrame fr;
    THalbleiterForm* hl = NewCrystal(fr);
    OpenCompanions(hl, "m");
    const QRect crystal = SubOf(hl)->geometry(), measurements = SubOf(hl->Messwerte)->geometry();
    fr.f.NeuDiode->trigger();
    SettleEvents();
    TMdiChild* diode = fr.Active();
    ASSERT_NE(diode, hl);
    EXPECT_EQ(diode->Owner(), nullptr);
    EXPECT_EQ(hl->Messwerte->Owner(), hl);
    EXPECT_EQ(SubOf(hl)->geometry(), crystal);
    EXPECT_EQ(SubOf(hl->Messwerte)->geometry(), measurements);
}

class CompanionTitles : public TLanguageFixture {};

TEST_F(CompanionTitles, NameTheirCrystalAndFollowItsTitle) {
    TTestFrame fr;
    THalbleiterForm* first = NewCrystal(fr);
    OpenCompanions(first, "mb");
    EXPECT_EQ(ShownTitle(SubOf(first->Messwerte)), QStringLiteral("Messwerte – Halbleiter"));
    EXPECT_EQ(ShownTitle(SubOf(first->Baendermodell)), QStringLiteral("Bändermodell – Halbleiter"));

    // Neither the crystal's modified mark nor its pause mark: only its name.
    first->ClickX = first->ClickY = 0;
    first->Mouse->DotierungItemClick(1);
    first->TimeControls->PauseItem->trigger();
    SettleEvents();
    ASSERT_TRUE(ShownTitle(SubOf(first)).contains(QLatin1Char('*')));
    EXPECT_EQ(ShownTitle(SubOf(first->Messwerte)), QStringLiteral("Messwerte – Halbleiter"));

    // Saved under a name, the crystal gives it to them at once, paused as it is.
    QTemporaryDir dir;
    first->Save(dir.filePath(QStringLiteral("Probe [*].hl")));
    EXPECT_EQ(ShownTitle(SubOf(first->Messwerte)), QStringLiteral("Messwerte – Probe [*]"));
    EXPECT_EQ(ShownTitle(SubOf(first->Baendermodell)), QStringLiteral("Bändermodell – Probe [*]"));

    // An example: two crystals, two sets of windows told apart in the window list.
    const QList<QAction*> examples = fr.f.Beispiele1->actions();
    ASSERT_FALSE(examples.isEmpty());
    examples.constFirst()->trigger();
    SettleEvents();
    auto* example = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(example, first);
    OpenCompanions(example, "m");
    EXPECT_EQ(ShownTitle(SubOf(example->Messwerte)), QStringLiteral("Messwerte – 1 Reiner Kristall"));
    emit fr.f.Fenster1->aboutToShow();
    QStringList listed;
    for (QAction* a : fr.f.Fenster1->actions()) listed << a->text().section(QLatin1Char(' '), 1);
    EXPECT_TRUE(listed.contains(QStringLiteral("Messwerte – Probe [*]"))) << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Messwerte – 1 Reiner Kristall")));

    // The language switch renames the word and the example's name alike.
    SetLanguage(TLanguage::English);
    SettleEvents();
    EXPECT_EQ(ShownTitle(SubOf(example->Messwerte)), QStringLiteral("Measurements – 1 Intrinsic crystal"));
    EXPECT_EQ(ShownTitle(SubOf(first->Messwerte)), QStringLiteral("Measurements – Probe [*]"));
    EXPECT_EQ(ShownTitle(SubOf(first->Baendermodell)), QStringLiteral("Band diagram – Probe [*]"));
    THalbleiterForm* fresh = NewCrystal(fr);
    OpenCompanions(fresh, "b");
    EXPECT_EQ(ShownTitle(SubOf(fresh->Baendermodell)), QStringLiteral("Band diagram – Semiconductor"));
}

}  // namespace
}  // namespace trelvano

namespace trelvano {
namespace {

// Opened beside a maximized hot crystal, the measurements make it smaller and cut
// carriers off: their record begins with what the crystal shows after that.
TEST(CompanionWindows, TheMeasurementsRecordBeginsWithTheCrystalAsItIsBesideThem) {
    TTestFrame fr(QSize(800, 700));
    THalbleiterForm* hl = NewCrystal(fr);
    ASSERT_NE(hl, nullptr);
    hl->TBZoom->SetPosition(hl->TBZoom->Min());
    hl->TBZoomChange();
    const TCrystalView& v = hl->View;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; x += 2) BindungAufbrechen(SimWorldOf(*hl), x, v.RowMax, 0);
    const TCarrierCounts before = CountCarriers(hl->CarriersShown());
    OpenCompanions(hl, "m");
    const TCarrierCounts now = CountCarriers(hl->CarriersShown());
    ASSERT_LT(now.Electrons, before.Electrons) << "the crystal got narrower and lost carriers";
    ASSERT_NE(hl->Messwerte, nullptr);
    ASSERT_GE(hl->Messwerte->Record.Count(), 1);
    EXPECT_EQ(hl->Messwerte->Record.At(0).Electrons, now.Electrons);
    EXPECT_EQ(hl->Messwerte->Record.At(0).Holes, now.Holes);
    EXPECT_LT(hl->Messwerte->Record.At(0).TimeS, 0.2);
}

}  // namespace
}  // namespace trelvano
