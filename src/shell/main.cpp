#include <QIcon>

#include "Application.h"
#include "MainForm.h"
#include "Random.h"

int main(int argc, char** argv) {
    trelvano::TApplication app(argc, argv);
    trelvano::SeedFromClock();
    trelvano::TMainForm form;
    form.showMaximized();
    return app.exec();
}
