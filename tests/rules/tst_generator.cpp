// Generated challenges are the same for the same code, byte for byte, and every one passes the
// level's filters: its stored solution is a shortest one (the solver agrees), it is played by
// the game's own rules, it uses every pawn and the board's turn cells or doors.
#include "rules/Generator.h"
#include "rules/Play.h"
#include "rules/Solver.h"
#include "rules/Verify.h"
#include "storage/MapFile.h"
#include "tests/TestSupport.h"

#include <QtTest>

namespace {

QByteArray MapBytes(const TMap& Map) {
    QByteArray out;
    TMap copy = Map;
    WriteMap(out, copy);
    return out;
}

TPlay Started(const TMap& Map) {
    TPlay p;
    p.SetMap(Map);
    p.ResetPlay(true);
    return p;
}

// Everything a generated map of Level promises, checked with the game's rules and the solver.
// Uniqueness: also check that no other first move is optimal (a solver run per move).
void CheckChallenge(const TChallengeCode& Code, const TGenerateResult& R, bool Uniqueness) {
    const TLevelRules rules = LevelRules(Code.Level);
    const TMap& m = R.Map;
    const QString code = Code.Text();
    QVERIFY2(R.Status == gsDone, qPrintable(code));
    // Texts and ID.
    QCOMPARE(m.ID, ChallengeId(Code));
    QVERIFY(MapIdIsValid(m.ID));
    QCOMPARE(m.Title, ChallengeTitle(Code));
    QCOMPARE(m.Info, ChallengeInfo(Code, R.Optimum));
    QVERIFY(m.Help.isEmpty());
    // The board: the level's pawns and cells, no defect.
    TMessageRecorder rec;
    QVERIFY2(!Verify(m, QString(), rec),
             qPrintable(code + QStringLiteral(": ") + rec.Texts().join(QStringLiteral(" / "))));
    QVERIFY(m.PawnNb >= rules.MinPawns && m.PawnNb <= rules.MaxPawns);
    const int turns = CountCells(m, ctTurnA) + CountCells(m, ctTurnB);
    const int doors = CountCells(m, ctDoorUp) + CountCells(m, ctDoorDown);
    const int buttons = CountCells(m, ctButton);
    QVERIFY(turns <= rules.MaxTurns);
    QVERIFY(CountCells(m, ctStop) <= MaxOfAKind);
    if (rules.Doors) {
        QVERIFY(buttons >= 1 && doors >= 1 && doors <= MaxOfAKind && buttons <= MaxOfAKind);
        if (Code.Level == clMoyen) QVERIFY(buttons == 1 && doors <= 3);
    } else {
        QCOMPARE(buttons + doors, 0);
    }
    // No pawn starts on a goal, a button or a raised door.
    for (int i = 0; i < m.PawnNb; ++i) {
        const TSmallPoint p = m.PawnPos[std::size_t(i)];
        const TCellType t = m.Cell(p.x, p.y);
        QVERIFY2(t != ctGoal && t != ctButton && t != ctDoorUp && t != ctWall, qPrintable(code));
    }
    // The optimum in the band, the stored solution that long.
    QVERIFY2(R.Optimum >= rules.MinMoves && R.Optimum <= rules.MaxMoves, qPrintable(code));
    QCOMPARE(m.Solution.size(), 2 * R.Optimum);
    // Played by the game's rules, it solves the map with its last move only, moves every pawn
    // and, on a board with turn cells or doors, is turned by one or flips the doors.
    TPlay play = Started(m);
    QList<int> moved;
    bool turnedOrFlipped = false;
    for (int i = 0; i < m.Solution.size(); i += 2) {
        const int pawn = CodeValue(m.Solution[i]);
        const std::size_t flips = play.DoorStateStack().size();
        const TMoveOutcome out = play.PlayMove(pawn, m.Solution[i + 1]);
        QVERIFY2(out != moBlocked, qPrintable(code));
        QCOMPARE(out == moSolved, i + 2 == m.Solution.size());
        moved << pawn;
        turnedOrFlipped = turnedOrFlipped || play.DoorStateStack().size() > flips;
    }
    for (const TPawnMove& e : play.PawnMoveStack()) turnedOrFlipped = turnedOrFlipped || e.Num < 0;
    for (int i = 1; i <= m.PawnNb; ++i) QVERIFY2(moved.contains(i), qPrintable(code));
    if (turns > 0 || doors > 0) QVERIFY2(turnedOrFlipped, qPrintable(code));
    // The solver finds nothing shorter.
    const TSolveResult s = Solve(m);
    QCOMPARE(s.Status, ssSolved);
    QVERIFY2(s.Moves == R.Optimum, qPrintable(code + QStringLiteral(" solver %1").arg(s.Moves)));
    if (!Uniqueness) return;
    // Every other first move leaves at least as many moves to play as the map needs.
    for (int pawn = 1; pawn <= m.PawnNb; ++pawn)
        for (QChar dir : Directions) {
            if (pawn == CodeValue(m.Solution[0]) && dir == m.Solution[1]) continue;
            TPlay other = Started(m);
            if (other.PlayMove(pawn, dir) == moBlocked) continue;
            const TSolveResult rest = Solve(other);
            QVERIFY(rest.Status == ssSolved || rest.Status == ssNoSolution);
            if (rest.Status == ssSolved)
                QVERIFY2(rest.Moves + 1 > R.Optimum,
                         qPrintable(code + QStringLiteral(" first move %1%2").arg(pawn).arg(dir)));
        }
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    // The same code gives these bytes, on every machine and every run.
    void golden_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("bytes");
#include "tst_generator_golden.inc"
    }
    void golden() {
        QFETCH(QString, code);
        QFETCH(QString, bytes);
        TChallengeCode c;
        QVERIFY(ParseChallengeCode(code, c));
        const TGenerateResult r = GenerateChallenge(c);
        QCOMPARE(r.Status, gsDone);
        QCOMPARE(QString::fromUtf8(MapBytes(r.Map)), bytes);
        // A code typed in lower case is the same challenge.
        TChallengeCode lower;
        QVERIFY(ParseChallengeCode(code.toLower(), lower));
        QVERIFY(lower == c);
    }

