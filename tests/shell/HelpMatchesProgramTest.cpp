// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help says what the program shows: every menu path ("A ▸ B"), every key
// (<kbd>) and every caption a page quotes is one that the running program has in
// the page's language, read from its real menus, short-cuts and windows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <map>
#include <set>

#include "Canvas.h"
#include "HL.h"
#include "HLOptions.h"
#include "HelpWindow.h"
#include "Language.h"
#include "LanguageFixture.h"
#include "MouseEditing.h"
#include "TimeControls.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// A caption as a reader sees it: without Alt marks, modified marks and line breaks.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text.remove(QStringLiteral("[*]"));
    return text.simplified();
}

struct TMenuNode {
    std::map<QString, TMenuNode> Items;
    std::set<int> Letters;  // the Alt letters of the items, as keys
};

// What the program of one language shows and takes.
struct TProgram {
    TMenuNode Bar;
    std::set<QString> Captions;
    std::set<QKeySequence> Keys;
    std::set<int> DopingLetters;
    std::map<int, QString> TitleLetters;  // Alt letter of a menu title -> the title

    void AddCaption(const QString& text) {
        const QString shown = Shown(text);
        if (shown.isEmpty()) return;
        Captions.insert(shown);
        // A window's title names its window and its file: each part is quoted alone too.
        for (const QString& sep : {QStringLiteral(" – "), QStringLiteral(" - ")})
            for (const QString& part : shown.split(sep)) Captions.insert(part.trimmed());
        const qsizetype paren = shown.indexOf(QStringLiteral(" ("));
        if (paren > 0) Captions.insert(shown.mid(paren + 1));
        if (shown.endsWith(QLatin1Char(':'))) Captions.insert(shown.chopped(1));
    }

    void AddMenu(TMenuNode& node, QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            TMenuNode& item = node.Items[Shown(a->text())];
            AddCaption(a->text());
            for (const QKeySequence& k : a->shortcuts()) Keys.insert(k);
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            if (!letter.isEmpty()) node.Letters.insert(letter[0].key());
            if (a->menu()) AddMenu(item, a->menu());
        }
    }

    // Everything in and under root: menus, captions, titles, keys, drawn texts and plots.
    void Read(QWidget* root) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : widgets) {
            AddCaption(w->windowTitle());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                AddCaption(b->text());
                if (!b->shortcut().isEmpty()) Keys.insert(b->shortcut());
                const QKeySequence letter = QKeySequence::mnemonic(b->text());
                if (!letter.isEmpty()) Keys.insert(letter);
            }
            if (auto* l = qobject_cast<QLabel*>(w)) AddCaption(l->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) AddCaption(g->title());
            if (auto* bar = qobject_cast<QMenuBar*>(w)) {
                for (QAction* title : bar->actions()) {
                    if (!title->menu() || !title->isVisible()) continue;
                    AddCaption(title->text());
                    AddMenu(Bar.Items[Shown(title->text())], title->menu());
                    const QKeySequence letter = QKeySequence::mnemonic(title->text());
                    Keys.insert(letter);
                    if (!letter.isEmpty()) TitleLetters[letter[0].key()] = Shown(title->text());
                }
            }
            if (auto* view = qobject_cast<QChartView*>(w)) {
                QChart* chart = view->chart();
                AddCaption(chart->title());
                for (QAbstractSeries* s : chart->series()) AddCaption(s->name());
                for (QAbstractAxis* axis : chart->axes()) AddCaption(axis->titleText());
            }
        }
        for (QAction* a : root->findChildren<QAction*>()) {
            AddCaption(a->text());
            for (const QKeySequence& k : a->shortcuts()) Keys.insert(k);
        }
        SetTextWatch([this](const QString& t) { AddCaption(t); });
        (void)root->grab();
        QTest::qWait(100);
        (void)root->grab();
        SetTextWatch(nullptr);
    }
};

