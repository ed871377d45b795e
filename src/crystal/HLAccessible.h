// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of a crystal window: the names of its controls and
// the crystal picture in words.
#include <QString>

namespace trelvano {

class THalbleiterForm;

// Names every control of the window and gives the crystal its description.
void NameCrystalControls(THalbleiterForm& f);
// Temperature, voltage, switch, free electrons and holes, and the doping in view.
QString DescribeCrystal(THalbleiterForm& f);
// Lets a screen reader hear the settings' spin edit with its real range and step.
void InstallSpinEditAccessible();

}  // namespace trelvano
