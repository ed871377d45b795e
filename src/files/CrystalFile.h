// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Crystal files (".hl"): the settings of six controls of a crystal window and
// the doping of its visible cells, as a TMData stream. Reading runs without a
// window; the window takes part through ICrystalLoadTarget.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Gitter.h"
#include "MData.h"

namespace trelvano {

// The ten settings items, in file order.
enum class TCrystalSetting {
    ElektronButtonDown,
    LueckenButtonDown,
    TBSpannungVisible,
    TBSpannungPosition,
    SchalterButtonVisible,
    SchalterButtonDown,
    TBTemperaturVisible,
    TBTemperaturPosition,
    TBZoomVisible,
    TBZoomPosition,
};
constexpr int kCrystalSettingCount = 10;
// Whether the item is stored as a Boolean byte (else as an integer).
bool IsBooleanSetting(TCrystalSetting item);

struct TCrystalSettings {
    bool ElektronButtonDown = true;
    bool LueckenButtonDown = true;
    bool TBSpannungVisible = true;
    std::int32_t TBSpannungPosition = 0;
    bool SchalterButtonVisible = true;
    bool SchalterButtonDown = true;
    bool TBTemperaturVisible = true;
    std::int32_t TBTemperaturPosition = 0;
    bool TBZoomVisible = true;
    std::int32_t TBZoomPosition = 115;

    // The item as stored: Booleans as 0 or 1.
    std::int32_t Get(TCrystalSetting item) const;
    // Booleans take any value other than 0 as true.
    void Set(TCrystalSetting item, std::int32_t value);
    bool operator==(const TCrystalSettings&) const = default;
};

// Rows and columns, inclusive; a range whose last is below its first is empty.
struct TCrystalRange {
    std::int32_t RowMin = 0, RowMax = -1, ColMin = 0, ColMax = -1;

    std::int64_t Rows() const;
    std::int64_t Cols() const;
    bool operator==(const TCrystalRange&) const = default;
};

// 70 + R * (8 + 4 * C) bytes.
std::int64_t CrystalFileLength(const TCrystalRange& range);

enum class TCrystalLoadResult {
    Loaded,
    WrongTag,  // not a crystal file of this program: loading stops without a message
};

// A crystal file as read, without a window.
struct TCrystalFileData {
    TCrystalLoadResult Result = TCrystalLoadResult::Loaded;
    TCrystalSettings Settings;
    TCrystalRange Range;
    std::vector<std::int8_t> Dotierung;  // row after row, each from ColMin to ColMax

    // The doping of a cell of the range.
    int At(std::int32_t col, std::int32_t row) const;
};

// More atoms (counting column slots) than loading a file may create. Fetching a
// cell creates every atom before it in zigzag order, so a few bytes of a damaged
// or hostile file could otherwise ask for billions. The bound follows from what
// the program writes: a window saves its visible range, and a paint box of
// 7680 x 4320 at the smallest zoom (16-pixel cells) shows the most, 130 351
// atoms and column slots. Eight times that leaves room for larger screens (a 16K
// one needs half the bound) and keeps the lattice's largest single block (the
// column list) near 25 MB. Well-formed files that no window writes can exceed it
// (a whole 1001 x 1201 range, a small range far from the centre, any coordinate
// from 2^30 on); they are refused with kRangeTooLargeMessage.
constexpr std::int64_t kMaxLoadAtoms = std::int64_t(1) << 20;
// The message of a file whose ranges would create more.
extern const char* const kRangeTooLargeMessage;

// Atoms and column slots that fetching every cell of the range creates in an empty
// lattice (the lattice creates every atom whose zigzag index lies below).
std::int64_t AtomsCreatedBy(const TCrystalRange& range);

// What a reader does with the items of a file, in file order.
class ICrystalSink {
public:
    virtual ~ICrystalSink() = default;
    virtual void Setting(TCrystalSetting item, std::int32_t value) = 0;
    virtual void Range(const TCrystalRange&) {}
    // Before the cell's value is read: the window fetches (and so creates) the atom here.
    virtual void BeforeCell(std::int32_t /*col*/, std::int32_t /*row*/) {}
    // A value of -1, 0 or 1; anything else has already failed with the range error.
    virtual void Cell(std::int32_t col, std::int32_t row, int dotierung) = 0;
};

// Reads a crystal file from just before its signature, handing every item to the
// sink as soon as it is read. Failures throw EError with the user's message; the
// sink keeps what came before. Ranges whose rows present in the file would create
// more than kMaxLoadAtoms fail with kRangeTooLargeMessage before the first row.
TCrystalLoadResult ReadCrystal(TMData& data, ICrystalSink& sink);

TCrystalFileData ReadCrystalFile(TStream& stream);
TCrystalFileData ReadCrystalFile(const QString& fileName);

// The doping of a cell when saving, asked in file order.
using TDotierungSource = std::function<int(std::int32_t col, std::int32_t row)>;

void WriteCrystal(TMData& data, const TCrystalSettings& settings, const TCrystalRange& range,
                  const TDotierungSource& dotierung);
void WriteCrystal(TMData& data, const TCrystalFileData& file);

// Puts a stream in front of the file being saved (a test injects a failing device).
using TStreamFilter = std::function<std::unique_ptr<TStream>(TStream& file)>;

// Saves the settings and the doping of the range, fetching every cell through
// GetAtom (which creates the atoms that do not exist yet). The old file is
// replaced only when everything was stored; otherwise it stays as it was (unless
// its folder allowed only writing it in place, see TSaveFileStream) and
// EFCreateError or EWriteError tells why.
void WriteCrystalFile(const QString& fileName, const TCrystalSettings& settings, const TCrystalRange& range,
                      TGitter& gitter, const TStreamFilter& filter = {});
void WriteCrystalFile(const QString& fileName, const TCrystalFileData& file, const TStreamFilter& filter = {});

// The crystal window's side of loading. LoadCrystalFile calls these in the order
// in which a window applies a file.
class ICrystalLoadTarget {
public:
    virtual ~ICrystalLoadTarget() = default;
    // DrawTimer, ElektronTimer and LueckenTimer off, in this order.
    virtual void StopTimers() = 0;
    // Gitter, Fadings and Elektronen destroyed in this order and replaced by empty ones.
    virtual void ResetModel() = 0;
    // One settings item, applied at once; the sliders clamp positions into their ranges.
    virtual void ApplySetting(TCrystalSetting item, std::int32_t value) = 0;
    virtual TGitter& Gitter() = 0;
    // A donor read from the file: BindungAufbrechen(col, row, 4), as the doping menu does.
    virtual void ReleaseDonorElectron(std::int32_t col, std::int32_t row) = 0;
    // After the whole file: ElektronButtonClick, LueckenButtonClick, TBZoomChange.
    virtual void Finish() = 0;
    // DrawTimer on again; runs whatever happened once the model was reset.
    virtual void RestartDrawTimer() = 0;
};

// Loads a file into the window: timers off, a fresh model, the settings and the
// doping in file order (acceptors miss their right bond electron, donors release
// their fifth), then Finish. Errors are rethrown after the draw timer runs again;
// the window keeps what was read. A wrong tag returns WrongTag without Finish.
TCrystalLoadResult LoadCrystalFile(const QString& fileName, ICrystalLoadTarget& target);
// The same over a stream that is already open.
TCrystalLoadResult LoadCrystal(TStream& stream, ICrystalLoadTarget& target);

}  // namespace trelvano
