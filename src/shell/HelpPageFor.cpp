// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpPageFor.h"

#include "BandWindow.h"
#include "Diagramm.h"
#include "Diode.h"
#include "Diodegramm.h"
#include "HL.h"
#include "HelpWindow.h"
#include "Messwerte.h"
#include "Transistor.h"

namespace trelvano {

// Maps a child window to the name of its help page by trying one dynamic_cast after another and
// returning at the first that fits. A null pointer fails each cast, as does a window of another
// kind, so both end at the first entry of HelpPages().
QString HelpPageFor(const TMdiChild* child) {
    if (dynamic_cast<const THalbleiterForm*>(child)) return QStringLiteral("halbleiter");
    if (dynamic_cast<const TMesswerteForm*>(child)) return QStringLiteral("messwerte");
    if (dynamic_cast<const TDiodeForm*>(child)) return QStringLiteral("diode");
    if (dynamic_cast<const TBandForm*>(child)) return QStringLiteral("bandmodell");
    if (dynamic_cast<const TTransistorForm*>(child)) return QStringLiteral("transistor");
    if (dynamic_cast<const TDiagrammForm*>(child)) return QStringLiteral("diagramm");
    if (dynamic_cast<const TDiodegrammForm*>(child)) return QStringLiteral("kennlinie");
    // front() needs at least one entry in HelpPages().
    return QString::fromLatin1(HelpPages().front().Name);
}

}  // namespace trelvano