// The program of the current language: every kind of window opened as a user
// opens it, paused once, the measurements of an example, the settings dialog,
// the save question and the help window.
TProgram ReadProgram() {
    TProgram program;
    for (const TWindowKind& kind : WindowKinds()) {
        TTestFrame fr;
        program.Read(&fr.f);  // the title page and the menus without a child
        TMdiChild* w = kind.Open(fr.f);
        EXPECT_NE(w, nullptr) << kind.Name;
        if (!w) continue;
        SettleEvents();
        program.Read(&fr.f);
        // Paused, a workbench says so in its title.
        QTest::keyClick(fr.KeyTarget(), Qt::Key_F5);
        SettleEvents();
        program.Read(&fr.f);
        if (auto* diode = dynamic_cast<TDiodeForm*>(w)) {
            // The profiles in place of the legend, with their letters.
            diode->MenuDiagramm->trigger();
            SettleEvents();
            program.Read(&fr.f);
        }
        if (auto* hl = dynamic_cast<THalbleiterForm*>(w)) {
            hl->PaintBox1->setFocus();
            for (QAction* item : hl->Mouse->DotierungPopup->actions()) {
                const QKeySequence letter = QKeySequence::mnemonic(item->text());
                if (!letter.isEmpty()) program.DopingLetters.insert(letter[0].key());
                program.AddCaption(item->text());
            }
        }
    }
    {
        // The examples, each with its measurements, which carry its name, and its band
        // diagram, which shows the signs of ionised dopants.
        TTestFrame probe;
        const qsizetype examples = probe.f.Beispiele1->actions().size();
        EXPECT_GT(examples, 0);
        for (qsizetype i = 0; i < examples; ++i) {
            TTestFrame fr;
            fr.f.Beispiele1->actions().at(i)->trigger();
            SettleEvents();
            auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
            if (!hl) continue;
            hl->MesswerteItem->trigger();
            SettleEvents();
            program.Read(&fr.f);
            fr.f.MdiArea->setActiveSubWindow(SubOf(hl));
            hl->BaendermodellItem->trigger();
            SettleEvents();
            program.Read(&fr.f);
        }
    }
    {
        THLOptionsForm options;
        options.show();
        program.Read(&options);
    }
    {
        // The real question, read while it is open and then cancelled.
        SetSaveQuestionAnswer(nullptr);
        QTimer::singleShot(0, [&program] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                program.Read(box);
                box->reject();
            }
        });
        (void)AskToSave(nullptr, QStringLiteral("x"));
        SetSaveQuestionAnswer([](const QString&) { return TSaveAnswer::Discard; });
    }
    {
        THelpWindow help;
        help.setAttribute(Qt::WA_DeleteOnClose, false);
        help.show();
        program.Read(&help);
    }
    return program;
}

