// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

namespace trelvano {

IClock& GlobalClock() {
    static TSteadyClock clock;
    return clock;
}

}  // namespace trelvano
