// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's languages. German is its own: every text in the sources is the
// German one, and the English comes from the catalogue built into the program.
// Texts are looked up through Tr, which also remembers them, so that a switch
// of language relabels open windows in place (Relabel).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLocale;
class QObject;
class QWidget;

namespace trelvano {

enum class TLanguage { German, English };

// The translation of a German source text in the current language. lupdate reads
// its calls like QCoreApplication::translate.
QString Tr(const char* context, const char* source);

// The language a system locale asks for: German for German and for the C/POSIX
// locale (no preference), English for everything else.
TLanguage LanguageForLocale(const QLocale& locale);
// "--lang de|en" among the arguments (also "--lang=de"), taken out of them; the
// last one counts. Another language code gives English, as from the system.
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
// tips, actions and menus) that came from Tr to its text in the current language.
void Relabel(QWidget* root);

// Runs whenever the language has changed, after the labels, while owner lives:
// for what Relabel cannot see (pictures with words in them).
void OnLanguageChange(QObject* owner, std::function<void()> changed);

// The German text a display text came from, if it came from Tr (for tests).
std::optional<QString> SourceOf(const QString& text);

}  // namespace trelvano
