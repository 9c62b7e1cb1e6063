// Builds each dialog when first asked for and hands it the messages and files.
#include "dialogs/GameDialogs.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/ChallengeCodeDialog.h"
#include "dialogs/FileBrowserDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/PackEditorDialog.h"

// Keeps the window as the parent of every dialog built after this call, and keeps the scale that
// each of those dialogs will read when it opens.
void TGameDialogs::SetMainWindow(QWidget& Window, TDialogScale ScaleFactor) {
    Main = &Window;
    Scale = std::move(ScaleFactor);
}

int TGameDialogs::ShowMsg(const QString& Msg, TMsgType DlgType) {
    // Without a window the message is not shown and the answer is mrCancel, which callers treat
    // like the player closing the dialog.
    return Main ? MessageDialog().ShowMsg(Msg, DlgType) : mrCancel;
}

bool TGameDialogs::Execute(TOpenSaveType OsType, const QString& Title, const QString& Info,
                           const QString& Help) {
    if (!Main) return false;
    TLoadSaveForm& files = FileBrowser();
    // The name chosen last time goes back in before each showing, and is read back afterwards
    // whatever the answer, so the next showing starts from the last selection.
    files.SetFileName(Chosen);
    const bool chosen = files.Execute(OsType, Title, Info, Help);
    Chosen = files.FileName();
    return chosen;
}

void TGameDialogs::GetTitleInfoHelp(QString& Title, QString& Info, QString& Help) {
    if (Main) FileBrowser().GetTitleInfoHelp(Title, Info, Help);
}

void TGameDialogs::GetTitleInfo(QString& Title, QString& Info) {
    if (Main) FileBrowser().GetTitleInfo(Title, Info);
}

void TGameDialogs::ShowPackEditor() {
    if (!Main) return;
    // The editor gets this object as both its messenger and its file chooser, so its messages and
    // file choices pass through the same checks for a window.
    if (!PackEditor) PackEditor = new TPackForm(*this, *this, Main, Scale);
    PackEditor->ShowModal();
}

void TGameDialogs::ShowAbout() {
    if (!Main) return;
    if (!About) About = new TAboutForm(*this, Main, Scale);
    About->ShowModal();
}

std::optional<QString> TGameDialogs::AskChallengeCode() {
    if (!Main) return std::nullopt;
    if (!CodeForm) CodeForm = new TChallengeCodeForm(Main, Scale);
    return CodeForm->Ask();
}

TMessageForm& TGameDialogs::MessageDialog() {
    // This does not check Main itself; its caller ShowMsg does that before calling it.
    if (!Message) Message = new TMessageForm(Main, Scale);
    return *Message;
}

TLoadSaveForm& TGameDialogs::FileBrowser() {
    if (!Browser) Browser = new TLoadSaveForm(*this, DiskFileOps(), Main, Scale);
    return *Browser;
}
