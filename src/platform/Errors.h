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

// An error told in the user's words where it arose, because the words depend on
// more than the German message shows (the file, what it holds). The German text
// stays the message; Shown() is what the error box says, in the program's language.
class EShownError : public EError {
public:
    EShownError(const std::string& german, std::string shown) : EError(german), shown_(std::move(shown)) {}
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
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
