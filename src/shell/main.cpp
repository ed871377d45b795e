#include <QIcon>
#include <QTimer>

#include "Application.h"
#include "Language.h"
#include "MainForm.h"
#include "Random.h"

int main(int argc, char** argv) {
    trelvano::TApplication app(argc, argv);
    QStringList arguments = app.arguments();
    trelvano::SetLanguage(trelvano::StartLanguage(arguments));
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    trelvano::SeedFromClock();
    trelvano::TMainForm form;
    form.showMaximized();
    // "trelvano FILE...": the files the desktop hands over (Qt has taken its own options
    // out), each opened as "Öffnen..." would, once the frame is up.
    const QStringList files = arguments.mid(1);
    if (!files.isEmpty()) QTimer::singleShot(0, &form, [&form, files] { form.OpenFiles(files); });
    return app.exec();
}
