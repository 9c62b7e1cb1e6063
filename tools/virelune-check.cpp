// Command-line checker: reads maps and packs with the game's reader and plays their stored
// solutions with the game's rules, printing every message the game would show.
#include "storage/Examples.h"
#include "storage/MapFile.h"
#include "storage/MemoText.h"
#include "rules/Play.h"
#include "rules/Playback.h"
#include "rules/Solver.h"
#include "rules/Verify.h"

#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char Usage[] =
    "Utilisation : virelune-check [--solve [--memory Mio]] [FICHIER...]\n"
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
    "  --memory=Mio     avec --solve seulement\n"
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

} // namespace

int main(int argc, char* argv[]) {
    QStringList files;
    bool optionsEnded = false;
    bool solve = false;
    bool memoryGiven = false;
    int memoryMiB = DefaultMemoryMiB;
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
    const bool searches = solve;
    if (memoryGiven && !searches)
        return UsageError(QStringLiteral("--memory ne sert qu'avec --solve"));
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
