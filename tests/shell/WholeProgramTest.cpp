// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a teacher uses it: the real main window with every kind of child
// window, opened through the main window's own menus and buttons. One table of
// window kinds, each checked for sizes, repaints at rest, keys and mnemonics.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <set>

#include "WindowKinds.h"

namespace trelvano {
namespace {

// The window and the place of a widget, for messages.
QString Describe(QObject* o) {
    QString path;
    for (; o; o = o->parent()) {
        if (auto* child = dynamic_cast<TMdiChild*>(o)) return child->windowTitle() + path;
        if (auto* w = qobject_cast<QWidget*>(o)) path = QStringLiteral(" > %1,%2").arg(w->x()).arg(w->y()) + path;
    }
    return path;
}

void ExpectNormalSizes(TTestFrame& fr, const char* after) {
    for (QMdiSubWindow* s : fr.Subs()) {
        auto* c = dynamic_cast<TMdiChild*>(s->widget());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->size(), c->DesignSize()) << after << ": " << c->windowTitle().toStdString();
    }
}

TEST(WholeProgram, EveryChildKeepsItsNormalSizeThroughShowCascadeTileAndRestore) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind& kind, TMdiChild* w, TMdiChild*) {
        EXPECT_EQ(w->DesignSize(), kind.DesignSize);
        QMdiSubWindow* sub = SubOf(w);
        ASSERT_NE(sub, nullptr);

        if (TMdiChild* owner = w->Owner()) {
            // First show of a window that belongs to another: beside it, in view, and
            // back there after being maximized.
            const QRect beside = sub->geometry();
            EXPECT_FALSE(beside.intersects(SubOf(owner)->geometry()));
            EXPECT_TRUE(fr.f.MdiArea->viewport()->rect().contains(beside));
            sub->showMaximized();
            sub->showNormal();
            SettleEvents();
            EXPECT_EQ(sub->geometry(), beside);
        } else {
            // First show: over the whole area, or at the design size.
            if (sub->isMaximized())
                EXPECT_EQ(sub->geometry(), fr.f.MdiArea->viewport()->rect());
            else
                EXPECT_EQ(w->size(), kind.DesignSize);
            // Restoring a window that opened maximized gives it its design size, not a bare title bar.
            sub->showNormal();
            SettleEvents();
            EXPECT_EQ(w->size(), kind.DesignSize);
        }

        sub->showMaximized();
        fr.f.berlappend1->trigger();
        SettleEvents();
        ExpectNormalSizes(fr, "cascade");

        fr.f.Nebeneinander1->trigger();
        SettleEvents();
        ExpectTiled(fr);
        // Maximizing and restoring a tiled window gives it its tile back.
        const QRect tile = sub->geometry();
        sub->showMaximized();
        sub->showNormal();
        SettleEvents();
        EXPECT_EQ(sub->geometry(), tile);

        // A tile is no size the user chose: cascading again gives the normal sizes.
        fr.f.berlappend1->trigger();
        SettleEvents();
        ExpectNormalSizes(fr, "tile, then cascade");
    });
}

TEST(WholeProgram, NoPaintBoxPaintsMoreThanAHandfulOfTimesASecondWhileNothingMoves) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind&, TMdiChild*, TMdiChild*) {
        const int kHandful = 5;
        QTest::qWait(300);  // the first frames and exposes
        TPaintCounter counter(fr.f.MdiArea);
        ASSERT_FALSE(counter.Counts().empty());
        QTest::qWait(1000);
        for (const auto& [box, paints] : counter.Counts())
            EXPECT_LE(paints, kHandful) << Describe(box).toStdString();
    });
}

// The Alt+letter of a caption or menu title.
Qt::Key LetterOf(const QKeySequence& mnemonic) { return mnemonic.isEmpty() ? Qt::Key_unknown : mnemonic[0].key(); }

