// The commands of the board's right-click menu: in play mode the hint, redo, undo, rewind, the
// previous and next map, the stop marks and the challenges; in edit mode solving and a new map;
// while a search runs, in either mode, first the way to stop it. Each with its text, the key that
// does the same, and whether it can act now.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class TPlaySession;

enum class TBoardCommand {
    Hint,
    Redo,
    Undo,
    Replay,
    PreviousMap,
    NextMap,
    ShowStops,
    Solve,
    New,
    NewChallenge, // a submenu of the four levels
    ChallengeFacile,
    ChallengeMoyen,
    ChallengeDifficile,
    ChallengeExpert,
    DailyChallenge,
    ChallengeByCode, // asks for the code in the window's dialog
    StopSearch
};

struct TBoardMenuItem {
    TBoardCommand Command;
    const char* Name; // the menu item's object name
    QString Text;
    QString Key; // as the player reads it on a French keyboard; empty for none
    bool Enabled;
    std::optional<bool> Checked = std::nullopt; // a check item, and its state
    std::vector<TBoardMenuItem> Items = {};     // a submenu's items
};

// The items for the session's mode and state; ShowStops is whether the stop marks show.
std::vector<TBoardMenuItem> BoardMenuItems(const TPlaySession& Session, bool ShowStops);

// Runs Command on Session; false for the stop marks and the code's dialog, which are the
// window's to show.
bool RunBoardCommand(TPlaySession& Session, TBoardCommand Command);
