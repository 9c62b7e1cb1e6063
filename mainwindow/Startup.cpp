// Creates the main window, wires the dialogs into it and into each other, and runs the event loop.
#include "mainwindow/Startup.h"

#include "dialogs/GameDialogs.h"
#include "mainwindow/MainWindow.h"
#include "platform/Fonts.h"
#include "platform/QtFrench.h"
#include "storage/GameFolder.h"
#include "storage/SafeSave.h"
#include "storage/SharedFiles.h"

#include <QApplication>
#include <QDate>
#include <QList>

#include <utility>

int RunVirelune(QApplication& App) {
    QApplication::setApplicationName(QStringLiteral("Virelune"));
    // The desktop entry's name, so a Wayland desktop shows the window with the game's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VIRELUNE_APP_ID));
    InstallGameFonts();
    InstallQtFrench(App);
    // Before the window reads its settings: a system install's game folder must exist.
    TKeptMessages startMessages;
    PrepareGameFolder(startMessages);
    // What saves killed midway left behind in the game's folders goes first.
    RemoveStaleTemporaryFiles(GameDir());

    TGameDialogs dialogs;
    TMainWindowDialogs opens;
    opens.ShowPackEditor = [&dialogs] { dialogs.ShowPackEditor(); };
    opens.ShowAbout = [&dialogs] { dialogs.ShowAbout(); };
    opens.AskChallengeCode = [&dialogs] { return dialogs.AskChallengeCode(); };
    TVirelMain mainWindow(dialogs, dialogs, opens);
    dialogs.SetMainWindow(mainWindow, [&mainWindow] { return mainWindow.ScaleFactor(); });
    // The end-to-end tests play the daily map of a day of their choosing (YYYY-MM-DD).
    if (const QDate day =
            QDate::fromString(qEnvironmentVariable("VIRELUNE_TEST_TODAY"), Qt::ISODate);
        day.isValid())
        mainWindow.Session().SetToday(day);
    startMessages.Replay(dialogs);

    mainWindow.show();
    return App.exec();
}
