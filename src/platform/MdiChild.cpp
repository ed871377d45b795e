// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MdiChild.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <numeric>
#if defined(__GLIBC__)
#include <cmath>
#include <malloc.h>
#endif

#include "Application.h"
#include "Handler.h"
#include "Language.h"

namespace trelvano {

namespace {

// The area stays maximized when its maximized child closes: the child that
// becomes active next is shown maximized too. The area alone would show it at
// its normal size, because the closing child is already hidden when the next
// one is activated.
class TKeepMaximized : public QObject {
public:
    explicit TKeepMaximized(QMdiArea* area) : QObject(area), area_(area) {
        connect(area, &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* w) { Activated(w); });
    }

    static void Watch(QMdiArea* area, QMdiSubWindow* sub) {
        static const char* const kKey = "trelvanoKeepMaximized";
        auto* keep = qvariant_cast<QObject*>(area->property(kKey));
        if (!keep) {
            keep = new TKeepMaximized(area);
            area->setProperty(kKey, QVariant::fromValue(keep));
        }
        sub->installEventFilter(keep);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The area hides a child for a moment while maximizing it; only a closing one counts.
        if (e->type() != QEvent::Hide) return false;
        // A sub-window being destroyed is no longer one; qobject_cast says so.
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        auto* child = sub ? dynamic_cast<TMdiChild*>(sub->widget()) : nullptr;
        if (child && child->Closing() && sub->isMaximized()) {
            pending_ = true;
            Activated(area_->activeSubWindow());
            // When the close left no child active, the top one becomes active.
            if (pending_) QTimer::singleShot(0, this, [this] { ActivateTop(); });
        }
        return false;
    }

private:
    void Activated(QMdiSubWindow* w) {
        if (!pending_ || !w || w->isHidden()) return;
        pending_ = false;
        if (!w->isMaximized()) w->showMaximized();
    }

    void ActivateTop() {
        if (!pending_) return;
        const QList<QMdiSubWindow*> stack = area_->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if ((*it)->isHidden()) continue;
            area_->setActiveSubWindow(*it);
            Activated(*it);
            break;
        }
        pending_ = false;
    }

    QMdiArea* area_;
    bool pending_ = false;
};

}  // namespace

TMdiChild::TMdiChild(QWidget* parent) : QWidget(parent) {}

QImage TMdiChild::WindowPicture() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

QMdiSubWindow* TMdiChild::ShowIn(QMdiArea* area) {
    if (!normal_.isValid()) SetDesignSize(size());
    QMdiSubWindow* sub = area->addSubWindow(this);
    // Destruction is ours to time (see Release), not the sub-window's.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowIcon(QApplication::windowIcon());
    sub->installEventFilter(this);
    TKeepMaximized::Watch(area, sub);
    // Ctrl+F4 and Ctrl+W close the active child from the frame, wherever the focus
    // is; the frame window's own copy of a key would only make the key ambiguous.
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            const qsizetype removed = keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) +
                                      keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
            if (removed > 0) a->setShortcuts(keys);
        }
    }
    // The frame's size hint is the normal size plus the frame. Given before the first
    // show, it is also what restoring a window that opened maximized comes back to,
    // including one that the area maximizes because the active child was maximized.
    sub->resize(sub->sizeHint());
    if (OpensMaximized)
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

void TMdiChild::SetDesignSize(QSize clientSize) {
    design_ = clientSize;
    normal_ = clientSize;
    resize(clientSize);
}

QSize TMdiChild::sizeHint() const {
    // The frame's cascade and first show size the window from this.
    return normal_.isValid() ? normal_.expandedTo(minimumSize()) : QWidget::sizeHint();
}

bool TMdiChild::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget()) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                // The child covers the client area, so a press that reaches the
                // frame window is on its border or title bar.
                frameDrag_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
                break;
            case QEvent::MouseButtonRelease:
            case QEvent::WindowStateChange:
                // Maximize, restore and minimize resize the window, but not to the user's size.
                frameDrag_ = false;
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool TMdiChild::event(QEvent* e) {
    if (e->type() == QEvent::Resize && frameDrag_) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (sub && !sub->isMaximized() && !sub->isMinimized() && !sub->isShaded()) normal_ = size();
    }
    return QWidget::event(e);
}

void TMdiChild::CloseWithoutAsking() {
    closeAsked_ = true;
    close();
}

