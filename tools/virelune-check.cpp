// Command-line checker: reads maps and packs with the game's reader and plays their stored
// solutions with the game's rules, printing every message the game would show.
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"
#include "storage/MemoText.h"
#include "rules/Generator.h"
#include "rules/Play.h"
#include "rules/Playback.h"
#include "rules/Solver.h"
#include "rules/Verify.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <random>

namespace {

const char Usage[] =
    "usage: virelune-check [--solve [--memory MiB]] [FILE...]\n"
    "       virelune-check --generate LEVEL [--count N] [--seed CODE] [--memory MiB]\n"
    "                      --out FILE\n"
    "       virelune-check --daily YYYY-MM-DD [--memory MiB] --out FILE\n"
    "Reads each map (.vrm) or pack (.vrp) FILE with the game's reader and plays\n"
    "the stored solution of every map read; with no FILE, checks the ten\n"
    "built-in examples. Exit status: 0 all read and solved, 1 otherwise,\n"
    "2 usage error.\n"
    "  --solve        also search each map read for its shortest solution and print\n"
    "                 \"optimum: N SOLUTION\" (\"optimum: 0\" when already solved),\n"
    "                 \"optimum: none\" when no solution exists, or \"optimum: unknown\"\n"
    "                 when the search reached its memory limit; exit status 1 also\n"
    "                 when a map has no solution or its search stopped\n"
    "  --memory MiB   memory limit of each search (default 2048)\n"
    "  --generate LEVEL  write a pack of N generated challenges (LEVEL: facile,\n"
    "                 moyen, difficile or expert) to FILE and print \"CODE optimum: N\"\n"
    "                 for each; --count N from 1 to 20 (default 20); --seed CODE the\n"
    "                 first map's code (a code of LEVEL, default drawn at random),\n"
    "                 the next codes following from it\n"
    "  --daily YYYY-MM-DD  write that day's daily challenge to the map file FILE\n";

// The checker may use more memory than the game.
constexpr int DefaultMemoryMiB = 2048;

void PrintLine(const QString& Line) {
    const QByteArray bytes = Line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

// Every line break inside a message, however written, as the two characters \n.
QString OnOneLine(const QString& Text) {
    return ReplaceLineBreaks(Text, QStringLiteral("\\n"));
}

// Prints each message as "kind: text" and answers as a player who declines every question.
class TPrinter : public TMessenger {
public:
    int ShowMsg(const QString& Msg, TMsgType DlgType) override {
        PrintLine(MsgTypeName(DlgType) + QStringLiteral(": ") + OnOneLine(Msg));
        return DlgType == mtQuestion || DlgType == mtFlagQuestion ? mrNo : mrOk;
    }
};

// How many MiB a search may use; 0 when the map's shortest solution is not wanted.
int SolveMemoryMiB = 0;

// Prints the map's shortest solution from its start; false when there is none or the search
// stopped before it knew.
bool PrintOptimum(const TMap& Map, TPrinter& Printer) {
    TSolveOptions options;
    options.MemoryLimit = std::size_t(SolveMemoryMiB) * MiB;
    const TSolveResult r = Solve(Map, options);
    switch (r.Status) {
    case ssSolved:
        PrintLine(r.Moves == 0 ? QStringLiteral("optimum: 0")
                               : QStringLiteral("optimum: %1 %2").arg(r.Moves).arg(r.Solution));
        return true;
    case ssNoSolution:
        PrintLine(QStringLiteral("optimum: none"));
        return false;
    case ssStopped:
        break;
    }
    PrintLine(QStringLiteral("optimum: unknown"));
    Printer.ShowMsg(QStringLiteral("Recherche arrêtée : limite de mémoire atteinte (%1 Mo)")
                        .arg(SolveMemoryMiB),
                    mtWarning);
    return false;
}

// Checks one map; false when its stored solution does not solve it exactly, or, when asked to
// solve it, when it has no solution or the search stopped.
bool CheckMap(int Number, const TMap& Map, TPrinter& Printer) {
    PrintLine(QStringLiteral("map %1: ").arg(Number) + OnOneLine(Map.Title));
    Verify(Map, QString(), Printer);
    bool good = true;
    if (Map.Solution.isEmpty()) {
        // Nothing to play; the Solution button would stay disabled. Not a failure.
        Printer.ShowMsg(NoSolutionText(), mtInformation);
    } else {
        TPlay play;
        play.CurMap = Map;
        play.ResetPlay(true);
        good = PlayStoredSolution(play, Printer);
    }
    if (SolveMemoryMiB > 0) good = PrintOptimum(Map, Printer) && good;
    return good;
}

// A whole number of MiB from 1 up, or 0.
int ParseMiB(const QString& Text) {
    bool ok = false;
    const int n = Text.toInt(&ok);
    return ok && n > 0 && n <= 1024 * 1024 ? n : 0;
}

// Generates the challenge of Code; prints "CODE optimum: N", or what stopped it.
bool GenerateOne(const TChallengeCode& Code, int MemoryMiB, TMap& Map, TPrinter& Printer) {
    TGenerateOptions options;
    options.MemoryLimit = std::size_t(MemoryMiB) * MiB;
    const TGenerateResult r = GenerateChallenge(Code, options);
    if (r.Status == gsDone) {
        PrintLine(Code.Text() + QStringLiteral(" optimum: %1").arg(r.Optimum));
        Map = r.Map;
        return true;
    }
    PrintLine(Code.Text() + QStringLiteral(" optimum: unknown"));
    Printer.ShowMsg(r.Status == gsMemory
                        ? QStringLiteral("Recherche arrêtée : limite de mémoire atteinte (%1 Mo)")
                              .arg(MemoryMiB)
                        : QStringLiteral("Aucun défi trouvé pour ce code"),
                    mtError);
    return false;
}

// What --generate and --daily ask for.
struct TGenerateRequest {
    bool Generate = false;
    TChallengeLevel Level = clFacile;
    int Count = 20;
    bool Seeded = false;
    TChallengeCode Seed;
    bool Daily = false;
    QDate Day;
    QString Out;
};

int UsageError(const char* Message) {
    std::fprintf(stderr, "virelune-check: %s\n%s", Message, Usage);
    return 2;
}

// Writes the pack or the daily map; 0 when every map was made and written, 1 otherwise.
int RunGenerate(const TGenerateRequest& Request, int MemoryMiB) {
    TPrinter printer;
    // The file goes where the name says, relative to the current folder, through the game's
    // safe writer: the whole new file or the earlier one left as it was.
    const QString out = QFileInfo(Request.Out).absoluteFilePath();
    if (Request.Daily) {
        TMap map;
        if (!GenerateOne(DailyCode(Request.Day), MemoryMiB, map, printer)) return 1;
        return WriteMapFile(out, map, nullptr, printer) ? 0 : 1;
    }
    TPack pack;
    pack.Title = ChallengePackTitle(Request.Level);
    TChallengeCode code = Request.Seed;
    if (!Request.Seeded) {
        std::random_device device;
        code = LevelCode(Request.Level, std::uint32_t(device()));
    }
    for (int n = 0; n < Request.Count; ++n) {
        if (!GenerateOne(code, MemoryMiB, pack.Maps[std::size_t(n)], printer)) return 1;
        std::fflush(stdout);
        code = NextChallengeCode(code);
    }
    pack.MapNb = unsigned(Request.Count);
    return WritePackFile(out, pack, printer) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList files;
    bool optionsEnded = false;
    bool solve = false;
    int memoryMiB = DefaultMemoryMiB;
    TGenerateRequest request;
    bool countGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg == QLatin1String("--solve")) {
            solve = true;
        } else if (!optionsEnded && arg == QLatin1String("--memory")) {
            memoryMiB = i + 1 < argc ? ParseMiB(QString::fromLocal8Bit(argv[++i])) : 0;
            if (memoryMiB == 0) {
                std::fprintf(stderr, "virelune-check: --memory needs a number of MiB from 1\n%s",
                             Usage);
                return 2;
            }
        } else if (!optionsEnded && arg == QLatin1String("--generate")) {
            if (i + 1 >= argc || !LevelFromName(QString::fromLocal8Bit(argv[++i]), request.Level))
                return UsageError("--generate needs a level: facile, moyen, difficile or expert");
            request.Generate = true;
        } else if (!optionsEnded && arg == QLatin1String("--count")) {
            bool ok = false;
            request.Count = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]).toInt(&ok) : 0;
            if (!ok || request.Count < 1 || request.Count > MaxMaps)
                return UsageError("--count needs a number of maps from 1 to 20");
            countGiven = true;
        } else if (!optionsEnded && arg == QLatin1String("--seed")) {
            if (i + 1 >= argc ||
                !ParseChallengeCode(QString::fromLocal8Bit(argv[++i]), request.Seed) ||
                request.Seed.Daily)
                return UsageError("--seed needs a challenge code such as F-K3M9QZ");
            request.Seeded = true;
        } else if (!optionsEnded && arg == QLatin1String("--daily")) {
            const QString day = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString();
            static const QRegularExpression isoDay(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
            request.Day = QDate::fromString(day, Qt::ISODate);
            if (!isoDay.match(day).hasMatch() || !request.Day.isValid() || request.Day.year() < 1)
                return UsageError("--daily needs a date YYYY-MM-DD");
            request.Daily = true;
        } else if (!optionsEnded && arg == QLatin1String("--out")) {
            if (i + 1 >= argc || QString::fromLocal8Bit(argv[i + 1]).isEmpty())
                return UsageError("--out needs a file name");
            request.Out = QString::fromLocal8Bit(argv[++i]);
        } else if (!optionsEnded &&
                   (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            std::fprintf(stderr, "virelune-check: unknown option %s\n%s", argv[i], Usage);
            return 2;
        } else {
            files << arg;
        }
    }

    if (request.Generate || request.Daily) {
        if (request.Generate && request.Daily)
            return UsageError("--generate and --daily cannot be used together");
        if (solve || !files.isEmpty())
            return UsageError("--generate and --daily take no FILE and no --solve");
        if (request.Daily && (countGiven || request.Seeded))
            return UsageError("--count and --seed go with --generate");
        if (request.Out.isEmpty()) return UsageError("--generate and --daily need --out FILE");
        if (request.Seeded && request.Seed.Level != request.Level)
            return UsageError("--seed must be a code of the level generated");
        return RunGenerate(request, memoryMiB);
    }
    if (countGiven || request.Seeded || !request.Out.isEmpty())
        return UsageError("--count, --seed and --out go with --generate or --daily");

    if (solve) SolveMemoryMiB = memoryMiB;

    TPrinter printer;
    bool allGood = true;
    if (files.isEmpty()) {
        for (int n = 1; n <= ExampleCount; ++n) {
            PrintLine(QStringLiteral("== exemple %1").arg(n));
            allGood = CheckMap(1, ExampleMap(n), printer) && allGood;
        }
        return allGood ? 0 : 1;
    }

    // Names are taken as given, relative to the current folder; the reader's messages name
    // them the same way.
    SetGameDir(QDir::currentPath());
    for (const QString& file : files) {
        PrintLine(QStringLiteral("== ") + file);
        TPack pack;
        if (!ReadMaps(osOpenBoth, pack, file, printer)) {
            allGood = false;
            continue;
        }
        const int mapNb = pack.MapNb == 0 ? 1 : int(pack.MapNb);
        for (int k = 1; k <= mapNb; ++k)
            allGood = CheckMap(k, pack.Maps[k - 1], printer) && allGood;
    }
    std::fflush(stdout);
    return allGood ? 0 : 1;
}
