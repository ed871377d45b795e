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

    // Shows the window as a child of area: maximized, or at its own size when
    // OpensMaximized is off (the diagram windows).
    QMdiSubWindow* ShowIn(QMdiArea* area);
    bool OpensMaximized = true;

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

protected:
    // Called once when the window starts closing, after Closing is set.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* e) override;

private:
    void Release();

    bool closing_ = false;
    bool releasePending_ = false;
    int busy_ = 0;
};

// Every workbench and diagram window is shown as a child of the main frame
// through this one hook, which the main window installs; without a frame (in
// tests) the window is shown on its own.
void SetChildHost(std::function<void(TMdiChild*)> host);
void ShowChildWindow(TMdiChild* child);

}  // namespace trelvano
