// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"
#include "HelpBrowser.h"
#include "Language.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace trelvano {

namespace {


// Builds one top-level help window and keeps its contents list, browser and buttons in step. Pages
// are chosen by bare name: Open turns the name into a resource address in the help's language, and
// the browser's sourceChanged signal then marks the page in the contents, so links and history
// moves are followed as well. The page table's order drives the start page, the titles and the
// round of the search. Retranslate fills in every text, once during construction and again on a
// language change. A guarded pointer holds the window between calls and turns null when it is
// deleted.
QString PagePath(const QString& language, const QString& page) {
    return QStringLiteral(":/help/%1/%2.html").arg(language, page);
}

// The page's text without markup, for the search over all pages.
QString PlainText(const QString& page) {
    // Going through a QTextDocument drops tags and decodes entities, so a word written with &auml;
    // is found as the reader types it. A page that can't be opened gives an empty text, which no
    // search matches.
    QFile file(PagePath(HelpLanguage(), page));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    return doc.toPlainText();
}

// The name is kept apart from the text because a screen reader should hear "Zurück", not the arrow
// in "◀ Zurück". With an empty key the tooltip is the name alone and no short-cut is set.
void Label(QToolButton* b, const QString& text, const QString& name, const QKeySequence& key) {
    b->setText(text);
    b->setAccessibleName(name);
    b->setToolTip(key.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
    // After the text, which sets a button's short-cut to its Alt letter or none.
    if (!key.isEmpty()) b->setShortcut(key);
}

QToolButton* Button(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

const std::vector<THelpPage>& HelpPages() {
    // The macro only marks the titles for translation; they stay German here and are translated
    // when Retranslate shows them. Row i of the contents list is entry i of this table, so both
    // must keep the same order.
    static const std::vector<THelpPage> pages = {
        {"index", QT_TRANSLATE_NOOP("THelpWindow", "Willkommen")},
        {"halbleiter", QT_TRANSLATE_NOOP("THelpWindow", "Halbleiter")},
        {"messwerte", QT_TRANSLATE_NOOP("THelpWindow", "Messwerte")},
        {"diagramm", QT_TRANSLATE_NOOP("THelpWindow", "Diagramm: Widerstand und Ladungsträgerdichte")},
        {"diode", QT_TRANSLATE_NOOP("THelpWindow", "Diode")},
        {"kennlinie", QT_TRANSLATE_NOOP("THelpWindow", "Diode: Kennlinie")},
        {"bandmodell", QT_TRANSLATE_NOOP("THelpWindow", "Bändermodell")},
        {"transistor", QT_TRANSLATE_NOOP("THelpWindow", "Transistor")},
        {"modell", QT_TRANSLATE_NOOP("THelpWindow", "Das Modell und die Wirklichkeit")},
        {"arbeitsblaetter", QT_TRANSLATE_NOOP("THelpWindow", "Arbeitsblätter")},
        {"tasten", QT_TRANSLATE_NOOP("THelpWindow", "Alle Tasten")},
    };
    return pages;
}

QString HelpLanguage() {
    // Takes the user's languages in order of preference and cuts each to two letters, so "de-AT"
    // looks for the folder "de". A folder counts as present when it has an index page.
    for (const QString& ui : QLocale().uiLanguages()) {
        const QString lang = ui.left(2).toLower();
        if (QFile::exists(PagePath(lang, QStringLiteral("index")))) return lang;
    }
    // A language without pages of its own reads the English ones; German is the
    // program's own.
    const QLocale::Language l = QLocale().language();
    // Reached only when none of the user's languages has an index page: a French system without
    // French pages gets "en", the C locale "de".
    return l == QLocale::German || l == QLocale::C ? QStringLiteral("de") : QStringLiteral("en");
}

// PagePath begins with a colon, so the prefix makes "qrc:/help/de/index.html" out of
// ":/help/de/index.html".
QUrl HelpUrl(const QString& page) { return QUrl(QStringLiteral("qrc") + PagePath(HelpLanguage(), page)); }

static QPointer<THelpWindow>& TheHelpWindow() {
    // A QPointer, because the window deletes itself on closing: the pointer then becomes null and
    // the next ShowPage builds a new window.
    static QPointer<THelpWindow> w;
    return w;
}

THelpWindow::THelpWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);

    BackButton = Button(this);
    ForwardButton = Button(this);
    HomeButton = Button(this);
    ZoomOutButton = Button(this);
    ZoomInButton = Button(this);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setClearButtonEnabled(true);
    auto* findKey = new QAction(this);
    findKey->setShortcut(QKeySequence::Find);
    addAction(findKey);
    connect(findKey, &QAction::triggered, SearchEdit, [this] {
        SearchEdit->setFocus(Qt::ShortcutFocusReason);
        SearchEdit->selectAll();
    });
    // The keys that close a window elsewhere in the program close this one too.
    auto* closeKey = new QAction(this);
    closeKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W),
                            QKeySequence(Qt::Key_Escape)});
    addAction(closeKey);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);

    Contents = new QTreeWidget(this);
    Contents->setHeaderHidden(true);
    Contents->setRootIsDecorated(false);
    // The rows get only their page name here, which clicks and SelectInContents go by; Retranslate
    // adds the titles.
    for (const THelpPage& p : HelpPages()) {
        auto* item = new QTreeWidgetItem(Contents);
        item->setData(0, Qt::UserRole, QString::fromLatin1(p.Name));
    }
    Browser = new THelpBrowser(this);
    Browser->setOpenExternalLinks(true);
    // Needs the rows and the browser to exist already. No page is open yet, so it loads none, but
    // it sets the titles that FitToScreen measures later.
    Retranslate();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(Contents);
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 1);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BackButton, ForwardButton, HomeButton}) bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(SearchEdit, 1);
    bar->addSpacing(12);
    bar->addWidget(ZoomOutButton);
    bar->addWidget(ZoomInButton);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(HomeButton, &QToolButton::clicked, this, [this] { Open(QString::fromLatin1(HelpPages().front().Name)); });
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QWidget::setEnabled);
    // Connected before the first Open below, so that the start page is marked in the contents too.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { SelectInContents(url); });
    connect(ZoomInButton, &QToolButton::clicked, this, [this] { Zoom(1); });
    connect(ZoomOutButton, &QToolButton::clicked, this, [this] { Zoom(-1); });
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Find(SearchEdit->text()); });
    connect(Contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Open(item->data(0, Qt::UserRole).toString()); });
    // Where one click both clicks and activates a row, the second Open finds the page already
    // shown and does nothing.
    connect(Contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Open(item->data(0, Qt::UserRole).toString()); });
    // Reading order: the bar, the contents, the page.
    setTabOrder(BackButton, ForwardButton);
    setTabOrder(ForwardButton, HomeButton);
    setTabOrder(HomeButton, SearchEdit);
    setTabOrder(SearchEdit, ZoomOutButton);
    setTabOrder(ZoomOutButton, ZoomInButton);
    setTabOrder(ZoomInButton, Contents);
    setTabOrder(Contents, Browser);

    Open(QString::fromLatin1(HelpPages().front().Name));
    FitToScreen(splitter);
}

