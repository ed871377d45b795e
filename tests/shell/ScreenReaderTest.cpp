// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window kind as a screen reader reads it through Qt's accessibility
// interfaces: names that are words, roles that stay, pictures that take the
// focus and describe themselves, changes that are announced, and the focus
// kept when the keys move between windows.
#include <gtest/gtest.h>

#include <utility>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <map>

#include "Diagramm.h"
#include "HLAccessible.h"
#include "MouseEditing.h"
#include "Transistor.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// Roles of objects a user works with or reads, as against mere containers.
bool Interactive(QAccessible::Role r) {
    switch (r) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::Graphic:
        case QAccessible::Chart:
        case QAccessible::Link:
            return true;
        default:
            return false;
    }
}

// A name a reader can say: a word or a number, not a lone sign.
bool IsWord(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Calls visit for every object under root that is shown, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    if (!root || root->state().invisible) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) Walk(root->child(i), visit);
}

std::string Describe(QAccessibleInterface* a) {
    return a->text(QAccessible::Name).toStdString() + " (" +
           (a->object() ? a->object()->metaObject()->className() : "?") + ", role " + std::to_string(a->role()) + ")";
}

TEST(ScreenReader, EveryObjectOfEveryWindowHasAWordForANameARoleThatStaysAndEveryPictureTakesTheFocus) {
    ForEachWindowKind([](TTestFrame&, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(window, nullptr);
        std::map<QObject*, QAccessible::Role> roles;
        int pictures = 0;
        Walk(window, [&](QAccessibleInterface* a) {
            const QString name = a->text(QAccessible::Name);
            // Text that a label shows is its name; an empty label must say what it stands for.
            if (a->role() == QAccessible::StaticText || Interactive(a->role())) {
                EXPECT_TRUE(IsWord(name)) << Describe(a);
            }
            if (!Interactive(a->role())) return;
            roles[a->object()] = a->role();
            if (a->role() == QAccessible::Graphic || a->role() == QAccessible::Chart) {
                ++pictures;
                EXPECT_TRUE(a->state().focusable) << Describe(a);
                EXPECT_TRUE(IsWord(a->text(QAccessible::Description))) << Describe(a);
            }
        });
        EXPECT_GE(pictures, 1);
        // Every button pressed as a reader presses it, twice: the roles stay what they were.
        for (int round = 0; round < 2; ++round)
            Walk(window, [&](QAccessibleInterface* a) {
                if (a->role() != QAccessible::Button || !a->actionInterface() || !a->state().checkable) return;
                a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                SettleEvents();
            });
        Walk(window, [&](QAccessibleInterface* a) {
            if (roles.count(a->object())) EXPECT_EQ(a->role(), roles[a->object()]) << Describe(a);
        });
    });
}

TEST(ScreenReader, AToggleIsAButtonWithAPressedStateFromTheStart) {
    TTestFrame fr;
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    ASSERT_NE(hl, nullptr);
    TSpeedButton* pause = hl->TimeControls->PauseButton;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(pause);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_TRUE(a->state().checkable);
    EXPECT_FALSE(a->state().pressed);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(pause->Down());
    EXPECT_TRUE(a->state().pressed);
    EXPECT_TRUE(a->state().checked);
    EXPECT_EQ(a->role(), QAccessible::Button);
    // A plain button is pressed, not toggled.
    QAccessibleInterface* step = QAccessible::queryAccessibleInterface(hl->TimeControls->StepButton);
    EXPECT_EQ(step->role(), QAccessible::Button);
    EXPECT_FALSE(step->state().checkable);
}

TEST(ScreenReader, TheTitlePageButtonsAreChildrenOfTheClientArea) {
    TTestFrame fr;
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(fr.f.MdiArea);
    ASSERT_NE(area, nullptr);
    std::vector<QObject*> found;
    Walk(area, [&](QAccessibleInterface* a) {
        if (a->role() == QAccessible::Button) found.push_back(a->object());
    });
    for (QObject* b : {static_cast<QObject*>(fr.f.HLBtn), static_cast<QObject*>(fr.f.DiodeBtn),
                       static_cast<QObject*>(fr.f.TransBtn)})
        EXPECT_NE(std::find(found.begin(), found.end(), b), found.end()) << b->objectName().toStdString();
    // With a window open the child windows are there as well.
    fr.f.NeuDiode->trigger();
    SettleEvents();
    bool sub = false;
    for (int i = 0; i < area->childCount(); ++i) sub = sub || qobject_cast<QMdiSubWindow*>(area->child(i)->object());
    EXPECT_TRUE(sub);
}

