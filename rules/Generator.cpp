// The challenge generator: draws a board for the level, finds the exact distance to a solved
// position of every position by a search backwards from all of them, and picks a start in the
// level's band whose shortest solution passes the level's filters.
#include "rules/Generator.h"

#include "rules/CellSet.h"
#include "rules/ChallengeRandom.h"
#include "rules/Verify.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

constexpr int MaxGenPawns = 4;
constexpr int MaxDoorsDrawn = 3;
// Boards with more positions are drawn again: the search of one stays within about 45 MiB.
constexpr std::uint64_t MaxStates = std::uint64_t(9) << 20;
// Boards tried before giving up; a level finds its map in a few dozen at most.
constexpr int MaxBoards = 20000;
// Starts fully checked on one board before the next board is drawn.
constexpr int MaxChecksPerBoard = 64;
constexpr std::uint8_t Unknown = 0xFF;
constexpr std::uint8_t MaxDistance = 250;

// What a move did besides moving a pawn: the game wants its stored solution to show off the
// board's turn cells and doors.
enum : std::uint8_t { mfTurned = 1, mfFlipped = 2 };

bool Halting(TCellType t) {
    return t == ctStop || t == ctTurnA || t == ctTurnB;
}
bool IsTurn(TCellType t) {
    return t == ctTurnA || t == ctTurnB;
}

// A position: the occupied cells in increasing order, and one bit per door (set: raised), door
// i being the i-th door cell in board order.
struct TPos {
    std::array<int, MaxGenPawns> Cells{};
    std::uint32_t Doors = 0;
};

// One board with its pawn count: every position of it has a dense index, free cells choosing
// pawns (combinatorial number system over the free cells in board order), times the doors.
class TSpace {
public:
    TSpace(const TMap& Board, int Pawns) : K(std::clamp(Pawns, 1, MaxGenPawns)) {
        Free.fill(-1);
        DoorBit.fill(0);
        for (int c = 0; c < BoardCells; ++c) {
            TCellType t = Board.Board[std::size_t(c)];
            if (t == ctDoorUp || t == ctDoorDown) {
                DoorBit[std::size_t(c)] = 1u << D;
                ++D;
                t = ctDoorDown;
            }
            Kind[std::size_t(c)] = t;
            if (t != ctWall) {
                Free[std::size_t(c)] = N;
                CellOf.push_back(c);
                ++N;
            }
            if (t == ctGoal) Goals.push_back(c);
            if (IsTurn(t)) ++Turns;
        }
        AllDoors = (1u << D) - 1;
        for (int c = 0; c < BoardCells; ++c)
            for (int d = 0; d < 4; ++d) {
                const int x = c % BoardCols + DirStepX[d], y = c / BoardCols + DirStepY[d];
                Next[std::size_t(c)][std::size_t(d)] =
                    OnBoard(x, y) && Kind[std::size_t(CellIndex(x, y))] != ctWall
                        ? std::int8_t(CellIndex(x, y))
                        : std::int8_t(-1);
            }
        for (int n = 0; n <= BoardCells; ++n) {
            Binom[std::size_t(n)][0] = 1;
            for (int k = 1; k <= MaxGenPawns; ++k)
                Binom[std::size_t(n)][std::size_t(k)] =
                    n == 0 ? 0
                           : Binom[std::size_t(n - 1)][std::size_t(k - 1)] +
                                 Binom[std::size_t(n - 1)][std::size_t(k)];
        }
        Size = Binom[std::size_t(N)][std::size_t(K)] << D;
    }

    int K = 0;     // pawns
    int D = 0;     // doors
    int N = 0;     // free cells
    int Turns = 0; // turn cells
    std::uint64_t Size = 0;
    std::uint32_t AllDoors = 0;
    std::array<TCellType, BoardCells> Kind{};
    std::array<int, BoardCells> Free{};
    std::array<std::uint32_t, BoardCells> DoorBit{};
    std::array<std::array<std::int8_t, 4>, BoardCells> Next{};
    std::vector<int> CellOf;
    std::vector<int> Goals;

