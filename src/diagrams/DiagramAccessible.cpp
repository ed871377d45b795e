// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagramAccessible.h"
#include "Language.h"

#include <QCoreApplication>

#include "Diagramm.h"
#include "Diodegramm.h"

namespace trelvano {

namespace {

// The toggle stands left of the close button, so Tab reaches it first.
void NameButtons(TDiagramWindow& f, TSpeedButton* toggle, const QString& name, const QString& description) {
    SetAccessible(toggle, name, description);
    SetAccessible(f.BitBtn1, Tr("TDiagramWindow", "Schließen"));
    QWidget::setTabOrder(toggle, f.BitBtn1);
}
}  // namespace

void NameDiagramControls(TDiagrammForm& f) {
    NameButtons(f, f.DotierBtn, Tr("TDiagramWindow", "dotiert"), Tr("TDiagramWindow", "Zeigt auch die Kurven des dotierten Kristalls"));
    SetAccessible(f.PaintBox1, Tr("TDiagramWindow", "Diagramm"));
    f.PaintBox1->Describe = [&f] {
        return f.DotierBtn->Down()
                   ? Tr("TDiagramWindow", "Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur, für den reinen und den "
                       "dotierten Kristall.")
                   : Tr("TDiagramWindow", "Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur, für den reinen Kristall.");
    };
}

void NameDiodegrammControls(TDiodegrammForm& f) {
    NameButtons(f, f.Btn1, Tr("TDiagramWindow", "Sperrrichtung"), Tr("TDiagramWindow", "Zeigt auch den Ast in Sperrrichtung"));
    SetAccessible(f.PaintBox1, Tr("TDiagramWindow", "Kennlinie"));
    f.PaintBox1->Describe = [&f] {
        return f.Btn1->Down() ? Tr("TDiagramWindow", "Strom-Spannungs-Kennlinie der Diode in Durchlass- und Sperrrichtung, linear und "
                                  "mit logarithmischer Stromachse.")
                              : Tr("TDiagramWindow", "Strom-Spannungs-Kennlinie der Diode in Durchlassrichtung, linear und mit "
                                  "logarithmischer Stromachse.");
    };
}

}  // namespace trelvano