QString Page(const QString& lang, const char* name) {
    QFile f(QStringLiteral(":/help/%1/%2.html").arg(lang, QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PlainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// The quotation marks around the program's captions: German „…“, English "…" or “…”.
// Other quotations (a student's words, a term) take the single marks.
struct TQuotes {
    QString Open, Close;
};
std::vector<TQuotes> CaptionQuotes(const QString& lang) {
    if (lang == QLatin1String("de")) return {{QStringLiteral("„"), QStringLiteral("“")}};
    return {{QStringLiteral("\""), QStringLiteral("\"")}, {QStringLiteral("“"), QStringLiteral("”")}};
}

// The quoted captions of a text, in order.
std::vector<QString> Quoted(const QString& text, const QString& lang) {
    std::vector<QString> out;
    for (const TQuotes& q : CaptionQuotes(lang)) {
        const QRegularExpression re(QRegularExpression::escape(q.Open) + QStringLiteral("([^\"“”„]+)") +
                                    QRegularExpression::escape(q.Close));
        for (auto it = re.globalMatch(text); it.hasNext();) out.push_back(it.next().captured(1).simplified());
    }
    return out;
}

QString Unquoted(QString item, const QString& lang) {
    item = item.trimmed();
    for (const TQuotes& q : CaptionQuotes(lang))
        if (item.startsWith(q.Open) && item.endsWith(q.Close) && item.size() > 1)
            return item.mid(q.Open.size(), item.size() - q.Open.size() - q.Close.size()).simplified();
    return item.simplified();
}

// Every "A ▸ B ▸ C" of a text resolved against the menus: a failure for each step
// the program does not have. The first step is the word (or the caption in
// quotation marks) before the first arrow; each next one is quoted, or the longest
// item of its menu that the text goes on with.
void CheckMenuPaths(const QString& text, const QString& lang, const TMenuNode& bar, const char* page, int& paths) {
    static const QString arrow = QStringLiteral(" ▸ ");
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype at = flat.indexOf(arrow);
    while (at >= 0) {
        ++paths;
        const std::string where =
            std::string(page) + ": \"" + flat.mid(std::max<qsizetype>(0, at - 30), 70).toStdString() + "\"";
        const QString before = flat.left(at);
        QString title;
        for (const TQuotes& q : CaptionQuotes(lang)) {
            if (!before.endsWith(q.Close)) continue;
            const qsizetype open = before.lastIndexOf(q.Open, before.size() - q.Close.size() - 1);
            if (open >= 0) title = before.mid(open + q.Open.size(), before.size() - open - q.Open.size() - q.Close.size());
        }
        // Unquoted, the longest menu title the text before the arrow ends with.
        if (title.isEmpty())
            for (const auto& [name, sub] : bar.Items)
                if (name.size() > title.size() && before.endsWith(name) &&
                    (before.size() == name.size() || !before.at(before.size() - name.size() - 1).isLetterOrNumber()))
                    title = name;
        if (title.isEmpty())
            title = QRegularExpression(QStringLiteral("([\\w-]+)$"), QRegularExpression::UseUnicodePropertiesOption)
                        .match(before)
                        .captured(1);
        const auto it = bar.Items.find(title.simplified());
        if (it == bar.Items.end()) {
            ADD_FAILURE() << where << ": the program has no menu \"" << title.toStdString() << "\"";
            at = flat.indexOf(arrow, at + arrow.size());
            continue;
        }
        const TMenuNode* node = &it->second;
        qsizetype pos = at + arrow.size();
        for (;;) {
            const QString rest = flat.mid(pos);
            qsizetype length = 0;
            QString item;
            bool quoted = false;
            for (const TQuotes& q : CaptionQuotes(lang)) {
                if (!rest.startsWith(q.Open)) continue;
                const qsizetype close = rest.indexOf(q.Close, q.Open.size());
                if (close < 0) continue;
                item = rest.mid(q.Open.size(), close - q.Open.size()).simplified();
                length = close + q.Close.size();
                quoted = true;
            }
            if (!quoted) {
                for (const auto& [name, sub] : node->Items) {
                    if (!rest.startsWith(name) || name.size() <= item.size()) continue;
                    const QChar after = name.size() < rest.size() ? rest.at(name.size()) : QChar(' ');
                    if (after.isLetterOrNumber()) continue;
                    item = name;
                    length = name.size();
                }
            }
            const auto next = node->Items.find(item);
            if (item.isEmpty() || next == node->Items.end()) {
                ADD_FAILURE() << where << ": the program has no such menu item \""
                              << (item.isEmpty() ? rest.left(25) : item).toStdString() << "\"";
                break;
            }
            pos += length;
            if (!flat.mid(pos).startsWith(arrow)) break;
            node = &next->second;
            pos += arrow.size();
        }
        at = flat.indexOf(arrow, pos);
    }
}

// The key names of each language, as its pages and keyboards write them, to Qt's.
QString KeyName(const QString& name, const QString& lang) {
    static const std::map<QString, QString> arrows = {
        {QStringLiteral("←"), QStringLiteral("Left")}, {QStringLiteral("→"), QStringLiteral("Right")},
        {QStringLiteral("↑"), QStringLiteral("Up")},   {QStringLiteral("↓"), QStringLiteral("Down")},
        {QStringLiteral("+"), QStringLiteral("+")},    {QStringLiteral("-"), QStringLiteral("-")},
    };
    static const std::map<QString, QString> german = {
        {QStringLiteral("Strg"), QStringLiteral("Ctrl")},       {QStringLiteral("Umschalt"), QStringLiteral("Shift")},
        {QStringLiteral("Eingabe"), QStringLiteral("Return")},  {QStringLiteral("Leertaste"), QStringLiteral("Space")},
        {QStringLiteral("Bild↑"), QStringLiteral("PgUp")},      {QStringLiteral("Bild↓"), QStringLiteral("PgDown")},
        {QStringLiteral("Pos1"), QStringLiteral("Home")},       {QStringLiteral("Ende"), QStringLiteral("End")},
        {QStringLiteral("Menü"), QStringLiteral("Menu")},       {QStringLiteral("Entf"), QStringLiteral("Del")},
        {QStringLiteral("Esc"), QStringLiteral("Esc")},
    };
    static const std::map<QString, QString> english = {
        {QStringLiteral("Ctrl"), QStringLiteral("Ctrl")},    {QStringLiteral("Shift"), QStringLiteral("Shift")},
        {QStringLiteral("Enter"), QStringLiteral("Return")}, {QStringLiteral("Space"), QStringLiteral("Space")},
        {QStringLiteral("PgUp"), QStringLiteral("PgUp")},    {QStringLiteral("PgDn"), QStringLiteral("PgDown")},
        {QStringLiteral("Home"), QStringLiteral("Home")},    {QStringLiteral("End"), QStringLiteral("End")},
        {QStringLiteral("Menu"), QStringLiteral("Menu")},    {QStringLiteral("Del"), QStringLiteral("Del")},
        {QStringLiteral("Esc"), QStringLiteral("Esc")},
    };
    if (const auto it = arrows.find(name); it != arrows.end()) return it->second;
    if (name == QLatin1String("Super")) return QStringLiteral("Meta");
    const auto& own = lang == QLatin1String("de") ? german : english;
    if (const auto it = own.find(name); it != own.end()) return it->second;
    // Names both write alike: Alt, Tab, Pause, letters and function keys.
    static const QRegularExpression same(QStringLiteral("^(Alt|Tab|Pause|[A-Z0-9]|F[0-9]{1,2})$"));
    return same.match(name).hasMatch() ? name : QString();
}

// The keys a page names: runs of <kbd> joined by "+", each with what stands right
// after it (to tell "Alt+M, S" and "Shift+arrow" apart).
struct TPageKey {
    QStringList Names;
    QString After;
};
std::vector<TPageKey> PageKeys(const QString& html) {
    std::vector<TPageKey> out;
    static const QRegularExpression run(QStringLiteral("<kbd>([^<]*)</kbd>((?:\\+<kbd>[^<]*</kbd>)*)"));
    static const QRegularExpression piece(QStringLiteral("<kbd>([^<]*)</kbd>"));
    for (auto it = run.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        TPageKey key;
        // "Ctrl+F4" in one <kbd>, or "Ctrl" and "+" in two; "+" alone is a key of its own.
        const QString first = m.captured(1);
        key.Names = first == QLatin1String("+") ? QStringList{first} : first.split(QLatin1Char('+'));
        for (auto more = piece.globalMatch(m.captured(2)); more.hasNext();) key.Names << more.next().captured(1);
        key.After = html.mid(m.capturedEnd(), 20);
        out.push_back(key);
    }
    return out;
}

// Keys the platform's widgets take without the program naming them: moving the
// focus, pressing the focused button, moving a slider, closing the frame, a
// context menu, and the keys of the desktop.
bool PlatformKey(const QKeySequence& k) {
    static const std::set<QKeySequence> keys = {
        QKeySequence(Qt::Key_Tab),   QKeySequence(Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::Key_Space),
        QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Left),            QKeySequence(Qt::Key_Right),
        QKeySequence(Qt::Key_Up),    QKeySequence(Qt::Key_Down),            QKeySequence(Qt::Key_PageUp),
        QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Home),         QKeySequence(Qt::Key_End),
        QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::Key_Menu),     QKeySequence(Qt::META | Qt::ALT | Qt::Key_S),
    };
    return keys.count(k) > 0;
}

