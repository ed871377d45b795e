// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiodeAccessible.h"
#include "Language.h"

#include <QCoreApplication>
#include <cmath>

#include "Diode.h"
#include "Indicators.h"
#include "Profiles.h"

namespace trelvano {

// Needs every control to exist already, so the constructor calls it after building them. Names are
// set once here, while the Describe callbacks work out their text from the form's state each time
// they run. They hold the form by reference and so must not run after it is gone.
void NameDiodeControls(TDiodeForm& f) {
    SetAccessible(f.PBDiode, Tr("TDiodeForm", "Diode"));
    SetAccessible(f.PBLegende, Tr("TDiodeForm", "Achsen der Verläufe"), Tr("TDiodeForm", "Beschriftung der Verläufe unter der Diode"));
    SetAccessible(f.PBDiagramm, Tr("TDiodeForm", "Verläufe"),
                  Tr("TDiodeForm", "Dichte der Ladungsträger und Raumladung entlang der Diode, oder die Farblegende"));
    SetAccessible(f.TBSpannung, Tr("TDiodeForm", "Spannung"));
    SetAccessible(f.TBTemperatur, Tr("TDiodeForm", "Temperatur"));
    SetAccessible(f.TBGeschw, Tr("TDiodeForm", "Geschwindigkeit"));
    SetAccessible(f.BtnDiagramm, Tr("TDiodeForm", "Diagramm"), Tr("TDiodeForm", "Zeigt die Verläufe statt der Legende"));
    SetAccessible(f.StartBtn, Tr("TDiodeForm", "Start!"), Tr("TDiodeForm", "Fügt p- und n-Kristall zur Diode zusammen"));
    f.PBDiode->Describe = [&f] { return DescribeDiode(f); };
    f.PBDiagramm->Describe = [&f] { return DescribeStrip(f); };
    f.PBLegende->Describe = [&f] {
        return f.BtnDiagramm->Down() ? Tr("TDiodeForm", "Achsen: oben die Ladungsträgerdichte, unten die Raumladung.")
                                     : Tr("TDiodeForm", "Leer, solange die Farblegende gezeigt wird.");
    };
    // Reads the slider itself, so the switch has no influence on this text.
    f.Frame.PBSpannung->Describe = [&f] { return DescribeVoltage(f.TBSpannung->Position()); };
}

QString DescribeStrip(const TDiodeForm& f) {
    if (!f.BtnDiagramm->Down())
        return Tr("TDiodeForm", "Farblegende: %1.").arg(LegendTexts().join(QStringLiteral(", ")));
    // The junction's own description fills %1, so this text follows phase, bias and temperature as
    // well.
    return Tr("TDiodeForm", "Verläufe entlang der Diode: oben die Dichte der freibeweglichen Ladungsträger, unten die "
                            "Raumladung. %1")
        .arg(DescribeDiode(f));
}

QString DescribeDiode(const TDiodeForm& f) {
    // The phase tests come first because bias and zone width are reported only once the phase
    // reaches kPhaseFormed.
    if (f.Phase <= 0) return Tr("TDiodeForm", "p- und n-Kristall, noch nicht zur Diode zusammengesetzt.");
    if (f.Phase < kPhaseFormed) return Tr("TDiodeForm", "p- und n-Kristall werden gerade zur Diode zusammengesetzt.");
    // An open switch makes u 0 and therefore reads as no voltage, just like the slider at its
    // middle.
    const double u = f.VoltageFraction();
    const QString bias = u > 0 ? Tr("TDiodeForm", "in Durchlassrichtung gepolt") : u < 0 ? Tr("TDiodeForm", "in Sperrrichtung gepolt") : Tr("TDiodeForm", "ohne Spannung");
    // ZoneWidth is a half-width relative to half the picture, so the same fraction holds for the
    // full zone in the full width and needs no doubling. With u = 0.5 and t = 0.5 it is 0.25 - 0.1
    // - 0.05 = 0.10, spoken as 10 %.
    const int zone = static_cast<int>(std::lround(100.0 * ZoneWidth(u, f.TemperatureFraction())));
    return Tr("TDiodeForm", "Diode zusammengesetzt, %1, Spannung %2, Temperatur %3. Die Raumladungszone ist %4 % der Bildbreite breit.")
        .arg(bias)
        .arg(f.TBSpannung->Position())
        .arg(f.TBTemperatur->Position())
        .arg(zone);
}

}  // namespace trelvano
