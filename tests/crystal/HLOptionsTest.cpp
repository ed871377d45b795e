// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "HL.h"
#include "HLOptions.h"

namespace trelvano {
namespace {

// What the dialog mirrors of a crystal window.
struct Settings {
    // The first two flags say whether electrons and holes move, the other five whether a control
    // is shown. Settings values below are written positionally, so a changed field order would
    // silently change the meaning of each of them.
    bool elektronen, luecken, spannung, schalter, temperatur, zoom, geschw;
    int drawTime;
    bool operator==(const Settings&) const = default;
};

// Googletest picks this operator up when a comparison fails, so kMixed appears as {E0 L1 Sp0 Sch1
// T0 Z1 G0 120ms} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Settings& s) {
    return os << "{E" << s.elektronen << " L" << s.luecken << " Sp" << s.spannung << " Sch" << s.schalter << " T"
              << s.temperatur << " Z" << s.zoom << " G" << s.geschw << " " << s.drawTime << "ms}";
}

// isHidden() tells whether the control itself was hidden. isVisible() would also be false while a
// parent is not shown, and would then report a control as switched off that is not.
Settings ReadWindow(const THalbleiterForm& f) {
    return {f.ElektronButton->Down(), f.LueckenButton->Down(), !f.TBSpannung->isHidden(),
            !f.Frame.SchalterButton->isHidden(), !f.TBTemperatur->isHidden(), !f.TBZoom->isHidden(),
            !f.TBGeschw->isHidden(), f.DrawTime};
}

// SetDown() alone leaves the timers and the menu's check marks as they are, so both click handlers
// are called by hand afterwards. Without them the window would start a test with buttons that
// disagree with its timers.
void SetWindow(THalbleiterForm& f, const Settings& s) {
    f.ElektronButton->SetDown(s.elektronen);
    f.LueckenButton->SetDown(s.luecken);
    f.ElektronButtonClick();
    f.LueckenButtonClick();
    f.TBSpannung->setVisible(s.spannung);
    f.Frame.SchalterButton->setVisible(s.schalter);
    f.TBTemperatur->setVisible(s.temperatur);
    f.TBZoom->setVisible(s.zoom);
    f.TBGeschw->setVisible(s.geschw);
    f.DrawTime = s.drawTime;
}

// Fills the fields in the same order as ReadWindow, so the two results compare directly.
// CBThermometer pairs with the temperature slider and CBLupe with the zoom slider.
Settings ReadDialog(const THLOptionsForm& d) {
    return {d.CBElektronen->isChecked(),  d.CBLuecken->isChecked(),  d.CBSpannungsquelle->isChecked(),
            d.CBSchalter->isChecked(),    d.CBThermometer->isChecked(), d.CBLupe->isChecked(),
            d.CBGeschwindigkeit->isChecked(), d.EDrawTime->Value()};
}

// The values go through the widgets' setters, so a box that really changes emits toggled.
// SetValue() pulls the period into 5 to 9999; a number outside that range has to be put into the
// line edit instead.
void SetDialog(THLOptionsForm& d, const Settings& s) {
    d.CBElektronen->setChecked(s.elektronen);
    d.CBLuecken->setChecked(s.luecken);
    d.CBSpannungsquelle->setChecked(s.spannung);
    d.CBSchalter->setChecked(s.schalter);
    d.CBThermometer->setChecked(s.temperatur);
    d.CBLupe->setChecked(s.zoom);
    d.CBGeschwindigkeit->setChecked(s.geschw);
    d.EDrawTime->SetValue(s.drawTime);
}

// Timers and check marks follow the two buttons.
void ExpectMotionFollowsButtons(const THalbleiterForm& f) {
    // The button is the reference here. This checks agreement only, not whether the motion should
    // be on, so callers compare the window's settings as well.
    EXPECT_EQ(f.ElektronTimer->Enabled(), f.ElektronButton->Down());
    EXPECT_EQ(f.ElektronItem->isChecked(), f.ElektronButton->Down());
    EXPECT_EQ(f.LueckenTimer->Enabled(), f.LueckenButton->Down());
    EXPECT_EQ(f.LueckenItem->isChecked(), f.LueckenButton->Down());
}

// The spin box's inner line edit. Text set here arrives as if typed and goes round the range limit
// that SetValue() applies.
QLineEdit* Edit(TSpinEdit& e) { return e.findChild<QLineEdit*>(); }

// The settings dialog open on the window, if any.
THLOptionsForm* OpenDialog(THalbleiterForm& form) {
    // The search goes through children of the window, so a parentless dialog created on a test's
    // stack is not found. The cast skips dialogs of other kinds.
    for (QDialog* d : form.findChildren<QDialog*>())
        if (auto* o = dynamic_cast<THLOptionsForm*>(d)) return o;
    return nullptr;
}

// kStart is what a new window shows, kMixed alternates so that two swapped neighbouring fields
// would be noticed, and kAllOff uses 5 ms, the smallest period the spin box steps to.
const Settings kStart{true, true, true, true, true, true, true, 50};
const Settings kMixed{false, true, false, true, false, true, false, 120};
const Settings kAllOff{false, false, false, false, false, false, false, 5};

// Gives each test its own window, already on screen. Googletest builds a new fixture object per
// test, so no setting carries over from one to the next.
class SettingsDialog : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<THalbleiterForm>();
        form->show();
        // Tests that ask isVisible() need the window itself shown. A fatal failure in SetUp() also
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<THalbleiterForm> form;
};

