// The open document: where the map shown comes from, its edits, load and save.
#include "session/Document.h"

#include "rules/Play.h"
#include "session/AskToSave.h"
#include "session/PlayTexts.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString SaveBeforeLoadQuestion =
    QStringLiteral("💾 Sauver les modifications faites avant de charger un nouveau tableau ?");

// A stored file name the game may open: relative to the game's folder and inside it.
bool InGameFolder(const QString& Name) {
    if (Name.isEmpty() || QFileInfo(Name).isAbsolute() || Name.startsWith(u'/') ||
        Name.startsWith(u'\\'))
        return false;
    const QStringList parts = QString(Name).replace(u'\\', u'/').split(u'/');
    return !parts.contains(QStringLiteral("..")) && QFileInfo(GamePath(Name)).isFile();
}

} // namespace

TDocument::TDocument(TPlay& Game, TMessenger& MessageSink, TFileChooser& FileChooser,
                     TDocumentHost& DocumentHost)
    : Play(Game), Messenger(MessageSink), Chooser(FileChooser), Host(DocumentHost) {}

QString TDocument::Caption() const {
    return MapCaption(Play.CurMap().Title, MapFileName, CaptionInPack, CurPack.Title, PackFile);
}

bool TDocument::HasInfo() const {
    return !Play.CurMap().Info.isEmpty() || (CaptionInPack && !CurPack.Info.isEmpty());
}

int TDocument::NeighbourMap(int Step) const {
    if (LoadedMap.IsFile()) return 0;
    const int n = LoadedMap.Number() + Step;
    const int last = LoadedMap.IsExample() ? ExampleCount : int(CurPack.MapNb);
    if (n < 1 || n > last) return 0;
    return LoadedMap.IsExample() ? n : -n;
}

void TDocument::SetSource(TLoadedMap From, const QString& File) {
    ChallengeCode.reset();
    LoadedMap = From;
    MapFileName = File;
}

void TDocument::TakePack(const TPack& Pack, const QString& File) {
    PackFile = File;
    CurPack = Pack;
}

void TDocument::UpdateCaption(bool InPack) {
    CaptionInPack = InPack;
    Host.DocumentChanged();
}

void TDocument::SetChanged(int Value) {
    ChangedCount = Value;
    Host.DocumentChanged();
    if (ChangedCount == 1) {
        ChallengeCode.reset();
        Play.EditMap().ID.clear();
        if (!LoadedMap.IsFile())
            DetachMap();
        else
            Play.SetSolution(QString());
    }
}

void TDocument::DetachMap() {
    ChallengeCode.reset();
    LoadedMap = TLoadedMap::File();
    MapFileName.clear();
    Play.SetSolution(QString());
    TMap& map = Play.EditMap();
    map.ID.clear();
    map.Title.clear();
    map.Info.clear();
    map.Help.clear();
    UpdateCaption(false);
}

bool TDocument::ConfirmDiscard() {
    Host.StopMove();
    if (ChangedCount <= 0) return true;
    switch (AskToSave(Messenger, SaveBeforeLoadQuestion)) {
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Save:
        return Host.SaveMap(false);
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TDocument::CloseQuery() {
    Host.StopMove();
    if (ChangedCount <= 0) return true;
    switch (AskToSave(Messenger, SaveBeforeQuitQuestion)) {
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Save:
        return Host.SaveMap(true);
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TDocument::LoadFile(const QString& FName, int Index) {
    // Read into a scratch pack: a file that fails changes nothing.
    const auto scratch = std::make_unique<TPack>();
    if (!ReadMaps(osOpenBoth, *scratch, FName, Messenger)) return false;
    if (scratch->MapNb > 0) {
        if (Index < 1 || Index > int(scratch->MapNb)) return false;
        TakePack(*scratch, FName);
        MapFileName.clear();
        ChallengeCode.reset();
        Host.PackRead();
        LoadedMap = TLoadedMap::PackMap(Index);
    } else {
        // A map file holds one map, whatever number was asked for.
        SetSource(TLoadedMap::File(), FName);
        Index = 1;
    }
    Host.ShowMap(scratch->Maps[size_t(Index - 1)]);
    return true;
}

void TDocument::ChooseMap(int Tag) {
    if (Tag == 0 || Tag > ExampleCount || (Tag < 0 && -Tag > int(CurPack.MapNb))) return;
    if (!ConfirmDiscard()) return;
    SetSource(TLoadedMap::FromStored(Tag));
    Host.ShowMap(Tag > 0 ? ExampleMap(Tag) : CurPack.Maps[size_t(-Tag - 1)]);
}

bool TDocument::Save(bool AskName, const TPlay* Game) {
    // The map goes to the file from a copy, so a failed write leaves its name, texts and ID.
    TMap map = Play.CurMap();
    QString name = MapFileName;
    const bool asked = AskName || name.isEmpty();
    TReplace replace = TReplace::AskIfChanged;
    if (asked) {
        Chooser.SetFileName(MapFileName);
        if (!Chooser.Execute(osSaveMap, map.Title, map.Info, map.Help)) return false;
        const QString chosen = Chooser.FileName();
        if (chosen.isEmpty()) return false;
        // Only a clear Yes replaces another file; No, Escape or the close box keep it.
        if (chosen != MapFileName && QFileInfo::exists(GamePath(chosen))) {
            if (ShowMsg(ReplaceFileQuestion(chosen), mtQuestion) != mrYes) return false;
            replace = TReplace::Agreed;
        }
        // Saved under another name, the map keeps its own texts.
        if (MapFileName.isEmpty() || MapFileName == chosen)
            Chooser.GetTitleInfoHelp(map.Title, map.Info, map.Help);
        name = chosen;
    }
    // Saved during a game, the file holds the position the game started from. A file changed on
    // disk since the game read or wrote it is replaced only on Yes.
    if (!WriteMapFile(name, map, Game, Messenger, replace)) return false;
    TMap& cur = Play.EditMap();
    cur.ID = map.ID;
    cur.Title = map.Title;
    cur.Info = map.Info;
    cur.Help = map.Help;
    MapFileName = name;
    ChallengeCode.reset(); // kept as a file, the map is that file from now on
    if (asked) UpdateCaption(false);
    SetChanged(0);
    return true;
}

void TDocument::Restore(int Stored, const QString& File) {
    ChallengeCode.reset();
    if (Stored > 0 && Stored <= ExampleCount) {
        LoadedMap = TLoadedMap::Example(Stored);
    } else if (Stored <= 0 && Stored >= -MaxMaps) {
        // A file that has gone, or that cannot be read, leaves the first example.
        if (!InGameFolder(File) || !LoadFile(File, Stored == 0 ? 1 : -Stored))
            LoadedMap = TLoadedMap::Example(1);
    }
    if (LoadedMap.IsExample()) {
        MapFileName.clear();
        Host.ShowMap(ExampleMap(LoadedMap.Number()));
    }
}
