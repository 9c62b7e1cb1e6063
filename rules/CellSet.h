// Sets of board cells and the moves' directions by number, for the searches that play the
// game's rules on board indices (the solver, its bound and the challenge generator).
#pragma once

#include "rules/Types.h"

#include <cstdint>

// A set of board indices (y * 11 + x) in two 64-bit words.
struct TCellSet {
    std::uint64_t Lo = 0, Hi = 0;
    void Set(int i) { (i < 64 ? Lo : Hi) |= std::uint64_t(1) << (i & 63); }
    void Clear(int i) { (i < 64 ? Lo : Hi) &= ~(std::uint64_t(1) << (i & 63)); }
    bool Has(int i) const { return ((i < 64 ? Lo : Hi) >> (i & 63)) & 1; }
    TCellSet operator|(const TCellSet& o) const { return {Lo | o.Lo, Hi | o.Hi}; }
    TCellSet operator&(const TCellSet& o) const { return {Lo & o.Lo, Hi & o.Hi}; }
    bool Empty() const { return (Lo | Hi) == 0; }
    int Count() const { return __builtin_popcountll(Lo) + __builtin_popcountll(Hi); }
    // The lowest and the highest index of a set that is not empty.
    int Lowest() const { return Lo ? __builtin_ctzll(Lo) : 64 + __builtin_ctzll(Hi); }
    int Highest() const { return Hi ? 127 - __builtin_clzll(Hi) : 63 - __builtin_clzll(Lo); }
};

// Directions 0..3 in the order of Directions ("LURD"): the step of each in columns and rows.
inline constexpr int DirStepX[4] = {-1, 0, 1, 0};
inline constexpr int DirStepY[4] = {0, -1, 0, 1};

// The direction a pawn goes on in after entering a turn cell of Kind towards Dir. Turn A swaps
// down and left, right and up; turn B down and right, left and up. Each is its own inverse,
// which the searches backwards rely on.
constexpr int TurnedDir(TCellType Kind, int Dir) {
    constexpr int turnA[4] = {3, 2, 1, 0};
    constexpr int turnB[4] = {1, 0, 3, 2};
    return Kind == ctTurnA ? turnA[Dir] : turnB[Dir];
}
