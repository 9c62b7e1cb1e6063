// Qt's own texts in French: the standard context menus, buttons and dialogs Qt draws itself.
#pragma once

class QCoreApplication;

// Installs Qt's French translation (qtbase_fr.qm from Qt's translations folder) into App,
// whatever the system's language, since the whole game speaks French. False when the file is
// missing or unreadable: Qt's texts then stay in English and nothing else changes.
bool InstallQtFrench(QCoreApplication& App);