void CheckKeys(const QString& html, const QString& lang, const TProgram& program, const char* page, int& keys) {
    for (const TPageKey& key : PageKeys(html)) {
        ++keys;
        const std::string where = std::string(page) + ": <kbd>" + key.Names.join(QLatin1Char('+')).toStdString();
        QStringList qt;
        for (const QString& name : key.Names) {
            const QString n = KeyName(name, lang);
            EXPECT_FALSE(n.isEmpty()) << where << ": \"" << name.toStdString() << "\" is no key name of this language";
            qt << n;
        }
        if (qt.contains(QString())) continue;
        // A modifier alone is pressed with a key the text names ("Alt+letter", "Shift+arrow").
        static const QStringList modifiers = {QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("Alt")};
        if (qt.size() == 1 && modifiers.contains(qt.first())) continue;
        const QKeySequence sequence(qt.join(QLatin1Char('+')), QKeySequence::PortableText);
        if (sequence.isEmpty()) {
            ADD_FAILURE() << where << ": no key";
            continue;
        }
        // A letter alone is checked by CheckLetters.
        if (qt.size() == 1 && qt.first().size() == 1 && qt.first().at(0).isLetter()) continue;
        EXPECT_TRUE(program.Keys.count(sequence) || PlatformKey(sequence))
            << where << ": the program has no such key";
    }
}

