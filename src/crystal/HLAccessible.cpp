// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HLAccessible.h"
#include "Language.h"

#include <QCoreApplication>

#include "HL.h"
#include "Measurements.h"
#include "MouseEditing.h"

namespace trelvano {

namespace {
}  // namespace

void NameCrystalControls(THalbleiterForm& f) {
    SetAccessible(f.PaintBox1, Tr("THalbleiterForm", "Kristall"),
                  Tr("THalbleiterForm", "Pfeiltasten: Atom wählen; A, D, K: dotieren; Umschalt+Pfeil: Elektron herausschlagen; "
                    "Leertaste: freies Elektron aufnehmen und ablegen"));
    SetAccessible(f.TBZoom, Tr("THalbleiterForm", "Zoom"), Tr("THalbleiterForm", "Vergrößerung"));
    SetAccessible(f.TBSpannung, Tr("THalbleiterForm", "Spannung"));
    SetAccessible(f.TBTemperatur, Tr("THalbleiterForm", "Temperatur"));
    SetAccessible(f.TBGeschw, Tr("THalbleiterForm", "Geschwindigkeit"));
    SetAccessible(f.ElektronButton, Tr("THalbleiterForm", "Elektronen beweglich"), Tr("THalbleiterForm", "Bewegung: Elektronen"));
    SetAccessible(f.LueckenButton, Tr("THalbleiterForm", "Löcher beweglich"), Tr("THalbleiterForm", "Bewegung: Löcher"));
    f.PaintBox1->Describe = [&f] { return DescribeCrystal(f); };
}

QString DescribeCrystal(THalbleiterForm& f) {
    // The same count as the measurements, so that both tell the same.
    const TCarrierCounts c = CountCarriers(f.CarriersShown());
    QString text = Tr("THalbleiterForm", "Kristallgitter bei Temperatur %1 von %2, Spannung %3, Schalter %4. "
                     "%5 freie Elektronen, %6 Löcher im Bild. Dotierung im Bild: %7 Donatoren, %8 Akzeptoren.")
                       .arg(f.TBTemperatur->Position())
                       .arg(f.TBTemperatur->Max())
                       .arg(f.TBSpannung->Position())
                       .arg(f.Frame.SchalterButton->Down() ? Tr("THalbleiterForm", "geschlossen") : Tr("THalbleiterForm", "offen"))
                       .arg(c.Electrons)
                       .arg(c.Holes)
                       .arg(c.Donors)
                       .arg(c.Acceptors);
    if (f.Mouse->KeyCursorShown())
        text += QLatin1Char(' ') + Tr("THalbleiterForm", "Tastaturcursor auf Atom %1, %2.").arg(f.Mouse->KeyX).arg(f.Mouse->KeyY);
    return text;
}

}  // namespace trelvano
