#include <QIcon>

#include "Application.h"
#include "MainForm.h"
#include "Random.h"

int main(int argc, char** argv) {
    trelvano::TApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    trelvano::SeedFromClock();
    trelvano::TMainForm form;
    form.showMaximized();
    return app.exec();
}
