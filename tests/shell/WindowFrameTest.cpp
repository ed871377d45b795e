// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame as a teacher sees it on a projector: a maximized window stays
// maximized when another closes, a cascade hides no title bar, and a crystal
// window names the file it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "Handler.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// The strip above a child's client area: its title bar with the frame's top edge.
QRect TitleBarOf(QMdiSubWindow* sub) {
    const int clientTop = sub->widget()->mapTo(sub, QPoint(0, 0)).y();
    return QRect(sub->pos(), QSize(sub->width(), clientTop));
}

std::string NameOf(QMdiSubWindow* sub) {
    return sub->windowTitle().toStdString();
}

// The ways a maximized child can be closed, and a kind's own close button where it has one.
enum class TCloseWay { FrameKey, CloseBox, SystemMenu, OwnButton };

QPushButton* OwnCloseButton(TMdiChild* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Schließen")) return b;
    return nullptr;
}

// Closes the window the given way; false when the window offers no such way.
bool CloseBy(TCloseWay way, TTestFrame& fr, TMdiChild* w) {
    QMdiSubWindow* sub = SubOf(w);
    switch (way) {
        case TCloseWay::FrameKey:
            QTest::keyClick(fr.KeyTarget(), Qt::Key_F4, Qt::ControlModifier);
            return true;
        case TCloseWay::CloseBox: {
            // Maximized, the child's buttons sit in the menu bar's corner, the close box rightmost.
            QWidget* buttons = sub->maximizedButtonsWidget();
            if (!buttons || !buttons->isVisible()) {
                ADD_FAILURE() << "no buttons in the menu bar for " << NameOf(sub);
                return false;
            }
            const QPoint closeBox(buttons->width() - buttons->height() / 2, buttons->height() / 2);
            QTest::mouseClick(buttons, Qt::LeftButton, {}, closeBox);
            return true;
        }
        case TCloseWay::SystemMenu: {
            // Its last item closes, whatever language it speaks.
            const QList<QAction*> items = sub->systemMenu()->actions();
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                if ((*it)->isSeparator()) continue;
                (*it)->trigger();
                return true;
            }
            ADD_FAILURE() << "no system menu for " << NameOf(sub);
            return false;
        }
        case TCloseWay::OwnButton:
            if (QPushButton* b = OwnCloseButton(w)) {
                b->click();
                return true;
            }
            return false;
    }
    return false;
}

TEST(WindowFrame, ClosingTheMaximizedActiveChildLeavesTheNextOneMaximizedOverTheWholeArea) {
    const struct {
        TCloseWay way;
        const char* name;
    } ways[] = {{TCloseWay::FrameKey, "Ctrl+F4"},
                {TCloseWay::CloseBox, "close box"},
                {TCloseWay::SystemMenu, "system menu"},
                {TCloseWay::OwnButton, "own close button"}};
    int ownButtons = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ForEachWindowKind([&](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
            QMdiSubWindow* sub = SubOf(w);
            sub->showMaximized();
            SettleEvents();
            ASSERT_EQ(fr.f.MdiArea->activeSubWindow(), sub);
            const int before = static_cast<int>(fr.Subs().size());
            QPointer<TMdiChild> alive(w);
            if (!CloseBy(way.way, fr, w)) return;
            if (way.way == TCloseWay::OwnButton) ++ownButtons;
            SettleEvents();
            ASSERT_TRUE(alive.isNull());
            ASSERT_EQ(fr.Subs().size(), before - 1);

            QMdiSubWindow* next = fr.f.MdiArea->activeSubWindow();
            ASSERT_NE(next, nullptr);
            EXPECT_TRUE(next->isMaximized()) << NameOf(next);
            EXPECT_EQ(next->geometry(), fr.f.MdiArea->viewport()->rect()) << NameOf(next);
            // The maximized child's buttons are in the menu bar, ready for the next close.
            ASSERT_NE(next->maximizedButtonsWidget(), nullptr);
            EXPECT_TRUE(next->maximizedButtonsWidget()->isVisible());
        });
    }
    // The two diagram windows have their own "Schließen".
    EXPECT_EQ(ownButtons, 2);
}

TEST(WindowFrame, ClosingAChildAtItsNormalSizeMaximizesNoOther) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        for (QMdiSubWindow* s : fr.Subs()) s->showNormal();
        fr.f.MdiArea->setActiveSubWindow(SubOf(w));
        SettleEvents();
        QPointer<TMdiChild> alive(w);
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F4, Qt::ControlModifier);
        SettleEvents();
        // The child closed, and none of the others grew to fill the frame.
        EXPECT_TRUE(alive.isNull());
        for (QMdiSubWindow* s : fr.Subs()) EXPECT_FALSE(s->isMaximized()) << NameOf(s);
    });
}

