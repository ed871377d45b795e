// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of a transistor window.
#include <QString>

namespace trelvano {

class TTransistorForm;

void NameTransistorControls(TTransistorForm& f);
// The two voltages and which currents flow.
QString DescribeTransistor(const TTransistorForm& f);

}  // namespace trelvano
