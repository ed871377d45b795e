// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzInput.h"

#include <memory>

#include "CrystalFile.h"

namespace trelvano {

namespace {
// The window's share of loading, reduced to the lattice.
class TLatticeTarget : public ICrystalLoadTarget {
public:
    void StopTimers() override {}
    // Replaces the lattice, so a reference obtained from Gitter() earlier is no longer valid
    // afterwards.
    void ResetModel() override { lattice_ = std::make_unique<TGitter>(); }
    void ApplySetting(TCrystalSetting, std::int32_t) override {}
    TGitter& Gitter() override { return *lattice_; }
    void ReleaseDonorElectron(std::int32_t col, std::int32_t row) override {
        TAtom& a = lattice_->GetAtom(col, row);
        // Only a negative count becomes 4; any other value stays, so a second release on the same
        // atom changes nothing.
        if (a.Fehlstelle < 0) a.Fehlstelle = 4;
    }
    void Finish() override {}
    void RestartDrawTimer() override {}

private:
    // Present from the start, so that Gitter() has a lattice even before ResetModel is called.
    std::unique_ptr<TGitter> lattice_ = std::make_unique<TGitter>();
};
}  // namespace

// Sends the same bytes through both readers, each on a fresh stream. An EError from the first is
// swallowed and does not keep the second from running.
void LoadFuzzInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        TMemoryStream s(bytes);
        TLatticeTarget target;
        try {
            LoadCrystal(s, target);
        } catch (const EError&) {
        }
    }
    TMemoryStream s(bytes);
    try {
        ReadCrystalFile(s);
    } catch (const EError&) {
    }
}

}  // namespace trelvano
