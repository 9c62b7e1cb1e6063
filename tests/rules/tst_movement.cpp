// Where pawns stop, which doors flip and when, and how turn cells send a pawn on.
#include "rules/Play.h"
#include "tests/TestSupport.h"

#include <QtTest>

namespace {

// The worked board: a turn B, a button, one raised door and two pawns.
const QStringList WorkedBoard = {
    "###########", //
    "#1....B...#", //
    "######.##.#", //
    "#b..D.....#", //
    "#.#########", //
    "#2........#", //
    "###########", //
    "###########",
};

// Loads the map into a fresh play and resets it for a new game before any move; the play is
// returned by value, so each test works on its own copy.
TPlay Started(const TMap& map) {
    TPlay p;
    p.SetMap(map);
    p.ResetPlay(true);
    return p;
}

// Narrows both coordinates to std::int16_t so that the result compares directly with the entries
// of PawnPos.
TSmallPoint P(int x, int y) {
    return {std::int16_t(x), std::int16_t(y)};
}

} // namespace

// QtTest runs each private slot as one test; a slot ending in _data fills the table rows for the
// slot of the same name, which runs once per row.
class TestMovement : public QObject {
    Q_OBJECT
private slots:
    void slideTable_data();
    void slideTable();
    void workedExample();
    void leavingButtonWithOtherPawnsAnticipatesDoors();
    void singlePawnLeavesButtonWithoutFlip();
    void loopGuardEndsOnFirstCell();
    void blockedContinuationEndsOnTurn();
    void pawnHoldsLoweredDoorDown();
    void noDoorsNoFlips();
    void pawnAtPrefersHigherNumber();
};

void TestMovement::slideTable_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("endX");
    QTest::addColumn<int>("endY");
    QTest::addColumn<int>("startX"); // pawn 1 put on column startX of row 0 first; -1: as drawn

    // Eight rows of eleven open cells with pawn 1 at (4, 4): nothing stops it before column 10,
    // the last cell of its row.
    const QStringList open = {"...........", "...........", "...........", "...........",
                              "....1......", "...........", "...........", "..........."};
    QTest::newRow("slides to the edge") << open << "1R" << true << 10 << 4 << -1;
    // Pawn 1 already stands in column 0, so the move to the left is refused and it stays at (0,
    // 0).
    QTest::newRow("edge pushed outwards")
        << QStringList{"1.........."} << "1L" << false << 0 << 0 << -1;
    // The wall is in column 4, so the pawn halts on column 3, the cell just before it.
    QTest::newRow("stops before a wall")
        << QStringList{"1...#......"} << "1R" << true << 3 << 0 << -1;
    QTest::newRow("stops before a pawn")
        << QStringList{"1...2......"} << "1R" << true << 3 << 0 << -1;
    // Unlike a goal or a button, a stop cell holds the pawn on it, here at column 1.
    QTest::newRow("enters a stop") << QStringList{"1s........."} << "1R" << true << 1 << 0 << -1;
    // A pawn resting on a stop or a turn cell leaves it in a straight line.
    QTest::newRow("leaves a stop normally")
        << QStringList{".s........."} << "1R" << true << 10 << 0 << 1;
    // With no door on the board, the button changes nothing, and the pawn halts at column 9 before
    // the wall.
    QTest::newRow("passes goals and buttons")
        << QStringList{"1o.b......#"} << "1R" << true << 9 << 0 << -1;
    QTest::newRow("raised door blocks")
        << QStringList{"1..D......."} << "1R" << true << 2 << 0 << -1;
    QTest::newRow("lowered door passed")
        << QStringList{"1..d......#"} << "1R" << true << 9 << 0 << -1;
    QTest::newRow("resting on a turn leaves straight")
        << QStringList{".A........."} << "1R" << true << 10 << 0 << 1;
}

