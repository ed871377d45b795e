// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenFiles.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "Examples.h"
#include "HL.h"
#include "Handler.h"
#include "MainForm.h"

namespace trelvano {

// Brings crystal files from a drop or from the examples menu to the main window. A drop passes
// through an event filter on the target widget, which picks out the usable paths and hands them to
// a callback. The examples menu is rebuilt from a folder, and each entry opens its own file when
// triggered. The path filter goes by name alone, so whether a file exists or can be read only
// shows on opening.
QStringList CrystalFilesOf(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString name = url.toLocalFile();
        // suffix() is the part after the last dot: "a.b.HL" passes, "a.hl.bak" does not.
        if (QFileInfo(name).suffix().compare(QStringLiteral("hl"), Qt::CaseInsensitive) == 0) files << name;
    }
    return files;
}

namespace {

class TFileDrops : public QObject {
public:
    TFileDrops(QWidget* target, std::function<void(const QStringList&)> open)
        : QObject(target), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Qt's drag enter and drag move events both derive from QDropEvent, so one cast
                // serves both.
                auto* drag = static_cast<QDropEvent*>(e);
                if (CrystalFilesOf(drag->mimeData()).isEmpty())
                    drag->ignore();
                else
                    drag->acceptProposedAction();
                // True ends the event here, also after a refusal; the target's own drag handlers
                // do not see it.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(e);
                const QStringList files = CrystalFilesOf(drop->mimeData());
                if (files.isEmpty()) {
                    drop->ignore();
                    return true;
                }
                drop->acceptProposedAction();
                open_(files);
                return true;
            }
            default:
                return false;
        }
    }

private:
    std::function<void(const QStringList&)> open_;
};

}  // namespace

void AcceptFileDrops(QWidget* target, std::function<void(const QStringList&)> open) {
    target->setAcceptDrops(true);
    // The filter is a child of target and is deleted with it, so whatever open captures must live
    // as long as target.
    target->installEventFilter(new TFileDrops(target, std::move(open)));
}

void TMainForm::OpenFiles(const QStringList& fileNames) {
    // Each file on its own: one that fails shows its error box and the next still opens.
    for (const QString& name : fileNames) Guarded([&] { OpenCrystalFile(name); });
}

void TMainForm::FillExamples() {
    // Clearing first keeps a second call from listing the examples twice.
    Beispiele1->clear();
    for (const TExample& example : ExamplesIn(ExamplesFolder())) {
        QAction* item = Beispiele1->addAction(example.Caption);
        // Copies, because the action fires long after the loop's example is gone.
        const QString name = example.FileName, title = example.BaseName;
        OnTriggered(item, this, [this, name, title] {
            THalbleiterForm* form = OpenCrystalFile(name);
            // Named as in the menu, in the program's language, also after a switch.
            form->FileTitle = [title] { return ExampleTitle(title); };
            form->ShowTitle();
        });
    }
    Beispiele1->setEnabled(!Beispiele1->isEmpty());
}

}  // namespace trelvano
