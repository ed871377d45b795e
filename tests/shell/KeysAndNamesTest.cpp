// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window kind without a mouse and to a screen reader: Tab reaches every
// control in reading order, a focused speed button is pressed with Space or
// Enter, every control has a name and every picture a description that follows
// the state; F1 opens the window's own help page.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <set>

#include "BandWindow.h"
#include "Diagramm.h"
#include "Diodegramm.h"
#include "HelpWindow.h"
#include "Transistor.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

QRect InWindow(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The controls of a window a user can work with: shown, enabled and taking keys by Tab.
std::vector<QWidget*> Controls(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) out.push_back(w);
    return out;
}

// Left to right along a row, rows from top to bottom; two controls are in one
// row when they overlap vertically.
bool ReadsBefore(const QRect& a, const QRect& b) {
    const bool oneRow = a.top() <= b.bottom() && b.top() <= a.bottom();
    if (oneRow && a.left() != b.left()) return a.left() < b.left();
    return a.top() < b.top();
}

TEST(KeysAndNames, TabReachesEveryControlOfEveryWindowInReadingOrder) {
    ForEachWindowKind([](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        // Every slider and button takes the focus by Tab.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || !(qobject_cast<QAbstractSlider*>(c) || qobject_cast<QAbstractButton*>(c)))
                continue;
            EXPECT_TRUE(c->focusPolicy() & Qt::TabFocus) << c->accessibleName().toStdString();
        }
        const std::vector<QWidget*> controls = Controls(w);
        ASSERT_FALSE(controls.empty());
        const std::set<QWidget*> wanted(controls.begin(), controls.end());
        std::vector<QWidget*> reached;
        const int presses = 3 * int(Controls(&fr.f).size()) + 3;
        for (int i = 0; i < presses && reached.size() < wanted.size(); ++i) {
            QTest::keyClick(fr.KeyTarget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (wanted.count(now) && std::find(reached.begin(), reached.end(), now) == reached.end())
                reached.push_back(now);
        }
        EXPECT_EQ(reached.size(), wanted.size());
        // The order is the order the eye reads, once round from where the keys came in.
        auto first = std::min_element(reached.begin(), reached.end(), [&](QWidget* a, QWidget* b) {
            return ReadsBefore(InWindow(a, w), InWindow(b, w));
        });
        std::rotate(reached.begin(), first, reached.end());
        for (std::size_t i = 1; i < reached.size(); ++i)
            EXPECT_TRUE(ReadsBefore(InWindow(reached[i - 1], w), InWindow(reached[i], w)))
                << reached[i - 1]->accessibleName().toStdString() << " before "
                << reached[i]->accessibleName().toStdString();
    });
}

TEST(KeysAndNames, AFocusedSpeedButtonIsPressedBySpaceAndEnterAndShowsItsFocusOnlyAfterTab) {
    int buttons = 0;
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        for (QWidget* c : Controls(w)) {
            auto* b = dynamic_cast<TSpeedButton*>(c);
            if (!b) continue;
            SCOPED_TRACE(b->accessibleName().toStdString());
            ++buttons;
            const QImage atRest = b->grab().toImage();
            // A click does not take the focus: the button looks as it always did.
            b->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(b->grab().toImage(), atRest);
            b->clearFocus();
            // The Tab reason alone, as a window that opens after a click hands it out, shows nothing.
            QTest::mouseClick(fr.f.MdiArea, Qt::LeftButton, {}, QPoint(1, 1));
            b->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(b->grab().toImage(), atRest) << "a focus frame without keyboard use";
            b->clearFocus();
            // After a key it does.
            QTest::keyClick(b->window(), Qt::Key_Shift);
            b->setFocus(Qt::TabFocusReason);
            EXPECT_NE(b->grab().toImage(), atRest) << "no focus to be seen";
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
                const bool down = b->Down();
                QTest::keyClick(b, key);
                if (b->GroupIndex != 0) {
                    EXPECT_NE(b->Down(), down) << QKeySequence(key).toString().toStdString();
                }
            }
            b->clearFocus();
            (void)fr;
        }
    });
    EXPECT_GE(buttons, 8);
}

