// The play screen's pace and texts: ticks and pixels per speed, the caption, the counters.
#include "session/PlayPace.h"
#include "session/PlayTexts.h"

#include <QtTest>

// The slots are declared here and defined below.
class TestPlayTexts : public QObject {
    Q_OBJECT
private slots:
    void pace();
    void caption_data();
    void caption();
    void counters();
    void searchProgress_data();
    void searchProgress();
};

void TestPlayTexts::pace() {
    QCOMPARE(AnimationInterval(2), 21);
    // A cell of 56 pixels covered in steps of 14 pixels takes 56 / 14 = 4 ticks.
    QCOMPARE(AnimationStep(2, 56, false), 14); // a one-cell slide takes four ticks
    QCOMPARE(AnimationStep(4, 60, true), 20);  // step by step playback
    QCOMPARE(AnimationStep(4, 60, false), 7);
    QCOMPARE(AnimationStep(0, 44, false), 16);
    int total = 0;
    // The waits for speeds 0 to 4 are 50, 25, 16, 12 and 10; each is multiplied by ten before
    // summing, and the total is compared with its terms written out.
    for (int speed : {0, 1, 2, 3, 4}) total += PlaybackWait(speed) * 10;
    QCOMPARE(total, 500 + 250 + 160 + 120 + 100);
}

// The caption joins its parts with "  ●  ". A map uses its title if it has one, otherwise its file
// name without the extension, otherwise "Nouveau tableau". A pack map is preceded by the pack
// title, or by the pack file name without its extension.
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
    // Move counts are padded to three digits, and longer counts are shown in full. A solution
    // string spends two characters per move, so "1R1D1L" gives 3 coups, and an empty one gives
    // "(?)".
    QCOMPARE(MoveCountText(0), QString("000"));
    QCOMPARE(MoveCountText(7), QString("007"));
    QCOMPARE(MoveCountText(1234), QString("1234"));
    QCOMPARE(SolutionCountText(""), QString("(?)"));
    QCOMPARE(SolutionCountText("1R1D1L"), QString("(3 coups)"));
}

void TestPlayTexts::searchProgress_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<qulonglong>("positions");
    QTest::addColumn<QString>("text");
    // The expected texts group digits with U+00A0, the no-break space.
    const QString nb = QString(QChar(0x00A0));
    // Counts of 0 and 1 take the singular. Grouping starts at four digits and applies to the depth
    // as well as to the positions.
    QTest::newRow("start") << 0 << 0ULL << "0 coup, 0 position";
    QTest::newRow("singular") << 1 << 1ULL << "1 coup, 1 position";
    QTest::newRow("plural") << 2 << 17ULL << "2 coups, 17 positions";
    QTest::newRow("three digits, no space") << 14 << 999ULL << "14 coups, 999 positions";
    QTest::newRow("four digits") << 14 << 1000ULL << "14 coups, 1" + nb + "000 positions";
    QTest::newRow("millions") << 14 << 2345678ULL
                              << "14 coups, 2" + nb + "345" + nb + "678 positions";
    QTest::newRow("six digits") << 120 << 100000ULL << "120 coups, 100" + nb + "000 positions";
    QTest::newRow("depth grouped too")
        << 1234 << 12345678901ULL
        << "1" + nb + "234 coups, 12" + nb + "345" + nb + "678" + nb + "901 positions";
}

void TestPlayTexts::searchProgress() {
    QFETCH(int, depth);
    QFETCH(qulonglong, positions);
    QFETCH(QString, text);
    // Whatever the locale says about grouping, the callout groups with a no-break space.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German), QLocale(QLocale::French)}) {
        // The same text is expected under English, German and French defaults, so the grouping
        // cannot come from the locale.
        QLocale::setDefault(locale);
        QCOMPARE(SearchProgressText(depth, positions), text);
    }
    // The default locale is set back to C so that later tests do not inherit the last one from the
    // loop.
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(TestPlayTexts)
#include "tst_playtexts.moc"
