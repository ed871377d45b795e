// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Random.h"

#include <chrono>

namespace trelvano {

std::int32_t TRandom::RandInt(std::int32_t n) {
    if (n <= 0) return 0;
    return static_cast<std::int32_t>(engine_() % static_cast<std::uint64_t>(n));
}

double TRandom::RandReal() {
    // 53 random bits give a uniform double in [0, 1).
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

TRandom& GlobalRandom() {
    static TRandom instance;
    return instance;
}

void SeedFromClock() {
    GlobalRandom().Seed(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace trelvano
