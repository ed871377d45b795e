// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpAccessible.h"

#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace trelvano {

namespace {

// Lets screen readers explore the page of a text browser: its text, its lines as shown, and its
// links and pictures as child objects. MakeHelpPageAccessible marks a browser with this property,
// and the factory builds a THelpPageAccessible for marked browsers only. That object scans the
// document whenever its children are needed and keeps one registered TPageItemAccessible for each
// link or picture. Page and items share the document's character positions as offsets, and the
// browser's text selection doubles as the focus of a link. AnnounceSelectedLink reads that
// selection, so it has to be called after the selection has moved.
const char* const kHelpPage = "trelvanoHelpPage";

// A link or a picture on the page, by its place in the page's text.
struct TPageItem {
    bool Link = false;
    // Character positions in the document, End exclusive: a picture at 12 has Start 12 and End 13.
    int Start = 0, End = 0;
    QString Href;  // a link's address, a picture's file
    QString Text;  // a link's words, a picture's alt text
    // Items() compares whole lists with this to notice a changed page, so a new field that readers
    // can see must take part in it.
    bool operator==(const TPageItem&) const = default;
};

// The links and pictures of a page in reading order.
std::vector<TPageItem> PageItems(const QTextDocument* doc) {
    std::vector<TPageItem> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat fmt = f.charFormat();
            // Pictures are tested before links, so a picture inside a link is listed as a picture
            // only, and the link's words before and after it become two separate items.
            if (fmt.isImageFormat()) {
                const QTextImageFormat image = fmt.toImageFormat();
                QString alt = image.property(QTextFormat::ImageAltText).toString();
                if (alt.isEmpty()) alt = image.property(QTextFormat::ImageTitle).toString();
                // Pictures side by side in the same format share a fragment, one character each.
                for (int i = 0; i < f.length(); ++i)
                    out.push_back({false, f.position() + i, f.position() + i + 1, image.name(), alt});
                continue;
            }
            // The address, not the anchor mark: after a named anchor Qt marks only the link's first letter.
            if (fmt.anchorHref().isEmpty()) continue;
            // A link whose words change format (bold, say) comes in several fragments.
            TPageItem* last = out.empty() ? nullptr : &out.back();
            // Fragments join only where they touch: a link from 10 to 14 followed by a bold
            // fragment of 3 characters at 14 becomes 10 to 17. A link that continues in the next
            // paragraph starts a new item, because the paragraph mark lies between.
            if (last && last->Link && last->Href == fmt.anchorHref() && last->End == f.position()) {
                last->End += f.length();
                last->Text += f.text();
            } else {
                out.push_back({true, f.position(), f.position() + f.length(), fmt.anchorHref(), f.text()});
            }
        }
    }
    // Blanks are tidied only after joining; doing it for each fragment would lose the space
    // between "see " and "page".
    for (TPageItem& item : out) item.Text = item.Text.simplified();
    return out;
}

QTextCursor Span(QTextDocument* doc, int start, int end) {
    // characterCount includes the final paragraph mark, so the last valid cursor position is one
    // less; an empty document has count 1 and only position 0. Clamping matters because offsets
    // arrive from outside and can be beyond the text. Equal start and end give a cursor without a
    // selection.
    const int last = doc->characterCount() - 1;
    QTextCursor c(doc);
    c.setPosition(std::clamp(start, 0, last));
    c.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    return c;
}

// Where the text from start to end lies on the screen.
QRect ScreenRect(QTextBrowser* b, int start, int end) {
    const QRect first = b->cursorRect(Span(b->document(), start, start));
    const QRect last = b->cursorRect(Span(b->document(), end, end));
    // On a single line the cursor rectangles at both ends enclose the text between them.
    QRect r = first.united(last);
    // Across a line break: the lines' full width.
    if (last.top() != first.top()) r = QRect(0, first.top(), b->viewport()->width(), last.bottom() - first.top() + 1);
    // cursorRect counts from the viewport's corner, so text scrolled out of view still gets a
    // rectangle, only outside the visible area. The offscreen state of an item depends on that.
    return QRect(b->viewport()->mapToGlobal(r.topLeft()), r.size());
}

