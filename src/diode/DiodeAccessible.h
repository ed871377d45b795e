// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of a diode window: its controls' names and the
// junction in words.
#include <QString>

namespace trelvano {

class TDiodeForm;

void NameDiodeControls(TDiodeForm& f);
// Assembled or not, the bias and the width of the space-charge zone.
QString DescribeDiode(const TDiodeForm& f);
// Which view the strip under the junction shows, and what it shows.
QString DescribeStrip(const TDiodeForm& f);

}  // namespace trelvano
