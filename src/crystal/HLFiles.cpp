// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a crystal window: the window's side of the crystal files.
#include <QCoreApplication>
#include <QFileInfo>

#include "CrystalFile.h"
#include "Handler.h"
#include "Language.h"
#include "CrystalTicks.h"
#include "HL.h"
#include "Messwerte.h"

namespace trelvano {

namespace {

TCrystalSettings SettingsOf(const THalbleiterForm& f) {
    TCrystalSettings s;
    s.ElektronButtonDown = f.ElektronButton->Down();
    s.LueckenButtonDown = f.LueckenButton->Down();
    s.TBSpannungVisible = !f.TBSpannung->isHidden();
    s.TBSpannungPosition = f.TBSpannung->Position();
    s.SchalterButtonVisible = !f.Frame.SchalterButton->isHidden();
    s.SchalterButtonDown = f.Frame.SchalterButton->Down();
    s.TBTemperaturVisible = !f.TBTemperatur->isHidden();
    s.TBTemperaturPosition = f.TBTemperatur->Position();
    s.TBZoomVisible = !f.TBZoom->isHidden();
    s.TBZoomPosition = f.TBZoom->Position();
    return s;
}

// Applies a file to the window in the order the file gives.
class TWindowLoadTarget : public ICrystalLoadTarget {
public:
    explicit TWindowLoadTarget(THalbleiterForm& f) : f_(f) {}

    void StopTimers() override {
        f_.DrawTimer->SetEnabled(false);
        f_.ElektronTimer->SetEnabled(false);
        f_.LueckenTimer->SetEnabled(false);
    }

    void ResetModel() override {
        f_.Gitter.reset();
        f_.Fadings.reset();
        f_.Elektronen.reset();
        f_.Gitter = std::make_unique<TGitter>();
        f_.Elektronen = std::make_unique<TElektronen>();
        f_.Fadings = std::make_unique<TFadings>(f_.Clock());
        f_.DragIndex = -1;
    }

    void ApplySetting(TCrystalSetting item, std::int32_t v) override {
        switch (item) {
            case TCrystalSetting::ElektronButtonDown:
                f_.ElektronButton->SetDown(v != 0);
                break;
            case TCrystalSetting::LueckenButtonDown:
                f_.LueckenButton->SetDown(v != 0);
                break;
            case TCrystalSetting::TBSpannungVisible:
                f_.TBSpannung->setVisible(v != 0);
                break;
            case TCrystalSetting::TBSpannungPosition:
                f_.TBSpannung->SetPosition(v);
                break;
            case TCrystalSetting::SchalterButtonVisible:
                f_.Frame.SchalterButton->setVisible(v != 0);
                break;
            case TCrystalSetting::SchalterButtonDown:
                f_.Frame.SchalterButton->SetDown(v != 0);
                break;
            case TCrystalSetting::TBTemperaturVisible:
                f_.TBTemperatur->setVisible(v != 0);
                break;
            case TCrystalSetting::TBTemperaturPosition:
                f_.TBTemperatur->SetPosition(v);
                break;
            case TCrystalSetting::TBZoomVisible:
                f_.TBZoom->setVisible(v != 0);
                break;
            case TCrystalSetting::TBZoomPosition:
                f_.TBZoom->SetPosition(v);
                break;
        }
    }

    TGitter& Gitter() override { return *f_.Gitter; }

    void ReleaseDonorElectron(std::int32_t col, std::int32_t row) override {
        BindungAufbrechen(SimWorldOf(f_), col, row, 4);
    }

    void Finish() override {
        f_.ElektronButtonClick();
        f_.LueckenButtonClick();
        f_.TBZoomChange();
    }

    void RestartDrawTimer() override { f_.DrawTimer->SetEnabled(true); }

private:
    THalbleiterForm& f_;
};

}  // namespace

void THalbleiterForm::Save(const QString& fileName) {
    const TCrystalRange range{View.RowMin, View.RowMax, View.ColMin, View.ColMax};
    WriteCrystalFile(fileName, SettingsOf(*this), range, *Gitter);
    setWindowModified(false);
    ShowFileName(fileName);
}

void THalbleiterForm::ShowFileName(const QString& fileName) {
    // Two crystals from two files must be told apart in the window list; the
    // folder would only crowd the title bar.
    QString name = QFileInfo(fileName).fileName();
    if (name.endsWith(QStringLiteral(".hl"), Qt::CaseInsensitive)) name.chop(3);
    FileTitle = [name] { return name; };
    ShowTitle();
}

void THalbleiterForm::ShowTitle() {
    const QString file = FileTitle ? FileTitle() : QString();
    // "[*]" is where the frame shows the modified mark; the file's own "[*]" is none.
    QString title = file.isEmpty() ? Tr("HL", "Halbleiter")
                                   : Tr("THalbleiterForm", "Halbleiter - %1").arg(QString(file).replace(
                                         QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    setWindowTitle(title + QStringLiteral("[*]"));
    // The pause mark goes after it again.
    TimeControls->Show();
}

bool THalbleiterForm::QueryClose() {
    // The measurements go with the window: an unsaved recording is asked about too.
    return AskAboutEdits() && (!Messwerte || Messwerte->Closing() || Messwerte->QueryClose());
}

bool THalbleiterForm::AskAboutEdits() {
    if (!isWindowModified()) return true;
    return MayCloseAfter(AskToSave(this, OwnName()), [this] { return SaveRequest && SaveRequest(); },
                         [this] { setWindowModified(false); });
}

QString THalbleiterForm::OwnName() const {
    const QString file = FileTitle ? FileTitle() : QString();
    return file.isEmpty() ? Tr("HL", "Halbleiter") : file;
}

void THalbleiterForm::Load(const QString& fileName) {
    notACrystalFile_ = false;
    TWindowLoadTarget target(*this);
    // A load that stops early keeps what was read, without Finish: its motion
    // stays stopped, but the menu's check marks must still match the buttons the
    // file set, and the picture must show the lattice read, not the one it replaced.
    const auto showWhatWasRead = [this] {
        ElektronItem->setChecked(ElektronButton->Down());
        LueckenItem->setChecked(LueckenButton->Down());
        AlleZellenZeichnen();
    };
    try {
        if (LoadCrystalFile(fileName, target) == TCrystalLoadResult::Loaded) {
            setWindowModified(false);
            ShowFileName(fileName);
            return;
        }
    } catch (const ESignatureError&) {
        notACrystalFile_ = true;
        showWhatWasRead();
        throw;
    } catch (...) {
        showWhatWasRead();
        throw;
    }
    notACrystalFile_ = true;  // a wrong tag
    showWhatWasRead();
}

}  // namespace trelvano
