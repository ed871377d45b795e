// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "OwnerCallbacks.h"

namespace trelvano {
namespace {

struct TSource {
    QByteArray Context;
    QByteArray Text;
};

// Every text Tr has given out, in any language, with where it came from.
QHash<QString, TSource>& Given() {
    static QHash<QString, TSource> given;
    return given;
}

TLanguage g_language;

// Qt sends QEvent::LanguageChange to every widget when a translator comes or
// goes; each window relabels itself and everything in it once, and repaints,
// since its pictures may hold words.
class TRelabeller : public QObject {
public:
    using QObject::QObject;
    TOwnerCallbacks Changed;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::LanguageChange && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow()) {
                Relabel(w);
                for (QWidget* c : w->findChildren<QWidget*>()) c->update();
            }
        }
        return false;
    }
};
TRelabeller* g_relabeller = nullptr;
// The window relabels arrive while the translators change; what owners do after
// waits until they are all done.
void RunChanged() {
    if (!g_relabeller) return;
    g_relabeller->Changed.Run();
}
// The translators installed now: the program's catalogue and Qt's own for its
// standard dialogs. Each language's are loaded once, at its first use.
QTranslator* g_program = nullptr;
QTranslator* g_qt = nullptr;

QString CatalogueOf(const QString& code) { return QStringLiteral(":/i18n/trelvano_%1.qm").arg(code); }

QTranslator* ProgramTranslator(const TLanguage& language) {
    static std::map<QString, QTranslator*> loaded;
    QTranslator*& t = loaded[language.Code()];
    if (!t) {
        t = new QTranslator(QCoreApplication::instance());
        (void)t->load(CatalogueOf(language.Code()));
    }
    return t;
}
// Qt's catalogues speak English without one.
QTranslator* QtTranslator(const TLanguage& language) {
    static std::map<QString, QTranslator*> loaded;
    QTranslator*& t = loaded[language.Code()];
    if (!t) {
        t = new QTranslator(QCoreApplication::instance());
        (void)t->load(QLocale(language.Code()), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return t;
}

QString Again(const QString& text) {
    const auto it = Given().constFind(text);
    if (it == Given().constEnd()) return text;
    // A copy: Tr writes the entry anew, which would free the texts it points into.
    const TSource source = *it;
    return Tr(source.Context.constData(), source.Text.constData());
}

QSettings Settings() { return QSettings(QStringLiteral("trelvano"), QStringLiteral("trelvano")); }
const QString kLanguageKey = QStringLiteral("language");

// The German name a catalogue gives the language it holds.
const char* const kLanguageName = QT_TRANSLATE_NOOP("LanguageMenu", "&Deutsch");

// Qt's own window menu of a child window does not follow a change of language;
// its items, in Qt's order, are relabelled from Qt's catalogue.
void RelabelSystemMenu(QMdiSubWindow* sub) {
    static const char* const kItems[] = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Stay on &Top",
                                         "&Close"};
    QMenu* menu = sub->systemMenu();
    if (!menu) return;
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items.append(a);
    if (items.size() != int(std::size(kItems))) return;
    for (int i = 0; i < items.size(); ++i) items[i]->setText(QCoreApplication::translate("QMdiSubWindow", kItems[i]));
}

}  // namespace

QString Tr(const char* context, const char* source) {
    const QString text = QCoreApplication::translate(context, source);
    Given().insert(text, TSource{context, source});
    Given().insert(QString::fromUtf8(source), TSource{context, source});
    return text;
}

QString Tr(const char* context, const char* plural, const char* singular, int n) {
    if (CurrentLanguage() == TLanguage::German)
        return QString::fromUtf8(n == 1 ? singular : plural).replace(QLatin1String("%n"), QString::number(n));
    return QCoreApplication::translate(context, plural, singular, n);
}

std::optional<QString> SourceOf(const QString& text) {
    const auto it = Given().constFind(text);
    if (it == Given().constEnd()) return std::nullopt;
    return QString::fromUtf8(it->Text);
}

void PrintTo(const TLanguage& language, std::ostream* os) { *os << language.Code().toStdString(); }

std::vector<TLanguage> Languages() {
    std::vector<TLanguage> all{TLanguage::German};
    const QStringList catalogues =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("trelvano_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : catalogues) {
        const TLanguage l(file.mid(9, file.size() - 9 - 3));
        if (!l.Code().isEmpty() && l != TLanguage::German) all.push_back(l);
    }
    return all;
}

std::optional<TLanguage> LanguageOfCode(const QString& code) {
    for (const TLanguage& l : Languages())
        if (l.Code() == code) return l;
    return std::nullopt;
}

