// Breadth-first search for the shortest solution, from the start and back from every solved
// position at once, over positions reduced to what the rules look at, each layer on every
// thread asked for.
#include "rules/Solver.h"

#include "rules/PageMemory.h"
#include "rules/Play.h"
#include "rules/SolverBoard.h"
#include "rules/SolverBound.h"

#include <algorithm>
#include <array>
#include <boost/unordered/unordered_flat_set.hpp>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

using PageMemory::RoundUp;
using PageMemory::WorthHugePages;
constexpr std::size_t HugePage = PageMemory::HugePage;

// The keys of every layer of the search, both ends, one layer after another: a layer is done
// before the next begins, so each lies in one piece. Where the system allows, the whole limit is
// reserved at once as address space: the keys never move and only the pages written are used.
class TKeyStore {
public:
    explicit TKeyStore(std::size_t MaxBytes) {
        if (!PageMemory::CanReserve) return;
        // Under a small limit the keys take small pages, so that the memory used stays close
        // to the limit. A system that will not reserve that much still gets a search, a
        // smaller one.
        Huge = MaxBytes >= SmallLimit;
        const std::size_t unit = Huge ? HugePage : PageMemory::SmallPage;
        for (std::size_t bytes = RoundUp(std::max<std::size_t>(MaxBytes, 1), unit);
             bytes >= unit && !Keys; bytes = RoundUp(bytes / 2, unit)) {
            Keys = static_cast<std::uint64_t*>(PageMemory::Allocate(bytes, Huge, true));
            if (Keys) Reserved = bytes;
            if (bytes == unit) break;
        }
    }
    ~TKeyStore() { PageMemory::Free(Keys, Reserved, Huge); }
    TKeyStore(const TKeyStore&) = delete;
    TKeyStore& operator=(const TKeyStore&) = delete;

    std::size_t Size() const { return Count; }
    std::uint64_t operator[](std::size_t i) const { return Data()[i]; }
    const std::uint64_t* Data() const { return Keys ? Keys : Grown.data(); }
    // Bytes held for the keys.
    std::size_t Bytes() const {
        return Keys ? Count * sizeof(std::uint64_t) : Grown.capacity() * sizeof(std::uint64_t);
    }
    // Whether N more keys fit in Budget more bytes; if so, makes room for them.
    bool MakeRoom(std::size_t N, std::size_t Budget) {
        if (Keys)
            return Count + N <= Reserved / sizeof(std::uint64_t) &&
                   N * sizeof(std::uint64_t) <= Budget;
        if (Grown.size() + N <= Grown.capacity()) return true;
        // The old block is still held while its contents move to the new one.
        const std::size_t grown = std::max({std::size_t(64), 2 * Grown.capacity(), Count + N});
        if (grown * sizeof(std::uint64_t) > Budget) return false;
        Grown.reserve(grown);
        return true;
    }
    void Push(std::uint64_t Key) {
        if (Keys) {
            Keys[Count++] = Key;
            return;
        }
        Grown.push_back(Key);
        ++Count;
    }
    // Adds N keys, for the caller to write where this returns (after MakeRoom(N, ...)).
    std::uint64_t* Extend(std::size_t N) {
        const std::size_t at = Count;
        Count += N;
        if (Keys) return Keys + at;
        Grown.resize(Count);
        return Grown.data() + at;
    }

private:
    static constexpr std::size_t SmallLimit = 16 * MiB;
    std::uint64_t* Keys = nullptr;
    std::size_t Reserved = 0;
    bool Huge = false;
    std::size_t Count = 0;
    std::vector<std::uint64_t, PageMemory::TAllocator<std::uint64_t>>
        Grown; // without a reservation
};

// Where one layer lies in the key store.
struct TLayer {
    std::size_t Begin = 0, End = 0;
    std::size_t Size() const { return End - Begin; }
};

enum TInsert { inNew, inPresent, inFull };

// A thread's slice of the bytes the search may still take: it takes from the shared count a
// quarter MiB at a time, and gives back what it did not use.
struct TRoomSlice {
    std::atomic<std::int64_t>& Shared;
    std::int64_t Bytes = 0;
    std::int64_t fetch_sub(std::int64_t n) {
        if (Bytes < n) {
            const std::int64_t want = std::max<std::int64_t>(n, 256 * 1024);
            if (Shared.fetch_sub(want) >= want)
                Bytes += want;
            else if (Shared.fetch_add(want - n) + (want - n) >= 0)
                // Not a whole slice left: just this much.
                Bytes += n;
            else
                Shared += n; // not even that: undo, and report it missing
        }
        // Like std::atomic: taken even when missing, for the caller to give back.
        const std::int64_t before = Bytes;
        Bytes -= n;
        return before;
    }
    TRoomSlice& operator+=(std::int64_t n) {
        Bytes += n;
        return *this;
    }
    void GiveBack() {
        Shared += Bytes;
        Bytes = 0;
    }
};

// The bytes a search may still take, for one thread (the threads share a std::atomic instead).
struct TRoom {
    std::int64_t Bytes;
    std::int64_t fetch_sub(std::int64_t n) {
        const std::int64_t before = Bytes;
        Bytes -= n;
        return before;
    }
    TRoom& operator+=(std::int64_t n) {
        Bytes += n;
        return *this;
    }
};

// Both stores of visited positions are cut into shards, each written by one thread at a time
// while every thread may read them all.
constexpr int ShardBits = 6;
constexpr int Shards = 1 << ShardBits;