void THelpWindow::FitToScreen(QSplitter* splitter) {
    // Every title of the contents in full, and beside it the pictures at their own
    // size (they are 800 pixels wide) with the page's margins and scroll bar.
    const int contents = ContentsWidth();
    const int page = kPictureWidth + 64 + Browser->verticalScrollBar()->sizeHint().width();
    // With a contents width of 300, a handle of 5 and a scroll bar of 17, the page part is 881 and
    // the window 1210 wide.
    QSize wanted(contents + splitter->handleWidth() + page + 24, 780);
    // Never larger than the screen, whatever its scale.
    if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 0.9);
    resize(wanted);
    // The splitter scales these sizes to the space it really has. The lower bound of 0 matters
    // when the screen limit leaves less than the contents width.
    splitter->setSizes({contents, std::max(0, wanted.width() - contents)});
}

int THelpWindow::ContentsWidth() const {
    // Measures the titles now in the list, so it must run after they are set.
    Contents->resizeColumnToContents(0);
    return Contents->columnWidth(0) + 2 * Contents->frameWidth() + 24;
}

void THelpWindow::Retranslate() {
    setWindowTitle(Tr("THelpWindow", "Trelvano-Hilfe"));
    Label(BackButton, Tr("THelpWindow", "◀ Zurück"), Tr("THelpWindow", "Zurück"), QKeySequence::Back);
    Label(ForwardButton, Tr("THelpWindow", "Vorwärts ▶"), Tr("THelpWindow", "Vorwärts"), QKeySequence::Forward);
    Label(HomeButton, Tr("THelpWindow", "Startseite"), Tr("THelpWindow", "Startseite"), QKeySequence());
    Label(ZoomOutButton, Tr("THelpWindow", "A−"), Tr("THelpWindow", "Verkleinern"), QKeySequence::ZoomOut);
    Label(ZoomInButton, Tr("THelpWindow", "A+"), Tr("THelpWindow", "Vergrößern"), QKeySequence::ZoomIn);
    SearchEdit->setPlaceholderText(Tr("THelpWindow", "Suchen im Text (Eingabe: nächste Stelle)"));
    SearchEdit->setAccessibleName(Tr("THelpWindow", "Suchen"));
    Contents->setAccessibleName(Tr("THelpWindow", "Inhalt"));
    for (int i = 0; i < Contents->topLevelItemCount(); ++i)
        Contents->topLevelItem(i)->setText(0, Tr("THelpWindow", HelpPages()[static_cast<std::size_t>(i)].Title));
    // A switch to a language with longer titles widens the list: none is ever cut.
    Contents->setMinimumWidth(ContentsWidth());
    Browser->setAccessibleName(Tr("THelpWindow", "Hilfeseite"));
    // The page open goes on in the new language; the way back led through the old one.
    const QString page = CurrentPage();
    // The same page in another language differs only in its folder, as in help/de/diode.html and
    // help/en/diode.html, so comparing addresses shows whether a reload is needed.
    if (!page.isEmpty() && Browser->source() != HelpUrl(page)) {
        Browser->setSource(HelpUrl(page));
        Browser->clearHistory();
    }
}

void THelpWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(e);
}

THelpWindow* THelpWindow::Instance() { return TheHelpWindow(); }

THelpWindow* THelpWindow::ShowPage(const QString& page, QWidget* owner) {
    QPointer<THelpWindow>& w = TheHelpWindow();
    if (!w) {
        // Made without a parent, so it doesn't stay on top of owner; the connection below ties
        // their lifetimes instead. Only the owner given in the call that creates the window
        // counts.
        w = new THelpWindow;
        // Open help keeps the program from ending only while the main window is there.
        w->setAttribute(Qt::WA_QuitOnClose, false);
        // The help window is also the connection's context: if it is closed first, the connection
        // goes with it and the lambda can't delete it a second time.
        if (owner) QObject::connect(owner, &QObject::destroyed, w, [help = w.data()] { delete help; });
    }
    // A new window has already opened the start page in its constructor, so Back leads there from
    // any other page.
    w->Open(page);
    // The page has the keys: the arrows scroll it, and a screen reader starts reading it.
    w->Browser->setFocus(Qt::OtherFocusReason);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void THelpWindow::Open(const QString& page) {
    const QString known = QFile::exists(PagePath(HelpLanguage(), page)) ? page : QString::fromLatin1(HelpPages().front().Name);
    // Loading the page again would add nothing and lose the reader's place. Find relies on this
    // when its round ends on the page it began with.
    if (CurrentPage() == known) return;
    Browser->setSource(HelpUrl(known));
}

QString THelpWindow::CurrentPage() const {
    // The file name leaves out a fragment: "diode.html#x" still gives "diode". Before any page is
    // open the result is empty.
    const QString file = Browser->source().fileName();
    return file.endsWith(QLatin1String(".html")) ? file.chopped(5) : file;
}

void THelpWindow::SelectInContents(const QUrl& url) {
    const QString page = url.fileName().section(QLatin1Char('.'), 0, 0);
    for (int i = 0; i < Contents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Contents->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString() == page) {
            // Changing the current item is neither a click nor an activation, so this doesn't call
            // Open again.
            Contents->setCurrentItem(item);
            return;
        }
    }
}

bool THelpWindow::Find(const QString& text) {
    if (text.isEmpty()) return false;
    // Searches on from the cursor and selects the match, so pressing Enter repeatedly steps
    // through the page.
    if (Browser->find(text)) return true;
    // Not further on this page: the next page that has it, from its top, and round to this one.
    const auto& pages = HelpPages();
    int here = 0;
    for (int i = 0; i < int(pages.size()); ++i)
        if (CurrentPage() == QLatin1String(pages[i].Name)) here = i;
    // With 11 pages and here at 9, the round goes 10, 0, 1 and so on, and k = 11 comes back to 9,
    // which covers the part of this page before the cursor.
    for (int k = 1; k <= int(pages.size()); ++k) {
        const QString page = QString::fromLatin1(pages[(here + k) % pages.size()].Name);
        // Checked on the plain text first, so pages without a match are never loaded and leave no
        // trace in the history. Case is ignored, as in the browser's own find.
        if (!PlainText(page).contains(text, Qt::CaseInsensitive)) continue;
        Open(page);
        // Needed when the round ends on this same page: Open leaves it as it is, with the cursor
        // still behind the earlier matches.
        Browser->moveCursor(QTextCursor::Start);
        return Browser->find(text);
    }
    return false;
}

void THelpWindow::Zoom(int steps) {
    // Big enough for the back row of a classroom, small enough to keep a page readable.
    const int next = std::clamp(zoom_ + steps, -4, 12);
    if (next == zoom_) return;
    // A negative difference makes the text smaller, so one call serves both directions.
    Browser->zoomIn(next - zoom_);
    zoom_ = next;
}

}  // namespace trelvano
