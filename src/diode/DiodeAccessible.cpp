#include "DiodeAccessible.h"

#include <QCoreApplication>
#include <cmath>

#include "Diode.h"

namespace trelvano {

namespace {
QString T(const char* text) { return QCoreApplication::translate("TDiodeForm", text); }
}  // namespace

void NameDiodeControls(TDiodeForm& f) {
    SetAccessible(f.PBDiode, T("Diode"));
    SetAccessible(f.PBLegende, T("Achsen der Verläufe"), T("Beschriftung der Verläufe unter der Diode"));
    SetAccessible(f.PBDiagramm, T("Verläufe"),
                  T("Dichte der Ladungsträger und Raumladung entlang der Diode, oder die Farblegende"));
    SetAccessible(f.TBSpannung, T("Spannung"));
    SetAccessible(f.TBTemperatur, T("Temperatur"));
    SetAccessible(f.TBGeschw, T("Geschwindigkeit"));
    SetAccessible(f.BtnDiagramm, T("Diagramm"), T("Zeigt die Verläufe statt der Legende"));
    SetAccessible(f.StartBtn, T("Start!"), T("Fügt p- und n-Kristall zur Diode zusammen"));
    f.PBDiode->Describe = [&f] { return DescribeDiode(f); };
}

QString DescribeDiode(const TDiodeForm& f) {
    if (f.Phase <= 0) return T("p- und n-Kristall, noch nicht zur Diode zusammengesetzt.");
    if (f.Phase < kPhaseFormed) return T("p- und n-Kristall werden gerade zur Diode zusammengesetzt.");
    const double u = f.VoltageFraction();
    const QString bias = u > 0 ? T("in Durchlassrichtung gepolt") : u < 0 ? T("in Sperrrichtung gepolt") : T("ohne Spannung");
    const int zone = static_cast<int>(std::lround(100.0 * ZoneWidth(u, f.TemperatureFraction())));
    return T("Diode zusammengesetzt, %1, Spannung %2, Temperatur %3. Die Raumladungszone ist %4 % der Bildbreite breit.")
        .arg(bias)
        .arg(f.TBSpannung->Position())
        .arg(f.TBTemperatur->Position())
        .arg(zone);
}

}  // namespace trelvano