// One bit per possible position, addressed by the position's dense index. The pages the search
// never touches are never handed out by the system. A shard is every 64th run of 4096 bits.
class TDenseSet {
public:
    explicit TDenseSet(std::uint64_t Positions) {
        Words = std::size_t((Positions + 63) / 64);
        const std::size_t bytes = Words * sizeof(std::uint64_t);
        Bits.reset(static_cast<std::uint64_t*>(PageMemory::Allocate(bytes, WorthHugePages(bytes))));
        Bits.get_deleter().Bytes = bytes;
        if (!Bits) Words = 0;
    }
    bool Valid() const { return Bits != nullptr; }
    static constexpr bool Dense = true;
    static int ShardOf(std::uint64_t Slot) { return int((Slot >> 12) & (Shards - 1)); }
    // Room: what the search may still take, in bytes; the bits never grow.
    template <class R> TInsert Insert(int Shard, std::uint64_t i, R& /*Room*/) {
        std::uint64_t& w = Bits.get()[i >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (i & 63);
        if (w & bit) return inPresent;
        w |= bit;
        ++Counts[std::size_t(Shard)].N;
        return inNew;
    }
    bool Contains(std::uint64_t i) const { return (Bits.get()[i >> 6] >> (i & 63)) & 1; }
    // Sets bit i while other threads may set bits too: true for the one thread that set it.
    // Such positions are counted afterwards, by Claimed.
    bool Claim(std::uint64_t i) {
        std::atomic_ref<std::uint64_t> w(Bits.get()[i >> 6]);
        const std::uint64_t bit = std::uint64_t(1) << (i & 63);
        if (w.load(std::memory_order_relaxed) & bit) return false;
        return !(w.fetch_or(bit, std::memory_order_relaxed) & bit);
    }
    void Claimed(std::uint64_t N) { Counts[0].N += N; }
    void Prefetch(std::uint64_t i) const { __builtin_prefetch(Bits.get() + (i >> 6)); }
    std::size_t Bytes() const { return Words * sizeof(std::uint64_t); }
    std::uint64_t Size() const {
        std::uint64_t n = 0;
        for (const TCount& c : Counts) n += c.N;
        return n;
    }

private:
    struct TFree {
        std::size_t Bytes = 0;
        void operator()(std::uint64_t* p) const {
            PageMemory::Free(p, Bytes, WorthHugePages(Bytes));
        }
    };
    std::unique_ptr<std::uint64_t, TFree> Bits{nullptr, TFree{}};
    std::size_t Words = 0;
    // One cache line each: the threads count in different shards at once.
    struct alignas(64) TCount {
        std::uint64_t N = 0;
    };
    std::array<TCount, Shards> Counts{};
};

// The positions by their packed keys, for state spaces too large for one bit each.
class THashSet {
public:
    static constexpr bool Dense = false;
    static int ShardOf(std::uint64_t Key) {
        return int((Key * 0x9E3779B97F4A7C15ull) >> (64 - ShardBits));
    }
    // Room: what the search may still take, in bytes. A full table is rebuilt twice as large
    // while the old one is still held; inFull when that would not fit.
    template <class R>
    [[gnu::always_inline]] TInsert Insert(int Shard, std::uint64_t Key, R& Room) {
        TTable& set = Sets[std::size_t(Shard)].T;
        if (set.size() < set.max_load()) return set.insert(Key).second ? inNew : inPresent;
        return Grow(set, Key, Room);
    }
    [[gnu::always_inline]] bool Contains(std::uint64_t Key) const {
        return Sets[std::size_t(ShardOf(Key))].T.contains(Key);
    }
    std::size_t Bytes() const {
        std::size_t n = 0;
        for (const TPadded& s : Sets) n += TableBytes(s.T.bucket_count());
        return n;
    }
    std::uint64_t Size() const {
        std::uint64_t n = 0;
        for (const TPadded& s : Sets) n += s.T.size();
        return n;
    }

private:
    using TTable = boost::unordered_flat_set<std::uint64_t>;
    // One cache line at least each: the threads fill different shards at once.
    struct alignas(64) TPadded {
        TTable T;
    };
    std::array<TPadded, Shards> Sets;

    static std::size_t TableBytes(std::size_t Buckets) {
        return Buckets * (sizeof(std::uint64_t) + 1);
    }
    template <class R>
    [[gnu::noinline]] static TInsert Grow(TTable& Set, std::uint64_t Key, R& Room) {
        if (Set.contains(Key)) return inPresent;
        const std::int64_t before = std::int64_t(TableBytes(Set.bucket_count()));
        const std::int64_t grown =
            std::int64_t(TableBytes(std::max<std::size_t>(32, 2 * Set.bucket_count() + 1)));
        if (Room.fetch_sub(grown) < grown) {
            Room += grown;
            return inFull;
        }
        Set.insert(Key);
        // The old table is gone: settle with what the new one takes.
        Room += grown + before - std::int64_t(TableBytes(Set.bucket_count()));
        return inNew;
    }
};

// A short wait for another thread, without giving up the processor.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Threads that share out numbered tasks; the calling thread works too. Started on first use.
// A search runs one task list after another with little in between: a thread first watches
// for the next list or for the last task's end for a few dozen microseconds, which costs less
// than being put to sleep and woken by the system each time.
class TWorkers {
public:
    explicit TWorkers(int Count) : Wanted(std::max(1, Count)) {}
    ~TWorkers() {
        {
            std::lock_guard lock(Mutex);
            Quit = true;
        }
        Wake.notify_all();
        for (std::thread& t : Threads) t.join();
    }
    TWorkers(const TWorkers&) = delete;
    TWorkers& operator=(const TWorkers&) = delete;

