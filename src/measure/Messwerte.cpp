// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messwerte.h"
#include "MesswerteAccessible.h"
#include "Language.h"

#include <QChart>
#include <QFontMetricsF>
#include <QChartView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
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
    // Temperature and voltage are the model's levels, not kelvin or volts.
    const QString names[9] = {Tr("TMesswerteForm", "Freie Elektronen:"),   Tr("TMesswerteForm", "Löcher:"),
                              Tr("TMesswerteForm", "Donatoren:"),          Tr("TMesswerteForm", "Akzeptoren:"),
                              Tr("TMesswerteForm", "Erzeugt je s:"),       Tr("TMesswerteForm", "Rekombiniert je s:"),
                              Tr("TMesswerteForm", "Temperatur [Stufe]:"), Tr("TMesswerteForm", "Spannung [Stufe]:"),
                              Tr("TMesswerteForm", "Strom [Ladungen/s]:")};
    for (int i = 0; i < 9; ++i) {
        auto* caption = new QLabel(names[i], this);
        grid->addWidget(caption, i / 2, (i % 2) * 2);
        Values[static_cast<std::size_t>(i)] = new QLabel(QStringLiteral("0"), this);
        grid->addWidget(Values[static_cast<std::size_t>(i)], i / 2, (i % 2) * 2 + 1);
        // The caption labels its number: a screen reader says which value it reads.
        caption->setBuddy(Values[static_cast<std::size_t>(i)]);
    }
    layout->addLayout(grid);

    Chart = new QChart;
    Chart->setAnimationOptions(QChart::NoAnimation);
    // Where there are as many holes as free electrons (a pure crystal) the two lines
    // lie on each other: the holes' line is dashed and drawn over the electrons', so
    // that a class sees both, blue in the red line's gaps.
    ElectronSeries = new QLineSeries;
    ElectronSeries->setPen(QPen(Qt::blue, 3));
    HoleSeries = new QLineSeries;
    QPen holes(Qt::red, 3, Qt::CustomDashLine, Qt::FlatCap);
    holes.setDashPattern({3, 3});
    HoleSeries->setPen(holes);
    CurrentSeries = new QLineSeries;
    CurrentSeries->setColor(QColor(255, 128, 0));
    TemperatureSeries = new QLineSeries;
    TemperatureSeries->setColor(QColor(0, 128, 0));
    for (QLineSeries* s : {ElectronSeries, HoleSeries, CurrentSeries, TemperatureSeries}) {
        s->setUseOpenGL(false);
        Chart->addSeries(s);
    }
    TimeAxis = new QValueAxis;
    TimeAxis->setLabelFormat(QStringLiteral("%.0f"));
    TimeAxis->setRange(0, kPlotSeconds);
    // Ticks on whole half minutes that move with the plot, not on fractions of a
    // second.
    TimeAxis->setTickType(QValueAxis::TicksDynamic);
    TimeAxis->setTickAnchor(0);
    TimeAxis->setTickInterval(30);
    CountAxis = new QValueAxis;
    CountAxis->setLabelFormat(QStringLiteral("%.0f"));
    CountAxis->setRange(0, 10);
    // Six ticks on a range of whole tens fall on whole numbers.
    CountAxis->setTickCount(6);
    TemperatureAxis = new QValueAxis;
    TemperatureAxis->setLabelFormat(QStringLiteral("%.0f"));
    TemperatureAxis->setRange(0, 20);
    // One grid is enough: the counts'.
    TemperatureAxis->setGridLineVisible(false);
    Chart->addAxis(TimeAxis, Qt::AlignBottom);
    Chart->addAxis(CountAxis, Qt::AlignLeft);
    Chart->addAxis(TemperatureAxis, Qt::AlignRight);
    for (QLineSeries* s : {ElectronSeries, HoleSeries, CurrentSeries, TemperatureSeries}) s->attachAxis(TimeAxis);
    for (QLineSeries* s : {ElectronSeries, HoleSeries, CurrentSeries}) s->attachAxis(CountAxis);
    TemperatureSeries->attachAxis(TemperatureAxis);
    LabelPlot();
    // The upright axis titles are as long as the plot is high at most: in a tiled window
    // the left one would otherwise end in "...". They shrink, down to a size still
    // readable, and grow back with the window.
    const QFont titleFont = CountAxis->titleFont();
    connect(Chart, &QChart::plotAreaChanged, this, [this, titleFont](const QRectF& area) {
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(CountAxis), static_cast<QAbstractAxis*>(TemperatureAxis)}) {
            QFont f = titleFont;
            while (f.pointSizeF() > 6 && QFontMetricsF(f).horizontalAdvance(axis->titleText()) > area.height())
                f.setPointSizeF(f.pointSizeF() - 0.5);
            if (axis->titleFont() != f) axis->setTitleFont(f);
        }
    });
    Chart->legend()->setAlignment(Qt::AlignBottom);
    View = new TPlotView(Chart, this);
    View->setRenderHint(QPainter::Antialiasing, false);
    // The plot is one stop for Tab, named and described for screen readers.
    // The viewport hands its focus policy on to the view, so it goes first.
    View->viewport()->setFocusPolicy(Qt::NoFocus);
    View->setFocusPolicy(Qt::StrongFocus);
    SetAccessible(View, Tr("TMesswerteForm", "Verlauf"),
                  Tr("TMesswerteForm", "Freie Elektronen, Löcher und Strom der letzten zwei Minuten, mit der Temperatur als Stufenlinie."));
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
    // Numbers take the new language's decimal sign at once, not at the next showing;
    // the plot's words are no widget's texts and are set again.
    OnLanguageChange(this, [this] {
        ShowValues();
        LabelPlot();
    });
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
    // A new electron list (a loaded file) starts its counts again, and so do the meters.
    const bool restart =
        !marks_.empty() && (now.generated < marks_.back().generated || now.recombined < marks_.back().recombined);
    if (restart) {
        marks_.clear();
        carried_.clear();
    }
    marks_.push_back(now);
    // The rates over the last second of simulated time.
    while (marks_.size() > 1 && now.t - marks_.front().t > 1.0 + 1e-9) marks_.pop_front();
    // A meter fills its window first: in the first second the pairs so far count
    // over the whole second, rather than a handful over a tenth of it.
    const double dt = std::max(now.t - marks_.front().t, 1.0);
    if (now.t > marks_.front().t) {
        s.GeneratedPerS = static_cast<float>((now.generated - marks_.front().generated) / dt);
        s.RecombinedPerS = static_cast<float>((now.recombined - marks_.front().recombined) / dt);
    }
    s.Current = CurrentNow(s.TimeS, s.Voltage);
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
    CurrentSeries->append(s.TimeS, s.Current);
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
    for (QLineSeries* series : {ElectronSeries, HoleSeries, CurrentSeries}) {
        int old = 0;
        while (old < series->count() && series->at(old).x() < from) ++old;
        if (old > 0) series->removePoints(0, old);
    }
    while (TemperatureSeries->count() > 2 && TemperatureSeries->at(1).x() < from) TemperatureSeries->remove(0);
    TimeAxis->setRange(std::max(0.0, from), std::max(kPlotSeconds, s.TimeS));
    double top = 0, bottom = 0;
    for (QLineSeries* series : {ElectronSeries, HoleSeries, CurrentSeries})
        for (int i = 0; i < series->count(); ++i) {
            top = std::max(top, series->at(i).y());
            bottom = std::min(bottom, series->at(i).y());
        }
    // The scale follows the values in steps, so that it does not twitch with every
    // sample; it reaches below 0 only for a current against the usual direction.
    const int want = std::max(10, ((static_cast<int>(top) * 5 / 4) / 10 + 1) * 10);
    const int wantBelow = bottom < 0 ? -((static_cast<int>(-bottom) * 5 / 4) / 10 + 1) * 10 : 0;
    if (CountAxis->max() != want || CountAxis->min() != wantBelow) CountAxis->setRange(wantBelow, want);
}

