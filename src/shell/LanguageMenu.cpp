// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "Handler.h"
#include "Language.h"

namespace trelvano {

QMenu* AddLanguageMenu(QMenu* parent) {
    QMenu* menu = parent->addMenu(Tr("LanguageMenu", "&Sprache"));
    menu->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(menu);
    // Not translated: a reader who cannot read the current language still finds
    // their own.
    for (const TLanguage& language : Languages()) {
        QAction* item = menu->addAction(LanguageName(language));
        item->setCheckable(true);
        group->addAction(item);
        const TLanguage l = language;
        QObject::connect(item, &QAction::triggered, menu, [l] {
            Guarded([l] {
                RememberLanguage(l);
                if (l != CurrentLanguage()) SetLanguage(l);
            });
        });
        QObject::connect(menu, &QMenu::aboutToShow, item, [item, l] { item->setChecked(l == CurrentLanguage()); });
        item->setChecked(l == CurrentLanguage());
    }
    return menu;
}

}  // namespace trelvano
