// Times the solver: the built-in examples, then the hard maps kept beside this benchmark (open
// 6-pawn maps with buttons and doors, solvable and not), each on one thread and on every thread,
// interleaved; prints the median time, the positions met and the memory of each.
//
//   bench_solver [--runs N] [--maps FOLDER] [--random]   the tables
//   bench_solver --measure [--memory MiB] [--threads N] [--store auto|dense|hash] FILE...
//                                                        one line per map, for make_hardmaps.py
#include "rules/Messages.h"
#include "rules/Play.h"
#include "rules/Solver.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

namespace {

// The process's peak resident memory so far, in MiB (0 where the system does not say).
double PeakResidentMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The load of the machine over the last minute, as the system says it.
QByteArray LoadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readAll().split(' ').value(0);
}

const char* StatusText(const TSolveResult& r) {
    switch (r.Status) {
    case ssSolved:
        return "solved";
    case ssNoSolution:
        return "none";
    case ssStopped:
        break;
    }
    return r.Stop == srFault ? "fault" : "stopped";
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One way of running the solver, and what it gave.
struct TConfig {
    const char* Name;
    int Threads;
    TSolveOptions::TStore Store = TSolveOptions::stAuto;
    bool Reproducible = false;
};

// CPU time of the whole process in milliseconds, every thread together: on a busy machine it
// tells the work done apart from the waiting.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct TRun {
    double Ms = 0;
    double CpuMs = 0;
    TSolveResult Result;
};

TRun Time(const TMap& Map, const TConfig& Config, std::size_t Memory = DefaultSolverMemory) {
    TSolveOptions options;
    options.Threads = Config.Threads;
    options.Store = Config.Store;
    options.Reproducible = Config.Reproducible;
    options.MemoryLimit = Memory;
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    TRun run;
    run.Result = Solve(Map, options);
    run.Ms = double(t.nsecsElapsed()) / 1e6;
    run.CpuMs = CpuMs() - cpu;
    return run;
}

struct TNamedMap {
    QString Name;
    TMap Map;
};

std::vector<TNamedMap> ReadFolder(const QString& Folder) {
    std::vector<TNamedMap> maps;
    const QDir dir(Folder);
    TSilentMessenger quiet;
    for (const QString& name : dir.entryList({QStringLiteral("*.vrm")}, QDir::Files, QDir::Name)) {
        TPack pack;
        if (!ReadMaps(osOpenMap, pack, dir.filePath(name), quiet)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(dir.filePath(name)));
            continue;
        }
        maps.push_back({QFileInfo(name).completeBaseName(), pack.Maps[0]});
    }
    return maps;
}

// Runs every map under every config Runs times, the configs taking turns so that a change in
// the machine's load falls on all of them alike; prints one line per map and config.
void Table(const char* Title, const std::vector<TNamedMap>& Maps,
           const std::vector<TConfig>& Configs, int Runs) {
    std::printf("\n%s (median of %d interleaved runs; load average %s)\n", Title, Runs,
                LoadAverage().constData());
    std::printf("%-14s %-22s %-8s %6s %12s %10s %7s %10s %10s\n", "map", "threads", "result",
                "moves", "positions", "time ms", "ratio", "cpu ms", "peak MiB");
    std::vector<double> totals(Configs.size(), 0), cpuTotals(Configs.size(), 0);
    for (const TNamedMap& m : Maps) {
        std::vector<std::vector<double>> ms(Configs.size()), cpu(Configs.size());
        std::vector<TSolveResult> last(Configs.size());
        for (int run = 0; run < Runs; ++run)
            for (std::size_t k = 0; k < Configs.size(); ++k) {
                // Forwards on even runs, backwards on odd ones: no way always runs first.
                const std::size_t c = run % 2 ? Configs.size() - 1 - k : k;
                const TRun r = Time(m.Map, Configs[c]);
                ms[c].push_back(r.Ms);
                cpu[c].push_back(r.CpuMs);
                last[c] = r.Result;
            }
        // Each time also as a share of the first way's (ratio), when that one took any time at all.
        const double first = Median(ms[0]);
        for (std::size_t c = 0; c < Configs.size(); ++c) {
            const TSolveResult& r = last[c];
            const double med = Median(ms[c]), medCpu = Median(cpu[c]);
            totals[c] += med;
            cpuTotals[c] += medCpu;
            std::printf("%-14s %-22s %-8s %6d %12llu %10.1f %7.2f %10.1f %10.1f\n",
                        qPrintable(m.Name), Configs[c].Name, StatusText(r), r.Moves,
                        static_cast<unsigned long long>(r.States), med,
                        first >= 1 ? med / first : 1.0, medCpu, double(r.PeakBytes) / double(MiB));
        }
    }
    for (std::size_t c = 0; c < Configs.size(); ++c)
        std::printf("total %-8s %-22s %10.1f ms  %5.2f  %10.1f ms cpu\n", "", Configs[c].Name,
                    totals[c], totals[0] > 0 ? totals[c] / totals[0] : 1.0, cpuTotals[c]);
}