TEST(WindowFrame, ClosingTheMaximizedChildWhileItsHandlerIsPausedStillMaximizesTheNext) {
    TTestFrame fr;
    fr.f.NeuDiode->trigger();
    fr.f.NeuTransistor->trigger();
    SettleEvents();
    TMdiChild* w = fr.Active();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(SubOf(w)->isMaximized());
    QPointer<TMdiChild> alive(w);
    {
        TMdiChild::Busy busy(w);
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F4, Qt::ControlModifier);
        SettleEvents();
        EXPECT_TRUE(busy.Gone());
    }
    SettleEvents();
    EXPECT_TRUE(alive.isNull());
    ASSERT_EQ(fr.Subs().size(), 1);
    EXPECT_TRUE(fr.Subs().front()->isMaximized());
    EXPECT_EQ(fr.f.MdiArea->activeSubWindow(), fr.Subs().front());
}

// One window of every kind, the workbenches the diagrams came from, and a second crystal.
void OpenEveryKind(TTestFrame& fr) {
    for (const TWindowKind& kind : WindowKinds()) ASSERT_NE(kind.Open(fr.f), nullptr) << kind.Name;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
}

// After a cascade: the windows step down in the window list's order with the
// active one last and on top, and no window covers any part of a title bar.
void ExpectCascade(TTestFrame& fr) {
    QMdiArea* area = fr.f.MdiArea;
    QMdiSubWindow* active = area->activeSubWindow();
    ASSERT_NE(active, nullptr);
    QList<QMdiSubWindow*> order = area->subWindowList();
    order.removeOne(active);
    order.append(active);
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.last(), active);
    const QRect client = area->viewport()->rect();
    for (int i = 0; i < order.size(); ++i) {
        QMdiSubWindow* a = order[i];
        EXPECT_FALSE(a->isMaximized()) << NameOf(a);
        const QRect bar = TitleBarOf(a);
        EXPECT_GT(bar.height(), 0) << NameOf(a);
        EXPECT_TRUE(client.contains(bar.topLeft()) &&
                    client.contains(QPoint(bar.left(), bar.bottom())))
            << NameOf(a);
        if (i > 0) {
            EXPECT_GT(a->y(), order[i - 1]->y()) << NameOf(a);
        }
        for (QMdiSubWindow* b : stack.mid(stack.indexOf(a) + 1))
            EXPECT_FALSE(b->geometry().intersects(bar))
                << NameOf(b) << " covers the title bar of " << NameOf(a);
    }
}

TEST(WindowFrame, CascadeKeepsEveryTitleBarInViewWithTheActiveWindowOnTop) {
    TTestFrame fr;
    OpenEveryKind(fr);
    // Every kind, the workbenches the diagrams, measurements and band models came from, and a second crystal.
    ASSERT_EQ(fr.Subs().size(), 14);
    ASSERT_TRUE(fr.f.MdiArea->activeSubWindow()->isMaximized());
    fr.f.berlappend1->trigger();
    SettleEvents();
    {
        SCOPED_TRACE("from maximized");
        ExpectCascade(fr);
    }

    // Each window once active: it comes last, over the others.
    for (QMdiSubWindow* sub : fr.Subs()) {
        SCOPED_TRACE(NameOf(sub));
        fr.f.MdiArea->setActiveSubWindow(sub);
        fr.f.berlappend1->trigger();
        SettleEvents();
        EXPECT_EQ(fr.f.MdiArea->activeSubWindow(), sub);
        ExpectCascade(fr);
    }

    // After tiling, and in the smallest frame.
    fr.f.Nebeneinander1->trigger();
    fr.f.berlappend1->trigger();
    SettleEvents();
    {
        SCOPED_TRACE("from tiled");
        ExpectCascade(fr);
    }
    fr.f.resize(100, 100);
    SettleEvents();
    fr.f.berlappend1->trigger();
    SettleEvents();
    {
        SCOPED_TRACE("smallest frame");
        ExpectCascade(fr);
    }
}