// Single letters: after "<kbd>Alt+X</kbd>, " the letter of an item of the menu
// that Alt+X opens; alone, a doping key of the crystal picture.
void CheckLetters(const QString& html, const TProgram& program, const char* page) {
    static const QRegularExpression letter(QStringLiteral("(<kbd>Alt\\+([A-Z])</kbd>, )?<kbd>([A-Z])</kbd>"));
    for (auto it = letter.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // "Super+Alt+S" and the like are whole keys, checked with the others.
        if (m.capturedStart() > 0 && html.at(m.capturedStart() - 1) == QLatin1Char('+')) continue;
        if (html.mid(m.capturedEnd(), 1) == QLatin1String("+")) continue;
        const int key = m.captured(3).at(0).unicode();
        if (m.captured(2).isEmpty()) {
            EXPECT_TRUE(program.DopingLetters.count(key))
                << page << ": <kbd>" << m.captured(3).toStdString() << "</kbd> is no doping key of the crystal picture";
            continue;
        }
        const auto title = program.TitleLetters.find(m.captured(2).at(0).unicode());
        if (title == program.TitleLetters.end()) {
            ADD_FAILURE() << page << ": no menu opens with Alt+" << m.captured(2).toStdString();
            continue;
        }
        EXPECT_TRUE(program.Bar.Items.at(title->second).Letters.count(key))
            << page << ": the menu \"" << title->second.toStdString() << "\" has no item with the letter "
            << m.captured(3).toStdString();
    }
}

class HelpMatchesProgram : public TLanguageFixture {};

TEST_F(HelpMatchesProgram, EveryMenuPathKeyAndQuotedCaptionOfEveryPageIsOneTheProgramHas) {
    for (const TLanguage& language : {TLanguage::German, TLanguage::English}) {
        SetLanguage(language);
        const QString lang = language.Code();
        SCOPED_TRACE(lang.toStdString());
        const TProgram program = ReadProgram();
        ASSERT_FALSE(program.Bar.Items.empty());
        ASSERT_EQ(program.DopingLetters.size(), 3u);
        int paths = 0, keys = 0, quotes = 0;
        for (const THelpPage& p : HelpPages()) {
            const QString html = Page(lang, p.Name);
            ASSERT_FALSE(html.isEmpty()) << p.Name;
            const QString text = PlainText(html);
            CheckMenuPaths(text, lang, program.Bar, p.Name, paths);
            CheckKeys(html, lang, program, p.Name, keys);
            CheckLetters(html, program, p.Name);
            for (const QString& quote : Quoted(text, lang)) {
                if (quote.contains(QStringLiteral(" ▸ "))) continue;  // a menu path, checked above
                ++quotes;
                EXPECT_TRUE(program.Captions.count(quote))
                    << p.Name << ": the program shows no \"" << quote.toStdString()
                    << "\" (quotation marks of this kind are for captions; other quotations take single ones)";
            }
        }
        // The pages were read, not skipped by a changed pattern.
        EXPECT_GT(paths, 0);
        EXPECT_GT(keys, 0);
        EXPECT_GT(quotes, 0);
    }
}

}  // namespace
}  // namespace trelvano
