// The play session: the game in progress and its commands, for any front end.
#include "session/PlaySession.h"

#include "rules/PlayInput.h"
#include "rules/Playback.h"
#include "rules/Verify.h"
#include "session/PlayPace.h"
#include "storage/SavedGame.h"
#include "storage/Settings.h"

#include <algorithm>

namespace {

const QString MoveHint =
    QStringLiteral("🧭 Cliquer sur la ligne ou colonne du pion sélectionné pour le déplacer");
const QString GiveUpQuestion =
    QStringLiteral("Voulez-vous vraiment abandonner et voir la solution ?");

} // namespace

TPlaySession::TPlaySession(TMessenger& MessageSink, TFileChooser& FileChooser)
    : Messenger(MessageSink), Chooser(FileChooser) {
    Play.SetListener(this);
    AnimateTimer.setObjectName(QStringLiteral("tAnimate"));
    UndoTimer.setObjectName(QStringLiteral("tUndo"));
    PauseTimer.setObjectName(QStringLiteral("tPause"));
    AnimateTimer.setTimerType(Qt::PreciseTimer); // ticks of 15 to 27 ms must keep their pace
    AnimateTimer.setInterval(AnimationInterval(SpeedValue));
    connect(&AnimateTimer, &QTimer::timeout, this, [this] { Tick(); });
    UndoTimer.setInterval(350);
    connect(&UndoTimer, &QTimer::timeout, this, [this] { UndoTick(); });
    PauseTimer.setSingleShot(true);
    connect(&PauseTimer, &QTimer::timeout, this, [this] { PauseTick(); });
    connect(&Keeper, &TProgressKeeper::Changed, this, [this] { View->ProgressChanged(); });
}

TPlaySession::~TPlaySession() {
    Play.SetListener(nullptr);
}

// --- What the rules report ---

void TPlaySession::CellChanged(int x, int y) {
    View->CellChanged(x, y);
}

void TPlaySession::SelectionChanged(int OldIndex, int NewIndex) {
    if (OldIndex > 0) View->PawnChanged(OldIndex);
    if (NewIndex > 0) View->PawnChanged(NewIndex);
}

void TPlaySession::BoardChanged() {
    View->BoardChanged();
}

void TPlaySession::MoveCountChanged(int /*MoveCount*/) {
    View->CountersChanged();
}

void TPlaySession::SolutionChanged(const QString& /*Solution*/) {
    View->CountersChanged();
}

// --- The document ---

void TPlaySession::ShowMap(const TMap& Map) {
    CancelSearch();
    Resume.reset();
    const TMap copy = Map; // Map may be CurMap itself or a record that a message could change
    TMap& cur = Play.EditMap();
    cur.ID = copy.ID;
    cur.Title = copy.Title;
    cur.Info = copy.Info;
    cur.Help = copy.Help;
    Doc.UpdateCaption(Doc.Loaded().IsPackMap());
    cur.PawnNb = std::clamp(copy.PawnNb, 0, MaxPawns);
    for (int i = 0; i < cur.PawnNb; ++i) cur.PawnPos[size_t(i)] = copy.PawnPos[size_t(i)];
    cur.Board = copy.Board;
    Play.SetSolution(copy.Solution);
    Doc.SetChanged(0);
    if (!Editing) {
        StartPlay();
        View->MapShown();
    }
    View->BoardChanged();
}

void TPlaySession::StartPlay() {
    if (Doc.Loaded().IsFile()) Verify(Play.CurMap(), QString(), Messenger);
    Redone.Forget();
    HintedLines.clear(); // a fresh game owes nothing to hints
    Play.ResetPlay(true);
    Search.ForgetHintLine(); // a solution found on another map, or before edits, leads nowhere
}

void TPlaySession::SetMapTexts(const QString& Title, const QString& Info, const QString& Help) {
    TMap& map = Play.EditMap();
    map.Title = Title;
    map.Info = Info;
    map.Help = Help;
    View->DocumentChanged();
}

void TPlaySession::PackRead() {
    View->PackLoaded();
    Keeper.SeekOptima(Doc.Pack());
}

bool TPlaySession::CanGoToMap(int Step) const {
    return (Editing || IsIdle()) && NeighbourMap(Step) != 0;
}

void TPlaySession::GoToMap(int Step) {
    if (!CanGoToMap(Step)) return;
    BeginCommand();
    ChooseMap(NeighbourMap(Step));
}

void TPlaySession::OpenChosenFile() {
    BeginCommand();
    if (!ConfirmDiscard()) return;
    if (Chooser.Execute(osOpenBoth, QString(), QString(), QString()))
        Doc.LoadFile(Chooser.FileName(), 1);
}

