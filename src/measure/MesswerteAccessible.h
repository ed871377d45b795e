// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the measurements' plot: a chart whose
// description gives the numbers it shows, announced when they change.
#include <QChartView>
#include <QString>
#include <functional>

class QLineSeries;

namespace trelvano {

class TPlotView : public QChartView {
    // Its own class name gives it its own accessible object.
    Q_OBJECT

public:
    TPlotView(QChart* chart, QWidget* parent);
    // The plot in words, worked out each time it is read.
    std::function<QString()> Describe;
    // Tells a listening reader of a changed description.
    void Announce();

private:
    QString announced_;
};

// The last values of the three lines and the range of the counts over the plot.
QString DescribePlot(const QLineSeries& electrons, const QLineSeries& holes, const QLineSeries& temperature);

}  // namespace trelvano
