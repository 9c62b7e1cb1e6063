// Slides pawns, flips doors and keeps the record of the game in progress, with undo and rewind.
#include "rules/Play.h"

namespace {

// Packs a cell's column and row into a TSmallPoint, narrowing each to 16 bits.
TSmallPoint Point(int x, int y) {
    return {std::int16_t(x), std::int16_t(y)};
}

// Moves (x, y) one cell towards dir. Any other character, NoDirection included, leaves them
// unchanged, and FindDestination then stops at once because the next cell is the current one.
void Step(QChar dir, int& x, int& y) {
    switch (dir.unicode()) {
    case u'L':
        --x;
        break;
    case u'R':
        ++x;
        break;
    case u'U':
        --y;
        break;
    case u'D':
        ++y;
        break;
    default:
        break;
    }
}

// Swaps D with L and R with U, so a pawn heading down leaves a TurnA cell heading left. TurnB
// below pairs D with R and L with U instead. Other characters come back unchanged.
QChar TurnA(QChar d) {
    switch (d.unicode()) {
    case u'D':
        return u'L';
    case u'L':
        return u'D';
    case u'R':
        return u'U';
    case u'U':
        return u'R';
    default:
        return d;
    }
}

QChar TurnB(QChar d) {
    switch (d.unicode()) {
    case u'D':
        return u'R';
    case u'L':
        return u'U';
    case u'R':
        return u'D';
    case u'U':
        return u'L';
    default:
        return d;
    }
}

} // namespace

int TPlay::PawnAt(int x, int y) const {
    return GameMap.PawnAt(x, y);
}

// Runs before StartMove flips the doors, so the flip is anticipated. Leaving a button with other
// pawns on the map makes up doors passable and down doors blocking; otherwise the reverse holds.
bool TPlay::FindDestination(int x0, int y0) {
    if (!OnBoard(x0, y0)) return false;
    const bool startOnButton = GameMap.PawnNb > 1 && GameMap.Cell(x0, y0) == ctButton;
    int x = x0, y = y0;
    for (;;) {
        int nx = x, ny = y;
        Step(Heading, nx, ny);
        // Stops on the board's edge, on a heading that does not move, or in front of any pawn.
        if (!OnBoard(nx, ny) || (nx == x && ny == y) || PawnAt(nx, ny) > 0) break;
        const TCellType next = GameMap.Cell(nx, ny);
        bool pass = false;
        switch (next) {
        case ctWall:
            break;
        // Stop and turn cells are entered and end the slide: pass stays false after the
        // coordinates advance. Walls are never entered.
        case ctStop:
        case ctTurnA:
        case ctTurnB:
            x = nx;
            y = ny;
            break;
        case ctDoorUp:
            pass = startOnButton;
            break;
        case ctDoorDown:
            pass = !startOnButton;
            break;
        case ctVoid:
        case ctGoal:
        case ctButton:
            pass = true;
            break;
        }
        if (!pass) break;
        x = nx;
        y = ny;
    }
    // A pawn that cannot leave its cell leaves StopX and StopY as they were.
    if (x == x0 && y == y0) return false;
    StopX = x;
    StopY = y;
    return true;
}

// Pushing saves each door's previous cell, which RestoreDoors writes back later. Popping drops the
// newest save, and the same flip rule then runs. Without doors nothing is saved, so DoorStates
// stays empty.
void TPlay::ToggleDoors(bool Pop) {
    if (StartDoorPos.empty()) return;
    if (Pop) {
        if (!DoorStates.empty()) DoorStates.pop_back();
    } else {
        DoorStates.emplace_back(StartDoorPos.size(), ctDoorDown);
    }
    for (std::size_t i = 0; i < StartDoorPos.size(); ++i) {
        const int x = StartDoorPos[i].Col, y = StartDoorPos[i].Row;
        const TCellType was = GameMap.Cell(x, y);
        if (!Pop) DoorStates.back()[i] = was;
        TCellType now = was;
        // An up door always goes down. Any other door goes up only while no pawn stands on it, so
        // a pawn is never covered by a raised door.
        if (was == ctDoorUp)
            now = ctDoorDown;
        else if (PawnAt(x, y) == 0)
            now = ctDoorUp;
        if (now != was) {
            GameMap.SetCell(x, y, now);
            if (Told) Told->CellChanged(x, y);
        }
    }
}

