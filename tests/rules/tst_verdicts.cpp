// What a map's defects, a playback's end and a solved game make the game say.
#include "rules/Playback.h"
#include "rules/Verify.h"
#include "tests/TestSupport.h"

#include <QtTest>

// Each slot below reads its rows from the matching _data method and compares exact strings, so any
// change to wording, emoji or spacing in the verdict code breaks it.
class TestVerdicts : public QObject {
    Q_OBJECT
private slots:
    void verify_data();
    void verify();
    void judge_data();
    void judge();
    void assisted_data();
    void assisted();
    void playback_data();
    void playback();
};

// Each row builds a map from text rows, may move pawns afterwards, and gives the whole warning
// expected, or an empty string when the map must pass; findings follow the shared heading, each
// after its own CRLF.
void TestVerdicts::verify_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<QPoint>>("moved"); // pawn k (from 1) put at moved[k - 1], if given
    const QString head = "🪳 Un ou plusieurs défauts détectés :";
    QTest::newRow("floor only")
        << QStringList{"..........."} << ""
        << head + "\r\nIl faut au moins un pion.\r\nIl faut au moins une case but."
        << QList<QPoint>();
    QTest::newRow("pawn home") << QStringList{"u.........."} << ""
                               << head + "\r\nTous les pions sont déjà sur les buts."
                               << QList<QPoint>();
    // With no pawn at all, only the pawn finding appears, not the count mismatch that zero pawns
    // against two goals would otherwise give.
    QTest::newRow("no pawn, two goals")
        << QStringList{"o.o........"} << "" << head + "\r\nIl faut au moins un pion."
        << QList<QPoint>();
    QTest::newRow("two pawns three goals")
        << QStringList{"uvo........"} << ""
        << head + "\r\nIl faut le même nombre de pions et de buts." << QList<QPoint>();
    QTest::newRow("door without button")
        << QStringList{"1o.D......."} << ""
        << head + "\r\nIl faut au moins un bouton pour actionner les portes." << QList<QPoint>();
    QTest::newRow("button without door")
        << QStringList{"1o.b......."} << ""
        << head + "\r\nIl n'y a pas de porte à actionner par les boutons." << QList<QPoint>();
    // Doors and buttons pass only when both are present; here nothing is reported.
    QTest::newRow("buttons and doors") << QStringList{"1o.bd......"} << ""
                                       << "" << QList<QPoint>();
    // The caller's text is appended after the heading unchanged, so it must bring its own line
    // break; it alone makes a sound map warn.
    QTest::newRow("sound with caller's findings")
        << QStringList{"1o........."} << "\r\nDéjà vu." << head + "\r\nDéjà vu." << QList<QPoint>();
    // Pawns the reader accepts but no one could place: defects after the five sentences.
    QTest::newRow("pawn on a wall")
        << QStringList{"1o.........", "2o........."} << "" << head + "\r\nLe pion 2 est sur un mur."
        << QList<QPoint>{{0, 0}, {2, 3}};
    QTest::newRow("two pawns on one cell")
        << QStringList{"1o.........", "2o........."} << ""
        << head + "\r\nLes pions 1 et 2 sont sur la même case." << QList<QPoint>{{0, 1}, {0, 1}};
    // Three pawns and one goal give the count finding first, then the door finding, then each pawn
    // on a wall in pawn order, then each shared cell; pawns 1 and 3, both put at {5, 5}, appear in
    // both of the last kinds.
    QTest::newRow("both, after the other findings")
        << QStringList{"1o.D.......", "2.3........"} << ""
        << head + "\r\nIl faut le même nombre de pions et de buts." +
               "\r\nIl faut au moins un bouton pour actionner les portes." +
               "\r\nLe pion 1 est sur un mur.\r\nLe pion 3 est sur un mur." +
               "\r\nLes pions 1 et 3 sont sur la même case."
        << QList<QPoint>{{5, 5}, {0, 1}, {5, 5}};
}

