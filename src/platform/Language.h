// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's languages. German is its own: every text in the sources is the
// German one; every other language is a catalogue built into the program
// (:/i18n/trelvano_<code>.qm), so a new language needs nothing but its catalogue.
// Texts are looked up through Tr, which also remembers them, so that a switch
// of language relabels open windows in place (Relabel).
#include <QString>
#include <QStringList>
#include <functional>
#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

class QLocale;
class QObject;
class QWidget;

namespace trelvano {

// A language by its code ("de", "en", the part of a catalogue's name after
// "trelvano_").
class TLanguage {
public:
    TLanguage() = default;
    explicit TLanguage(QString code) : code_(std::move(code)) {}
    const QString& Code() const { return code_; }
    bool operator==(const TLanguage&) const = default;
    // The program's own, and the one for everyone it does not speak the language of.
    static const TLanguage German, English;

private:
    QString code_ = QStringLiteral("de");
};
inline const TLanguage TLanguage::German{QStringLiteral("de")};
inline const TLanguage TLanguage::English{QStringLiteral("en")};
void PrintTo(const TLanguage& language, std::ostream* os);

// German, then every language whose catalogue is built in, by code.
std::vector<TLanguage> Languages();
// The language of that code, if the program has it.
std::optional<TLanguage> LanguageOfCode(const QString& code);
// The language's name in itself, with its menu letter ("&Deutsch", "&English"):
// each catalogue translates the German name into its own.
QString LanguageName(const TLanguage& language);

// The translation of a German source text in the current language. lupdate reads
// its calls like QCoreApplication::translate.
QString Tr(const char* context, const char* source);
// The same for a text with a count in it (%n), in the form the language uses for
// that count: German chooses between its plural and its singular here; other
// languages take the forms of their catalogue's numerus entry, which lupdate
// makes from this call (the singular standing as its comment).
QString Tr(const char* context, const char* plural, const char* singular, int n);

// The language a system locale asks for: German for German and for the C/POSIX
// locale (no preference), the locale's language where the program has it, else
// English.
TLanguage LanguageForLocale(const QLocale& locale);
// "--lang de|en" among the arguments (also "--lang=de"), taken out of them; the
// last one counts. A language the program does not have gives English, as from
// the system.
std::optional<TLanguage> TakeLanguageArgument(QStringList& arguments);
// The language a run starts in: the argument, else the one chosen in the menu
// before, else the system's.
TLanguage StartLanguage(QStringList& arguments);

// Switches the program's texts, Qt's own dialogs and number formatting. Open
// windows get QEvent::LanguageChange and relabel themselves.
void SetLanguage(TLanguage language);
TLanguage CurrentLanguage();
// The choice of the language menu, kept for the next start.
void RememberLanguage(TLanguage language);
std::optional<TLanguage> RememberedLanguage();

// Sets every text under root (window title, labels, buttons, group boxes, tool
// tips, screen-reader names and descriptions, actions and menus) that came from
// Tr to its text in the current language.
void Relabel(QWidget* root);

// A control whose caption Relabel cannot simply set, because setting it does more
// (a button's caption also gives its Alt+letter): Relabel hands it the mapping
// from a shown text to the same text in the current language, and the control
// sets its captions itself.
class IRelabelled {
public:
    virtual void Relabel(const std::function<QString(const QString&)>& again) = 0;

protected:
    ~IRelabelled() = default;
};

// Runs whenever the language has changed, after the labels, while owner lives:
// for what Relabel cannot see (pictures with words in them).
void OnLanguageChange(QObject* owner, std::function<void()> changed);

// The German text a display text came from, if it came from Tr (for tests).
std::optional<QString> SourceOf(const QString& text);

}  // namespace trelvano
