// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program in English beside German: the language a start chooses, the
// catalogue covering every text a window shows or draws, and the switch at run
// time relabelling open windows. Every other test runs in German.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <set>

#include "Canvas.h"
#include "Controls.h"
#include "HLOptions.h"
#include "Handler.h"
#include "Language.h"
#include "LanguageFixture.h"
#include "MouseEditing.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// Words that are the same in both languages.
const std::set<QString> kSameInBoth = {
    QStringLiteral("Trelvano"), QStringLiteral("Diode"),  QStringLiteral("&Diode"),   QStringLiteral("D&iode"), QStringLiteral("Transistor"),
    QStringLiteral("&Transistor"), QStringLiteral("Zoom:"), QStringLiteral("&Zoom"), QStringLiteral("Emitter"),
    QStringLiteral("&Start!"), QStringLiteral("OK"), QStringLiteral("&Normal"),      QStringLiteral("ms"),       QStringLiteral("I_B"),
    QStringLiteral("I_C"),      QStringLiteral("I_f/A"),  QStringLiteral("I_f/mA"),  QStringLiteral("I_r/µA"),
    // The frame's caption with a maximized child's.
    QStringLiteral("Trelvano - [Diode]"), QStringLiteral("Trelvano - [Transistor]"),
    // Screen-reader names.
    QStringLiteral("Zoom"), QStringLiteral("Start!"), QStringLiteral("Plus"), QStringLiteral("Minus"),
    // Each language is named in itself.
    QStringLiteral("&Deutsch"), QStringLiteral("&English"),
};

// A text that says something in a language: three letters or more in a row
// (numbers, signs, units and single symbols are the same everywhere).
bool HasWord(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isLetter() ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

using Texts = std::multiset<QString>;

// What the frame and everything in it shows as text: widget texts, window titles,
// tool tips, actions and menus (the merged menus of the active child included).
Texts ShownTexts(QWidget* root) {
    Texts texts;
    auto add = [&](const QString& t) {
        if (!t.isEmpty()) texts.insert(t);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        add(w->windowTitle());
        add(w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
        if (auto* m = qobject_cast<QMenu*>(w)) add(m->title());
    }
    for (QAction* a : root->findChildren<QAction*>()) {
        add(a->text());
        add(a->toolTip() == QString(a->text()).remove(QLatin1Char('&')) ? QString() : a->toolTip());
    }
    return texts;
}

// Every text drawn on a canvas while the window paints itself and runs a moment.
Texts DrawnTexts(QWidget* w) {
    Texts texts;
    SetTextWatch([&](const QString& t) { texts.insert(t); });
    (void)w->grab();
    QTest::qWait(150);
    (void)w->grab();
    SetTextWatch(nullptr);
    return texts;
}

// What one set holds more often than the other, for the failure message.
std::string Difference(const Texts& a, const Texts& b) {
    std::string out;
    for (auto t = a.begin(); t != a.end(); t = a.upper_bound(*t))
        if (a.count(*t) > b.count(*t)) out += " +\"" + t->toStdString() + "\"";
    for (auto t = b.begin(); t != b.end(); t = b.upper_bound(*t))
        if (b.count(*t) > a.count(*t)) out += " -\"" + t->toStdString() + "\"";
    return out;
}

// What a screen reader is told of the frame and everything in it: the names and
// descriptions given, and what each picture shows in words, asked anew.
struct TReaderTexts {
    Texts Given;
    std::vector<QString> Pictures;
};
TReaderTexts ReaderTexts(QWidget* root) {
    TReaderTexts texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        for (const QString& t : {w->accessibleName(), w->accessibleDescription()})
            if (!t.isEmpty()) texts.Given.insert(t);
        if (auto* box = dynamic_cast<TPaintBox*>(w); box && box->Describe) texts.Pictures.push_back(box->Description());
    }
    return texts;
}
// A picture's words without its numbers, which change as the simulation runs.
QString WithoutNumbers(QString text) { return text.remove(QRegularExpression(QStringLiteral("[0-9]+"))); }

struct TKindTexts {
    Texts Shown, Drawn;
};

// Some labels are set as their window paints (the poles of the voltage): a
// window is read once it has painted.
void Painted(QWidget* w) {
    SettleEvents();
    (void)w->grab();
}

TKindTexts OpenAndRead(const TWindowKind& kind) {
    TTestFrame fr;
    TMdiChild* w = kind.Open(fr.f);
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    Painted(w);
    return {ShownTexts(&fr.f), DrawnTexts(w)};
}

class LanguageTest : public TLanguageFixture {};

// Runs check on every window kind, each opened in a frame of its own, in German and in English.
void ForEachKindInBothLanguages(const std::function<void(TLanguage, TTestFrame&)>& check) {
    for (const TLanguage& language : {TLanguage::German, TLanguage::English}) {
        SetLanguage(language);
        SCOPED_TRACE(language.Code().toStdString());
        for (const TWindowKind& kind : WindowKinds()) {
            SCOPED_TRACE(kind.Name);
            TTestFrame fr;
            ASSERT_NE(kind.Open(fr.f), nullptr);
            check(language, fr);
        }
    }
}

TEST(LanguageChoice, FollowsTheLocaleWithGermanForNoPreference) {
    const struct {
        QLocale Locale;
        TLanguage Expected;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), TLanguage::German},
        {QLocale(QLocale::German, QLocale::Austria), TLanguage::German},
        {QLocale(QLocale::German, QLocale::Switzerland), TLanguage::German},
        {QLocale::c(), TLanguage::German},
        {QLocale(QLocale::English, QLocale::UnitedStates), TLanguage::English},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), TLanguage::English},
        {QLocale(QLocale::French, QLocale::France), TLanguage::English},
        {QLocale(QLocale::Japanese, QLocale::Japan), TLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString());
        EXPECT_EQ(LanguageForLocale(c.Locale), c.Expected);
    }
}