void TMdiChild::BelongTo(TMdiChild* owner, std::function<QString()> word) {
    owner_ = owner;
    word_ = std::move(word);
    Retitle();
    // The owner's title changes with a save, a load and the language; so does its name.
    if (owner) QObject::connect(owner, &QWidget::windowTitleChanged, this, [this] { Retitle(); });
    OnLanguageChange(this, [this] { Retitle(); });
}

void TMdiChild::Retitle() {
    if (!word_) return;
    // A "[*]" in the owner's name is part of a file name, not the modified mark.
    const QString owner = owner_ ? owner_->OwnName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) : QString();
    setWindowTitle(owner.isEmpty() ? word_() : word_() + QStringLiteral(" – ") + owner);
}

QString TMdiChild::OwnName() const { return ShownTitle(this, false); }

void TMdiChild::closeEvent(QCloseEvent* e) {
    if (!closing_ && !closeAsked_ && !QueryClose()) {
        e->ignore();
        return;
    }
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

namespace {
std::function<TSaveAnswer(const QString&)>& SaveAnswer() {
    static std::function<TSaveAnswer(const QString&)> answer;
    return answer;
}
}  // namespace

void SetSaveQuestionAnswer(std::function<TSaveAnswer(const QString& name)> answer) {
    SaveAnswer() = std::move(answer);
}

TSaveAnswer AskToSave(QWidget* parent, const QString& name, const QString& question) {
    if (SaveAnswer()) return SaveAnswer()(name);
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    question.isEmpty() ? Tr("TMdiChild", "Änderungen an »%1« speichern?").arg(name) : question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // The buttons in the program's language, also where Qt has no catalogue of its own.
    box.button(QMessageBox::Save)->setText(Tr("TMdiChild", "&Speichern"));
    box.button(QMessageBox::Discard)->setText(Tr("TMdiChild", "&Verwerfen"));
    box.button(QMessageBox::Cancel)->setText(Tr("TMdiChild", "Abbrechen"));
    switch (box.exec()) {
        case QMessageBox::Save:
            return TSaveAnswer::Save;
        case QMessageBox::Discard:
            return TSaveAnswer::Discard;
        default:
            return TSaveAnswer::Cancel;
    }
}

bool MayCloseAfter(TSaveAnswer answer, const std::function<bool()>& save, const std::function<void()>& discard) {
    switch (answer) {
        case TSaveAnswer::Save:
            try {
                return save && save();
            } catch (...) {
                // A failed save keeps the window and what it holds.
                ReportException(std::current_exception());
                return false;
            }
        case TSaveAnswer::Discard:
            if (discard) discard();
            return true;
        case TSaveAnswer::Cancel:
            break;
    }
    return false;
}

QString ShownTitle(const QWidget* w, bool modifiedMark) {
    // As Qt reads it: of a run of marks an odd one is the mark, "[*][*]" stands for "[*]".
    const QString mark = QStringLiteral("[*]");
    QString title = w->windowTitle();
    for (qsizetype at = title.indexOf(mark); at >= 0; at = title.indexOf(mark, at)) {
        qsizetype count = 0;
        while (title.mid(at + count * mark.size(), mark.size()) == mark) ++count;
        at += count * mark.size();
        if (count % 2 == 0) continue;
        at -= mark.size();
        title.replace(at, mark.size(), modifiedMark && w->isWindowModified() ? QStringLiteral("*") : QString());
    }
    return title.replace(QStringLiteral("[*][*]"), mark);
}

void BringChildBack(TMdiChild* child) {
    // In the frame raising a child is not activating it: the area must make it the active one.
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    if (QWidget* frame = child->parentWidget()) frame->raise();
    child->activateWindow();
}

void CascadeChildren(QMdiArea* area) {
    QMdiSubWindow* active = area->activeSubWindow();
    QList<QMdiSubWindow*> order;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // A minimized child is an icon; "Alle anordnen" places those.
        if (sub->isHidden() || sub->isMinimized()) continue;
        if (sub != active) order.append(sub);
    }
    if (active && !active->isHidden() && !active->isMinimized()) order.append(active);
    if (order.isEmpty()) return;

    // The step is the tallest title bar, taken at normal size: maximized, a child has
    // none of its own.
    int step = 1;
    for (QMdiSubWindow* sub : order) {
        if (sub->isMaximized() || sub->isShaded()) sub->showNormal();
        step = std::max(step, sub->contentsMargins().top());
    }
    // A column holds as many title bars as fit with room below the last one; the
    // next column starts at the top again, further right.
    const QRect client = area->viewport()->rect();
    const int rows = std::max((client.height() - 50) / step, 1);
    const int columns = (static_cast<int>(order.size()) + rows - 1) / rows;
    const int columnWidth = std::max((client.width() - 100) / columns, 0);
    for (int i = 0; i < order.size(); ++i) {
        QMdiSubWindow* sub = order[i];
        const int row = i % rows, column = i / rows;
        const QPoint topLeft(client.x() + column * columnWidth + row * step,
                             client.y() + row * step);
        const QRect place(topLeft, sub->sizeHint());
        sub->setGeometry(QStyle::visualRect(sub->layoutDirection(), client, place));
        sub->raise();
    }
    if (active && area->activeSubWindow() != active) area->setActiveSubWindow(active);
}