// A screen reader hears words: no padding of the titles, no ellipsis standing for a number.
TEST(SettingsDialogLayout, ScreenReaderNamesAreWordsWithoutPaddingOrEllipsis) {
    THLOptionsForm d;
    d.show();
    QList<QWidget*> all = d.findChildren<QWidget*>();
    // findChildren() leaves out the dialog itself, whose title is a name to be read as well.
    all.prepend(&d);
    int named = 0;
    for (QWidget* w : all) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a) continue;
        const QString name = a->text(QAccessible::Name);
        if (name.isEmpty()) continue;
        ++named;
        // simplified() trims both ends and reduces inner runs of white space to one space, so a
        // group title such as " Bewegung  " would fail if it were passed on unchanged.
        EXPECT_EQ(name, name.simplified()) << "spaces in \"" << name.toStdString() << "\"";
        EXPECT_FALSE(name.contains(QChar(0x2026)) || name.contains(QStringLiteral("..."))) << name.toStdString();
    }
    // Widgets without an accessible interface or a name are skipped above. This lower bound keeps
    // the test from passing because nothing was looked at.
    EXPECT_GE(named, 10);
}

TEST(SettingsDialogLayout, HasItsControlsAndDefaults) {
    THLOptionsForm d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen"));
    // The visible titles keep their padding; only the names given to screen readers go without it.
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral(" Bewegung  "));
    EXPECT_EQ(d.GroupBox2->title(), QStringLiteral(" Regler   "));
    EXPECT_EQ(d.GroupBox3->title(), QStringLiteral(" &Anzeige   "));
    // The ampersand marks the letter that works with Alt. The letters differ from box to box and
    // from the A of the third group, so no shortcut is ambiguous.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {d.CBElektronen, "&Elektronen"}, {d.CBLuecken, "&Lücken"},         {d.CBLupe, "&Zoom"},
        {d.CBSpannungsquelle, "S&pannung"}, {d.CBThermometer, "&Temperatur"}, {d.CBGeschwindigkeit, "&Geschwindigkeit"},
        {d.CBSchalter, "S&chalter"},
    };
    for (auto [box, caption] : boxes) {
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
        EXPECT_EQ(box->height(), 17);
    }
    EXPECT_EQ(d.CBSchalter->geometry(), QRect(8, 80, 129, 17));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("alle"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("ms"));
    EXPECT_EQ(d.EDrawTime->MinValue(), 5);
    EXPECT_EQ(d.EDrawTime->MaxValue(), 9999);
    EXPECT_EQ(d.EDrawTime->Increment(), 5);
    EXPECT_EQ(d.EDrawTime->Value(), 50);
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.BitBtn1->geometry(), QRect(160, 14, 89, 25));
    EXPECT_EQ(d.BitBtn2->geometry(), QRect(160, 46, 89, 25));
}