// Verify returns true exactly when it has shown something, and it shows at most one message,
// always a warning.
void TestVerdicts::verify() {
    QFETCH(QStringList, rows);
    QFETCH(QString, msg);
    QFETCH(QString, shown);
    QFETCH(QList<QPoint>, moved);
    TMap map = MapFromRows(rows);
    // Positions are overwritten after the map is read, so index i moves pawn i + 1, and any pawns
    // beyond the list keep their places from the rows.
    for (int i = 0; i < moved.size(); ++i)
        map.PawnPos[i] = TSmallPoint{qint16(moved[i].x()), qint16(moved[i].y())};
    TMessageRecorder rec;
    QCOMPARE(Verify(map, msg, rec), !shown.isEmpty());
    QCOMPARE(rec.Texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
    if (!shown.isEmpty()) QCOMPARE(rec.Shown[0].first, mtWarning);
}

// The move count is given apart from the played text and is set against the stored solution's
// length: stored "1R" is one move, so two played moves are worse and saving is not offered.
void TestVerdicts::judge_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("played");
    QTest::addColumn<bool>("offer");
    QTest::addColumn<QString>("text");
    const QString ask = "\r\nFaut-il l'écrire dans un fichier ?";
    QTest::newRow("no stored") << "" << 3 << "1R1D1L" << true << "Solution trouvée 😎" + ask;
    QTest::newRow("longer") << "1R" << 2 << "1D1R" << false
                            << "Bravo 👏\r\nMais il existe une meilleure solution";
    QTest::newRow("shorter") << "1R1D1L" << 1 << "1U" << true
                             << "Formidable ! Vous avez trouvé une meilleure solution  🍾" + ask;
    // A leading space or a double space before the emoji is part of the expected text.
    QTest::newRow("same") << "1R1D" << 2 << "1R1D" << false << " Bien joué 👍";
    QTest::newRow("same count, other moves")
        << "1R1D" << 2 << "1D1R" << true
        << "Bien joué 👍\r\nVotre solution n'est pas exactement celle stockée." + ask;
}

void TestVerdicts::assisted_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("hints");
    QTest::addColumn<QString>("text");
    QTest::newRow("plural") << 12 << 3 << "🧭 Résolu en 12 coups avec 3 indices.";
    QTest::newRow("one move, one hint") << 1 << 1 << "🧭 Résolu en 1 coup avec 1 indice.";
    QTest::newRow("one hint") << 7 << 1 << "🧭 Résolu en 7 coups avec 1 indice.";
}

// A game won with hints is only reported as information and is never offered for saving.
void TestVerdicts::assisted() {
    QFETCH(int, moves);
    QFETCH(int, hints);
    const TVerdict v = AssistedVerdict(moves, hints);
    QTEST(v.Text, "text");
    QCOMPARE(v.Kind, mtInformation);
    QVERIFY(!v.OfferSave);
}

void TestVerdicts::judge() {
    QFETCH(QString, stored);
    QFETCH(int, moves);
    QFETCH(QString, played);
    QFETCH(bool, offer);
    QFETCH(QString, text);
    const TVerdict v = JudgeSolution(stored, moves, played);
    QCOMPARE(v.OfferSave, offer);
    QCOMPARE(v.Text, text);
    // The kind follows the offer: a question when saving is offered, a plain flag otherwise.
    QCOMPARE(v.Kind, offer ? mtFlagQuestion : mtFlag);
}

// On the board used below, R slides pawn 1 from {0, 0} to column 4, against the wall, and D slides
// it down the gap onto the goal at {4, 2}; so in "1R1R" the second move is blocked, and "1R" alone
// stops one move short.
void TestVerdicts::playback_data() {
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("moves");
    // Pawn 1 reaches the goal in two moves: right, then down.
    QTest::newRow("solved exactly") << "1R1D"
                                    << "   Terminé 🥷" << 2;
    // Playback stops as soon as the map is solved, so the extra U is not counted.
    QTest::newRow("one move too many") << "1R1D1U"
                                       << "La solution enregistrée continue encore" << 2;
    QTest::newRow("last move missing") << "1R"
                                       << "La solution enregistrée s'arrète avant la réussite" << 1;
    QTest::newRow("blocked move") << "1R1R"
                                  << "La solution enregistrée est incompatible avec le tableau"
                                  << 1;
    // Pawn numbers outside the map's pawns are refused before any move is made.
    QTest::newRow("pawn 0") << "0R"
                            << "La solution enregistrée est incompatible avec le tableau" << 0;
    QTest::newRow("pawn beyond the map")
        << "5R"
        << "La solution enregistrée est incompatible avec le tableau" << 0;
    // With no stored solution the game is not rewound, so the move played beforehand still counts.
    QTest::newRow("none: nothing rewound") << ""
                                           << "ℹ️Pas de solution incluse dans ce tableau" << 1;
}

void TestVerdicts::playback() {
    QFETCH(QString, solution);
    QFETCH(QString, message);
    QFETCH(int, moves);
    TPlay p;
    p.SetMap(MapFromRows({"1....#", "####.#", "####o#", "######"}));
    p.EditMap().Solution = solution;
    p.ResetPlay(true);
    p.PlayMove(1, 'R'); // a game already under way is rewound first
    TMessageRecorder rec;
    // Returns true only when the stored solution solves the map; every case shows exactly one
    // message.
    QCOMPARE(PlayStoredSolution(p, rec), message.startsWith("   Terminé"));
    QCOMPARE(rec.Texts(), QStringList{message});
    QCOMPARE(p.MoveCount(), moves);
}

QTEST_GUILESS_MAIN(TestVerdicts)
#include "tst_verdicts.moc"