    int Count() const { return Wanted; }
    // Runs Task(0) ... Task(Tasks - 1), each once, and returns when all have ended.
    void Run(int Tasks, const std::function<void(int)>& Task) {
        if (Tasks <= 1 || Wanted == 1) {
            for (int t = 0; t < Tasks; ++t) Task(t);
            return;
        }
        if (Threads.empty())
            for (int i = 1; i < Wanted; ++i) Threads.emplace_back([this] { Work(); });
        {
            std::lock_guard lock(Mutex);
            Job = &Task;
            JobTasks = Tasks;
            Next.store(0);
            Busy.store(int(Threads.size()));
            Generation.fetch_add(1);
        }
        Wake.notify_all();
        Share();
        for (int i = 0; i < SpinRounds && Busy.load() > 0; ++i) Pause();
        if (Busy.load() > 0) {
            std::unique_lock lock(Mutex);
            Done.wait(lock, [this] { return Busy.load() == 0; });
        }
        Job = nullptr;
    }

private:
    // About 50 microseconds of watching.
    static constexpr int SpinRounds = 1000;
    const int Wanted;
    std::vector<std::thread> Threads;
    std::mutex Mutex;
    std::condition_variable Wake, Done;
    const std::function<void(int)>* Job = nullptr;
    int JobTasks = 0;
    std::atomic_int Next{0};
    std::atomic_int Busy{0};
    std::atomic<unsigned> Generation{0};
    bool Quit = false;

    void Share() {
        for (int t = Next.fetch_add(1); t < JobTasks; t = Next.fetch_add(1)) (*Job)(t);
    }
    void Work() {
        unsigned seen = 0;
        for (;;) {
            for (int i = 0; i < SpinRounds && Generation.load() == seen; ++i) Pause();
            if (Generation.load() == seen) {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [&] { return Quit || Generation.load() != seen; });
                if (Quit) return;
            }
            // The list's fields were set under the lock before Generation moved on.
            {
                std::lock_guard lock(Mutex);
                if (Quit) return;
                seen = Generation.load();
            }
            Share();
            if (Busy.fetch_sub(1) == 1) {
                std::lock_guard lock(Mutex);
                Done.notify_one();
            }
        }
    }
};

int ThreadCount(int Asked) {
    if (Asked > 0) return std::min(Asked, 256);
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));
}

// A layer is expanded a block of positions at a time, each block in chunks that the threads
// share out: first every chunk lists the positions its moves lead to, then the new ones join the
// layer. With the bits, a chunk claims each new position as it meets it, and the new positions
// join the layer chunk after chunk. With the hash set, every shard of the store takes in its own
// positions from all the chunks in order, and the new positions join the layer shard after
// shard. Either way a layer's order depends on the number of threads, or on their timing. For a
// reproducible search every shard takes in its positions, and the new positions join the layer
// in the order they were listed: a layer is then the same whatever the number of threads, and
// so is the solution found from it.
constexpr int ChunksPerBlock = 64;
// A chunk that claims bits lists only the new positions: a block holds more chunks, and the
// threads wait for each other less often.
constexpr int ClaimChunksPerBlock = 4 * ChunksPerBlock;
constexpr std::size_t ChunkPositions = 128;
// Fewer positions than this are expanded on the calling thread alone.
constexpr std::size_t ParallelFrom = 8 * ChunkPositions;

struct TCandidate {
    std::uint64_t Key, Slot;
};

struct alignas(64) TChunk {
    std::vector<TCandidate> Listed;
    std::vector<std::uint32_t> ByShard; // indexes into Listed, shard after shard
    std::vector<std::uint8_t> New;      // Listed[i] was new to the store
    std::array<std::uint32_t, Shards + 1> ShardBegin{};
    bool Met = false;
    std::uint64_t MetA = 0, MetB = 0; // a move from MetA leads to MetB
    std::size_t Bytes() const {
        return Listed.capacity() * sizeof(TCandidate) + ByShard.capacity() * sizeof(std::uint32_t) +
               New.capacity();
    }
    // Sorts the listed positions by shard, keeping their order within each.
    template <class TSet> void SortByShard() {
        std::array<std::uint32_t, Shards> count{};
        for (const TCandidate& c : Listed) ++count[std::size_t(TSet::ShardOf(c.Slot))];
        ShardBegin[0] = 0;
        for (int s = 0; s < Shards; ++s)
            ShardBegin[std::size_t(s + 1)] = ShardBegin[std::size_t(s)] + count[std::size_t(s)];
        std::array<std::uint32_t, Shards> at{};
        std::copy(ShardBegin.begin(), ShardBegin.end() - 1, at.begin());
        ByShard.resize(Listed.size());
        for (std::uint32_t i = 0; i < Listed.size(); ++i)
            ByShard[at[std::size_t(TSet::ShardOf(Listed[i].Slot))]++] = i;
        New.assign(Listed.size(), 0);
    }
};

// How often a thread looks at the cancel flag: a few dozen positions take a few microseconds.
constexpr int CheckEvery = 32;

class TSearch {
public:
    TSearch(const TSolverBoard& Board, const TSolveOptions& Options, const std::atomic_bool* Cancel)
        : B(Board), Opt(Options), CancelFlag(Cancel), Keys(Options.MemoryLimit),
          Workers(ThreadCount(Options.Threads)) {}