    std::uint32_t Index(const TPos& P) const {
        std::uint64_t rank = 0;
        for (int j = 0; j < K; ++j)
            rank +=
                Binom[std::size_t(Free[std::size_t(P.Cells[std::size_t(j)])])][std::size_t(j + 1)];
        return std::uint32_t((rank << D) | P.Doors);
    }
    TPos Decode(std::uint32_t Index) const {
        TPos p;
        p.Doors = Index & AllDoors;
        std::uint64_t rank = Index >> D;
        int f = N - 1;
        for (int j = K - 1; j >= 0; --j) {
            while (Binom[std::size_t(f)][std::size_t(j + 1)] > rank) --f;
            rank -= Binom[std::size_t(f)][std::size_t(j + 1)];
            p.Cells[std::size_t(j)] = CellOf[std::size_t(f)];
            --f;
        }
        return p;
    }
    // A pawn may stand there: not on a raised door.
    bool Valid(const TPos& P) const {
        for (int j = 0; j < K; ++j)
            if (DoorBit[std::size_t(P.Cells[std::size_t(j)])] & P.Doors) return false;
        return true;
    }
    bool Solved(const TPos& P) const {
        for (int j = 0; j < K; ++j)
            if (Kind[std::size_t(P.Cells[std::size_t(j)])] != ctGoal) return false;
        return true;
    }
    std::uint32_t Flip(std::uint32_t Doors, std::uint32_t Held) const {
        return ~Doors & ~Held & AllDoors;
    }

    // Where one straight stretch from From towards Dir ends (From when the pawn cannot leave):
    // before a wall, the edge, a pawn or a raised door, or on the stop or turn cell it enters.
    int Slide(int From, int Dir, const std::uint8_t* Occupied, std::uint32_t Doors) const {
        int at = From;
        for (;;) {
            const int n = Next[std::size_t(at)][std::size_t(Dir)];
            if (n < 0 || Occupied[n] || (DoorBit[std::size_t(n)] & Doors)) return at;
            if (Halting(Kind[std::size_t(n)])) return n;
            at = n;
        }
    }

    // The game's whole move of the pawn on From towards Dir, the other pawns on Occupied (the
    // mover not among them) holding the doors Held down: the departure flip as it leaves a
    // button with other pawns on the map (the first stretch meets the doors flipped), each
    // stretch through turn cells with the loop guard (the move ends on the first stretch start
    // it meets again), the arrival flip on a button. False when the pawn cannot leave From.
    bool Move(const std::uint8_t* Occupied, std::uint32_t Held, int From, int Dir,
              std::uint32_t Doors, int& End, std::uint32_t& DoorsAfter,
              std::uint8_t& Features) const {
        Features = 0;
        std::uint32_t doors = Doors;
        if (K > 1 && Kind[std::size_t(From)] == ctButton && D > 0) {
            doors = Flip(doors, Held);
            Features |= mfFlipped;
        }
        int at = Slide(From, Dir, Occupied, doors);
        if (at == From) return false;
        std::array<int, 8> starts{From};
        int startNb = 1;
        int dir = Dir;
        for (;;) {
            const TCellType kind = Kind[std::size_t(at)];
            if (kind == ctButton) {
                if (D > 0) {
                    doors = Flip(doors, Held);
                    Features |= mfFlipped;
                }
                break;
            }
            if (!IsTurn(kind)) break;
            dir = TurnedDir(kind, dir);
            const int next = Slide(at, dir, Occupied, doors);
            if (next == at) break;
            if (std::find(starts.begin(), starts.begin() + startNb, at) != starts.begin() + startNb)
                break;
            if (startNb < int(starts.size())) starts[std::size_t(startNb++)] = at;
            Features |= mfTurned;
            at = next;
        }
        End = at;
        DoorsAfter = doors;
        return true;
    }

