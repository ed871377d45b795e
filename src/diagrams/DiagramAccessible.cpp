// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagramAccessible.h"
#include "Language.h"

#include <QCoreApplication>
#include <QLocale>

#include "Diagramm.h"
#include "Diodegramm.h"

namespace trelvano {

namespace {

// The toggle stands left of the close button, so Tab reaches it first.
void NameButtons(TDiagramWindow& f, TSpeedButton* toggle, const QString& name, const QString& description) {
    SetAccessible(toggle, name, description);
    SetAccessible(f.BitBtn1, Tr("TDiagramWindow", "Schließen"));
    // Qt's default tab order follows creation, and the base constructor makes the close button
    // before MakeToggle adds the toggle, so without this call Tab would reach them the other way
    // round.
    QWidget::setTabOrder(toggle, f.BitBtn1);
}
}  // namespace

// Needs DotierBtn already set, so the form's constructor calls it after MakeToggle.
void NameDiagramControls(TDiagrammForm& f) {
    NameButtons(f, f.DotierBtn, Tr("TDiagramWindow", "dotiert"), Tr("TDiagramWindow", "Zeigt auch die Kurven des dotierten Kristalls"));
    SetAccessible(f.PaintBox1, Tr("TDiagramWindow", "Diagramm"));
    // Built anew on each call, so the text follows the toggle's state at that moment; f is held by
    // reference and must outlive the closure.
    f.PaintBox1->Describe = [&f] {
        // The values are read off the sketched lines at their corners.
        QString text = Tr("TDiagramWindow", "Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur von 0 bis "
                                            "400 °C. Reiner Kristall: Der Widerstand fällt von 100 Ω·cm bei 200 °C auf "
                                            "1 Ω·cm bei 400 °C; die Ladungsträgerdichte steigt dabei von 10 hoch 14 auf "
                                            "fast 10 hoch 16 pro cm³.");
        // Three decades span the plot height from 100 at the top: the doped start at 2/5 of the
        // height reads 10^(2 - 3 * 0.4), about 6 Ω·cm, and the peak at 1/3 reads 10. Moving a
        // corner in DrawDiagramm means changing these words too.
        if (f.DotierBtn->Down())
            text += QLatin1Char(' ') +
                    Tr("TDiagramWindow", "Dotierter Kristall: Die Ladungsträgerdichte bleibt bis 200 °C bei 10 hoch 15 pro "
                                         "cm³ und steigt dann mit der des reinen Kristalls; der Widerstand steigt von etwa "
                                         "6 Ω·cm bei 0 °C auf 10 Ω·cm bei 200 °C und fällt dann auf 1 Ω·cm bei 400 °C.");
        return text;
    };
}

void NameDiodegrammControls(TDiodegrammForm& f) {
    NameButtons(f, f.Btn1, Tr("TDiagramWindow", "Sperrrichtung"), Tr("TDiagramWindow", "Zeigt auch den Ast in Sperrrichtung"));
    SetAccessible(f.PaintBox1, Tr("TDiagramWindow", "Kennlinie"));
    f.PaintBox1->Describe = [&f] {
        const QLocale l;
        // ForwardCurrent gives amperes, hence the factor 1000: 0.24, 13 and 723 mA. The first
        // value keeps two decimals, as it would otherwise round to 0.
        QString text = Tr("TDiagramWindow", "Strom-Spannungs-Kennlinie der Diode in Durchlassrichtung, links linear, rechts "
                                            "mit logarithmischer Stromachse. Bis 0,5 V fließt kaum Strom (%1 mA bei 0,5 V); "
                                            "bei 0,6 V sind es %2 mA, bei 0,7 V %3 mA.")
                           .arg(l.toString(1000 * ForwardCurrent(0.5), 'f', 2))
                           .arg(l.toString(1000 * ForwardCurrent(0.6), 'f', 0))
                           .arg(l.toString(1000 * ForwardCurrent(0.7), 'f', 0));
        // Read off ReverseBranch, whose full axes stand for 50 µA and 80 V: the flat part at 0.06
        // gives 3 µA, and the steep line runs from 0.79 to 0.92 of 60 V, about 47 to 55 V.
        if (f.Btn1->Down())
            text += QLatin1Char(' ') + Tr("TDiagramWindow", "In Sperrrichtung fließen nur etwa 3 µA, bis der Strom ab "
                                                            "etwa 50 V steil ansteigt.");
        return text;
    };
}

}  // namespace trelvano
