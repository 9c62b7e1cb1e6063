// The searches for a shortest solution: the hint in play (and the line it found, reused while
// the player follows it), the editor's solve, the delay before the board shows that the game
// thinks, and the messages the answers bring.
#pragma once

#include "rules/Messages.h"
#include "rules/Solver.h"
#include "session/GeneratorJob.h"
#include "session/SolverJob.h"

#include <QObject>
#include <QTimer>

class TPlay;

// What the search running on the worker thread is for.
enum class TSearch {
    None,
    Hint,     // the next move from the current position (play mode)
    SolveMap, // the map as drawn, from its start (edit mode)
    Generate, // a challenge's map, made from its code
};

// What a search asks of the session when its answer comes.
class TSearchHost {
public:
    virtual ~TSearchHost() = default;
    // The search has run long enough for the player to wait on it (On), or it has ended (Off).
    virtual void SearchShown(bool On) = 0;
    // While it is shown, once a second: how far the search has come, as a line of text.
    virtual void SearchProgress(const QString& /*Line*/) {}
    // A hint search found a line from where the game stood when it was asked.
    virtual void HintLineFound() = 0;
    // The map with this ID needs Moves moves at the fewest.
    virtual void OptimumFound(const QString& ID, int Moves) = 0;
    // The map has been edited since it was shown or saved.
    virtual bool MapEdited() const = 0;
    // The editor's solve found Solution for such an edited map: it becomes one more edit.
    virtual void EditedMapSolved(const QString& Solution) = 0;
    // Oui to the offer to save a better solution than the stored one.
    virtual void SaveNewSolution(const QString& Solution) = 0;
    // The generator answered for Code.
    virtual void ChallengeMade(const TChallengeCode& Code, const TGenerateResult& Result) = 0;
};

class THintSearch : public QObject {
    Q_OBJECT
public:
    // Play is the game searched from; Messenger and Host outlive the search.
    THintSearch(const TPlay& Play, TMessenger& Messenger, TSearchHost& Host,
                QObject* Parent = nullptr);

    TSearch Kind() const { return Running; }
    // The board is showing that the game thinks.
    bool Showing() const { return Thinking; }
    // How long a search runs before the board shows it thinks.
    int ThinkDelay() const { return ThinkTimer.interval(); }
    bool ThinkRunning() const { return ThinkTimer.isActive(); }
    // The search's limits; tests lower the memory to see a search stop.
    const TSolveOptions& Options() const { return SolverOptions; }
    void SetOptions(const TSolveOptions& Options) { SolverOptions = Options; }

    // Searches the next move from the current position; the line found replaces the old one.
    void StartHint();
    // Solves the map as drawn, from its start.
    void StartSolve();
    // Makes the map of Code.
    void StartGenerate(const TChallengeCode& Code);
    // Drops the search in progress, if any, whatever it is for.
    void Cancel();
    // The end of each second the search is shown (its timer calls this; tests call it by hand).
    void ProgressTick();
    // Handles Result as the running search's answer. The job calls it when the worker answers;
    // tests give it answers the solver only gives on a fault of the program.
    void TakeAnswer(const TSolveResult& Result);
    // The end of the think delay (its timer calls this; tests call it by hand).
    void ThinkTick();
    // Blocks until the search in progress has answered and handles the answer at once.
    void Wait() {
        Solver.Wait();
        Generator.Wait();
    }

    // The player's moves so far lead along the last line found, which has a move left.
    bool FollowsHintLine() const;
    // That line's next move (pawn code and direction); only when it is followed.
    QString NextHintMove() const;
    // A line found on another map, or before edits, leads nowhere.
    void ForgetHintLine() { HintLine.clear(); }

private:
    void Start(TSearch Kind);
    // The running search is over: its kind, before it went.
    TSearch EndSearch();
    // A search that stopped before its answer: a fault of the program, or TooLong as Kind.
    void ShowStopped(const TSolveResult& Result, const QString& TooLong, TMsgType Kind);
    void Finished(const TSolveResult& Result);
    void HintFound(const TSolveResult& Result);
    void MapSolved(const TSolveResult& Result);
    void EndThinking();
    int ShowMsg(const QString& Msg, TMsgType Kind) { return Messenger.ShowMsg(Msg, Kind); }

    const TPlay& Play;
    TMessenger& Messenger;
    TSearchHost& Host;
    TSolverJob Solver{this};
    TGeneratorJob Generator{this};
    TSolveOptions SolverOptions;
    TSearch Running = TSearch::None;
    QTimer ThinkTimer{this};
    QTimer ProgressTimer{this};
    bool Thinking = false;
    // The moves from the start of the game through the last solution found for a hint: the
    // player's moves when it was asked for, then that solution. HintFrom is where it begins.
    QString HintLine;
    qsizetype HintFrom = 0;
    // The record when the running hint search began.
    QString HintBase;
};