// Each row plays one move, given as a pawn digit and a direction letter. A refused move must leave
// the pawn in place and leave the counter, the stretch record and the solution text empty. A move
// that goes must leave exactly one of each.
void TestMovement::slideTable() {
    QFETCH(QStringList, rows);
    QFETCH(QString, move);
    QFETCH(bool, moves);
    QFETCH(int, endX);
    QFETCH(int, endY);
    QFETCH(int, startX);
    TMap m = MapFromRows(rows);
    // Rows using startX carry no pawn digit, so pawn 1 is added here, resting on the stop or turn
    // cell in column startX.
    if (startX >= 0) {
        m.PawnNb = 1;
        m.PawnPos[0] = P(startX, 0);
    }
    TPlay p = Started(m);
    const TMoveOutcome out = p.PlayMove(move[0].digitValue(), move[1]);
    QCOMPARE(out != moBlocked, moves);
    QCOMPARE(p.CurMap().PawnPos[0], P(endX, endY));
    QCOMPARE(p.MoveCount(), moves ? 1 : 0);
    QCOMPARE(int(p.PawnMoveStack().size()), moves ? 1 : 0); // one stretch: no turn on the way
    QCOMPARE(p.SolutionStack(), moves ? move : QString());
}

// Door at (4, 3), button at (1, 3). Pawn 1 goes right to the turn at (6, 1), then down to (6, 3).
// Pawn 2 goes up onto the button, which lowers the door. Pawn 1 then passes the lowered door and
// halts at (2, 3) beside pawn 2. Pawn 2 leaves the button downwards while pawn 1 is on the map, so
// the door rises again. Pawn 1 finally stops at (3, 3) against it.
void TestMovement::workedExample() {
    TPlay p = Started(MapFromRows(WorkedBoard));
    QCOMPARE(p.DoorNb(), 1);
    QCOMPARE(p.DoorPosSave()[0], (TDoorPos{ctDoorUp, 4, 3}));

    QCOMPARE(p.PlayMove(1, 'R'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(6, 3));
    // The first entry holds the pawn number and where it set off; each later entry, marked -1,
    // holds a turn cell it passed.
    QCOMPARE(p.PawnMoveStack(), (std::vector<TPawnMove>{{1, P(1, 1)}, {-1, P(6, 1)}}));
    QCOMPARE(p.SolutionStack(), QString("1R"));
    QCOMPARE(p.MoveCount(), 1);

    QCOMPARE(p.PlayMove(2, 'U'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[1], P(1, 3));
    // The door stack records the state a door had before the flip, here raised.
    QCOMPARE(p.DoorStateStack(), (std::vector<TDoorState>{{ctDoorUp}}));
    QCOMPARE(p.CurMap().Cell(4, 3), ctDoorDown);

    QCOMPARE(p.PlayMove(1, 'L'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(2, 3));

    QCOMPARE(p.PlayMove(2, 'D'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[1], P(1, 5));
    QCOMPARE(int(p.DoorStateStack().size()), 2);
    QCOMPARE(p.DoorStateStack()[1], TDoorState{ctDoorDown});
    QCOMPARE(p.CurMap().Cell(4, 3), ctDoorUp);

    QCOMPARE(p.PlayMove(1, 'R'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(3, 3));
    QCOMPARE(p.MoveCount(), 5);
    QCOMPARE(p.SolutionStack(), QString("1R2U1L2D1R"));
}

void TestMovement::leavingButtonWithOtherPawnsAnticipatesDoors() {
    TPlay p = Started(MapFromRows(WorkedBoard));
    p.PlayMove(1, 'R');
    p.PlayMove(2, 'U'); // on the button, door lowered
    // Leaving the button with another pawn on the map: the lowered door counts as raised.
    QCOMPARE(p.PlayMove(2, 'R'), moEnded);
    // The flip is made as pawn 2 sets off, so the door at column 4 is already raised and pawn 2
    // halts at column 3.
    QCOMPARE(p.CurMap().PawnPos[1], P(3, 3));
    QCOMPARE(p.CurMap().Cell(4, 3), ctDoorUp);
}

void TestMovement::singlePawnLeavesButtonWithoutFlip() {
    QStringList rows = WorkedBoard;
    // Pawn 1 is taken off the top row and the pawn at (1, 5) becomes pawn 1, so the map holds a
    // single pawn.
    rows[1] = "#.....B...#";
    rows[5] = "#1........#";
    TPlay p = Started(MapFromRows(rows));
    QCOMPARE(p.PlayMove(1, 'U'), moEnded);
    QCOMPARE(p.CurMap().Cell(4, 3), ctDoorDown); // arriving on a button always flips
    QCOMPARE(p.PlayMove(1, 'R'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(9, 3)); // crossed the lowered door, no departure flip
    QCOMPARE(int(p.DoorStateStack().size()), 1);
}

void TestMovement::loopGuardEndsOnFirstCell() {
    TPlay p = Started(MapFromRows({
        "###########", //
        "##1..B#####", //
        "##.##.#####", //
        "##.##.#####", //
        "##B..A#####", //
        "###########",
        "###########",
        "###########",
    }));
    // The cell under pawn 1 becomes a turn A, which a pawn digit in the rows cannot also show.
    p.EditMap().SetCell(2, 1, ctTurnA);
    // Right to B at (5, 1) and down to A at (5, 4), then left to B at (2, 4) and up. The pawn
    // comes back to its own turn cell at (2, 1), and the move ends there instead of circling
    // again.
    QCOMPARE(p.PlayMove(1, 'R'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(2, 1));
    QCOMPARE(p.PawnMoveStack(),
             (std::vector<TPawnMove>{{1, P(2, 1)}, {-1, P(5, 1)}, {-1, P(5, 4)}, {-1, P(2, 4)}}));
    // All four stretches of the circle count as a single move.
    QCOMPARE(p.MoveCount(), 1);
}

void TestMovement::blockedContinuationEndsOnTurn() {
    TPlay p = Started(MapFromRows({"1...B######", "###########"}));
    QCOMPARE(p.PlayMove(1, 'R'), moEnded); // right becomes down: a wall at once
    QCOMPARE(p.CurMap().PawnPos[0], P(4, 0));
    QCOMPARE(p.MoveCount(), 1);
    // The turn at (4, 0) sends the pawn down into a wall at once, so no stretch is recorded for
    // the turn.
    QCOMPARE(int(p.PawnMoveStack().size()), 1);
}

void TestMovement::pawnHoldsLoweredDoorDown() {
    TPlay p = Started(MapFromRows({
        "b.2.d.....#", //
        "1##########",
    }));
    // Pawn 3 rests on the lowered door; pawn 1 arrives on the button.
    p.EditMap().PawnNb = 3;
    p.EditMap().PawnPos[2] = P(4, 0);
    // The reset is repeated so that the play starts from the map with pawn 3 added.
    p.ResetPlay(true);
    QCOMPARE(p.PlayMove(1, 'U'), moEnded);
    // The recorded state is the one before the flip, lowered, and the cell stays lowered because
    // pawn 3 stands on it.
    QCOMPARE(p.DoorStateStack(), (std::vector<TDoorState>{{ctDoorDown}}));
    QCOMPARE(p.CurMap().Cell(4, 0), ctDoorDown);
}

void TestMovement::noDoorsNoFlips() {
    TPlay p = Started(MapFromRows({"1..b#######"}));
    QCOMPARE(p.PlayMove(1, 'R'), moEnded);
    QCOMPARE(p.CurMap().PawnPos[0], P(3, 0));
    // The pawn ends on the button at (3, 0), but with no doors nothing is pushed onto the door
    // stack.
    QVERIFY(p.DoorStateStack().empty());
}

void TestMovement::pawnAtPrefersHigherNumber() {
    TMap m;
    m.PawnNb = 2;
    m.PawnPos[0] = P(3, 3);
    m.PawnPos[1] = P(3, 3);
    // When two pawns share a cell, the higher pawn number is returned; 0 means no pawn there.
    QCOMPARE(m.PawnAt(3, 3), 2);
    QCOMPARE(m.PawnAt(4, 3), 0);
    TPlay p;
    p.SetMap(m);
    // TPlay answers from the map given by SetMap, even without a reset.
    QCOMPARE(p.PawnAt(3, 3), 2);
    m.PawnNb = 0; // stale entries are never pawns
    QCOMPARE(m.PawnAt(3, 3), 0);
}

QTEST_GUILESS_MAIN(TestMovement)
#include "tst_movement.moc"
