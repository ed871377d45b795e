// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs with a QApplication, so widgets and fonts work headless.
#include <gtest/gtest.h>

#include "Application.h"
#include "Handler.h"
#include "MdiChild.h"

int main(int argc, char** argv) {
    // Listing and running the tests needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    trelvano::TApplication app(argc, argv);
    trelvano::SetErrorBoxSilent(true);
    // A window with edits asks before it closes; no test may wait for a user there.
    trelvano::SetSaveQuestionAnswer([](const QString&) { return trelvano::TSaveAnswer::Discard; });
    return RUN_ALL_TESTS();
}
