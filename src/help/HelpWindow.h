// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help: teacher pages in HTML from the program's resources, one folder per
// language (resources/help/de, ...), with the pictures of that language, at 1×
// and 2×, in its folder "bilder" (German ones in resources/help/bilder).
// Shown in a top-level window with contents, back and forward, search and zoom.
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QString>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "HelpBrowser.h"

namespace trelvano {

// One page of the contents: its file name without ".html" and its title.
struct THelpPage {
    const char* Name;
    const char* Title;  // German source text, translated in context "THelpWindow"
};

// The pages in the order of the contents; the first is the start page.
const std::vector<THelpPage>& HelpPages();
// The help's language folder: the first of the user's languages the help has, else German.
QString HelpLanguage();
// The address of a page in the current language.
QUrl HelpUrl(const QString& page);

// A main window of its own, so that a screen reader hears it as a window.
class THelpWindow : public QMainWindow {
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // The one help window, made on first use; shown, raised and at page. It
    // stands beside owner rather than over it, and goes when owner goes.
    static THelpWindow* ShowPage(const QString& page, QWidget* owner = nullptr);
    // The window ShowPage made, or null.
    static THelpWindow* Instance();

    void Open(const QString& page);
    // The file name of the page shown, without ".html".
    QString CurrentPage() const;
    // Finds text after the selection, then in the pages after this one; false when nowhere.
    bool Find(const QString& text);
    void Zoom(int steps);
    int ZoomSteps() const { return zoom_; }

    QTreeWidget* Contents;
    THelpBrowser* Browser;
    QToolButton *BackButton, *ForwardButton, *HomeButton, *ZoomInButton, *ZoomOutButton;
    QLineEdit* SearchEdit;

    // The width the help's pictures are made for, in logical pixels: none is wider.
    static constexpr int kPictureWidth = 800;

protected:
    void changeEvent(QEvent* e) override;

private:
    // Opens wide enough for the contents and the pictures, within the screen.
    void FitToScreen(QSplitter* splitter);
    // The contents list's width that shows every title in full.
    int ContentsWidth() const;
    // Every text in the current language, and the open page in it.
    void Retranslate();
    void SelectInContents(const QUrl& url);
    int zoom_ = 0;
};

}  // namespace trelvano
