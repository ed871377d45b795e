#include "DiagramAccessible.h"

#include <QCoreApplication>

#include "Diagramm.h"
#include "Diodegramm.h"

namespace trelvano {

namespace {
QString T(const char* text) { return QCoreApplication::translate("TDiagramWindow", text); }

// The toggle stands left of the close button, so Tab reaches it first.
void NameButtons(TDiagramWindow& f, TSpeedButton* toggle, const QString& name, const QString& description) {
    SetAccessible(toggle, name, description);
    SetAccessible(f.BitBtn1, T("Schließen"));
    QWidget::setTabOrder(toggle, f.BitBtn1);
}
}  // namespace

void NameDiagramControls(TDiagrammForm& f) {
    NameButtons(f, f.DotierBtn, T("dotiert"), T("Zeigt auch die Kurven des dotierten Kristalls"));
    SetAccessible(f.PaintBox1, T("Diagramm"));
    f.PaintBox1->Describe = [&f] {
        return f.DotierBtn->Down()
                   ? T("Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur, für den reinen und den "
                       "dotierten Kristall.")
                   : T("Spezifischer Widerstand und Ladungsträgerdichte über der Temperatur, für den reinen Kristall.");
    };
}

void NameDiodegrammControls(TDiodegrammForm& f) {
    NameButtons(f, f.Btn1, T("Sperrrichtung"), T("Zeigt auch den Ast in Sperrrichtung"));
    SetAccessible(f.PaintBox1, T("Kennlinie"));
    f.PaintBox1->Describe = [&f] {
        return f.Btn1->Down() ? T("Strom-Spannungs-Kennlinie der Diode in Durchlass- und Sperrrichtung, linear und "
                                  "mit logarithmischer Stromachse.")
                              : T("Strom-Spannungs-Kennlinie der Diode in Durchlassrichtung, linear und mit "
                                  "logarithmischer Stromachse.");
    };
}

}  // namespace trelvano