    // P with its j-th pawn moved to Cell and the doors set to Doors, cells kept in order.
    static TPos With(const TPos& P, int K, int j, int Cell, std::uint32_t Doors) {
        TPos q = P;
        q.Doors = Doors;
        int i = j;
        while (i > 0 && q.Cells[std::size_t(i - 1)] > Cell) {
            q.Cells[std::size_t(i)] = q.Cells[std::size_t(i - 1)];
            --i;
        }
        while (i + 1 < K && q.Cells[std::size_t(i + 1)] < Cell) {
            q.Cells[std::size_t(i)] = q.Cells[std::size_t(i + 1)];
            ++i;
        }
        q.Cells[std::size_t(i)] = Cell;
        return q;
    }

    // Visit(previous position) for every position from which one move gives P, found by
    // walking back along the last stretch (and through the turn cells it may have begun on)
    // and checking each candidate start with the move itself. A position may come twice.
    template <class F> void ForEachPredecessor(const TPos& P, F&& Visit) const {
        std::uint8_t occupied[BoardCells] = {};
        std::uint32_t allHeld = 0;
        for (int j = 0; j < K; ++j) {
            occupied[P.Cells[std::size_t(j)]] = 1;
            allHeld |= DoorBit[std::size_t(P.Cells[std::size_t(j)])];
        }
        for (int j = 0; j < K; ++j) {
            const int end = P.Cells[std::size_t(j)];
            occupied[end] = 0;
            const std::uint32_t held = allHeld & ~DoorBit[std::size_t(end)];
            const TCellType endKind = Kind[std::size_t(end)];
            const bool arrivalFlip = endKind == ctButton && D > 0;
            for (int lastDir = 0; lastDir < 4; ++lastDir) {
                // A single stretch onto a cell where nothing acts, ending because the next cell
                // blocks it: every cell walked back over with no raised door between is a start.
                const int beyond = Next[std::size_t(end)][std::size_t(lastDir)];
                const bool blockedBeyond = endKind == ctStop || beyond < 0 || occupied[beyond] ||
                                           (DoorBit[std::size_t(beyond)] & P.Doors);
                bool direct = endKind != ctButton && !IsTurn(endKind);
                if (direct && !blockedBeyond) continue;
                bool raisedBetween = false;
                std::uint64_t turnsUsed[2] = {0, 0};
                int at = end, dir = lastDir;
                for (;;) {
                    const int back = (dir + 2) & 3;
                    int turnAt = -1;
                    for (int c = Next[std::size_t(at)][std::size_t(back)]; c >= 0;
                         c = Next[std::size_t(c)][std::size_t(back)]) {
                        if (occupied[c]) break;
                        Candidate(P, j, occupied, held, c, dir, end, arrivalFlip,
                                  direct && !raisedBetween, Visit);
                        raisedBetween = raisedBetween || (DoorBit[std::size_t(c)] & P.Doors);
                        const TCellType kind = Kind[std::size_t(c)];
                        if (kind == ctStop) break;
                        if (IsTurn(kind)) {
                            if (!((turnsUsed[c >> 6] >> (c & 63)) & 1)) turnAt = c;
                            break;
                        }
                    }
                    if (turnAt < 0) break;
                    direct = false;
                    turnsUsed[turnAt >> 6] |= std::uint64_t(1) << (turnAt & 63);
                    dir = TurnedDir(Kind[std::size_t(turnAt)], dir);
                    at = turnAt;
                }
            }
            occupied[end] = 1;
        }
    }

private:
    std::array<std::array<std::uint64_t, MaxGenPawns + 1>, BoardCells + 1> Binom{};