// Changes what the window's main picture shows.
void ChangeState(TMdiChild* w) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(w)) hl->TBTemperatur->setValue(12);
    if (auto* d = dynamic_cast<TDiodeForm*>(w)) d->StartBtn->Click();
    if (auto* t = dynamic_cast<TTransistorForm*>(w)) t->TBSpannung1->setValue(7);
    if (auto* g = dynamic_cast<TDiagrammForm*>(w)) g->DotierBtn->Click();
    if (auto* k = dynamic_cast<TDiodegrammForm*>(w)) k->Btn1->Click();
    // A band model changes with its workbench.
    if (auto* b = dynamic_cast<TBandForm*>(w)) {
        for (QWidget* o : QApplication::allWidgets()) {
            if (auto* hl = dynamic_cast<THalbleiterForm*>(o); hl && hl->Baendermodell == b) ChangeState(hl);
            if (auto* d = dynamic_cast<TDiodeForm*>(o); d && d->Baendermodell == b) ChangeState(d);
        }
    }
}

TPaintBox* MainPicture(TMdiChild* w) {
    TPaintBox* biggest = nullptr;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        auto* box = dynamic_cast<TPaintBox*>(c);
        if (box && box->isVisibleTo(w) &&
            (!biggest || box->width() * box->height() > biggest->width() * biggest->height()))
            biggest = box;
    }
    return biggest;
}

TEST(KeysAndNames, EveryControlHasANameAndARoleAndEveryPictureADescriptionThatFollowsTheState) {
    ForEachWindowKind([&](TTestFrame&, const TWindowKind&, TMdiChild* w, TMdiChild*) {
        for (QWidget* c : Controls(w)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << c->metaObject()->className();
            EXPECT_NE(a->role(), QAccessible::NoRole);
            if (auto* slider = qobject_cast<QSlider*>(c)) {
                ASSERT_NE(a->valueInterface(), nullptr);
                EXPECT_EQ(a->valueInterface()->currentValue().toInt(), slider->value());
                // The slider sends its value-change event itself; without a screen reader
                // listening Qt delivers none, so the value read back is what is checked.
                slider->setValue(slider->value() == slider->maximum() ? slider->minimum() : slider->maximum());
                EXPECT_EQ(a->valueInterface()->currentValue().toInt(), slider->value());
                EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), slider->maximum());
            }
        }
        for (QWidget* c : w->findChildren<QWidget*>()) {
            auto* box = dynamic_cast<TPaintBox*>(c);
            if (!box || !box->isVisibleTo(w)) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::Graphic);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
            EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << a->text(QAccessible::Name).toStdString();
        }
        TPaintBox* main = MainPicture(w);
        if (!main) {
            // The measurements window's picture is its plot: named and described.
            auto* plot = w->findChild<QAbstractScrollArea*>();
            ASSERT_NE(plot, nullptr);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(plot);
            EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
            return;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(main);
        const QString before = a->text(QAccessible::Description);
        ChangeState(w);
        // The description follows the state; the diode needs a few ticks to begin assembling.
        QTest::qWait(1050);
        EXPECT_NE(a->text(QAccessible::Description), before) << before.toStdString();
    });
}

TEST(KeysAndNames, F1OpensTheHelpPageOfTheActiveWindowAndTheStartPageWithoutOne) {
    const std::map<std::string, QString> pages = {
        {"crystal", "halbleiter"},  {"diode", "diode"},       {"transistor", "transistor"},
        {"resistivity diagram", "diagramm"}, {"diode characteristic", "kennlinie"},
        {"measurements", "messwerte"}, {"crystal band model", "bandmodell"}, {"diode band model", "bandmodell"}};
    ForEachWindowKind([&](TTestFrame& fr, const TWindowKind& kind, TMdiChild*, TMdiChild*) {
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F1);
        THelpWindow* help = THelpWindow::Instance();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->isWindow());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Trelvano-Hilfe"));
        EXPECT_EQ(help->CurrentPage(), pages.at(kind.Name));
        help->close();
        SettleEvents();
    });
    TTestFrame fr;
    fr.f.Inhalt1->trigger();
    ASSERT_NE(THelpWindow::Instance(), nullptr);
    EXPECT_EQ(THelpWindow::Instance()->CurrentPage(), QStringLiteral("index"));
    THelpWindow::Instance()->close();
    SettleEvents();
}

}  // namespace
}  // namespace trelvano
