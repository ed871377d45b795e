// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's client area to a screen reader and to the keys: the child windows
// and the title page's buttons are its children, and a child window that is
// visited again gets back the control that had the focus.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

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
    // Lays the windows out anew with how; the active one keeps its control,
    // which leaving the maximized state would move on.
    void Arrange(const std::function<void()>& how);
    // Tiles the children over the client area, and again whenever the area changes
    // size, until a child is moved, resized, maximized or minimized otherwise.
    void Tile();
    // Shows companion beside owner, the window it belongs to: at its normal size
    // where there is room, or sharing the area with the owner and its other
    // companions when share is set or there is no room. The area keeps the
    // arrangement as it changes size, as it keeps tiles.
    void OpenBeside(QMdiSubWindow* owner, QMdiSubWindow* companion, bool share);
    // Whether owner shares the area with its companions now.
    bool SharedBy(const QMdiSubWindow* owner) const { return kept_ && sharedBy_ == owner; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Qt moves the focus on its own, at once and once more later: the control is set back after each.
    void RestoreFocusNowAndLater(QMdiSubWindow* sub);
    // Applies layout now and again whenever the area changes size, until a window
    // is moved, resized, maximized or minimized otherwise.
    void Keep(std::function<void()> layout);
    void ApplyKept();
    std::function<void()> kept_;
    QPointer<QMdiSubWindow> sharedBy_;
    bool arranging_ = false;
};

// A button of the title page whose focus, once the keys have moved it, shows as
// a bold frame that can be seen on a projector; without keys it looks as ever.
// Enter presses it as Space does: the page has no other use for the key.
class TTitleButton : public QPushButton {
public:
    TTitleButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace trelvano
