// The open document: which map is shown and from where (an example, a map file, a map of the
// loaded pack), its unsaved edits, the caption, load, save and save-as, the question before
// unsaved work would be lost, and detaching a map from its origin.
#pragma once

#include "rules/Challenge.h"
#include "rules/Messages.h"
#include "rules/Types.h"
#include "session/FileChooser.h"
#include "session/LoadedMap.h"

#include <optional>

class TPlay;

// What the document asks of the session that holds it.
class TDocumentHost {
public:
    virtual ~TDocumentHost() = default;
    // The caption, the unsaved-edit state or the map's origin changed.
    virtual void DocumentChanged() = 0;
    // A pack was read: its maps make the Pack menu.
    virtual void PackRead() = 0;
    // Shows Map, just loaded or chosen, as the document's map.
    virtual void ShowMap(const TMap& Map) = 0;
    // Oui to saving unsaved work: the session's own save, as the save button does it.
    virtual bool SaveMap(bool AskName) = 0;
    // A question about unsaved work is coming: a running move stops first.
    virtual void StopMove() = 0;
};

class TDocument {
public:
    // Play holds the map shown; Messenger, Chooser and Host outlive the document.
    TDocument(TPlay& Play, TMessenger& Messenger, TFileChooser& Chooser, TDocumentHost& Host);

    const TLoadedMap& Loaded() const { return LoadedMap; }
    const TPack& Pack() const { return CurPack; }
    // The code of the generated map shown (Loaded is then a file without name); none for any
    // other map. An edit, or a save as a file, makes it a map of its own.
    const std::optional<TChallengeCode>& Challenge() const { return ChallengeCode; }
    void SetChallenge(const TChallengeCode& Code) { ChallengeCode = Code; }
    // The map file shown (Loaded a file), relative to the game folder.
    const QString& FileName() const { return MapFileName; }
    // The pack file whose maps the Pack menu lists.
    const QString& PackFileName() const { return PackFile; }
    // Edits since the map was shown or saved. The first edit (1) detaches the map from its
    // example or pack and clears its ID and stored solution; at 40 and 70 the editor reminds the
    // player to save; any value above 0 makes closing and loading ask to save first.
    int Changed() const { return ChangedCount; }
    // The window's caption, and whether it names the pack: a pack map says so until it is
    // detached or saved under a name of its own.
    QString Caption() const;
    bool HasInfo() const;
    // The example or pack map Step places after (1) or before (-1) the one shown; 0 when there
    // is none: a single file, a new or detached map, or the end of the examples or of the pack.
    int NeighbourMap(int Step) const;

    // The map shown comes from From; File names it when it is a map file.
    void SetSource(TLoadedMap From, const QString& File = QString());
    // Pack becomes the loaded pack, read from File.
    void TakePack(const TPack& Pack, const QString& File);
    void UpdateCaption(bool InPack);
    void SetChanged(int Value);
    // The map becomes a map of its own: no example, pack or file, no ID, title or texts.
    void DetachMap();
    // Stops a running move and offers to save unsaved changes before another map is shown;
    // true means go on.
    bool ConfirmDiscard();
    // The same before the window closes; false keeps it open.
    bool CloseQuery();
    // Reads a map or pack file and shows its map Index; false when nothing changed.
    bool LoadFile(const QString& FName, int Index);
    // Example Tag (1..10) or map -Tag of the loaded pack, after the unsaved-changes question.
    void ChooseMap(int Tag);
    // Writes the current map to its file, or to one chosen in the save dialog; true when written.
    // Game is the game in progress, whose start position the file then holds (none in edit mode).
    bool Save(bool AskName, const TPlay* Game);
    // The map and its file as the settings file stored them: Stored numbers it as Loaded does;
    // a file that has gone or cannot be read leaves the first example.
    void Restore(int Stored, const QString& File);

private:
    int ShowMsg(const QString& Msg, TMsgType Kind) { return Messenger.ShowMsg(Msg, Kind); }

    TPlay& Play;
    TMessenger& Messenger;
    TFileChooser& Chooser;
    TDocumentHost& Host;
    TPack CurPack;
    TLoadedMap LoadedMap;
    QString MapFileName;
    std::optional<TChallengeCode> ChallengeCode;
    QString PackFile;
    int ChangedCount = 0;
    bool CaptionInPack = false;
};
