// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every event handler of the program runs through Guarded: an error raised in it
// stops that handler only; its German text is shown in the error box and the
// program goes on.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace trelvano {

// An error's German message in the program's language.
QString DisplayedError(const QString& message);
// Shows the application's error box with the message, queued so that a box
// opened from a timer cannot stack up inside its own handler.
void ShowErrorBox(const QString& message);
// Number of error boxes shown or queued so far (tests read it).
int ErrorBoxCount();
QString LastErrorMessage();
// Tests switch the visible box off and only count messages.
void SetErrorBoxSilent(bool silent);
// Tests answer the box in place of a user: while set, each text goes through
// the same queue and is handed to answer at the moment the box would open.
void SetErrorBoxAnswer(std::function<void(const QString&)> answer);

void ReportException(std::exception_ptr e);
// The application's last safety net: an exception that got past every handler's
// guard. Reported like any other, and counted, because it is a fault of the program.
void ReportUnguardedException(std::exception_ptr e);
int UnguardedExceptionCount();

template <typename F>
void Guarded(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (...) {
        ReportException(std::current_exception());
    }
}

}  // namespace trelvano