    // Runs the search; on success Path holds the positions from the start to a solved one.
    TSolveResult Run(std::vector<std::uint64_t>& Path) {
        TSolveResult r;
        r.Status = ssStopped;
        const int sides = Opt.Bidirectional ? 2 : 1;
        const std::uint64_t denseBytes =
            (B.DenseSize() + 63) / 64 * sizeof(std::uint64_t) * std::uint64_t(sides);
        // Forced, the bits are taken whenever the board's positions can be numbered.
        const bool denseFirst = Opt.Store == TSolveOptions::stDense && B.DenseSize() > 0;
        // The bits are taken once they would cost no more than four times the hash set, and
        // only when they fit in half a limit above 256 MiB: below it the set does better.
        // Sparse bits cost a cache miss and a page for each position as the set does; measured
        // on open 6-pawn maps, at more than about four times its size they are no faster and
        // only take memory.
        SwitchAt = Opt.Store == TSolveOptions::stAuto && B.DenseSize() > 0 &&
                           Opt.MemoryLimit > 256 * MiB && denseBytes <= Opt.MemoryLimit / 2
                       ? std::max<std::size_t>(1, std::size_t(denseBytes / 4))
                       : 0;
        if (denseFirst) {
            if (denseBytes > Opt.MemoryLimit) return Finish(r);
            std::unique_ptr<TDenseSet> seen[2];
            if (MakeDense(seen)) {
                r.Store = TSolveOptions::stDense;
                Begin(seen);
                return Finish(Loop(seen, Path, r));
            }
        }
        std::unique_ptr<THashSet> hashed[2] = {std::make_unique<THashSet>(),
                                               std::make_unique<THashSet>()};
        r.Store = TSolveOptions::stHash;
        Begin(hashed);
        Loop(hashed, Path, r);
        if (!Switching) return Finish(r);
        // Every position met so far goes into the bits, from the key store.
        Switching = false;
        std::unique_ptr<TDenseSet> seen[2];
        if (Used(hashed) + denseBytes > Opt.MemoryLimit || !MakeDense(seen)) {
            // No room for both while the positions move, or the system would not give the
            // bits: go on with the set.
            SwitchAt = 0;
            return Finish(Loop(hashed, Path, r));
        }
        // The lists grew as long as the hash set needed, which listed every move; the bits
        // list new positions only. They start again empty.
        for (TShardWork& w : ShardWork) w = {};
        for (TChunk& c : Chunks) {
            c.Listed = {};
            c.ByShard = {};
            c.New = {};
        }
        // One end after the other, so that the set of the first is gone before the bits of
        // the second are written.
        std::size_t bits = 0;
        for (int side = 0; side < sides; ++side) {
            TDenseSet& dense = *seen[side];
            // The keys of every layer of this end, in pieces that the threads share out: the
            // first bits written fall all over the set, on pages the system has yet to give.
            std::vector<TLayer> pieces;
            const std::size_t per = std::size_t(1) << 14;
            for (const TLayer& layer : Layers[side])
                for (std::size_t b = layer.Begin; b < layer.End; b += per)
                    pieces.push_back({b, std::min(layer.End, b + per)});
            std::atomic<std::uint64_t> claimed{0};
            Workers.Run(int(pieces.size()), [&](int t) {
                std::uint64_t mine = 0;
                for (std::size_t i = pieces[std::size_t(t)].Begin; i < pieces[std::size_t(t)].End;
                     ++i)
                    mine += dense.Claim(B.DenseIndex(Keys[i]));
                claimed += mine;
            });
            dense.Claimed(claimed.load());
            bits += dense.Bytes();
            Note(Used(hashed) + bits);
            hashed[side].reset();
        }
        r.Store = TSolveOptions::stDense;
        return Finish(Loop(seen, Path, r));
    }

private:
    const TSolverBoard& B;
    const TSolveOptions& Opt;
    const std::atomic_bool* CancelFlag;
    TKeyStore Keys;
    std::vector<TLayer> Layers[2];
    std::size_t Peak = 0;
    std::atomic<TStopReason> Stop{srNone};
    std::size_t SwitchAt = 0; // hash set bytes from which the bits are taken, 0: never
    bool Switching = false;
    TWorkers Workers;
    std::vector<TChunk> Chunks = std::vector<TChunk>(ClaimChunksPerBlock);
    // Each shard's new positions: where they were listed (chunk, index), in listing order, for
    // a reproducible search; otherwise their keys.
    struct alignas(64) TShardWork {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> NewAt;
        std::vector<std::uint64_t> NewKeys;
        // Where, among the lists (chunk, index), the shard found the ends meeting first.
        std::uint64_t Meeting = ~std::uint64_t(0);
    };
    std::vector<TShardWork> ShardWork = std::vector<TShardWork>(Shards);
    std::uint64_t Met = 0; // positions met, both ends

    bool MakeDense(std::unique_ptr<TDenseSet> (&Seen)[2]) {
        for (int side = 0; side < (Opt.Bidirectional ? 2 : 1); ++side) {
            Seen[side] = std::make_unique<TDenseSet>(B.DenseSize());
            if (!Seen[side]->Valid()) return false;
        }
        return true;
    }
    template <class TSet> std::size_t Used(const std::unique_ptr<TSet> (&Seen)[2]) const {
        std::size_t n = Keys.Bytes();
        for (const auto& c : Chunks) n += c.Bytes();
        for (const auto& w : ShardWork)
            n += w.NewAt.capacity() * sizeof(w.NewAt[0]) +
                 w.NewKeys.capacity() * sizeof(std::uint64_t);
        for (const auto& s : Seen)
            if (s) n += s->Bytes();
        return n;
    }
    void Note(std::size_t Bytes) { Peak = std::max(Peak, Bytes); }
    bool Cancelled() const { return CancelFlag && CancelFlag->load(std::memory_order_relaxed); }
    void Report() {
        if (!Opt.Progress) return;
        Opt.Progress->Positions.store(Met, std::memory_order_relaxed);
        Opt.Progress->Depth.store(int(Layers[0].size() + Layers[1].size()) -
                                      (Opt.Bidirectional ? 2 : 1),
                                  std::memory_order_relaxed);
    }

    template <class TSet> void Begin(std::unique_ptr<TSet> (&Seen)[2]) {
        auto add = [&](int Side, std::uint64_t Key) {
            const std::uint64_t slot = TSet::Dense ? B.DenseIndex(Key) : Key;
            std::atomic<std::int64_t> room{std::int64_t(Budget(Seen))};
            const TInsert in = Seen[Side]->Insert(TSet::ShardOf(slot), slot, room);
            if (in == inFull) Stop = srMemory;
            if (in != inNew) return;
            Keys.MakeRoom(1, ~std::size_t(0));
            Keys.Push(Key);
            ++Met;
        };
        add(0, B.StartKey());
        Layers[0].push_back({0, Keys.Size()});
        if (Opt.Bidirectional) {
            const std::size_t begin = Keys.Size();
            B.ForEachSolvedKey([&](std::uint64_t k) {
                if (Stop == srNone && !Keys.MakeRoom(1, Budget(Seen))) Stop = srMemory;
                if (Stop == srNone) add(1, k);
            });
            Layers[1].push_back({begin, Keys.Size()});
        }
        if (Used(Seen) > Opt.MemoryLimit) Stop = srMemory;
        Note(Used(Seen));
        Report();
    }

