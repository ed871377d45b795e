// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messwerte.h"
#include "Language.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "Controls.h"
#include "Handler.h"

namespace trelvano {

namespace {
}  // namespace

TMesswerteForm::TMesswerteForm(TWorkbenchTime& time, TMeasureSource source, QWidget* parent)
    : TMdiChild(parent), time_(time), source_(std::move(source)), start_(time.NowMs()) {
    setWindowTitle(Tr("TMesswerteForm", "Messwerte"));
    OpensMaximized = false;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QString names[8] = {Tr("TMesswerteForm", "Freie Elektronen:"), Tr("TMesswerteForm", "Löcher:"),       Tr("TMesswerteForm", "Donatoren:"),
                              Tr("TMesswerteForm", "Akzeptoren:"),       Tr("TMesswerteForm", "Erzeugt je s:"), Tr("TMesswerteForm", "Rekombiniert je s:"),
                              Tr("TMesswerteForm", "Temperatur:"),       Tr("TMesswerteForm", "Spannung:")};
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(names[i], this), i / 2, (i % 2) * 2);
        Values[static_cast<std::size_t>(i)] = new QLabel(QStringLiteral("0"), this);
        grid->addWidget(Values[static_cast<std::size_t>(i)], i / 2, (i % 2) * 2 + 1);
    }
    layout->addLayout(grid);

    Chart = new QChart;
    Chart->setAnimationOptions(QChart::NoAnimation);
    ElectronSeries = new QLineSeries;
    ElectronSeries->setName(Tr("TMesswerteForm", "Freie Elektronen"));
    ElectronSeries->setColor(Qt::blue);
    HoleSeries = new QLineSeries;
    HoleSeries->setName(Tr("TMesswerteForm", "Löcher"));
    HoleSeries->setColor(Qt::red);
    TemperatureSeries = new QLineSeries;
    TemperatureSeries->setName(Tr("TMesswerteForm", "Temperatur"));
    TemperatureSeries->setColor(QColor(0, 128, 0));
    for (QLineSeries* s : {ElectronSeries, HoleSeries, TemperatureSeries}) {
        s->setUseOpenGL(false);
        Chart->addSeries(s);
    }
    TimeAxis = new QValueAxis;
    TimeAxis->setTitleText(Tr("TMesswerteForm", "Zeit [s]"));
    TimeAxis->setLabelFormat(QStringLiteral("%.0f"));
    TimeAxis->setRange(0, kPlotSeconds);
    CountAxis = new QValueAxis;
    CountAxis->setTitleText(Tr("TMesswerteForm", "Anzahl"));
    CountAxis->setLabelFormat(QStringLiteral("%.0f"));
    CountAxis->setRange(0, 10);
    TemperatureAxis = new QValueAxis;
    TemperatureAxis->setTitleText(Tr("TMesswerteForm", "Temperatur [Stufe]"));
    TemperatureAxis->setLabelFormat(QStringLiteral("%.0f"));
    TemperatureAxis->setRange(0, 20);
    Chart->addAxis(TimeAxis, Qt::AlignBottom);
    Chart->addAxis(CountAxis, Qt::AlignLeft);
    Chart->addAxis(TemperatureAxis, Qt::AlignRight);
    for (QLineSeries* s : {ElectronSeries, HoleSeries, TemperatureSeries}) s->attachAxis(TimeAxis);
    ElectronSeries->attachAxis(CountAxis);
    HoleSeries->attachAxis(CountAxis);
    TemperatureSeries->attachAxis(TemperatureAxis);
    Chart->legend()->setAlignment(Qt::AlignBottom);
    View = new QChartView(Chart, this);
    View->setRenderHint(QPainter::Antialiasing, false);
    // The plot is one stop for Tab, named and described for screen readers.
    // The viewport hands its focus policy on to the view, so it goes first.
    View->viewport()->setFocusPolicy(Qt::NoFocus);
    View->setFocusPolicy(Qt::StrongFocus);
    SetAccessible(View, Tr("TMesswerteForm", "Verlauf"),
                  Tr("TMesswerteForm", "Freie Elektronen und Löcher der letzten zwei Minuten, mit der Temperatur als Stufenlinie."));
    layout->addWidget(View, 1);

    MesswerteMenu = new QMenu(Tr("TMesswerteForm", "&Messwerte"), this);
    SaveItem = MesswerteMenu->addAction(Tr("TMesswerteForm", "Messwerte &speichern..."));
    OnTriggered(SaveItem, this, [this] { SaveClick(); });

    SampleTimer = new TTimer(this, 100);
    SampleTimer->OnTimer = [this] { Sample(); };
    SampleTimer->SetTime(&time);
    SampleTimer->SetEnabled(true);
    SetDesignSize(QSize(620, 460));
    Sample();
    // The rates carry the language's decimal sign, also while the crystal stands and no sample comes.
    OnLanguageChange(this, [this] {
        const QLocale l;
        Values[4]->setText(l.toString(Last.GeneratedPerS, 'f', 1));
        Values[5]->setText(l.toString(Last.RecombinedPerS, 'f', 1));
    });
}

