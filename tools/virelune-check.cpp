// Command-line checker: reads maps and packs with the game's reader and plays their stored
// solutions with the game's rules, printing every message the game would show.
#include "rules/Generator.h"
#include "rules/Play.h"
#include "rules/Playback.h"
#include "rules/Solver.h"
#include "rules/Verify.h"
#include "storage/Examples.h"
#include "storage/MapFile.h"
#include "storage/MemoText.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

const char Usage[] =
    "Utilisation : virelune-check [--solve [--memory Mio]] [FICHIER...]\n"
    "              virelune-check --generate NIVEAU [--count N] [--seed CODE]\n"
    "                             [--memory Mio] --out FICHIER\n"
    "              virelune-check --daily AAAA-MM-JJ [--memory Mio] --out FICHIER\n"
    "Lit chaque FICHIER, tableau (.vrm) ou pack (.vrp), avec le lecteur du jeu et\n"
    "joue la solution enregistrée de chaque tableau lu ; sans FICHIER, vérifie\n"
    "les dix exemples intégrés. Code de sortie : 0 si tout a été lu et résolu,\n"
    "1 sinon, 2 pour une erreur d'utilisation.\n"
    "  --solve          cherche aussi la solution la plus courte de chaque tableau lu\n"
    "                   et écrit \"optimum: N SOLUTION\" (\"optimum: 0\" s'il est déjà\n"
    "                   résolu), \"optimum: none\" s'il n'a pas de solution, ou\n"
    "                   \"optimum: unknown\" si la recherche a atteint sa limite de\n"
    "                   mémoire ; le code de sortie vaut alors 1 aussi\n"
    "  --memory Mio     limite de mémoire de chaque recherche (2048 par défaut),\n"
    "  --memory=Mio     avec --solve, --generate ou --daily seulement\n"
    "  --generate NIVEAU  écrit dans FICHIER un pack de N défis créés (NIVEAU :\n"
    "                   facile, moyen, difficile ou expert) et affiche\n"
    "                   \"CODE optimum: N\" pour chacun ; --count N de 1 à 20 (20 par\n"
    "                   défaut) ; --seed CODE le code du premier (un code du NIVEAU,\n"
    "                   tiré au hasard sinon), les suivants en découlent\n"
    "  --daily AAAA-MM-JJ  écrit le défi du jour de cette date dans le tableau FICHIER\n"
    "  --version        affiche la version de virelune-check\n"
    "  --help, -h       affiche cette aide\n";

// The checker may use more memory than the game.
constexpr int DefaultMemoryMiB = 2048;

// The system's error number of the first write on standard output that failed, or 0. Once
// output is lost, the checker stops: whatever it would find could not be told.
int OutputErrno = 0;

void PrintText(const QByteArray& Bytes) {
    if (OutputErrno != 0) return;
    errno = 0;
    if (std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout) !=
        std::size_t(Bytes.size()))
        OutputErrno = errno != 0 ? errno : EIO;
}

void PrintLine(const QString& Line) {
    PrintText(Line.toUtf8() + '\n');
}

// Flushes standard output; on a failed write, says so on standard error and gives exit
// status 1, else Status.
int Finish(int Status) {
    errno = 0;
    if (std::fflush(stdout) != 0 && OutputErrno == 0) OutputErrno = errno != 0 ? errno : EIO;
    if (OutputErrno == 0) return Status;
    std::fprintf(stderr, "virelune-check : écriture impossible sur la sortie standard : %s\n",
                 std::strerror(OutputErrno));
    return 1;
}

