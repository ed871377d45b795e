// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A language brought in by its catalogue alone: this program is built with a
// small Dutch one beside the shipped catalogues, and nothing else knows Dutch.
#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "HelpWindow.h"
#include "Language.h"
#include "LanguageFixture.h"
#include "Messwerte.h"
#include "Pictures.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

const TLanguage kDutch(QStringLiteral("nl"));

class ThirdLanguage : public TLanguageFixture {};

TEST_F(ThirdLanguage, IsListedNamedInItselfAndChosenLikeTheOthers) {
    EXPECT_EQ(Languages(), (std::vector<TLanguage>{TLanguage::German, TLanguage::English, kDutch}));
    EXPECT_EQ(LanguageName(kDutch), QStringLiteral("&Nederlands"));
    EXPECT_EQ(LanguageName(TLanguage::English), QStringLiteral("&English"));
    EXPECT_EQ(LanguageName(TLanguage::German), QStringLiteral("&Deutsch"));

    QStringList args{"trelvano", "--lang", "nl", "a.hl"};
    EXPECT_EQ(TakeLanguageArgument(args), kDutch);
    // The system's locale finds it by its language, whatever the country.
    EXPECT_EQ(LanguageForLocale(QLocale(QLocale::Dutch, QLocale::Netherlands)), kDutch);
    EXPECT_EQ(LanguageForLocale(QLocale(QLocale::Dutch, QLocale::Belgium)), kDutch);
    // Still English for a language there is no catalogue of.
    EXPECT_EQ(LanguageForLocale(QLocale(QLocale::French, QLocale::France)), TLanguage::English);
    QStringList other{"trelvano", "--lang", "fr"};
    EXPECT_EQ(TakeLanguageArgument(other), TLanguage::English);

    RememberLanguage(kDutch);
    EXPECT_EQ(RememberedLanguage(), kDutch);
    QStringList none{"trelvano"};
    EXPECT_EQ(StartLanguage(none), kDutch);
}

TEST_F(ThirdLanguage, MenuSwitchesTextsNumbersAndFallsBackWhereItHasNothingOfItsOwn) {
    TTestFrame fr;
    QMenu* menu = fr.f.findChild<QMenu*>(QStringLiteral("LanguageMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("&Nederlands"));
    menu->actions()[2]->trigger();
    SettleEvents();
    EXPECT_EQ(CurrentLanguage(), kDutch);
    EXPECT_EQ(RememberedLanguage(), kDutch);
    EXPECT_EQ(menu->title(), QStringLiteral("&Taal"));
    EXPECT_EQ(fr.f.Datei1->title(), QStringLiteral("&Bestand"));
    // The names in the menu stay each in its own language.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Deutsch"));
    // Dutch writes a decimal comma, on screen and in its spreadsheets.
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0,5"));
    EXPECT_TRUE(TMesswerteForm::GermanCsv());
    // No title picture and no help pages of its own: the English ones.
    fr.f.resize(1000, 800);
    SettleEvents();
    EXPECT_EQ(fr.f.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), Picture(QStringLiteral("title_en")));
    EXPECT_EQ(HelpLanguage(), QStringLiteral("en"));

    menu->actions()[1]->trigger();
    SettleEvents();
    EXPECT_EQ(fr.f.Datei1->title(), QStringLiteral("&File"));
    EXPECT_FALSE(TMesswerteForm::GermanCsv());
    menu->actions()[0]->trigger();
    SettleEvents();
    EXPECT_EQ(fr.f.Datei1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(menu->title(), QStringLiteral("&Sprache"));
    EXPECT_TRUE(TMesswerteForm::GermanCsv());
    EXPECT_EQ(HelpLanguage(), QStringLiteral("de"));
}

}  // namespace
}  // namespace trelvano
