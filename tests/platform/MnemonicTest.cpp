// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Alt with the underlined letter of a speed button's caption clicks it while its
// window is active, ahead of a menu title with the same letter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include "Controls.h"
#include "MdiChild.h"

namespace trelvano {
namespace {

// Sends real Alt+letter key presses to a shown main window and checks whether a speed button or
// the menu answered. Toggle makes buttons that stay down after a click, so Down() records that a
// key arrived; its group number comes from x, which keeps buttons side by side in separate groups.
// Frame puts two MDI children beside a menu title sharing the letter D with a button of the first
// child. Tests choose the active child, call Type, then read the button or MenuOpen. A separate
// test counts the paints of a paint box.
TSpeedButton* Toggle(QWidget* parent, const QString& caption, int x) {
    auto* b = new TSpeedButton(parent);
    b->SetCaption(caption);
    b->GroupIndex = 1 + x;
    b->AllowAllUp = true;
    b->setGeometry(x, 0, 60, 25);
    return b;
}

struct Frame {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QMenu* datei;
    // Members are initialized in declaration order, so both children must stay above the buttons
    // that take them as parent.
    TMdiChild* first = new TMdiChild;
    TMdiChild* second = new TMdiChild;
    TSpeedButton* dotiert = Toggle(first, QStringLiteral("&dotiert"), 0);
    TSpeedButton* hidden = Toggle(first, QStringLiteral("&hidden"), 70);
    TSpeedButton* disabled = Toggle(first, QStringLiteral("&x disabled"), 140);
    TSpeedButton* start = Toggle(second, QStringLiteral("&Start!"), 0);
    QMdiSubWindow* firstSub;
    QMdiSubWindow* secondSub;
    Frame() {
        main.setCentralWidget(area);
        datei = main.menuBar()->addMenu(QStringLiteral("&Datei"));
        datei->addAction(QStringLiteral("&Neu"));
        // An explicit hide before the window is shown keeps the button hidden when its parent
        // appears.
        hidden->hide();
        disabled->setEnabled(false);
        for (TMdiChild* c : {first, second}) {
            c->OpensMaximized = false;
            c->SetDesignSize(QSize(300, 200));
        }
        firstSub = first->ShowIn(area);
        secondSub = second->ShowIn(area);
        main.resize(900, 700);
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    void Type(Qt::Key k) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(target, k, Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    // Closes the popup it finds, so a second call right after returns false and the next key press
    // does not land in the open menu.
    bool MenuOpen() {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup) popup->close();
        return popup == datei;
    }
};

TEST(Mnemonic, TheActiveWindowsButtonWinsOverTheMenuTitle) {
    Frame f;
    EXPECT_EQ(f.dotiert->Mnemonic(), QKeySequence(Qt::ALT | Qt::Key_D));
    f.area->setActiveSubWindow(f.firstSub);
    f.Type(Qt::Key_D);
    EXPECT_TRUE(f.dotiert->Down());
    EXPECT_FALSE(f.MenuOpen());
    f.Type(Qt::Key_D);
    EXPECT_FALSE(f.dotiert->Down());

    // With the other child active the letter opens the menu, and that child's own letter clicks.
    f.area->setActiveSubWindow(f.secondSub);
    f.Type(Qt::Key_D);
    EXPECT_FALSE(f.dotiert->Down());
    EXPECT_TRUE(f.MenuOpen());
    f.Type(Qt::Key_S);
    EXPECT_TRUE(f.start->Down());
}

TEST(Mnemonic, HiddenAndDisabledButtonsTakeNoKeys) {
    Frame f;
    f.area->setActiveSubWindow(f.firstSub);
    f.Type(Qt::Key_H);
    EXPECT_FALSE(f.hidden->Down());
    f.Type(Qt::Key_X);
    EXPECT_FALSE(f.disabled->Down());
    // A caption without "&" has no key.
    auto* plain = new TSpeedButton(f.first);
    plain->SetCaption(QStringLiteral("Diagramm"));
    EXPECT_TRUE(plain->Mnemonic().isEmpty());
}

TEST(PaintBox, AskingForAPaintFromItsOwnPaintPaintsNoMore) {
    QWidget w;
    auto* box = new TPaintBox(&w);
    box->setGeometry(0, 0, 50, 20);
    int paints = 0;
    // Were Invalidate to schedule another paint from in here, the count would keep climbing during
    // the 200 ms wait.
    box->OnPaint = [&] {
        ++paints;
        box->Canvas().FillRect(0, 0, 50, 20);
        box->Invalidate();
    };
    w.show();
    QTest::qWait(200);
    EXPECT_LE(paints, 3);
    // Outside a paint, it asks for one.
    const int before = paints;
    box->Invalidate();
    QTest::qWait(50);
    EXPECT_GT(paints, before);
}

}  // namespace
}  // namespace trelvano
