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

namespace trelvano {
namespace {

int g_count = 0;
bool g_silent = false;
QString g_last;
std::deque<QString> g_pending;
bool g_showing = false;
int g_unguarded = 0;
std::function<void(const QString&)> g_answer;

void ShowNext() {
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
    QTimer::singleShot(0, qApp, &ShowNext);
}

}  // namespace

void ShowErrorBox(const QString& message) {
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

void ReportException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        ShowErrorBox(QStringLiteral("Zu wenig Arbeitsspeicher"));
    } catch (const std::exception& ex) {
        ShowErrorBox(QString::fromUtf8(ex.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unbekannter Fehler"));
    }
}

void ReportUnguardedException(std::exception_ptr e) {
    ++g_unguarded;
    ReportException(e);
}

int UnguardedExceptionCount() { return g_unguarded; }

}  // namespace trelvano
