// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include <QLibraryInfo>
#include <QWidget>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <deque>
#include <map>

#include "Canvas.h"
#include "Controls.h"
#include "Handler.h"
#include "Language.h"
#include "ScreenFit.h"

namespace trelvano {

namespace {
// The application's own style: Fusion with the same pictures, but with names in
// Qt's picture cache that come again. Qt keeps the name of every picture that
// cache ever held for the life of the program, even after it dropped the
// picture, and the style names its pictures after the icon's picture and the
// palette's identity, both new for every window: each window opened left a
// little memory behind for good.
// - One icon per standard picture the program shows: the style makes a new
//   one with a new picture on each call (for every window frame paint, dialog
//   button and message box).
// - One palette object per set of colours: each widget's palette is its own
//   object even where its colours equal its neighbour's, so the style is
//   handed the first palette seen with those colours.
class TProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
        switch (sp) {
            // The pictures the program's own windows and dialogs show again and
            // again. Each held icon keeps its pictures in every size (up to 70 kB);
            // the file dialog's many stay Qt's own.
            case SP_TitleBarMenuButton:
            case SP_TitleBarMinButton:
            case SP_TitleBarMaxButton:
            case SP_TitleBarCloseButton:
            case SP_TitleBarNormalButton:
            case SP_TitleBarShadeButton:
            case SP_TitleBarUnshadeButton:
            case SP_TitleBarContextHelpButton:
            case SP_MessageBoxInformation:
            case SP_MessageBoxWarning:
            case SP_MessageBoxCritical:
            case SP_MessageBoxQuestion:
            case SP_DialogOkButton:
            case SP_DialogCancelButton:
            case SP_DialogCloseButton: {
                QIcon& icon = icons_[sp];
                if (icon.isNull()) icon = QProxyStyle::standardIcon(sp, option, widget);
                return icon;
            }
            default:
                return QProxyStyle::standardIcon(sp, option, widget);
        }
    }
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* p,
                       const QWidget* w) const override {
        const TSharedPalette shared(*this, option);
        QProxyStyle::drawPrimitive(pe, option, p, w);
    }
    void drawControl(ControlElement ce, const QStyleOption* option, QPainter* p, const QWidget* w) const override {
        const TSharedPalette shared(*this, option);
        QProxyStyle::drawControl(ce, option, p, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* w) const override {
        const TSharedPalette shared(*this, option);
        QProxyStyle::drawComplexControl(cc, option, p, w);
    }

private:
    // While a drawing call runs, its option carries the shared palette with the
    // same colours; the option is the caller's and gets its own back afterwards.
    class TSharedPalette {
    public:
        TSharedPalette(const TProgramStyle& style, const QStyleOption* option)
            : option_(const_cast<QStyleOption*>(option)) {
            if (!option_) return;
            const QPalette* same = style.SharedPalette(option_->palette);
            if (!same || same->cacheKey() == option_->palette.cacheKey()) {
                option_ = nullptr;
                return;
            }
            own_ = option_->palette;
            // The colour group in use (active, inactive, disabled) is the
            // palette object's own, not part of what it shares.
            option_->palette = *same;
            option_->palette.setCurrentColorGroup(own_.currentColorGroup());
        }
        ~TSharedPalette() {
            if (option_) option_->palette = own_;
        }
        TSharedPalette(const TSharedPalette&) = delete;
        TSharedPalette& operator=(const TSharedPalette&) = delete;

    private:
        QStyleOption* option_;
        QPalette own_;
    };

    // The first palette seen with these colours. A program has a handful; past
    // kMostPalettes the style keeps the palette it was given.
    const QPalette* SharedPalette(const QPalette& palette) const {
        for (const QPalette& p : palettes_)
            if (p == palette) return &p;
        if (palettes_.size() >= kMostPalettes) return nullptr;
        palettes_.push_back(palette);
        return &palettes_.back();
    }

    static constexpr std::size_t kMostPalettes = 64;
    mutable std::map<StandardPixmap, QIcon> icons_;
    mutable std::deque<QPalette> palettes_;  // stable addresses as it grows
};
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("trelvano"));
    if (QStyle* base = QStyleFactory::create(style()->name())) setStyle(new TProgramStyle(base));
    // No display name: Qt would append it to every window title, and the
    // captions are the windows' own.
    // German until the program's start chooses; tests stay German.
    SetLanguage(TLanguage::German);
    // Pictures built before the first paint are drawn at the screen's ratio already.
    SetDrawScale(DrawScaleFor(devicePixelRatio()));
    SettleFocusEvents();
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
