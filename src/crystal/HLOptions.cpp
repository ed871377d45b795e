// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HLOptions.h"
#include "HLAccessible.h"

#include <algorithm>

#include <QFocusEvent>
#include <QStyle>
#include <limits>

#include "HL.h"
#include "Language.h"
#include "MdiChild.h"

namespace trelvano {

// ---------------------------------------------------------------- TSpinEdit

TSpinEdit::TSpinEdit(QWidget* parent, int minValue, int maxValue, int increment)
    : QSpinBox(parent), min_(minValue), max_(maxValue), inc_(increment) {
    // The box itself accepts any whole number; the limits are applied by the
    // arrows and on leaving the field only.
    InstallSpinEditAccessible();
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setSingleStep(increment);
    setValue(minValue);
}

int TSpinEdit::Value() const {
    bool ok = false;
    const int v = cleanText().toInt(&ok);
    return ok ? v : min_;
}

void TSpinEdit::SetValue(int v) { setValue(Clamp(v)); }

void TSpinEdit::stepBy(int steps) {
    const long long next = static_cast<long long>(Value()) + static_cast<long long>(steps) * inc_;
    setValue(next < min_ ? min_ : (next > max_ ? max_ : static_cast<int>(next)));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    StepEnabled e = StepNone;
    if (Value() < max_) e |= StepUpEnabled;
    if (Value() > min_) e |= StepDownEnabled;
    return e;
}

void TSpinEdit::fixup(QString& input) const {
    bool ok = false;
    input.trimmed().toInt(&ok);
    if (!ok) input = QString::number(min_);
}

void TSpinEdit::focusOutEvent(QFocusEvent* e) {
    QSpinBox::focusOutEvent(e);
    // Only moving on to another control pulls the value into range; the
    // dialog closing on Enter takes it away from the whole window instead.
    const Qt::FocusReason r = e->reason();
    const bool movedOn = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
                         r == Qt::ShortcutFocusReason;
    if (movedOn && Value() != Clamp(Value())) setValue(Clamp(Value()));
}

// ---------------------------------------------------------------- THLOptionsForm

namespace {
QCheckBox* MakeCheck(QWidget* group, int y, int width, const QString& caption) {
    auto* cb = new QCheckBox(caption, group);
    cb->setGeometry(8, y, width, 17);
    return cb;
}
}  // namespace

THLOptionsForm::THLOptionsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tr("HLOptions", "Einstellungen"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(257, 241);

    GroupBox1 = new QGroupBox(Tr("HLOptions", " Bewegung  "), this);
    GroupBox1->setGeometry(8, 8, 145, 57);
    CBElektronen = MakeCheck(GroupBox1, 16, 89, Tr("HLOptions", "&Elektronen"));
    CBLuecken = MakeCheck(GroupBox1, 32, 89, Tr("HLOptions", "&Lücken"));

    GroupBox2 = new QGroupBox(Tr("HLOptions", " Regler   "), this);
    GroupBox2->setGeometry(8, 72, 145, 105);
    CBLupe = MakeCheck(GroupBox2, 16, 129, Tr("HLOptions", "&Zoom"));
    CBSpannungsquelle = MakeCheck(GroupBox2, 32, 129, Tr("HLOptions", "S&pannung"));
    CBThermometer = MakeCheck(GroupBox2, 48, 129, Tr("HLOptions", "&Temperatur"));
    CBGeschwindigkeit = MakeCheck(GroupBox2, 64, 129, Tr("HLOptions", "&Geschwindigkeit"));
    CBSchalter = MakeCheck(GroupBox2, 80, 129, Tr("HLOptions", "S&chalter"));

    GroupBox3 = new QGroupBox(Tr("HLOptions", " &Anzeige   "), this);
    GroupBox3->setGeometry(8, 184, 145, 49);
    Label1 = new QLabel(Tr("HLOptions", "alle"), GroupBox3);
    Label1->move(13, 21);
    Label1->adjustSize();
    EDrawTime = new TSpinEdit(GroupBox3, 5, 9999, 5);
    EDrawTime->setGeometry(38, 19, 59, 24);
    EDrawTime->SetValue(50);
    SetAccessible(EDrawTime, Tr("HLOptions", "Bildabstand"), Tr("HLOptions", "Zeit von Bild zu Bild in Millisekunden"));
    // The titles keep the spaces the dialog's layout was drawn with; a reader hears the words.
    SetAccessible(GroupBox1, Tr("HLOptions", "Bewegung"));
    SetAccessible(GroupBox2, Tr("HLOptions", "Regler"));
    SetAccessible(GroupBox3, Tr("HLOptions", "Anzeige"));
    Label2 = new QLabel(QStringLiteral("ms"), GroupBox3);
    Label2->move(97, 21);
    Label2->adjustSize();
    // A word longer than "alle" pushes the field and its unit along.
    const int push = std::max(0, Label1->geometry().right() + 3 - EDrawTime->x());
    EDrawTime->move(EDrawTime->x() + push, EDrawTime->y());
    Label2->move(Label2->x() + push, Label2->y());

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(160, 14, 89, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), Tr("HLOptions", "Abbrechen"),
                              this);
    BitBtn2->setGeometry(160, 46, 89, 25);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

// ---------------------------------------------------------------- fill and take back

// A control's own visible flag: hidden only when hidden on purpose, whether or not the window is on screen.
static bool Shown(const QWidget* w) { return !w->isHidden(); }

void FillSettingsDialog(THLOptionsForm& d, const THalbleiterForm& form) {
    d.CBElektronen->setChecked(form.ElektronButton->Down());
    d.CBLuecken->setChecked(form.LueckenButton->Down());
    d.CBSpannungsquelle->setChecked(Shown(form.TBSpannung));
    d.CBSchalter->setChecked(Shown(form.Frame.SchalterButton));
    d.CBThermometer->setChecked(Shown(form.TBTemperatur));
    d.CBLupe->setChecked(Shown(form.TBZoom));
    d.CBGeschwindigkeit->setChecked(Shown(form.TBGeschw));
    d.EDrawTime->SetValue(form.DrawTime);
}

void TakeBackSettings(const THLOptionsForm& d, THalbleiterForm& form) {
    form.ElektronButton->SetDown(d.CBElektronen->isChecked());
    form.LueckenButton->SetDown(d.CBLuecken->isChecked());
    // Hiding changes nothing but visibility: a hidden slider keeps its position and keeps acting.
    form.TBSpannung->setVisible(d.CBSpannungsquelle->isChecked());
    form.Frame.SchalterButton->setVisible(d.CBSchalter->isChecked());
    form.TBTemperatur->setVisible(d.CBThermometer->isChecked());
    form.TBZoom->setVisible(d.CBLupe->isChecked());
    form.TBGeschw->setVisible(d.CBGeschwindigkeit->isChecked());
    form.DrawTime = d.EDrawTime->Value();
    form.ElektronButtonClick();
    form.LueckenButtonClick();
}

bool RunSettingsDialog(THalbleiterForm& form) {
    // The window must outlive the dialog's message loop; if it started closing meanwhile, nothing is applied.
    TMdiChild::Busy busy(&form);
    THLOptionsForm dialog(&form);
    FillSettingsDialog(dialog, form);
    if (dialog.exec() != QDialog::Accepted || busy.Gone()) return false;
    TakeBackSettings(dialog, form);
    return true;
}

}  // namespace trelvano
