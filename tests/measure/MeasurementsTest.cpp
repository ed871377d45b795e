// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement window: its counts against the model, its bounded record and
// the spreadsheet file in both conventions.
#include <gtest/gtest.h>

#include <cmath>

#include <QAccessible>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "HL.h"
#include "Handler.h"
#include "Messwerte.h"

namespace trelvano {
namespace {

// A plain reader: rows split at the separator, with numbers read back.
std::vector<QStringList> ReadCsv(const QString& path, QChar sep, bool* bom = nullptr) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    if (bom) *bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(line.split(sep));
    return rows;
}

TMeasureRecord SomeSamples(int n) {
    TMeasureRecord r(100);
    for (int i = 0; i < n; ++i) {
        TMeasureSample s;
        s.TimeS = i * 0.1;
        s.Temperature = static_cast<std::int16_t>(i % 21);
        s.Voltage = static_cast<std::int16_t>(i % 21 - 10);
        s.Electrons = 3 * i;
        s.Holes = 2 * i + 1;
        s.GeneratedPerS = static_cast<float>(i * 1.5);
        s.RecombinedPerS = static_cast<float>(i * 0.5);
        s.Current = static_cast<float>(i * 2.5 - 10);
        r.Add(s);
    }
    return r;
}

TEST(MeasureRecord, KeepsTheNewestSamplesInTheMemoryTakenAtTheStart) {
    TMeasureRecord r(5);
    const std::size_t bytes = r.Bytes();
    for (int i = 0; i < 13; ++i) r.Add({i * 0.1, 0, 0, i, 0, 0, 0});
    EXPECT_EQ(r.Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.At(i).Electrons, 8 + i);
    EXPECT_EQ(r.Bytes(), bytes);
    // An hour at ten samples a second stays far below 20 MB.
    EXPECT_LT(TMeasureRecord().Bytes(), 20u << 20);
    EXPECT_EQ(TMeasureRecord().Capacity(), 36000);
}

TEST(MeasureCsv, RoundTripsInBothConventions) {
    const TMeasureRecord r = SomeSamples(12);
    QTemporaryDir dir;
    struct Case {
        bool german;
        QChar sep;
        QString header;
    };
    const Case cases[] = {
        {true, QLatin1Char(';'),
         QStringLiteral("Zeit [s];Temperatur [Stufe];Spannung [Stufe];Freie Elektronen;Löcher;Erzeugt je s;"
                        "Rekombiniert je s;Strom [Ladungen/s]")},
        {false, QLatin1Char(','), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        const QString path = dir.filePath(c.german ? QStringLiteral("de.csv") : QStringLiteral("en.csv"));
        SaveMeasureCsv(r, c.german, path);
        bool bom = false;
        const auto rows = ReadCsv(path, c.sep, &bom);
        EXPECT_TRUE(bom);
        ASSERT_EQ(rows.size(), 13u);
        if (!c.header.isEmpty()) {
            EXPECT_EQ(rows[0].join(c.sep), c.header);
        }
        EXPECT_EQ(rows[0].size(), 8);
        for (int i = 0; i < 12; ++i) {
            const QStringList& row = rows[static_cast<std::size_t>(i + 1)];
            ASSERT_EQ(row.size(), 8);
            QString t = row[0], g = row[5], current = row[7];
            if (c.german) {
                EXPECT_TRUE(t.contains(QLatin1Char(',')));
                t.replace(QLatin1Char(','), QLatin1Char('.'));
                g.replace(QLatin1Char(','), QLatin1Char('.'));
                current.replace(QLatin1Char(','), QLatin1Char('.'));
            } else {
                EXPECT_FALSE(t.contains(QLatin1Char(',')));
            }
            EXPECT_DOUBLE_EQ(t.toDouble(), r.At(i).TimeS);
            EXPECT_EQ(row[1].toInt(), r.At(i).Temperature);
            EXPECT_EQ(row[2].toInt(), r.At(i).Voltage);
            EXPECT_EQ(row[3].toInt(), r.At(i).Electrons);
            EXPECT_EQ(row[4].toInt(), r.At(i).Holes);
            EXPECT_DOUBLE_EQ(g.toDouble(), r.At(i).GeneratedPerS);
            EXPECT_DOUBLE_EQ(current.toDouble(), r.At(i).Current);
        }
    }
}

TEST(MeasureCsv, AValueThatRoundsToNothingIsWrittenAsZeroWithoutASign) {
    TMeasureRecord r(4);
    TMeasureSample s;
    s.Current = -0.04f;
    r.Add(s);
    for (const bool german : {true, false}) {
        const QString csv = MeasureCsv(r, german);
        EXPECT_FALSE(csv.contains(QStringLiteral("-0"))) << csv.toStdString();
    }
    EXPECT_EQ(Rounded(-0.04, 1), 0.0);
    EXPECT_FALSE(std::signbit(Rounded(-0.04, 1)));
    EXPECT_DOUBLE_EQ(Rounded(-0.06, 1), -0.1);
}

TEST(MeasureCsv, AFailedWriteRaisesTheErrorAndLeavesNoFile) {
    const TMeasureRecord r = SomeSamples(3);
    QTemporaryDir dir;
    // A folder that does not exist: the file cannot be made at all.
    const QString missing = dir.filePath(QStringLiteral("fehlt/werte.csv"));
    EXPECT_THROW(SaveMeasureCsv(r, true, missing), std::exception);
    EXPECT_FALSE(QFile::exists(missing));
    // A name taken by a folder: nothing is written, nothing is left beside it.
    const QString taken = dir.filePath(QStringLiteral("werte.csv"));
    ASSERT_TRUE(QDir().mkdir(taken));
    EXPECT_THROW(SaveMeasureCsv(r, false, taken), std::exception);
    EXPECT_TRUE(QFileInfo(taken).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// A crystal window with its measurements, its time driven by a test clock.
struct Measured {
    THalbleiterForm f;
    TManualClock clock;
    TRandom random{5};
    TNoPause pause;
    Measured() {
        f.resize(600, 460);
        f.show();
        QCoreApplication::sendPostedEvents();
        f.SetClock(clock);
        f.SetSimulationServices(random, pause);
        f.Time.SetManualDrive(true);
        f.MesswerteClick();
    }
    void Run(double ms) {
        for (double t = 0; t < ms; t += 10) {
            clock.Advance(10);
            f.Time.RunDue();
        }
    }
};

TEST(Messwerte, ShowsTheModelsCountsAndTheCarriersRiseWithTheTemperature) {
    Measured m;
    ASSERT_TRUE(m.f.Messwerte);
    TMesswerteForm& w = *m.f.Messwerte;
    m.f.resize(900, 600);
    m.f.MesswerteClick();  // one window per crystal window
    EXPECT_EQ(m.f.Messwerte.data(), &w);
    m.Run(1000);
    const int cold = w.Record.At(w.Record.Count() - 1).Electrons + w.Record.At(w.Record.Count() - 1).Holes;
    const int before = w.Record.Count();
    m.f.TBTemperatur->SetPosition(15);
    m.Run(4000);
    // Nothing moves between these samples, and one of them is shown.
    for (int i = 0; i < TMesswerteForm::kShowEvery; ++i) w.Sample();
    const TCarrierCounts c = CountCarriers(m.f.CarriersShown());
    EXPECT_EQ(w.Values[0]->text(), QString::number(c.Electrons));
    EXPECT_EQ(w.Values[1]->text(), QString::number(c.Holes));
    EXPECT_EQ(w.Values[6]->text(), QStringLiteral("15"));
    EXPECT_EQ(w.Last.Electrons, c.Electrons);
    EXPECT_EQ(w.Last.Holes, c.Holes);
    // Heat breaks bonds: the carriers rise.
    int electrons = 0, holes = 0;
    for (int i = before; i < w.Record.Count(); ++i) {
        electrons = std::max(electrons, w.Record.At(i).Electrons);
        holes = std::max(holes, w.Record.At(i).Holes);
    }
    EXPECT_EQ(cold, 0);
    EXPECT_GT(electrons, 0);
    EXPECT_GT(holes, 0);
    EXPECT_GT(w.Last.GeneratedPerS + w.Last.RecombinedPerS, 0);
    // Ten samples a second of the crystal's time.
    EXPECT_NEAR(w.Record.Count(), 50 + TMesswerteForm::kShowEvery, 2);
    // The temperature is a step line: it rises straight up where the slider
    // moved and runs level to the newest point.
    const QLineSeries& t = *w.TemperatureSeries;
    ASSERT_EQ(t.count(), 4);
    EXPECT_EQ(t.at(0).y(), 0);
    EXPECT_EQ(t.at(1).y(), 0);
    EXPECT_EQ(t.at(1).x(), t.at(2).x());
    EXPECT_GT(t.at(1).x(), t.at(0).x());
    EXPECT_EQ(t.at(2).y(), 15);
    EXPECT_EQ(t.at(3), QPointF(w.ElectronSeries->at(w.ElectronSeries->count() - 1).x(), 15));
    // The scale holds every point the plot shows.
    for (QLineSeries* series : {w.ElectronSeries, w.HoleSeries})
        for (int i = 0; i < series->count(); ++i) EXPECT_GE(w.CountAxis->max(), series->at(i).y());
}

// A screen reader reading a number hears which value it is: each number is
// labelled by its caption.
TEST(Messwerte, EachNumberIsLabelledByItsCaption) {
    Measured m;
    ASSERT_TRUE(m.f.Messwerte);
    TMesswerteForm& w = *m.f.Messwerte;
    const char* const captions[9] = {"Freie Elektronen:", "Löcher:", "Donatoren:", "Akzeptoren:", "Erzeugt je s:",
                                     "Rekombiniert je s:", "Temperatur [Stufe]:", "Spannung [Stufe]:",
                                     "Strom [Ladungen/s]:"};
    for (std::size_t i = 0; i < w.Values.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        QAccessibleInterface* value = QAccessible::queryAccessibleInterface(w.Values[i]);
        ASSERT_NE(value, nullptr);
        const auto labels = value->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString::fromUtf8(captions[i]));
    }
}

// The plot's words: announced while a reader listens, and then at most once a
// second however often they change; not even worked out while none listens.
TEST(Messwerte, ThePlotIsAnnouncedAtMostOnceASecondAndOnlyWhileAReaderListens) {
    Measured m;
    ASSERT_TRUE(m.f.Messwerte);
    TPlotView* plot = m.f.Messwerte->View;
    ASSERT_TRUE(plot && plot->Describe);
    // Words that change every time they are read, as on a hot crystal at worst.
    int worked = 0;
    const auto words = plot->Describe;
    plot->Describe = [&] { return words() + QLatin1Char(' ') + QString::number(++worked); };
    ASSERT_FALSE(ReaderListens());
    QTest::qWait(2500);
    EXPECT_EQ(worked, 0) << "worked out with no reader listening";

    int announced = 0;
    SetReaderListener([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::DescriptionChanged && e.object() == plot) ++announced;
    });
    QTest::qWait(3500);
    SetReaderListener(nullptr);
    EXPECT_GE(announced, 2);
    EXPECT_LE(announced, 4);
}

TEST(Messwerte, StopsWhileTheCrystalIsPausedAndThePlotKeepsTwoMinutes) {
    Measured m;
    TMesswerteForm& w = *m.f.Messwerte;
    m.Run(500);
    const int samples = w.Record.Count();
    m.f.TimeControls->SetPaused(true);
    m.Run(3000);
    EXPECT_EQ(w.Record.Count(), samples);
    m.f.TimeControls->SetPaused(false);
    // Many minutes later the plot holds the last two minutes only, the record all of them.
    m.f.ElektronTimer->SetEnabled(false);
    m.f.LueckenTimer->SetEnabled(false);
    m.Run(200000);
    // A point every plot step, none older than two minutes before the newest,
    // and the newest no older than a plot step.
    const double step = TMesswerteForm::kPlotEvery * 0.1;
    const int points = w.ElectronSeries->count();
    EXPECT_LE(points, TMesswerteForm::kPlotSeconds / step + 2);
    EXPECT_GE(points, TMesswerteForm::kPlotSeconds / step - 2);
    EXPECT_GE(w.ElectronSeries->at(0).x(), w.ElectronSeries->at(points - 1).x() - TMesswerteForm::kPlotSeconds - 1e-9);
    EXPECT_GE(w.ElectronSeries->at(points - 1).x(), w.Last.TimeS - step + 1e-9);
    EXPECT_GT(w.Record.Count(), 2000);
    EXPECT_LE(w.TemperatureSeries->count(), 4);
    EXPECT_DOUBLE_EQ(w.TimeAxis->max(), w.ElectronSeries->at(points - 1).x());
}

TEST(Messwerte, TheCurrentIsTheChargesCarriedRoundPerSecondOverTheLastTwoSeconds) {
    TManualClock clock;
    TWorkbenchTime time(clock);
    std::int64_t carried = 0;
    bool closed = true;
    std::int32_t voltage = 5;
    TMeasureSource source;
    source.Voltage = [&] { return voltage; };
    source.SwitchClosed = [&] { return closed; };
    source.CarriedRound = [&] { return carried; };
    TMesswerteForm m(time, source);
    time.SetManualDrive(true);
    // Ten samples a second; a charge goes round at every second one.
    auto run = [&](int samples, int direction) {
        for (int i = 1; i <= samples; ++i) {
            clock.Advance(100);
            if (i % 2 == 0) carried += direction;
            time.RunDue();
        }
        for (int i = 0; i < TMesswerteForm::kShowEvery; ++i) m.Sample();  // shows the last
    };
    run(30, 1);
    EXPECT_FLOAT_EQ(m.Last.Current, 5);
    EXPECT_EQ(m.Values[8]->text(), QStringLiteral("5,0"));
    // Against the usual direction the sign turns, once the two seconds have passed.
    voltage = -5;
    run(10, -1);
    EXPECT_FLOAT_EQ(m.Last.Current, 0);
    run(20, -1);
    EXPECT_FLOAT_EQ(m.Last.Current, -5);
    EXPECT_EQ(m.Values[8]->text(), QStringLiteral("-5,0"));
    // No voltage, or the switch open: nothing flows, whatever wanders across the ends.
    voltage = 0;
    run(30, 1);
    EXPECT_EQ(m.Last.Current, 0);
    voltage = 5;
    closed = false;
    run(30, 1);
    EXPECT_EQ(m.Last.Current, 0);
    EXPECT_EQ(m.Values[8]->text(), QStringLiteral("0,0"));
    // Closed again, the meter starts afresh rather than counting what went before.
    closed = true;
    run(30, 1);
    EXPECT_FLOAT_EQ(m.Last.Current, 5);
    const QStringList lastRow = MeasureCsv(m.Record, true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).last().split(QLatin1Char(';'));
    EXPECT_EQ(lastRow.last(), QStringLiteral("5,0"));
}

TEST(Messwerte, ClosesWithItsCrystalWindow) {
    QPointer<TMesswerteForm> w;
    {
        Measured m;
        w = m.f.Messwerte;
        ASSERT_TRUE(w);
    }
    // Gone, not merely hidden: a hidden window would go on sampling a crystal that no longer exists.
    for (int i = 0; i < 3 && w; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace trelvano