TEST(SettingsDialogLayout, SpinEditKeepsArrowsInRangeButTakesTypedNumbers) {
    THLOptionsForm d;
    TSpinEdit& e = *d.EDrawTime;
    e.SetValue(9995);
    // One step is 5, so 9995 would become 10000 and stops at 9999; further steps stay there.
    // Below, 7 less 5 would be 2 and stops at 5.
    e.stepBy(1);
    EXPECT_EQ(e.Value(), 9999);
    e.stepBy(3);
    EXPECT_EQ(e.Value(), 9999);
    e.SetValue(7);
    e.stepBy(-1);
    EXPECT_EQ(e.Value(), 5);
    // From the program the value is pulled into range.
    e.SetValue(20000);
    EXPECT_EQ(e.Value(), 9999);
    e.SetValue(0);
    EXPECT_EQ(e.Value(), 5);
    // Typed and confirmed with Enter: taken as typed.
    for (const char* typed : {"20000", "1", "0"}) {
        // Value() is read while the text is still unconfirmed. It gives 20000 here, although
        // SetValue(20000) gave 9999 just above.
        Edit(e)->setText(QString::fromLatin1(typed));
        EXPECT_EQ(e.Value(), QByteArray(typed).toInt()) << typed;
    }
    // Not a whole number: the minimum.
    for (const char* typed : {"", "-", "abc"}) {
        Edit(e)->setText(QString::fromLatin1(typed));
        EXPECT_EQ(e.Value(), 5) << typed;
    }
}

TEST(SettingsDialogLayout, EnterConfirmsATypedNumberOutsideTheRange) {
    THLOptionsForm d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.EDrawTime->setFocus();
    // Selecting first makes the typed digits replace the 50 already in the field instead of being
    // added to it.
    Edit(*d.EDrawTime)->selectAll();
    QTest::keyClicks(Edit(*d.EDrawTime), QStringLiteral("12000"));
    // Return goes to the spin box, as for a user who confirms without leaving the field. The field
    // must keep 12000 while the dialog closes, rather than pull it to 9999.
    QTest::keyClick(d.EDrawTime, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.EDrawTime->Value(), 12000);
}

TEST(SettingsDialogLayout, LeavingTheFieldPullsATypedNumberIntoRange) {
    THLOptionsForm d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.EDrawTime->setFocus();
    Edit(*d.EDrawTime)->setText(QStringLiteral("12000"));
    // The click moves the focus to the check box, and losing the focus is what corrects the
    // number, in contrast to Return in the test before.
    QTest::mouseClick(d.CBLupe, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.EDrawTime->Value(), 9999);
    // A result of 0 shows that leaving the field did not accept the dialog.
    EXPECT_EQ(d.result(), 0);
}

TEST_F(SettingsDialog, FillMirrorsTheWindowAndAnUnchangedTakeBackKeepsIt) {
    for (const Settings& s : {kStart, kMixed, kAllOff}) {
        SCOPED_TRACE(testing::Message() << s);
        SetWindow(*form, s);
        // A new dialog for each round, so nothing filled in for the previous settings can hide a
        // control that was not set.
        THLOptionsForm d;
        FillSettingsDialog(d, *form);
        EXPECT_EQ(ReadDialog(d), s);
        EXPECT_EQ(ReadWindow(*form), s);  // filling reads only
        // Confirming without changes restarts nothing that ran and stops nothing.
        TakeBackSettings(d, *form);
        EXPECT_EQ(ReadWindow(*form), s);
        ExpectMotionFollowsButtons(*form);
    }
}

TEST_F(SettingsDialog, FillSetsTheControlsInItsOrder) {
    THLOptionsForm d;
    // A box emits toggled only when its state changes. The new window has everything on and 50 ms,
    // so starting from all off and 5 ms makes each of the eight controls report exactly once.
    SetDialog(d, {false, false, false, false, false, false, false, 5});
    std::vector<QString> order;
    for (QCheckBox* cb : d.findChildren<QCheckBox*>())
        QObject::connect(cb, &QCheckBox::toggled, cb, [&order, cb] { order.push_back(cb->text()); });
    QObject::connect(d.EDrawTime, &QSpinBox::valueChanged, d.EDrawTime,
                     [&order] { order.push_back(QStringLiteral("ms")); });
    FillSettingsDialog(d, *form);
    const std::vector<QString> expected{"&Elektronen", "&Lücken",     "S&pannung",        "S&chalter",
                                        "&Temperatur", "&Zoom",       "&Geschwindigkeit", "ms"};
    EXPECT_EQ(order, expected);
}