bool TMesswerteForm::GermanCsv() { return QLocale().language() != QLocale::English; }

void TMesswerteForm::Sample() {
    TMeasureSample s;
    s.TimeS = (time_.NowMs() - start_) / 1000.0;
    const TCarrierCounts c = source_.Counts ? source_.Counts() : TCarrierCounts{};
    s.Temperature = static_cast<std::int16_t>(source_.Temperature ? source_.Temperature() : 0);
    s.Voltage = static_cast<std::int16_t>(source_.Voltage ? source_.Voltage() : 0);
    s.Electrons = c.Electrons;
    s.Holes = c.Holes;
    const Mark now{s.TimeS, source_.Generated ? source_.Generated() : 0,
                   source_.Recombined ? source_.Recombined() : 0};
    if (!marks_.empty() && (now.generated < marks_.back().generated || now.recombined < marks_.back().recombined))
        marks_.clear();
    marks_.push_back(now);
    // The rates over the last second of simulated time.
    while (marks_.size() > 1 && now.t - marks_.front().t > 1.0 + 1e-9) marks_.pop_front();
    const double dt = now.t - marks_.front().t;
    if (dt > 0) {
        s.GeneratedPerS = static_cast<float>((now.generated - marks_.front().generated) / dt);
        s.RecombinedPerS = static_cast<float>((now.recombined - marks_.front().recombined) / dt);
    }
    const bool temperatureChanged = Record.Count() == 0 || Last.Temperature != s.Temperature;
    Record.Add(s);
    Last = s;

    const QLocale l;
    const QString texts[8] = {QString::number(c.Electrons), QString::number(c.Holes), QString::number(c.Donors),
                              QString::number(c.Acceptors), l.toString(s.GeneratedPerS, 'f', 1),
                              l.toString(s.RecombinedPerS, 'f', 1), QString::number(s.Temperature),
                              QString::number(s.Voltage)};
    for (int i = 0; i < 8; ++i)
        if (Values[static_cast<std::size_t>(i)]->text() != texts[i]) Values[static_cast<std::size_t>(i)]->setText(texts[i]);

    // The plot keeps two minutes: points older than that leave from the front.
    const double from = s.TimeS - kPlotSeconds;
    ElectronSeries->append(s.TimeS, s.Electrons);
    HoleSeries->append(s.TimeS, s.Holes);
    if (temperatureChanged && TemperatureSeries->count() > 0)
        TemperatureSeries->append(s.TimeS, TemperatureSeries->at(TemperatureSeries->count() - 1).y());
    if (temperatureChanged || TemperatureSeries->count() < 2) {
        TemperatureSeries->append(s.TimeS, s.Temperature);
    } else {
        // A step line needs only its corners: the last point moves along.
        TemperatureSeries->replace(TemperatureSeries->count() - 1, s.TimeS, s.Temperature);
    }
    for (QLineSeries* series : {ElectronSeries, HoleSeries}) {
        int old = 0;
        while (old < series->count() && series->at(old).x() < from) ++old;
        if (old > 0) series->removePoints(0, old);
    }
    while (TemperatureSeries->count() > 2 && TemperatureSeries->at(1).x() < from) TemperatureSeries->remove(0);
    TimeAxis->setRange(std::max(0.0, from), std::max(kPlotSeconds, s.TimeS));
    int top = 0;
    for (QLineSeries* series : {ElectronSeries, HoleSeries})
        for (int i = 0; i < series->count(); ++i) top = std::max(top, static_cast<int>(series->at(i).y()));
    // The scale follows the values in steps, so that it does not twitch with every sample.
    const int want = std::max(10, ((top * 5 / 4) / 10 + 1) * 10);
    if (CountAxis->max() != want) CountAxis->setRange(0, want);
}

void TMesswerteForm::SaveClick() {
    const QString name = QFileDialog::getSaveFileName(this, Tr("TMesswerteForm", "Messwerte speichern"), QString(),
                                                      Tr("TMesswerteForm", "CSV-Dateien (*.csv)"));
    if (name.isEmpty()) return;
    SaveMeasureCsv(Record, GermanCsv(), name);
}

}  // namespace trelvano
