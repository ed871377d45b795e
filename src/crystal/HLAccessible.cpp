// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HLAccessible.h"
#include "Language.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QStringList>

#include "HL.h"
#include "HLOptions.h"
#include "Indicators.h"
#include "Measurements.h"
#include "MouseEditing.h"

namespace trelvano {

namespace {

// The spin edit takes any number while typed; its range is what the arrows and
// leaving the field allow, and that is what a reader hears.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* e) : QAccessibleWidget(e, QAccessible::SpinBox) {}
    TSpinEdit* Edit() const { return static_cast<TSpinEdit*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(Edit()->Value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Edit()->Value(); }
    void setCurrentValue(const QVariant& v) override { Edit()->SetValue(v.toInt()); }
    QVariant maximumValue() const override { return Edit()->MaxValue(); }
    QVariant minimumValue() const override { return Edit()->MinValue(); }
    QVariant minimumStepSize() const override { return Edit()->Increment(); }
};

QAccessibleInterface* SpinEditAccessible(const QString& className, QObject* o) {
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        return new TSpinEditAccessible(static_cast<TSpinEdit*>(o));
    return nullptr;
}

// What sits at the keyboard cursor, in the order a student looks: the atom, its
// charge, a hole in its bonds, a free electron close by, the electron carried.
QString DescribeKeyCursor(THalbleiterForm& f) {
    const std::int32_t x = f.Mouse->KeyX, y = f.Mouse->KeyY;
    const TAtom& a = f.Gitter->GetAtom(x, y);
    QStringList what;
    what << (a.Dotierung == 1    ? Tr("THalbleiterForm", "Donator")
             : a.Dotierung == -1 ? Tr("THalbleiterForm", "Akzeptor")
                                 : Tr("THalbleiterForm", "Gitteratom"));
    const int charge = Ladung(a);
    if (charge > 0) what << Tr("THalbleiterForm", "positiv geladen");
    if (charge < 0) what << Tr("THalbleiterForm", "negativ geladen");
    if (a.Fehlstelle >= 0 && a.Fehlstelle <= 3) what << Tr("THalbleiterForm", "ein Loch in einer Bindung");
    if (f.Mouse->Carrying()) {
        what << Tr("THalbleiterForm", "ein Elektron wird getragen");
    } else {
        // Near as Space counts it when it picks an electron up: within one atom's distance.
        const TRealPoint at = MakeRealPoint(x, y);
        for (int i = 0; i < f.Elektronen->Count(); ++i)
            if (Dist2(at, f.Elektronen->Items(i).Pos) <= 1.0) {
                what << Tr("THalbleiterForm", "ein freies Elektron in der Nähe");
                break;
            }
    }
    return Tr("THalbleiterForm", "Tastaturcursor auf Atom %1, %2: %3.").arg(x).arg(y).arg(what.join(QStringLiteral(", ")));
}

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
    f.Frame.PBSpannung->Describe = [&f] { return DescribeVoltage(f.TBSpannung->Position()); };
    f.Frame.PBStrom->Describe = [&f] {
        return DescribeCurrent(CurrentState(f.Frame.SchalterButton->Down(), f.TBSpannung->Position()));
    };
}

void InstallSpinEditAccessible() {
    static const bool factory = (QAccessible::installFactory(SpinEditAccessible), true);
    (void)factory;
}

QString DescribeCrystal(THalbleiterForm& f) {
    // The same count as the measurements, so that both tell the same.
    const TCarrierCounts c = CountCarriers(f.CarriersShown());
    const QString carriers = Tr("Carriers", "%n freie Elektronen", "%n freies Elektron", c.Electrons) +
                             QStringLiteral(", ") + Tr("Carriers", "%n Löcher", "%n Loch", c.Holes);
    const QString doping = Tr("Carriers", "%n Donatoren", "%n Donator", c.Donors) + QStringLiteral(", ") +
                           Tr("Carriers", "%n Akzeptoren", "%n Akzeptor", c.Acceptors);
    const QString text = Tr("THalbleiterForm", "Kristallgitter bei Temperatur %1 von %2, Spannung %3, Schalter %4. "
                                               "%5 im Bild. Dotierung im Bild: %6.")
                             .arg(f.TBTemperatur->Position())
                             .arg(f.TBTemperatur->Max())
                             .arg(f.TBSpannung->Position())
                             .arg(f.Frame.SchalterButton->Down() ? Tr("THalbleiterForm", "geschlossen")
                                                                 : Tr("THalbleiterForm", "offen"))
                             .arg(carriers, doping);
    // The cursor is told of only while it is drawn, and first: each key moves it,
    // and a reader should not have to wait through the rest, which rarely changed.
    if (f.PaintBox1->MarkerShown()) return DescribeKeyCursor(f) + QLatin1Char(' ') + text;
    return text;
}

}  // namespace trelvano
