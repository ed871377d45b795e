// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page as a screen reader reads it: its text, and every link and
// picture on it as a child of its own. A link is named by its words and follows
// its address when pressed; a picture is named by its alt text.
#include <QTextBrowser>

namespace trelvano {

// Makes the page object the one a screen reader gets for browser.
void MakeHelpPageAccessible(QTextBrowser* browser);
// Tells a screen reader which link the keys have just selected, if any.
void AnnounceSelectedLink(QTextBrowser* browser);

}  // namespace trelvano