TEST(LanguageChoice, LangArgumentIsTakenOutAndOthersStay) {
    const struct {
        QStringList Arguments;
        std::optional<TLanguage> Expected;
        QStringList Left;
    } cases[] = {
        {{"trelvano", "--lang", "en", "a.hl"}, TLanguage::English, {"trelvano", "a.hl"}},
        {{"trelvano", "a.hl", "--lang=de"}, TLanguage::German, {"trelvano", "a.hl"}},
        {{"trelvano", "--lang", "de", "--lang", "en"}, TLanguage::English, {"trelvano"}},
        {{"trelvano", "a.hl"}, std::nullopt, {"trelvano", "a.hl"}},
        // A language the program does not have: English, as from the system.
        {{"trelvano", "--lang", "fr", "b.hl"}, TLanguage::English, {"trelvano", "b.hl"}},
        {{"trelvano", "--lang=", "b.hl"}, TLanguage::English, {"trelvano", "b.hl"}},
        // Nothing after it: no choice, and no file called "--lang" either.
        {{"trelvano", "a.hl", "--lang"}, std::nullopt, {"trelvano", "a.hl"}},
        // A file really called "--lang" in the first place is the program's own name.
        {{"--lang", "en"}, std::nullopt, {"--lang", "en"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        QStringList args = c.Arguments;
        EXPECT_EQ(TakeLanguageArgument(args), c.Expected);
        EXPECT_EQ(args, c.Left);
    }
}

TEST_F(LanguageTest, ArgumentBeatsTheMenuChoiceWhichBeatsTheSystem) {
    QStringList none{"trelvano"};
    const TLanguage system = LanguageForLocale(QLocale::system());
    EXPECT_EQ(StartLanguage(none), system);
    const TLanguage other = system == TLanguage::German ? TLanguage::English : TLanguage::German;
    RememberLanguage(other);
    EXPECT_EQ(StartLanguage(none), other);
    QStringList withArgument{"trelvano", "--lang", system == TLanguage::German ? "de" : "en"};
    EXPECT_EQ(StartLanguage(withArgument), system);
}

TEST_F(LanguageTest, NoGermanInEnglishInAnyWindowKind) {
    bool drawnAnything = false;
    for (const TWindowKind& kind : WindowKinds()) {
        SCOPED_TRACE(kind.Name);
        SetLanguage(TLanguage::German);
        const TKindTexts german = OpenAndRead(kind);
        SetLanguage(TLanguage::English);
        const TKindTexts english = OpenAndRead(kind);
        ASSERT_FALSE(english.Shown.empty());
        drawnAnything |= !english.Drawn.empty();
        auto check = [&](const Texts& en, const Texts& de, const char* where) {
            for (const QString& t : en) {
                if (!HasWord(t) || kSameInBoth.count(t)) continue;
                EXPECT_EQ(de.count(t), 0u) << where << " shows German: " << t.toStdString();
                // A text looked up but not translated comes back as its German source.
                const std::optional<QString> source = SourceOf(t);
                EXPECT_FALSE(source && *source == t) << where << " untranslated: " << t.toStdString();
            }
        };
        check(english.Shown, german.Shown, "window");
        check(english.Drawn, german.Drawn, "picture");
    }
    // The seam sees the pictures' words (the crystal draws none).
    EXPECT_TRUE(drawnAnything);
}

// The words of the measurements' plot: axis titles and legend.
Texts PlotTexts(QWidget* root) {
    Texts texts;
    for (QChartView* view : root->findChildren<QChartView*>()) {
        for (QAbstractAxis* axis : view->chart()->axes()) texts.insert(axis->titleText());
        for (QAbstractSeries* series : view->chart()->series()) texts.insert(series->name());
    }
    return texts;
}

TEST_F(LanguageTest, TheMeasurementPlotFollowsTheSwitchBothWays) {
    const TWindowKind* kind = nullptr;
    for (const TWindowKind& k : WindowKinds())
        if (std::string(k.Name) == "measurements") kind = &k;
    ASSERT_NE(kind, nullptr);
    auto opened = [&](TLanguage language) {
        SetLanguage(language);
        TTestFrame fr;
        EXPECT_NE(kind->Open(fr.f), nullptr);
        return PlotTexts(&fr.f);
    };
    const Texts german = opened(TLanguage::German), english = opened(TLanguage::English);
    // Three axis titles and four legend entries: electrons, holes, current, temperature.
    ASSERT_EQ(german.size(), 7u);
    for (const QString& t : english) EXPECT_EQ(german.count(t), 0u) << t.toStdString();

    SetLanguage(TLanguage::German);
    TTestFrame fr;
    ASSERT_NE(kind->Open(fr.f), nullptr);
    SetLanguage(TLanguage::English);
    SettleEvents();
    EXPECT_TRUE(PlotTexts(&fr.f) == english) << Difference(PlotTexts(&fr.f), english);
    SetLanguage(TLanguage::German);
    SettleEvents();
    EXPECT_TRUE(PlotTexts(&fr.f) == german) << Difference(PlotTexts(&fr.f), german);
}

// Example windows are titled as the menu names them; a window opened from a
// file keeps the file's name, the rest of its title follows the language.
TEST_F(LanguageTest, ExampleAndFileWindowsAreTitledInTheLanguageShown) {
    SetLanguage(TLanguage::English);
    TTestFrame fr;
    const QList<QAction*> examples = fr.f.Beispiele1->actions();
    ASSERT_FALSE(examples.isEmpty());
    for (QAction* item : examples) {
        item->trigger();
        SettleEvents();
        ASSERT_NE(fr.Active(), nullptr);
        const QString name = QString(item->text()).remove(QLatin1Char('&'));
        EXPECT_EQ(ShownTitle(fr.Active()), QStringLiteral("Semiconductor - ") + name);
    }
    // Switched to German and back, the example windows follow.
    TMdiChild* example = fr.Active();
    SetLanguage(TLanguage::German);
    SettleEvents();
    const QString lastGerman = QString(fr.f.Beispiele1->actions().constLast()->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(ShownTitle(example), QStringLiteral("Halbleiter - ") + lastGerman);

    // A file saved in German and opened there: its name stays, "Halbleiter" goes.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Mein Kristall.hl"));
    auto* crystal = dynamic_cast<THalbleiterForm*>(example);
    ASSERT_NE(crystal, nullptr);
    crystal->Save(file);
    fr.f.OpenDialog1 = [&] { return file; };
    fr.f.Oeffnen1->trigger();
    SettleEvents();
    TMdiChild* opened = fr.Active();
    ASSERT_NE(opened, example);
    EXPECT_EQ(ShownTitle(opened), QStringLiteral("Halbleiter - Mein Kristall"));
    SetLanguage(TLanguage::English);
    SettleEvents();
    EXPECT_EQ(ShownTitle(opened), QStringLiteral("Semiconductor - Mein Kristall"));
    EXPECT_EQ(ShownTitle(example), QStringLiteral("Semiconductor - Mein Kristall"));
    // The frame's own title and its window list with them.
    EXPECT_FALSE(fr.f.windowTitle().contains(QStringLiteral("Halbleiter")));
    emit fr.f.Fenster1->aboutToShow();
    for (QAction* a : fr.f.Fenster1->actions()) EXPECT_FALSE(a->text().contains(QStringLiteral("Halbleiter")));
}

// The question before a window with edits closes, as it opens in each language.
TEST_F(LanguageTest, TheSaveQuestionSpeaksTheLanguageShown) {
    const struct {
        TLanguage Language;
        QString Text;
        QStringList Buttons;
    } cases[] = {
        {TLanguage::German, QStringLiteral("Änderungen an »Halbleiter« speichern?"),
         {QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"), QStringLiteral("Abbrechen")}},
        {TLanguage::English, QStringLiteral("Save changes to “Semiconductor”?"),
         {QStringLiteral("&Save"), QStringLiteral("&Discard"), QStringLiteral("Cancel")}},
    };
    for (const auto& c : cases) {
        SetLanguage(c.Language);
        SCOPED_TRACE(c.Language.Code().toStdString());
        TTestFrame fr;
        fr.f.NeuHalbleiter->trigger();
        SettleEvents();
        auto* w = dynamic_cast<THalbleiterForm*>(fr.Active());
        ASSERT_NE(w, nullptr);
        w->Mouse->DotierungItemClick(1);
        QString text;
        QStringList buttons;
        // The box is modal: it is read and answered from inside its own loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            box->button(QMessageBox::Cancel)->click();
        });
        SetSaveQuestionAnswer(nullptr);
        fr.f.CloseChildKey->trigger();
        SetSaveQuestionAnswer([](const QString&) { return TSaveAnswer::Discard; });
        SettleEvents();
        EXPECT_EQ(text, c.Text);
        buttons.sort();
        QStringList expected = c.Buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        // "Abbrechen" kept it.
        EXPECT_EQ(fr.Active(), w);
    }
}

// A count of one takes the singular, in German from the call, in English from the
// catalogue's plural forms.
TEST_F(LanguageTest, CountsOfOneAreSingularInBothLanguages) {
    const struct {
        TLanguage language;
        int n;
        const char* electrons;
        const char* holes;
    } cases[] = {
        {TLanguage::German, 0, "0 freie Elektronen", "0 Löcher"},  {TLanguage::German, 1, "1 freies Elektron", "1 Loch"},
        {TLanguage::German, 2, "2 freie Elektronen", "2 Löcher"},  {TLanguage::English, 0, "0 free electrons", "0 holes"},
        {TLanguage::English, 1, "1 free electron", "1 hole"},      {TLanguage::English, 2, "2 free electrons", "2 holes"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        SCOPED_TRACE(c.language.Code().toStdString() + " " + std::to_string(c.n));
        EXPECT_EQ(Tr("Carriers", "%n freie Elektronen", "%n freies Elektron", c.n), QString::fromUtf8(c.electrons));
        EXPECT_EQ(Tr("Carriers", "%n Löcher", "%n Loch", c.n), QString::fromUtf8(c.holes));
    }
    SetLanguage(TLanguage::German);
}

TEST_F(LanguageTest, ScreenReaderNamesAndDescriptionsFollowTheSwitch) {
    for (const TWindowKind& kind : WindowKinds()) {
        SCOPED_TRACE(kind.Name);
        SetLanguage(TLanguage::German);
        TTestFrame fr;
        ASSERT_NE(kind.Open(fr.f), nullptr);
        const TReaderTexts german = ReaderTexts(&fr.f);
        ASSERT_FALSE(german.Given.empty());

        SetLanguage(TLanguage::English);
        SettleEvents();
        const TReaderTexts english = ReaderTexts(&fr.f);
        for (const QString& t : english.Given) {
            if (!HasWord(t) || kSameInBoth.count(t)) continue;
            EXPECT_EQ(german.Given.count(t), 0u) << "still German: " << t.toStdString();
            const std::optional<QString> source = SourceOf(t);
            EXPECT_FALSE(source && *source == t) << "untranslated: " << t.toStdString();
        }
        ASSERT_EQ(english.Pictures.size(), german.Pictures.size());
        for (std::size_t i = 0; i < english.Pictures.size(); ++i)
            EXPECT_NE(WithoutNumbers(english.Pictures[i]), WithoutNumbers(german.Pictures[i]))
                << "picture still described in German: " << english.Pictures[i].toStdString();

        SetLanguage(TLanguage::German);
        SettleEvents();
        const TReaderTexts back = ReaderTexts(&fr.f);
        EXPECT_TRUE(back.Given == german.Given) << Difference(back.Given, german.Given);
        ASSERT_EQ(back.Pictures.size(), german.Pictures.size());
        for (std::size_t i = 0; i < back.Pictures.size(); ++i)
            EXPECT_NE(WithoutNumbers(back.Pictures[i]), WithoutNumbers(english.Pictures[i]))
                << "picture still described in English: " << back.Pictures[i].toStdString();
    }
}

TEST_F(LanguageTest, SettingsDialogAndErrorsAreEnglish) {
    SetLanguage(TLanguage::German);
    const Texts german = [] {
        THLOptionsForm d;
        return ShownTexts(&d);
    }();
    SetLanguage(TLanguage::English);
    THLOptionsForm d;
    for (const QString& t : ShownTexts(&d)) {
        if (!HasWord(t) || kSameInBoth.count(t)) continue;
        EXPECT_EQ(german.count(t), 0u) << t.toStdString();
    }
    EXPECT_EQ(DisplayedError(QStringLiteral("Kann Datei /tmp/x.hl nicht öffnen")),
              QStringLiteral("Cannot open file /tmp/x.hl"));
    EXPECT_EQ(DisplayedError(QStringLiteral("HL.Load: Version 0x0201 wird nicht unterstützt.")),
              QStringLiteral("HL.Load: version 0x0201 is not supported."));
    EXPECT_EQ(DisplayedError(QStringLiteral("Division durch Null")), QStringLiteral("Division by zero"));
    // A message the table does not know is shown as it came.
    EXPECT_EQ(DisplayedError(QStringLiteral("Etwas anderes")), QStringLiteral("Etwas anderes"));
    SetLanguage(TLanguage::German);
    EXPECT_EQ(DisplayedError(QStringLiteral("Kann Datei /tmp/x.hl nicht öffnen")),
              QStringLiteral("Kann Datei /tmp/x.hl nicht öffnen"));
}

TEST_F(LanguageTest, SwitchRelabelsAnOpenWindowOfEveryKindAsIfOpenedInTheNewLanguage) {
    for (const TWindowKind& kind : WindowKinds()) {
        SCOPED_TRACE(kind.Name);
        SetLanguage(TLanguage::English);
        const TKindTexts english = OpenAndRead(kind);
        SetLanguage(TLanguage::German);
        TTestFrame fr;
        TMdiChild* w = kind.Open(fr.f);
        ASSERT_NE(w, nullptr);
        Painted(w);
        const Texts german = ShownTexts(&fr.f);
        const Texts germanDrawn = DrawnTexts(w);

        SetLanguage(TLanguage::English);
        SettleEvents();
        const Texts relabelled = ShownTexts(&fr.f);
        EXPECT_TRUE(relabelled == english.Shown) << Difference(relabelled, english.Shown);
        for (const QString& t : DrawnTexts(w))
            EXPECT_TRUE(english.Drawn.count(t) || !germanDrawn.count(t)) << "still drawn: " << t.toStdString();

        SetLanguage(TLanguage::German);
        SettleEvents();
        const Texts back = ShownTexts(&fr.f);
        EXPECT_TRUE(back == german) << Difference(back, german);
    }
}

TEST_F(LanguageTest, LanguageMenuSwitchesAndRemembers) {
    TTestFrame fr;
    QMenu* menu = fr.f.findChild<QMenu*>(QStringLiteral("LanguageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Sprache"));
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    SettleEvents();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(RememberedLanguage(), TLanguage::English);
    EXPECT_EQ(menu->title(), QStringLiteral("&Language"));
    EXPECT_EQ(fr.f.Datei1->title(), QStringLiteral("&File"));
    // Numbers on screen follow the language.
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0.5"));
    menu->actions()[0]->trigger();
    SettleEvents();
    EXPECT_EQ(CurrentLanguage(), TLanguage::German);
    EXPECT_EQ(RememberedLanguage(), TLanguage::German);
    EXPECT_EQ(fr.f.Datei1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0,5"));
}

// In English every label holds its text; in both languages every menu title and
// every menu item has a letter of its own at its level.
TEST_F(LanguageTest, EnglishLabelsFitAndMenuLettersAreUnique) {
    auto checkMenu = [&](const QList<QAction*>& items, const QString& what) {
        std::map<int, QString> letters;
        for (QAction* a : items) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
            const QKeySequence m = QKeySequence::mnemonic(a->text());
            if (m.isEmpty()) {
                ADD_FAILURE() << what.toStdString() << ": no letter in " << a->text().toStdString();
                continue;
            }
            const int key = m[0].key();
            EXPECT_FALSE(letters.count(key)) << what.toStdString() << ": " << a->text().toStdString() << " and "
                                            << letters[key].toStdString();
            letters[key] = a->text();
        }
    };
    auto checkFits = [](QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            QString text;
            int room = w->width();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
            } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
                text = c->text();
                room -= c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c);
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                text = b->text();
                room -= b->icon().isNull() ? 0 : b->iconSize().width();
            }
            text.remove(QLatin1Char('&'));
            if (text.isEmpty() || text.contains(QLatin1Char('\n'))) continue;
            EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
            // Nor does a control beside a label cover its text.
            if (!qobject_cast<QLabel*>(w) || !HasWord(text)) continue;
            const QRect inked(w->pos(), QSize(w->fontMetrics().horizontalAdvance(text), w->height()));
            for (QWidget* s : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (s != w && s->isVisible() && !qobject_cast<QLabel*>(s))
                    EXPECT_FALSE(s->geometry().intersects(inked)) << text.toStdString() << " under a control";
        }
    };
    ForEachKindInBothLanguages([&](TLanguage language, TTestFrame& fr) {
        checkMenu(fr.f.menuBar()->actions(), QStringLiteral("menu bar"));
        for (QMenu* m : fr.f.findChildren<QMenu*>()) {
            // Qt's own window menu of a child: its German catalogue gives "M&inimieren"
            // and "Schl&ießen" one letter.
            if (m->title().isEmpty() && language == TLanguage::German) continue;
            emit m->aboutToShow();
            checkMenu(m->actions(), m->title());
        }
        if (language == TLanguage::English) checkFits(&fr.f);
    });
    THLOptionsForm d;
    d.show();
    checkFits(&d);
}

// Alt and a menu's letter open that menu in every kind of window, in both
// languages: no button of the window takes the letter first.
TEST_F(LanguageTest, AltAndAMenusLetterOpenItInEveryWindowKind) {
    ForEachKindInBothLanguages([&](TLanguage, TTestFrame& fr) {
        for (QAction* title : fr.f.menuBar()->actions()) {
            if (!title->isVisible() || !title->menu()) continue;
            SCOPED_TRACE(title->text().toStdString());
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            ASSERT_FALSE(letter.isEmpty());
            QTest::keyClick(fr.KeyTarget(), letter[0].key(), Qt::AltModifier);
            SettleEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), title->menu());
            fr.ClosePopup();
        }
    });
}

