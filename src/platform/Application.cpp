#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Handler.h"

namespace trelvano {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
#if defined(__GLIBC__)
    // Every window holds screen-sized bitmaps. glibc raises its mmap threshold
    // each time such a block is freed, after which new ones come from the heap
    // and stay with the process when their window closes; a fixed threshold
    // gives them back, so opening and closing windows does not grow the program.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    setApplicationName(QStringLiteral("trelvano"));
    setApplicationDisplayName(QStringLiteral("Trelvano"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnguardedException(std::current_exception());
        return false;
    }
}

}  // namespace trelvano