QString LanguageName(const TLanguage& language) {
    if (language == TLanguage::German) return QString::fromUtf8(kLanguageName);
    const QString name = ProgramTranslator(language)->translate("LanguageMenu", kLanguageName);
    return name.isEmpty() ? language.Code() : name;
}

TLanguage LanguageForLocale(const QLocale& locale) {
    if (locale.language() == QLocale::German || locale.language() == QLocale::C) return TLanguage::German;
    // "pt_BR" before "pt".
    const QString name = locale.name();
    for (const QString& code : {name, name.section(QLatin1Char('_'), 0, 0)})
        if (auto l = LanguageOfCode(code)) return *l;
    return TLanguage::English;
}

std::optional<TLanguage> TakeLanguageArgument(QStringList& arguments) {
    std::optional<TLanguage> found;
    // A language the program does not have gets English, as from the system.
    auto language = [](const QString& code) { return LanguageOfCode(code).value_or(TLanguage::English); };
    for (int i = 1; i < arguments.size();) {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1String("--lang="))) {
            found = language(a.mid(7));
            arguments.removeAt(i);
        } else if (a == QLatin1String("--lang")) {
            if (i + 1 < arguments.size()) {
                found = language(arguments[i + 1]);
                arguments.remove(i, 2);
            } else {
                arguments.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    return found;
}

TLanguage StartLanguage(QStringList& arguments) {
    if (auto l = TakeLanguageArgument(arguments)) return *l;
    if (auto l = RememberedLanguage()) return *l;
    return LanguageForLocale(QLocale::system());
}

void SetLanguage(TLanguage language) {
    g_language = language;
    // Numbers and dates on screen follow the language; files write their own fixed
    // format. A system that speaks the language keeps its country's conventions
    // (en_GB dates stay day first); others get British English, as the texts are.
    const QLocale own(language.Code());
    QLocale::setDefault(QLocale::system().language() == own.language() ? QLocale::system()
                        : own.language() == QLocale::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                             : own);
    if (!g_relabeller) {
        g_relabeller = new TRelabeller(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_relabeller);
    }
    // Removing and installing each send QEvent::LanguageChange to every widget.
    if (g_program) QCoreApplication::removeTranslator(g_program);
    if (g_qt) QCoreApplication::removeTranslator(g_qt);
    g_program = language == TLanguage::German ? nullptr : ProgramTranslator(language);
    g_qt = language == TLanguage::English ? nullptr : QtTranslator(language);
    if (g_program) QCoreApplication::installTranslator(g_program);
    if (g_qt) QCoreApplication::installTranslator(g_qt);
    RunChanged();
}

void OnLanguageChange(QObject* owner, std::function<void()> changed) {
    if (!g_relabeller) return;
    g_relabeller->Changed.Add(owner, std::move(changed));
}

TLanguage CurrentLanguage() { return g_language; }

void RememberLanguage(TLanguage language) { Settings().setValue(kLanguageKey, language.Code()); }

std::optional<TLanguage> RememberedLanguage() { return LanguageOfCode(Settings().value(kLanguageKey).toString()); }

void Relabel(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->windowTitle().isEmpty()) w->setWindowTitle(Again(w->windowTitle()));
        if (!w->toolTip().isEmpty()) w->setToolTip(Again(w->toolTip()));
        if (!w->accessibleName().isEmpty()) w->setAccessibleName(Again(w->accessibleName()));
        if (!w->accessibleDescription().isEmpty()) w->setAccessibleDescription(Again(w->accessibleDescription()));
        if (auto* r = dynamic_cast<IRelabelled*>(w)) {
            r->Relabel(Again);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(Again(b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString was = l->text(), now = Again(was);
            if (now != was) {
                // A label sized to its text (MakeLabel) follows the new text's width.
                const bool fitted = l->width() == l->fontMetrics().horizontalAdvance(was) + 2;
                l->setText(now);
                if (fitted) l->resize(l->fontMetrics().horizontalAdvance(now) + 2, l->height());
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(Again(g->title()));
        } else if (auto* m = qobject_cast<QMenu*>(w)) {
            m->setTitle(Again(m->title()));
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) RelabelSystemMenu(sub);
        for (QAction* a : w->actions()) {
            a->setText(Again(a->text()));
            if (auto* m = a->menu()) m->setTitle(Again(m->title()));
        }
    }
    for (QAction* a : root->findChildren<QAction*>()) a->setText(Again(a->text()));
    for (QMenu* m : root->findChildren<QMenu*>()) m->setTitle(Again(m->title()));
}

}  // namespace trelvano