bool TPlaySession::SaveMap(bool AskName) {
    BeginCommand();
    // Saved during a game, the file holds the position the game started from.
    return Doc.Save(AskName, Editing ? nullptr : &Play);
}

void TPlaySession::NewMap() {
    BeginCommand();
    if (!Editing || !ConfirmDiscard()) return;
    TMap& map = Play.EditMap();
    map.PawnNb = 0;
    map.Board.fill(ctVoid);
    View->BoardChanged();
    Doc.SetChanged(0);
    Doc.DetachMap();
}

void TPlaySession::SetEditMode(bool On) {
    CancelSearch();
    Editing = On;
    Redone.Forget();
    if (On) Play.SelectPawn(0);
    View->ModeChanged();
    View->DocumentChanged();
}

void TPlaySession::EditPlayClick() {
    if (Editing) {
        BeginCommand();
        StartPlay();
        View->BoardChanged();
    } else {
        Replay();
    }
    SetEditMode(!Editing);
}

// --- Start and close ---

void TPlaySession::ReadProgress() {
    Keeper.Read();
    Keeper.SeekOptima(Doc.Pack());
}

void TPlaySession::RestoreSettings(const TSettings& Stored) {
    ReadProgress();
    if (TChallengeLevel level; LevelFromTitle(Stored.ChallengeLevel, level)) NextLevel = level;
    Doc.SetSource(TLoadedMap::Example(1), Doc.FileName());
    SetEditMode(Stored.EditMode);
    Doc.Restore(Stored.LoadedMap, Stored.FileName);
    // A generated map is made again from its code; the first example shows meanwhile, and the
    // game in progress comes back when the map does.
    if (TChallengeCode code; Stored.LoadedMap == 0 && Stored.FileName.isEmpty() &&
                             ParseChallengeCode(Stored.Challenge, code)) {
        Search.StartGenerate(code);
        Resume = TResume{code, Stored.Game};
    }
    // The game comes back only onto the very map it was played on; RestoreGame replays it and
    // leaves the map at its start when anything disagrees.
    const TSavedGame& game = Stored.Game;
    if (!Editing && game.MoveCount > 0 && !game.ID.isEmpty() && game.ID == Play.CurMap().ID)
        RestoreSavedGame(game);
    View->BoardChanged();
}

bool TPlaySession::RestoreSavedGame(const TSavedGame& Saved) {
    if (!RestoreGame(Play, Saved)) return false;
    // A hint counts while the game still follows the line it was played on; anything else in
    // the file is not a hint of this game.
    HintedLines.clear();
    const QString& line = Play.SolutionStack();
    for (const QString& hinted : Saved.Hinted)
        if (!hinted.isEmpty() && hinted.size() % 2 == 0 && line.startsWith(hinted))
            HintedLines << hinted;
    return true;
}

void TPlaySession::FillSettings(TSettings& Out) const {
    const TLoadedMap& loaded = Doc.Loaded();
    Out.EditMode = Editing;
    Out.LoadedMap = loaded.Stored();
    if (!loaded.IsExample()) Out.FileName = loaded.IsFile() ? Doc.FileName() : Doc.PackFileName();
    if (const auto& code = Doc.Challenge()) Out.Challenge = code->Text();
    Out.Game = SavedGameOf(Play);
    Out.Game.MoveCount = Play.MoveCount();
    Out.Game.Hinted = HintedLines;
    if (Resume) {
        // Closed before the generated map came back: it and its game stay for the next start.
        Out.LoadedMap = 0;
        Out.FileName.clear();
        Out.Challenge = Resume->Code.Text();
        Out.Game = Resume->Game;
    }
}

bool TPlaySession::WriteSettingsAtClose(TSettings WindowPart) {
    FillSettings(WindowPart);
    const bool saveGame = Resume ? Resume->Game.MoveCount > 0 : GameIsSaved(Play, Editing);
    return WriteSettings(SettingsFilePath(), WindowPart, saveGame, Messenger);
}

// --- Play commands ---

void TPlaySession::PressCell(int Col, int Row) {
    CancelSearch();
    if (MoveRunning() || Play.CurMap().PawnNb <= 0) return;
    // A press ends a playback; its move in flight goes back, so the record never counts a move
    // whose pawn is drawn back on its start.
    if (InPlayback()) CancelMove(true);
    SetAnimation(TAnimation::Idle);
    FinishUndo();
    if (const int p = Play.PawnAt(Col, Row); p > 0) {
        Play.SelectPawn(p);
        return;
    }
    const int k = Play.PawnIndex();
    if (k < 1 || k > Play.CurMap().PawnNb) return; // no pawn picked yet (start of a playback)
    const QChar dir = DirectionToward(Play.CurMap().PawnPos[size_t(k - 1)], Col, Row);
    if (dir == QChar(NoDirection)) {
        if (Doc.Loaded().IsExample()) ShowMsg(MoveHint, mtInformation);
        return;
    }
    Play.SetPawnDirection(dir);
    SetAnimation(TAnimation::OneMove);
}

