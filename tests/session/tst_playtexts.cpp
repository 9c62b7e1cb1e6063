// The play screen's pace and texts: ticks and pixels per speed, the caption, the counters.
#include "session/PlayPace.h"
#include "session/PlayTexts.h"

#include <QtTest>

class TestPlayTexts : public QObject {
    Q_OBJECT
private slots:
    void pace();
    void caption_data();
    void caption();
    void counters();
};

void TestPlayTexts::pace() {
    QCOMPARE(AnimationInterval(2), 21);
    QCOMPARE(AnimationStep(2, 56, false), 14); // a one-cell slide takes four ticks
    QCOMPARE(AnimationStep(4, 60, true), 20);  // step by step playback
    QCOMPARE(AnimationStep(4, 60, false), 7);
    QCOMPARE(AnimationStep(0, 44, false), 16);
    int total = 0;
    for (int speed : {0, 1, 2, 3, 4}) total += PlaybackWait(speed) * 10;
    QCOMPARE(total, 500 + 250 + 160 + 120 + 100);
}

void TestPlayTexts::caption_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inPack");
    QTest::addColumn<QString>("packTitle");
    QTest::addColumn<QString>("packFile");
    QTest::addColumn<QString>("caption");
    QTest::newRow("example") << "Exemple 1"
                             << "" << false << ""
                             << ""
                             << "Virelune  ●  Exemple 1";
    QTest::newRow("untitled file") << ""
                                   << "mes/essai.vrm" << false << ""
                                   << ""
                                   << "Virelune  ●  mes/essai";
    QTest::newRow("new map") << ""
                             << "" << false << ""
                             << ""
                             << "Virelune  ●  Nouveau tableau";
    QTest::newRow("pack map") << "Trois"
                              << "" << true << "Mon pack"
                              << "p/x.vrp"
                              << "Virelune  ●  Mon pack  ●  Trois";
    QTest::newRow("untitled map of untitled pack")
        << ""
        << "" << true << ""
        << "packs/Série.vrp"
        << "Virelune  ●  packs/Série  ●  Nouveau tableau";
}

void TestPlayTexts::caption() {
    QFETCH(QString, title);
    QFETCH(QString, file);
    QFETCH(bool, inPack);
    QFETCH(QString, packTitle);
    QFETCH(QString, packFile);
    QFETCH(QString, caption);
    QCOMPARE(MapCaption(title, file, inPack, packTitle, packFile), caption);
}

void TestPlayTexts::counters() {
    QCOMPARE(MoveCountText(0), QString("000"));
    QCOMPARE(MoveCountText(7), QString("007"));
    QCOMPARE(MoveCountText(1234), QString("1234"));
    QCOMPARE(SolutionCountText(""), QString("(?)"));
    QCOMPARE(SolutionCountText("1R1D1L"), QString("(3 coups)"));
}

QTEST_GUILESS_MAIN(TestPlayTexts)
#include "tst_playtexts.moc"
