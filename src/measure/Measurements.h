// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the measurement window counts and keeps: carriers and doping in the
// visible range, and a bounded record of samples over simulated time. No widgets.
#include <QString>
#include <cstdint>
#include <vector>

#include "CarriersInView.h"

namespace trelvano {

struct TCarrierCounts {
    int Electrons = 0;  // free electrons over a visible cell
    int Holes = 0;      // missing bond electrons (not a donor's fifth)
    int Donors = 0;
    int Acceptors = 0;
    friend bool operator==(const TCarrierCounts&, const TCarrierCounts&) = default;
};

// v rounded to the given decimals, and a value that rounds to nothing is 0, not "-0,0".
double Rounded(double v, int decimals);

// The numbers of the carriers in view.
TCarrierCounts CountCarriers(const TCarriersInView& v);

struct TMeasureSample {
    double TimeS = 0;  // simulated seconds since the window opened
    std::int16_t Temperature = 0, Voltage = 0;
    std::int32_t Electrons = 0, Holes = 0;
    float GeneratedPerS = 0, RecombinedPerS = 0;
    // Charges through the ammeter per second; positive while electrons go round
    // leftwards, the way the current triangle points at a positive voltage.
    float Current = 0;
};

// The last Capacity samples; older ones drop off the front. Memory is taken once.
class TMeasureRecord {
public:
    // One hour at ten samples a second.
    static constexpr int kHour = 36000;
    explicit TMeasureRecord(int capacity = kHour);
    void Add(const TMeasureSample& s);
    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(ring_.size()); }
    // Sample i, 0 the oldest kept.
    const TMeasureSample& At(int i) const;
    void Clear() { count_ = 0, first_ = 0; }
    std::size_t Bytes() const { return ring_.capacity() * sizeof(TMeasureSample); }

private:
    std::vector<TMeasureSample> ring_;
    int first_ = 0, count_ = 0;
};

// The record as spreadsheet text: German with ';' and decimal comma, English
// with ',' and decimal point; a header row, then one row per sample.
QString MeasureCsv(const TMeasureRecord& r, bool german);
// Writes it as UTF-8 with a byte-order mark, through a temporary file that
// replaces fileName only when complete; raises the usual error otherwise.
void SaveMeasureCsv(const TMeasureRecord& r, bool german, const QString& fileName);

}  // namespace trelvano
