// The hint and the editor's solve on the worker thread, and the messages of their answers.
#include "session/HintSearch.h"

#include "rules/Play.h"
#include "rules/Playback.h"
#include "session/PlayTexts.h"

#include <utility>

namespace {

const QString NoHintText =
    QStringLiteral("🧭 Plus aucune solution depuis cette position : annulez des coups.");
const QString HintTooLongText =
    QStringLiteral("🧭 Recherche trop longue : pas d'indice pour ce tableau.");
const QString NoSolutionAtAllText = QStringLiteral("⛔ Ce tableau n'a pas de solution.");
const QString SolveTooLongText =
    QStringLiteral("⛔ Recherche trop longue : le tableau n'a pas pu être résolu.");
const QString SolverFaultText =
    QStringLiteral("⛔ Erreur interne du solveur : ce tableau n'a pas pu être résolu.");

// How long a search may run before the board shows that the game is thinking.
constexpr int ThinkDelayMs = 500;
// How often the shown search tells how far it has come.
constexpr int ProgressIntervalMs = 1000;

} // namespace

THintSearch::THintSearch(const TPlay& Game, TMessenger& MessageSink, TSearchHost& SearchHost,
                         QObject* Parent)
    : QObject(Parent), Play(Game), Messenger(MessageSink), Host(SearchHost) {
    ThinkTimer.setObjectName(QStringLiteral("tThink"));
    ThinkTimer.setSingleShot(true);
    ThinkTimer.setInterval(ThinkDelayMs);
    connect(&ThinkTimer, &QTimer::timeout, this, [this] { ThinkTick(); });
    ProgressTimer.setObjectName(QStringLiteral("tSearchProgress"));
    ProgressTimer.setInterval(ProgressIntervalMs);
    connect(&ProgressTimer, &QTimer::timeout, this, [this] { ProgressTick(); });
    connect(&Solver, &TSolverJob::Finished, this,
            [this](const TSolveResult& Result) { Finished(Result); });
    connect(&Generator, &TGeneratorJob::Finished, this,
            [this](const TChallengeCode& Code, const TGenerateResult& Result) {
                EndSearch();
                Host.ChallengeMade(Code, Result);
            });
}

void THintSearch::StartHint() {
    HintLine.clear();
    HintBase = Play.SolutionStack();
    Start(TSearch::Hint);
}

void THintSearch::StartSolve() {
    Start(TSearch::SolveMap);
}

void THintSearch::StartGenerate(const TChallengeCode& Code) {
    Solver.Cancel();
    Running = TSearch::Generate;
    Generator.Start(Code);
    ThinkTimer.start();
}

void THintSearch::Start(TSearch Kind) {
    Generator.Cancel();
    Running = Kind;
    Solver.Start(Play.CurMap(), SolverOptions);
    ThinkTimer.start();
}

void THintSearch::Cancel() {
    if (Running == TSearch::None) return;
    Running = TSearch::None;
    Solver.Cancel();
    Generator.Cancel();
    EndThinking();
}

void THintSearch::TakeAnswer(const TSolveResult& Result) {
    Solver.Cancel(); // the worker's own answer, if it comes, is not handled twice
    Finished(Result);
}

void THintSearch::ThinkTick() {
    ThinkTimer.stop();
    if (Running == TSearch::None || Thinking) return;
    Thinking = true;
    Host.SearchShown(true);
    // The line shows from the start, so the callout keeps its size; it is renewed each second.
    ProgressTick();
    ProgressTimer.start();
}

void THintSearch::ProgressTick() {
    if (!Thinking) return;
    // The generator searches boards one after another: depth and positions would tell nothing.
    Host.SearchProgress(Running == TSearch::Generate
                            ? QString()
                            : SearchProgressText(Solver.Depth(), Solver.Positions()));
}

void THintSearch::EndThinking() {
    ThinkTimer.stop();
    ProgressTimer.stop();
    if (!Thinking) return;
    Thinking = false;
    Host.SearchShown(false);
}

TSearch THintSearch::EndSearch() {
    const TSearch kind = std::exchange(Running, TSearch::None);
    EndThinking();
    return kind;
}

void THintSearch::Finished(const TSolveResult& Result) {
    const TSearch kind = EndSearch();
    if (kind == TSearch::Hint)
        HintFound(Result);
    else if (kind == TSearch::SolveMap)
        MapSolved(Result);
}

bool THintSearch::FollowsHintLine() const {
    const QString& done = Play.SolutionStack();
    return done.size() >= HintFrom && done.size() < HintLine.size() && HintLine.startsWith(done);
}

QString THintSearch::NextHintMove() const {
    return FollowsHintLine() ? HintLine.mid(Play.SolutionStack().size(), 2) : QString();
}

void THintSearch::HintFound(const TSolveResult& Result) {
    switch (Result.Status) {
    case ssSolved:
        // Asked before the first move, the search found the map's optimum.
        if (HintBase.isEmpty()) Host.OptimumFound(Play.CurMap().ID, Result.Moves);
        HintLine = HintBase + Result.Solution;
        HintFrom = HintBase.size();
        Host.HintLineFound();
        return;
    case ssNoSolution:
        ShowMsg(NoHintText, mtWarning);
        return;
    case ssStopped:
        ShowStopped(Result, HintTooLongText, mtInformation);
        return;
    }
}

void THintSearch::ShowStopped(const TSolveResult& Result, const QString& TooLong, TMsgType Kind) {
    // The solver and the rules disagreed: a fault of the program, not a long search.
    if (Result.Stop == srFault)
        ShowMsg(SolverFaultText, mtError);
    else
        ShowMsg(TooLong, Kind);
}

void THintSearch::MapSolved(const TSolveResult& Result) {
    if (Result.Status == ssNoSolution) {
        ShowMsg(NoSolutionAtAllText, mtWarning);
        return;
    }
    if (Result.Status == ssStopped) {
        ShowStopped(Result, SolveTooLongText, mtWarning);
        return;
    }
    const QString optimum = QStringLiteral("✅ Solution optimale : %1 coups").arg(Result.Moves);
    if (Host.MapEdited()) {
        // The map has lost its ID and stored solution already: the optimum is one more edit.
        Host.EditedMapSolved(Result.Solution);
        ShowMsg(optimum + u'.', mtInformation);
        return;
    }
    // An unedited map keeps its identity and texts: the solution only goes to a file if the
    // player wants it there. Its optimum is known from now on.
    Host.OptimumFound(Play.CurMap().ID, Result.Moves);
    const QString& stored = Play.CurMap().Solution;
    const int storedMoves = int(stored.size() / 2);
    if (!stored.isEmpty() && storedMoves == Result.Moves) {
        ShowMsg(optimum + QStringLiteral(", comme la solution enregistrée."), mtInformation);
        return;
    }
    const QString text = stored.isEmpty()
                             ? optimum + u'.'
                             : optimum + QStringLiteral(" (au lieu de %1).").arg(storedMoves);
    if (ShowMsg(SaveOfferText(text), mtFlagQuestion) == mrYes)
        Host.SaveNewSolution(Result.Solution);
}
