// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's client area to a screen reader and to the keys: the child windows
// and the title page's buttons are its children, and a child window that is
// visited again gets back the control that had the focus.
#include <QMdiArea>
#include <QPushButton>

namespace trelvano {

class TMdiArea : public QMdiArea {
    // Its own class name gives it its own accessible object.
    Q_OBJECT

public:
    explicit TMdiArea(QWidget* parent);
    // The title page lying on the client area, behind the child windows.
    QWidget* TitlePage = nullptr;
    // Gives the control that last had the focus in sub the focus again.
    void RestoreFocus(QMdiSubWindow* sub);
};

// A button of the title page whose focus, once the keys have moved it, shows as
// a bold frame that can be seen on a projector; without keys it looks as ever.
class TTitleButton : public QPushButton {
public:
    TTitleButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace trelvano
