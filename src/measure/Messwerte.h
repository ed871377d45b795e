// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Messwerte": the live counts and current of one crystal window, a plot of its
// carriers, current and temperature over the last two minutes of simulated
// time, and a record of up to an hour that can be saved for a spreadsheet.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <array>
#include <deque>
#include <functional>

#include "Controls.h"
#include "MdiChild.h"
#include "Measurements.h"
#include "MesswerteAccessible.h"

class QChart;
class QLineSeries;
class QValueAxis;

namespace trelvano {

// What the window reads from its crystal window, each time it samples.
struct TMeasureSource {
    std::function<TCarrierCounts()> Counts;
    std::function<std::int32_t()> Temperature;
    std::function<std::int32_t()> Voltage;
    // Pairs generated and recombined so far; a smaller number means a new start.
    std::function<std::uint64_t()> Generated;
    std::function<std::uint64_t()> Recombined;
    // The circuit: whether it is closed, and the charge it carried round so far.
    std::function<bool()> SwitchClosed;
    std::function<double()> CarriedRound;
};

class TMesswerteForm : public TMdiChild {
public:
    // Samples ten times a second of the crystal's time: it stops while that is paused.
    TMesswerteForm(TWorkbenchTime& time, TMeasureSource source, QWidget* parent = nullptr);

    std::vector<MergedMenu> MergeMenus() override { return {{21, MesswerteMenu}}; }

    // One sample for the record; every kShowEvery-th also in the numbers, every
    // kPlotEvery-th in the plot, and one after a slider moved in both.
    void Sample();
    // Starts the record afresh from now, with one sample: for the moment the
    // window has found its place and its crystal its size, which may cut carriers.
    void StartAgain();
    // The labels, from the last sample shown.
    void ShowValues();
    // While the crystal stands: the counts as they are now, which the picture
    // shows, rather than those of the last showing up to half a second before.
    void ShowStanding();
    // Charges per second through the ammeter over the last kCurrentSeconds, 0 with
    // the switch open or no voltage; t is the sample's time.
    float CurrentNow(double t, std::int32_t voltage);
    // The plot's axis titles and legend, in the program's language.
    void LabelPlot();
    // Saves the record as a spreadsheet file the user chooses; false when the
    // dialog was cancelled. A file that cannot be written raises the usual error.
    bool SaveClick();
    // Tests choose the file in place of the dialog; an empty name cancels.
    std::function<QString()> SaveDialog1;
    // Whether the record holds a second or more of samples that were neither saved
    // nor discarded: a window opened and closed again at once has nothing to lose.
    bool Unsaved() const;
    // With an unsaved record: asks whether to save it.
    bool QueryClose() override;
    // German spreadsheets take ';' and a decimal comma.
    static bool GermanCsv();

    TMeasureRecord Record;
    TMeasureSample Last;
    TTimer* SampleTimer;
    QMenu* MesswerteMenu;
    QAction* SaveItem;
    std::array<QLabel*, 9> Values{};
    QChart* Chart;
    TPlotView* View;
    QLineSeries *ElectronSeries, *HoleSeries, *CurrentSeries, *TemperatureSeries;
    QValueAxis *TimeAxis, *CountAxis, *TemperatureAxis;

    static constexpr double kPlotSeconds = 120;
    static constexpr int kShowEvery = 5;   // samples per showing of the numbers
    static constexpr int kPlotEvery = 10;  // samples per point of the plot
    static constexpr double kCurrentSeconds = 2;  // the current is averaged over this much time
    static constexpr std::uint64_t kUnsavedSamples = 10;  // a second of the crystal's time

private:
    TWorkbenchTime& time_;
    TMeasureSource source_;
    double start_;
    std::uint64_t samples_ = 0;
    std::uint64_t savedAt_ = 0;  // samples_ at the last save
    bool discarded_ = false;     // the user gave this recording up
    TCarrierCounts shownCounts_;
    TMeasureSample shown_;
    struct Mark {
        double t;
        std::uint64_t generated, recombined;
    };
    std::deque<Mark> marks_;
    struct Carried {
        double t;
        double n;
    };
    std::deque<Carried> carried_;
};

}  // namespace trelvano