void TMesswerteForm::StartAgain() {
    Record.Clear();
    marks_.clear();
    carried_.clear();
    samples_ = 0;
    start_ = time_.NowMs();
    for (QLineSeries* series : {ElectronSeries, HoleSeries, CurrentSeries, TemperatureSeries}) series->clear();
    Sample();
}

void TMesswerteForm::ShowStanding() {
    if (!source_.Counts) return;
    const TCarrierCounts c = source_.Counts();
    if (c == shownCounts_) return;
    shownCounts_ = c;
    ShowValues();
}

float TMesswerteForm::CurrentNow(double t, std::int32_t voltage) {
    // No current without a closed circuit and a voltage to drive it: electrons that
    // merely wander across an end of a crystal without voltage carry none on average.
    const bool closed = source_.SwitchClosed && source_.SwitchClosed();
    if (!closed || voltage == 0 || !source_.CarriedRound) {
        carried_.clear();
        return 0;
    }
    const double n = source_.CarriedRound();
    carried_.push_back({t, n});
    while (carried_.size() > 1 && t - carried_.front().t > kCurrentSeconds + 1e-9) carried_.pop_front();
    // As the rates: the charge of the first moments counts over the whole window.
    const double dt = std::max(t - carried_.front().t, kCurrentSeconds);
    return static_cast<float>((n - carried_.front().n) / dt);
}

