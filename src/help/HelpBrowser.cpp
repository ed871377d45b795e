// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpBrowser.h"
#include "HelpAccessible.h"

#include <QScrollBar>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

namespace trelvano {

namespace {

// "name@2x.png" for "name.png".
QString TwiceFile(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + QStringLiteral("@2x") : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// A page asks for "name.png"; Qt's own lookup may already have turned it into "name@2x.png".
QString OneTimesFile(QString path) { return path.remove(QRegularExpression(QStringLiteral("@[0-9]+x(?=\\.[^.]*$)"))); }

}  // namespace

QImage HelpPicture(const QString& path, qreal ratio) {
    const QImage once(path);
    if (once.isNull()) return once;
    if (!(ratio > 0)) ratio = 1;
    QImage picture = once;
    if (ratio > 1) {
        const QImage twice(TwiceFile(path));
        if (twice.size() == once.size() * 2) picture = twice;
    }
    const QSize shown(qRound(once.width() * ratio), qRound(once.height() * ratio));
    // Sprites and lattice lines would break up under nearest-neighbour sampling.
    if (picture.size() != shown) picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // A screen reader hears the page's links and pictures.
    MakeHelpPageAccessible(this);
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
    const QImage picture = HelpPicture(path, ratio_);
    return picture.isNull() ? QTextBrowser::loadResource(type, name) : QVariant(picture);
}

void THelpBrowser::paintEvent(QPaintEvent* e) {
    QTextBrowser::paintEvent(e);
    // The ratio is looked at on every paint: a move to another screen shows up here,
    // and the pictures are drawn for the new one.
    if (ratio_ == 0 || devicePixelRatioF() == ratio_) return;
    ratio_ = 0;
    QTimer::singleShot(0, this, [this] {
        const int position = verticalScrollBar()->value();
        reload();
        verticalScrollBar()->setValue(position);
    });
}

}  // namespace trelvano