// Reached by Tab, a title page button opens its window by Enter as by Space.
TEST(ScreenReader, EnterOnATitlePageButtonOpensItsWindow) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        TTestFrame fr;
        fr.f.DiodeBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fr.f.DiodeBtn, key);
        QElapsedTimer t;
        t.start();
        while (!fr.Active() && t.elapsed() < 2000) QTest::qWait(20);
        EXPECT_NE(dynamic_cast<TDiodeForm*>(fr.Active()), nullptr) << QKeySequence(key).toString().toStdString();
    }
}

// Collects the description-change events Qt hands out.
std::vector<QObject*>& DescriptionEvents() {
    static std::vector<QObject*> events;
    return events;
}

struct TListener {
    TListener() {
        DescriptionEvents().clear();
        SetReaderListener([](QAccessibleEvent& e) {
            if (e.type() == QAccessible::DescriptionChanged) DescriptionEvents().push_back(e.object());
        });
    }
    ~TListener() { SetReaderListener(nullptr); }
    static int Count(QObject* o) { return int(std::count(DescriptionEvents().begin(), DescriptionEvents().end(), o)); }
};

TEST(ScreenReader, AHeatedCrystalAnnouncesItsNewDescriptionWithinTwoSeconds) {
    TTestFrame fr;
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    ASSERT_NE(hl, nullptr);
    // The reader asks for the picture before anything changes, as a bridge does on opening.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(hl->PaintBox1);
    ASSERT_NE(a, nullptr);
    TListener listen;
    QTest::qWait(1100);
    const QString cold = a->text(QAccessible::Description);
    DescriptionEvents().clear();
    hl->TBTemperatur->setValue(20);
    // Read at once, the new temperature is there; the event follows within two seconds.
    EXPECT_NE(a->text(QAccessible::Description), cold);
    QElapsedTimer t;
    t.start();
    while (TListener::Count(hl->PaintBox1) == 0 && t.elapsed() < 2000) QTest::qWait(50);
    EXPECT_GE(TListener::Count(hl->PaintBox1), 1);
    // At most once a second while the numbers change.
    DescriptionEvents().clear();
    QTest::qWait(2100);
    EXPECT_LE(TListener::Count(hl->PaintBox1), 3);
    // The indicators say the voltage and the current in words.
    hl->TBSpannung->setValue(5);
    const QString voltage = QAccessible::queryAccessibleInterface(hl->Frame.PBSpannung)->text(QAccessible::Description);
    EXPECT_TRUE(voltage.contains(QStringLiteral("5"))) << voltage.toStdString();
    EXPECT_TRUE(voltage.contains(QStringLiteral("links"))) << voltage.toStdString();
    const QString current = QAccessible::queryAccessibleInterface(hl->Frame.PBStrom)->text(QAccessible::Description);
    EXPECT_TRUE(current.contains(QStringLiteral("fließt"))) << current.toStdString();
    EXPECT_FALSE(current.contains(QStringLiteral("kein"))) << current.toStdString();
}

