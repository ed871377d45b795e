// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrystalFile.h"

#include <algorithm>
#include <limits>

namespace trelvano {

// Reads and writes the crystal file format: a tag and version, a block of window settings, the
// lattice bounds, then the doping of each cell row by row. ReadCrystal is the single parser and
// hands what it reads to a sink, which either gathers it into TCrystalFileData or applies it at
// once to a window's model. WriteCrystal emits the same sequence, so a change to one must be
// matched in the other. Loading into a window runs through RunLoad, which brackets the parse with
// timer control; saving to a named file runs through SaveThrough, which flushes and commits at the
// end.
const char* const kRangeTooLargeMessage = "HL.Load: Gitterbereich zu groß oder Datei beschädigt.";

namespace {

constexpr char kTag[] = "HL";
constexpr std::int32_t kFormatVersion = 1;
constexpr std::int32_t kSettingsVersion = 257;
// Bytes ahead of the first row, settings included, so adding a setting changes this value.
constexpr std::int64_t kHeaderLength = 70;
// Together with kIntegerLength this gives the size of a row, on which both CrystalFileLength and
// the range check in ReadCrystal depend.
constexpr std::int64_t kCommandLength = 8;
constexpr std::int64_t kIntegerLength = 4;

[[noreturn]] void VersionNotSupported(std::int32_t value) {
    // At least four upper-case hex digits of the 32-bit pattern: 2 reads 0002, -1 FFFFFFFF.
    const QString hex = QString::number(static_cast<std::uint32_t>(value), 16).toUpper().rightJustified(4, u'0');
    throw EError("HL.Load: Version " + hex.toStdString() + " wird nicht unterstützt.");
}

// ZigZag over 64 bits: never overflows for 32-bit coordinates.
std::int64_t ZigZag64(std::int64_t a) { return a > 0 ? 2 * a - 1 : -2 * a; }

// Meant for non-negative counts, because an overflow yields the maximum whatever the signs. Full
// 32-bit bounds give 2^32 rows and 2^32 columns, whose product 2^64 does not fit.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) return std::numeric_limits<std::int64_t>::max();
    return r;
}

// Collects a file into TCrystalFileData.
class TDataSink : public ICrystalSink {
public:
    explicit TDataSink(TCrystalFileData& data, const TStream& stream) : data_(data), stream_(stream) {}
    void Setting(TCrystalSetting item, std::int32_t value) override { data_.Settings.Set(item, value); }
    void Range(const TCrystalRange& range) override {
        data_.Range = range;
        // Reserve no more than the bytes left can fill.
        const std::int64_t cells = SaturatingMul(range.Rows(), range.Cols());
        // Each cell takes one integer, so the remaining bytes divided by four bound the cell
        // count; row commands are ignored, which makes the bound slightly generous.
        const std::int64_t left = std::max<std::int64_t>(0, stream_.Size() - stream_.Position()) / kIntegerLength;
        data_.Dotierung.reserve(static_cast<std::size_t>(std::min(cells, left)));
    }
    // The coordinates are dropped because cells arrive row by row with the column running fastest,
    // the same order from which TCrystalFileData::At computes its index. The narrowing loses
    // nothing, as ReadCrystal passes on just -1, 0 and 1.
    void Cell(std::int32_t, std::int32_t, int dotierung) override {
        data_.Dotierung.push_back(static_cast<std::int8_t>(dotierung));
    }

private:
    TCrystalFileData& data_;
    const TStream& stream_;
};

// Applies a file to a window's model as it is read.
class TTargetSink : public ICrystalSink {
public:
    explicit TTargetSink(ICrystalLoadTarget& target) : target_(target) {}
    void Setting(TCrystalSetting item, std::int32_t value) override { target_.ApplySetting(item, value); }
    // Fetching the atom creates it before its value is read, so a file that ends at this point
    // still leaves the atom in the lattice.
    void BeforeCell(std::int32_t col, std::int32_t row) override { target_.Gitter().GetAtom(col, row); }
    void Cell(std::int32_t col, std::int32_t row, int dotierung) override {
        TAtom& atom = target_.Gitter().GetAtom(col, row);
        atom.Dotierung = dotierung;
        if (dotierung == 1) target_.ReleaseDonorElectron(col, row);
        if (dotierung == -1) atom.Fehlstelle = 1;  // a new acceptor misses the electron of its right bond
    }

private:
    ICrystalLoadTarget& target_;
};

// Shared course of both window loads. The model is reset before the source is opened, so a failed
// open or a wrong tag leaves the reset model behind, and an error further on leaves the settings
// and cells applied so far.
TCrystalLoadResult RunLoad(ICrystalLoadTarget& target, const std::function<std::unique_ptr<TMData>()>& open) {
    target.StopTimers();
    target.ResetModel();
    TCrystalLoadResult result;
    try {
        // The draw timer runs again even when the file cannot be opened, so the
        // window is never left frozen.
        const std::unique_ptr<TMData> data = open();
        TTargetSink sink(target);
        result = ReadCrystal(*data, sink);
        // A wrong tag is a normal return value, not an exception, so it skips Finish but still
        // reaches the timer restart below.
        if (result == TCrystalLoadResult::Loaded) target.Finish();
    } catch (...) {
        target.RestartDrawTimer();
        throw;
    }
    target.RestartDrawTimer();
    return result;
}

}  // namespace

