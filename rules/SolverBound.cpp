// Each pawn's fewest pushes to each goal with nothing in its way, and what they prove.
#include "rules/SolverBound.h"

#include <algorithm>

namespace {

constexpr int StepX[4] = {-1, 0, 1, 0}; // "LURD"
constexpr int StepY[4] = {0, -1, 0, 1};

// The cells one push from Cell may end on, as a set of board indices.
struct TCellSet {
    std::uint64_t Lo = 0, Hi = 0;
    void Set(int i) { (i < 64 ? Lo : Hi) |= std::uint64_t(1) << (i & 63); }
    bool Has(int i) const { return ((i < 64 ? Lo : Hi) >> (i & 63)) & 1; }
    bool Meets(const TCellSet& o) const { return (Lo & o.Lo) | (Hi & o.Hi); }
};

int TurnOf(TCellType Kind, int Dir) {
    // Turn A: down and left swap, right and up swap. Turn B: down and right, left and up.
    static constexpr int TurnA[4] = {3, 2, 1, 0};
    static constexpr int TurnB[4] = {1, 0, 3, 2};
    return Kind == ctTurnA ? TurnA[Dir] : TurnB[Dir];
}

bool Blocks(TCellType Kind) {
    return Kind == ctWall || Kind >= CellTypeCount;
}

} // namespace

TReachBound::TReachBound(const TMap& Map) {
    const TBoard& board = Map.Board;
    std::array<TCellSet, BoardCells> ends{};
    for (int c = 0; c < BoardCells; ++c) {
        if (Blocks(board[std::size_t(c)])) continue;
        for (int d = 0; d < 4; ++d) {
            // Follow the path through turn cells until a wall, the edge or a stop; a path that
            // comes back to a cell in the same direction has shown all it can.
            std::array<std::uint8_t, BoardCells> seen{};
            int x = c % BoardCols, y = c / BoardCols, dir = d;
            for (;;) {
                const int nx = x + StepX[dir], ny = y + StepY[dir];
                if (!OnBoard(nx, ny) || Blocks(Map.Cell(nx, ny))) break;
                x = nx;
                y = ny;
                const int at = CellIndex(x, y);
                ends[std::size_t(c)].Set(at);
                const TCellType kind = board[std::size_t(at)];
                if (kind == ctStop) break;
                if (kind == ctTurnA || kind == ctTurnB) dir = TurnOf(kind, dir);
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
                if (dist[std::size_t(c)] == Unreachable && ends[std::size_t(c)].Meets(layer)) {
                    dist[std::size_t(c)] = k;
                    next.Set(c);
                    any = true;
                }
            if (!any) break;
            layer = next;
        }
        for (int c = 0; c < BoardCells; ++c)
            if (dist[std::size_t(c)] != Unreachable)
                (g < 64 ? Reach[std::size_t(c)].Lo : Reach[std::size_t(c)].Hi) |= std::uint64_t(1)
                                                                                  << (g & 63);
    }
}

bool TReachBound::Matchable(const int* Cells, int Count) const {
    // Hall's condition: every group of pawns reaches at least as many goals as it has pawns.
    // When each pawn alone reaches that many, every group does.
    bool easy = true;
    for (int i = 0; i < Count && easy; ++i) easy = Reach[std::size_t(Cells[i])].Count() >= Count;
    if (easy) return true;
    std::array<TGoalSet, 1 << MaxPawns> unions{};
    for (unsigned group = 1; group < (1u << Count); ++group) {
        const int low = __builtin_ctz(group);
        const TGoalSet& rest = unions[group & (group - 1)];
        const TGoalSet& own = Reach[std::size_t(Cells[low])];
        unions[group] = {rest.Lo | own.Lo, rest.Hi | own.Hi};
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
