// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the focus came by the keyboard, shared by the controls that show a
// focus frame only then (buttons and paint boxes).
class QFocusEvent;

namespace trelvano {

// Starts watching whether the user's last input was a key; the first control made asks.
void WatchLastInput();
// Focus that came by the keyboard. A window that opens or comes back hands its
// first control the focus with the Tab reason too, also after a click on a menu:
// only after a key does that show a focus frame.
bool ByTabKey(const QFocusEvent* e);

}  // namespace trelvano