    template <class TSet> std::size_t Budget(const std::unique_ptr<TSet> (&Seen)[2]) const {
        const std::size_t used = Used(Seen);
        return used >= Opt.MemoryLimit ? 0 : Opt.MemoryLimit - used;
    }

    // Expands layer after layer from the smaller end until the ends meet, no position is left,
    // or the search stops (or the store is to change: Switching).
    template <class TSet>
    TSolveResult& Loop(std::unique_ptr<TSet> (&Seen)[2], std::vector<std::uint64_t>& Path,
                       TSolveResult& r) {
        while (Stop == srNone) {
            const int side = !Opt.Bidirectional                                   ? 0
                             : Layers[0].back().Size() <= Layers[1].back().Size() ? 0
                                                                                  : 1;
            if (Layers[side].back().Size() == 0) {
                r.Status = ssNoSolution;
                return r;
            }
            const TLayer frontier = Layers[side].back();
            const std::size_t begin = Keys.Size(); // of the next layer
            const TChunk* met = nullptr;
            for (std::size_t at = frontier.Begin; at < frontier.End && !met && Stop == srNone;)
                met = Block(Seen, side, at, frontier.End);
            if (met) {
                Rebuild(met->MetA, met->MetB, Path);
                r.Status = ssSolved;
                r.Moves = int(Path.size()) - 1;
                return r;
            }
            if (Stop != srNone) return r;
            Layers[side].push_back({begin, Keys.Size()});
            Report();
            if (SwitchAt && !TSet::Dense &&
                Seen[0]->Bytes() + (Seen[1] ? Seen[1]->Bytes() : 0) >= SwitchAt) {
                Switching = true;
                return r;
            }
        }
        return r;
    }

