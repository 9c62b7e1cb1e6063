// The play session: the game in progress with its clock (moves, undo chains, the playback of
// the stored solution and its pauses) and the commands, the one object the window calls; it
// holds the open document, the searches and the player's progress. It has no widgets: the
// window turns its reports into pixels, and tests drive it without a screen.
#pragma once

#include "rules/MapEdit.h"
#include "rules/Messages.h"
#include "rules/Play.h"
#include "rules/Types.h"
#include "session/Document.h"
#include "session/HintSearch.h"
#include "session/ProgressKeeper.h"
#include "session/RedoMoves.h"
#include "storage/SavedGame.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

struct TSettings;

// What the animation clock is doing.
enum class TAnimation {
    Idle,
    OneMove,         // the player's move slides
    Playback,        // the stored solution plays (or stands paused between two of its moves)
    PlaybackPausing, // the short pause before the next stored move
};

// What the session tells the window. Every method has a default that does nothing, so a test
// or a tool can watch only what it needs.
class TSessionView {
public:
    virtual ~TSessionView() = default;
    // Repaint requests, in cells.
    virtual void CellChanged(int /*Col*/, int /*Row*/) {}
    virtual void PawnChanged(int /*Index*/) {}
    virtual void BoardChanged() {}
    // The move counter or the stored solution changed.
    virtual void CountersChanged() {}
    // The caption, the unsaved-edit state, which map is checked in the menus, the Info and Help
    // buttons: whatever describes the document.
    virtual void DocumentChanged() {}
    // A pack was read: its maps make the Pack menu.
    virtual void PackLoaded() {}
    // A map was just shown in play mode: time to open its information, if it has any.
    virtual void MapShown() {}
    // Edit mode was entered or left.
    virtual void ModeChanged() {}
    // The animation state changed (the pace of the pawn may depend on it); Playback tells
    // whether a stored-solution playback began or ended with it.
    virtual void AnimationChanged() {}
    virtual void PlaybackStarted() {}
    virtual void PlaybackEnded() {}
    // A stretch of a move sets off from cell From; the window places the gliding pawn there.
    virtual void MoveStarted(TSmallPoint /*From*/) {}
    // One tick of the gliding pawn along the current stretch; true once it has reached the
    // stretch's end. Without a window, a stretch takes one tick.
    virtual bool SlideStep() { return true; }
    // A command began: transient information (the callout) goes away.
    virtual void CommandStarted() {}
    // A search has run long enough for the player to wait on it (On), or it has ended (Off):
    // the board shows that the game is thinking.
    virtual void SearchShown(bool /*On*/) {}
    // While the search is shown, once a second: a line telling how far it has come.
    virtual void SearchProgress(const QString& /*Line*/) {}
    // A win or an optimum was recorded: the menus' marks may change.
    virtual void ProgressChanged() {}
};

