// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page view of the help: a text browser whose pictures are as sharp as the
// screen allows. Each picture exists at 1× and 2× ("name.png", "name@2x.png");
// the view takes the one for its screen's ratio and shows it at its own size,
// one device pixel per picture pixel where the ratio allows, smoothly resampled
// where it does not.
#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

namespace trelvano {

// The picture at path (its 1× file) drawn for ratio device pixels per logical
// pixel: the 1× or 2× drawing, reduced or enlarged smoothly to the size it is
// shown at, with that ratio as its device pixel ratio. Null when there is no
// such picture.
QImage HelpPicture(const QString& path, qreal ratio);

class THelpBrowser : public QTextBrowser {
public:
    explicit THelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    // Tab goes from link to link; a screen reader hears which one.
    bool focusNextPrevChild(bool next) override;

private:
    qreal ratio_ = 0;  // the ratio the pictures on the page were drawn for
};

}  // namespace trelvano