// Decides the width of a setting in the file: a byte for a boolean, an integer for the three
// positions. Reader and writer both ask here; a new numeric setting must be listed, or its value
// would be squeezed to 0 or 1.
bool IsBooleanSetting(TCrystalSetting item) {
    return item != TCrystalSetting::TBSpannungPosition && item != TCrystalSetting::TBTemperaturPosition &&
           item != TCrystalSetting::TBZoomPosition;
}

std::int32_t TCrystalSettings::Get(TCrystalSetting item) const {
    switch (item) {
        case TCrystalSetting::ElektronButtonDown: return ElektronButtonDown;
        case TCrystalSetting::LueckenButtonDown: return LueckenButtonDown;
        case TCrystalSetting::TBSpannungVisible: return TBSpannungVisible;
        case TCrystalSetting::TBSpannungPosition: return TBSpannungPosition;
        case TCrystalSetting::SchalterButtonVisible: return SchalterButtonVisible;
        case TCrystalSetting::SchalterButtonDown: return SchalterButtonDown;
        case TCrystalSetting::TBTemperaturVisible: return TBTemperaturVisible;
        case TCrystalSetting::TBTemperaturPosition: return TBTemperaturPosition;
        case TCrystalSetting::TBZoomVisible: return TBZoomVisible;
        case TCrystalSetting::TBZoomPosition: return TBZoomPosition;
    }
    throw ERangeError();
}

// Boolean items take any non-zero value as true; positions are stored as given, without a range
// check. A value outside the enumeration falls out of the switch and throws, as in Get.
void TCrystalSettings::Set(TCrystalSetting item, std::int32_t value) {
    const bool b = value != 0;
    switch (item) {
        case TCrystalSetting::ElektronButtonDown: ElektronButtonDown = b; return;
        case TCrystalSetting::LueckenButtonDown: LueckenButtonDown = b; return;
        case TCrystalSetting::TBSpannungVisible: TBSpannungVisible = b; return;
        case TCrystalSetting::TBSpannungPosition: TBSpannungPosition = value; return;
        case TCrystalSetting::SchalterButtonVisible: SchalterButtonVisible = b; return;
        case TCrystalSetting::SchalterButtonDown: SchalterButtonDown = b; return;
        case TCrystalSetting::TBTemperaturVisible: TBTemperaturVisible = b; return;
        case TCrystalSetting::TBTemperaturPosition: TBTemperaturPosition = value; return;
        case TCrystalSetting::TBZoomVisible: TBZoomVisible = b; return;
        case TCrystalSetting::TBZoomPosition: TBZoomPosition = value; return;
    }
    throw ERangeError();
}

// Bounds are inclusive, so -2 to 2 counts 5, and reversed bounds count 0. Widening before the
// subtraction keeps extreme 32-bit bounds from overflowing.
std::int64_t TCrystalRange::Rows() const { return std::max<std::int64_t>(0, std::int64_t(RowMax) - RowMin + 1); }
std::int64_t TCrystalRange::Cols() const { return std::max<std::int64_t>(0, std::int64_t(ColMax) - ColMin + 1); }

// For 3 rows of 5 columns: 70 + 3 * (8 + 4 * 5) = 154 bytes.
std::int64_t CrystalFileLength(const TCrystalRange& range) {
    return kHeaderLength + range.Rows() * (kCommandLength + kIntegerLength * range.Cols());
}

int TCrystalFileData::At(std::int32_t col, std::int32_t row) const {
    if (col < Range.ColMin || col > Range.ColMax || row < Range.RowMin || row > Range.RowMax) throw ERangeError();
    // Row-major index relative to the lower bounds. With rows -1 to 1 and columns -2 to 2, cell
    // (0, 0) is 1 * 5 + 2 = 7. A list shorter than its range is caught by the next check.
    const std::int64_t i = (std::int64_t(row) - Range.RowMin) * Range.Cols() + (std::int64_t(col) - Range.ColMin);
    if (i >= static_cast<std::int64_t>(Dotierung.size())) throw EListError(i);
    return Dotierung[static_cast<std::size_t>(i)];
}

