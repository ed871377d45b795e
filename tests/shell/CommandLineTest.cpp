// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "CommandLine.h"
#include "Version.h"

namespace trelvano {
namespace {

TCommandLine Parse(const QStringList& arguments) { return ParseCommandLine(QStringList{"trelvano"} + arguments); }

TEST(CommandLine, FilesAreOpenedAndOptionsAnswered) {
    struct Case {
        QStringList arguments;
        TCommandLine::TAction action;
        QStringList files;
    };
    const Case cases[] = {
        {{}, TCommandLine::kRun, {}},
        {{"a.hl", "b c.hl"}, TCommandLine::kRun, {"a.hl", "b c.hl"}},
        // After "--" a name that looks like an option is a file.
        {{"--", "-x.hl", "--help"}, TCommandLine::kRun, {"-x.hl", "--help"}},
        {{"--help"}, TCommandLine::kPrint, {}},
        {{"-h", "a.hl"}, TCommandLine::kPrint, {}},
        {{"--version"}, TCommandLine::kPrint, {}},
        // Asked for help beside a wrong option: the help, not the error.
        {{"--bogus", "--help"}, TCommandLine::kPrint, {}},
        {{"--bogus"}, TCommandLine::kFail, {}},
        {{"a.hl", "-x"}, TCommandLine::kFail, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TCommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.Action, c.action);
        EXPECT_EQ(line.Files, c.files);
        EXPECT_EQ(line.ExitCode, c.action == TCommandLine::kFail ? 2 : 0);
    }
}

TEST(CommandLine, TextsNameTheProgramTheOptionsAndTheVersion) {
    const QString help = Parse({"--help"}).Text;
    EXPECT_TRUE(help.contains("trelvano [")) << help.toStdString();
    for (const char* part : {"--help", "--version", "[DATEI...]", "Halbleiter-Dateien (*.hl)"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << " missing in\n" << help.toStdString();
    EXPECT_EQ(Parse({"--version"}).Text, QStringLiteral("trelvano %1\n").arg(kVersion));
    const QString error = Parse({"--bogus"}).Text;
    EXPECT_TRUE(error.contains("bogus")) << error.toStdString();
    EXPECT_TRUE(error.contains("trelvano --help")) << error.toStdString();
}

TEST(CommandLine, OnlyHelpAndVersionAreAnsweredWithoutAWindowSystem) {
    const auto asks = [](std::vector<const char*> args) {
        args.insert(args.begin(), "trelvano");
        return AsksForTextOnly(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    };
    EXPECT_TRUE(asks({"--help"}));
    EXPECT_TRUE(asks({"a.hl", "-v"}));
    EXPECT_FALSE(asks({}));
    EXPECT_FALSE(asks({"a.hl", "--bogus"}));
    EXPECT_FALSE(asks({"--", "--help"}));
}

// A language the program lacks is said so on standard error, not taken silently;
// a known one, none at all, or one after "--" (a file) gets no word.
TEST(CommandLine, AnUnknownLanguageIsWarnedOf) {
    const struct {
        QStringList arguments;
        bool warned;
    } cases[] = {
        {{"--lang", "fr"}, true}, {{"--lang=xx"}, true}, {{"--lang", "en"}, false}, {{"--lang=de"}, false},
        {{"a.hl"}, false},        {{"--", "--lang=fr"}, false}, {{"--lang", "fr", "--lang", "en"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QString warning = UnknownLanguageWarning(QStringList{"trelvano"} + c.arguments);
        EXPECT_EQ(!warning.isEmpty(), c.warned);
        if (c.warned) {
            EXPECT_TRUE(warning.contains(c.arguments.join(' ').section(QRegularExpression("[ =]"), -1)));
            EXPECT_TRUE(warning.contains(QStringLiteral("de, en")));
        }
    }
}

// With --lang, the system locale that Qt's dialogs use for numbers and dates
// speaks the language too, keeping the country where it speaks it; a system that
// already speaks it, and a language the program lacks, change nothing.
TEST(CommandLine, TheLanguageArgumentGivesTheDialogsItsNumbersAndDates) {
    using E = TEnvironment;
    const struct {
        const char* code;
        E before, change;
    } cases[] = {
        {"en", {{"LANG", "de_DE.UTF-8"}}, {{"LC_NUMERIC", "en_GB.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}},
        {"en", {{"LANG", "en_US.UTF-8"}}, {}},
        {"en", {{"LANG", "C.UTF-8"}}, {{"LC_NUMERIC", "en_GB.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}},
        {"de", {{"LANG", "en_GB.UTF-8"}}, {{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}}},
        {"de", {{"LANG", "fr_CH.UTF-8"}}, {{"LC_NUMERIC", "de_CH.UTF-8"}, {"LC_TIME", "de_CH.UTF-8"}}},
        {"de", {{"LC_ALL", "fr_FR.UTF-8"}},
         {{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}},
        {"de", {{"LANG", "en_GB.UTF-8"}, {"LC_NUMERIC", "de_AT.UTF-8"}}, {}},
        {"fr", {{"LANG", "de_DE.UTF-8"}}, {}},
        {"", {{"LANG", "de_DE.UTF-8"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + (c.before.count("LANG") ? c.before.at("LANG").toStdString() : ""));
        EXPECT_EQ(LocaleForLanguage(QString::fromLatin1(c.code), c.before), c.change);
    }
    char program[] = "trelvano", lang[] = "--lang", en[] = "en", file[] = "a.hl", dashes[] = "--", de[] = "--lang=de";
    char* plain[] = {program, lang, en, file};
    EXPECT_EQ(LanguageArgument(4, plain), QStringLiteral("en"));
    char* afterDashes[] = {program, dashes, de};
    EXPECT_EQ(LanguageArgument(3, afterDashes), QString());
}

}  // namespace
}  // namespace trelvano