void TileChildren(QMdiArea* area) {
    // Qt's order: the window list backwards, with the active child in the first tile.
    QList<QMdiSubWindow*> tiles;
    const QList<QMdiSubWindow*> list = area->subWindowList(area->activationOrder());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (sub->isHidden() || (sub->isMinimized() && !sub->isShaded())) continue;
        if (sub->isMaximized() || sub->isShaded()) sub->showNormal();
        tiles.append(sub);
    }
    if (tiles.isEmpty()) return;
    if (const qsizetype active = tiles.indexOf(area->activeSubWindow()); active > 0) tiles.move(active, 0);

    // Rows of equal columns; where the last row is short, the first tiles of the top
    // row reach down through the second.
    const QRect client = area->viewport()->rect();
    const int n = static_cast<int>(tiles.size());
    const int columns = std::max(static_cast<int>(std::ceil(std::sqrt(double(n)))), 1);
    const int rows = std::max((n + columns - 1) / columns, 1);
    const int tall = n % columns ? columns - n % columns : 0;
    const int dx = client.width() / columns, dy = client.height() / rows;
    int i = 0;
    for (int row = 0; row < rows; ++row) {
        const int y1 = row * (dy + 1);
        for (int column = 0; column < columns && i < n; ++column) {
            if (row == 1 && column < tall) continue;
            const int x1 = column * (dx + 1);
            int x2 = x1 + dx, y2 = y1 + dy;
            if (row == 0 && column < tall) y2 = rows == 2 ? client.bottom() : y2 * 2 + 1;
            if (column == columns - 1) x2 = client.right();
            if (row == rows - 1) y2 = client.bottom();
            QMdiSubWindow* sub = tiles[i++];
            sub->setGeometry(QStyle::visualRect(sub->layoutDirection(), client, QRect(QPoint(x1, y1), QPoint(x2, y2))));
        }
    }
}

QList<QMdiSubWindow*> CompanionsOf(QMdiArea* area, QMdiSubWindow* owner) {
    QList<QMdiSubWindow*> companions;
    const auto* ownerChild = owner ? dynamic_cast<TMdiChild*>(owner->widget()) : nullptr;
    if (!ownerChild) return companions;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        const auto* child = dynamic_cast<TMdiChild*>(sub->widget());
        if (child && child->Owner() == ownerChild && !child->Closing() && !sub->isHidden()) companions.append(sub);
    }
    return companions;
}

namespace {
// The smallest a window can be made, with its frame.
QSize Smallest(const QMdiSubWindow* sub) { return sub->minimumSizeHint().expandedTo(sub->minimumSize()); }

// Splits length into parts in proportion to wants, each at least its smallest; the parts add up to length.
std::vector<int> Split(int length, const std::vector<int>& wants, const std::vector<int>& smallest) {
    const double total = std::max(1, std::accumulate(wants.begin(), wants.end(), 0));
    std::vector<int> parts;
    int used = 0;
    for (std::size_t i = 0; i < wants.size(); ++i) {
        int rest = 0;
        for (std::size_t j = i + 1; j < wants.size(); ++j) rest += smallest[j];
        int part = i + 1 == wants.size() ? length - used : static_cast<int>(std::lround(length * (wants[i] / total)));
        part = std::max(std::min(part, length - used - rest), smallest[i]);
        parts.push_back(part);
        used += part;
    }
    return parts;
}
}  // namespace

