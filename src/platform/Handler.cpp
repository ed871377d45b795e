// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Handler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <new>
#include <stdexcept>

#include "Application.h"
#include "Errors.h"
#include "Language.h"

namespace trelvano {
namespace {

// Turns caught exceptions into error boxes shown one at a time. ReportException picks the text by
// exception type and passes it to ShowErrorBox, which counts it, remembers it and queues it in
// g_pending. A zero-delay timer then runs ShowNext from the event loop, so the box opens after the
// failing handler has returned. The state is plain globals without a lock.
int g_count = 0;
bool g_silent = false;
QString g_last;
std::deque<QString> g_pending;
bool g_showing = false;
int g_unguarded = 0;
std::function<void(const QString&)> g_answer;

void ShowNext() {
    // box.exec() runs its own event loop, so timers of later messages fire while a box is open;
    // g_showing makes those calls return and leaves their messages queued.
    if (g_showing || g_pending.empty()) return;
    const QString msg = g_pending.front();
    g_pending.pop_front();
    g_showing = true;
    if (g_answer) {
        g_answer(msg);
    } else {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), msg, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
    g_showing = false;
    // Messages that arrived while the box was open have already used up their timers, so each
    // finished box schedules the next look; an empty queue ends the chain.
    QTimer::singleShot(0, qApp, &ShowNext);
}

// The messages errors carry, in German as they are thrown; the box shows them in
// the program's language. "%1" stands for the part that varies (a file name, a
// number). A message not listed here is shown as it was thrown.
const char* const kErrorMessages[] = {
    QT_TRANSLATE_NOOP("Errors", "Bereichsüberschreitung"),
    QT_TRANSLATE_NOOP("Errors", "Integer-Überlauf"),
    QT_TRANSLATE_NOOP("Errors", "Listenindex überschreitet das Maximum (%1)"),
    QT_TRANSLATE_NOOP("Errors", "Das Fenster zeigt kein Bild."),
    QT_TRANSLATE_NOOP("Errors", "Drucken fehlgeschlagen."),
    QT_TRANSLATE_NOOP("Errors", "HL.Load: Version %1 wird nicht unterstützt."),
    QT_TRANSLATE_NOOP("Errors", "HL.Load: ieSettings erwartet."),
    QT_TRANSLATE_NOOP("Errors", "HL.Load: ieGitter erwartet."),
    QT_TRANSLATE_NOOP("Errors", "HL.Load: ieRow erwartet."),
    QT_TRANSLATE_NOOP("Errors", "HL.Load: Gitterbereich zu groß oder Datei beschädigt."),
    QT_TRANSLATE_NOOP("Errors", "Stream-Read-Fehler "),
    QT_TRANSLATE_NOOP("Errors", "Stream-Write-Fehler "),
    QT_TRANSLATE_NOOP("Errors", "MData: Das ist keine Vodurivoru-Datei."),
    QT_TRANSLATE_NOOP("Errors", "MData: Befehl erwartet!"),
    QT_TRANSLATE_NOOP("Errors", "Kann Datei %1 nicht öffnen"),
    QT_TRANSLATE_NOOP("Errors", "Kann Datei %1 nicht erstellen"),
    QT_TRANSLATE_NOOP("Errors", "Sprites ohne Größe"),
    QT_TRANSLATE_NOOP("Errors", "Division durch Null"),
};

}  // namespace

QString DisplayedError(const QString& message) {
    for (const char* source : kErrorMessages) {
        const QString german = QString::fromUtf8(source);
        const qsizetype at = german.indexOf(QLatin1String("%1"));
        if (at < 0) {
            if (message == german) return Tr("Errors", source);
            continue;
        }
        const QString before = german.left(at), after = german.mid(at + 2);
        // The size check keeps prefix and suffix from overlapping in a short message. For
        // "Listenindex überschreitet das Maximum (7)" the prefix ends at "(", the suffix is ")",
        // and the one character left, "7", goes into the translated text.
        if (message.size() >= german.size() - 2 && message.startsWith(before) && message.endsWith(after))
            return Tr("Errors", source).arg(message.mid(before.size(), message.size() - before.size() - after.size()));
    }
    return message;
}

void ShowErrorBox(const QString& message) {
    // Count and last text are set before the early returns, so silent mode and repeated texts
    // still register.
    ++g_count;
    g_last = message;
    if (g_silent || !qApp) return;
    // The same text already waiting or on screen is not queued again.
    for (const QString& p : g_pending)
        if (p == message) return;
    g_pending.push_back(message);
    QTimer::singleShot(0, qApp, &ShowNext);
}

int ErrorBoxCount() { return g_count; }
QString LastErrorMessage() { return g_last; }
void SetErrorBoxSilent(bool silent) { g_silent = silent; }
void SetErrorBoxAnswer(std::function<void(const QString&)> answer) { g_answer = std::move(answer); }

// Handler order matters: EShownError is also a std::exception, so caught later it would show its
// German what() instead of Shown(). Shown() is already in the user's language and skips
// DisplayedError.
void ReportException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        ShowErrorBox(Tr("Handler", "Zu wenig Arbeitsspeicher"));
    } catch (const EShownError& ex) {
        ShowErrorBox(QString::fromStdString(ex.Shown()));
    } catch (const std::exception& ex) {
        ShowErrorBox(DisplayedError(QString::fromUtf8(ex.what())));
    } catch (...) {
        ShowErrorBox(Tr("Handler", "Unbekannter Fehler"));
    }
}

void ReportUnguardedException(std::exception_ptr e) {
    ++g_unguarded;
    ReportException(e);
}

int UnguardedExceptionCount() { return g_unguarded; }

}  // namespace trelvano