// A random map: walls around open floor, then goals, pawns, doors, buttons, turns and stops.
TMap RandomMap(std::mt19937& Rng, int Pawns) {
    TMap m;
    auto roll = [&](int n) { return int(Rng() % unsigned(n)); };
    for (int i = 0; i < BoardCells; ++i) m.Board[std::size_t(i)] = roll(100) < 30 ? ctWall : ctVoid;
    auto place = [&](TCellType t, int count) {
        for (int placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
            const int c = roll(BoardCells);
            if (m.Board[std::size_t(c)] != ctVoid) continue;
            m.Board[std::size_t(c)] = t;
            ++placed;
        }
    };
    place(ctGoal, Pawns);
    place(ctDoorUp, 1 + roll(3));
    place(ctDoorDown, roll(2));
    place(ctButton, 1 + roll(2));
    place(ctTurnA, roll(3));
    place(ctTurnB, roll(3));
    place(ctStop, roll(3));
    m.PawnNb = 0;
    for (int tries = 0; m.PawnNb < Pawns && tries < 1000; ++tries) {
        const int c = roll(BoardCells);
        if (m.Board[std::size_t(c)] != ctVoid) continue;
        const TSmallPoint p{std::int16_t(c % BoardCols), std::int16_t(c / BoardCols)};
        bool taken = false;
        for (int i = 0; i < m.PawnNb; ++i) taken = taken || m.PawnPos[std::size_t(i)] == p;
        if (!taken) m.PawnPos[std::size_t(m.PawnNb++)] = p;
    }
    return m;
}

int Measure(const QStringList& Files, std::size_t Memory, int Threads,
            TSolveOptions::TStore Store) {
    TSilentMessenger quiet;
    const TConfig all{"asked", Threads, Store};
    for (const QString& file : Files) {
        TPack pack;
        if (!ReadMaps(osOpenMap, pack, file, quiet)) {
            std::printf("%s unreadable\n", qPrintable(file));
            continue;
        }
        const TRun r = Time(pack.Maps[0], all, Memory);
        std::printf("%s %s %d %llu %.1f ms %.1f MiB %s\n", qPrintable(file), StatusText(r.Result),
                    r.Result.Moves, static_cast<unsigned long long>(r.Result.States), r.Ms,
                    double(r.Result.PeakBytes) / double(MiB),
                    r.Result.Store == TSolveOptions::stDense ? "dense" : "hash");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Map names are taken as given, relative to the current folder.
    SetGameDir(QDir::currentPath());
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    std::size_t memory = DefaultSolverMemory;
    QString folder = QStringLiteral(VIRELUNE_HARD_MAPS);
    bool measure = false, random = false;
    int measureThreads = 0;
    TSolveOptions::TStore store = TSolveOptions::stAuto;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (a == QLatin1String("--maps") && i + 1 < args.size())
            folder = args[++i];
        else if (a == QLatin1String("--memory") && i + 1 < args.size())
            memory = std::size_t(std::max(1, args[++i].toInt())) * MiB;
        else if (a == QLatin1String("--threads") && i + 1 < args.size())
            measureThreads = std::max(0, args[++i].toInt());
        else if (a == QLatin1String("--store") && i + 1 < args.size()) {
            const QString name = args[++i];
            store = name == QLatin1String("dense")  ? TSolveOptions::stDense
                    : name == QLatin1String("hash") ? TSolveOptions::stHash
                                                    : TSolveOptions::stAuto;
        } else if (a == QLatin1String("--measure"))
            measure = true;
        else if (a == QLatin1String("--random"))
            random = true;
        else
            files << a;
    }
    if (measure) return Measure(files, memory, measureThreads, store);

    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    const QByteArray allName = QStringLiteral("all (%1)").arg(threads).toUtf8();
    const QByteArray sameName = QStringLiteral("all (%1), reproducible").arg(threads).toUtf8();
    const std::vector<TConfig> both = {
        {"1", 1}, {allName.constData(), 0}, {sameName.constData(), 0, TSolveOptions::stAuto, true}};

    std::vector<TNamedMap> examples;
    for (int n = 1; n <= ExampleCount; ++n)
        examples.push_back({QStringLiteral("exemple %1").arg(n), ExampleMap(n)});
    Table("The ten examples", examples, both, runs);

    const std::vector<TNamedMap> hard = ReadFolder(folder);
    Table(qPrintable(QStringLiteral("Hard maps of %1").arg(folder)), hard, both,
          std::max(1, runs / 2 + 1));

    if (random) {
        // The first maps of each pawn count whose optimum is long; the draw is fixed.
        std::mt19937 rng(20240612);
        std::vector<TNamedMap> maps;
        for (int pawns = 4; pawns <= 6; ++pawns) {
            int found = 0;
            for (int tries = 0; found < 3 && tries < 400; ++tries) {
                const TMap m = RandomMap(rng, pawns);
                TSolveOptions quick;
                quick.MemoryLimit = 256 * MiB;
                const TSolveResult r = Solve(m, quick);
                if (r.Status != ssSolved || r.Moves < 14) continue;
                ++found;
                maps.push_back({QStringLiteral("random %1").arg(maps.size() + 1), m});
            }
        }
        Table("Hard random maps", maps, both, runs);
    }
    std::printf("\nprocess peak %.1f MiB\n", PeakResidentMiB());
    return 0;
}