TEST(ScreenReader, EachKeyOnTheCrystalIsAnnouncedAtOnceWithWhatSitsUnderTheCursor) {
    TTestFrame fr;
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    ASSERT_NE(hl, nullptr);
    hl->ElektronButton->Click();  // the electrons stand still
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(hl->PaintBox1);
    // Opened, the picture claims no cursor that is not drawn.
    EXPECT_FALSE(hl->PaintBox1->MarkerShown());
    EXPECT_FALSE(a->text(QAccessible::Description).contains(QStringLiteral("Tastaturcursor")));
    TListener listen;
    // Reached by the keyboard: a key, then the focus with the Tab reason.
    QTest::keyClick(hl->window(), Qt::Key_Shift);
    hl->PaintBox1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(hl->PaintBox1->MarkerShown());
    const QRegularExpression at(QStringLiteral("Tastaturcursor auf Atom (-?\\d+), (-?\\d+): ([^.]*)\\."));
    auto cursor = [&] { return at.match(a->text(QAccessible::Description)); };
    ASSERT_TRUE(cursor().hasMatch()) << a->text(QAccessible::Description).toStdString();
    const int x = cursor().captured(1).toInt();
    DescriptionEvents().clear();
    QTest::keyClick(hl->PaintBox1, Qt::Key_Right);
    // No second to wait: the new atom, read straight after the key, and announced,
    // first, before the rest of the picture's words that the key did not change.
    EXPECT_EQ(cursor().captured(1).toInt(), x + 1);
    EXPECT_EQ(cursor().capturedStart(), 0) << a->text(QAccessible::Description).toStdString();
    EXPECT_EQ(TListener::Count(hl->PaintBox1), 1);
    // What is there: a donor, charged once its fifth electron has left.
    QTest::keyClick(hl->PaintBox1, Qt::Key_D);
    const QString what = cursor().captured(3);
    EXPECT_TRUE(what.contains(QStringLiteral("Donator"))) << what.toStdString();
    EXPECT_TRUE(what.contains(QStringLiteral("positiv geladen"))) << what.toStdString();
    EXPECT_FALSE(what.contains(QStringLiteral("Elektron"))) << what.toStdString();
    EXPECT_EQ(TListener::Count(hl->PaintBox1), 2);
    // A free electron close by is named.
    hl->Elektronen->Add(MakeRealPoint(x + 1.3, cursor().captured(2).toInt()), ZeroPoint);
    EXPECT_TRUE(cursor().captured(3).contains(QStringLiteral("freies Elektron in der Nähe")))
        << cursor().captured(3).toStdString();
    // Space picks it up: carried; an acceptor one atom on, with a hole in its bonds.
    QTest::keyClick(hl->PaintBox1, Qt::Key_Space);
    ASSERT_TRUE(hl->Mouse->Carrying());
    EXPECT_TRUE(cursor().captured(3).contains(QStringLiteral("Elektron wird getragen"))) << cursor().captured(3).toStdString();
    QTest::keyClick(hl->PaintBox1, Qt::Key_Space);
    QTest::keyClick(hl->PaintBox1, Qt::Key_Down);
    QTest::keyClick(hl->PaintBox1, Qt::Key_Down);
    QTest::keyClick(hl->PaintBox1, Qt::Key_A);
    const QString acceptor = cursor().captured(3);
    EXPECT_TRUE(acceptor.contains(QStringLiteral("Akzeptor"))) << acceptor.toStdString();
    EXPECT_TRUE(acceptor.contains(QStringLiteral("Loch"))) << acceptor.toStdString();
    // A click on the picture hides the keyboard cursor, in the picture and in the words.
    const QPoint centre = hl->PaintBox1->rect().center();
    QTest::mouseClick(hl->PaintBox1, Qt::RightButton, {}, centre);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_FALSE(hl->PaintBox1->MarkerShown());
    EXPECT_FALSE(cursor().hasMatch());
}

TEST(ScreenReader, ThePictureStripAndLegendOfTheDiodeSayWhatTheyShow) {
    TTestFrame fr;
    auto* d = window_kinds::OpenNew<TDiodeForm>(fr.f, fr.f.NeuDiode);
    ASSERT_NE(d, nullptr);
    auto text = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); };
    const QString legend = text(d->PBDiagramm);
    EXPECT_TRUE(legend.contains(QStringLiteral("Farblegende"))) << legend.toStdString();
    EXPECT_TRUE(legend.contains(QStringLiteral("ortsfeste Ladung (Donator)"))) << legend.toStdString();
    d->BtnDiagramm->Click();
    const QString profiles = text(d->PBDiagramm);
    EXPECT_TRUE(profiles.contains(QStringLiteral("Verläufe"))) << profiles.toStdString();
    EXPECT_TRUE(text(d->PBLegende).contains(QStringLiteral("Raumladung")));
    d->TBSpannung->setValue(-4);
    EXPECT_TRUE(text(d->Frame.PBSpannung).contains(QStringLiteral("rechts")));
}

