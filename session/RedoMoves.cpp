// Rétablir's memory of the undone moves.
#include "session/RedoMoves.h"

void TRedoMoves::Forget() {
    Undone.clear();
    BeforeMove.reset();
}

// The list is kept aside before it changes, so MoveTakenBack can restore it; only a move equal to
// the first undone one removes those two characters.
void TRedoMoves::MovePlayed(const QString& Played) {
    BeforeMove = Undone;
    if (Undone.isEmpty()) return;
    if (Undone.startsWith(Played))
        Undone.remove(0, 2);
    else
        Forget();
}

void TRedoMoves::MoveTakenBack() {
    if (BeforeMove) Undone = *BeforeMove;
    BeforeMove.reset();
}
