// The ten built-in maps: their contents as the game ships them, and their stored solutions.
#include "rules/Play.h"
#include "rules/Playback.h"
#include "storage/Examples.h"
#include "storage/MapFile.h"
#include "tests/TestSupport.h"

#include <QtTest>

class TestExamples : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void storedSolutionSolvesWithLastMove();
    void firstExampleWritesAsShown();
    void outOfRangeGivesFirst();
};

// Each row gives an example number and nine expected counts in the order named on the column
// below; the last count is the number of moves in the stored solution, which holds two characters
// per move.
void TestExamples::counts_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("counts"); // pawns goals stops turnA turnB buttons down up moves
    QTest::newRow("1") << 1 << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 7};
    QTest::newRow("2") << 2 << QList<int>{2, 2, 0, 0, 0, 0, 0, 0, 14};
    QTest::newRow("3") << 3 << QList<int>{3, 3, 0, 0, 0, 0, 0, 0, 14};
    QTest::newRow("4") << 4 << QList<int>{2, 2, 1, 0, 0, 0, 0, 0, 8};
    QTest::newRow("5") << 5 << QList<int>{2, 2, 0, 0, 0, 0, 0, 0, 20};
    QTest::newRow("6") << 6 << QList<int>{4, 4, 0, 0, 0, 0, 0, 0, 25};
    QTest::newRow("7") << 7 << QList<int>{2, 2, 0, 0, 0, 2, 1, 1, 29};
    // Example 8 is the only map here with both kinds of turn cell, two of the first and one of the
    // second.
    QTest::newRow("8") << 8 << QList<int>{5, 5, 0, 2, 1, 0, 0, 0, 24};
    QTest::newRow("9") << 9 << QList<int>{4, 4, 1, 0, 1, 3, 0, 2, 37};
    QTest::newRow("10") << 10 << QList<int>{3, 3, 0, 0, 0, 1, 0, 1, 61};
}

void TestExamples::counts() {
    QFETCH(int, n);
    QFETCH(QList<int>, counts);
    const TMap& m = ExampleMap(n);
    // Built in the same order as the expected list, so a single list comparison checks all nine
    // counts at once.
    const QList<int> actual{m.PawnNb,
                            CountCells(m, ctGoal),
                            CountCells(m, ctStop),
                            CountCells(m, ctTurnA),
                            CountCells(m, ctTurnB),
                            CountCells(m, ctButton),
                            CountCells(m, ctDoorDown),
                            CountCells(m, ctDoorUp),
                            int(m.Solution.size() / 2)};
    QCOMPARE(actual, counts);
    QCOMPARE(m.Title, QStringLiteral("Exemple %1").arg(n));
    QVERIFY(MapIdIsValid(m.ID));
    // Pads the number to two upper-case hex digits, so 10 gives "0A" and 1 gives "01".
    const QString hex = QStringLiteral("%1").arg(n, 2, 16, QChar('0')).toUpper();
    // Ten zeros then the hex pair twice: example 1 gets "00000000000101" and example 10 gets
    // "00000000000A0A".
    QCOMPARE(m.ID, QString(10, QChar('0')) + hex + hex);
    QVERIFY(!m.Info.isEmpty());
    // No pawn may start on a wall, a door marked up, or a button.
    for (int p = 0; p < m.PawnNb; ++p) {
        const TCellType under = m.Cell(m.PawnPos[p].x, m.PawnPos[p].y);
        QVERIFY(under != ctWall && under != ctDoorUp && under != ctButton);
    }
}

void TestExamples::storedSolutionSolvesWithLastMove() {
    for (int n = 1; n <= ExampleCount; ++n) {
        TPlay play;
        play.SetMap(ExampleMap(n));
        play.ResetPlay(true);
        const QString s = play.CurMap().Solution;
        // Each move is a character pair: the first goes through CodeValue, and the second is
        // passed as it is.
        for (int i = 0; i < s.size(); i += 2) {
            QVERIFY(!play.IsSolved());
            const TMoveOutcome o = play.PlayMove(CodeValue(s[i]), s[i + 1]);
            // Every move but the last must report moEnded and only the final pair moSolved; with a
            // 14-character solution, the move at i = 12 is the one that must solve.
            QVERIFY2(o == (i + 2 == s.size() ? moSolved : moEnded),
                     qPrintable(QStringLiteral("example %1, move %2").arg(n).arg(i / 2 + 1)));
        }
        QCOMPARE(play.MoveCount(), int(s.size() / 2));

        TMessageRecorder rec;
        // Replays the stored solution on the already played map; the recorder must then hold
        // exactly one message.
        QVERIFY(PlayStoredSolution(play, rec));
        QCOMPARE(rec.Texts(), QStringList{QStringLiteral("   Terminé 🥷")});
    }
}

void TestExamples::firstExampleWritesAsShown() {
    TMap map = ExampleMap(1);
    QByteArray out;
    WriteMap(out, map);
    // The written form is CRLF-separated, and its first line carries the same ID as built by the
    // counts test.
    QCOMPARE(QString::fromUtf8(out),
             QStringLiteral("VRM1-00000000000101\r\nExemple 1\r\n1\r\nUn facile pour commencer "
                            "😊\r\n2\r\nC'est facile qu'on vous dit !\r\nUn petit effort, "
                            "quoi...\r\n1D1R1U1R1D1L1U\r\n64\r\n"
                            "AAABBBBAAAAAABBBBBBBAAAABBBABBBAAACBBAABBBBAABBBBABBBBBBBBBBABBBBBABBB"
                            "BBBBBBAAABBBBBBAAA\r\n"));
}

void TestExamples::outOfRangeGivesFirst() {
    // Numbers 0 and 11 both fall back to example 1, while 10 is still a real example with its own
    // title.
    QCOMPARE(ExampleMap(11).ID, ExampleMap(1).ID);
    QCOMPARE(ExampleMap(0).ID, ExampleMap(1).ID);
    QCOMPARE(ExampleMap(10).Title, QStringLiteral("Exemple 10"));
}

QTEST_GUILESS_MAIN(TestExamples)
#include "tst_examples.moc"
