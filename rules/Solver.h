// Finds the fewest moves that bring every pawn onto a goal, with one solution that takes them.
#pragma once

#include "rules/Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class TPlay;

constexpr std::size_t MiB = std::size_t(1) << 20;
// The game's default memory limit for one search; the command-line checker raises it.
constexpr std::size_t DefaultSolverMemory = 1024 * MiB;

// How far a search has come, for another thread to show while it runs.
struct TSolveProgress {
    // Moves explored from both ends together: every position this many moves or fewer away
    // from the start, or from a solved position, has been met.
    std::atomic_int Depth{0};
    // Positions met so far, both ends.
    std::atomic_uint64_t Positions{0};
};

struct TSolveOptions {
    // Bytes the search may hold at once (visited states and their layers); past it, it stops.
    std::size_t MemoryLimit = DefaultSolverMemory;
    // Search from both ends at once (the fast way); false searches from the start only, which
    // the tests use to check the two agree.
    bool Bidirectional = true;
    // How visited positions are kept: a hash set of the positions met, or one bit per possible
    // position. Chosen, the search starts with the hash set and moves to the bits once they
    // would cost no more than four times the set, when they fit in half a limit above 256 MiB.
    // The tests force each.
    enum TStore { stAuto, stDense, stHash } Store = stAuto;
    // Threads that expand each layer; 0: one per hardware thread. The optimum is the same
    // whatever the count.
    int Threads = 0;
    // The same solution and the same count of positions met whatever the number of threads,
    // for a little more time on several threads; otherwise a shortest solution, which may
    // change from one search to the next on several threads.
    bool Reproducible = false;
    // Kept up to date while the search runs, when given.
    TSolveProgress* Progress = nullptr;
};

enum TSolveStatus {
    ssSolved,     // Moves and Solution hold a shortest solution (Moves 0: already solved)
    ssNoSolution, // no sequence of moves solves the map, or it cannot be solved as drawn
    ssStopped,    // cancelled, the memory limit reached, or a fault (Stop): nothing is known
};

// srFault: the search and the game's rules disagreed on a move, a fault of the program.
enum TStopReason { srNone, srCancelled, srMemory, srFault };

struct TSolveResult {
    TSolveStatus Status = ssNoSolution;
    TStopReason Stop = srNone;
    // No pawn, no goal, fewer goals than pawns, a pawn off the floor or two on one cell: the
    // map was not searched (Status ssNoSolution).
    bool Unplayable = false;
    int Moves = -1;
    // Two characters per move, the pawn numbers of the position searched from ("1L2U…").
    QString Solution;
    // Positions (sets of occupied cells and door states) the search visited, both ends.
    std::uint64_t States = 0;
    // The most memory the search held at once, in bytes.
    std::size_t PeakBytes = 0;
    // Where the search kept the positions met at its end: stHash or stDense (stAuto: no search).
    TSolveOptions::TStore Store = TSolveOptions::stAuto;
};

// True when the map as drawn cannot be solved whatever is played: no pawn, no goal, fewer
// goals than pawns, a pawn off the board or on a wall, or two pawns on one cell.
bool UnplayableAsDrawn(const TMap& Map);

// Solves Map from its position as given: the pawns where PawnPos puts them and the doors as the
// board shows them (a map mid-game is searched from where it stands). A move is what the game
// counts as one: a push with every stretch it takes through turn cells.
//
// Before any search, a map whose pawns cannot reach distinct goals even with every door open
// and nothing in their way is answered ssNoSolution (States 0).
//
// Safe to run on a worker thread: it reads only its arguments (and writes Options.Progress).
// Setting *Cancel (when given) makes it return ssStopped / srCancelled within a few
// milliseconds.
TSolveResult Solve(const TMap& Map, const TSolveOptions& Options = {},
                   const std::atomic_bool* Cancel = nullptr);

// Solves the game in progress from its current position (Play.CurMap()), between two moves; the
// solution uses that position's pawn numbers. A worker thread should be handed a copy of
// Play.CurMap() instead, so that the game can go on while it searches.
TSolveResult Solve(const TPlay& Play, const TSolveOptions& Options = {},
                   const std::atomic_bool* Cancel = nullptr);