    // The pawn j of P on End may have come from Start pushed towards Dir: the doors before the
    // move follow from the flips it makes, and the move itself decides (unless Direct says the
    // walk back has shown it already).
    template <class F>
    void Candidate(const TPos& P, int j, const std::uint8_t* Occupied, std::uint32_t Held,
                   int Start, int Dir, int End, bool ArrivalFlip, bool Direct, F&& Visit) const {
        const bool departureFlip = K > 1 && Kind[std::size_t(Start)] == ctButton && D > 0;
        const std::uint32_t before =
            int(departureFlip) + int(ArrivalFlip) == 1 ? Flip(P.Doors, Held) : P.Doors;
        if (DoorBit[std::size_t(Start)] & before) return; // no pawn stands on a raised door
        if (!(Direct && !departureFlip)) {
            int end;
            std::uint32_t after;
            std::uint8_t features;
            if (!Move(Occupied, Held, Start, Dir, before, end, after, features) || end != End ||
                after != P.Doors)
                return;
        }
        Visit(With(P, K, j, Start, before));
    }
};

// --- Drawing a board ---

struct TBoardPlan {
    TMap Board;
    int Pawns = 2;
};

// The cells of the largest group of floor cells joined side by side (the first found in board
// order among equals); every other cell becomes a wall.
int KeepLargestRegion(TMap& M) {
    std::array<int, BoardCells> region{};
    region.fill(-1);
    int best = -1, bestSize = 0, regions = 0;
    std::vector<int> stack;
    for (int c = 0; c < BoardCells; ++c) {
        if (M.Board[std::size_t(c)] == ctWall || region[std::size_t(c)] >= 0) continue;
        int size = 0;
        stack.assign(1, c);
        region[std::size_t(c)] = regions;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            for (int d = 0; d < 4; ++d) {
                const int x = at % BoardCols + DirStepX[d], y = at / BoardCols + DirStepY[d];
                if (!OnBoard(x, y)) continue;
                const int n = CellIndex(x, y);
                if (M.Board[std::size_t(n)] == ctWall || region[std::size_t(n)] >= 0) continue;
                region[std::size_t(n)] = regions;
                stack.push_back(n);
            }
        }
        if (size > bestSize) {
            best = regions;
            bestSize = size;
        }
        ++regions;
    }
    for (int c = 0; c < BoardCells; ++c)
        if (region[std::size_t(c)] != best) M.Board[std::size_t(c)] = ctWall;
    return bestSize;
}

// A floor cell drawn at random among those still plain floor; -1 when none is left.
int DrawFloorCell(const TMap& M, TChallengeRandom& Rng) {
    std::vector<int> floor;
    for (int c = 0; c < BoardCells; ++c)
        if (M.Board[std::size_t(c)] == ctVoid) floor.push_back(c);
    if (floor.empty()) return -1;
    return floor[Rng.Below(std::uint32_t(floor.size()))];
}

TBoardPlan DrawBoard(const TLevelRules& Rules, TChallengeRandom& Rng) {
    TBoardPlan plan;
    plan.Pawns = Rng.Between(Rules.MinPawns, Rules.MaxPawns);
    // Fewer free cells with more pawns, so that every position can be searched.
    const int minFree = plan.Pawns <= 2 ? 26 : plan.Pawns == 3 ? 28 : 24;
    const int maxFree = plan.Pawns <= 2 ? 44 : plan.Pawns == 3 ? 42 : 34;
    for (;;) {
        TMap& m = plan.Board;
        const int wallPercent = Rng.Between(30, 45);
        for (auto& c : m.Board) c = Rng.Chance(wallPercent) ? ctWall : ctVoid;
        const int free = KeepLargestRegion(m);
        if (free >= minFree && free <= maxFree) break;
    }
    TMap& m = plan.Board;
    auto place = [&](TCellType t, int count) {
        for (int i = 0; i < count; ++i) {
            const int c = DrawFloorCell(m, Rng);
            if (c >= 0) m.Board[std::size_t(c)] = t;
        }
    };
    place(ctGoal, plan.Pawns);
    if (Rules.Doors) {
        const int buttons = Rules.MaxPawns > 3 ? Rng.Between(1, 2) : 1;
        place(ctButton, buttons);
        place(ctDoorDown, Rng.Between(1, MaxDoorsDrawn));
    }
    const int turns = Rng.Between(0, Rules.MaxTurns);
    for (int i = 0; i < turns; ++i) place(Rng.Chance(50) ? ctTurnA : ctTurnB, 1);
    place(ctStop, Rng.Between(0, 3));
    return plan;
}

