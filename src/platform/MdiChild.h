// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of the workbench windows: a multi-document child that knows when it is
// closing and that is never destroyed while one of its handlers is paused
// inside a message pause.
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace trelvano {

class TMdiChild : public QWidget {
public:
    explicit TMdiChild(QWidget* parent = nullptr);

    // Set when the window is being closed; a paused handler returns when it sees it.
    bool Closing() const { return closing_; }

    // A menu of this child merged into the frame's menu bar, ordered by group.
    struct MergedMenu {
        int group;
        QMenu* menu;
    };
    virtual std::vector<MergedMenu> MergeMenus() { return {}; }

    // What the window shows now, at its real size, for copying, saving and
    // printing: the whole window unless a kind leaves out its controls strip.
    virtual QImage WindowPicture();

    // Shows the window as a child of area: maximized, or at its normal size when
    // OpensMaximized is off (the diagram windows).
    QMdiSubWindow* ShowIn(QMdiArea* area);
    bool OpensMaximized = true;

    // The client size the window is laid out for; it also becomes its normal size.
    void SetDesignSize(QSize clientSize);
    QSize DesignSize() const { return design_; }
    // The client size that the first show, restoring from maximized and cascading
    // give the window: its design size until the user drags its frame to another.
    QSize NormalSize() const { return normal_; }
    QSize sizeHint() const override;

    // The design size of a workbench: with its frame it fits the 800 x 600 title page.
    static constexpr QSize kWorkbenchSize{780, 560};

    // Held by every handler that may pause for pending messages: while one is
    // held, closing the window only marks it and its destruction waits.
    class Busy {
    public:
        explicit Busy(TMdiChild* w);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        // True when the window is closing or already gone: the handler must return.
        bool Gone() const { return !w_ || w_->Closing(); }

    private:
        QPointer<TMdiChild> w_;
    };
    int BusyDepth() const { return busy_; }

    // Whether the window may close now. A window with unsaved edits asks first;
    // the others always may.
    virtual bool QueryClose() { return true; }
    // Closes the window without QueryClose: for a window whose owner asked for it,
    // or that goes down with its owner, where no question can be answered.
    void CloseWithoutAsking();

    // The workbench a window shows something of (measurements, bands): it opens
    // beside it, and its title is word, an en dash and the owner's name, following
    // the owner's title and the language.
    void BelongTo(TMdiChild* owner, std::function<QString()> word);
    TMdiChild* Owner() const { return owner_; }
    // The name the titles of the windows that belong to this one give it: the title
    // without the modified mark.
    virtual QString OwnName() const;

protected:
    // Called once when the window starts closing, after Closing is set.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    // Watches the window's frame for the user's drags.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Release();
    void Retitle();

    QPointer<TMdiChild> owner_;
    std::function<QString()> word_;
    bool closeAsked_ = false;

    QSize design_;
    QSize normal_;
    // A mouse button went down on the frame and no state change (maximize,
    // restore, minimize) came since: a resize now is the user's.
    bool frameDrag_ = false;
    bool closing_ = false;
    bool releasePending_ = false;
    int busy_ = 0;
};

// Every workbench and diagram window is shown as a child of the main frame
// through this one hook, which the main window installs; without a frame (in
// tests) the window is shown on its own.
void SetChildHost(std::function<void(TMdiChild*)> host);
void ShowChildWindow(TMdiChild* child);
// Brings a child that is already open to the front and makes it the active one.
void BringChildBack(TMdiChild* child);

// The answer to "save the changes?" when a window with unsaved edits closes.
enum class TSaveAnswer { Save, Discard, Cancel };
// Asks in Qt's standard way whether the changes to name are to be saved; question,
// when given, is asked in place of the usual one.
TSaveAnswer AskToSave(QWidget* parent, const QString& name, const QString& question = QString());
// Whether a window may close after answer: Save runs save, which tells whether it
// saved (a failure is reported and keeps the window); Discard runs discard.
bool MayCloseAfter(TSaveAnswer answer, const std::function<bool()>& save, const std::function<void()>& discard);
// Tests answer in place of a user: while set, answer gets the name and no box opens.
void SetSaveQuestionAnswer(std::function<TSaveAnswer(const QString& name)> answer);

// A window's title as its frame shows it: the modified mark "[*]" becomes "*"
// while the window is modified (and mark is on) and disappears otherwise.
QString ShownTitle(const QWidget* w, bool mark = true);

// Cascades the area's children at their normal sizes, each one title bar lower
// and further right, in the order of the window list with the active child last
// and on top, so that every title bar stays in view. Minimized children stay put.
void CascadeChildren(QMdiArea* area);

// Tiles the area's children side by side over the whole client area, the active
// one first, in the grid Qt's own tiling uses. Unlike Qt's, it never grows the
// top-level window to give every child its minimum size, nor turns on scroll bars
// when it cannot: with many windows on a small screen the tiles get smaller, and
// the frame stays on the screen. Minimized children stay put.
void TileChildren(QMdiArea* area);

// The visible windows of the area that belong to owner's window, in the order they were opened.
QList<QMdiSubWindow*> CompanionsOf(QMdiArea* area, QMdiSubWindow* owner);
// Shares the whole client area between owner and the windows that belong to it:
// the owner on the left and the others in a column beside it, or the owner on top
// and the others in a row below, whichever shows them larger.
void ShareWithCompanions(QMdiArea* area, QMdiSubWindow* owner);
// Puts companion at its normal size beside owner, right of it or below, or beside
// another window of the owner's, covering none of them and inside the client
// area; false, with nothing moved, where there is no such room.
bool PlaceBeside(QMdiArea* area, QMdiSubWindow* owner, QMdiSubWindow* companion);
// The windows of owner lie inside the client area and none covers another.
bool CompanionsInView(QMdiArea* area, QMdiSubWindow* owner);

}  // namespace trelvano
