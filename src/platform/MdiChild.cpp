#include "MdiChild.h"

#include <QCloseEvent>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace trelvano {

TMdiChild::TMdiChild(QWidget* parent) : QWidget(parent) {}

QMdiSubWindow* TMdiChild::ShowIn(QMdiArea* area) {
    QMdiSubWindow* sub = area->addSubWindow(this);
    // Destruction is ours to time (see Release), not the sub-window's.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowIcon(QApplication::windowIcon());
    if (OpensMaximized) {
        // Restoring a maximized child gives it a sensible normal size.
        const QSize normal = area->viewport()->size() * 3 / 4;
        sub->resize(normal.expandedTo(sub->minimumSizeHint()));
        sub->showMaximized();
    } else {
        sub->adjustSize();
        sub->show();
    }
    return sub;
}

void TMdiChild::closeEvent(QCloseEvent* e) {
    e->accept();
    if (closing_) return;
    closing_ = true;
    FormClose();
    if (busy_ > 0)
        releasePending_ = true;
    else
        Release();
}

void TMdiChild::Release() {
    releasePending_ = false;
    QWidget* top = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    top->hide();
#if defined(__GLIBC__)
    // A window's screen-sized bitmaps leave free pages behind that glibc would
    // keep; once the window is gone they go back, so that opening and closing
    // windows does not grow the program.
    QObject::connect(top, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, qApp, [] { malloc_trim(0); }); });
#endif
    top->deleteLater();
}

namespace {
std::function<void(TMdiChild*)>& Host() {
    static std::function<void(TMdiChild*)> host;
    return host;
}
}  // namespace

void SetChildHost(std::function<void(TMdiChild*)> host) { Host() = std::move(host); }

void ShowChildWindow(TMdiChild* child) {
    if (Host())
        Host()(child);
    else
        child->show();
}

TMdiChild::Busy::Busy(TMdiChild* w) : w_(w) { ++w->busy_; }

TMdiChild::Busy::~Busy() {
    if (!w_) return;
    if (--w_->busy_ == 0 && w_->releasePending_) w_->Release();
}

}  // namespace trelvano