void TPlay::ResetPlay(bool Start) {
    ChainPending = false;
    InFlight = false;
    // Start snapshots the pawns and the doors as they stand now. Rewind writes that snapshot back
    // over the map.
    if (Start) {
        StartPawnPos = GameMap.PawnPos;
        StartDoorPos.clear();
        for (int y = 0; y < BoardRows; ++y)
            for (int x = 0; x < BoardCols; ++x) {
                const TCellType t = GameMap.Cell(x, y);
                if (t == ctDoorDown || t == ctDoorUp)
                    StartDoorPos.push_back({t, std::uint8_t(x), std::uint8_t(y)});
            }
    } else {
        for (const TDoorPos& d : StartDoorPos) GameMap.SetCell(d.Col, d.Row, d.CellType);
        GameMap.PawnPos = StartPawnPos;
    }
    DoorStates.clear();
    PlayedMoves.clear();
    PawnMoves.clear();
    SetMoveCount(0);
    Heading = QChar(NoDirection);
    // SelectPawn tells the listener only when the selection really changes.
    SelectPawn(1);
    NotifyBoard();
}

void TPlay::SetMoveCount(int Value) {
    MovesMade = Value;
    if (Told) Told->MoveCountChanged(Value);
}

void TPlay::SetSolution(const QString& Text) {
    GameMap.Solution = Text;
    if (Told) Told->SolutionChanged(Text);
}

void TPlay::SelectPawn(int Index) {
    if (Index == Selected) return;
    const int old = Selected;
    Selected = Index;
    if (Told) Told->SelectionChanged(old, Index);
}

void TPlay::NotifyBoard() {
    if (Told) Told->BoardChanged();
}

TSmallPoint TPlay::StretchStart() const {
    // A default point when no pawn of the map is selected.
    if (Selected < 1 || Selected > GameMap.PawnNb) return {};
    return GameMap.PawnPos[Selected - 1];
}

bool TPlay::StartMove() {
    // Only one move may run at a time.
    if (InFlight) return false;
    if (ChainPending) {
        // The player moved on before the undo ran out: finish it, keep their pawn selected.
        const int selected = Selected;
        FinishUndoChain();
        SelectPawn(selected);
    }
    const int k = Selected;
    if (k < 1 || k > GameMap.PawnNb || Directions.indexOf(Heading) < 0) return false;
    const TSmallPoint from = GameMap.PawnPos[k - 1];
    if (!FindDestination(from.x, from.y)) return false;
    // Each move adds its pawn number and its heading to the text, as in "2R" for pawn 2 moving
    // right.
    PlayedMoves += QString::number(k);
    PlayedMoves += Heading;
    // A positive number marks the first stretch of a move. Stretches after a turn are pushed by
    // Arrive with the number negated, and CancelMove and UndoStep rely on that sign.
    PawnMoves.push_back({std::int8_t(k), from});
    // Uses the same condition as startOnButton in FindDestination, so the path found matches the
    // doors after this flip.
    if (GameMap.PawnNb > 1 && GameMap.Cell(from.x, from.y) == ctButton) ToggleDoors(false);
    InFlight = true;
    SetMoveCount(MovesMade + 1);
    return true;
}

TArrival TPlay::Arrive() {
    if (!InFlight) return arEnded;
    const int k = Selected;
    const int x = StopX, y = StopY;
    GameMap.PawnPos[k - 1] = Point(x, y);
    const TCellType cell = GameMap.Cell(x, y);
    // Landing on a button flips the doors whatever the pawn count, and it ends the move.
    if (cell == ctButton) {
        ToggleDoors(false);
    } else if (cell == ctTurnA || cell == ctTurnB) {
        Heading = cell == ctTurnA ? TurnA(Heading) : TurnB(Heading);
        if (FindDestination(x, y)) {
            // A pawn circling between turn cells ends on the first one it meets again.
            bool loop = false;
            // Walks back through this move's entries, up to and including its first one. Reaching
            // a cell that already began a stretch of this move means the pawn is circling.
            for (auto it = PawnMoves.rbegin(); it != PawnMoves.rend(); ++it) {
                if (it->Pos.x == x && it->Pos.y == y) {
                    loop = true;
                    break;
                }
                if (it->Num > 0) break;
            }
            if (!loop) {
                // The caller animates to the new StopX and StopY, then calls Arrive again.
                PawnMoves.push_back({std::int8_t(-k), Point(x, y)});
                return arContinues;
            }
        }
    }
    InFlight = false;
    return arEnded;
}

bool TPlay::IsSolved() const {
    if (GameMap.PawnNb < 1) return false;
    for (int i = 0; i < GameMap.PawnNb; ++i)
        if (GameMap.Cell(GameMap.PawnPos[i].x, GameMap.PawnPos[i].y) != ctGoal) return false;
    return true;
}

bool TPlay::MoveSolved() const {
    // Only the selected pawn can have just reached a goal, so it is checked before all the others.
    if (Selected < 1 || Selected > GameMap.PawnNb) return false;
    const TSmallPoint at = GameMap.PawnPos[Selected - 1];
    return GameMap.Cell(at.x, at.y) == ctGoal && IsSolved();
}

