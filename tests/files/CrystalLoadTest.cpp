// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>

#include "AllocationCounter.h"
#include "CrystalFixtures.h"

namespace trelvano {
namespace {

const std::string kNoError = "<kein Fehler>";
const std::string kReadError = "Stream-Read-Fehler ";

// The caller keeps the target, so the log and the lattice can be examined after a failed load.
std::string LoadError(const QByteArray& bytes, TRecordingTarget& target) {
    TMemoryStream s(bytes);
    return ErrorOf([&] { LoadCrystal(s, target); });
}

std::string LoadError(const QByteArray& bytes) {
    TRecordingTarget target;
    return LoadError(bytes, target);
}

TEST(CrystalFile, WritesTheExactLayout) {
    const QByteArray bytes = Serialized(SmallCrystal());
    // Compared as spaced hex so that a mismatch can be read byte by byte.
    EXPECT_EQ(bytes.toHex(' '), SmallCrystalBytes().toHex(' '));
    EXPECT_EQ(bytes.size(), CrystalFileLength(SmallCrystal().Range));
    EXPECT_EQ(bytes.size(), 110);
}

TEST(CrystalFile, LengthIs70PlusRowsTimesCommandAndCells) {
    struct Case {
        TCrystalRange range;
        std::int64_t length;
    };
    // Rows without cells still cost their 8-byte command, hence 70 + 3 * 8 = 94, while a last row
    // below the first counts as no rows, not as a negative number. The window case has 8 rows of
    // 13 cells: 70 + 8 * (8 + 52) = 550.
    const std::vector<Case> cases{
        {{0, -1, 0, 5}, 70},                 // no rows
        {{3, 1, -2, 2}, 70},                 // last row below the first
        {{0, 2, 0, -1}, 70 + 3 * 8},         // rows without cells
        {{0, 0, 0, 0}, 70 + 12},             // one cell
        {{-3, 4, -6, 6}, 70 + 8 * (8 + 52)}, // the 600 x 400 window at cell size 50
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrystalFileLength(c.range), c.length);
        TCrystalFileData d;
        d.Range = c.range;
        d.Dotierung.assign(static_cast<std::size_t>(c.range.Rows() * c.range.Cols()), 0);
        EXPECT_EQ(Serialized(d).size(), c.length);
    }
}

TEST(CrystalFile, ReadsBackWhatWasWritten) {
    TMemoryStream s(SmallCrystalBytes());
    const TCrystalFileData d = ReadCrystalFile(s);
    EXPECT_EQ(d.Result, TCrystalLoadResult::Loaded);
    EXPECT_EQ(d.Settings, SmallCrystal().Settings);
    EXPECT_EQ(d.Range, SmallCrystal().Range);
    EXPECT_EQ(d.Dotierung, SmallCrystal().Dotierung);
}

TEST(CrystalFile, LoadAppliesEverythingInFileOrder) {
    TCrystalFileData d = SmallCrystal();
    d.Settings.TBSpannungPosition = 15;  // the window's slider clamps it, not the file layer
    TRecordingTarget target;
    target.Lattice->GetAtom(9, 9).Dotierung = 1;  // the old lattice goes
    TMemoryStream s(Serialized(d));
    EXPECT_EQ(LoadCrystal(s, target), TCrystalLoadResult::Loaded);
    // The settings appear by their enum number in file order, and the voltage 15 is passed on
    // unclamped. Only cells with doping 1 release an electron: the fixture's 1, 0, -1 in row -1
    // gives one donor, its -1, 1, 1 in row 0 gives two.
    const std::vector<std::string> expected{
        "StopTimers", "ResetModel",
        "Setting 0 1", "Setting 1 0", "Setting 2 1", "Setting 3 15", "Setting 4 0",
        "Setting 5 1", "Setting 6 1", "Setting 7 13", "Setting 8 0", "Setting 9 40",
        "Donor 2 -1", "Donor 3 0", "Donor 4 0",
        "Finish", "RestartDrawTimer",
    };
    EXPECT_EQ(target.Log, expected);
    TGitter& g = *target.Lattice;
    EXPECT_EQ(g.GetAtom(9, 9).Dotierung, 0);
    struct Cell {
        int col, row, dotierung, fehlstelle;
    };
    for (const Cell& c : {Cell{2, -1, 1, 4}, Cell{3, -1, 0, -1}, Cell{4, -1, -1, 1}, Cell{2, 0, -1, 1},
                          Cell{3, 0, 1, 4}, Cell{4, 0, 1, 4}}) {
        EXPECT_EQ(g.GetAtom(c.col, c.row).Dotierung, c.dotierung) << c.col << "," << c.row;
        EXPECT_EQ(g.GetAtom(c.col, c.row).Fehlstelle, c.fehlstelle) << c.col << "," << c.row;
    }
}

TEST(CrystalFile, BooleansAreAnyNonZeroByte) {
    QByteArray bytes = SmallCrystalBytes();
    bytes[28] = char(7);     // holes move
    // 0x80 is negative as a signed char, so a test for 1 or for greater than zero would miss it.
    bytes[34] = char(0x80);  // switch shown
    TMemoryStream s(bytes);
    const TCrystalFileData d = ReadCrystalFile(s);
    EXPECT_TRUE(d.Settings.LueckenButtonDown);
    EXPECT_TRUE(d.Settings.SchalterButtonVisible);
}

TEST(CrystalFile, EveryFailureHasItsMessage) {
    const QByteArray ok = SmallCrystalBytes();
    struct Case {
        const char* what;
        QByteArray bytes;
        std::string error;
    };
    // Versions are reported as hex with at least four digits, so 258 reads 0102. Code 258 is
    // expected to pass for ieRow, as 0x102 has the low byte 2, while 5 is refused. A file that
    // ends exactly where a command is due names that command; one that ends inside an item gives
    // the read error. Cells must lie in -1..1, and bytes after the last row are ignored.
    const std::vector<Case> cases{
        {"bad first signature word", Patched(ok, 0, Hex("AF")), "MData: Das ist keine Vodurivoru-Datei."},
        {"bad second signature word", Patched(ok, 7, Hex("63")), "MData: Das ist keine Vodurivoru-Datei."},
        {"format version 2", Patched(ok, 11, TBytes().I32(2)), "HL.Load: Version 0002 wird nicht unterstützt."},
        {"format version 0", Patched(ok, 11, TBytes().I32(0)), "HL.Load: Version 0000 wird nicht unterstützt."},
        {"format version -1", Patched(ok, 11, TBytes().I32(-1)),
         "HL.Load: Version FFFFFFFF wird nicht unterstützt."},
        {"format version 0x12345", Patched(ok, 11, TBytes().I32(0x12345)),
         "HL.Load: Version 12345 wird nicht unterstützt."},
        {"ieGitter where ieSettings is due", Patched(ok, 15, TBytes().Cmd(1)), "HL.Load: ieSettings erwartet."},
        {"the command is reported before the version", Patched(ok, 15, TBytes().Cmd(1).I32(258)),
         "HL.Load: ieSettings erwartet."},
        {"settings version 258", Patched(ok, 23, TBytes().I32(258)), "HL.Load: Version 0102 wird nicht unterstützt."},
        {"settings version 256", Patched(ok, 23, TBytes().I32(256)), "HL.Load: Version 0100 wird nicht unterstützt."},
        {"ieRow where ieGitter is due", Patched(ok, 46, TBytes().Cmd(2)), "HL.Load: ieGitter erwartet."},
        {"second row begins with ieGitter", Patched(ok, 90, TBytes().Cmd(1)), "HL.Load: ieRow erwartet."},
        {"first row begins with code 258", Patched(ok, 70, TBytes().Cmd(258)), "<kein Fehler>"},
        {"first row begins with code 5", Patched(ok, 70, TBytes().Cmd(5)), "HL.Load: ieRow erwartet."},
        {"settings marker missing", Patched(ok, 15, TBytes().I32(762)), "MData: Befehl erwartet!"},
        {"lattice marker missing", Patched(ok, 46, TBytes().I32(0)), "MData: Befehl erwartet!"},
        {"row marker missing", Patched(ok, 90, TBytes().I32(-763)), "MData: Befehl erwartet!"},
        {"cell value 2", Patched(ok, 82, TBytes().I32(2)), "Bereichsüberschreitung"},
        {"cell value -2", Patched(ok, 98, TBytes().I32(-2)), "Bereichsüberschreitung"},
        {"cell value INT_MIN", Patched(ok, 106, TBytes().I32(INT_MIN)), "Bereichsüberschreitung"},
        {"ends inside the tag", ok.left(10), kReadError},
        {"ends inside a setting", ok.left(32), kReadError},
        {"ends inside the range", ok.left(60), kReadError},
        {"ends inside a cell", ok.left(109), kReadError},
        {"ends where ieSettings is due", ok.left(15), "HL.Load: ieSettings erwartet."},
        {"ends where ieGitter is due", ok.left(46), "HL.Load: ieGitter erwartet."},
        {"ends where a row is due", ok.left(90), "HL.Load: ieRow erwartet."},
        {"extra bytes after the last row", ok + Hex("FB 02 00 00 07 00 00 00 01"), kNoError},
        {"empty file", QByteArray(), kReadError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadError(c.bytes), c.error) << c.what;
        // Parsing without a window fails the same way.
        TMemoryStream s(c.bytes);
        EXPECT_EQ(ErrorOf([&] { ReadCrystalFile(s); }), c.error) << c.what;
    }
}

TEST(CrystalFile, AWrongTagStopsSilently) {
    for (const char* tag : {"hl", "", "H", "HL ", "Hl", "DI"}) {
        // The tag is written with its own length byte and the rest follows from offset 11, so a
        // shorter or longer tag does not damage what comes after it.
        const QByteArray bytes = TBytes().Raw(SmallCrystalBytes().left(8)).Str(tag).Raw(SmallCrystalBytes().mid(11));
        TRecordingTarget target;
        TMemoryStream s(bytes);
        // Starts as Loaded so that WrongTag can only have come from the call.
        TCrystalLoadResult result = TCrystalLoadResult::Loaded;
        EXPECT_EQ(ErrorOf([&] { result = LoadCrystal(s, target); }), kNoError) << tag;
        EXPECT_EQ(result, TCrystalLoadResult::WrongTag) << tag;
        // Nothing applied, no Finish, but the draw timer runs again.
        EXPECT_EQ(target.Log, (std::vector<std::string>{"StopTimers", "ResetModel", "RestartDrawTimer"})) << tag;
        s.Seek(0);
        EXPECT_EQ(ReadCrystalFile(s).Result, TCrystalLoadResult::WrongTag) << tag;
    }
}

// The file cut after every byte: the message the Part's table gives for the
// place, and everything before the cut applied.
TEST(CrystalFile, TruncatedAnywhereKeepsWhatWasRead) {
    const QByteArray ok = SmallCrystalBytes();
    const TCrystalFileData full = SmallCrystal();
    // Offsets just past each of the ten settings, one byte for a boolean and four for a position,
    // starting at 27.
    const std::vector<int> settingEnds{28, 29, 30, 34, 35, 36, 37, 41, 42, 46};
    // Offset just past a cell: the row commands up to and including its own row, plus the cells.
    // For index 4 that is 70 + 2 * 8 + 4 * 4 + 4 = 106.
    auto cellEnd = [](int index) { return 70 + (index / 3 + 1) * 8 + index * 4 + 4; };
    for (int cut = 0; cut < ok.size(); ++cut) {
        std::string expected = kReadError;
        if (cut == 15) expected = "HL.Load: ieSettings erwartet.";
        if (cut == 46) expected = "HL.Load: ieGitter erwartet.";
        if (cut == 70 || cut == 90) expected = "HL.Load: ieRow erwartet.";
        TRecordingTarget target;
        EXPECT_EQ(LoadError(ok.left(cut), target), expected) << cut;
        EXPECT_EQ(target.Log.back(), "RestartDrawTimer") << cut;
        EXPECT_FALSE(target.Logged("Finish")) << cut;

        // Counts the settings that lie wholly before the cut. A cut at 33 falls inside the
        // voltage, so only the three booleans before it count.
        int settings = 0;
        while (settings < 10 && settingEnds[settings] <= cut) ++settings;
        EXPECT_EQ(target.SettingsApplied, settings) << cut;
        for (int i = 0; i < settings; ++i) {
            const auto item = static_cast<TCrystalSetting>(i);
            EXPECT_EQ(target.Settings.Get(item), full.Settings.Get(item)) << cut << " item " << i;
        }
        for (int i = 0; i < 6; ++i) {
            const int col = 2 + i % 3, row = -1 + i / 3;
            const bool read = cellEnd(i) <= cut;
            // A cell cut short keeps doping 0. With a cut at 105, index 3 has its value but index
            // 4, which ends at 106, does not.
            EXPECT_EQ(target.Lattice->GetAtom(col, row).Dotierung, read ? full.Dotierung[i] : 0) << cut << " cell " << i;
        }
    }
}

TEST(CrystalFile, TheCellBeingReadHasItsAtomCreated) {
    // Rows 0..1: the atom (4, 1) exists only once its cell is fetched, which
    // happens before its value is read.
    TCrystalFileData d = SmallCrystal();
    d.Range = {0, 1, 2, 4};
    const QByteArray bytes = Serialized(d);
    const auto column = static_cast<std::size_t>(ZigZag(4));
    // The last cell occupies bytes 106 to 109, so a cut at 106 leaves nothing of its value and 108
    // leaves half.
    for (int cut : {105, 106, 108}) {
        TRecordingTarget target;
        EXPECT_EQ(LoadError(bytes.left(cut), target), kReadError) << cut;
        // Cut at 105 the file ends inside the cell before, so (4, 1) is never fetched.
        EXPECT_EQ(target.Lattice->AtomCount(column), cut < 106 ? 1u : 2u) << cut;
    }
    // A value out of range is not stored; the cells before it are.
    TRecordingTarget ranged;
    // Offset 106 is the value of (4, 1): the atom is created but keeps doping 0.
    EXPECT_EQ(LoadError(Patched(bytes, 106, TBytes().I32(3)), ranged), "Bereichsüberschreitung");
    EXPECT_EQ(ranged.Lattice->AtomCount(column), 2u);
    EXPECT_EQ(ranged.Lattice->GetAtom(4, 1).Dotierung, 0);
    EXPECT_EQ(ranged.Lattice->GetAtom(3, 1).Dotierung, 1);
}

TEST(CrystalFile, EmptyRangesLoadAnUndopedCrystal) {
    // No rows, rows without cells, and neither rows nor cells. These are valid files, so Finish
    // has to be called although no atom is created.
    for (TCrystalRange r : {TCrystalRange{0, -1, 0, 5}, TCrystalRange{0, 2, 3, 2}, TCrystalRange{5, 4, 7, 6}}) {
        TCrystalFileData d;
        d.Range = r;
        TRecordingTarget target;
        TMemoryStream s(Serialized(d));
        EXPECT_EQ(LoadCrystal(s, target), TCrystalLoadResult::Loaded);
        EXPECT_EQ(target.Lattice->AtomCount(), 0u);
        EXPECT_EQ(target.Log.back(), "RestartDrawTimer");
        EXPECT_TRUE(target.Logged("Finish"));
    }
}

TEST(CrystalFile, AFileThatCannotBeOpenedStillRestartsTheDrawTimer) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fehlt.hl");
    TRecordingTarget target;
    EXPECT_EQ(ErrorOf([&] { LoadCrystalFile(path, target); }), "Kann Datei " + path.toStdString() + " nicht öffnen");
    // The timers are stopped and the old model is dropped before the file is opened, so a missing
    // file still leaves an empty lattice.
    EXPECT_EQ(target.Log, (std::vector<std::string>{"StopTimers", "ResetModel", "RestartDrawTimer"}));
    EXPECT_EQ(ErrorOf([&] { ReadCrystalFile(path); }), "Kann Datei " + path.toStdString() + " nicht öffnen");
}