// --- Searching one board and choosing its start ---

class TBoardSearch {
public:
    TBoardSearch(const TSpace& Space, const TLevelRules& Rules) : S(Space), R(Rules) {}

    // Distances of every position, by layers backwards from all the solved ones. False when
    // cancelled.
    bool Run(const std::atomic_bool* Cancel, std::size_t& PeakBytes) {
        Dist.assign(std::size_t(S.Size), Unknown);
        std::vector<std::uint32_t> layer, next;
        TPos goal;
        for (int j = 0; j < S.K; ++j) goal.Cells[std::size_t(j)] = S.Goals[std::size_t(j)];
        for (std::uint32_t doors = 0; doors <= S.AllDoors; ++doors) {
            goal.Doors = doors;
            const std::uint32_t i = S.Index(goal);
            Dist[i] = 0;
            layer.push_back(i);
        }
        std::size_t peak = 0;
        for (std::uint8_t d = 0; !layer.empty() && d < MaxDistance; ++d) {
            next.clear();
            std::size_t n = 0;
            for (const std::uint32_t i : layer) {
                if (Cancel && (++n & 1023) == 0 && Cancel->load(std::memory_order_relaxed))
                    return false;
                S.ForEachPredecessor(S.Decode(i), [&](const TPos& Prev) {
                    const std::uint32_t p = S.Index(Prev);
                    if (Dist[p] != Unknown) return;
                    Dist[p] = std::uint8_t(d + 1);
                    next.push_back(p);
                });
            }
            peak = std::max(peak, (layer.capacity() + next.capacity()) * sizeof(std::uint32_t));
            layer.swap(next);
        }
        PeakBytes = Dist.size() + peak;
        return true;
    }

    int DistanceOf(const TPos& P) const {
        return Dist[S.Index(P)] == Unknown ? -1 : Dist[S.Index(P)];
    }

    // Chooses the start: a distance drawn among those the band offers, then the first start at
    // that distance, from a drawn place in index order, that passes every filter. The choice
    // depends on the board and the drawn numbers only, never on the order of the search.
    bool Choose(TChallengeRandom& Rng, TPos& Start, QString& Solution) {
        std::vector<std::vector<std::uint32_t>> byDistance(MaxDistance + 1);
        const int hi = std::min(R.MaxMoves, int(MaxDistance));
        for (std::uint32_t i = 0; i < Dist.size(); ++i) {
            const int d = Dist[i];
            if (d == Unknown || d < R.MinMoves || d > hi) continue;
            const TPos p = S.Decode(i);
            if (PlainStart(p)) byDistance[std::size_t(d)].push_back(i);
        }
        std::vector<int> offered;
        for (int d = R.MinMoves; d <= hi; ++d)
            if (!byDistance[std::size_t(d)].empty()) offered.push_back(d);
        if (offered.empty()) return false;
        const std::size_t first = Rng.Below(std::uint32_t(offered.size()));
        int checks = 0;
        for (std::size_t k = 0; k < offered.size(); ++k) {
            const auto& starts = byDistance[std::size_t(offered[(first + k) % offered.size()])];
            const std::size_t from = Rng.Below(std::uint32_t(starts.size()));
            for (std::size_t m = 0; m < starts.size() && checks < MaxChecksPerBoard; ++m) {
                ++checks;
                const TPos p = S.Decode(starts[(from + m) % starts.size()]);
                if (Qualifies(p, Solution)) {
                    Start = p;
                    return true;
                }
            }
        }
        return false;
    }

private:
    const TSpace& S;
    const TLevelRules& R;
    std::vector<std::uint8_t> Dist;

