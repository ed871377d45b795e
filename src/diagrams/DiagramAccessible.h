// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the two diagram windows: what they plot.
namespace trelvano {

class TDiagrammForm;
class TDiodegrammForm;

void NameDiagramControls(TDiagrammForm& f);
void NameDiodegrammControls(TDiodegrammForm& f);

}  // namespace trelvano