// What fetching every cell of a range really creates in an empty lattice.
TEST(CrystalFile, AtomsCreatedByMatchesTheLattice) {
    for (TCrystalRange r : {TCrystalRange{0, 0, 0, 0}, TCrystalRange{-3, 4, -6, 6}, TCrystalRange{2, 5, -1, -1},
                            TCrystalRange{-7, -2, 3, 9}, TCrystalRange{1, 0, 0, 9}, TCrystalRange{-1, 0, 2, 4}}) {
        // A fresh lattice for each range, because the estimate counts from an empty one.
        TGitter g;
        for (int y = r.RowMin; y <= r.RowMax; ++y)
            for (int x = r.ColMin; x <= r.ColMax; ++x) g.GetAtom(x, y);
        // The estimate counts the columns as well as the atoms, so the single cell (0, 0) gives 1
        // + 1 = 2.
        const std::int64_t columns = r.Rows() && r.Cols() ? static_cast<std::int64_t>(g.ColumnCount()) : 0;
        EXPECT_EQ(AtomsCreatedBy(r), static_cast<std::int64_t>(g.AtomCount()) + columns)
            << r.RowMin << ".." << r.RowMax << " x " << r.ColMin << ".." << r.ColMax;
    }
    // The full range of int must give the largest value instead of overflowing.
    EXPECT_EQ(AtomsCreatedBy({INT_MIN, INT_MAX, INT_MIN, INT_MAX}), INT64_MAX);
}

