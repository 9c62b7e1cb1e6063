// The position in words, for players who listen to the board through a screen reader.
#pragma once

#include "rules/Types.h"

#include <QString>

// "Pion 1 sélectionné, colonne 4, ligne 3 ; 2 pions sur 3 sur un but ; 12 coups": the selected
// pawn (SelectedPawn, from 1; 0 for none) and its cell, columns and rows counted from 1 as a
// player counts them, how many of the map's pawns stand on a goal, and the moves played.
// Singular for 0 and 1, as French says it.
QString PositionDescription(const TMap& Map, int SelectedPawn, int MoveCount);