    // Expands the frontier's positions from At on, a block of them, and moves At past them.
    // Returns the chunk where the two ends met, if they did.
    template <class TSet>
    const TChunk* Block(std::unique_ptr<TSet> (&Seen)[2], int Side, std::size_t& At,
                        std::size_t End) {
        if (Cancelled()) {
            Stop = srCancelled;
            return nullptr;
        }
        // Every move of a position might list a position: the lists must fit beside the store.
        const std::size_t perPosition =
            std::size_t(4 * B.PawnCount()) * (sizeof(TCandidate) + sizeof(std::uint32_t) + 1) * 2;
        const std::size_t afford = Budget(Seen) / 2 / perPosition;
        if (afford == 0) {
            Stop = srMemory;
            return nullptr;
        }
        // On one thread a block is one chunk, whose lists stay in the processor's cache.
        // A small layer is not worth waking the threads.
        const bool parallel = Workers.Count() > 1 && End - At >= ParallelFrom;
        const bool claim = TSet::Dense && !Opt.Reproducible;
        const std::size_t perBlock = !parallel ? 1 : claim ? ClaimChunksPerBlock : ChunksPerBlock;
        const std::size_t chunk = std::clamp<std::size_t>(afford / perBlock, 1, ChunkPositions);
        const std::size_t blockEnd = std::min({End, At + chunk * perBlock, At + afford});
        const int chunks = int((blockEnd - At + chunk - 1) / chunk);
        const std::size_t from = At;
        At = blockEnd;
        const TSet* other = Opt.Bidirectional ? Seen[1 - Side].get() : nullptr;
        if (!parallel) return SerialBlock(Seen, Side, from, blockEnd);
        // With the bits, the chunks leave out the positions met before this block. Unless the
        // search is to be reproducible, a chunk claims each new position in the bits itself:
        // the first to set its bit lists it, which saves taking the lists in shard by shard,
        // but the order of a layer then depends on the threads' timing.
        TSet& store = *Seen[Side];
        std::atomic_int firstMet{chunks};
        Workers.Run(chunks, [&](int c) {
            TChunk& ch = Chunks[std::size_t(c)];
            ch.Listed.clear();
            ch.Met = false;
            try {
                const std::size_t b = from + std::size_t(c) * chunk;
                const std::size_t e = std::min(blockEnd, b + chunk);
                for (std::size_t i = b; i < e && !ch.Met; ++i) {
                    if (firstMet.load(std::memory_order_relaxed) < c || Stop != srNone) break;
                    if ((i - b) % CheckEvery == CheckEvery - 1 && Cancelled()) {
                        Stop = srCancelled;
                        break;
                    }
                    Expand<true>(&store, other, Side, Keys[i], ch,
                                 [&](std::uint64_t Slot, const auto& KeyOf) {
                                     // The hash set is looked in once, as its shards take the
                                     // lists in: every position is listed, and the shards look
                                     // for the other end at the new ones.
                                     bool fresh = false;
                                     if constexpr (TSet::Dense)
                                         fresh = claim ? store.Claim(Slot) : !store.Contains(Slot);
                                     if (fresh || !TSet::Dense)
                                         ch.Listed.push_back({KeyOf(), Slot});
                                     return fresh;
                                 });
                }
                if (ch.Met) {
                    int first = firstMet.load();
                    while (c < first && !firstMet.compare_exchange_weak(first, c)) {
                    }
                }
                if (!claim) ch.template SortByShard<TSet>();
            } catch (const std::bad_alloc&) {
                Stop = srMemory;
            }
        });
        if (Stop != srNone) return nullptr;
        // Only the chunks up to the one where the ends met count, as if taken one by one.
        const int used = std::min(chunks, firstMet.load() + 1);
        Note(Used(Seen));
        if constexpr (TSet::Dense)
            if (claim) return TakeClaimed(Seen, Side, used, firstMet.load());
        // What the store may still take: each new position costs its key, and a shard that has
        // to grow holds its old table and its new one at once for a moment. Each shard's task
        // takes slices of it, so that the threads seldom touch the shared count.
        std::atomic<std::int64_t> room{std::int64_t(Budget(Seen))};
        const bool ordered = Opt.Reproducible;
        // With the hash set, each shard looks for the other end at its new positions, and
        // stops at the first it finds there: the first of all, in listing order, is where a
        // search on one thread would have found the ends meeting.
        constexpr std::uint64_t NoMeeting = ~std::uint64_t(0);
        auto listed = [](int c, std::uint32_t i) { return std::uint64_t(c) << 32 | i; };
        Workers.Run(Shards, [&](int s) {
            TShardWork& work = ShardWork[std::size_t(s)];
            work.NewAt.clear();
            work.NewKeys.clear();
            work.Meeting = NoMeeting;
            TRoomSlice slice{room};
            try {
                for (int c = 0; c < used && Stop == srNone && work.Meeting == NoMeeting; ++c) {
                    const TChunk& ch = Chunks[std::size_t(c)];
                    for (std::uint32_t k = ch.ShardBegin[std::size_t(s)];
                         k < ch.ShardBegin[std::size_t(s + 1)]; ++k) {
                        const std::uint32_t i = ch.ByShard[k];
                        const TInsert in = store.Insert(s, ch.Listed[i].Slot, slice);
                        if (in == inPresent) continue;
                        if (in == inFull || slice.fetch_sub(sizeof(std::uint64_t)) <
                                                std::int64_t(sizeof(std::uint64_t))) {
                            Stop = srMemory;
                            break;
                        }
                        if (ordered)
                            work.NewAt.push_back({std::uint32_t(c), i});
                        else
                            work.NewKeys.push_back(ch.Listed[i].Key);
                        if (!TSet::Dense && Meets(other, Side, ch.Listed[i].Key)) {
                            work.Meeting = listed(c, i);
                            break;
                        }
                    }
                }
            } catch (const std::bad_alloc&) {
                Stop = srMemory;
            }
            slice.GiveBack();
        });
        std::uint64_t meeting = NoMeeting;
        for (const TShardWork& work : ShardWork) meeting = std::min(meeting, work.Meeting);
        std::uint64_t added = 0;
        if (Stop == srNone && !ordered) {
            // The new positions join the layer shard after shard; their room was counted as
            // the shards took them in.
            added = AppendLists(
                Shards, ~std::size_t(0),
                [&](int s) { return ShardWork[std::size_t(s)].NewKeys.size(); },
                [&](int s, std::uint64_t* Out) {
                    const std::vector<std::uint64_t>& keys = ShardWork[std::size_t(s)].NewKeys;
                    std::copy(keys.begin(), keys.end(), Out);
                });
        } else if (Stop == srNone) {
            // Up to the meeting, if the ends met, as if taken one by one.
            for (const TShardWork& work : ShardWork)
                for (const auto& [c, i] : work.NewAt)
                    if (listed(int(c), i) <= meeting) Chunks[c].New[i] = 1;
            for (int c = 0; c < used && Stop == srNone; ++c) {
                const TChunk& ch = Chunks[std::size_t(c)];
                for (std::size_t i = 0; i < ch.Listed.size(); ++i)
                    if (ch.New[i]) {
                        if (!Keys.MakeRoom(1, ~std::size_t(0))) {
                            Stop = srMemory;
                            break;
                        }
                        Keys.Push(ch.Listed[i].Key);
                        ++added;
                    }
            }
        }
        Met += added;
        if (Stop != srNone) return nullptr;
        Note(Used(Seen));
        Report();
        if (meeting != NoMeeting) {
            const int c = int(meeting >> 32);
            TChunk& ch = Chunks[std::size_t(c)];
            const std::size_t b = from + std::size_t(c) * chunk;
            NoteMeeting(Side, b, std::min(blockEnd, b + chunk), std::uint32_t(meeting), ch);
            return &ch;
        }
        return used == firstMet.load() + 1 ? &Chunks[std::size_t(used - 1)] : nullptr;
    }

    // Whether Key, new to end Side, is a position the other end has met (Other) or, from the
    // start alone, a solved one.
    template <class TSet> bool Meets(const TSet* Other, int Side, std::uint64_t Key) const {
        return Other ? Other->Contains(Key) : Side == 0 && B.IsSolvedKey(Key);
    }

    // Notes in Ch where the ends met: at the Index-th position listed by the chunk of the
    // frontier's positions Begin to End, which listed every move of each in turn.
    void NoteMeeting(int Side, std::size_t Begin, std::size_t End, std::uint32_t Index,
                     TChunk& Ch) const {
        const std::uint64_t met = Ch.Listed[Index].Key;
        std::uint32_t n = 0;
        for (std::size_t i = Begin; i < End && n <= Index; ++i) {
            const std::uint64_t key = Keys[i];
            auto count = [&](std::uint64_t, const auto&) {
                if (n++ != Index) return;
                Ch.Met = true;
                Ch.MetA = Side == 0 ? key : met;
                Ch.MetB = Side == 0 ? met : key;
            };
            if (Side == 0)
                B.ForEachSuccessorIndexed(
                    key, [&](std::uint64_t d, const auto& k, int, int) { count(d, k); });
            else
                B.ForEachPredecessorIndexed(key, count);
        }
        Q_ASSERT(Ch.Met);
    }

    // The positions that the chunks before Upto claimed join the layer, chunk after chunk.
    // Returns the chunk where the ends met, if they did (FirstMet below Upto).
    const TChunk* TakeClaimed(std::unique_ptr<TDenseSet> (&Seen)[2], int Side, int Upto,
                              int FirstMet) {
        const std::size_t added = AppendLists(
            Upto, Budget(Seen), [&](int c) { return Chunks[std::size_t(c)].Listed.size(); },
            [&](int c, std::uint64_t* Out) {
                for (const TCandidate& n : Chunks[std::size_t(c)].Listed) *Out++ = n.Key;
            });
        if (Stop != srNone) return nullptr;
        Seen[Side]->Claimed(added);
        Met += added;
        Note(Used(Seen));
        Report();
        return Upto == FirstMet + 1 ? &Chunks[std::size_t(Upto - 1)] : nullptr;
    }

