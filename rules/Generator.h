// Makes a new map from a challenge code: the same code gives the same map, byte for byte, on every
// machine, with a stored solution that is proven to be a shortest one.
#pragma once

#include "rules/Challenge.h"
#include "rules/Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// What a level asks of its maps.
struct TLevelRules {
    int MinPawns = 2, MaxPawns = 2;
    int MinMoves = 8, MaxMoves = 14; // the optimum's band, both included
    bool Doors = false;              // buttons and doors
    int MaxTurns = 2;
    // The only optimal first move is the stored one.
    bool UniqueFirstMove = false;
};
TLevelRules LevelRules(TChallengeLevel Level);

struct TGenerateOptions {
    // Bytes one board's search may hold; the generator's boards never need more than about
    // 45 MiB, so only a smaller limit stops it (and then whatever the code, never another map).
    std::size_t MemoryLimit = std::size_t(256) << 20;
};

enum TGenerateStatus {
    gsDone,      // Map holds the challenge
    gsCancelled, // *Cancel was set
    gsMemory,    // a board needed more than the memory limit
    gsNoMap,     // no board of the stream qualified (never seen: the stream is long)
};

struct TGenerateResult {
    TGenerateStatus Status = gsNoMap;
    TMap Map;
    int Optimum = 0;
    int Boards = 0;            // boards drawn
    std::uint64_t States = 0;  // positions searched over all the boards
    std::size_t PeakBytes = 0; // the most the search held at once
};

// Generates the map of Code: ID, title and information from the code, Help empty, the stored
// Solution a shortest one (its length the optimum). Safe on a worker thread: it reads only its
// arguments. Setting *Cancel makes it return gsCancelled within a few milliseconds.
TGenerateResult GenerateChallenge(const TChallengeCode& Code, const TGenerateOptions& Options = {},
                                  const std::atomic_bool* Cancel = nullptr);