// Keeps the fixture's first 54 bytes, up to and including the ieGitter command, then puts the
// given range and rows in place of its own.
QByteArray FileWithRange(TCrystalRange r, const QByteArray& rows = {}) {
    return TBytes().Raw(SmallCrystalBytes().left(54)).I32(r.RowMin).I32(r.RowMax).I32(r.ColMin).I32(r.ColMax).Raw(rows);
}

TEST(CrystalFile, HostileRangesFailBeforeAnyAtomIsCreated) {
    // The file holds a single row, so the first row alone has to exceed the bound. At row -500
    // that means about a thousand atoms in each of 1201 columns.
    const QByteArray oneRow = TBytes().Cmd(2).I32(1).I32(1).I32(1);
    const std::vector<TCrystalRange> ranges{
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {0, INT_MAX, 0, INT_MAX},
        {0, 0, 0, INT_MAX},                  // one row of two billion cells
        {1 << 29, 1 << 29, 0, 2},            // far down: half a billion atoms per column
        {0, 0, -(1 << 30), -(1 << 30) + 2},  // far left: the zigzag index would overflow
        {3'000'000, 3'000'000, 0, 0},        // one cell, six million atoms before it
        {0, 0, 2'100'000, 2'100'000},        // one cell, four million empty columns before it
        {-500, 500, -600, 600},              // a million atoms near the centre
    };
    for (const TCrystalRange& r : ranges) {
        const QByteArray bytes = FileWithRange(r, oneRow);
        TRecordingTarget target;
        TMemoryStream s(bytes);
        std::string error;
        {
            // Starts after the bytes and the stream are built, so the total covers the load
            // itself. The allowance leaves room for the log entries and the error text.
            TAllocationScope allocations;
            error = ErrorOf([&] { LoadCrystal(s, target); });
            EXPECT_LT(allocations.Total(), 64 * 1024) << r.RowMin << " " << r.ColMin;
        }
        EXPECT_EQ(error, kRangeTooLargeMessage) << r.RowMin << ".." << r.RowMax << " x " << r.ColMin << ".." << r.ColMax;
        // ResetModel has just made a new lattice, so zero atoms and columns show that the range
        // was refused before the first cell was fetched.
        EXPECT_EQ(target.Lattice->AtomCount(), 0u);
        EXPECT_EQ(target.Lattice->ColumnCount(), 0u);
        EXPECT_EQ(target.Log.back(), "RestartDrawTimer");
        s.Seek(0);
        EXPECT_EQ(ErrorOf([&] { ReadCrystalFile(s); }), kRangeTooLargeMessage);
    }
}

