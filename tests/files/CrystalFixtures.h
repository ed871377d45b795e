// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small crystal file and a window stand-in that records what loading does to it.
#include <memory>
#include <string>
#include <vector>

#include "CrystalFile.h"
#include "FileTestUtils.h"

namespace trelvano {

// Rows -1..0, columns 2..4: 70 + 2 * (8 + 4 * 3) = 110 bytes.
inline TCrystalFileData SmallCrystal() {
    TCrystalFileData d;
    d.Settings.ElektronButtonDown = true;
    d.Settings.LueckenButtonDown = false;
    d.Settings.TBSpannungVisible = true;
    d.Settings.TBSpannungPosition = -7;
    d.Settings.SchalterButtonVisible = false;
    d.Settings.SchalterButtonDown = true;
    d.Settings.TBTemperaturVisible = true;
    d.Settings.TBTemperaturPosition = 13;
    d.Settings.TBZoomVisible = false;
    d.Settings.TBZoomPosition = 40;
    d.Range = {-1, 0, 2, 4};
    d.Dotierung = {1, 0, -1, -1, 1, 1};
    return d;
}

// SmallCrystal byte by byte.
inline QByteArray SmallCrystalBytes() {
    return Hex("AE BD F4 3C 72 D7 09 62"  //  0 signature
               "02 48 4C"                 //  8 tag "HL"
               "01 00 00 00"              // 11 format version
               "FB 02 00 00 00 00 00 00"  // 15 ieSettings
               "01 01 00 00"              // 23 settings version 257
               "01 00 01"                 // 27 electrons move, holes do not, voltage shown
               "F9 FF FF FF"              // 30 voltage -7
               "00 01 01"                 // 34 switch hidden, closed; temperature shown
               "0D 00 00 00"              // 37 temperature 13
               "00"                       // 41 zoom hidden
               "28 00 00 00"              // 42 zoom 40
               "FB 02 00 00 01 00 00 00"  // 46 ieGitter
               "FF FF FF FF 00 00 00 00"  // 54 rows -1..0
               "02 00 00 00 04 00 00 00"  // 62 columns 2..4
               "FB 02 00 00 02 00 00 00"  // 70 ieRow -1
               "01 00 00 00 00 00 00 00 FF FF FF FF"
               "FB 02 00 00 02 00 00 00"  // 90 ieRow 0
               "FF FF FF FF 01 00 00 00 01 00 00 00");
}

// The bytes with a part replaced from the given offset on.
inline QByteArray Patched(QByteArray bytes, int offset, const QByteArray& with) {
    return bytes.replace(offset, with.size(), with);
}

inline QByteArray Serialized(const TCrystalFileData& d) {
    TMemoryStream s;
    TMData data(&s, false);
    WriteCrystal(data, d);
    return s.Bytes();
}

// Stands in for the crystal window: owns a lattice and logs every call.
class TRecordingTarget : public ICrystalLoadTarget {
public:
    std::vector<std::string> Log;
    std::unique_ptr<TGitter> Lattice = std::make_unique<TGitter>();
    TCrystalSettings Settings;
    int SettingsApplied = 0;

    void StopTimers() override { Log.push_back("StopTimers"); }
    void ResetModel() override {
        Log.push_back("ResetModel");
        Lattice = std::make_unique<TGitter>();
    }
    void ApplySetting(TCrystalSetting item, std::int32_t value) override {
        Log.push_back("Setting " + std::to_string(static_cast<int>(item)) + " " + std::to_string(value));
        Settings.Set(item, value);
        ++SettingsApplied;
    }
    TGitter& Gitter() override { return *Lattice; }
    void ReleaseDonorElectron(std::int32_t col, std::int32_t row) override {
        Log.push_back("Donor " + std::to_string(col) + " " + std::to_string(row));
        // What BindungAufbrechen does to the atom for direction 4.
        TAtom& a = Lattice->GetAtom(col, row);
        if (a.Fehlstelle < 0) a.Fehlstelle = 4;
    }
    void Finish() override { Log.push_back("Finish"); }
    void RestartDrawTimer() override { Log.push_back("RestartDrawTimer"); }

    bool Logged(const std::string& entry) const {
        for (const auto& e : Log)
            if (e == entry) return true;
        return false;
    }
};

}  // namespace trelvano