void TMesswerteForm::LabelPlot() {
    ElectronSeries->setName(Tr("TMesswerteForm", "Freie Elektronen"));
    HoleSeries->setName(Tr("TMesswerteForm", "Löcher"));
    CurrentSeries->setName(Tr("TMesswerteForm", "Strom [Ladungen/s]"));
    TemperatureSeries->setName(Tr("TMesswerteForm", "Temperatur"));
    TimeAxis->setTitleText(Tr("TMesswerteForm", "Zeit [s]"));
    CountAxis->setTitleText(Tr("TMesswerteForm", "Anzahl, Strom [Ladungen/s]"));
    TemperatureAxis->setTitleText(Tr("TMesswerteForm", "Temperatur [Stufe]"));
}

void TMesswerteForm::ShowValues() {
    const TCarrierCounts& c = shownCounts_;
    const TMeasureSample& s = shown_;
    const QLocale l;
    const QString texts[9] = {QString::number(c.Electrons),         QString::number(c.Holes),
                              QString::number(c.Donors),            QString::number(c.Acceptors),
                              l.toString(s.GeneratedPerS, 'f', 1),  l.toString(s.RecombinedPerS, 'f', 1),
                              QString::number(s.Temperature),       QString::number(s.Voltage),
                              l.toString(Rounded(s.Current, 1), 'f', 1)};
    for (int i = 0; i < 9; ++i)
        if (Values[static_cast<std::size_t>(i)]->text() != texts[i]) Values[static_cast<std::size_t>(i)]->setText(texts[i]);
}

bool TMesswerteForm::SaveClick() {
    QString name;
    if (SaveDialog1) {
        name = SaveDialog1();
    } else {
        QFileDialog dialog(this, Tr("TMesswerteForm", "Messwerte speichern"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(Tr("TMesswerteForm", "CSV-Dateien (*.csv)"));
        // A name typed without ".csv" still opens in a spreadsheet program.
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().constFirst();
    }
    if (name.isEmpty()) return false;
    const std::uint64_t upTo = samples_;
    SaveMeasureCsv(Record, GermanCsv(), name);
    savedAt_ = upTo;
    return true;
}

bool TMesswerteForm::Unsaved() const { return !discarded_ && samples_ - savedAt_ >= kUnsavedSamples; }

bool TMesswerteForm::QueryClose() {
    if (!Unsaved()) return true;
    const QString crystal = Owner() ? Owner()->OwnName() : ShownTitle(this, false);
    const QString question =
        Tr("TMesswerteForm", "Die Messwerte von »%1« sind nicht gespeichert. Als CSV-Datei speichern?").arg(crystal);
    return MayCloseAfter(AskToSave(this, ShownTitle(this, false), question), [this] { return SaveClick(); },
                         [this] { discarded_ = true; });
}

}  // namespace trelvano
