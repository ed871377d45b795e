// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <utility>

#include "Handler.h"
#include "Language.h"

namespace trelvano {

QMenu* AddLanguageMenu(QMenu* parent) {
    QMenu* menu = parent->addMenu(Tr("LanguageMenu", "&Sprache"));
    menu->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(menu);
    // Not translated: a reader who cannot read the current language still finds
    // their own.
    const std::pair<const char*, TLanguage> languages[] = {{"&Deutsch", TLanguage::German},
                                                           {"&English", TLanguage::English}};
    for (const auto& [name, language] : languages) {
        QAction* item = menu->addAction(QString::fromUtf8(name));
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