TEST(ScreenReader, AssembledByTheKeysTheDiodeTakesTheFocusFromTheVanishingStartButton) {
    TTestFrame fr;
    auto* d = window_kinds::OpenNew<TDiodeForm>(fr.f, fr.f.NeuDiode);
    ASSERT_NE(d, nullptr);
    d->StartBtn->setFocus(Qt::TabFocusReason);
    // The diode's words as the keys land on it, before the button has gone.
    int onLanding = 0;
    SetReaderListener([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::DescriptionChanged && e.object() == d->PBDiode &&
            QApplication::focusWidget() == d->PBDiode && !d->StartBtn->isHidden())
            ++onLanding;
    });
    d->StartBtn->Click();
    QElapsedTimer t;
    t.start();
    while (d->StartBtn->isVisible() && t.elapsed() < 20000) QTest::qWait(50);
    SetReaderListener(nullptr);
    ASSERT_FALSE(d->StartBtn->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->PBDiode);
    // And says what it is now, as the keys land on it.
    EXPECT_EQ(onLanding, 1);
}

// Moves the keys to the next child window as a user does.
void NextWindow(TTestFrame& fr) {
    QTest::keyClick(fr.KeyTarget(), Qt::Key_F6, Qt::ControlModifier);
    SettleEvents();
}

