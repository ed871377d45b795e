// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpBrowser.h"
#include "HelpAccessible.h"

#include <QScrollBar>
#include <QTimer>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace trelvano {

namespace {

// "name@2x.png" for "name.png".
QString LargerFile(const QString& path, int scale) {
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + suffix : path.left(dot) + suffix + path.mid(dot);
}

// A page asks for "name.png"; Qt's own lookup may already have turned it into "name@2x.png".
QString OneTimesFile(QString path) { return path.remove(QRegularExpression(QStringLiteral("@[0-9]+x(?=\\.[^.]*$)"))); }

}  // namespace

QImage HelpPicture(const QString& path, qreal ratio, int room) {
    const QImage once(path);
    if (once.isNull()) return once;
    if (!(ratio > 0)) ratio = 1;
    QImage picture = once;
    // The drawing made for the whole ratio at or above this one, else the next smaller one.
    for (int k = std::min(3, static_cast<int>(std::ceil(ratio - 1e-3))); k >= 2 && picture.size() == once.size(); --k) {
        const QImage larger(LargerFile(path, k));
        if (larger.size() == once.size() * k) picture = larger;
    }
    QSize shown(qRound(once.width() * ratio), qRound(once.height() * ratio));
    if (room >= 1 && once.width() > room) {
        // Rounded down: a device pixel more than the room would let the page scroll sideways.
        const int width = std::max(1, static_cast<int>(std::floor(room * ratio)));
        shown = QSize(width, std::max(1, qRound(double(width) * once.height() / once.width())));
    }
    // Sprites and lattice lines would break up under nearest-neighbour sampling.
    if (picture.size() != shown) picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // A screen reader hears the page's links and pictures.
    MakeHelpPageAccessible(this);
    refit_.setSingleShot(true);
    refit_.setInterval(100);
    connect(&refit_, &QTimer::timeout, this, [this] { Refit(); });
}

void THelpBrowser::Refit() {
    // Only where a picture's size changes with the room.
    const int room = PictureRoom();
    if (std::min(room, widest_) != std::min(room_, widest_)) Redraw();
}

int THelpBrowser::PictureRoom() const {
    // Counted as if the page always had its scroll bar: a picture that shrank
    // enough to take it away must not grow back and bring it again.
    const int scrollBar = verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width();
    return viewport()->width() - scrollBar - 2 * static_cast<int>(std::ceil(document()->documentMargin()));
}

void THelpBrowser::Redraw() {
    const int position = verticalScrollBar()->value();
    reload();
    verticalScrollBar()->setValue(position);
}

void THelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // The new page's pictures tell how wide they are as they load.
    widest_ = 0;
    room_ = PictureRoom();
    QTextBrowser::doSetSource(name, type);
}

void THelpBrowser::resizeEvent(QResizeEvent* e) {
    QTextBrowser::resizeEvent(e);
    // Before the page is first shown its pictures are fitted at once, so that it
    // never shows them at a size it would change a moment later.
    if (isVisible()) refit_.start();
    else Refit();
}

bool THelpBrowser::focusNextPrevChild(bool next) {
    const bool ok = QTextBrowser::focusNextPrevChild(next);
    AnnounceSelectedLink(this);
    return ok;
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, name);
    const QUrl url = source().resolved(name);
    QString path = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    path = OneTimesFile(path);
    if (!QFile::exists(path)) return QTextBrowser::loadResource(type, name);
    ratio_ = devicePixelRatioF();
    widest_ = std::max(widest_, QImageReader(path).size().width());
    const QImage picture = HelpPicture(path, ratio_, room_);
    return picture.isNull() ? QTextBrowser::loadResource(type, name) : QVariant(picture);
}

void THelpBrowser::paintEvent(QPaintEvent* e) {
    QTextBrowser::paintEvent(e);
    // The ratio is looked at on every paint: a move to another screen shows up here,
    // and the pictures are drawn for the new one.
    if (ratio_ == 0 || devicePixelRatioF() == ratio_) return;
    ratio_ = 0;
    QTimer::singleShot(0, this, [this] { Redraw(); });
}

}  // namespace trelvano