    // No pawn on a goal, a button or a raised door.
    bool PlainStart(const TPos& P) const {
        for (int j = 0; j < S.K; ++j) {
            const int c = P.Cells[std::size_t(j)];
            const TCellType t = S.Kind[std::size_t(c)];
            if (t == ctGoal || t == ctButton || (S.DoorBit[std::size_t(c)] & P.Doors)) return false;
        }
        return true;
    }

    // The pawns by number: pawn i + 1 on Pawns[i].
    struct TNumbered {
        std::array<int, MaxGenPawns> Pawns{};
        std::uint32_t Doors = 0;
    };
    TPos Sorted(const TNumbered& N) const {
        TPos p;
        p.Doors = N.Doors;
        // At most four cells: put each in its place among those before it.
        for (int j = 0; j < std::min(S.K, MaxGenPawns); ++j) {
            const int cell = N.Pawns[std::size_t(j)];
            int at = j;
            for (; at > 0 && p.Cells[std::size_t(at - 1)] > cell; --at)
                p.Cells[std::size_t(at)] = p.Cells[std::size_t(at - 1)];
            p.Cells[std::size_t(at)] = cell;
        }
        return p;
    }
    // Pawn I pushed towards Dir: false when it cannot move.
    bool Play(const TNumbered& N, int I, int Dir, TNumbered& After, std::uint8_t& Features) const {
        std::uint8_t occupied[BoardCells] = {};
        std::uint32_t held = 0;
        for (int j = 0; j < S.K; ++j)
            if (j != I) {
                occupied[N.Pawns[std::size_t(j)]] = 1;
                held |= S.DoorBit[std::size_t(N.Pawns[std::size_t(j)])];
            }
        int end;
        std::uint32_t doors;
        if (!S.Move(occupied, held, N.Pawns[std::size_t(I)], Dir, N.Doors, end, doors, Features))
            return false;
        After = N;
        After.Pawns[std::size_t(I)] = end;
        After.Doors = doors;
        return true;
    }
    int Distance(const TNumbered& N) const {
        const std::uint8_t d = Dist[S.Index(Sorted(N))];
        return d == Unknown ? -1 : d;
    }

    // The first shortest solution in the order of pawn numbers and "LURD" at each move that,
    // when NeedFeature, passes over a turn cell or flips the doors. Failed: the positions from
    // which no such solution exists when none of it has been seen yet.
    bool Path(const TNumbered& N, int D, bool NeedFeature, QString& Out,
              std::set<std::uint32_t>& Failed) const {
        if (D == 0) return !NeedFeature;
        const std::uint32_t here = S.Index(Sorted(N));
        if (NeedFeature && Failed.count(here)) return false;
        for (int i = 0; i < S.K; ++i)
            for (int dir = 0; dir < 4; ++dir) {
                TNumbered after;
                std::uint8_t features;
                if (!Play(N, i, dir, after, features) || Distance(after) != D - 1) continue;
                Out += QChar(u'1' + i);
                Out += Directions.at(dir);
                if (Path(after, D - 1, NeedFeature && features == 0, Out, Failed)) return true;
                Out.chop(2);
            }
        if (NeedFeature) Failed.insert(here);
        return false;
    }

    bool Qualifies(const TPos& P, QString& Solution) const {
        TNumbered start;
        start.Doors = P.Doors;
        for (int j = 0; j < S.K; ++j) start.Pawns[std::size_t(j)] = P.Cells[std::size_t(j)];
        const int d = Distance(start);
        if (R.UniqueFirstMove) {
            int optimal = 0;
            for (int i = 0; i < S.K; ++i)
                for (int dir = 0; dir < 4; ++dir) {
                    TNumbered after;
                    std::uint8_t features;
                    if (Play(start, i, dir, after, features) && Distance(after) == d - 1) ++optimal;
                }
            if (optimal != 1) return false;
        }
        const bool needFeature = S.D > 0 || S.Turns > 0;
        std::set<std::uint32_t> failed;
        QString solution;
        if (!Path(start, d, needFeature, solution, failed)) return false;
        for (int i = 0; i < S.K; ++i)
            if (!solution.contains(QChar(u'1' + i))) return false;
        Solution = solution;
        return true;
    }
};