class THelpPageAccessible;

// A link or a picture of the page.
class TPageItemAccessible : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleHyperlinkInterface,
                            public QAccessibleImageInterface {
public:
    TPageItemAccessible(QTextBrowser* b, TPageItem item) : browser_(b), item_(std::move(item)) {}

    bool isValid() const override { return browser_; }
    // No QObject stands behind an item. Its page therefore registers it by hand and finds it again
    // by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return browser_ ? browser_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(browser_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return item_.Link ? QAccessible::Link : QAccessible::Graphic; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return browser_ ? ScreenRect(browser_, item_.Start, item_.End) : QRect(); }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? item_.Text : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!browser_ || !browser_->isVisible()) {
            s.invisible = true;
            return s;
        }
        const QRect view(browser_->viewport()->mapToGlobal(QPoint(0, 0)), browser_->viewport()->size());
        // Both rectangles are in screen coordinates, as rect() already maps its result.
        s.offscreen = !view.intersects(rect());
        if (item_.Link) {
            s.focusable = true;
            s.linked = true;
            // A link is no widget and cannot hold the keyboard focus itself; it counts as focused
            // while the browser has the focus and the selection covers exactly this link.
            s.focused = browser_->hasFocus() && Selected();
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The casts are needed: with several base classes, each interface sits at its own address
        // within the object, and the caller takes the void pointer for that base. Links offer
        // actions and a hyperlink, pictures only the image interface.
        if (t == QAccessible::ActionInterface && item_.Link) return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::HyperlinkInterface && item_.Link) return static_cast<QAccessibleHyperlinkInterface*>(this);
        if (t == QAccessible::ImageInterface && !item_.Link) return static_cast<QAccessibleImageInterface*>(this);
        return nullptr;
    }

    // Pressed, the link is followed as the keys follow it: selected, then Enter.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (!browser_ || !item_.Link) return;
        if (name != pressAction() && name != setFocusAction()) return;
        // Following a link can replace the page, and with it delete this item, or even destroy the
        // browser. From the key press on, only this local pointer is used, never a member.
        QPointer<QTextBrowser> b = browser_;
        // The selection comes first, because Enter acts on the link that is selected.
        b->setTextCursor(Span(b->document(), item_.Start, item_.End));
        if (name == setFocusAction()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers at once, so the event may live on the stack, and the page may already
        // be another when it returns.
        QCoreApplication::sendEvent(b, &press);
        if (!b) return;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &release);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString anchor() const override { return item_.Text; }
    QString anchorTarget() const override { return item_.Href; }
    int startIndex() const override { return item_.Start; }
    int endIndex() const override { return item_.End; }

    QString imageDescription() const override { return item_.Text; }
    QSize imageSize() const override { return rect().size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

    const TPageItem& Item() const { return item_; }
    // Expects a living browser; state() tests for one before it asks. A selection that covers the
    // link and one more character does not count.
    bool Selected() const {
        const QTextCursor c = browser_->textCursor();
        return c.selectionStart() == item_.Start && c.selectionEnd() == item_.End;
    }

private:
    // Becomes null when the browser is destroyed, so an item that is still registered can report
    // itself as invalid.
    QPointer<QTextBrowser> browser_;
    // A copy that never changes: its positions fit the page as it was scanned, and a changed page
    // gets new items.
    const TPageItem item_;
};

