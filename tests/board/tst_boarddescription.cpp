// The position in words that the board gives screen readers.
#include "board/BoardDescription.h"
#include "tests/TestSupport.h"

#include <QtTest>

// Each data row gives a map drawn as text, the selected pawn's number and the move count, and the
// exact sentence expected.
class TestBoardDescription : public QObject {
    Q_OBJECT
private slots:
    void sentence_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("text");
        // Pawn 1 at column 4, row 3 (counted from 1), pawn 2 and 3 on goals.
        const QStringList three = {"###########", "#.........#", "#..1.....o#", "#.........#",
                                   "#....v....#", "#.......w.#", "#.........#", "###########"};
        // Pawns 2 and 3 stand on goals ('v' and 'w'), and pawn 1 is on plain floor, so two of
        // three are counted.
        QTest::newRow("two of three") << three << 1 << 12
                                      << "Pion 1 sélectionné, colonne 4, ligne 3 ; 2 pions sur 3 "
                                         "sur un but ; 12 coups";
        QTest::newRow("a pawn on its goal") << three << 3 << 1
                                            << "Pion 3 sélectionné, colonne 9, ligne 6 ; 2 pions "
                                               "sur 3 sur un but ; 1 coup";
        // Selection 0 and a number above the pawn count (row below) give the same "no pawn
        // selected" wording.
        QTest::newRow("none selected") << three << 0 << 0
                                       << "Aucun pion sélectionné ; 2 pions sur 3 sur un but ; "
                                          "0 coup";
        QTest::newRow("beyond the pawns") << three << 4 << 2
                                          << "Aucun pion sélectionné ; 2 pions sur 3 sur un but ; "
                                             "2 coups";
        // Pawn 2 ('v') is at index 10 of row index 6, so the sentence reads column 11, row 7.
        const QStringList corner = {"1o#########", "###########", "###########", "###########",
                                    "###########", "###########", "##########v", "###########"};
        QTest::newRow("corners, one on a goal")
            << corner << 2 << 3
            << "Pion 2 sélectionné, colonne 11, ligne 7 ; 1 pion sur 2 sur un but ; 3 coups";
        QTest::newRow("no goal reached")
            << QStringList{"#1o"} << 1 << 0
            << "Pion 1 sélectionné, colonne 2, ligne 1 ; 0 pion sur 1 sur un but ; 0 coup";
        // With no pawn, PawnNb is 0 and the goal clause changes to "aucun pion sur le plateau".
        QTest::newRow("no pawn") << QStringList{"#.o"} << 0 << 0
                                 << "Aucun pion sélectionné ; aucun pion sur le plateau ; 0 coup";
    }
    void sentence() {
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        QFETCH(int, moves);
        QFETCH(QString, text);
        QCOMPARE(PositionDescription(MapFromRows(rows), selected, moves), text);
    }
};

// The description needs no widgets, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestBoardDescription)
#include "tst_boarddescription.moc"
