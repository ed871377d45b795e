// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messwerte.h"
#include "MesswerteAccessible.h"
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
    // Ticks on whole half minutes that move with the plot, not on fractions of a
    // second.
    TimeAxis->setTickType(QValueAxis::TicksDynamic);
    TimeAxis->setTickAnchor(0);
    TimeAxis->setTickInterval(30);
    CountAxis = new QValueAxis;
    CountAxis->setTitleText(Tr("TMesswerteForm", "Anzahl"));
    CountAxis->setLabelFormat(QStringLiteral("%.0f"));
    CountAxis->setRange(0, 10);
    // Six ticks on a range of whole tens fall on whole numbers.
    CountAxis->setTickCount(6);
    TemperatureAxis = new QValueAxis;
    TemperatureAxis->setTitleText(Tr("TMesswerteForm", "Temperatur [Stufe]"));
    TemperatureAxis->setLabelFormat(QStringLiteral("%.0f"));
    TemperatureAxis->setRange(0, 20);
    // One grid is enough: the counts'.
    TemperatureAxis->setGridLineVisible(false);
    Chart->addAxis(TimeAxis, Qt::AlignBottom);
    Chart->addAxis(CountAxis, Qt::AlignLeft);
    Chart->addAxis(TemperatureAxis, Qt::AlignRight);
    for (QLineSeries* s : {ElectronSeries, HoleSeries, TemperatureSeries}) s->attachAxis(TimeAxis);
    ElectronSeries->attachAxis(CountAxis);
    HoleSeries->attachAxis(CountAxis);
    TemperatureSeries->attachAxis(TemperatureAxis);
    Chart->legend()->setAlignment(Qt::AlignBottom);
    View = new TPlotView(Chart, this);
    View->setRenderHint(QPainter::Antialiasing, false);
    // The plot is one stop for Tab, named and described for screen readers.
    // The viewport hands its focus policy on to the view, so it goes first.
    View->viewport()->setFocusPolicy(Qt::NoFocus);
    View->setFocusPolicy(Qt::StrongFocus);
    SetAccessible(View, Tr("TMesswerteForm", "Verlauf"),
                  Tr("TMesswerteForm", "Freie Elektronen und Löcher der letzten zwei Minuten, mit der Temperatur als Stufenlinie."));
    View->Describe = [this] { return DescribePlot(*ElectronSeries, *HoleSeries, *TemperatureSeries); };
    layout->addWidget(View, 1);

    MesswerteMenu = new QMenu(Tr("TMesswerteForm", "&Messwerte"), this);
    SaveItem = MesswerteMenu->addAction(Tr("TMesswerteForm", "Messwerte &speichern..."));
    OnTriggered(SaveItem, this, [this] { SaveClick(); });

    SampleTimer = new TTimer(this, 100);
    SampleTimer->OnTimer = [this] { Sample(); };
    SampleTimer->SetTime(&time);
    SampleTimer->SetEnabled(true);
    SetDesignSize(QSize(620, 460));
    // Numbers take the new language's decimal sign at once, not at the next showing.
    OnLanguageChange(this, [this] { ShowValues(); });
    Sample();
}

// Every language with a decimal comma writes as German spreadsheets read.
bool TMesswerteForm::GermanCsv() {
    return QLocale().language() == QLocale::C || QLocale().decimalPoint() == QLatin1String(",");
}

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
    const bool voltageChanged = Last.Voltage != s.Voltage;
    Record.Add(s);
    Last = s;

    // The numbers show every fifth sample, two a second of simulated time, like a
    // meter: numbers that change ten times a second cannot be read. The plot takes
    // one point a second, four pixels apart at its usual width: Qt Charts rebuilds
    // a series' whole outline and the whole chart with every point it gets, and
    // that is most of what the window costs. A slider that moves shows at once.
    const bool moved = temperatureChanged || voltageChanged;
    const std::uint64_t n = samples_++;
    if (n % kShowEvery == 0 || moved) {
        shownCounts_ = c;
        shown_ = s;
        ShowValues();
    }
    if (n % kPlotEvery != 0 && !moved) return;

    // The plot keeps two minutes: points older than that leave from the front.
    const double from = s.TimeS - kPlotSeconds;
    ElectronSeries->append(s.TimeS, s.Electrons);
    HoleSeries->append(s.TimeS, s.Holes);
    // A step line needs only its corners and an end that moves along with the
    // time; a change of temperature leaves the end as a corner and rises from it.
    const int corners = TemperatureSeries->count();
    if (corners == 0) {
        TemperatureSeries->append(s.TimeS, s.Temperature);
        TemperatureSeries->append(s.TimeS, s.Temperature);
    } else if (temperatureChanged) {
        TemperatureSeries->replace(corners - 1, s.TimeS, TemperatureSeries->at(corners - 1).y());
        TemperatureSeries->append(s.TimeS, s.Temperature);
        TemperatureSeries->append(s.TimeS, s.Temperature);
    } else {
        TemperatureSeries->replace(corners - 1, s.TimeS, s.Temperature);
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

void TMesswerteForm::ShowValues() {
    const TCarrierCounts& c = shownCounts_;
    const TMeasureSample& s = shown_;
    const QLocale l;
    const QString texts[8] = {QString::number(c.Electrons), QString::number(c.Holes), QString::number(c.Donors),
                              QString::number(c.Acceptors), l.toString(s.GeneratedPerS, 'f', 1),
                              l.toString(s.RecombinedPerS, 'f', 1), QString::number(s.Temperature),
                              QString::number(s.Voltage)};
    for (int i = 0; i < 8; ++i)
        if (Values[static_cast<std::size_t>(i)]->text() != texts[i]) Values[static_cast<std::size_t>(i)]->setText(texts[i]);
}

void TMesswerteForm::SaveClick() {
    QFileDialog dialog(this, Tr("TMesswerteForm", "Messwerte speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(Tr("TMesswerteForm", "CSV-Dateien (*.csv)"));
    // A name typed without ".csv" still opens in a spreadsheet program.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveMeasureCsv(Record, GermanCsv(), dialog.selectedFiles().constFirst());
}

}  // namespace trelvano
