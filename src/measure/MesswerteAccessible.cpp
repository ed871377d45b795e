// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MesswerteAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineSeries>
#include <QTimer>
#include <algorithm>

#include "Controls.h"
#include "Language.h"

namespace trelvano {

namespace {

// Lets a screen reader read the plot as a chart described in words. Constructing a TPlotView
// registers a factory with Qt, which makes this interface for such views; the interface asks the
// view's Describe afresh at each reading. The view's timer offers the same text for announcement,
// and DescribePlot composes it from the series.
class TPlotAccessible : public QAccessibleWidget {
public:
    explicit TPlotAccessible(TPlotView* v) : QAccessibleWidget(v, QAccessible::Chart) {}
    QString text(QAccessible::Text t) const override {
        auto* v = static_cast<TPlotView*>(widget());
        if (t == QAccessible::Description && v->Describe) return v->Describe();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* PlotAccessible(const QString& className, QObject* o) {
    // Qt offers every factory the class names of an object; nullptr leaves other classes to the
    // remaining factories.
    if (className == QLatin1String(TPlotView::staticMetaObject.className()))
        return new TPlotAccessible(static_cast<TPlotView*>(o));
    return nullptr;
}

// Lowest and highest value of a line, or nothing while it is empty.
std::pair<double, double> Span(const QLineSeries& s) {
    const QList<QPointF> points = s.points();
    // On an empty list minmax_element returns the end iterator, which must not be dereferenced.
    if (points.isEmpty()) return {0, 0};
    const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                              [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    return {lo->y(), hi->y()};
}

}  // namespace

TPlotView::TPlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // The static is initialised once, so further views do not install the factory again; the comma
    // expression gives the void call a value.
    static const bool factory = (QAccessible::installFactory(PlotAccessible), true);
    (void)factory;
    // Numbers that change are announced at most once a second.
    auto* timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { Announce(); });
    timer->start();
}

void TPlotView::Announce() {
    // Describe is assigned after construction, so it may still be empty; without a listening
    // reader the text is not even built.
    if (Describe && ReaderListens()) AnnounceDescription(this, announced_, Describe());
}

QString DescribePlot(const QLineSeries& electrons, const QLineSeries& holes, const QLineSeries& temperature) {
    if (electrons.count() == 0) return Tr("TMesswerteForm", "Noch keine Messwerte.");
    // Needs at least one point. Only electrons is tested above, so holes must be filled along with
    // it; temperature has its own test below.
    auto last = [](const QLineSeries& s) { return qRound(s.at(s.count() - 1).y()); };
    const auto [eLo, eHi] = Span(electrons);
    const auto [hLo, hHi] = Span(holes);
    // The first arg call fills %1 and %2 together; each later one fills the lowest number left, so
    // their order must follow %3 to %7.
    return Tr("TMesswerteForm", "Zuletzt %1, %2, Temperatur %3. In den letzten zwei Minuten "
                                "Elektronen zwischen %4 und %5, Löcher zwischen %6 und %7.")
        .arg(Tr("Carriers", "%n freie Elektronen", "%n freies Elektron", last(electrons)),
             Tr("Carriers", "%n Löcher", "%n Loch", last(holes)))
        .arg(temperature.count() ? last(temperature) : 0)
        .arg(qRound(eLo))
        .arg(qRound(eHi))
        .arg(qRound(hLo))
        .arg(qRound(hHi));
}

}  // namespace trelvano