// The page: Qt's own children of the view (its scroll bars), then the links and
// pictures, made anew when the page changes; and its text, read as a document
// is read, line by line as it is shown.
class THelpPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit THelpPageAccessible(QTextBrowser* b) : QAccessibleWidget(b, QAccessible::EditableText) {}
    ~THelpPageAccessible() override { Drop(); }

    // The cast holds because the factory creates this object for a QTextBrowser only.
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The role given to the base class is that of editable text, so being read-only has to be
        // said here.
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Browser()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(Items().size()); }
    // Qt's own children keep the first indexes and the items follow: with 2 own children, index 3
    // is the second item. An index past the last item gives null.
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const auto& items = Items();
        return index - own < int(items.size()) ? QAccessible::accessibleInterface(items[index - own]) : nullptr;
    }
    // The inverse of child(), so both must add the same offset. Comparing pointers works because
    // the registry returns the same object for an id as long as it is registered.
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto& items = Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (QAccessible::accessibleInterface(items[i]) == c) return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(c);
    }
    // Items are asked first, since the base class knows only widgets and nothing of the links
    // drawn inside one.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessible::Id id : Items()) {
            QAccessibleInterface* item = QAccessible::accessibleInterface(id);
            if (item && item->rect().contains(x, y)) return item;
        }
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        if (TPageItemAccessible* link = SelectedLink(); link && Browser()->hasFocus()) return link;
        return QAccessibleWidget::focusChild();
    }

    // The link the selection covers exactly, as Tab leaves it.
    TPageItemAccessible* SelectedLink() const {
        // Without a selection no link can match, which spares scanning the document.
        if (!Browser()->textCursor().hasSelection()) return nullptr;
        for (QAccessible::Id id : Items()) {
            // Items() registers nothing but TPageItemAccessible, so the static cast holds.
            auto* item = static_cast<TPageItemAccessible*>(QAccessible::accessibleInterface(id));
            if (item && item->Item().Link && item->Selected()) return item;
        }
        return nullptr;
    }

    // Text
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = Browser()->textCursor();
        *start = *end = 0;
        // The browser has at most one selection, numbered 0; for another index, or without a
        // selection, both ends stay 0.
        if (index != 0 || !c.hasSelection()) return;
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    // With room for one selection only, adding one replaces the present one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor c = Browser()->textCursor();
        c.clearSelection();
        Browser()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Browser()->setTextCursor(Span(Browser()->document(), start, end));
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        // Equal ends move the cursor and drop the selection, and with it the focus of a link.
        Browser()->setTextCursor(Span(Browser()->document(), position, position));
    }
    QString text(int start, int end) const override {
        // Paragraph ends and the marks around a table or list read as line breaks,
        // one for one, so that offsets stay those of the document.
        QString t = Span(Browser()->document(), start, end).selectedText();
        for (QChar& c : t)
            if (c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1)) c = u'\n';
        return t;
    }
    // The final paragraph mark is left out, which makes the count equal to the highest position
    // Span allows.
    int characterCount() const override { return Browser()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        QRect r = ScreenRect(Browser(), offset, offset + 1);
        // At the end of the text both ends are clamped to the same position, leaving no more than
        // a cursor's width; an average character stands in, so that the reader has something to
        // outline.
        if (r.width() <= 1) r.setWidth(Browser()->fontMetrics().averageCharWidth());
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The way back from ScreenRect: screen to viewport coordinates, then to a document
        // position.
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int end) override {
        QTextBrowser* b = Browser();
        // Kept in viewport coordinates, unlike ScreenRect, because the scroll distance is measured
        // from the top of the view.
        const QRect r = b->cursorRect(Span(b->document(), start, start)).united(b->cursorRect(Span(b->document(), end, end)));
        // Text already in view does not move. Otherwise its top lands a quarter of the way down:
        // with the bar at 500, the text at 900 and a view 400 high, the bar goes to 1300 and the
        // text to 100, unless the bar reaches its end first.
        if (r.top() < 0 || r.bottom() > b->viewport()->height())
            b->verticalScrollBar()->setValue(b->verticalScrollBar()->value() + r.top() - b->viewport()->height() / 4);
    }
    // Formatting is not reported: the whole text is given as one run without attributes, so a
    // reader that steps from run to run is done after one.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // A line is a line as shown, not a paragraph: the reader says what the eye sees.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        // Only lines need the layout; characters, words and the other boundaries are left to Qt's
        // default.
        if (type != QAccessible::LineBoundary) return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        return Line(offset, 0, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type != QAccessible::LineBoundary) return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        return Line(offset, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type != QAccessible::LineBoundary) return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        return Line(offset, 1, start, end);
    }