// A usage error: what went wrong, then the usage, on standard error; exit status 2.
int UsageError(const QString& Problem) {
    std::fprintf(stderr, "virelune-check : %s\n%s", Problem.toLocal8Bit().constData(), Usage);
    return 2;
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
    // The same solution printed on every run and every machine, for scripts that compare.
    options.Reproducible = true;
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
    if (r.Stop == srFault)
        Printer.ShowMsg(
            QStringLiteral("Erreur interne du solveur : il contredit les règles du jeu"), mtError);
    else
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
        play.SetMap(Map);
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
        if (OutputErrno != 0) return 1;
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
    bool memoryGiven = false;
    int memoryMiB = DefaultMemoryMiB;
    TGenerateRequest request;
    bool countGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool option = !optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1;
        if (!option) {
            files << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--solve")) {
            solve = true;
        } else if (arg == QLatin1String("--memory") || arg.startsWith(QLatin1String("--memory="))) {
            const qsizetype equals = arg.indexOf(QLatin1Char('='));
            if (equals >= 0)
                memoryMiB = ParseMiB(arg.mid(equals + 1));
            else
                memoryMiB = i + 1 < argc ? ParseMiB(QString::fromLocal8Bit(argv[++i])) : 0;
            if (memoryMiB == 0)
                return UsageError(
                    QStringLiteral("--memory demande un nombre de Mio à partir de 1"));
            memoryGiven = true;
        } else if (arg == QLatin1String("--generate")) {
            if (i + 1 >= argc || !LevelFromName(QString::fromLocal8Bit(argv[++i]), request.Level))
                return UsageError(QStringLiteral(
                    "--generate demande un niveau : facile, moyen, difficile ou expert"));
            request.Generate = true;
        } else if (arg == QLatin1String("--count")) {
            bool ok = false;
            request.Count = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]).toInt(&ok) : 0;
            if (!ok || request.Count < 1 || request.Count > MaxMaps)
                return UsageError(
                    QStringLiteral("--count demande un nombre de tableaux de 1 à 20"));
            countGiven = true;
        } else if (arg == QLatin1String("--seed")) {
            if (i + 1 >= argc ||
                !ParseChallengeCode(QString::fromLocal8Bit(argv[++i]), request.Seed) ||
                request.Seed.Daily)
                return UsageError(
                    QStringLiteral("--seed demande un code de défi, par exemple F-K3M9QZ"));
            request.Seeded = true;
        } else if (arg == QLatin1String("--daily")) {
            const QString day = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString();
            static const QRegularExpression isoDay(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
            request.Day = QDate::fromString(day, Qt::ISODate);
            if (!isoDay.match(day).hasMatch() || !request.Day.isValid() || request.Day.year() < 1)
                return UsageError(QStringLiteral("--daily demande une date AAAA-MM-JJ"));
            request.Daily = true;
        } else if (arg == QLatin1String("--out")) {
            if (i + 1 >= argc || QString::fromLocal8Bit(argv[i + 1]).isEmpty())
                return UsageError(QStringLiteral("--out demande un nom de fichier"));
            request.Out = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == QLatin1String("--version")) {
            PrintLine(QStringLiteral("virelune-check ") + QStringLiteral(VIRELUNE_VERSION));
            return Finish(0);
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            PrintText(Usage);
            return Finish(0);
        } else {
            return UsageError(QStringLiteral("option inconnue ") + arg);
        }
    }

    // Every option that starts a search takes --memory; without one, the limit would limit
    // nothing, which is surely not what was meant.
    const bool searches = solve || request.Generate || request.Daily;
    if (memoryGiven && !searches)
        return UsageError(
            QStringLiteral("--memory ne sert qu'avec --solve, --generate ou --daily"));
    if (request.Generate || request.Daily) {
        if (request.Generate && request.Daily)
            return UsageError(QStringLiteral("--generate et --daily ne vont pas ensemble"));
        if (solve || !files.isEmpty())
            return UsageError(
                QStringLiteral("--generate et --daily ne prennent ni FICHIER ni --solve"));
        if (request.Daily && (countGiven || request.Seeded))
            return UsageError(QStringLiteral("--count et --seed vont avec --generate"));
        if (request.Out.isEmpty())
            return UsageError(QStringLiteral("--generate et --daily demandent --out FICHIER"));
        if (request.Seeded && request.Seed.Level != request.Level)
            return UsageError(QStringLiteral("--seed doit être un code du niveau créé"));
        return Finish(RunGenerate(request, memoryMiB));
    }
    if (countGiven || request.Seeded || !request.Out.isEmpty())
        return UsageError(
            QStringLiteral("--count, --seed et --out vont avec --generate ou --daily"));
    if (solve) SolveMemoryMiB = memoryMiB;

    TPrinter printer;
    bool allGood = true;
    if (files.isEmpty()) {
        for (int n = 1; n <= ExampleCount && OutputErrno == 0; ++n) {
            PrintLine(QStringLiteral("== exemple %1").arg(n));
            allGood = CheckMap(1, ExampleMap(n), printer) && allGood;
        }
        return Finish(allGood ? 0 : 1);
    }

    // Names are taken as given, relative to the current folder, wherever they lead; the
    // reader's messages name them the same way.
    for (const QString& file : files) {
        if (OutputErrno != 0) break;
        PrintLine(QStringLiteral("== ") + file);
        TPack pack;
        if (!ReadMapsAnywhere(osOpenBoth, pack, file, printer)) {
            allGood = false;
            continue;
        }
        const int mapNb = pack.MapNb == 0 ? 1 : int(pack.MapNb);
        for (int k = 1; k <= mapNb && OutputErrno == 0; ++k)
            allGood = CheckMap(k, pack.Maps[k - 1], printer) && allGood;
    }
    return Finish(allGood ? 0 : 1);
}