void ShareWithCompanions(QMdiArea* area, QMdiSubWindow* owner) {
    const QList<QMdiSubWindow*> companions = CompanionsOf(area, owner);
    if (companions.isEmpty()) return;
    QList<QMdiSubWindow*> all{owner};
    all.append(companions);
    for (QMdiSubWindow* sub : all)
        if (sub->isMaximized() || sub->isMinimized() || sub->isShaded()) sub->showNormal();

    // Each window keeps the proportions of its normal size as far as the area allows:
    // the arrangement that shows all of them at the larger scale wins.
    const QRect client = area->viewport()->rect();
    const QSize own = owner->sizeHint();
    int widest = 0, tallest = 0, widths = 0, heights = 0;
    for (QMdiSubWindow* sub : companions) {
        const QSize s = sub->sizeHint();
        widest = std::max(widest, s.width());
        tallest = std::max(tallest, s.height());
        widths += s.width();
        heights += s.height();
    }
    const double side = std::min(double(client.width()) / (own.width() + widest),
                                 double(client.height()) / std::max(own.height(), heights));
    const double below = std::min(double(client.width()) / std::max(own.width(), widths),
                                  double(client.height()) / (own.height() + tallest));
    const bool columns = side >= below;

    // Across: the owner, then the band of companions; along the band, the companions.
    std::vector<int> acrossWants{columns ? own.width() : own.height(), columns ? widest : tallest};
    std::vector<int> acrossSmallest{columns ? Smallest(owner).width() : Smallest(owner).height(), 0};
    std::vector<int> alongWants, alongSmallest;
    for (QMdiSubWindow* sub : companions) {
        const QSize s = sub->sizeHint(), least = Smallest(sub);
        alongWants.push_back(columns ? s.height() : s.width());
        alongSmallest.push_back(columns ? least.height() : least.width());
        acrossSmallest[1] = std::max(acrossSmallest[1], columns ? least.width() : least.height());
    }
    const std::vector<int> across = Split(columns ? client.width() : client.height(), acrossWants, acrossSmallest);
    const std::vector<int> along = Split(columns ? client.height() : client.width(), alongWants, alongSmallest);
    auto place = [&](QMdiSubWindow* sub, QRect r) {
        sub->setGeometry(QStyle::visualRect(sub->layoutDirection(), client, r.translated(client.topLeft())));
    };
    if (columns) {
        place(owner, QRect(0, 0, across[0], client.height()));
        for (int i = 0, y = 0; i < companions.size(); y += along[std::size_t(i)], ++i)
            place(companions[i], QRect(across[0], y, across[1], along[std::size_t(i)]));
    } else {
        place(owner, QRect(0, 0, client.width(), across[0]));
        for (int i = 0, x = 0; i < companions.size(); x += along[std::size_t(i)], ++i)
            place(companions[i], QRect(x, across[0], along[std::size_t(i)], across[1]));
    }
}

bool PlaceBeside(QMdiArea* area, QMdiSubWindow* owner, QMdiSubWindow* companion) {
    if (owner->isMaximized() || owner->isMinimized()) return false;
    const QRect client = area->viewport()->rect();
    const QSize size = companion->sizeHint();
    QList<QRect> taken{owner->geometry()};
    for (QMdiSubWindow* sub : CompanionsOf(area, owner))
        if (sub != companion && !sub->isMinimized()) taken.append(sub->geometry());
    // Right of a window, its top slid up as far as the area needs; or below it, slid left.
    for (const QRect& next : taken) {
        QRect right(QPoint(next.right() + 1, next.top()), size);
        right.moveBottom(std::min(right.bottom(), client.bottom()));
        right.moveTop(std::max(right.top(), client.top()));
        QRect below(QPoint(next.left(), next.bottom() + 1), size);
        below.moveRight(std::min(below.right(), client.right()));
        below.moveLeft(std::max(below.left(), client.left()));
        for (const QRect& r : {right, below}) {
            if (!client.contains(r)) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); })) continue;
            if (companion->isMaximized() || companion->isMinimized()) companion->showNormal();
            companion->setGeometry(r);
            return true;
        }
    }
    return false;
}

bool CompanionsInView(QMdiArea* area, QMdiSubWindow* owner) {
    const QRect client = area->viewport()->rect();
    QList<QMdiSubWindow*> all{owner};
    all.append(CompanionsOf(area, owner));
    for (int i = 0; i < all.size(); ++i) {
        if (all[i]->isMaximized() || all[i]->isMinimized() || !client.contains(all[i]->geometry())) return false;
        for (int j = i + 1; j < all.size(); ++j)
            if (all[i]->geometry().intersects(all[j]->geometry())) return false;
    }
    return true;
}

TMdiChild::Busy::Busy(TMdiChild* w) : w_(w) { ++w->busy_; }

TMdiChild::Busy::~Busy() {
    if (!w_) return;
    if (--w_->busy_ == 0 && w_->releasePending_) w_->Release();
}

}  // namespace trelvano