TEST(CrystalFile, TheAtomBoundIsExact) {
    // One cell far right creates 2c - 1 empty columns before its own; far left 2c.
    struct Case {
        std::int32_t col;
        std::int64_t created;
        bool loads;
    };
    const std::int32_t c = static_cast<std::int32_t>(kMaxLoadAtoms / 2);
    // With c as half the bound, column c - 1 needs 2c - 2 columns and one atom, 2c - 1 in all.
    // Column -(c - 1) needs one column more and lands exactly on the bound, which still loads. One
    // step further out on either side goes over it.
    for (const Case& k : {Case{c - 1, kMaxLoadAtoms - 1, true}, Case{c, kMaxLoadAtoms + 1, false},
                          Case{-(c - 1), kMaxLoadAtoms, true}, Case{-c, kMaxLoadAtoms + 2, false}}) {
        const TCrystalRange r{0, 0, k.col, k.col};
        EXPECT_EQ(AtomsCreatedBy(r), k.created) << k.col;
        EXPECT_EQ(LoadError(FileWithRange(r, TBytes().Cmd(2).I32(-1))), k.loads ? kNoError : kRangeTooLargeMessage)
            << k.col;
    }
}

TEST(CrystalFile, HugeRangesOfAShortFileCountOnlyTheRowsItHolds) {
    // Two billion rows declared, two present: the rows load, then the end shows.
    const QByteArray rows = TBytes().Cmd(2).I32(1).I32(-1).Cmd(2).I32(0).I32(1);
    TRecordingTarget target;
    EXPECT_EQ(LoadError(FileWithRange({0, INT_MAX, 0, 1}, rows), target), "HL.Load: ieRow erwartet.");
    EXPECT_EQ(target.Lattice->GetAtom(0, 0).Dotierung, 1);
    EXPECT_EQ(target.Lattice->GetAtom(1, 0).Dotierung, -1);
    EXPECT_EQ(target.Lattice->GetAtom(1, 1).Dotierung, 1);

    // Rows without cells create no atoms at all, however many are declared.
    TRecordingTarget empty;
    // Two bare row commands are present, so the load has to stop at the third instead of running
    // through four billion rows.
    EXPECT_EQ(LoadError(FileWithRange({INT_MIN, INT_MAX, 1, 0}, TBytes().Cmd(2).Cmd(2)), empty),
              "HL.Load: ieRow erwartet.");
    EXPECT_EQ(empty.Lattice->AtomCount(), 0u);
}