class TPlaySession : public QObject,
                     private TPlayListener,
                     private TDocumentHost,
                     private TSearchHost {
    Q_OBJECT
public:
    // Messages go to Messenger and files are chosen with Chooser; both outlive the session.
    TPlaySession(TMessenger& Messenger, TFileChooser& Chooser);
    ~TPlaySession() override;
    void SetView(TSessionView* NewView) { View = NewView ? NewView : &NoView; }

    // --- The game and its parts ---
    // CurMap, PawnIndex and the record of moves.
    const TPlay& Game() const { return Play; }
    // Which map is shown, from where, and its unsaved edits.
    const TDocument& Document() const { return Doc; }
    // The hint and the editor's solve.
    const THintSearch& Searches() const { return Search; }
    // Wins, optima and the menus' marks.
    const TProgressKeeper& Progress() const { return Keeper; }
    bool EditMode() const { return Editing; }
    // What the last cell-tool press put down; drag painting paints it.
    TCellType CellType() const { return CurCellType; }

    QString Caption() const { return Doc.Caption(); }
    void UpdateCaption(bool InPack) { Doc.UpdateCaption(InPack); }
    bool HasInfo() const { return Doc.HasInfo(); }
    bool HasHelp() const { return !Play.CurMap().Help.isEmpty(); }
    bool HasSolution() const { return !Play.CurMap().Solution.isEmpty(); }
    bool CanUndo() const { return Play.MoveCount() > 0; }
    // Moves taken back by Annuler or Rejouer that Rétablir can play again.
    bool CanRedo() const { return !Editing && !Redone.IsEmpty(); }
    // The undone moves in solution notation, the next one to play again first.
    const QString& UndoneMoves() const { return Redone.Moves(); }
    bool CanSave() const { return Doc.Changed() > 0 && Editing; }

    // Shows Map (a copy is taken first): the document's texts, its pawns and board, and, in
    // play mode, a fresh game with its information.
    void ShowMap(const TMap& Map) override;
    // The map shown comes from From (File names a map file); nothing is shown anew.
    void SetMapSource(TLoadedMap From, const QString& File = QString()) {
        Doc.SetSource(From, File);
    }
    // Pack becomes the loaded pack, as if read from File; nothing is shown anew.
    void SetPack(const TPack& Pack, const QString& File) { Doc.TakePack(Pack, File); }
    // The map's title and texts as the editor's dialog would set them.
    void SetMapTexts(const QString& Title, const QString& Info, const QString& Help);
    void SetChanged(int Value) { Doc.SetChanged(Value); }
    // The map becomes a map of its own: no example, pack or file, no ID, title or texts.
    void DetachMap() { Doc.DetachMap(); }
    // Starts play on the current map, checking it first when it is the player's own.
    void StartPlay();
    // Stops a running move and offers to save unsaved changes; true means go on.
    bool ConfirmDiscard() { return Doc.ConfirmDiscard(); }
    // Reads a map or pack file and shows its map Index; false when nothing changed.
    bool LoadFile(const QString& FName, int Index) { return Doc.LoadFile(FName, Index); }
    // Example Tag (1..10) or map -Tag of the loaded pack, after the unsaved-changes question.
    void ChooseMap(int Tag) { Doc.ChooseMap(Tag); }
    // The example or pack map Step places after (1) or before (-1) the one shown; 0 when there
    // is none: a single file, a new or detached map, or the end of the examples or of the pack.
    int NeighbourMap(int Step) const { return Doc.NeighbourMap(Step); }
    // Whether Tableau suivant / précédent can act now: in edit mode, or idle in play mode.
    bool CanGoToMap(int Step) const;
    // Shows that neighbour, after the same unsaved-changes question as the menus.
    void GoToMap(int Step);
    // Opens a file chosen in the file browser.
    void OpenChosenFile();
    // Writes the current map to its file, or to one chosen in the save dialog; true when written.
    bool SaveMap(bool AskName) override;
    // An empty board in edit mode, after the unsaved-changes question.
    void NewMap();
    // Play mode to edit mode and back (the Edit/Play button).
    void EditPlayClick();
    // Turns edit mode on or off without touching the game.
    void SetEditMode(bool On);

    // --- Progress per map ---
    void ReadProgress();
    // The optimum found for the map with this ID (by the solver): cached in the settings file at
    // once and shown in the menus.
    void SetOptimum(const QString& ID, int Moves) { Keeper.SetOptimum(ID, Moves); }
    // Blocks until the background searches for optima have ended (tests).
    void WaitForOptima() { Keeper.WaitForOptima(); }
    bool SeekingOptima() const { return Keeper.SeekingOptima(); }
    // How the menus mark a map, and the tooltip that goes with the mark.
    TProgressMark MarkOf(const TMap& Map) const { return Keeper.MarkOf(Map); }
    QString TipOf(const TMap& Map) const { return Keeper.TipOf(Map); }

    // --- Start and close ---
    // The stored mode, map and game at start (the speed is the window's).
    void RestoreSettings(const TSettings& Stored);
    // Stops a running move and offers to save unsaved changes; false keeps the window open.
    bool CloseQuery() { return Doc.CloseQuery(); }
    // The document's and the game's part of the settings written at close.
    void FillSettings(TSettings& Out) const;
    // Writes the settings file at close: WindowPart holds the window's placement and speed, the
    // session adds the rest. A failure is shown; the game closes all the same.
    bool WriteSettingsAtClose(TSettings WindowPart);

    // --- Play commands (each taken only when it can act) ---
    // A press on cell (Col, Row): selects the pawn there or pushes the selected one.
    void PressCell(int Col, int Row);
    // Pushes the selected pawn towards Dir (an arrow key); only when idle.
    void PushPawn(QChar Dir);
    // Selects the next pawn (Space); true when taken.
    bool SelectNextPawn();
    // Selects the pawn nearest along Dir (Ctrl+arrow); only when idle.
    void SelectPawnAlong(QChar Dir);
    void Undo();
    void Replay();
    // Plays the next undone move again, animated like any move; only when idle in play mode.
    void Redo();
    void Help();
    // Starts, pauses and resumes the playback of the stored solution.
    void SolutionClick();
    // The speed setting, 0 (fastest) to SlowestSpeed.
    void SetSpeed(int Value);
    int Speed() const { return SpeedValue; }
    static constexpr int SlowestSpeed = 4;
    // A whole move at once, without the clock: a game set up in a few calls.
    TMoveOutcome PlayAtOnce(int Pawn, QChar Direction) { return Play.PlayMove(Pawn, Direction); }
    // Takes the newest move back at once, without the clock; false when there is none.
    bool UndoAtOnce();
    // The move counter shows Value, as after that many moves (a game set up in one call).
    void SetMoveCount(int Value) { Play.SetMoveCount(Value); }

    // --- Edit commands ---
    void EditPress(int Col, int Row, TEditTool Tool);
    void EditDrag(int Col, int Row);

    // --- The solver: hints in play, solving the map in the editor ---
    // Plays the first move of a shortest solution from the current position as the player's
    // own move. The search runs on a worker thread; while the player follows the solution it
    // found, the next hints come from it at once.
    void Hint();
    // Idle in play mode, between two moves, on a position that is not solved yet.
    bool CanHint() const;
    // The game is assisted once a hint has played a move in it: a win is then no longer judged
    // against the stored solution. Undoing or replaying that move (Rétablir) keeps it; only
    // Rejouer, when nothing left to play again came from a hint, or a fresh game clears it.
    bool Assisted() const { return !HintedLines.isEmpty(); }
    // The moves hints have played in this game: every press of i that played a move counts,
    // one played again after an undo too; Rétablir playing a hinted move again is no new hint.
    int HintsPlayed() const { return int(HintedLines.size()); }
    // Solves the map as drawn, from its start (edit mode).
    void SolveMap();
    bool CanSolveMap() const { return Editing && Search.Kind() == TSearch::None; }
    // Drops the search in progress: every command but the one that started it does this.
    void CancelSearch() { Search.Cancel(); }
    // Escape: stops any running search at once and does nothing else; false when none ran.
    bool StopSearch();
    // A tool of the editor's palette was chosen: a command like any other.
    void ToolChosen() { BeginCommand(); }
    TSearch Searching() const { return Search.Kind(); }
    // The board is showing that the game thinks.
    bool SearchShowing() const { return Search.Showing(); }
    // How long a search runs before the board shows it thinks.
    int ThinkDelay() const { return Search.ThinkDelay(); }
    bool ThinkRunning() const { return Search.ThinkRunning(); }
    // The end of that delay (its timer calls this; tests call it by hand).
    void ThinkTick() { Search.ThinkTick(); }
    // Each second the search is shown: its progress line (a timer calls it; tests by hand).
    void SearchProgressTick() { Search.ProgressTick(); }
    // Blocks until the search in progress has answered and handles the answer at once.
    void WaitForSearch() { Search.Wait(); }
    // The search's limits; tests lower the memory to see a search stop.
    void SetSolverOptions(const TSolveOptions& Options) { Search.SetOptions(Options); }

    // --- Challenges: generated maps (PlayChallenge.cpp) ---
    // Each works in play mode only. The map is made on the worker thread (the board shows the
    // game thinks after the think delay); the unsaved-changes question comes first, and the
    // map then shows as a map of its own, with its information open.
    // A new challenge of Level (the board's menu); the level is kept for n.
    void NewChallenge(TChallengeLevel Level);
    // n: a new challenge of the level chosen last, its code drawn afresh each time.
    void NextChallenge();
    // j: the daily map of Today().
    void DailyChallenge();
    // A code typed by the player: a level's code or a daily code up to today. Anything else is
    // refused with its error, and false.
    bool ChallengeByCode(const QString& Text);
    // Makes and shows the map of Code.
    void ShowChallenge(const TChallengeCode& Code);
    // The level n makes: as kept in the settings, Moyen the first time.
    TChallengeLevel ChallengeLevel() const { return NextLevel; }
    // A map being made can be dropped (Escape, StopSearch), leaving the game as it was; one
    // being made again at start stays with its game for the next start.
    bool Generating() const { return Search.Kind() == TSearch::Generate; }
    // The local date; tests and tools set another (an invalid date goes back to the clock).
    QDate Today() const { return FixedToday.isValid() ? FixedToday : QDate::currentDate(); }
    void SetToday(const QDate& Day) { FixedToday = Day; }
    // The stream n draws its codes from, seeded by the clock; tests seed it themselves.
    void SeedChallenges(std::uint64_t Seed) { ChallengeStream = Seed; }
    // The information the callout shows: the map's own, and for a daily map a third line with
    // the player's daily series (shown, never stored in the map).
    QString ShownInfo() const;

    // --- The clock ---
    TAnimation Animation() const { return Anim; }
    bool IsIdle() const { return Anim == TAnimation::Idle; }
    bool MoveRunning() const { return Anim == TAnimation::OneMove; }
    bool InPlayback() const {
        return Anim == TAnimation::Playback || Anim == TAnimation::PlaybackPausing;
    }
    bool Pausing() const { return Anim == TAnimation::PlaybackPausing; }
    // The pawn is gliding: the animation timer runs.
    bool Sliding() const { return AnimateTimer.isActive(); }
    bool UndoChainRunning() const { return UndoTimer.isActive(); }
    int TickInterval() const { return AnimateTimer.interval(); }
    int UndoInterval() const { return UndoTimer.interval(); }
    // The next tick begins a move rather than continue one.
    bool NextTickStartsMove() const { return AnimationStart; }
    void SetAnimation(TAnimation Mode);
    // Takes back the move in flight; Stop also ends a playback.
    void CancelMove(bool Stop);
    // Takes back at once what remains of a move being undone stretch by stretch.
    void FinishUndo();
    // One tick of the animation timer, of the undo chain's timer and of the playback's pause.
    // Timers call these; tests call them to run the clock by hand.
    void Tick();
    void UndoTick();
    void PauseTick();
    bool PauseRunning() const { return PauseTimer.isActive(); }
    // How many of the ten short waits of the pause before a stored move are left.
    int PauseTicksLeft() const { return PauseLeft; }
    // How long each of those waits lasts at the current speed.
    int PauseInterval() const;

private:
    // TPlayListener
    void CellChanged(int x, int y) override;
    void SelectionChanged(int OldIndex, int NewIndex) override;
    void BoardChanged() override;
    void MoveCountChanged(int MoveCount) override;
    void SolutionChanged(const QString& Solution) override;
    // TDocumentHost
    void DocumentChanged() override { View->DocumentChanged(); }
    void PackRead() override;
    void StopMove() override { CancelMove(true); }
    // TSearchHost
    void SearchShown(bool On) override { View->SearchShown(On); }
    void SearchProgress(const QString& Line) override { View->SearchProgress(Line); }
    void HintLineFound() override;
    void OptimumFound(const QString& ID, int Moves) override { SetOptimum(ID, Moves); }
    bool MapEdited() const override { return Doc.Changed() > 0; }
    void EditedMapSolved(const QString& Solution) override;
    // Oui to an offer to save a better solution: Found goes into a file chosen by the player,
    // and the map keeps it.
    void SaveNewSolution(const QString& Found) override;
    void ChallengeMade(const TChallengeCode& Code, const TGenerateResult& Result) override;

    int ShowMsg(const QString& Msg, TMsgType Kind) { return Messenger.ShowMsg(Msg, Kind); }
    // Begins the move of a tick; false when none started or the tick must leave.
    bool BeginMove();
    // A stored move of the playback ended: the next one, or the message that ends it.
    void EndStoredMove(bool Solved);
    // The player solved the map: the verdict, and the offer to save the new solution.
    void PlayerVerdict();
    // A win on today's daily map goes into the daily history.
    void RecordDailyWin();
    // Every command first drops a search in progress and the callout.
    void BeginCommand();
    // The next move of the hint line, as the player's own move.
    void PlayHintMove();
    // A playback that was pausing or gliding stands still between two stored moves.
    void StayPaused();
    // Back at the start: the game is no longer assisted when none of the moves left to play
    // again came from a hint.
    void ForgetHintsIfGone();
    // Restores a game kept by the settings (RestoreGame) with the hints it had played.
    bool RestoreSavedGame(const TSavedGame& Saved);

    TMessenger& Messenger;
    TFileChooser& Chooser;
    TSessionView NoView;
    TSessionView* View = &NoView;
    TPlay Play;
    TDocument Doc{Play, Messenger, Chooser, *this};
    THintSearch Search{Play, Messenger, *this, this};
    TProgressKeeper Keeper{this};
    TRedoMoves Redone;
    bool Editing = false;
    TCellType CurCellType = ctWall;
    TAnimation Anim = TAnimation::Idle;
    bool AnimationStart = false;
    int SpeedValue = 2;
    // Named tAnimate, tUndo and tPause, so a benchmark can watch them.
    QTimer AnimateTimer{this};
    QTimer UndoTimer{this};
    QTimer PauseTimer{this};
    int PauseLeft = 0;
    // The pause before the stored move has been waited: the next tick plays that move.
    bool PauseDone = false;
    // Challenges.
    TChallengeLevel NextLevel = clMoyen;
    QDate FixedToday;
    std::uint64_t ChallengeStream = 0;
    // The generated map the game closed on, being made again at start with its game in
    // progress; kept for the close until it shows, another challenge is asked for or Escape
    // drops it.
    struct TResume {
        TChallengeCode Code;
        TSavedGame Game;
    };
    std::optional<TResume> Resume;
    // The move asked for is a hint's: it counts once it sets off.
    bool HintMoveDue = false;
    // For each move a hint played in this game, the moves from the start through it.
    QStringList HintedLines;
};
