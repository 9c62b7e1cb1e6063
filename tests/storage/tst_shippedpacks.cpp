// The packs of challenges shipped with the game read with no message, and every map's stored
// solution is a shortest one: the game's rules play it to the end, the solver finds nothing
// shorter. The optimum never falls within a pack, and no two maps share a board or a start.
#include "rules/Challenge.h"
#include "rules/Generator.h"
#include "rules/Play.h"
#include "rules/Solver.h"
#include "storage/MapFile.h"
#include "tests/TestSupport.h"

#include <QtTest>

#include <algorithm>

namespace {

const QString PacksDir = QStringLiteral(VIRELUNE_PACKS_DIR);

struct TShipped {
    const char* File;
    TChallengeLevel Level;
};
const TShipped Shipped[] = {{"1 Défis faciles.vrp", clFacile},
                            {"2 Défis moyens.vrp", clMoyen},
                            {"3 Défis difficiles.vrp", clDifficile},
                            {"4 Défis experts.vrp", clExpert}};

bool ReadPack(const QString& File, TPack& Pack, TMessageRecorder& Rec) {
    return ReadMaps(osOpenPack, Pack, PacksDir + QChar('/') + File, Rec);
}

// The board with every door lowered, so a door's state does not make another board.
TBoard DoorsDown(TBoard Board) {
    for (auto& c : Board)
        if (c == ctDoorUp) c = ctDoorDown;
    return Board;
}

QList<TSmallPoint> StartOf(const TMap& Map) {
    QList<TSmallPoint> cells(Map.PawnPos.begin(), Map.PawnPos.begin() + Map.PawnNb);
    std::sort(cells.begin(), cells.end(), [](TSmallPoint a, TSmallPoint b) {
        return CellIndex(a.x, a.y) < CellIndex(b.x, b.y);
    });
    return cells;
}

} // namespace

class TestShippedPacks : public QObject {
    Q_OBJECT
private slots:
    void pack_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("level");
        for (const TShipped& s : Shipped)
            QTest::newRow(s.File) << QString::fromUtf8(s.File) << int(s.Level);
    }
    void pack() {
        QFETCH(QString, file);
        QFETCH(int, level);
        const TLevelRules rules = LevelRules(TChallengeLevel(level));
        TPack pack;
        TMessageRecorder rec;
        QVERIFY(ReadPack(file, pack, rec));
        QVERIFY2(rec.Shown.isEmpty(), qPrintable(rec.Texts().join(QStringLiteral(" / "))));
        QCOMPARE(pack.Title, ChallengePackTitle(TChallengeLevel(level)));
        QCOMPARE(pack.MapNb, 20u);
        int previous = 0;
        for (unsigned k = 0; k < pack.MapNb; ++k) {
            const TMap& m = pack.Maps[k];
            const QString where = file + QStringLiteral(" map %1").arg(k + 1);
            // The code in its title gives its ID, title and information.
            TChallengeCode code;
            QVERIFY2(ParseChallengeCode(m.Title.section(QChar(' '), -1), code), qPrintable(where));
            QCOMPARE(int(code.Level), level);
            const int optimum = int(m.Solution.size() / 2);
            QCOMPARE(m.ID, ChallengeId(code));
            QCOMPARE(m.Title, ChallengeTitle(code));
            QCOMPARE(m.Info, ChallengeInfo(code, optimum));
            QVERIFY(optimum >= rules.MinMoves && optimum <= rules.MaxMoves);
            QVERIFY2(optimum >= previous, qPrintable(where));
            previous = optimum;
            // The stored solution solves the map with its last move, and none is shorter.
            TPlay play;
            play.SetMap(m);
            play.ResetPlay(true);
            for (int i = 0; i < m.Solution.size(); i += 2) {
                const TMoveOutcome out = play.PlayMove(CodeValue(m.Solution[i]), m.Solution[i + 1]);
                QVERIFY2(out != moBlocked, qPrintable(where));
                QCOMPARE(out == moSolved, i + 2 == m.Solution.size());
            }
            const TSolveResult s = Solve(m);
            QCOMPARE(s.Status, ssSolved);
            QVERIFY2(s.Moves == optimum, qPrintable(where + QStringLiteral(": %1").arg(s.Moves)));
        }
    }

    // No two of the shipped maps share a board or a start.
    void allDifferent() {
        QList<TBoard> boards;
        QList<QList<TSmallPoint>> starts;
        for (const TShipped& s : Shipped) {
            TPack pack;
            TMessageRecorder rec;
            QVERIFY(ReadPack(QString::fromUtf8(s.File), pack, rec));
            for (unsigned k = 0; k < pack.MapNb; ++k) {
                const TBoard board = DoorsDown(pack.Maps[k].Board);
                const QList<TSmallPoint> start = StartOf(pack.Maps[k]);
                QVERIFY2(!boards.contains(board), s.File);
                QVERIFY2(!starts.contains(start), s.File);
                boards << board;
                starts << start;
            }
        }
        QCOMPARE(boards.size(), 80);
    }
};

QTEST_GUILESS_MAIN(TestShippedPacks)
#include "tst_shippedpacks.moc"
