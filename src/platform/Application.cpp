// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include <QLibraryInfo>
#include <QWidget>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <map>

#include "Canvas.h"
#include "Handler.h"
#include "Language.h"
#include "ScreenFit.h"

namespace trelvano {

namespace {
// The application's own style, with one icon per title bar button. The style
// makes a new icon, with a new picture, each time a window frame is painted;
// the scaled copy is cached under a name made from that picture, and Qt keeps
// every such name for the life of the program, so each paint of a frame left
// a little memory behind. The pictures themselves never change.
class TFrameIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
        switch (sp) {
            case SP_TitleBarMenuButton:
            case SP_TitleBarMinButton:
            case SP_TitleBarMaxButton:
            case SP_TitleBarCloseButton:
            case SP_TitleBarNormalButton:
            case SP_TitleBarShadeButton:
            case SP_TitleBarUnshadeButton:
            case SP_TitleBarContextHelpButton: {
                QIcon& icon = icons_[sp];
                if (icon.isNull()) icon = QProxyStyle::standardIcon(sp, option, widget);
                return icon;
            }
            default:
                return QProxyStyle::standardIcon(sp, option, widget);
        }
    }

private:
    mutable std::map<StandardPixmap, QIcon> icons_;
};
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("trelvano"));
    if (QStyle* base = QStyleFactory::create(style()->name())) setStyle(new TFrameIconStyle(base));
    // No display name: Qt would append it to every window title, and the
    // captions are the windows' own.
    // German until the program's start chooses; tests stay German.
    SetLanguage(TLanguage::German);
    // Pictures built before the first paint are drawn at the screen's ratio already.
    SetDrawScale(DrawScaleFor(devicePixelRatio()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // Shown before it is mapped: a window too large for its screen opens fitted.
        if (event->type() == QEvent::Show && receiver->isWidgetType()) {
            auto* w = static_cast<QWidget*>(receiver);
            if (w->isWindow()) FitToScreen(w);
        }
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnguardedException(std::current_exception());
        return false;
    }
}

}  // namespace trelvano
