// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Processor time for the benchmarks that compare one piece of work with another
// in the same run.
#include <algorithm>
#include <ctime>
#include <vector>

namespace trelvano::bench {

// This thread's processor time: on a shared machine it is steadier than the wall clock.
inline double ThreadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double Median(std::vector<double> t) {
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

}  // namespace trelvano::bench
