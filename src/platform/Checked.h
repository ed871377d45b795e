// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Overflow-checked integer arithmetic and range-checked small fields:
// the program never wraps silently.
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <type_traits>

#include "Errors.h"

namespace trelvano::chk {

template <typename T>
inline T add(T a, T b) {
    T r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}
template <typename T>
inline T sub(T a, T b) {
    T r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}
template <typename T>
inline T mul(T a, T b) {
    T r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}
template <typename T>
inline T neg(T a) {
    return sub<T>(T(0), a);
}
// div truncates toward zero; the only overflow is MIN / -1.
template <typename T>
inline T div(T a, T b) {
    if (std::is_signed_v<T> && b == T(-1) && a == std::numeric_limits<T>::min()) throw EIntOverflow();
    return a / b;
}

// Narrowing from a wider integer: a value that does not fit is an overflow.
template <typename To, typename From>
inline To narrow(From v) {
    if (!std::in_range<To>(v)) throw EIntOverflow();
    return static_cast<To>(v);
}

// Round to nearest, ties to even, into a 32-bit integer.
inline std::int32_t Round(double v) {
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw EIntOverflow();
    return static_cast<std::int32_t>(r);
}

// Truncate toward zero into a 32-bit integer.
inline std::int32_t Trunc(double v) {
    const double r = std::trunc(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw EIntOverflow();
    return static_cast<std::int32_t>(r);
}

}  // namespace trelvano::chk

namespace trelvano {

// A small integer field that refuses values outside Lo..Hi with a range error.
template <typename T, int Lo, int Hi>
class Ranged {
public:
    constexpr Ranged() : v_(static_cast<T>(Lo)) {}
    Ranged(long long v) { *this = v; }  // NOLINT: assignment from plain integers is the point
    Ranged& operator=(long long v) {
        if (v < Lo || v > Hi) throw ERangeError();
        v_ = static_cast<T>(v);
        return *this;
    }
    constexpr operator int() const { return v_; }  // NOLINT
    constexpr int value() const { return v_; }

private:
    T v_;
};

}  // namespace trelvano