    // Appends lists 0 to Count - 1 to the key store, one after the other: SizeOf(list) keys each,
    // which Copy(list, where) writes. Every thread copies lists: the first writes to the store's
    // new pages are slow. Gives the keys added; 0, with Stop set, when they do not fit in Budget.
    template <class S, class C>
    std::size_t AppendLists(int Count, std::size_t Budget, const S& SizeOf, const C& Copy) {
        std::vector<std::size_t> at(std::size_t(Count) + 1, 0);
        for (int i = 0; i < Count; ++i) at[std::size_t(i + 1)] = at[std::size_t(i)] + SizeOf(i);
        const std::size_t added = at.back();
        if (!Keys.MakeRoom(added, Budget)) {
            Stop = srMemory;
            return 0;
        }
        std::uint64_t* const to = Keys.Extend(added);
        Workers.Run(Count, [&](int i) { Copy(i, to + at[std::size_t(i)]); });
        return added;
    }

    // One thread: each position goes into the store as soon as a move leads to it, the same
    // order as the lists would give.
    template <class TSet>
    const TChunk* SerialBlock(std::unique_ptr<TSet> (&Seen)[2], int Side, std::size_t From,
                              std::size_t End) {
        TChunk& ch = Chunks[0];
        ch.Met = false;
        TRoom room{std::int64_t(Budget(Seen))};
        TSet& store = *Seen[Side];
        const TSet* other = Opt.Bidirectional ? Seen[1 - Side].get() : nullptr;
        bool full = false;
        auto take = [&](std::uint64_t Slot, const auto& KeyOf) {
            if (full) return false;
            const TInsert in = store.Insert(TSet::ShardOf(Slot), Slot, room);
            if (in == inPresent) return false;
            if (in == inNew && room.fetch_sub(sizeof(std::uint64_t)) >= 8 &&
                Keys.MakeRoom(1, ~std::size_t(0))) {
                Keys.Push(KeyOf());
                ++Met;
                return true;
            }
            full = true;
            return false;
        };
        bool cancelled = false;
        for (std::size_t i = From; i < End && !ch.Met && !full && !cancelled; ++i) {
            if ((i - From) % CheckEvery == CheckEvery - 1) cancelled = Cancelled();
            Expand<false>(&store, other, Side, Keys[i], ch, take);
        }
        if (full) Stop = srMemory;
        if (cancelled) Stop = srCancelled;
        if (Stop != srNone) return nullptr;
        Note(Used(Seen));
        Report();
        return ch.Met ? &ch : nullptr;
    }

    // Hands Take(slot, key()) each position one move leads to from Key (Side 0) or back from it
    // (Side 1), and notes where the ends meet. Take keeps the position and says whether it was
    // new to this end (Own): only a new one can be where the ends meet, since a position both
    // ends had met would have been found meeting when the second of them took it. The other
    // end is thus looked in once for each new position rather than for every move.
    // Batched, with the bits, the neighbours are listed a few dozen at a time and their bits in
    // Own asked of the memory all at once, so that the waits for them overlap; then each is
    // taken in turn. That pays where threads claim bits, which wait longest; on one thread the
    // neighbours' keys, all packed ahead, cost more than the waits saved.
    template <bool Batched, class TSet, class F>
    void Expand(const TSet* Own, const TSet* Other, int Side, std::uint64_t Key, TChunk& Ch,
                const F& Take) const {
        // Whether the new position Next (at Slot) is one the other end has met.
        auto meets = [&](std::uint64_t Slot, const auto& NextKey) {
            if (Other ? !Other->Contains(Slot) : Side != 0 || !B.IsSolvedKey(NextKey())) return;
            Ch.Met = true;
            Ch.MetA = Side == 0 ? Key : NextKey();
            Ch.MetB = Side == 0 ? NextKey() : Key;
        };
        if constexpr (TSet::Dense && Batched) {
            constexpr int Batch = 32;
            std::uint64_t dense[Batch], keys[Batch];
            int n = 0;
            auto flush = [&] {
                for (int k = 0; k < n; ++k) Own->Prefetch(dense[k]);
                for (int k = 0; k < n && !Ch.Met; ++k) {
                    const std::uint64_t key = keys[k];
                    const auto keyOf = [key] { return key; };
                    if (Take(dense[k], keyOf)) meets(dense[k], keyOf);
                }
                n = 0;
            };
            auto add = [&](std::uint64_t Dense, std::uint64_t NextKey) {
                dense[n] = Dense;
                keys[n] = NextKey;
                if (++n == Batch) flush();
            };
            if (Side == 0)
                B.ForEachSuccessorIndexed(Key, [&](std::uint64_t d, const auto& keyOf, int, int) {
                    if (!Ch.Met) add(d, keyOf());
                });
            else
                B.ForEachPredecessorIndexed(Key, [&](std::uint64_t d, const auto& keyOf) {
                    if (!Ch.Met) add(d, keyOf());
                });
            flush();
            return;
        }
        auto visit = [&](std::uint64_t Dense, const auto& NextKey) {
            if (Ch.Met) return;
            const std::uint64_t slot = TSet::Dense ? Dense : NextKey();
            if (Take(slot, NextKey)) meets(slot, NextKey);
        };
        if (Side == 0)
            B.ForEachSuccessorIndexed(
                Key, [&](std::uint64_t d, const auto& keyOf, int, int) { visit(d, keyOf); });
        else
            B.ForEachPredecessorIndexed(Key, visit);
    }