private:
    // The ids of the page's links and pictures, made anew when the page is another.
    const std::vector<QAccessible::Id>& Items() const {
        std::vector<TPageItem> now = PageItems(Browser()->document());
        // An unchanged page keeps its ids, so objects a reader already holds stay valid. After a
        // change, this call deletes the former items, and interface pointers from earlier calls
        // must not be used any more.
        if (now != items_) {
            // Drop also clears items_, so it has to run before the new list is moved in.
            Drop();
            items_ = std::move(now);
            for (const TPageItem& item : items_)
                ids_.push_back(QAccessible::registerAccessibleInterface(new TPageItemAccessible(Browser(), item)));
        }
        return ids_;
    }
    void Drop() const {
        // Deleting by id destroys the item object too, not just its entry in the registry.
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
        // Both lists are emptied together. If items_ kept its contents, the next comparison could
        // find the page unchanged and return no ids.
        items_.clear();
    }

    // The shown line at offset, or the one before (step -1) or after (step 1) it.
    QString Line(int offset, int step, int* start, int* end) const {
        // Every line as laid out; a block not laid out yet counts as one.
        std::vector<std::pair<int, int>> lines;
        for (QTextBlock b = Browser()->document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            // A block's length includes its paragraph mark, which does not belong to the line.
            if (!layout || layout->lineCount() == 0) lines.emplace_back(b.position(), b.position() + b.length() - 1);
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine l = layout->lineAt(i);
                // A layout counts from the start of its block, so the block's position is added to
                // get document offsets.
                lines.emplace_back(b.position() + l.textStart(), b.position() + l.textStart() + l.textLength());
            }
        }
        // The last line that starts at or before offset: a wrapped line's end is the next one's start.
        auto after = std::upper_bound(lines.begin(), lines.end(), offset, [](int o, const auto& l) { return o < l.first; });
        // With lines starting at 0, 30 and 60, offset 30 finds the third entry as the first one
        // beyond it; one less is the second line, and step -1 leads to the first. The type is
        // signed because stepping back from the first line gives -1.
        const long index = long(after - lines.begin()) - 1 + step;
        // No line lies before the first or after the last; -1 for both ends tells the reader so.
        if (index < 0 || index >= long(lines.size())) {
            *start = *end = -1;
            return {};
        }
        *start = lines[std::size_t(index)].first;
        *end = lines[std::size_t(index)].second;
        return text(*start, *end);
    }

    // Mutable, because the const queries of the accessibility interface fill this cache when they
    // need it.
    mutable std::vector<TPageItem> items_;
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* HelpPageAccessible(const QString&, QObject* o) {
    auto* b = qobject_cast<QTextBrowser*>(o);
    // Null leaves the object to the other factories, so a browser without the mark keeps Qt's
    // ordinary interface.
    return b && b->property(kHelpPage).toBool() ? new THelpPageAccessible(b) : nullptr;
}

}  // namespace

void MakeHelpPageAccessible(QTextBrowser* browser) {
    // The static makes the installation happen once, however many browsers are marked.
    static const bool factory = (QAccessible::installFactory(HelpPageAccessible), true);
    (void)factory;
    // Set this before anything asks for the browser's interface: Qt keeps the one it made first,
    // and the factory looks at the mark only when it makes one.
    browser->setProperty(kHelpPage, true);
}

void AnnounceSelectedLink(QTextBrowser* browser) {
    if (!ReaderListens() || !browser->hasFocus()) return;
    // An interface of another kind, or none, turns into null here, and nothing is announced.
    auto* page = dynamic_cast<THelpPageAccessible*>(QAccessible::queryAccessibleInterface(browser));
    if (TPageItemAccessible* link = page ? page->SelectedLink() : nullptr) {
        // The event names the link's own interface, so the reader speaks the link and not the page
        // around it.
        QAccessibleEvent e(link, QAccessible::Focus);
        AnnounceToReader(e);
    }
}

}  // namespace trelvano
