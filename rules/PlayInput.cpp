// The play controls' decisions: press direction, Ctrl+arrow selection, stop marks.
#include "rules/PlayInput.h"

QChar DirectionToward(TSmallPoint PawnCell, int Col, int Row) {
    // With the pawn at (3, 5), a press on (3, 2) gives 'U'; a press on (4, 2), off its row and
    // column, gives blank.
    if (Col == PawnCell.x && Row == PawnCell.y) return QChar(NoDirection);
    if (Col == PawnCell.x) return Row < PawnCell.y ? u'U' : u'D';
    if (Row == PawnCell.y) return Col < PawnCell.x ? u'L' : u'R';
    return QChar(NoDirection);
}

int NearestPawnAlong(const TPlay& Play, QChar Dir) {
    const int n = Play.PawnIndex();
    if (n < 1 || n > Play.CurMap().PawnNb) return 0;
    const TSmallPoint at = Play.CurMap().PawnPos[n - 1];
    const bool horizontal = Dir == u'L' || Dir == u'R';
    const int step = (Dir == u'L' || Dir == u'U') ? -1 : 1;
    // Work in (along, across) coordinates: along the arrow, across it.
    const int along0 = horizontal ? at.x : at.y;
    const int across0 = horizontal ? at.y : at.x;
    const int alongMax = horizontal ? BoardCols - 1 : BoardRows - 1;
    const int acrossMax = horizontal ? BoardRows - 1 : BoardCols - 1;
    // A pawn already on the edge it looks towards finds nothing, even when pawns stand elsewhere.
    if ((step < 0 && along0 == 0) || (step > 0 && along0 == alongMax)) return 0;

    auto pawnAt = [&](int along, int across) {
        return horizontal ? Play.PawnAt(along, across) : Play.PawnAt(across, along);
    };
    // Scans one line from a starting point to the board's edge; a start off the board finds
    // nothing.
    auto scan = [&](int across, int from) {
        if (across < 0 || across > acrossMax) return 0;
        for (int a = from; a >= 0 && a <= alongMax; a += step)
            if (const int p = pawnAt(a, across); p > 0) return p;
        return 0;
    };
    if (const int p = scan(across0, along0 + step)) return p;
    // Pass 0 is the cone: the line d across is searched from 2d-1 cells ahead, so one ahead at d =
    // 1 and three ahead at d = 2. Pass 1 searches every line from one cell ahead. At each d the
    // lower side, the upper row or left column, comes first.
    for (int pass = 0; pass < 2; ++pass)
        for (int d = 1; across0 - d >= 0 || across0 + d <= acrossMax; ++d) {
            const int from = pass == 0 ? along0 + (2 * d - 1) * step : along0 + step;
            if (const int p = scan(across0 - d, from)) return p;
            if (const int p = scan(across0 + d, from)) return p;
        }
    return 0;
}

std::vector<TStopMark> StopsOf(const TPlay& Play, int Pawn) {
    std::vector<TStopMark> stops;
    if (Pawn < 1 || Pawn > Play.CurMap().PawnNb || Play.MoveInFlight()) return stops;
    for (const QChar dir : Directions) {
        // Each direction is played on a copy with no listener, so neither the game nor its window
        // sees the trial. A move already in flight gives no marks.
        TPlay trial = Play;
        trial.SetListener(nullptr);
        if (trial.PlayMove(Pawn, dir) == moBlocked) continue;
        stops.push_back({dir, trial.CurMap().PawnPos[size_t(Pawn - 1)]});
    }
    return stops;
}