    TSolveResult& Finish(TSolveResult& r) {
        const TStopReason stop = Stop.load();
        r.Stop = r.Status == ssStopped ? (stop == srNone ? srMemory : stop) : srNone;
        r.States = Met;
        r.PeakBytes = Peak;
        return r;
    }

    // The first of Candidates found in Layer, or Fallback. A scan of the layer against the few
    // candidates costs less than sorting every layer.
    std::uint64_t FindIn(const TLayer& Layer, std::vector<std::uint64_t>& Candidates,
                         std::uint64_t Fallback) const {
        std::sort(Candidates.begin(), Candidates.end());
        for (std::size_t i = Layer.Begin; i < Layer.End; ++i)
            if (std::binary_search(Candidates.begin(), Candidates.end(), Keys[i])) return Keys[i];
        return Fallback;
    }

    // Walks from the meeting move back to the start and on to a solved position, one layer at
    // a time: every position of layer d has a neighbour in layer d - 1.
    void Rebuild(std::uint64_t A, std::uint64_t Bk, std::vector<std::uint64_t>& Path) {
        std::vector<std::uint64_t> head{A}, candidates;
        std::uint64_t x = A;
        for (std::size_t d = Layers[0].size() - 1; d > 0; --d) {
            candidates.clear();
            B.ForEachPredecessor(x, [&](std::uint64_t p) { candidates.push_back(p); });
            x = FindIn(Layers[0][d - 1], candidates, x);
            head.push_back(x);
        }
        Path.assign(head.rbegin(), head.rend());
        Path.push_back(Bk);
        x = Bk;
        if (!Opt.Bidirectional) return;
        for (std::size_t d = Layers[1].size() - 1; d > 0; --d) {
            candidates.clear();
            B.ForEachSuccessor(x, [&](std::uint64_t n, int, int) { candidates.push_back(n); });
            x = FindIn(Layers[1][d - 1], candidates, x);
            Path.push_back(x);
        }
    }
};

// Turns the positions of Path into the moves between them, played on the game's own rules to
// number the pawns; false if the rules disagree with the search.
bool WriteSolution(const TSolverBoard& B, const TMap& Map, const std::vector<std::uint64_t>& Path,
                   QString& Solution) {
    TPlay play;
    play.SetMap(Map);
    play.ResetPlay(true);
    TMoveOutcome last = moEnded;
    for (std::size_t i = 0; i + 1 < Path.size(); ++i) {
        int cell = -1, dir = -1;
        B.ForEachSuccessor(Path[i], [&](std::uint64_t n, int from, int d) {
            if (cell < 0 && n == Path[i + 1]) {
                cell = from;
                dir = d;
            }
        });
        if (cell < 0) return false;
        const int pawn = play.PawnAt(cell % BoardCols, cell / BoardCols);
        last = play.PlayMove(pawn, Directions.at(dir));
        if (last == moBlocked) return false;
    }
    Solution = play.SolutionStack();
    return last == moSolved;
}

TSolveResult RunSearch(const TSolverBoard& B, const TMap& Map, const TSolveOptions& Options,
                       const std::atomic_bool* Cancel) {
    TSolveResult r;
    std::vector<std::uint64_t> path;
    try {
        TSearch search(B, Options, Cancel);
        r = search.Run(path);
    } catch (const std::bad_alloc&) {
        // The system refused memory below our own limit: the same as reaching it.
        r = {};
        r.Status = ssStopped;
        r.Stop = srMemory;
        return r;
    }
    if (r.Status == ssSolved && !WriteSolution(B, Map, path, r.Solution)) {
        // The search and the game disagree on the rules: a fault of the program, said as one
        // rather than something false.
        Q_ASSERT_X(false, "Solve", "the solver and the game's rules disagree on a move");
        r.Status = ssStopped;
        r.Stop = srFault;
        r.Moves = -1;
        r.Solution.clear();
    }
    return r;
}

} // namespace

bool UnplayableAsDrawn(const TMap& Map) {
    if (Map.PawnNb < 1 || Map.PawnNb > MaxPawns) return true;
    if (CountCells(Map, ctGoal) < Map.PawnNb) return true;
    for (int i = 0; i < Map.PawnNb; ++i) {
        const TSmallPoint p = Map.PawnPos[i];
        if (!OnBoard(p.x, p.y) || Map.Cell(p.x, p.y) == ctWall) return true;
        for (int j = 0; j < i; ++j)
            if (Map.PawnPos[j] == p) return true;
    }
    return false;
}

TSolveResult Solve(const TMap& Map, const TSolveOptions& Options, const std::atomic_bool* Cancel) {
    TSolveResult r;
    if (UnplayableAsDrawn(Map)) {
        r.Unplayable = true;
        return r;
    }
    TPlay play;
    play.SetMap(Map);
    if (play.IsSolved()) {
        r.Status = ssSolved;
        r.Moves = 0;
        return r;
    }
    // Pawns that cannot reach goals of their own even with nothing in their way: no search.
    const TReachBound bound(Map);
    int cells[MaxPawns];
    for (int i = 0; i < Map.PawnNb; ++i)
        cells[i] = CellIndex(Map.PawnPos[std::size_t(i)].x, Map.PawnPos[std::size_t(i)].y);
    if (!bound.Matchable(cells, Map.PawnNb)) return r;
    const TSolverBoard board(Map);
    if (!board.Representable()) {
        r.Status = ssStopped;
        r.Stop = srMemory;
        return r;
    }
    TSolveOptions options = Options;
    // Every solved position starts the search backwards; when there are too many of them the
    // search goes forwards only.
    if (board.SolvedKeyCount() > (std::uint64_t(1) << 20)) options.Bidirectional = false;
    return RunSearch(board, Map, options, Cancel);
}

TSolveResult Solve(const TPlay& Play, const TSolveOptions& Options,
                   const std::atomic_bool* Cancel) {
    return Solve(Play.CurMap(), Options, Cancel);
}
