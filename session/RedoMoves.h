// Rétablir's memory: the moves taken back that can be played again, kept whole across a move
// in flight that never arrives.
#pragma once

#include <QString>

#include <optional>

class TRedoMoves {
public:
    // The undone moves in solution notation, the next one to play again first.
    const QString& Moves() const { return Undone; }
    bool IsEmpty() const { return Undone.isEmpty(); }

    // Moves taken back by Annuler (one) or Rejouer (all of them) go in front.
    void TakenBack(const QString& Moves) { Undone.prepend(Moves); }
    // A different game, mode or playback: nothing is left to play again.
    void Forget();
    // The player's move Played set off: the next undone move keeps the rest, any other move
    // forgets them. Until the move arrives the list as it was is kept aside.
    void MovePlayed(const QString& Played);
    // A move set off or arrived that the list no longer needs to restore (a stored move, or
    // the player's move that reached its cell).
    void MoveSettled() { BeforeMove.reset(); }
    // The move in flight was taken back: it was never played, the list is as it was before it.
    void MoveTakenBack();

private:
    QString Undone;
    std::optional<QString> BeforeMove;
};
