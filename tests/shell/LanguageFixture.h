// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests that switch the language: the menu's choice goes to a settings file of
// the test's own, and the next test starts in German again.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "Language.h"
#include "WindowKinds.h"

namespace trelvano {

class TLanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void TearDown() override {
        SetLanguage(TLanguage::German);
        SettleEvents();
    }
    QTemporaryDir settings_;
};

}  // namespace trelvano
