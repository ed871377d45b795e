// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page view of the help: a text browser whose pictures are as sharp as the
// screen allows. Each picture exists at 1× and 2× ("name.png", "name@2x.png");
// the view takes the one for its screen's ratio and shows it at its own size,
// one device pixel per picture pixel where the ratio allows, smoothly resampled
// where it does not. A page narrower than a picture shows it shrunk to its width,
// in its shape, rather than scrolling sideways.
#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QTimer>
#include <QVariant>
#include <limits>

namespace trelvano {

// The picture at path (its 1× file) drawn for ratio device pixels per logical
// pixel: the 1× or 2× drawing, reduced or enlarged smoothly to the size it is
// shown at, with that ratio as its device pixel ratio. Its own size, or no wider
// than room logical pixels, in its own shape. Null when there is no such picture.
QImage HelpPicture(const QString& path, qreal ratio, int room = std::numeric_limits<int>::max());

class THelpBrowser : public QTextBrowser {
public:
    explicit THelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

    // The width, in logical pixels, that the page gives a picture.
    int PictureRoom() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // Tab goes from link to link; a screen reader hears which one.
    bool focusNextPrevChild(bool next) override;

private:
    // Loads the page again, where it was: its pictures are drawn anew.
    void Redraw();
    // Draws the pictures anew if the room the page gives them changed their size.
    void Refit();

    qreal ratio_ = 0;  // the ratio the pictures on the page were drawn for
    int room_ = 0;     // the room they were drawn for
    int widest_ = 0;   // the widest of them at its own size
    QTimer refit_;     // a window being dragged wider or narrower fits its pictures once it rests
};

}  // namespace trelvano
