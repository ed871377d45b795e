// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys every desktop program has: Ctrl+S saves the crystal, Ctrl+P prints the
// active window, Ctrl+W closes it; Ctrl+O stays the crystal's settings.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "HL.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// Drives the frame through its own menu actions and real key clicks, then checks what the windows
// did. The tests that expect a file or print dialog put a lambda in its place, which counts the
// calls and answers at once, so nothing waits for a user. SettleEvents follows each trigger or key
// click before its effect is checked.
TEST(StandardKeys, CtrlSSavesTheCrystalAskingForANameOnlyTheFirstTime) {
    TTestFrame fr;
    QTemporaryDir dir;
    int asked = 0;
    fr.f.SaveDialog1 = [&] {
        ++asked;
        return dir.filePath("k.hl");
    };
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(hl, nullptr);
    QTest::keyClick(fr.KeyTarget(), Qt::Key_S, Qt::ControlModifier);
    SettleEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(hl->DateiName, dir.filePath("k.hl"));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("k.hl")));
    // With the first file gone, the later exists check can only pass if the second Ctrl+S wrote it
    // again.
    QFile::remove(dir.filePath("k.hl"));
    QTest::keyClick(fr.KeyTarget(), Qt::Key_S, Qt::ControlModifier);
    SettleEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("k.hl")));
    // The menu item shows the key.
    EXPECT_EQ(fr.f.Speichern1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // A diode has nothing to save.
    fr.f.NeuDiode->trigger();
    SettleEvents();
    QTest::keyClick(fr.KeyTarget(), Qt::Key_S, Qt::ControlModifier);
    SettleEvents();
    EXPECT_EQ(asked, 1);
}

TEST(StandardKeys, CtrlPPrintsAndCtrlWClosesEveryKindOfWindow) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        int printed = 0;
        // Counts that Ctrl+P got as far as the dialog; the printer it is handed stays untouched.
        fr.f.PrintDialog1 = [&](QPrinter&) {
            ++printed;
            return false;
        };
        QTest::keyClick(fr.KeyTarget(), Qt::Key_P, Qt::ControlModifier);
        SettleEvents();
        EXPECT_EQ(printed, 1);
        // QPointer turns null when its object is destroyed, so this tells a deleted window from a
        // merely hidden one.
        QPointer<TMdiChild> alive(w);
        QTest::keyClick(fr.KeyTarget(), Qt::Key_W, Qt::ControlModifier);
        SettleEvents();
        EXPECT_TRUE(alive.isNull());
    });
}

TEST(StandardKeys, CtrlOStaysTheCrystalsSettings) {
    TTestFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
    ASSERT_NE(hl, nullptr);
    EXPECT_EQ(hl->Einstellungen1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Qt triggers neither of two actions whose shortcuts clash, so a Ctrl+O here could silence the
    // crystal's.
    EXPECT_TRUE(fr.f.Oeffnen1->shortcut().isEmpty());
}

}  // namespace
}  // namespace trelvano
