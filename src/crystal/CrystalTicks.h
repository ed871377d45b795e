// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crystal window's side of the simulation: reads the window into the
// simulation's plain inputs and runs a tick the way its timer handler must.
#include "Clock.h"
#include "Random.h"
#include "Simulation.h"

namespace trelvano {

class THalbleiterForm;

// The window's sliders, switch, buttons and visible range.
TSimControls SimControlsOf(const THalbleiterForm& f);
// The window's model objects and controls; cells are redrawn with ZelleZeichnen(x, y, false).
TSimWorld SimWorldOf(THalbleiterForm& f);

// ElektronTimerTimer and LueckenTimerTimer: stop the timer, run the tick with the
// window held alive (TMdiChild::Busy) and re-arm the timer only if the tick asks
// for it. A tick that saw the window closing returns without touching it again.
void RunElektronTimer(THalbleiterForm& f, TSimulation& sim, IRandom& random, IMessagePause& pause);
void RunLueckenTimer(THalbleiterForm& f, TSimulation& sim, IRandom& random, IMessagePause& pause);

}  // namespace trelvano