// Cost of a range in atoms and column slots, which depends on its distance from the origin as well
// as its size. Zigzag order maps 0, 1, -1, 2, -2 to 0, 1, 2, 3, 4, so the farther bound sets the
// length. Columns -2 to 2 with rows -1 to 1 need 5 slots and 5 * 3 atoms, 20 in all; the single
// cell at column 10, row 0 already needs 20 + 1.
std::int64_t AtomsCreatedBy(const TCrystalRange& range) {
    if (range.Rows() == 0 || range.Cols() == 0) return 0;
    const std::int64_t columnSlots = std::max(ZigZag64(range.ColMin), ZigZag64(range.ColMax)) + 1;
    const std::int64_t perColumn = std::max(ZigZag64(range.RowMin), ZigZag64(range.RowMax)) + 1;
    const std::int64_t atoms = SaturatingMul(range.Cols(), perColumn);
    // Compared before adding, since signed overflow is undefined; a product that already saturated
    // stays at the maximum.
    return atoms > std::numeric_limits<std::int64_t>::max() - columnSlots ? std::numeric_limits<std::int64_t>::max()
                                                                          : atoms + columnSlots;
}

// Leaves by return value for a foreign tag, before the sink has seen anything, and by exception
// for other errors. Values go to the sink as they are read and are not taken back when a later
// part fails.
TCrystalLoadResult ReadCrystal(TMData& data, ICrystalSink& sink) {
    data.ReadSignature();
    if (data.ReadString() != kTag) return TCrystalLoadResult::WrongTag;
    if (const std::int32_t v = data.ReadInteger(); v != kFormatVersion) VersionNotSupported(v);
    data.NextCommand();
    if (data.Command != ieSettings) throw EError("HL.Load: ieSettings erwartet.");
    if (const std::int32_t v = data.ReadInteger(); v != kSettingsVersion) VersionNotSupported(v);
    // The numeric order of the enumeration is the order in the file, so reordering or inserting
    // items changes the format.
    for (int i = 0; i < kCrystalSettingCount; ++i) {
        const auto item = static_cast<TCrystalSetting>(i);
        const std::int32_t value = IsBooleanSetting(item) ? (data.ReadByte() != 0 ? 1 : 0) : data.ReadInteger();
        sink.Setting(item, value);
    }
    data.NextCommand();
    if (data.Command != ieGitter) throw EError("HL.Load: ieGitter erwartet.");
    TCrystalRange range;
    range.RowMin = data.ReadInteger();
    range.RowMax = data.ReadInteger();
    range.ColMin = data.ReadInteger();
    range.ColMax = data.ReadInteger();

    // Fetching a cell creates every atom before it in zigzag order, so a damaged
    // file could ask for billions of atoms. Only the rows whose bytes are present
    // can be reached; what they would create must stay within the bound. A file
    // that merely ends early still loads its rows and then fails where it ends.
    if (range.Rows() > 0 && range.Cols() > 0) {
        if (range.Cols() > kMaxLoadAtoms) throw EError(kRangeTooLargeMessage);
        const std::int64_t left = std::max<std::int64_t>(0, data.Stream().Size() - data.Stream().Position());
        const std::int64_t rowLength = kCommandLength + kIntegerLength * range.Cols();
        // The extra row stands for one that is cut short, whose first cells can still be fetched.
        // With 5 columns a row takes 28 bytes, so 60 bytes left give 60 / 28 + 1 = 3 rows.
        const std::int64_t reachableRows = std::min(range.Rows(), left / rowLength + 1);
        TCrystalRange reachable = range;
        // Fits 32 bits, because reachableRows is at most Rows() and the result therefore no
        // greater than RowMax.
        reachable.RowMax = static_cast<std::int32_t>(range.RowMin + reachableRows - 1);
        if (AtomsCreatedBy(reachable) > kMaxLoadAtoms) throw EError(kRangeTooLargeMessage);
    }
    sink.Range(range);

    // The 64-bit counters let the loops end when a bound is the largest 32-bit value, where a
    // 32-bit counter would overflow.
    for (std::int64_t row = range.RowMin; row <= range.RowMax; ++row) {
        data.NextCommand();
        if (data.Command != ieRow) throw EError("HL.Load: ieRow erwartet.");
        for (std::int64_t col = range.ColMin; col <= range.ColMax; ++col) {
            const auto x = static_cast<std::int32_t>(col), y = static_cast<std::int32_t>(row);
            sink.BeforeCell(x, y);
            const std::int32_t v = data.ReadInteger();
            // Checked before the sink is called, so no other doping reaches the model or the
            // narrowed list.
            if (v < -1 || v > 1) throw ERangeError();
            sink.Cell(x, y, v);
        }
    }
    // Anything after the last row is ignored.
    return TCrystalLoadResult::Loaded;
}