class TQuietMessenger : public TMessenger {
public:
    int Shown = 0;
    int ShowMsg(const QString&, TMsgType) override {
        ++Shown;
        return mrOk;
    }
};

} // namespace

TLevelRules LevelRules(TChallengeLevel Level) {
    TLevelRules r;
    switch (Level) {
    case clFacile:
        r.MinPawns = r.MaxPawns = 2;
        r.MinMoves = 8;
        r.MaxMoves = 14;
        r.MaxTurns = 2;
        break;
    case clMoyen:
        r.MinPawns = r.MaxPawns = 3;
        r.MinMoves = 15;
        r.MaxMoves = 24;
        r.Doors = true;
        r.MaxTurns = 3;
        break;
    case clDifficile:
        r.MinPawns = 3;
        r.MaxPawns = 4;
        r.MinMoves = 25;
        r.MaxMoves = 34;
        r.Doors = true;
        r.MaxTurns = 4;
        r.UniqueFirstMove = true;
        break;
    case clExpert:
        r.MinPawns = 3;
        r.MaxPawns = 4;
        r.MinMoves = 35;
        r.MaxMoves = MaxDistance;
        r.Doors = true;
        r.MaxTurns = 4;
        r.UniqueFirstMove = true;
        break;
    }
    return r;
}

TGenerateResult GenerateChallenge(const TChallengeCode& Code, const TGenerateOptions& Options,
                                  const std::atomic_bool* Cancel) {
    TGenerateResult result;
    const TLevelRules rules = LevelRules(Code.Level);
    TChallengeRandom rng(ChallengeSeed(Code));
    while (result.Boards < MaxBoards) {
        if (Cancel && Cancel->load(std::memory_order_relaxed)) {
            result.Status = gsCancelled;
            return result;
        }
        ++result.Boards;
        const TBoardPlan plan = DrawBoard(rules, rng);
        const TSpace space(plan.Board, plan.Pawns);
        if (space.Size > MaxStates) continue;
        // The distances, and at worst every position in the two layers at once.
        if (space.Size * 5 > Options.MemoryLimit) {
            result.Status = gsMemory;
            return result;
        }
        result.States += space.Size;
        TBoardSearch search(space, rules);
        std::size_t peak = 0;
        if (!search.Run(Cancel, peak)) {
            result.Status = gsCancelled;
            return result;
        }
        result.PeakBytes = std::max(result.PeakBytes, peak);
        TPos start;
        QString solution;
        if (!search.Choose(rng, start, solution)) continue;

        TMap map = plan.Board;
        map.PawnNb = space.K;
        for (int j = 0; j < space.K; ++j) {
            const int c = start.Cells[std::size_t(j)];
            map.PawnPos[std::size_t(j)] = {std::int16_t(c % BoardCols),
                                           std::int16_t(c / BoardCols)};
        }
        for (int c = 0; c < BoardCells; ++c)
            if (space.DoorBit[std::size_t(c)])
                map.Board[std::size_t(c)] =
                    (space.DoorBit[std::size_t(c)] & start.Doors) ? ctDoorUp : ctDoorDown;
        TQuietMessenger quiet;
        if (Verify(map, QString(), quiet)) continue;
        const int optimum = int(solution.size() / 2);
        map.ID = ChallengeId(Code);
        map.Title = ChallengeTitle(Code);
        map.Info = ChallengeInfo(Code, optimum);
        map.Help.clear();
        map.Solution = solution;
        result.Map = map;
        result.Optimum = optimum;
        result.Status = gsDone;
        return result;
    }
    result.Status = gsNoMap;
    return result;
}
