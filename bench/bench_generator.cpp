// How long the challenge generator takes per map and how much memory it holds, level by level,
// on one core: the median and the slowest of 20 maps, and the process's peak memory.
#include "rules/Generator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

// The process's peak resident memory in KiB since it was last reset.
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLong();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts the peak over from what the process holds now (Linux: "5" into clear_refs).
void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

} // namespace

int main(int argc, char* argv[]) {
    int count = 20;
    QStringList levels = {QStringLiteral("facile"), QStringLiteral("moyen"),
                          QStringLiteral("difficile"), QStringLiteral("expert")};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--count") && i + 1 < argc) {
            count = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        } else if (arg == QLatin1String("--level") && i + 1 < argc) {
            levels = {QString::fromLocal8Bit(argv[++i])};
        } else {
            std::fprintf(stderr, "usage: bench_generator [--count N] [--level LEVEL]\n");
            return 2;
        }
    }
    std::printf("%-10s %8s %8s %8s %8s %8s %10s\n", "level", "maps", "median", "max", "boards",
                "optimum", "peak MiB");
    for (const QString& name : levels) {
        TChallengeLevel level;
        if (!LevelFromName(name, level)) {
            std::fprintf(stderr, "unknown level %s\n", qPrintable(name));
            return 2;
        }
        ResetPeak();
        const long base = PeakKiB();
        // The same codes every run: a fixed first code and the batch that follows it.
        TChallengeCode code = LevelCode(level, 0x2A5F1C3u);
        std::vector<double> seconds;
        std::vector<int> boards, optima;
        for (int n = 0; n < count; ++n) {
            QElapsedTimer timer;
            timer.start();
            const TGenerateResult r = GenerateChallenge(code);
            seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
            boards.push_back(r.Boards);
            optima.push_back(r.Optimum);
            if (std::getenv("BENCH_VERBOSE"))
                std::printf("  %s %6.3f s boards %4d optimum %3d states %llu\n",
                            qPrintable(code.Text()), seconds.back(), r.Boards, r.Optimum,
                            static_cast<unsigned long long>(r.States));
            code = NextChallengeCode(code);
        }
        const long peak = PeakKiB();
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.size() % 2
                                  ? sorted[sorted.size() / 2]
                                  : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
        std::sort(boards.begin(), boards.end());
        std::sort(optima.begin(), optima.end());
        std::printf("%-10s %8d %7.3fs %7.3fs %8d %8d %10.1f\n", qPrintable(name), count, median,
                    sorted.back(), boards[boards.size() / 2], optima[optima.size() / 2],
                    double(peak) / 1024.0);
        std::printf("%-10s peak above the start: %.1f MiB\n", "", double(peak - base) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
