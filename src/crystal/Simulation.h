// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Electron and hole motion of a crystal window as plain code: the ticks take
// the window's model objects and control values, reach randomness and the
// message pause through interfaces, and tell the caller whether to re-arm
// their timer. No widgets here.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Clock.h"
#include "Elektronen.h"
#include "Fadings.h"
#include "Gitter.h"
#include "Random.h"
#include "RealPoint.h"

namespace trelvano {

// The visible columns and rows of a crystal window, inclusive.
struct TVisibleRange {
    std::int32_t ColMin = 0, ColMax = 0, RowMin = 0, RowMax = 0;

    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= ColMin && x <= ColMax && y >= RowMin && y <= RowMax;
    }
    friend bool operator==(const TVisibleRange&, const TVisibleRange&) = default;
};

// The window's controls as the ticks read them.
struct TSimControls {
    std::int32_t Speed = 6;        // TBGeschw, 1..20
    std::int32_t Voltage = 0;      // TBSpannung, -10..10
    std::int32_t Temperature = 0;  // TBTemperatur, 0..20
    bool SwitchClosed = true;      // SchalterButton down
    bool ElektronenDown = true;    // ElektronButton down: electrons move
    bool LueckenDown = true;       // LueckenButton down: holes move
    TVisibleRange Range;
};

// What a tick works on. The objects belong to the window; a tick re-reads all
// of this after every real message pause, because a pause can run anything
// (a file load replaces the lattice and the electron list).
struct TSimWorld {
    TGitter* Gitter = nullptr;
    TElektronen* Elektronen = nullptr;
    TFadings* Fadings = nullptr;
    // Redraws the cell of atom (x, y) into the background picture; may be empty.
    std::function<void(std::int32_t, std::int32_t)> RedrawCell;
    TSimControls Controls;
    // How many cells the window has redrawn so far, where it counts them. Every
    // change to a visible atom outside the ticks redraws its cell, so the same
    // count says that nobody but the ticks touched the lattice meanwhile.
    std::optional<std::uint64_t> CellsDrawn;
};

struct TSimServices {
    IRandom& Random;
    IMessagePause& Pause;
    // True once the window is closing; asked after every real pause, and the
    // tick returns at once without touching the window again.
    std::function<bool()> Closing;
    // Re-reads the window into the world after a real pause; may be empty.
    std::function<void(TSimWorld&)> Refresh;
};

struct TTickResult {
    bool Rearm = false;   // start the tick's timer again
    bool Closed = false;  // returned because the window is closing
};

// --- pair creation and destruction, also used by mouse editing and loading ---

// One electron leaves the atom at (x, y): richtung 0..3 opens that bond, 4 frees
// a donor's fifth electron. Does nothing if the atom already misses an electron
// or an effect still runs on it (Busy).
void BindungAufbrechen(const TSimWorld& w, std::int32_t x, std::int32_t y, std::int32_t richtung);
// The free electron i falls into the first suitable hole within reach.
// Returns whether it was captured (and so deleted).
bool ElektronEinfangen(const TSimWorld& w, int i);
// Electrons outside the visible range fill holes outside it, without effects.
void AussenRekombinieren(const TSimWorld& w);
// After the visible range changed: the carriers it cut off take their partners
// with them, so that the crystal in view is neutral again (a pure one shows as
// many free electrons as holes), and what stays outside is neutral too. A bond
// breaking outside is taken back; lone electrons outside wait at the edge.
void TrimToView(const TSimWorld& w);

// The pull on an electron at p from the charged sites of cells x1..x2, y1..y2 and
// from every free electron inside that box, straight from the definition: all
// electrons are looked at.
TRealPoint Feld(TGitter& g, const TElektronen& e, TRealPoint p, std::int32_t x1, std::int32_t y1,
                std::int32_t x2, std::int32_t y2);

