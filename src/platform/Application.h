// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>

namespace trelvano {

// The program's title: the main window's caption and that of its message boxes.
inline QString ApplicationTitle() { return QStringLiteral("Trelvano"); }

// The application object: German Qt texts, and a last safety net for errors
// that slip past a handler's own guard (Qt must never see an exception).
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace trelvano
