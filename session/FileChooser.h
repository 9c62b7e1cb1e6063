// Choosing a map or pack file: what the main window and the pack editor ask of the load and
// save dialog, so tests can answer in its place.
#pragma once

#include "storage/MapFile.h"

#include <QString>

class TFileChooser {
public:
    virtual ~TFileChooser() = default;
    // True when the player confirmed a file; FileName() then gives it, relative to the game
    // folder ("folder/name.vrm"). Before a save the caller proposes the current name with
    // SetFileName.
    virtual bool Execute(TOpenSaveType OsType, const QString& Title, const QString& Info,
                         const QString& Help) = 0;
    // The dialog's three texts, trimmed.
    virtual void GetTitleInfoHelp(QString& Title, QString& Info, QString& Help) = 0;
    // The dialog's title and information exactly as typed: a pack keeps them so.
    virtual void GetTitleInfo(QString& Title, QString& Info) = 0;

    const QString& FileName() const { return Chosen; }
    void SetFileName(const QString& Name) { Chosen = Name; }

protected:
    // The file confirmed last, or the name proposed before a save.
    QString Chosen;
};
