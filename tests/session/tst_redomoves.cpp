// Rétablir's memory on its own: what Annuler and Rejouer put in it, what a move played takes
// out of it, and what a move taken back in flight gives back.
#include "session/RedoMoves.h"

#include <QTest>

class TestRedoMoves : public QObject {
    Q_OBJECT
private slots:
    void takenBackGoInFront();
    void movePlayed_data();
    void movePlayed();
    void moveTakenBackRestores_data();
    void moveTakenBackRestores();
    void forgetDropsTheKeptList();
};

void TestRedoMoves::takenBackGoInFront() {
    TRedoMoves r;
    QVERIFY(r.IsEmpty());
    r.TakenBack(QStringLiteral("2D"));             // Annuler takes back the last move
    r.TakenBack(QStringLiteral("1R1U"));           // Rejouer takes back the rest
    QCOMPARE(r.Moves(), QStringLiteral("1R1U2D")); // the oldest first, to be played again
    QVERIFY(!r.IsEmpty());
}

void TestRedoMoves::movePlayed_data() {
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("left");
    QTest::newRow("the next undone move") << "1R2D"
                                          << "1R"
                                          << "2D";
    QTest::newRow("the last undone move") << "1R"
                                          << "1R"
                                          << "";
    QTest::newRow("another move forgets them") << "1R2D"
                                               << "2D"
                                               << "";
    QTest::newRow("same pawn, other way") << "1R2D"
                                          << "1L"
                                          << "";
    QTest::newRow("nothing undone") << ""
                                    << "1R"
                                    << "";
}

void TestRedoMoves::movePlayed() {
    QFETCH(QString, undone);
    QFETCH(QString, played);
    TRedoMoves r;
    r.TakenBack(undone);
    r.MovePlayed(played);
    QTEST(r.Moves(), "left");
}

void TestRedoMoves::moveTakenBackRestores_data() {
    QTest::addColumn<QString>("played");
    QTest::addColumn<bool>("settled"); // the move arrived before a later take-back
    QTest::addColumn<QString>("after");
    // A move that never arrived was never played: the list is whole again.
    QTest::newRow("the next undone move, in flight") << "1R" << false << "1R2D";
    // Once arrived, the move is played: taking a later move back leaves the list alone.
    QTest::newRow("the next undone move, arrived") << "1R" << true << "2D";
    // A different move forgets the list at once, in flight or not.
    QTest::newRow("another move, in flight") << "2U" << false << "";
}

void TestRedoMoves::moveTakenBackRestores() {
    QFETCH(QString, played);
    QFETCH(bool, settled);
    TRedoMoves r;
    r.TakenBack(QStringLiteral("1R2D"));
    r.MovePlayed(played);
    if (settled) r.MoveSettled();
    r.MoveTakenBack();
    QTEST(r.Moves(), "after");
}

void TestRedoMoves::forgetDropsTheKeptList() {
    TRedoMoves r;
    r.TakenBack(QStringLiteral("1R2D"));
    r.MovePlayed(QStringLiteral("1R"));
    r.Forget(); // another map or a playback while the move was in flight
    r.MoveTakenBack();
    QVERIFY(r.IsEmpty());
}

QTEST_GUILESS_MAIN(TestRedoMoves)
#include "tst_redomoves.moc"
