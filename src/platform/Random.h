// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>

namespace trelvano {

// The program's pseudo-random source: RandInt(n) in 0 .. n-1, RandReal() in [0, 1).
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual std::int32_t RandInt(std::int32_t n) = 0;
    virtual double RandReal() = 0;
};

class TRandom : public IRandom {
public:
    explicit TRandom(std::uint64_t seed = 0) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    std::int32_t RandInt(std::int32_t n) override;
    double RandReal() override;

private:
    std::mt19937_64 engine_;
};

// The application-wide generator, seeded once at start-up (SeedFromClock).
TRandom& GlobalRandom();
void SeedFromClock();

}  // namespace trelvano
