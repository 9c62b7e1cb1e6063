// Each pawn's fewest pushes to each goal with nothing in its way, and what they prove.
#include "rules/SolverBound.h"

#include <algorithm>

namespace {

bool Blocks(TCellType Kind) {
    return Kind == ctWall || Kind >= CellTypeCount;
}

} // namespace

TReachBound::TReachBound(const TMap& Map) {
    const TBoard& board = Map.Board;
    // The cells one push from each cell may end on.
    std::array<TCellSet, BoardCells> ends{};
    for (int c = 0; c < BoardCells; ++c) {
        if (Blocks(board[std::size_t(c)])) continue;
        for (int d = 0; d < 4; ++d) {
            // Follow the path through turn cells until a wall, the edge or a stop; a path that
            // comes back to a cell in the same direction has shown all it can.
            std::array<std::uint8_t, BoardCells> seen{};
            int x = c % BoardCols, y = c / BoardCols, dir = d;
            for (;;) {
                const int nx = x + DirStepX[dir], ny = y + DirStepY[dir];
                if (!OnBoard(nx, ny) || Blocks(Map.Cell(nx, ny))) break;
                x = nx;
                y = ny;
                const int at = CellIndex(x, y);
                ends[std::size_t(c)].Set(at);
                const TCellType kind = board[std::size_t(at)];
                if (kind == ctStop) break;
                if (kind == ctTurnA || kind == ctTurnB) dir = TurnedDir(kind, dir);
                if (seen[std::size_t(at)] & (1u << dir)) break;
                seen[std::size_t(at)] |= std::uint8_t(1u << dir);
            }
        }
    }
    for (int c = 0; c < BoardCells; ++c)
        if (board[std::size_t(c)] == ctGoal) GoalCells.push_back(c);
    Dist.resize(GoalCells.size());
    for (std::size_t g = 0; g < GoalCells.size(); ++g) {
        // Backwards from the goal, one push at a time.
        std::array<int, BoardCells>& dist = Dist[g];
        dist.fill(Unreachable);
        TCellSet layer;
        layer.Set(GoalCells[g]);
        dist[std::size_t(GoalCells[g])] = 0;
        for (int k = 1;; ++k) {
            TCellSet next;
            bool any = false;
            for (int c = 0; c < BoardCells; ++c)
                if (dist[std::size_t(c)] == Unreachable &&
                    !(ends[std::size_t(c)] & layer).Empty()) {
                    dist[std::size_t(c)] = k;
                    next.Set(c);
                    any = true;
                }
            if (!any) break;
            layer = next;
        }
        for (int c = 0; c < BoardCells; ++c)
            if (dist[std::size_t(c)] != Unreachable) Reach[std::size_t(c)].Set(int(g));
    }
}

bool TReachBound::Matchable(const int* Cells, int Count) const {
    // Hall's condition: every group of pawns reaches at least as many goals as it has pawns.
    // When each pawn alone reaches that many, every group does.
    bool easy = true;
    for (int i = 0; i < Count && easy; ++i) easy = Reach[std::size_t(Cells[i])].Count() >= Count;
    if (easy) return true;
    std::array<TCellSet, 1 << MaxPawns> unions{};
    for (unsigned group = 1; group < (1u << Count); ++group) {
        const int low = __builtin_ctz(group);
        unions[group] = unions[group & (group - 1)] | Reach[std::size_t(Cells[low])];
        if (unions[group].Count() < __builtin_popcount(group)) return false;
    }
    return true;
}

int TReachBound::MinMoves(const int* Cells, int Count) const {
    // Goal by goal, the cheapest way to have given each group of pawns its goals.
    std::vector<int> best(std::size_t(1) << Count, Unreachable);
    best[0] = 0;
    for (std::size_t g = 0; g < GoalCells.size(); ++g)
        for (unsigned group = (1u << Count) - 1; group > 0; --group)
            for (int p = 0; p < Count; ++p) {
                if (!(group & (1u << p))) continue;
                const int before = best[group & ~(1u << p)];
                const int d = Dist[g][std::size_t(Cells[p])];
                if (before < Unreachable && d < Unreachable)
                    best[group] = std::min(best[group], before + d);
            }
    const int all = best[(std::size_t(1) << Count) - 1];
    return all < Unreachable ? all : -1;
}