// A wrong tag comes back in Result with settings and range at their defaults; other failures
// throw. The stream stays the caller's.
TCrystalFileData ReadCrystalFile(TStream& stream) {
    TCrystalFileData result;
    TMData data(&stream, false);
    TDataSink sink(result, stream);
    result.Result = ReadCrystal(data, sink);
    return result;
}

TCrystalFileData ReadCrystalFile(const QString& fileName) {
    TFileStream file(fileName);
    return ReadCrystalFile(file);
}

// Asks dotierung for the cells in file order, columns within rows. It must supply -1, 0 or 1,
// since ReadCrystal rejects anything else.
void WriteCrystal(TMData& data, const TCrystalSettings& settings, const TCrystalRange& range,
                  const TDotierungSource& dotierung) {
    data.WriteSignature();
    data.WriteString(kTag);
    data.WriteInteger(kFormatVersion);
    data.WriteCommand(ieSettings);
    data.WriteInteger(kSettingsVersion);
    for (int i = 0; i < kCrystalSettingCount; ++i) {
        const auto item = static_cast<TCrystalSetting>(i);
        if (IsBooleanSetting(item))
            data.WriteByte(settings.Get(item) != 0 ? 1 : 0);
        else
            data.WriteInteger(settings.Get(item));
    }
    data.WriteCommand(ieGitter);
    data.WriteInteger(range.RowMin);
    data.WriteInteger(range.RowMax);
    data.WriteInteger(range.ColMin);
    data.WriteInteger(range.ColMax);
    for (std::int64_t row = range.RowMin; row <= range.RowMax; ++row) {
        data.WriteCommand(ieRow);
        for (std::int64_t col = range.ColMin; col <= range.ColMax; ++col)
            data.WriteInteger(dotierung(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)));
    }
}

void WriteCrystal(TMData& data, const TCrystalFileData& file) {
    WriteCrystal(data, file.Settings, file.Range,
                 [&file](std::int32_t col, std::int32_t row) { return file.At(col, row); });
}

namespace {
// Bytes pass from write through the optional filter into the file. An exception from write leaves
// before Commit is reached.
void SaveThrough(const QString& fileName, const TStreamFilter& filter, const std::function<void(TMData&)>& write) {
    TSaveFileStream file(fileName);
    const std::unique_ptr<TStream> front = filter ? filter(file) : nullptr;
    TStream& out = front ? *front : file;
    {
        TMData data(&out, false);
        write(data);
    }
    // Writes are buffered: only a successful flush and commit mean the bytes are stored.
    if (!out.Flush() || !file.Commit()) throw EWriteError();
}
}  // namespace

// Reading the doping goes through GetAtom, which creates atoms that do not exist yet, so saving a
// range beyond the present lattice enlarges it.
void WriteCrystalFile(const QString& fileName, const TCrystalSettings& settings, const TCrystalRange& range,
                      TGitter& gitter, const TStreamFilter& filter) {
    SaveThrough(fileName, filter, [&](TMData& data) {
        WriteCrystal(data, settings, range,
                     [&gitter](std::int32_t col, std::int32_t row) { return gitter.GetAtom(col, row).Dotierung.value(); });
    });
}

void WriteCrystalFile(const QString& fileName, const TCrystalFileData& file, const TStreamFilter& filter) {
    SaveThrough(fileName, filter, [&](TMData& data) { WriteCrystal(data, file); });
}

TCrystalLoadResult LoadCrystalFile(const QString& fileName, ICrystalLoadTarget& target) {
    return RunLoad(target, [&fileName] {
        auto file = std::make_unique<TFileStream>(fileName);
        // The unique_ptr keeps the file until the TMData exists, so the file is closed if that
        // construction throws.
        auto data = std::make_unique<TMData>(file.get(), true);
        file.release();  // the TMData owns it now
        return data;
    });
}

TCrystalLoadResult LoadCrystal(TStream& stream, ICrystalLoadTarget& target) {
    return RunLoad(target, [&stream] { return std::make_unique<TMData>(&stream, false); });
}

}  // namespace trelvano