TEST(ScreenReader, CtrlF6RoundTripsKeepTheFocusedControlMaximizedAndTiled) {
    for (const bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiled" : "maximized");
        TTestFrame fr;
        auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
        auto* t = window_kinds::OpenNew<TTransistorForm>(fr.f, fr.f.NeuTransistor);
        ASSERT_TRUE(hl && t);
        if (tiled) fr.f.MdiArea->tileSubWindows();
        SettleEvents();
        // In each window a control that is neither the first nor the last.
        t->TBSpannung2->setFocus(Qt::TabFocusReason);
        NextWindow(fr);
        ASSERT_EQ(fr.Active(), hl);
        hl->TBTemperatur->setFocus(Qt::TabFocusReason);
        for (int round = 0; round < 3; ++round) {
            NextWindow(fr);
            EXPECT_EQ(fr.Active(), t);
            EXPECT_EQ(QApplication::focusWidget(), t->TBSpannung2);
            NextWindow(fr);
            EXPECT_EQ(fr.Active(), hl);
            EXPECT_EQ(QApplication::focusWidget(), hl->TBTemperatur);
        }
        // Backwards too, with a third window whose one control is its picture.
        hl->BaendermodellItem->trigger();
        SettleEvents();
        TMdiChild* band = fr.Active();
        ASSERT_TRUE(band && band != hl);
        QWidget* picture = QApplication::focusWidget();
        ASSERT_TRUE(picture && band->isAncestorOf(picture));
        const std::pair<TMdiChild*, QWidget*> backwards[] = {{t, t->TBSpannung2}, {hl, hl->TBTemperatur}, {band, picture}};
        for (int round = 0; round < 2; ++round)
            for (const auto& [window, control] : backwards) {
                QTest::keyClick(fr.KeyTarget(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
                SettleEvents();
                EXPECT_EQ(fr.Active(), window);
                EXPECT_EQ(QApplication::focusWidget(), control);
            }
    }
}

// What a screen reader hears of the focus: the focus events that leave the gate.
struct TFocusListener {
    std::vector<std::pair<QObject*, int>> events;
    QMetaObject::Connection changes;
    TFocusListener() {
        SettleFocusEvents();
        const QAccessible::UpdateHandler gate = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(gate);
        // The headless platform has no reader for Qt to tell: each change of focus
        // is handed to the gate as Qt hands it on a desktop.
        changes = QObject::connect(qApp, &QApplication::focusChanged, [gate](QWidget*, QWidget* now) {
            if (!now || !gate || QAccessible::isActive()) return;
            QAccessibleEvent e(now, QAccessible::Focus);
            gate(&e);
        });
        SetReaderListener([this](QAccessibleEvent& e) {
            if (e.type() == QAccessible::Focus) events.emplace_back(e.object(), e.child());
        });
    }
    ~TFocusListener() {
        SetReaderListener(nullptr);
        QObject::disconnect(changes);
    }
    // Lets the focus settle, then hands over what was heard since the last call.
    std::vector<std::pair<QObject*, int>> Heard() {
        QTest::qWait(3 * kFocusSettleMs);
        SettleEvents();
        return std::exchange(events, {});
    }
};

// Ctrl+F6 to another window, Tab past the last control and back into the first:
// each is one focus event, for the control that has the focus, never for a window
// or a control passed on the way.
TEST(ScreenReader, EachChangeOfFocusIsHeardOnceForTheControlThatHasIt) {
    TTestFrame fr;
    TFocusListener reader;
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    auto* d = window_kinds::OpenNew<TDiodeForm>(fr.f, fr.f.NeuDiode);
    ASSERT_TRUE(hl && d);
    d->TBSpannung->setFocus(Qt::TabFocusReason);
    NextWindow(fr);
    hl->TBTemperatur->setFocus(Qt::TabFocusReason);
    reader.Heard();
    for (int round = 0; round < 2; ++round) {
        for (const auto& [window, control] : {std::pair<TMdiChild*, QWidget*>{d, d->TBSpannung}, {hl, hl->TBTemperatur}}) {
            NextWindow(fr);
            ASSERT_EQ(fr.Active(), window);
            const auto heard = reader.Heard();
            ASSERT_EQ(heard.size(), 1u) << "round " << round;
            EXPECT_EQ(heard[0].first, control);
        }
    }
    // Tab through the window, past its last control back to its first: each step is
    // heard once, as the control it reached.
    for (int tabs = 0; tabs < 30; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const auto heard = reader.Heard();
        ASSERT_EQ(heard.size(), 1u) << "tab " << tabs;
        EXPECT_EQ(heard[0].first, QApplication::focusWidget()) << "tab " << tabs;
        EXPECT_TRUE(hl->isAncestorOf(QApplication::focusWidget())) << "tab " << tabs;
    }
}

// Arranging the windows from the menu leaves the focus on the control that had it.
TEST(ScreenReader, ArrangingTheWindowsKeepsTheFocusedControl) {
    TTestFrame fr;
    auto* t = window_kinds::OpenNew<TTransistorForm>(fr.f, fr.f.NeuTransistor);
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    ASSERT_TRUE(hl && t);
    SubOf(hl)->showMaximized();
    SettleEvents();
    QTest::keyClick(fr.KeyTarget(), Qt::Key_Shift);
    hl->TBGeschw->setFocus(Qt::TabFocusReason);
    for (QAction* arrange : {fr.f.Nebeneinander1, fr.f.berlappend1, fr.f.Nebeneinander1}) {
        SCOPED_TRACE(arrange->text().toStdString());
        // As from the menu: the menu has the keys while it is open.
        fr.f.Fenster1->popup(fr.f.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        fr.f.Fenster1->close();
        arrange->trigger();
        SettleEvents();
        EXPECT_EQ(fr.Active(), hl);
        EXPECT_EQ(QApplication::focusWidget(), hl->TBGeschw);
        NextWindow(fr);
        NextWindow(fr);
        EXPECT_EQ(QApplication::focusWidget(), hl->TBGeschw);
    }
}

// Side by side, a click into the other window puts the focus where it was
// clicked; giving back the remembered control must not take it away again.
TEST(ScreenReader, AClickIntoAnotherTiledWindowKeepsTheFocusWhereItWasClicked) {
    TTestFrame fr;
    auto* hl = window_kinds::OpenNew<THalbleiterForm>(fr.f, fr.f.NeuHalbleiter);
    auto* t = window_kinds::OpenNew<TTransistorForm>(fr.f, fr.f.NeuTransistor);
    ASSERT_TRUE(hl && t);
    fr.f.MdiArea->tileSubWindows();
    SettleEvents();
    t->TBSpannung2->setFocus(Qt::TabFocusReason);
    NextWindow(fr);
    ASSERT_EQ(fr.Active(), hl);
    QTest::mouseClick(t->TBSpannung1, Qt::LeftButton, {}, t->TBSpannung1->rect().center());
    SettleEvents();
    EXPECT_EQ(fr.Active(), t);
    EXPECT_EQ(QApplication::focusWidget(), t->TBSpannung1);
    NextWindow(fr);
    NextWindow(fr);
    EXPECT_EQ(fr.Active(), t);
    EXPECT_EQ(QApplication::focusWidget(), t->TBSpannung1);
}

}  // namespace
}  // namespace trelvano