TEST(WholeProgram, AltLettersPressTheActiveWindowsButtonsAndOtherwiseOpenTheMenus) {
    int buttonsPressed = 0;
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild* neighbour) {

        std::set<Qt::Key> buttonLetters;
        std::vector<TSpeedButton*> buttons;
        for (QToolButton* t : w->findChildren<QToolButton*>()) {
            auto* b = dynamic_cast<TSpeedButton*>(t);
            const Qt::Key letter = b ? LetterOf(b->Mnemonic()) : Qt::Key_unknown;
            if (letter == Qt::Key_unknown || !b->isVisible()) continue;
            buttonLetters.insert(letter);
            buttons.push_back(b);
            const bool down = b->Down();
            QTest::keyClick(fr.KeyTarget(), letter, Qt::AltModifier);
            EXPECT_NE(b->Down(), down) << b->text().toStdString();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened for " << b->text().toStdString();
            QTest::keyClick(fr.KeyTarget(), letter, Qt::AltModifier);
            EXPECT_EQ(b->Down(), down) << b->text().toStdString();
            ++buttonsPressed;
        }

        // The menu bar's letters that no button of the active window took still open their menus.
        auto titleLetters = [&] {
            std::multiset<Qt::Key> letters;
            for (QAction* t : fr.f.menuBar()->actions()) letters.insert(LetterOf(QKeySequence::mnemonic(t->text())));
            return letters;
        };
        auto expectMenusOpen = [&](const std::set<Qt::Key>& taken) {
            const std::multiset<Qt::Key> letters = titleLetters();
            for (QAction* title : fr.f.menuBar()->actions()) {
                const Qt::Key letter = LetterOf(QKeySequence::mnemonic(title->text()));
                // Two titles with one letter take turns; that is the menu bar's own business.
                if (letter == Qt::Key_unknown || taken.count(letter) || letters.count(letter) > 1) continue;
                QTest::keyClick(fr.KeyTarget(), letter, Qt::AltModifier);
                QWidget* popup = QApplication::activePopupWidget();
                EXPECT_EQ(popup, title->menu()) << title->text().toStdString();
                fr.ClosePopup();
            }
        };
        expectMenusOpen(buttonLetters);

        // In another window the buttons' letters belong to the menus again.
        fr.f.MdiArea->setActiveSubWindow(SubOf(neighbour));
        SettleEvents();
        std::vector<bool> states;
        for (TSpeedButton* b : buttons) states.push_back(b->Down());
        expectMenusOpen({});
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QTest::keyClick(fr.KeyTarget(), LetterOf(buttons[i]->Mnemonic()), Qt::AltModifier);
            fr.ClosePopup();
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->Down(), states[i]);

        // F10 reaches the menu bar wherever the keys are.
        fr.f.MdiArea->setActiveSubWindow(SubOf(w));
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F10);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, fr.f.Datei1);
        fr.ClosePopup();
    });
    // "&Start!", "d&otiert" and "S&perrrichtung".
    EXPECT_EQ(buttonsPressed, 3);
}

TEST(WholeProgram, FrameKeysGoToTheNextAndPreviousChildAndCloseTheActiveOne) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } moves[] = {
        {Qt::Key_F6, Qt::ControlModifier, 1},
        {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {Qt::Key_F6, Qt::ControlModifier, 1},
        {Qt::Key_F6, Qt::ControlModifier, 1},
    };
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        const QList<QMdiSubWindow*> subs = fr.Subs();
        const int n = static_cast<int>(subs.size());
        ASSERT_GE(n, 2);
        for (const auto& m : moves) {
            const int from = static_cast<int>(subs.indexOf(fr.f.MdiArea->activeSubWindow()));
            ASSERT_GE(from, 0);
            QTest::keyClick(fr.KeyTarget(), m.key, m.modifiers);
            SettleEvents();
            EXPECT_EQ(fr.f.MdiArea->activeSubWindow(), subs[(from + m.step + n) % n])
                << QKeySequence(m.key | m.modifiers).toString().toStdString();
        }

        fr.f.MdiArea->setActiveSubWindow(SubOf(w));
        QPointer<TMdiChild> alive(w);
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F4, Qt::ControlModifier);
        SettleEvents();
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(fr.Subs().size(), n - 1);
    });
}

}  // namespace
}  // namespace trelvano
