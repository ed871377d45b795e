// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrystalTicks.h"

#include "HL.h"

namespace trelvano {

// Copies every setting by value, so the electron tick works with steady values until a pause makes
// it read them again.
TSimControls SimControlsOf(const THalbleiterForm& f) {
    TSimControls c;
    c.Speed = f.TBGeschw->Position();
    c.Voltage = f.TBSpannung->Position();
    c.Temperature = f.TBTemperatur->Position();
    c.SwitchClosed = f.Frame.SchalterButton->Down();
    c.ElektronenDown = f.ElektronButton->Down();
    c.LueckenDown = f.LueckenButton->Down();
    c.Range = {f.View.ColMin, f.View.ColMax, f.View.RowMin, f.View.RowMax};
    return c;
}

// The world borrows the window's objects through raw pointers, so it must be built again whenever
// the window may have replaced them.
TSimWorld SimWorldOf(THalbleiterForm& f) {
    TSimWorld w;
    w.Gitter = f.Gitter.get();
    w.Elektronen = f.Elektronen.get();
    w.Fadings = f.Fadings.get();
    w.RedrawCell = [&f](std::int32_t x, std::int32_t y) { f.ZelleZeichnen(x, y, false); };
    w.Controls = SimControlsOf(f);
    w.CellsDrawn = f.CellsDrawn();
    return w;
}

namespace {

template <typename Tick>
void RunTimer(THalbleiterForm& f, TTimer& timer, IRandom& random, IMessagePause& pause, Tick tick) {
    // A pause inside the tick may let other events run; with the timer off, it does not fire into
    // its own unfinished tick.
    timer.SetEnabled(false);
    TMdiChild::Busy busy(&f);
    // The services refer to busy and f, so they must not outlive this call.
    const TSimServices services{random, pause, [&busy] { return busy.Gone(); },
                                [&f](TSimWorld& w) { w = SimWorldOf(f); }};
    const TTickResult r = tick(SimWorldOf(f), services);
    // Closed is tested first because timer belongs to the window. An electron tick that ends with
    // ElektronButton up gives Rearm false, and the timer stays off.
    if (!r.Closed && r.Rearm) timer.SetEnabled(true);
}

}  // namespace

// Pass the same sim on every tick: its running flag turns away a nested one.
void RunElektronTimer(THalbleiterForm& f, TSimulation& sim, IRandom& random, IMessagePause& pause) {
    RunTimer(f, *f.ElektronTimer, random, pause,
             [&sim](TSimWorld w, const TSimServices& s) { return sim.ElektronTick(std::move(w), s); });
}

void RunLueckenTimer(THalbleiterForm& f, TSimulation& sim, IRandom& random, IMessagePause& pause) {
    RunTimer(f, *f.LueckenTimer, random, pause,
             [&sim](TSimWorld w, const TSimServices& s) { return sim.LueckenTick(std::move(w), s); });
}

}  // namespace trelvano
