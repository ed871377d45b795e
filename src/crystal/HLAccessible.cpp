// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HLAccessible.h"
#include "Language.h"

#include <QCoreApplication>

#include "HL.h"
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
    int holes = 0, donors = 0, acceptors = 0;
    const TCrystalView& v = f.View;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; ++x)
        for (std::int32_t y = v.RowMin; y <= v.RowMax; ++y) {
            const TAtom& a = f.Gitter->GetAtom(x, y);
            if (a.Fehlstelle >= 0 && a.Fehlstelle <= 3) ++holes;
            if (a.Dotierung == 1) ++donors;
            if (a.Dotierung == -1) ++acceptors;
        }
    QString text = Tr("THalbleiterForm", "Kristallgitter bei Temperatur %1 von %2, Spannung %3, Schalter %4. "
                     "%5 freie Elektronen, %6 Löcher im Bild. Dotierung im Bild: %7 Donatoren, %8 Akzeptoren.")
                       .arg(f.TBTemperatur->Position())
                       .arg(f.TBTemperatur->Max())
                       .arg(f.TBSpannung->Position())
                       .arg(f.Frame.SchalterButton->Down() ? Tr("THalbleiterForm", "geschlossen") : Tr("THalbleiterForm", "offen"))
                       .arg(f.Elektronen->Count())
                       .arg(holes)
                       .arg(donors)
                       .arg(acceptors);
    if (f.Mouse->KeyCursorShown())
        text += QLatin1Char(' ') + Tr("THalbleiterForm", "Tastaturcursor auf Atom %1, %2.").arg(f.Mouse->KeyX).arg(f.Mouse->KeyY);
    return text;
}

}  // namespace trelvano
