// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QTest>

#include "Application.h"
#include "HL.h"
#include "Handler.h"
#include "MainForm.h"

namespace trelvano {
namespace {

// Hidden entries are returned too, because actions() holds every action of the bar. The texts keep
// their "&" marks and the order of the bar, so comparing the whole list also catches a missing,
// extra or moved menu.
QStringList MenuTitles(QMainWindow& w) {
    QStringList titles;
    for (QAction* a : w.menuBar()->actions()) titles << a->text();
    return titles;
}

// Each test builds its own Frame, so no window or menu state carries over from one test to the
// next. A QApplication has to exist before one is built, since the form is a widget.
struct Frame {
    TMainForm f;
    Frame() {
        f.resize(1200, 900);
        f.show();
        // Delivers the pending show, resize and layout events, so that visibility and geometry are
        // settled before a test reads them.
        QCoreApplication::processEvents();
    }
    // The destructor body runs before the member f is destroyed, so the child windows get their
    // close while the main form is still whole.
    ~Frame() { f.MdiArea->closeAllSubWindows(); }
    void Idle() {
        // Outside a running event loop processEvents() leaves deferred deletes in the queue, so
        // they are sent explicitly. Without this a window closed with delete-on-close would still
        // exist when the test looks at menus and window lists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST(MainForm, MenusAndItemsAsDesigned) {
    Frame fr;
    TMainForm& f = fr.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Trelvano"));
    EXPECT_EQ(MenuTitles(f), (QStringList{"&Datei", "&Fenster", "&Hilfe"}));
    // Printing is real; like the picture commands it waits for a child window.
    EXPECT_TRUE(f.Drucken1->isVisible());
    EXPECT_FALSE(f.Drucken1->isEnabled());
    EXPECT_TRUE(f.Druckereinrichtung1->isVisible());
    EXPECT_TRUE(f.N2->isVisible());
    // The help opens with F1.
    EXPECT_TRUE(f.Inhalt1->isVisible());
    EXPECT_TRUE(f.Inhalt1->isEnabled());
    EXPECT_EQ(f.Inhalt1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(f.Info1->text(), QStringLiteral("In&fo..."));
    EXPECT_EQ(f.berlappend1->text(), QStringLiteral("&Überlappend"));
    // These commands must have no key at all, so a shortcut added to one of them fails here.
    for (QAction* a : {f.Oeffnen1, f.Speichernunter1, f.Beenden1, f.NeuHalbleiter})
        EXPECT_TRUE(a->shortcut().isEmpty());
    // The keys every desktop program has, where they were free.
    EXPECT_EQ(f.Speichern1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(f.Drucken1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(f.Bildkopieren1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // QRect takes x, y, width and height relative to the parent widget, so this button covers x 52
    // to 192 and y 324 to 352.
    EXPECT_EQ(f.HLBtn->geometry(), QRect(52, 324, 141, 29));
    EXPECT_EQ(f.DiodeBtn->geometry(), QRect(336, 523, 141, 29));
    EXPECT_EQ(f.TransBtn->geometry(), QRect(640, 320, 141, 29));
    // Three pieces mean exactly two line breaks. Both are already part of the beginning checked
    // below, so the third line holds no further break.
    EXPECT_EQ(f.InfoText().split("\r\n").size(), 3);
    // The crystal window's two cursors are in their slots.
    EXPECT_EQ(CursorFor(5).hotSpot(), QPoint(12, 8));
    EXPECT_EQ(CursorFor(7).hotSpot(), QPoint(6, 15));
    EXPECT_TRUE(f.InfoText().startsWith("Trelvano\r\nV1.1 24.1.2003\r\n"));
}

TEST(MainForm, WindowTitlesAreTheCaptionsAlone) {
    // The application has no display name of its own: the desktop platforms
    // append one to every window title ("Einstellungen — Trelvano").
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // Qt falls back to the application name only while no display name is set. Getting "probe"
    // back therefore proves that none was set; an explicit one would be returned instead.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    // The name belongs to the whole process, so it is put back for the tests that follow. EXPECT,
    // unlike ASSERT, lets the test get here even after a failure.
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("Trelvano"));
}

TEST(MainForm, CrystalMenuMergesBetweenFileAndWindowWhileActive) {
    Frame fr;
    TMainForm& f = fr.f;
    THalbleiterForm* hl = f.Halbleiter1Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.ActiveChild(), hl);
    EXPECT_EQ(MenuTitles(f), (QStringList{"&Datei", "Ha&lbleiter", "&Fenster", "&Hilfe"}));
    hl->close();
    // The merged menu is checked only after the closed window's deferred delete and the events
    // that follow it have been handled.
    fr.Idle();
    EXPECT_EQ(MenuTitles(f), (QStringList{"&Datei", "&Fenster", "&Hilfe"}));
}

TEST(MainForm, StartPanelHidesForAChildAndReturnsWhenTheLastCloses) {
    Frame fr;
    TMainForm& f = fr.f;
    EXPECT_TRUE(f.Panel1->isVisible());
    THalbleiterForm* a = f.Halbleiter1Click();
    THalbleiterForm* b = f.Halbleiter1Click();
    EXPECT_NE(a, b);  // every command opens a new window
    EXPECT_EQ(f.MdiArea->subWindowList().size(), 2);
    EXPECT_FALSE(f.Panel1->isVisible());
    a->close();
    fr.Idle();
    // One of the two children is still open, so the panel must stay hidden. Only the step from one
    // window to none brings it back.
    EXPECT_FALSE(f.Panel1->isVisible());
    b->close();
    fr.Idle();
    EXPECT_TRUE(f.MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(f.Panel1->isVisible());
}

TEST(MainForm, StartPanelStaysCentredAndTheClientAtLeast800x600) {
    Frame fr;
    TMainForm& f = fr.f;
    // Deliberately smaller than the 800 x 600 minimum, to show that the client area does not
    // shrink along with the request.
    f.resize(400, 300);
    QCoreApplication::processEvents();
    QWidget* client = f.MdiArea->viewport();
    EXPECT_GE(client->width(), 800);
    EXPECT_GE(client->height(), 600);
    f.resize(1400, 1000);
    QCoreApplication::processEvents();
    // Half of the space left over goes on each side, in whole pixels: a client 1400 wide would put
    // the panel at x = 300.
    EXPECT_EQ(f.Panel1->x(), (client->width() - 800) / 2);
    EXPECT_EQ(f.Panel1->y(), (client->height() - 600) / 2);
}

TEST(MainForm, SaveCommandsNeedAnActiveCrystalWindow) {
    Frame fr;
    TMainForm& f = fr.f;
    // The enabled states of the save commands are read after a call to this handler, so it is
    // called again after every change, here and in the later tests.
    f.Datei1Click();
    EXPECT_FALSE(f.Speichernunter1->isEnabled());
    EXPECT_FALSE(f.Speichern1->isEnabled());
    f.Halbleiter1Click();
    QCoreApplication::processEvents();
    f.Datei1Click();
    // A new crystal window has no file name, so "Speichern" stays off.
    EXPECT_FALSE(f.Speichern1->isEnabled());
}

TEST(MainForm, TransistorOpensANewWindowEachTimeWithoutTheCrystalMenu) {
    Frame fr;
    TMainForm& f = fr.f;
    f.TransBtn->click();
    // The button and the menu entry are two routes to the same command, and each must add a window
    // of its own, hence the count of two.
    f.NeuTransistor->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.MdiArea->subWindowList().size(), 2);
    EXPECT_EQ(MenuTitles(f), (QStringList{"&Datei", "&Fenster", "&Hilfe"}));
    f.Datei1Click();
    EXPECT_FALSE(f.Speichernunter1->isEnabled());
    // A crystal window brings its menu; activating the transistor again takes it away.
    f.Halbleiter1Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(MenuTitles(f).contains("Ha&lbleiter"));
    // subWindowList() is in creation order by default, so first() is the transistor window opened
    // by the button. No events are processed before the next check, so the menu has to change
    // during the activation itself.
    f.MdiArea->setActiveSubWindow(f.MdiArea->subWindowList().first());
    EXPECT_FALSE(MenuTitles(f).contains("Ha&lbleiter"));
}

TEST(MainForm, DiodeOpensANewWindowEachTime) {
    Frame fr;
    TMainForm& f = fr.f;
    f.DiodeBtn->click();
    f.NeuDiode->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.MdiArea->subWindowList().size(), 2);
    EXPECT_FALSE(f.Panel1->isVisible());
}

TEST(MainForm, SaveAsNamesTheWindowOnlyWhenTheSaveWorked) {
    Frame fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    THalbleiterForm* hl = f.Halbleiter1Click();
    QCoreApplication::processEvents();
    // Replaces the file dialog with a fixed answer. The folder "nowhere" does not exist in the
    // fresh temporary directory, so writing there fails.
    f.SaveDialog1 = [&] { return dir.filePath("nowhere/x.hl"); };
    // The counter is compared with its value before the call, so errors counted by earlier tests
    // do not matter.
    const int errors = ErrorBoxCount();
    Guarded([&] { f.Speichernunter1Click(); });
    EXPECT_EQ(ErrorBoxCount(), errors + 1);
    // A failed save must not leave its path behind as the window's name. Speichern1 therefore
    // stays off below, while Speichernunter1 remains available for another try.
    EXPECT_TRUE(hl->DateiName.isEmpty());
    f.Datei1Click();
    EXPECT_TRUE(f.Speichernunter1->isEnabled());
    EXPECT_FALSE(f.Speichern1->isEnabled());

    f.SaveDialog1 = [&] { return dir.filePath("a.hl"); };
    // Called without Guarded, since this save is expected to succeed; an exception escaping here
    // would fail the test.
    f.Speichernunter1Click();
    EXPECT_EQ(hl->DateiName, dir.filePath("a.hl"));
    EXPECT_TRUE(QFile::exists(dir.filePath("a.hl")));
    f.Datei1Click();
    EXPECT_TRUE(f.Speichern1->isEnabled());

    f.SaveDialog1 = [] { return QString(); };  // cancelled: nothing changes
    f.Speichernunter1Click();
    EXPECT_EQ(hl->DateiName, dir.filePath("a.hl"));
}

TEST(MainForm, OpenLoadsIntoANewUnnamedWindow) {
    Frame fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    THalbleiterForm* src = f.Halbleiter1Click();
    QCoreApplication::processEvents();
    // This value and the position set next are the marks looked for after loading, so both must
    // survive the way through the file.
    src->Gitter->GetAtom(1, 0).Dotierung = -1;
    src->TBSpannung->SetPosition(7);
    src->Save(dir.filePath("b.hl"));

    f.OpenDialog1 = [&] { return dir.filePath("b.hl"); };
    f.Oeffnen1Click();
    QCoreApplication::processEvents();
    auto* opened = dynamic_cast<THalbleiterForm*>(f.ActiveChild());
    // ASSERT ends the test here, because the lines below dereference the pointer.
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, src);
    EXPECT_EQ(opened->Gitter->GetAtom(1, 0).Dotierung, -1);
    EXPECT_EQ(opened->TBSpannung->Position(), 7);
    // Loading does not hand the file's path to the window, so Speichern1 stays off until the
    // window has been saved under a name.
    EXPECT_TRUE(opened->DateiName.isEmpty());
    f.Datei1Click();
    EXPECT_FALSE(f.Speichern1->isEnabled());
}

TEST(MainForm, OpeningAMissingFileReportsItAndLeavesNoWindow) {
    Frame fr;
    TMainForm& f = fr.f;
    f.OpenDialog1 = [] { return QStringLiteral("/nonexistent/c.hl"); };
    const int errors = ErrorBoxCount();
    Guarded([&] { f.Oeffnen1Click(); });
    // A window discarded with deleteLater() would still be in the list, so pending deletes are
    // delivered before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ErrorBoxCount(), errors + 1);
    EXPECT_TRUE(LastErrorMessage().contains("/nonexistent/c.hl"));
    EXPECT_EQ(f.MdiArea->subWindowList().size(), 0);
}

TEST(MainForm, WindowMenuListsAndArrangesChildren) {
    Frame fr;
    TMainForm& f = fr.f;
    f.Halbleiter1Click();
    f.Halbleiter1Click();
    QCoreApplication::processEvents();
    // The menu is never really opened, so the signal is sent by hand to let the window list be
    // filled as it would be before showing.
    emit f.Fenster1->aboutToShow();
    int listed = 0;
    for (QAction* a : f.Fenster1->actions())
        if (a->text().contains("Halbleiter")) ++listed;
    EXPECT_EQ(listed, 2);
    f.Nebeneinander1->trigger();
    const auto subs = f.MdiArea->subWindowList();
    // The rectangles are copied, so they still hold the tiled positions after the windows are
    // cascaded and can be compared with the new ones.
    const QRect tiled[] = {subs[0]->geometry(), subs[1]->geometry()};
    EXPECT_FALSE(tiled[0].intersects(tiled[1]));
    f.berlappend1->trigger();
    // Cascaded, the windows overlap, each a step right of and below the one before.
    const QRect a = subs[0]->geometry(), b = subs[1]->geometry();
    EXPECT_NE(a, tiled[0]);
    EXPECT_NE(b, tiled[1]);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_NE(a.topLeft(), b.topLeft());
    // Compares two directions, not distances: an offset of (20, 20) gives true on both sides and
    // passes, (20, -20) gives true and false and fails. The check above rules out equal corners.
    EXPECT_EQ(b.left() - a.left() > 0, b.top() - a.top() > 0);
}

}  // namespace
}  // namespace trelvano
