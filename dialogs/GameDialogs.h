// The game's dialogs behind one messenger and one file chooser, each dialog built the first time
// it is needed, as a child of the main window (so it goes when the window goes).
#pragma once

#include "platform/CenterForm.h"
#include "rules/Messages.h"
#include "session/FileChooser.h"

#include <optional>

class QWidget;
class TAboutForm;
class TChallengeCodeForm;
class TLoadSaveForm;
class TMessageForm;
class TPackForm;

// Messages and files pass through here, so the window can be handed them before the dialogs that
// answer exist. Until the window is set nothing is shown: a message is answered Cancel and no
// file is chosen.
class TGameDialogs : public TMessenger, public TFileChooser {
public:
    // Window owns the dialogs; each dialog asks ScaleFactor (the window's cell size / 56) for
    // its size every time it opens.
    void SetMainWindow(QWidget& Window, TDialogScale ScaleFactor);

    int ShowMsg(const QString& Msg, TMsgType DlgType) override;
    bool Execute(TOpenSaveType OsType, const QString& Title, const QString& Info,
                 const QString& Help) override;
    void GetTitleInfoHelp(QString& Title, QString& Info, QString& Help) override;
    void GetTitleInfo(QString& Title, QString& Info) override;

    void ShowPackEditor();
    void ShowAbout();
    // "Défi par code…": the code typed, none when the dialog was closed without OK.
    std::optional<QString> AskChallengeCode();

private:
    TMessageForm& MessageDialog();
    TLoadSaveForm& FileBrowser();

    QWidget* Main = nullptr;
    TDialogScale Scale = DesignScaleOf;
    TMessageForm* Message = nullptr;
    TLoadSaveForm* Browser = nullptr;
    TPackForm* PackEditor = nullptr;
    TAboutForm* About = nullptr;
    TChallengeCodeForm* CodeForm = nullptr;
};