TMoveOutcome TPlay::PlayMove(int Pawn, QChar Direction) {
    if (Pawn < 1 || Pawn > GameMap.PawnNb) return moBlocked;
    SelectPawn(Pawn);
    Heading = Direction;
    if (!StartMove()) return moBlocked;
    // Runs every stretch at once, with a single BoardChanged at the end.
    while (Arrive() == arContinues) {
    }
    NotifyBoard();
    return MoveSolved() ? moSolved : moEnded;
}

void TPlay::RestoreDoors() {
    if (DoorStates.empty()) return;
    const TDoorState& s = DoorStates.back();
    // Bounded by both sizes, in case the map's doors changed since the save.
    for (std::size_t i = 0; i < StartDoorPos.size() && i < s.size(); ++i)
        GameMap.SetCell(StartDoorPos[i].Col, StartDoorPos[i].Row, s[i]);
    DoorStates.pop_back();
}

bool TPlay::UndoStep() {
    if (PawnMoves.empty()) {
        ChainPending = false;
        return false;
    }
    const TPawnMove e = PawnMoves.back();
    const int k = std::abs(int(e.Num));
    if (k < 1 || k > GameMap.PawnNb) {
        // A record that names no pawn cannot be undone; drop it rather than misplace a pawn.
        PawnMoves.pop_back();
        ChainPending = false;
        return false;
    }
    SelectPawn(k);
    const TSmallPoint at = GameMap.PawnPos[k - 1];
    // The move ended on a button, and its landing flip, the newest saved state, is taken back
    // first.
    if (GameMap.Cell(at.x, at.y) == ctButton) RestoreDoors();
    GameMap.PawnPos[k - 1] = e.Pos;
    PawnMoves.pop_back();
    NotifyBoard();
    if (e.Num < 0) {
        ChainPending = true;
        return true;
    }
    ChainPending = false;
    // For the move's first stretch, this takes back the flip StartMove made on leaving a button,
    // and the saves are popped newest first.
    if (GameMap.PawnNb > 1 && GameMap.Cell(e.Pos.x, e.Pos.y) == ctButton) {
        RestoreDoors();
        NotifyBoard();
    }
    return false;
}

bool TPlay::BeginUndo() {
    // Finishes any half-undone move first, so each press takes back one whole move.
    if (ChainPending) FinishUndoChain();
    if (MovesMade <= 0 || PawnMoves.empty()) return false;
    const bool more = UndoStep();
    SetMoveCount(MovesMade - 1);
    // Two characters per move: with moves "1R2D", the count drops to 1 and the text becomes "1R".
    PlayedMoves.truncate(2 * MovesMade);
    return more;
}

void TPlay::FinishUndoChain() {
    while (ChainPending && UndoStep()) {
    }
    ChainPending = false;
}

bool TPlay::CancelMove() {
    if (!InFlight) return false;
    InFlight = false;
    SetMoveCount(MovesMade - 1);
    std::size_t first = PawnMoves.size();
    // Finds the move's first entry, the newest one with a positive number.
    while (first > 0) {
        --first;
        if (PawnMoves[first].Num > 0) break;
    }
    const TPawnMove start = PawnMoves[first];
    const int k = start.Num;
    if (k >= 1 && k <= GameMap.PawnNb) {
        GameMap.PawnPos[k - 1] = start.Pos;
        // A move in flight has not landed on a button, since landing ends it. Only the flip made
        // when it started needs flipping back, and the state it saved is dropped.
        if (GameMap.PawnNb > 1 && GameMap.Cell(start.Pos.x, start.Pos.y) == ctButton)
            ToggleDoors(true);
    }
    PawnMoves.resize(first);
    PlayedMoves.truncate(2 * MovesMade);
    NotifyBoard();
    return true;
}

bool TPlay::ReadStoredMove() {
    const QString& s = GameMap.Solution;
    // The stored text holds two characters per move. StoredStep points at the pawn character, as
    // in step 2 of "1R2D", which reads pawn 2 moving down.
    if (StoredStep < 0 || StoredStep + 1 >= s.size()) return false;
    const int pawn = CodeValue(s.at(StoredStep));
    const QChar dir = s.at(StoredStep + 1);
    if (pawn < 1 || pawn > GameMap.PawnNb || Directions.indexOf(dir) < 0) return false;
    SelectPawn(pawn);
    Heading = dir;
    return true;
}

void TPlay::TakeRecord(const TPlay& Replayed) {
    // Copies everything else from Replayed. The selection is put back without SelectionChanged,
    // which is the caller's to report.
    TPlayListener* const listener = Told;
    const int shownPawn = Selected;
    *this = Replayed;
    Told = listener;
    Heading = QChar(NoDirection);
    StoredStep = 0;
    Selected = shownPawn;
}