// The visible range of a paint box of w x h pixels at cell size c, as the crystal window computes it.
TCrystalRange VisibleRange(int w, int h, int c) {
    // For 600 x 400 at cell size 50 the origin is (275, 150). That gives rows -(199 / 50) = -3 to
    // 249 / 50 = 4 and columns -(324 / 50) = -6 to 324 / 50 = 6, the window range used above.
    const int originY = h / 2 - c, originX = w / 2 - c / 2;
    return {-((originY + c - 1) / c), (h - originY - 1) / c, -((originX + c - 1) / c), (w - originX - 1) / c};
}

TEST(CrystalFile, FilesFromTheLargestScreensLoad) {
    QTemporaryDir dir;
    struct Screen {
        int w, h;
    };
    // 8K at the smallest zoom, three 8K screens side by side, and 8K turned upright.
    for (Screen sc : {Screen{7680, 4320}, Screen{3 * 7680, 4320}, Screen{4320, 7680}}) {
        const TCrystalRange r = VisibleRange(sc.w, sc.h, 16);
        // Half the bound, so that real screens keep a factor of two in reserve.
        EXPECT_LE(AtomsCreatedBy(r), kMaxLoadAtoms / 2) << sc.w;
        TGitter source;
        // Steps of 7 and 5 leave most cells undoped, and the writer has to store those as 0. An
        // odd negative sum gives -1 for % 2, which also counts as true, so odd sums become 1 and
        // even ones -1.
        for (int y = r.RowMin; y <= r.RowMax; y += 7)
            for (int x = r.ColMin; x <= r.ColMax; x += 5) source.GetAtom(x, y).Dotierung = (x + y) % 2 ? 1 : -1;
        const QString path = dir.filePath("gross.hl");
        WriteCrystalFile(path, TCrystalSettings{}, r, source);
        // For 7680 x 4320 the range is 270 rows of 481 cells, so 70 + 270 * (8 + 1924) = 521710
        // bytes. The path is reused, and the last file is smaller than the one before it, so
        // leftover bytes would show here.
        EXPECT_EQ(QFileInfo(path).size(), CrystalFileLength(r));
        TRecordingTarget target;
        ASSERT_EQ(ErrorOf([&] { LoadCrystalFile(path, target); }), kNoError) << sc.w;
        // Counted and checked once, as a separate expectation for each of more than 100,000 cells
        // would flood the output on failure.
        int mismatches = 0;
        for (int y = r.RowMin; y <= r.RowMax; ++y)
            for (int x = r.ColMin; x <= r.ColMax; ++x)
                mismatches += target.Lattice->GetAtom(x, y).Dotierung != source.GetAtom(x, y).Dotierung;
        EXPECT_EQ(mismatches, 0) << sc.w;
    }
}

}  // namespace
}  // namespace trelvano
