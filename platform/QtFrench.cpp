// Loads Qt's French translation from Qt's own translations folder.
#include "platform/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtFrench(QCoreApplication& App) {
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(&App);
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