void TPlaySession::PushPawn(QChar Dir) {
    if (!IsIdle()) return;
    BeginCommand();
    if (Play.CurMap().PawnNb <= 0) return;
    Play.SetPawnDirection(Dir);
    SetAnimation(TAnimation::OneMove);
}

bool TPlaySession::SelectNextPawn() {
    const int n = Play.CurMap().PawnNb;
    if (!IsIdle() || n <= 0) return false;
    BeginCommand();
    FinishUndo();
    Play.SelectPawn(Play.PawnIndex() >= n || Play.PawnIndex() < 1 ? 1 : Play.PawnIndex() + 1);
    return true;
}

void TPlaySession::SelectPawnAlong(QChar Dir) {
    if (!IsIdle()) return;
    BeginCommand();
    if (Play.CurMap().PawnNb <= 1) return;
    FinishUndo();
    if (const int p = NearestPawnAlong(Play, Dir); p > 0) Play.SelectPawn(p);
}

void TPlaySession::Undo() {
    BeginCommand();
    if (Sliding()) {
        // A move in flight goes back; a playback pauses and plays that stored move again later.
        CancelMove(false);
        AnimationStart = true;
        return;
    }
    if (UndoChainRunning() || Play.MoveCount() <= 0) return;
    // The player's own moves can be played again; a playback's belong to the stored solution.
    if (!InPlayback()) Redone.TakenBack(Play.SolutionStack().mid(2 * (Play.MoveCount() - 1), 2));
    if (Play.BeginUndo()) UndoTimer.start(); // the pawn goes back stretch by stretch
    if (Play.MoveCount() == 0) {
        SetAnimation(TAnimation::Idle);
    } else if (InPlayback()) {
        // The playback stays paused one move earlier; resuming plays the undone move again.
        StayPaused();
        Play.SetSolutionStep(std::max(0, Play.SolutionStep() - 2));
    }
}

bool TPlaySession::UndoAtOnce() {
    if (Play.MoveCount() <= 0) return false;
    if (Play.BeginUndo()) Play.FinishUndoChain();
    return true;
}

void TPlaySession::Replay() {
    BeginCommand();
    UndoTimer.stop();
    if (InPlayback())
        Redone.Forget();
    else
        Redone.TakenBack(Play.SolutionStack().left(2 * Play.MoveCount()));
    Redone.MoveSettled();
    Play.ResetPlay(false);
    SetAnimation(TAnimation::Idle);
    ForgetHintsIfGone();
    View->BoardChanged();
}

void TPlaySession::ForgetHintsIfGone() {
    // Back at the start, the moves left to play again are the whole line the game followed.
    const QString& line = Redone.Moves();
    const bool hintLeft = std::any_of(HintedLines.begin(), HintedLines.end(),
                                      [&](const QString& l) { return line.startsWith(l); });
    if (!hintLeft) HintedLines.clear();
}

void TPlaySession::Redo() {
    const QString& undone = Redone.Moves();
    if (Editing || !IsIdle() || UndoChainRunning() || undone.size() < 2) return;
    BeginCommand();
    const int pawn = CodeValue(undone[0]);
    const QChar dir = undone[1];
    if (pawn < 1 || pawn > Play.CurMap().PawnNb || !Directions.contains(dir)) {
        Redone.Forget();
        return;
    }
    Play.SelectPawn(pawn);
    Play.SetPawnDirection(dir);
    SetAnimation(TAnimation::OneMove);
}

void TPlaySession::Help() {
    if (!HasHelp()) return;
    BeginCommand();
    // The help is modal: a move in flight goes back first rather than slide on beneath it.
    if (Sliding()) {
        CancelMove(false);
        AnimationStart = true;
    }
    ShowMsg(Play.CurMap().Help, mtInformation);
}

void TPlaySession::SolutionClick() {
    if (!HasSolution()) return;
    BeginCommand();
    // An undo stepping back through a move's stretches finishes now, so any answer below
    // leaves a whole record.
    FinishUndo();
    if (IsIdle() || MoveRunning()) {
        CancelMove(true);
        if (Play.MoveCount() != 0 && ShowMsg(GiveUpQuestion, mtQuestion) != mrYes) return;
        Replay();
        Redone.Forget();
        ForgetHintsIfGone();
        Play.SetSolutionStep(0);
        Play.SelectPawn(0); // no pawn is highlighted until the first stored move picks one
        View->PlaybackStarted();
        SetAnimation(TAnimation::Playback);
    } else if (Sliding()) {
        CancelMove(false); // pause; the stored move taken back is played again on resume
        AnimationStart = true;
    } else if (Pausing()) {
        StayPaused(); // ends the wait before the next stored move and stays paused
    } else {
        AnimateTimer.start(); // resume
    }
}

