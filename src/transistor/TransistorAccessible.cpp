// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransistorAccessible.h"
#include "Language.h"

#include <QCoreApplication>

#include "Transistor.h"

namespace trelvano {

namespace {
}  // namespace

// Gives the transistor window's controls their spoken names and puts its state into one sentence.
// The picture gets a callback instead of a fixed text, so each call reads the sliders as they then
// stand. The callback holds a reference to the form and must not be called after the form is gone.
void NameTransistorControls(TTransistorForm& f) {
    SetAccessible(f.PB, Tr("TTransistorForm", "Transistor"));
    SetAccessible(f.TBSpannung1, Tr("TTransistorForm", "Basis-Spannung"));
    SetAccessible(f.TBSpannung2, Tr("TTransistorForm", "Kollektor-Spannung"));
    SetAccessible(f.ElektronButton, Tr("TTransistorForm", "Elektronen beweglich"), Tr("TTransistorForm", "Bewegung: Elektronen"));
    f.PB->Describe = [&f] { return DescribeTransistor(f); };
}

QString DescribeTransistor(const TTransistorForm& f) {
    // Without base voltage no charges start; the collector current needs both.
    const bool base = f.BaseLevel() > 0, collector = base && f.CollectorLevel() > 0;
    // With the base level at 0, a raised collector slider still reports no current, since
    // collector already includes base.
    const QString current = collector ? Tr("TTransistorForm", "Basisstrom und Kollektorstrom fließen")
                            : base    ? Tr("TTransistorForm", "nur ein kleiner Basisstrom fließt")
                                      : Tr("TTransistorForm", "es fließt kein Strom");
    // The numbers are slider positions, not volts; current goes in last, as %5.
    return Tr("TTransistorForm", "npn-Transistor mit Kennlinien: Basis-Spannung %1 von %2, Kollektor-Spannung %3 von %4; %5.")
        .arg(f.TBSpannung1->Position())
        .arg(f.TBSpannung1->Max())
        .arg(f.TBSpannung2->Position())
        .arg(f.TBSpannung2->Max())
        .arg(current);
}

}  // namespace trelvano
