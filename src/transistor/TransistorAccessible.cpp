#include "TransistorAccessible.h"

#include <QCoreApplication>

#include "Transistor.h"

namespace trelvano {

namespace {
QString T(const char* text) { return QCoreApplication::translate("TTransistorForm", text); }
}  // namespace

void NameTransistorControls(TTransistorForm& f) {
    SetAccessible(f.PB, T("Transistor"));
    SetAccessible(f.TBSpannung1, T("Basis-Spannung"));
    SetAccessible(f.TBSpannung2, T("Kollektor-Spannung"));
    SetAccessible(f.ElektronButton, T("Elektronen beweglich"), T("Bewegung: Elektronen"));
    f.PB->Describe = [&f] { return DescribeTransistor(f); };
}

QString DescribeTransistor(const TTransistorForm& f) {
    // Without base voltage no charges start; the collector current needs both.
    const bool base = f.BaseLevel() > 0, collector = base && f.CollectorLevel() > 0;
    const QString current = collector ? T("Basisstrom und Kollektorstrom fließen")
                            : base    ? T("nur ein kleiner Basisstrom fließt")
                                      : T("es fließt kein Strom");
    return T("npn-Transistor mit Kennlinien: Basis-Spannung %1 von %2, Kollektor-Spannung %3 von %4; %5.")
        .arg(f.TBSpannung1->Position())
        .arg(f.TBSpannung1->Max())
        .arg(f.TBSpannung2->Position())
        .arg(f.TBSpannung2->Max())
        .arg(current);
}

}  // namespace trelvano
