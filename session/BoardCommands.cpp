// What the board's menu offers and what each item does.
#include "session/BoardCommands.h"

#include "session/PlaySession.h"

namespace {
// Builds the items for the session's current mode, in the order the menu shows them. Edit mode
// gets only solving, enabled while the session can solve the map, and a new map. Play mode gets
// the full list below, where the stop marks are the only check item.
std::vector<TBoardMenuItem> ModeItems(const TPlaySession& S, bool ShowStops) {
    using C = TBoardCommand;
    // Edit mode returns here, so none of the play items or the challenge submenu can appear while
    // editing.
    if (S.EditMode())
        return {
            {C::Solve, "mnSolve", QStringLiteral("Résoudre"), QStringLiteral("Ctrl+R"),
             S.CanSolveMap()},
            {C::New, "mnNew", QStringLiteral("Nouveau"), QString(), true},
        };
    // Read once for the Redo item, which also waits for any undo chain to finish.
    const bool idle = S.IsIdle();
    // n makes a new challenge of the level chosen last: its item shows the key.
    const auto level = [&S](C Command, const char* Name, TChallengeLevel Level) {
        // Every level item is enabled; "n" shows only on the level equal to S.ChallengeLevel(), so
        // at most one of the four carries it.
        return TBoardMenuItem{Command, Name, LevelTitle(Level),
                              S.ChallengeLevel() == Level ? QStringLiteral("n") : QString(), true};
    };
    // Hint is greyed only while a hint search runs, not during other searches. Undo and Replay
    // share CanUndo(), so both appear or grey together. Map stepping is enabled by CanGoToMap with
    // the same ±1 step that RunBoardCommand passes.
    return {
        {C::Hint, "mnHint", QStringLiteral("Indice"), QStringLiteral("i"),
         S.CanHint() && S.Searching() != TSearch::Hint},
        {C::Redo, "mnRedo", QStringLiteral("Rétablir"), QStringLiteral("Ctrl+Y"),
         idle && S.CanRedo() && !S.UndoChainRunning()},
        {C::Undo, "mnUndo", QStringLiteral("Annuler"), QStringLiteral("Retour arrière"),
         S.CanUndo()},
        {C::Replay, "mnReplay", QStringLiteral("Rejouer"), QStringLiteral("Ctrl+Entrée"),
         S.CanUndo()},
        {C::PreviousMap, "mnPrevMap", QStringLiteral("Tableau précédent"),
         QStringLiteral("Page préc."), S.CanGoToMap(-1)},
        {C::NextMap, "mnNextMap", QStringLiteral("Tableau suivant"), QStringLiteral("Page suiv."),
         S.CanGoToMap(1)},
        {C::ShowStops, "mnShowStops", QStringLiteral("Afficher les arrêts"), QStringLiteral("m"),
         true, ShowStops},
        {C::NewChallenge,
         "mnNewChallenge",
         QStringLiteral("Nouveau défi"),
         QString(),
         true,
         std::nullopt,
         {level(C::ChallengeFacile, "mnChallengeFacile", clFacile),
          level(C::ChallengeMoyen, "mnChallengeMoyen", clMoyen),
          level(C::ChallengeDifficile, "mnChallengeDifficile", clDifficile),
          level(C::ChallengeExpert, "mnChallengeExpert", clExpert)}},
        {C::DailyChallenge, "mnDailyChallenge", QStringLiteral("Défi du jour"), QStringLiteral("j"),
         true},
        {C::ChallengeByCode, "mnChallengeByCode", QStringLiteral("Défi par code…"), QString(),
         true},
    };
}

} // namespace

// Takes the mode's list and, in either mode, puts StopSearch at index 0 whenever any search is
// running.
std::vector<TBoardMenuItem> BoardMenuItems(const TPlaySession& S, bool ShowStops) {
    std::vector<TBoardMenuItem> items = ModeItems(S, ShowStops);
    // Only while a search runs, whatever it is for: the way out, first.
    if (S.Searching() != TSearch::None)
        items.insert(items.begin(),
                     {TBoardCommand::StopSearch, "mnStopSearch",
                      QStringLiteral("Arrêter la recherche"), QStringLiteral("Échap"), true});
    return items;
}

// Sends each command to the session method of the same meaning. The return value tells the caller
// whether the session handled it.
bool RunBoardCommand(TPlaySession& Session, TBoardCommand Command) {
    switch (Command) {
    case TBoardCommand::Hint:
        Session.Hint();
        break;
    case TBoardCommand::Redo:
        Session.Redo();
        break;
    case TBoardCommand::Undo:
        Session.Undo();
        break;
    case TBoardCommand::Replay:
        Session.Replay();
        break;
    case TBoardCommand::PreviousMap:
    case TBoardCommand::NextMap:
        // One call serves both directions: NextMap steps +1 and PreviousMap steps -1.
        Session.GoToMap(Command == TBoardCommand::NextMap ? 1 : -1);
        break;
    case TBoardCommand::Solve:
        Session.SolveMap();
        break;
    case TBoardCommand::New:
        Session.NewMap();
        break;
    case TBoardCommand::ChallengeFacile:
        Session.NewChallenge(clFacile);
        break;
    case TBoardCommand::ChallengeMoyen:
        Session.NewChallenge(clMoyen);
        break;
    case TBoardCommand::ChallengeDifficile:
        Session.NewChallenge(clDifficile);
        break;
    case TBoardCommand::ChallengeExpert:
        Session.NewChallenge(clExpert);
        break;
    case TBoardCommand::DailyChallenge:
        Session.DailyChallenge();
        break;
    // This item only opens its submenu of levels, so nothing runs here; the function still returns
    // true.
    case TBoardCommand::NewChallenge:
        break;
    case TBoardCommand::StopSearch:
        Session.StopSearch();
        break;
    // The stop marks and the code dialog belong to the window. Returning false tells the caller to
    // handle these commands itself.
    case TBoardCommand::ShowStops:
    case TBoardCommand::ChallengeByCode:
        return false;
    }
    return true;
}