// Many windows on a projector's small screen: tiling them makes the tiles smaller, it
// does not stretch the frame beyond the screen (nor, where the desktop keeps the
// frame's size, spill the tiles past the area's edge behind scroll bars). Tiled
// windows are tiled again when the frame changes size, as Qt's own tiling does.
TEST(WindowFrame, TileDividesTheAreaAsItIsHoweverManyWindowsAreOpen) {
    for (const int extra : {0, 6}) {
        SCOPED_TRACE(std::to_string(extra) + " more crystal windows");
        TTestFrame fr(QSize(1024, 768));
        OpenEveryKind(fr);
        for (int i = 0; i < extra; ++i) fr.f.NeuHalbleiter->trigger();
        SettleEvents();
        const QSize frame = fr.f.size();
        fr.f.Nebeneinander1->trigger();
        SettleEvents();
        EXPECT_EQ(fr.f.size(), frame);
        EXPECT_EQ(fr.f.MdiArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(fr.f.MdiArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        ExpectTiled(fr);
        // The tiles follow the frame when it changes size, until a window is moved.
        fr.f.resize(frame + QSize(150, 100));
        SettleEvents();
        ExpectTiled(fr);
        fr.Subs().constFirst()->move(10, 10);
        const QRect moved = fr.Subs().constLast()->geometry();
        fr.f.resize(frame);
        SettleEvents();
        EXPECT_EQ(fr.Subs().constLast()->geometry(), moved);
    }
}

TEST(WindowFrame, CascadeLeavesMinimizedWindowsWhereTheyAre) {
    TTestFrame fr;
    OpenEveryKind(fr);
    // At their normal sizes: in a maximized frame, the area would maximize what it activates.
    fr.f.berlappend1->trigger();
    SettleEvents();
    QMdiSubWindow* minimized = fr.Subs().front();
    minimized->showMinimized();
    fr.f.MdiArea->setActiveSubWindow(fr.Subs().back());
    SettleEvents();
    ASSERT_TRUE(minimized->isMinimized());
    const QRect icon = minimized->geometry();
    fr.f.berlappend1->trigger();
    SettleEvents();
    EXPECT_TRUE(minimized->isMinimized());
    EXPECT_EQ(minimized->geometry(), icon);
    for (QMdiSubWindow* s : fr.Subs()) {
        if (s == minimized) continue;
        const QRect bar = TitleBarOf(s);
        const QList<QMdiSubWindow*> stack = fr.f.MdiArea->subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow* b : stack.mid(stack.indexOf(s) + 1)) {
            if (b != minimized)
                EXPECT_FALSE(b->geometry().intersects(bar)) << NameOf(b) << " over " << NameOf(s);
        }
    }
}

// --- the crystal window's caption names its file ---

struct TFileFrame : TTestFrame {
    QTemporaryDir dir;
    int errors = ErrorBoxCount();
    QString answer;  // what the open and save dialogs return
    TFileFrame() {
        f.OpenDialog1 = [this] { return answer; };
        f.SaveDialog1 = [this] { return answer; };
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    int NewErrors() const { return ErrorBoxCount() - errors; }
    THalbleiterForm* Crystal() const { return dynamic_cast<THalbleiterForm*>(f.ActiveChild()); }
    // The texts of the window list, as "&Fenster" shows them.
    QStringList WindowList() {
        emit f.Fenster1->aboutToShow();
        QStringList texts;
        bool afterSeparator = false;
        for (QAction* a : f.Fenster1->actions()) {
            if (a->isSeparator()) {
                afterSeparator = true;
            } else if (afterSeparator) {
                texts << a->text();
            }
        }
        return texts;
    }
    void SaveUnder(const QString& name) {
        answer = name;
        f.Speichernunter1->trigger();
        SettleEvents();
    }
    void Open(const QString& name) {
        answer = name;
        f.Oeffnen1->trigger();
        SettleEvents();
    }
    bool SaveEnabled() {
        emit f.Datei1->aboutToShow();
        return f.Speichern1->isEnabled();
    }
};

TEST(WindowFrame, ACrystalWindowNamesTheFileItWasOpenedFromOrSavedTo) {
    TFileFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    THalbleiterForm* first = fr.Crystal();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShownTitle(first), QStringLiteral("Halbleiter"));
    EXPECT_EQ(fr.WindowList(), QStringList{QStringLiteral("&1 Halbleiter")});

    fr.SaveUnder(fr.Path(QStringLiteral("n-dotiert.hl")));
    EXPECT_EQ(fr.NewErrors(), 0);
    EXPECT_EQ(ShownTitle(first), QStringLiteral("Halbleiter - n-dotiert"));
    EXPECT_EQ(first->DateiName, fr.Path(QStringLiteral("n-dotiert.hl")));
    // Maximized, the frame's title carries the child's.
    ASSERT_TRUE(SubOf(first)->isMaximized());
    EXPECT_TRUE(ShownTitle(&fr.f).contains(QStringLiteral("[Halbleiter - n-dotiert]")))
        << ShownTitle(&fr.f).toStdString();

    // Opened from a file: named after it, but still saved under a new name first.
    fr.Open(fr.Path(QStringLiteral("n-dotiert.hl")));
    THalbleiterForm* second = fr.Crystal();
    ASSERT_NE(second, first);
    EXPECT_EQ(fr.NewErrors(), 0);
    EXPECT_EQ(ShownTitle(second), QStringLiteral("Halbleiter - n-dotiert"));
    EXPECT_TRUE(second->DateiName.isEmpty());
    EXPECT_FALSE(fr.SaveEnabled());

    fr.SaveUnder(fr.Path(QStringLiteral("p-dotiert.hl")));
    EXPECT_EQ(ShownTitle(second), QStringLiteral("Halbleiter - p-dotiert"));
    EXPECT_TRUE(ShownTitle(&fr.f).contains(QStringLiteral("[Halbleiter - p-dotiert]")));
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    EXPECT_EQ(ShownTitle(fr.Crystal()), QStringLiteral("Halbleiter"));
    EXPECT_EQ(fr.WindowList(), (QStringList{QStringLiteral("&1 Halbleiter - n-dotiert"),
                                            QStringLiteral("&2 Halbleiter - p-dotiert"),
                                            QStringLiteral("&3 Halbleiter")}));

    // A failed save changes neither the caption nor the file name.
    fr.f.MdiArea->setActiveSubWindow(SubOf(second));
    SettleEvents();
    fr.SaveUnder(fr.Path(QStringLiteral("no folder/x.hl")));
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_EQ(ShownTitle(second), QStringLiteral("Halbleiter - p-dotiert"));
    EXPECT_EQ(second->DateiName, fr.Path(QStringLiteral("p-dotiert.hl")));
    EXPECT_TRUE(fr.WindowList().contains(QStringLiteral("&2 Halbleiter - p-dotiert")));
    // "Speichern" under the same name keeps it.
    fr.f.Speichern1->trigger();
    SettleEvents();
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_EQ(ShownTitle(second), QStringLiteral("Halbleiter - p-dotiert"));
}

TEST(WindowFrame, TheCaptionShowsTheFileNameWithoutItsFolderAndOnlyTheCrystalExtension) {
    const struct {
        const char* file;
        const char* caption;
    } cases[] = {
        {"2 n-dotiert.hl", "Halbleiter - 2 n-dotiert"},
        {"Versuch.1.hl", "Halbleiter - Versuch.1"},
        {"GROSS.HL", "Halbleiter - GROSS"},
        {"ohne Endung", "Halbleiter - ohne Endung"},
        {"Kristall.txt", "Halbleiter - Kristall.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TFileFrame fr;
        fr.f.NeuHalbleiter->trigger();
        SettleEvents();
        const QString path = fr.Path(QString::fromUtf8(c.file));
        fr.SaveUnder(path);
        EXPECT_EQ(ShownTitle(fr.Crystal()), QString::fromUtf8(c.caption));
        fr.Open(path);
        EXPECT_EQ(ShownTitle(fr.Crystal()), QString::fromUtf8(c.caption));
        EXPECT_EQ(fr.NewErrors(), 0);
    }
}

TEST(WindowFrame, AnAmpersandInAFileNameIsShownInTheWindowListNotTakenAsAnAltLetter) {
    TFileFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    fr.SaveUnder(fr.Path(QStringLiteral("Ohm & Co.hl")));
    EXPECT_EQ(ShownTitle(fr.Crystal()), QStringLiteral("Halbleiter - Ohm & Co"));
    EXPECT_EQ(fr.WindowList(), QStringList{QStringLiteral("&1 Halbleiter - Ohm && Co")});
}

TEST(WindowFrame, AFileThatCannotBeLoadedLeavesNoWindowAndTheOthersCaptionsAlone) {
    TFileFrame fr;
    fr.f.NeuHalbleiter->trigger();
    SettleEvents();
    THalbleiterForm* open = fr.Crystal();
    ASSERT_NE(open, nullptr);
    fr.Open(fr.Path(QStringLiteral("fehlt.hl")));
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_EQ(fr.f.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(ShownTitle(open), QStringLiteral("Halbleiter"));
}

}  // namespace
}  // namespace trelvano
