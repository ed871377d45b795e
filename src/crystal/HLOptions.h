// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crystal window's settings dialog: electron and hole motion on or off,
// which controls are shown, and the frame period. The dialog keeps nothing of
// its own; it is filled from one crystal window and taken back into it on OK.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace trelvano {

class THalbleiterForm;

// Integer spin edit in the manner of the classic control: the arrows keep the
// value inside MinValue .. MaxValue, leaving the field pulls a typed value into
// that range, but a number confirmed with Enter is taken as typed. A text that
// is not a whole number reads as MinValue.
class TSpinEdit : public QSpinBox {
    // Its own class name gives it an accessible object with its real range.
    Q_OBJECT

public:
    TSpinEdit(QWidget* parent, int minValue, int maxValue, int increment);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Increment() const { return inc_; }
    // The value of the text as it stands.
    int Value() const;
    // From the program: clamped into MinValue .. MaxValue.
    void SetValue(int v);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int Clamp(int v) const { return v < min_ ? min_ : (v > max_ ? max_ : v); }
    int min_, max_, inc_;
};

class THLOptionsForm : public QDialog {
public:
    explicit THLOptionsForm(QWidget* parent = nullptr);

    // Result of the Abort button; OK gives QDialog::Accepted, the close box QDialog::Rejected.
    static constexpr int mrAbort = 3;

    QGroupBox* GroupBox1;
    QCheckBox* CBElektronen;
    QCheckBox* CBLuecken;
    QGroupBox* GroupBox2;
    QCheckBox* CBLupe;
    QCheckBox* CBSpannungsquelle;
    QCheckBox* CBThermometer;
    QCheckBox* CBGeschwindigkeit;
    QCheckBox* CBSchalter;
    QGroupBox* GroupBox3;
    QLabel* Label1;
    TSpinEdit* EDrawTime;
    QLabel* Label2;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Abort
};

// Copies the window's motion switches, control visibility and frame period into the dialog.
void FillSettingsDialog(THLOptionsForm& dialog, const THalbleiterForm& form);

// Writes the dialog's values back into the window, then lets both button
// handlers bring timers and menu check marks in line with the buttons.
void TakeBackSettings(const THLOptionsForm& dialog, THalbleiterForm& form);

// Shows the dialog modally for the window and applies it on OK. Returns whether it was applied.
bool RunSettingsDialog(THalbleiterForm& form);

}  // namespace trelvano