    // Many easy and medium maps, each checked against every promise.
    void filters_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("uniqueness");
        QTest::newRow("facile") << int(clFacile) << 300 << false;
        QTest::newRow("moyen") << int(clMoyen) << 50 << false;
        QTest::newRow("difficile") << int(clDifficile) << 3 << true;
        QTest::newRow("expert") << int(clExpert) << 1 << true;
    }
    void filters() {
        QFETCH(int, level);
        QFETCH(int, count);
        QFETCH(bool, uniqueness);
        TChallengeCode code = LevelCode(TChallengeLevel(level), 0x1F2E3D4u);
        for (int n = 0; n < count; ++n) {
            const TGenerateResult r = GenerateChallenge(code);
            CheckChallenge(code, r, uniqueness);
            if (QTest::currentTestFailed()) return;
            code = NextChallengeCode(code);
        }
    }

    void daily() {
        const TChallengeCode code = DailyCode(QDate(2026, 12, 7)); // a Monday: Facile
        const TGenerateResult r = GenerateChallenge(code);
        CheckChallenge(code, r, false);
        QCOMPARE(r.Map.Title, QStringLiteral("Défi du jour du 7 décembre 2026"));
        QVERIFY(r.Map.Info.startsWith(QStringLiteral("🎲 Code du défi : J-20261207\r\n")));
        // Another day, another map.
        const TGenerateResult next = GenerateChallenge(DailyCode(QDate(2026, 12, 14)));
        QVERIFY(next.Map.Board != r.Map.Board);
    }

    void cancelAndMemory() {
        const std::atomic_bool cancel{true};
        QCOMPARE(GenerateChallenge(LevelCode(clExpert, 5), {}, &cancel).Status, gsCancelled);
        TGenerateOptions tiny;
        tiny.MemoryLimit = 1024;
        const TGenerateResult r = GenerateChallenge(LevelCode(clMoyen, 5), tiny);
        QCOMPARE(r.Status, gsMemory);
        QVERIFY(r.Map.Solution.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
