// Decisions behind the play controls that need no window: which way a press pushes the pawn,
// which pawn Ctrl+arrow selects, where the selected pawn would stop.
#pragma once

#include "rules/Play.h"

// The direction a press on (Col, Row) pushes the pawn standing on PawnCell: 'U' or 'D' in its
// column, 'L' or 'R' in its row, blank elsewhere (and on the pawn's own cell).
QChar DirectionToward(TSmallPoint PawnCell, int Col, int Row);

// The pawn Ctrl+arrow selects from the selected pawn, looking in direction Dir ('L','U','R','D'):
// its own row (or column) first, then a cone widening ahead, then the whole half-board ahead;
// nearer rows (or columns) first, the upper row (or left column) first at equal distance.
// 0 when none is found.
int NearestPawnAlong(const TPlay& Play, QChar Dir);

// Where pawn Pawn would come to rest, turns, stops and doors included, if pushed towards Dir;
// none when it cannot leave its cell. Play itself is left untouched.
struct TStopMark {
    QChar Direction;
    TSmallPoint Cell;
};
std::vector<TStopMark> StopsOf(const TPlay& Play, int Pawn);