// Free electrons bucketed by cell over a visible range, so that the field of one
// electron looks only at the electrons near it. The terms are added in the same
// order as by Feld (ascending index), so the results are bit-identical.
class TElectronGrid {
public:
    void Build(const TElektronen& e, const TVisibleRange& range);
    // Brings the grid up to date after messages may have run: electrons appended
    // are added, anything else that changed (a range, a position, a deletion,
    // a new list) rebuilds it.
    void Sync(const TElektronen& e, const TVisibleRange& range);
    const TVisibleRange& Range() const { return range_; }
    // Electron i has moved from its indexed position to pos.
    void Move(int i, TRealPoint pos);
    // Feld over the same box, with the electron part taken from the buckets.
    TRealPoint Feld(TGitter& g, TRealPoint p, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2);

private:
    // Bucket of a position, or -1 when no query box can contain it.
    int BucketOf(TRealPoint p) const;
    void Append(int i, TRealPoint p);

    // Each bucket is a chain of electron indices through next_, so that moving
    // an electron touches a few integers only.
    TVisibleRange range_;
    std::int32_t cols_ = 0, rows_ = 0;
    std::vector<int> head_;            // per bucket: first electron, or -1
    std::vector<int> next_;            // per electron index: the next one in its bucket, or -1
    std::vector<int> bucketOf_;        // per electron index, -1 for none
    std::vector<TRealPoint> indexed_;  // per electron index: the position in the grid
    std::vector<int> found_;
};

// --- hole hops ---

struct THopWeights {
    double W[3];  // 0 clockwise, 1 counter-clockwise, 2 across the bond
};
// w_k = (B[F][k] * U * 0.1 + 1) / 3 for a hole on bond f (-1..4) at voltage u.
THopWeights HopWeights(int f, std::int32_t u);
// The hop chosen by r in [0, 1).
int ChooseHop(const THopWeights& w, double r);

// --- the two ticks ---

// One crystal window's simulation: the ticks and the little they keep between
// calls (the electron grid, the hole marks, and which tick is running).
class TSimulation {
public:
    // Electron tick: recombination outside the view, capture, thermal generation
    // and one motion step. The caller stops its timer before and re-arms it when
    // the result says so.
    TTickResult ElektronTick(TSimWorld w, const TSimServices& s);
    // Hole sweep: every movable visible hole gets one chance to hop.
    TTickResult LueckenTick(TSimWorld w, const TSimServices& s);

    // Whether a tick now would do nothing at all: change nothing, draw no random
    // number and let no messages run. A crystal at rest: no carrier, no effect,
    // and a temperature that asks for none; no hole in view for the sweep.
    bool ElektronTickIdle(const TSimWorld& w) const;
    bool LueckenTickIdle(const TSimWorld& w) const;

    // The motion step sums the pull with the electron grid; off, it uses Feld as
    // defined (the reference the benchmark compares against).
    bool UseElectronGrid = true;

private:
    // Sets a flag for the length of a tick.
    class TRunning {
    public:
        explicit TRunning(bool& flag) : flag_(flag) { flag_ = true; }
        ~TRunning() { flag_ = false; }
        TRunning(const TRunning&) = delete;
        TRunning& operator=(const TRunning&) = delete;

    private:
        bool& flag_;
    };

    // Lets pending messages run; false when the tick must return (closing).
    // reread is set when messages ran and the world was read again.
    static bool PauseAndReread(TSimWorld& w, const TSimServices& s, bool& reread);
    bool NoHoleToSweep(const TSimWorld& w) const;

    TElectronGrid grid_;
    std::vector<std::uint8_t> marks_;
    std::vector<std::uint8_t> lastColumnMarks_;
    // A crystal at rest: the last sweep found no hole in this range of this
    // lattice, at this count of drawn cells. Until one of them changes or an
    // effect runs (which may leave a hole when it ends), a sweep finds none either.
    struct TNoHoles {
        const TGitter* Gitter = nullptr;
        TVisibleRange Range;
        std::uint64_t CellsDrawn = 0;
    };
    std::optional<TNoHoles> noHoles_;
    std::vector<int> captured_;
    bool electronRunning_ = false;
    bool holeRunning_ = false;
};

}  // namespace trelvano
