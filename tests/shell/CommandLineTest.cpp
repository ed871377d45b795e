// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trelvano