// Records, at each visibility change of a control, the state of the rest of the window.
class VisibilityLog : public QObject {
public:
    // One record per Show or Hide event. Only the electron side is kept with the period, which is
    // enough to tell how far taking back the settings has come.
    struct Entry {
        QWidget* control;
        bool elektronDown, elektronTimer, elektronItem;
        int drawTime;
    };
    // Logging begins with construction, so the log is created after the dialog is prepared and
    // just before the call to be observed. It keeps a reference to the window, which must outlive
    // it.
    VisibilityLog(THalbleiterForm& f) : f_(f) {
        for (QWidget* w : {static_cast<QWidget*>(f.TBSpannung), static_cast<QWidget*>(f.Frame.SchalterButton),
                           static_cast<QWidget*>(f.TBTemperatur), static_cast<QWidget*>(f.TBZoom),
                           static_cast<QWidget*>(f.TBGeschw)})
            w->installEventFilter(this);
    }
    std::vector<Entry> entries;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Show)
            entries.push_back({static_cast<QWidget*>(o), f_.ElektronButton->Down(), f_.ElektronTimer->Enabled(),
                               f_.ElektronItem->isChecked(), f_.DrawTime});
        // The event is only observed; returning true would keep it from reaching the control.
        return false;
    }

private:
    THalbleiterForm& f_;
};

TEST_F(SettingsDialog, TakeBackSetsButtonsThenVisibilityThenPeriodThenRunsTheHandlers) {
    // The checks in the loop rely on these start values: electrons moving and a period of 50.
    ASSERT_EQ(ReadWindow(*form), kStart);
    THLOptionsForm d;
    FillSettingsDialog(d, *form);
    SetDialog(d, kAllOff);
    // Replaces the 5 of kAllOff, so the new period is plainly different from the old 50 that the
    // log must still see.
    d.EDrawTime->SetValue(200);
    VisibilityLog log(*form);
    TakeBackSettings(d, *form);

    const std::vector<QWidget*> expected{form->TBSpannung, form->Frame.SchalterButton, form->TBTemperatur,
                                         form->TBZoom, form->TBGeschw};
    // Fatal on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(log.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = log.entries[i];
        EXPECT_EQ(e.control, expected[i]);
        EXPECT_FALSE(e.elektronDown);  // the buttons come first
        EXPECT_EQ(e.drawTime, 50);     // the period after the controls
        EXPECT_TRUE(e.elektronTimer);  // the handlers last
        EXPECT_TRUE(e.elektronItem);
    }
    EXPECT_EQ(ReadWindow(*form), (Settings{false, false, false, false, false, false, false, 200}));
    // Unchecking the motions stopped them and cleared the menu's check marks.
    EXPECT_FALSE(form->ElektronTimer->Enabled());
    EXPECT_FALSE(form->ElektronItem->isChecked());
    EXPECT_FALSE(form->LueckenTimer->Enabled());
    ExpectMotionFollowsButtons(*form);
}

TEST_F(SettingsDialog, TakeBackSwitchesMotionOnAgain) {
    SetWindow(*form, kAllOff);
    THLOptionsForm d;
    FillSettingsDialog(d, *form);
    // Only the holes are switched on. The electrons must stay still, which shows that the two
    // motions are taken back independently.
    d.CBLuecken->setChecked(true);
    TakeBackSettings(d, *form);
    EXPECT_FALSE(form->ElektronTimer->Enabled());
    EXPECT_TRUE(form->LueckenTimer->Enabled());
    EXPECT_TRUE(form->LueckenItem->isChecked());
}

