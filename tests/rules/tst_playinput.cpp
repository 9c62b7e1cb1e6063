// Press directions, the Ctrl+arrow search, animation pace and the texts of the play controls.
#include "rules/PlayInput.h"
#include "tests/TestSupport.h"

#include <QtTest>

using TCells = QList<QPoint>;

class TestPlayInput : public QObject {
    Q_OBJECT
private slots:
    // Each row is a clicked cell, checked against a pawn on (3, 3); only cells in the pawn's own
    // row or column give a direction, and any other cell gives a space.
    void direction_data();
    void direction();
    void nearestPawn_data();
    void nearestPawn();
    void stops_data();
    void stops();
    void nearestPawnAtEdge();
};

void TestPlayInput::direction_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dir");
    // The pawn stands on (3, 3).
    QTest::newRow("below in its column") << 3 << 7 << "D";
    QTest::newRow("above") << 3 << 0 << "U";
    QTest::newRow("left in its row") << 0 << 3 << "L";
    QTest::newRow("right") << 10 << 3 << "R";
    QTest::newRow("elsewhere") << 7 << 6 << " ";
    QTest::newRow("its own cell") << 3 << 3 << " ";
}

void TestPlayInput::direction() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, dir);
    QCOMPARE(DirectionToward({3, 3}, col, row), dir.at(0));
}

// The rows fix the order of the search: the own row or column first, then a cone that widens with
// distance ahead, then a pass over the half-board ahead. For example, (7, 1) is two rows aside but
// only two cells ahead, so it falls outside the cone, while (8, 5) is three cells ahead and is
// taken.
void TestPlayInput::nearestPawn_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<TCells>("others"); // pawns 2.. in order
    QTest::addColumn<int>("expected");
    // The selected pawn 1 stands on (5, 3).
    QTest::newRow("own row first") << "R" << TCells{{6, 2}, {9, 3}} << 3;
    QTest::newRow("cone: next row from one ahead") << "R" << TCells{{6, 4}} << 2;
    QTest::newRow("upper row first at equal distance") << "R" << TCells{{7, 4}, {7, 2}} << 3;
    QTest::newRow("cone skips near pawns two rows aside")
        << "R" << TCells{{7, 1}, {8, 5}} << 3; // (7,1) is not 3 cells ahead; (8,5) is
    QTest::newRow("half-board pass finds the rest") << "R" << TCells{{6, 0}} << 2;
    QTest::newRow("row 7 only in the second pass") << "R" << TCells{{6, 7}} << 2;
    // Both other pawns have x below 5, behind a pawn looking right, so nothing is selected.
    QTest::newRow("nothing behind") << "R" << TCells{{4, 3}, {2, 6}} << 0;
    QTest::newRow("up: own column") << "U" << TCells{{5, 0}, {4, 2}} << 2;
    QTest::newRow("up: left column first") << "U" << TCells{{6, 2}, {4, 2}} << 3;
    QTest::newRow("left: own row") << "L" << TCells{{1, 3}} << 2;
}

void TestPlayInput::nearestPawn() {
    QFETCH(QString, dir);
    QFETCH(TCells, others);
    QFETCH(int, expected);
    TPlay p;
    // Only pawn cells are set, with no board, so the search depends on positions alone.
    p.EditMap().PawnNb = 1 + int(others.size());
    p.EditMap().PawnPos[0] = {5, 3};
    for (int i = 0; i < others.size(); ++i)
        p.EditMap().PawnPos[i + 1] = {std::int16_t(others[i].x()), std::int16_t(others[i].y())};
    p.SelectPawn(1);
    QCOMPARE(NearestPawnAlong(p, dir.at(0)), expected);
}

// In the turn case, going down lands on A at (2, 2), which turns the pawn left; it stops at (1, 2)
// against the wall.
void TestPlayInput::stops_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("expected"); // direction and resting cell, in the order L U R D
    QTest::newRow("a free row") << QStringList{"###########", "#...1.....#"} << "L1,1 R9,1";
    QTest::newRow("a stop cell") << QStringList{"###########", "#..s1.....#"} << "L3,1 R9,1";
    QTest::newRow("another pawn") << QStringList{"###########", "#1..2.....#"} << "R3,1";
    QTest::newRow("a turn cell sends it on")
        << QStringList{"###########", "#.1.......#", "#.A.......#"} << "L1,1 R9,1 D1,2";
    QTest::newRow("walled in") << QStringList{"###########", "#1#"} << "";
}

void TestPlayInput::stops() {
    QFETCH(QStringList, rows);
    QFETCH(QString, expected);
    TPlay p;
    p.SetMap(MapFromRows(rows));
    p.ResetPlay(true);
    const TPawnArray before = p.CurMap().PawnPos;
    QStringList found;
    for (const TStopMark& m : StopsOf(p, 1))
        found << QStringLiteral("%1%2,%3").arg(m.Direction).arg(m.Cell.x).arg(m.Cell.y);
    QCOMPARE(found.join(u' '), expected);
    // StopsOf must leave the pawn cells and the move counter of the play as they were.
    QCOMPARE(p.CurMap().PawnPos, before);
    QCOMPARE(p.MoveCount(), 0);
    // Asking for pawn 2 on a map without one must give no stops.
    QVERIFY(StopsOf(p, 2).empty() || p.CurMap().PawnNb >= 2);
}

void TestPlayInput::nearestPawnAtEdge() {
    // A pawn at the edge looking outwards selects nothing.
    TPlay p;
    p.EditMap().PawnNb = 2;
    p.EditMap().PawnPos[0] = {0, 3};
    p.EditMap().PawnPos[1] = {0, 5};
    p.SelectPawn(1);
    // Pawn 2 is in the same column, not to the left, so nothing lies ahead.
    QCOMPARE(NearestPawnAlong(p, 'L'), 0);
}

QTEST_GUILESS_MAIN(TestPlayInput)
#include "tst_playinput.moc"