// The doping keys are the letters of the doping menu in the language shown.
TEST_F(LanguageTest, DopingKeysFollowTheDopingMenusLetters) {
    for (const TLanguage& language : {TLanguage::German, TLanguage::English}) {
        SetLanguage(language);
        SCOPED_TRACE(language.Code().toStdString());
        TTestFrame fr;
        fr.f.NeuHalbleiter->trigger();
        SettleEvents();
        auto* w = dynamic_cast<THalbleiterForm*>(fr.Active());
        ASSERT_NE(w, nullptr);
        w->PaintBox1->setFocus();
        QTest::keyClick(w->PaintBox1, Qt::Key_Up);  // shows the keyboard cursor
        TAtom& atom = w->Gitter->GetAtom(w->Mouse->KeyX, w->Mouse->KeyY);
        std::set<int> keys;
        for (QAction* item : w->Mouse->DotierungPopup->actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            ASSERT_FALSE(letter.isEmpty()) << item->text().toStdString();
            keys.insert(letter[0].key());
            // From another doping first, so that the key is seen to set its own.
            atom.Dotierung = item->data().toInt() == 1 ? -1 : 1;
            QTest::keyClick(w->PaintBox1, letter[0].key());
            EXPECT_EQ(atom.Dotierung, item->data().toInt()) << item->text().toStdString();
        }
        EXPECT_EQ(keys.size(), 3u);
        // A letter of the other language's menu dopes nothing here.
        const int other = language == TLanguage::German ? Qt::Key_N : Qt::Key_K;
        atom.Dotierung = 1;
        QTest::keyClick(w->PaintBox1, other);
        EXPECT_EQ(atom.Dotierung, 1);
    }
}

}  // namespace
}  // namespace trelvano