TEST_F(SettingsDialog, HiddenControlsKeepTheirStateAndKeepActing) {
    // A position other than the middle and an open switch would reveal a reset when the controls
    // are hidden or shown again.
    form->TBSpannung->SetPosition(-7);
    form->Frame.SchalterButton->SetDown(false);  // circuit open
    THLOptionsForm d;
    FillSettingsDialog(d, *form);
    d.CBSpannungsquelle->setChecked(false);
    d.CBSchalter->setChecked(false);
    TakeBackSettings(d, *form);
    EXPECT_TRUE(form->TBSpannung->isHidden());
    EXPECT_EQ(form->TBSpannung->Position(), -7);
    EXPECT_TRUE(form->Frame.SchalterButton->isHidden());
    EXPECT_FALSE(form->Frame.SchalterButton->Down());
    // The captions that label the sliders stay.
    EXPECT_FALSE(form->Label2->isHidden());
    EXPECT_FALSE(form->Label4->isHidden());
    // Shown again, the controls come back as they were.
    d.CBSpannungsquelle->setChecked(true);
    d.CBSchalter->setChecked(true);
    TakeBackSettings(d, *form);
    EXPECT_TRUE(form->TBSpannung->isVisible());
    EXPECT_EQ(form->TBSpannung->Position(), -7);
    EXPECT_FALSE(form->Frame.SchalterButton->Down());
}

// Runs the modal dialog: once it is up, changes every control, then ends it with finish.
bool RunAndEnd(THalbleiterForm& form, std::function<void(THLOptionsForm&)> finish, bool* sawFilled = nullptr) {
    // The call below blocks until the dialog ends, so this has to be queued beforehand. It then
    // runs from the dialog's own event loop.
    QTimer::singleShot(0, [&form, finish, sawFilled] {
        auto* d = dynamic_cast<THLOptionsForm*>(QApplication::activeModalWidget());
        if (!d) d = OpenDialog(form);
        if (!d) return;
        // The comparison comes before the changes, since it is to show that the dialog opened with
        // the window's settings.
        if (sawFilled) *sawFilled = ReadDialog(*d) == ReadWindow(form);
        // Both motions are inverted and the five controls switched off. From kMixed this gives
        // electrons on, holes off and 995 ms, so an applied change is always distinguishable from
        // the old settings.
        SetDialog(*d, {!d->CBElektronen->isChecked(), !d->CBLuecken->isChecked(), false, false, false, false, false,
                       995});
        finish(*d);
    });
    // Should the ending fail to close the dialog, the test must not hang.
    QTimer guard;
    guard.setSingleShot(true);
    // Closing counts as not confirming, so a stuck OK run ends with false and fails the test. The
    // guard is local and stops when the function returns.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    guard.start(5000);
    return RunSettingsDialog(form);
}

TEST_F(SettingsDialog, AbortOrCloseLeavesTheWindowAsItWas) {
    const std::pair<const char*, std::function<void(THLOptionsForm&)>> endings[] = {
        {"Abort button", [](THLOptionsForm& d) { d.BitBtn2->click(); }},
        {"close box", [](THLOptionsForm& d) { d.close(); }},
        {"Escape", [](THLOptionsForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Settings& s : {kStart, kMixed}) {
        for (const auto& [name, finish] : endings) {
            SCOPED_TRACE(testing::Message() << name << " " << s);
            SetWindow(*form, s);
            bool filled = false;
            EXPECT_FALSE(RunAndEnd(*form, finish, &filled));
            // Without this the test could pass although the dialog was never found and nothing was
            // changed in it.
            EXPECT_TRUE(filled);
            EXPECT_EQ(ReadWindow(*form), s);
            ExpectMotionFollowsButtons(*form);
            // The dialog is gone afterwards.
            EXPECT_EQ(OpenDialog(*form), nullptr);
        }
    }
}

TEST_F(SettingsDialog, OkAppliesTheChanges) {
    SetWindow(*form, kMixed);
    EXPECT_TRUE(RunAndEnd(*form, [](THLOptionsForm& d) { d.BitBtn1->click(); }));
    // kMixed had electrons off and holes on; the inversion in RunAndEnd swaps the two.
    EXPECT_EQ(ReadWindow(*form), (Settings{true, false, false, false, false, false, false, 995}));
    ExpectMotionFollowsButtons(*form);
    EXPECT_EQ(OpenDialog(*form), nullptr);
}

}  // namespace
}  // namespace trelvano
