// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors carry the German text the user sees in the error box.
#include <stdexcept>
#include <string>

namespace trelvano {

class EError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value outside the range of a ranged field or a control property.
class ERangeError : public EError {
public:
    ERangeError() : EError("Bereichsüberschreitung") {}
    using EError::EError;
};

// Integer overflow in checked arithmetic.
class EIntOverflow : public EError {
public:
    EIntOverflow() : EError("Integer-Überlauf") {}
};

// List index outside 0 .. Count - 1.
class EListError : public EError {
public:
    explicit EListError(long long index);
};

}  // namespace trelvano