void TPlaySession::SetSpeed(int Value) {
    SpeedValue = std::clamp(Value, 0, SlowestSpeed);
    AnimateTimer.setInterval(AnimationInterval(SpeedValue));
}

// --- Edit commands ---

void TPlaySession::EditPress(int Col, int Row, TEditTool Tool) {
    if (!Editing || !OnBoard(Col, Row)) return;
    CancelSearch();
    TMap& map = Play.EditMap();
    const TEditResult r = ApplyTool(map, Tool, Col, Row, CurCellType);
    switch (r.Kind) {
    case TEditResult::erNothing:
        return;
    case TEditResult::erRefused:
        ShowMsg(r.Message, mtError);
        return;
    case TEditResult::erPawnAdded:
        View->PawnChanged(map.PawnNb);
        Doc.SetChanged(Doc.Changed() + 1);
        return;
    case TEditResult::erCell:
        View->CellChanged(Col, Row);
        Doc.SetChanged(Doc.Changed() + 1);
        if (SaveReminderDue(Doc.Changed())) ShowMsg(SaveReminderText(), mtWarning);
        return;
    }
}

void TPlaySession::EditDrag(int Col, int Row) {
    if (!Editing) return;
    if (!DragPaint(Play.EditMap(), Col, Row, CurCellType)) return;
    CancelSearch(); // the map being solved is no longer the one drawn
    View->CellChanged(Col, Row);
}

// --- The solver ---

void TPlaySession::BeginCommand() {
    CancelSearch();
    View->CommandStarted();
}

bool TPlaySession::StopSearch() {
    if (Search.Kind() == TSearch::None) return false;
    Search.Cancel();
    return true;
}

bool TPlaySession::CanHint() const {
    return !Editing && IsIdle() && !UndoChainRunning() && Play.CurMap().PawnNb > 0 &&
           !Play.IsSolved();
}

void TPlaySession::Hint() {
    // A second hint while the first is being searched waits for the same answer.
    if (!CanHint() || Search.Kind() == TSearch::Hint) return;
    BeginCommand();
    if (Search.FollowsHintLine())
        PlayHintMove();
    else
        Search.StartHint();
}

void TPlaySession::SolveMap() {
    if (!CanSolveMap()) return;
    BeginCommand();
    // In edit mode the map stands as drawn, at its start.
    if (UnplayableAsDrawn(Play.CurMap())) {
        Verify(Play.CurMap(), QString(), Messenger);
        return;
    }
    Search.StartSolve();
}

void TPlaySession::PlayHintMove() {
    const QString move = Search.NextHintMove();
    Play.SelectPawn(CodeValue(move[0]));
    Play.SetPawnDirection(move[1]);
    SetAnimation(TAnimation::OneMove);
    HintMoveDue = true;
}

void TPlaySession::HintLineFound() {
    // Every command drops the search, so the game still stands where it was asked; the check
    // only guards the record against a surprise.
    if (CanHint() && Search.FollowsHintLine()) PlayHintMove();
}

void TPlaySession::EditedMapSolved(const QString& Solution) {
    Doc.SetChanged(Doc.Changed() + 1);
    Play.SetSolution(Solution);
}

// --- Verdicts ---

void TPlaySession::PlayerVerdict() {
    // Recorded before the verdict shows, so a game killed meanwhile keeps its win.
    RecordDailyWin();
    const int hints = HintsPlayed();
    if (Keeper.RecordWin(Play.CurMap().ID, Play.MoveCount(), hints, Messenger))
        Keeper.SeekOptima(Doc.Pack());
    if (hints > 0) {
        // Won with hints: the count says how, and the solution is the solver's, not theirs.
        const TVerdict verdict = AssistedVerdict(Play.MoveCount(), hints);
        ShowMsg(verdict.Text, verdict.Kind);
        return;
    }
    const QString found = Play.SolutionStack();
    const TVerdict verdict = JudgeSolution(Play.CurMap().Solution, Play.MoveCount(), found);
    const int answer = ShowMsg(verdict.Text, verdict.Kind);
    if (verdict.OfferSave && answer == mrYes) SaveNewSolution(found);
}

void TPlaySession::SaveNewSolution(const QString& Found) {
    Play.EditMap().Solution = Found;
    SaveMap(true);
    // Saved over the same file, under a new name (the map is now that file), or not saved at
    // all: the map keeps the new solution. Giving it back its old solution after a save under
    // a new name would let a later save erase the solution from that file.
    Play.SetSolution(Found);
}
