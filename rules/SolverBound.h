// A lower bound on the moves a position needs: each pawn's fewest pushes to each goal on a
// board freed of everything that could stop it early.
#pragma once

#include "rules/CellSet.h"
#include "rules/Types.h"

#include <array>
#include <cstdint>
#include <vector>

// For one map's board: a push may end on any cell of its path (another pawn could stand
// just beyond it), every door counts as open, turn cells deflect, stops and walls end the path.
// Any real move is one of these pushes, so a pawn needs at least Distance(cell, goal) moves to
// reach that goal, and a position whose pawns cannot be given distinct goals within reach can
// never be solved.
class TReachBound {
public:
    static constexpr int Unreachable = 1 << 20;

    explicit TReachBound(const TMap& Map);

    int GoalCount() const { return int(GoalCells.size()); }
    // Fewest pushes from Cell (a board index) to the Goal-th goal, or Unreachable.
    int Distance(int Cell, int Goal) const { return Dist[std::size_t(Goal)][std::size_t(Cell)]; }
    // Whether the pawns on Cells (board indices) can each reach a goal of its own.
    bool Matchable(const int* Cells, int Count) const;
    // The fewest pushes over every way of giving the pawns distinct goals (the minimum-cost
    // assignment of the distances), or -1 when there is no such way.
    int MinMoves(const int* Cells, int Count) const;

private:
    std::vector<int> GoalCells;
    std::vector<std::array<int, BoardCells>> Dist; // by goal, then cell
    // The goals each cell can reach, by their number (at most 88, as cells are).
    std::array<TCellSet, BoardCells> Reach{};
};
