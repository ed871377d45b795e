// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal edited with the keyboard alone, and with touch: the same lattice
// as the same edits made with the mouse.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointingDevice>
#include <QTest>
#include <memory>
#include <vector>

#include "Cursors.h"
#include "HL.h"
#include "HLAccessible.h"
#include "MouseEditing.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// A crystal window with a 300 x 200 paint box and cells of 100 pixels: columns
// -1..1, rows 0..1, the keyboard cursor starting on atom (0, 0). Its timers are
// stopped and its random source seeded, so that two windows edited alike agree.
struct TCrystal {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    TRandom random{7};
    std::vector<QPoint> popups;

    TCrystal() {
        f->show();
        f->resize(300 + 2 * TCircuitFrame::kSide, 200 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        QCoreApplication::sendPostedEvents();
        f->TBZoom->setValue(f->TBZoom->Max());
        for (TTimer* t : {f->ElektronTimer, f->LueckenTimer, f->DrawTimer}) t->SetEnabled(false);
        f->SetSimulationServices(random, GlobalMessagePause());
        f->Mouse->ShowPopup = [this](QPoint at) { popups.push_back(at); };
    }
    void MotionOff() {
        f->ElektronButton->SetDown(false);
        f->ElektronButtonClick();
    }
    QPoint At(double x, double y) const {
        return {int(std::lround(f->View.OriginX + (x + 0.5) * 100)), int(std::lround(f->View.OriginY + (y + 0.5) * 100))};
    }
    // A pixel of cell (x, y) whose hit code is hit.
    QPoint Hit(int x, int y, std::int32_t hit) const {
        for (int oy = 0; oy < 100; ++oy)
            for (int ox = 0; ox < 100; ++ox)
                if (f->Graphics->HitTest(ox, oy) == hit) return {f->View.OriginX + x * 100 + ox, f->View.OriginY + y * 100 + oy};
        ADD_FAILURE() << "no pixel with hit code " << hit;
        return {};
    }
    void Click(QPoint p) {
        QTest::mouseMove(f->PaintBox1, p);
        QTest::mouseClick(f->PaintBox1, Qt::LeftButton, {}, p);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(f->PaintBox1, k, m); }
    // Doping, charge places and free electrons of every visible atom.
    std::vector<double> Lattice() {
        std::vector<double> s;
        for (int x = -1; x <= 1; ++x)
            for (int y = 0; y <= 1; ++y) {
                TAtom& a = f->Gitter->GetAtom(x, y);
                s.insert(s.end(), {double(a.Dotierung), double(a.Fehlstelle), double(a.Busy)});
            }
        s.push_back(f->Elektronen->Count());
        for (int i = 0; i < f->Elektronen->Count(); ++i)
            s.insert(s.end(), {f->Elektronen->Items(i).Pos.X, f->Elektronen->Items(i).Pos.Y});
        s.push_back(f->Fadings->Count());
        return s;
    }
};

TEST(KeyEditing, DopingAndKnockingOutGiveTheLatticeTheMouseGives) {
    TCrystal mouse, keys;
    // Mouse: a click on a core, then the doping menu's item; a click on a bond electron.
    auto dope = [&](int x, int y, QAction* item) {
        mouse.Click(mouse.Hit(x, y, htCore));
        ASSERT_EQ(mouse.f->ClickX, x);
        item->trigger();
    };
    dope(-1, 0, mouse.f->Mouse->Donator1);
    dope(1, 1, mouse.f->Mouse->Akzeptor1);
    dope(0, 1, mouse.f->Mouse->Donator1);
    dope(0, 1, mouse.f->Mouse->keineDotierung1);
    mouse.Click(mouse.Hit(0, 0, htBondTop));
    mouse.Click(mouse.Hit(1, 0, htBondLeft));
    EXPECT_EQ(mouse.popups.size(), 4u);

    keys.f->PaintBox1->setFocus();
    keys.Key(Qt::Key_Left);  // shows the cursor on (0, 0)
    EXPECT_EQ(keys.f->Mouse->KeyX, 0);
    keys.Key(Qt::Key_Left);
    keys.Key(Qt::Key_D);
    keys.Key(Qt::Key_Right);
    keys.Key(Qt::Key_Right);
    keys.Key(Qt::Key_Down);
    keys.Key(Qt::Key_A);
    keys.Key(Qt::Key_Left);
    keys.Key(Qt::Key_D);
    keys.Key(Qt::Key_K);
    keys.Key(Qt::Key_Up);
    keys.Key(Qt::Key_Up, Qt::ShiftModifier);
    keys.Key(Qt::Key_Right);
    keys.Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(keys.popups.empty());

    EXPECT_EQ(keys.Lattice(), mouse.Lattice());
    EXPECT_EQ(keys.f->Gitter->GetAtom(-1, 0).Dotierung, 1);
    EXPECT_EQ(keys.f->Gitter->GetAtom(1, 1).Dotierung, -1);
    EXPECT_EQ(keys.f->Gitter->GetAtom(0, 0).Fehlstelle, 0);
}

TEST(KeyEditing, EnterOpensTheDopingMenuOnTheCursorsAtom) {
    TCrystal c;
    c.f->PaintBox1->setFocus();
    c.Key(Qt::Key_Right);
    c.Key(Qt::Key_Right);
    c.Key(Qt::Key_Down);
    c.Key(Qt::Key_Return);
    ASSERT_EQ(c.popups.size(), 1u);
    EXPECT_EQ(c.f->PaintBox1->mapFromGlobal(c.popups[0]), c.At(1, 1));
    c.f->Mouse->Akzeptor1->trigger();
    EXPECT_EQ(c.f->Gitter->GetAtom(1, 1).Dotierung, -1);
}

TEST(KeyEditing, CarryingAnElectronIntoAHoleAsTheMouseDragsIt) {
    TCrystal mouse, keys;
    for (TCrystal* c : {&mouse, &keys}) {
        c->MotionOff();
        c->f->Gitter->GetAtom(0, 1).Fehlstelle = 0;  // a hole at (0, 0.65)
        c->f->Elektronen->Add(MakeRealPoint(1, 0), ZeroPoint);
        c->f->Elektronen->Add(MakeRealPoint(-1, 1), ZeroPoint);
    }
    QTest::mousePress(mouse.f->PaintBox1, Qt::LeftButton, {}, mouse.At(1, 0));
    QTest::mouseMove(mouse.f->PaintBox1, mouse.At(1, 1));
    QTest::mouseMove(mouse.f->PaintBox1, mouse.At(0, 1));
    QTest::mouseRelease(mouse.f->PaintBox1, Qt::LeftButton, {}, mouse.At(0, 1));

    keys.f->PaintBox1->setFocus();
    keys.Key(Qt::Key_Right);  // the cursor shows on (0, 0)
    keys.Key(Qt::Key_Right);
    keys.Key(Qt::Key_Space);  // picks up the electron at (1, 0)
    EXPECT_TRUE(keys.f->Mouse->Carrying());
    keys.Key(Qt::Key_Down);
    keys.Key(Qt::Key_Left);
    EXPECT_EQ(keys.f->Elektronen->Items(keys.f->DragIndex).Pos.X, 0);
    keys.Key(Qt::Key_Space);  // puts it down over the hole
    EXPECT_FALSE(keys.f->Mouse->Carrying());

    EXPECT_EQ(keys.Lattice(), mouse.Lattice());
    EXPECT_EQ(keys.f->Elektronen->Count(), 1);
    EXPECT_EQ(keys.f->Gitter->GetAtom(0, 1).Fehlstelle, -1);
}

TEST(KeyEditing, NoElectronIsPickedUpWhileTheElectronsMoveOrNoneIsNear) {
    TCrystal c;
    c.f->Elektronen->Add(MakeRealPoint(1, 0), ZeroPoint);
    c.f->PaintBox1->setFocus();
    c.Key(Qt::Key_Right);
    c.Key(Qt::Key_Right);
    c.Key(Qt::Key_Space);
    EXPECT_FALSE(c.f->Mouse->Carrying());  // motion on
    c.MotionOff();
    c.Key(Qt::Key_Left);
    c.Key(Qt::Key_Left);  // two atoms away
    c.Key(Qt::Key_Space);
    EXPECT_FALSE(c.f->Mouse->Carrying());
    c.Key(Qt::Key_Right);
    c.Key(Qt::Key_Space);
    EXPECT_TRUE(c.f->Mouse->Carrying());
    // Switching the motion on ends the carry: the next arrow moves the cursor alone.
    c.f->ElektronItemClick();
    c.Key(Qt::Key_Down);
    EXPECT_FALSE(c.f->Mouse->Carrying());
    EXPECT_EQ(c.f->DragIndex, -1);
    EXPECT_EQ(c.f->Elektronen->Items(0).Pos.Y, 0);
}

TEST(KeyEditing, TheCursorStaysOnVisibleAtomsAndShowsOnlyOnceTheKeysWereUsed) {
    TCrystal c;
    // Focus and its frame need the window to be the active one.
    c.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.f.get()));
    c.f->PaintBox1->setFocus();
    const QImage before = c.f->PaintBox1->grab().toImage();
    EXPECT_TRUE(c.f->PaintBox1->Marker().isEmpty());
    EXPECT_FALSE(c.f->Mouse->KeyCursorShown());
    c.f->PaintBox1->clearFocus();
    QTest::keyClick(c.f.get(), Qt::Key_Shift);
    c.f->PaintBox1->setFocus(Qt::TabFocusReason);  // Tab is a key too: the cursor shows
    EXPECT_TRUE(c.f->Mouse->KeyCursorShown());
    EXPECT_EQ(c.f->Mouse->KeyX, 0);
    c.f->PaintBox1->clearFocus();
    EXPECT_EQ(c.f->PaintBox1->grab().toImage(), before);  // without the focus no frame
    c.f->PaintBox1->setFocus();
    for (int i = 0; i < 5; ++i) c.Key(Qt::Key_Left);
    for (int i = 0; i < 5; ++i) c.Key(Qt::Key_Down);
    EXPECT_EQ(c.f->Mouse->KeyX, -1);
    EXPECT_EQ(c.f->Mouse->KeyY, 1);
    EXPECT_EQ(c.f->PaintBox1->Marker(), QRect(c.f->View.CellLeft(-1), c.f->View.CellTop(1), 100, 100));
    EXPECT_NE(c.f->PaintBox1->grab().toImage(), before);
    // Keys it does not know go on to the window.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
    QCoreApplication::sendEvent(c.f->PaintBox1, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST(TouchEditing, AFingerDragsAnElectronIntoAHole) {
    TCrystal c;
    c.MotionOff();
    c.f->Gitter->GetAtom(0, 1).Fehlstelle = 0;
    c.f->Elektronen->Add(MakeRealPoint(1, 0), ZeroPoint);
    // The device is the test's: Qt keeps the ones it makes until they are deleted.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();
    QTest::touchEvent(c.f->PaintBox1, screen).press(0, c.At(1, 0));
    QTest::touchEvent(c.f->PaintBox1, screen).move(0, c.At(0.5, 0.5));
    QTest::touchEvent(c.f->PaintBox1, screen).move(0, c.At(0, 0.15));
    QTest::touchEvent(c.f->PaintBox1, screen).release(0, c.At(0, 0.15));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.f->Elektronen->Count(), 0);
    EXPECT_EQ(c.f->Gitter->GetAtom(0, 1).Fehlstelle, -1);
}

TEST(CrystalDescription, NamesTemperatureVoltageSwitchCarriersDopingAndFollowsThem) {
    TCrystal c;
    const QString start = DescribeCrystal(*c.f);
    EXPECT_TRUE(start.contains(QStringLiteral("Temperatur 0 von 20"))) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("Schalter geschlossen"))) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("0 freie Elektronen, 0 Löcher"))) << start.toStdString();
    c.f->ClickX = 1;
    c.f->ClickY = 1;
    c.f->Mouse->DotierungItemClick(-1);
    c.f->TBSpannung->SetPosition(-4);
    c.f->Frame.SchalterButton->SetDown(false);
    const QString now = DescribeCrystal(*c.f);
    for (const char* part : {"Spannung -4", "Schalter offen", "1 Loch ", "0 Donatoren, 1 Akzeptor."})
        EXPECT_TRUE(now.contains(QString::fromUtf8(part))) << part << " in " << now.toStdString();
}

}  // namespace
}  // namespace trelvano
