// Creates the main window, wires the dialogs into it and into each other, and runs the event loop.
#include "mainwindow/Startup.h"

#include "dialogs/GameDialogs.h"
#include "mainwindow/MainWindow.h"
#include "platform/Fonts.h"
#include "platform/QtFrench.h"
#include "storage/SharedFiles.h"

#include <QApplication>
#include <QDate>
#include <QList>

#include <utility>

namespace {

// Keeps the messages of the start-up's file work until the message dialog can show them.
class THeldMessages : public TMessenger {
public:
    int ShowMsg(const QString& Msg, TMsgType DlgType) override {
        Held.append({Msg, DlgType});
        return mrOk;
    }
    QList<std::pair<QString, TMsgType>> Held;
};

} // namespace

int RunVirelune(QApplication& App) {
    QApplication::setApplicationName(QStringLiteral("Virelune"));
    // The desktop entry's name, so a Wayland desktop shows the window with the game's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VIRELUNE_APP_ID));
    InstallGameFonts();
    InstallQtFrench(App);
    // Before the window reads its settings: a system install's game folder must exist.
    THeldMessages startMessages;
    PrepareGameFolder(startMessages);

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
    for (const auto& [msg, type] : std::as_const(startMessages.Held)) dialogs.ShowMsg(msg, type);

    mainWindow.show();
    return App.exec();
}
