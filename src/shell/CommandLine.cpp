// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "Language.h"
#include "Version.h"

namespace trelvano {

namespace {
// Turns the program's arguments into a decision to run, print or fail, and works out the locale
// that fits a chosen language. Two scans, for the language code and for text-only options, work on
// the raw argv and need no application object. The full parse fills a TCommandLine, whose text and
// exit code Answer then delivers. The hand-written scans all stop at "--", after which arguments
// are file names. The options listed here must match those the parser knows for help and version.
const char* const kTextOnly[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Tr("Kommandozeile", "Halbleiterphysik im Unterricht: Kristall, Diode und Transistor."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // "--lang" is taken out before parsing (the language is chosen first); named here for --help.
    parser.addOption(QCommandLineOption(QStringLiteral("lang"), Tr("Kommandozeile", "Sprache der Oberfläche: de oder en."),
                                        Tr("Kommandozeile", "SPRACHE")));
    parser.addPositionalArgument(Tr("Kommandozeile", "DATEI"),
                                 Tr("Kommandozeile", "Halbleiter-Dateien (*.hl), jede in einem eigenen Fenster."),
                                 Tr("Kommandozeile", "[DATEI...]"));
    // parse() only reports an error, where process() would print it and end the program itself;
    // the order of the checks below depends on that.
    const bool ok = parser.parse(arguments);
    const QString program = QStringLiteral("trelvano");
    TCommandLine line;
    // Help and version win over a wrong option beside them, as the user asked for them.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.Action = TCommandLine::kPrint;
        line.Text = parser.helpText();
        // The usage line names the program by its path as called; the manual page says "trelvano".
        const QString called = QCoreApplication::arguments().value(0);
        // Called as "/usr/bin/trelvano", the usage line then still shows plain "trelvano".
        if (!called.isEmpty() && called != program) line.Text.replace(called, program);
    } else if (parser.isSet(version)) {
        line.Action = TCommandLine::kPrint;
        line.Text = program + QLatin1Char(' ') + QString::fromLatin1(kVersion) + QLatin1Char('\n');
    } else if (!ok) {
        line.Action = TCommandLine::kFail;
        line.ExitCode = 2;
        line.Text = parser.errorText() + QLatin1Char('\n') +
                    Tr("Kommandozeile", "Aufruf: %1 --help zeigt alle Optionen.").arg(program) + QLatin1Char('\n');
    } else {
        // Action stays kRun and ExitCode 0; the list is empty when no file was named.
        line.Files = parser.positionalArguments();
    }
    return line;
}

// The last "--lang" wins, as in LanguageArgument. The separate flag tells an empty code, as in
// "--lang=", from no option at all.
QString UnknownLanguageWarning(const QStringList& arguments) {
    QString code;
    bool given = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;
        if (a.startsWith(QLatin1String("--lang="))) {
            code = a.mid(7);
            given = true;
        } else if (a == QLatin1String("--lang") && i + 1 < arguments.size()) {
            // Steps over the value, so that it is not read as an option in the next round.
            code = arguments[++i];
            given = true;
        }
    }
    if (!given || LanguageOfCode(code)) return {};
    QStringList codes;
    for (const TLanguage& l : Languages()) codes << l.Code();
    return Tr("Kommandozeile", "trelvano: Die Sprache „%1“ gibt es nicht; das Programm spricht Englisch. Sprachen: %2.")
               .arg(code, codes.join(QStringLiteral(", "))) +
           QLatin1Char('\n');
}

// An empty map means nothing needs to change: the code is neither "de" nor "en", or the present
// locale already speaks it.
TEnvironment LocaleForLanguage(const QString& code, const TEnvironment& environment) {
    if (code != QLatin1String("de") && code != QLatin1String("en")) return {};
    auto value = [&](const char* name) {
        const auto it = environment.find(name);
        return it == environment.end() ? QByteArray() : it->second;
    };
    // The first non-empty one of LC_ALL, LC_NUMERIC and LANG counts, the order in which the system
    // itself settles the number format.
    QByteArray now = value("LC_ALL");
    for (const char* name : {"LC_NUMERIC", "LANG"})
        if (now.isEmpty()) now = value(name);
    // The underscore makes the whole language part match: "de_AT.UTF-8" passes for "de", and so
    // does a bare "de".
    if (now.startsWith(code.toLatin1() + '_') || now == code.toLatin1()) return {};
    // The two letters after the language and its underscore. For the code "de", "fr_CH.UTF-8"
    // yields "CH" and so "de_CH.UTF-8"; a short value such as "C" yields nothing and falls back to
    // "de_DE".
    const QByteArray country = now.mid(3, 2);
    QByteArray locale = code == QLatin1String("en") ? (country == "US" ? "en_US" : "en_GB")
                                                    : (country == "AT" || country == "CH" ? "de_" + country : "de_DE");
    locale += ".UTF-8";
    // Numbers and dates only: the character set, paper and units stay the system's.
    TEnvironment change{{"LC_NUMERIC", locale}, {"LC_TIME", locale}};
    // LC_ALL would outweigh the two; its place goes to LANG, which they override.
    if (!value("LC_ALL").isEmpty()) {
        change["LANG"] = value("LC_ALL");
        // With LC_ALL at "de_DE.UTF-8" and the code "en", LANG becomes "de_DE.UTF-8", LC_ALL is
        // emptied, and the two settings above are "en_GB.UTF-8".
        change["LC_ALL"] = QByteArray();
    }
    return change;
}

// A later "--lang" replaces an earlier one; as the last argument without a value it is ignored.
QString LanguageArgument(int argc, char** argv) {
    QString code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strncmp(argv[i], "--lang=", 7) == 0) code = QString::fromLocal8Bit(argv[i] + 7);
        else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) code = QString::fromLocal8Bit(argv[++i]);
    }
    return code;
}

bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;  // files from here on
        for (const char* option : kTextOnly)
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

int Answer(const TCommandLine& line) {
    const QByteArray text = line.Text.toLocal8Bit();
    // fputs adds no line end, so Text must bring its own. For kRun the text is empty and nothing
    // is written.
    std::fputs(text.constData(), line.Action == TCommandLine::kFail ? stderr : stdout);
    return line.ExitCode;
}

}  // namespace trelvano
