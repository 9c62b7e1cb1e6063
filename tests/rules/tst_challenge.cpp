// Challenge codes are read in either case and refused when they are not codes; the daily map's
// level follows the weekday, its title the French date; the daily series runs across months.
#include "rules/Challenge.h"
#include "rules/ChallengeRandom.h"
#include "rules/Types.h"

#include <QtTest>

// Checks the challenge functions purely by input and output. Each _data slot fills a table of rows
// and its twin slot reruns the same checks once per row, so a new case is a new row rather than
// new code.
class TestChallenge : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs what a player types with the text the code should show and the level it
    // should carry. The expected text is upper case with surrounding spaces dropped. Level codes
    // have six characters after the hyphen; daily J- codes carry eight digits of date.
    void readsCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("level");
        QTest::newRow("facile") << "F-K3M9QZ"
                                << "F-K3M9QZ" << int(clFacile);
        QTest::newRow("lower case") << "m-k3m9qz"
                                    << "M-K3M9QZ" << int(clMoyen);
        QTest::newRow("mixed case, spaces") << "  d-K3m9Qz "
                                            << "D-K3M9QZ" << int(clDifficile);
        QTest::newRow("expert, all zeros") << "E-000000"
                                           << "E-000000" << int(clExpert);
        // The top of the six-character range, so parsing must hold the largest number without
        // overflow.
        QTest::newRow("highest") << "F-ZZZZZZ"
                                 << "F-ZZZZZZ" << int(clFacile);
        // Crockford's readings of the letters the alphabet leaves out.
        QTest::newRow("I L O read as 1 1 0") << "F-ILOilo"
                                             << "F-110110" << int(clFacile);
        // The letter J names no level; the expected level is the one the weekday gives, as
        // dailyLevelByWeekday checks.
        QTest::newRow("daily") << "J-20261213"
                               << "J-20261213" << int(clExpert);
        QTest::newRow("daily lower case") << "j-20261207"
                                          << "J-20261207" << int(clFacile);
        // A 29th of February is accepted in a leap year, while refusesCodes rejects a 30th of
        // February.
        QTest::newRow("daily leap day") << "J-20280229"
                                        << "J-20280229" << int(clMoyen);
    }
    // Parses, then parses the shown text again: Text() must always produce something
    // ParseChallengeCode accepts, and TChallengeCode's == must find the two equal.
    void readsCodes() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(int, level);
        TChallengeCode c;
        QVERIFY(ParseChallengeCode(typed, c));
        QCOMPARE(c.Text(), code);
        QCOMPARE(int(c.Level), level);
        // What is shown reads back as itself.
        TChallengeCode again;
        QVERIFY(ParseChallengeCode(c.Text(), again));
        QVERIFY(again == c);
    }

    // Every row is malformed: wrong length, no hyphen, a letter outside the alphabet, punctuation,
    // a space, a non-ASCII letter, impossible calendar days, year zero, and the two shapes crossed
    // (a level letter with eight digits, J with six characters).
    void refusesCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("no hyphen") << "FK3M9QZ";
        QTest::newRow("unknown letter") << "X-K3M9QZ";
        QTest::newRow("five characters") << "F-K3M9Q";
        QTest::newRow("seven characters") << "F-K3M9QZ1";
        QTest::newRow("U is not in the alphabet") << "F-K3M9QU";
        QTest::newRow("punctuation") << "F-K3M9Q!";
        QTest::newRow("space inside") << "F-K3 9QZ";
        QTest::newRow("accented") << "F-K3M9QÉ";
        QTest::newRow("hyphen first") << "-F-K3M9";
        QTest::newRow("daily, no such day") << "J-20260230";
        QTest::newRow("daily, month 13") << "J-20261301";
        QTest::newRow("daily, short") << "J-2026121";
        QTest::newRow("daily, letters") << "J-2026I213";
        QTest::newRow("daily, year 0") << "J-00000101";
        QTest::newRow("level code with a date's length") << "F-20261213";
        QTest::newRow("daily with a code") << "J-K3M9QZ";
    }
    // c starts as a valid code so the test can see that a failed parse leaves its output argument
    // untouched.
    void refusesCodes() {
        QFETCH(QString, typed);
        TChallengeCode c = LevelCode(clMoyen, 7);
        const TChallengeCode before = c;
        QVERIFY(!ParseChallengeCode(typed, c));
        QVERIFY(c == before);
        // A null output pointer must be accepted, and malformed text is refused as ccInvalid
        // before any date is considered.
        QCOMPARE(CheckChallengeCode(typed, QDate(2026, 12, 13), nullptr), ccInvalid);
        QCOMPARE(CodeRefusalText(ccInvalid), QStringLiteral("⛔ Ce code de défi n'est pas valide."));
    }

    // Availability is judged against a fixed today: a daily code for today or any earlier day is
    // valid, one for a later day is not yet available. A level code has no day, so the date does
    // not affect it.
    void dailyAvailability_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("check");
        QTest::newRow("today") << "J-20261213" << int(ccValid);
        QTest::newRow("yesterday") << "J-20261212" << int(ccValid);
        QTest::newRow("years ago") << "J-19991231" << int(ccValid);
        QTest::newRow("tomorrow") << "J-20261214" << int(ccNotYet);
        QTest::newRow("next year") << "j-20270101" << int(ccNotYet);
        QTest::newRow("level codes have no day") << "E-ZZZZZZ" << int(ccValid);
    }
    void dailyAvailability() {
        QFETCH(QString, typed);
        QFETCH(int, check);
        TChallengeCode c;
        QCOMPARE(int(CheckChallengeCode(typed, QDate(2026, 12, 13), &c)), check);
        // Every ccValid row is typed without spaces, so its upper-case form is exactly the
        // canonical text.
        if (check == ccValid) QCOMPARE(c.Text(), typed.toUpper());
        if (check == ccNotYet)
            QCOMPARE(CodeRefusalText(ccNotYet),
                     QStringLiteral("⛔ Ce défi du jour n'est pas encore disponible."));
    }

    // Monday gives Facile, Tuesday and Wednesday Moyen, Thursday and Friday Difficile, Saturday
    // and Sunday Expert. The leap-day row checks that the weekday is still found past a 29th of
    // February.
    void dailyLevelByWeekday_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("level");
        // 7 December 2026 is a Monday.
        QTest::newRow("lundi") << QDate(2026, 12, 7) << int(clFacile);
        QTest::newRow("mardi") << QDate(2026, 12, 8) << int(clMoyen);
        QTest::newRow("mercredi") << QDate(2026, 12, 9) << int(clMoyen);
        QTest::newRow("jeudi") << QDate(2026, 12, 10) << int(clDifficile);
        QTest::newRow("vendredi") << QDate(2026, 12, 11) << int(clDifficile);
        QTest::newRow("samedi") << QDate(2026, 12, 12) << int(clExpert);
        QTest::newRow("dimanche") << QDate(2026, 12, 13) << int(clExpert);
        QTest::newRow("lundi, leap day") << QDate(2044, 2, 29) << int(clFacile);
    }
    void dailyLevelByWeekday() {
        QFETCH(QDate, date);
        QFETCH(int, level);
        QCOMPARE(int(DailyLevel(date)), level);
        // DailyCode must take its level from DailyLevel, so a daily code and its weekday never
        // disagree.
        QCOMPARE(int(DailyCode(date).Level), level);
    }

    // Titles write the first of a month as "1er" and every other day as a plain number. Month
    // names are lower case and keep their accents. Each month of the year appears in some row.
    void frenchTitles_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("title");
        QTest::newRow("first") << QDate(2026, 12, 1) << "Défi du jour du 1er décembre 2026";
        QTest::newRow("14th") << QDate(2026, 12, 14) << "Défi du jour du 14 décembre 2026";
        QTest::newRow("janvier") << QDate(2027, 1, 2) << "Défi du jour du 2 janvier 2027";
        QTest::newRow("février") << QDate(2027, 2, 28) << "Défi du jour du 28 février 2027";
        QTest::newRow("mars") << QDate(2027, 3, 1) << "Défi du jour du 1er mars 2027";
        QTest::newRow("avril") << QDate(2027, 4, 30) << "Défi du jour du 30 avril 2027";
        QTest::newRow("mai") << QDate(2027, 5, 8) << "Défi du jour du 8 mai 2027";
        QTest::newRow("juin") << QDate(2027, 6, 21) << "Défi du jour du 21 juin 2027";
        QTest::newRow("juillet") << QDate(2027, 7, 14) << "Défi du jour du 14 juillet 2027";
        QTest::newRow("août") << QDate(2027, 8, 15) << "Défi du jour du 15 août 2027";
        QTest::newRow("septembre") << QDate(2027, 9, 1) << "Défi du jour du 1er septembre 2027";
        QTest::newRow("octobre") << QDate(2027, 10, 31) << "Défi du jour du 31 octobre 2027";
        QTest::newRow("novembre") << QDate(2027, 11, 11) << "Défi du jour du 11 novembre 2027";
    }
    void frenchTitles() {
        QFETCH(QDate, date);
        QFETCH(QString, title);
        QCOMPARE(DailyTitle(date), title);
        // A daily code's title comes from its date alone, so ChallengeTitle must match DailyTitle.
        QCOMPARE(ChallengeTitle(DailyCode(date)), title);
    }

    // The number is shown as six zero-padded base-32 digits: 1 gives 000001, 31 gives 00000Z (the
    // highest digit), and 32 carries into the next place as 000010.
    void levelTexts() {
        const TChallengeCode f = LevelCode(clFacile, 0);
        QCOMPARE(ChallengeTitle(f), QStringLiteral("Défi facile F-000000"));
        QCOMPARE(ChallengeTitle(LevelCode(clMoyen, 1)), QStringLiteral("Défi moyen M-000001"));
        QCOMPARE(ChallengeTitle(LevelCode(clDifficile, 31)),
                 QStringLiteral("Défi difficile D-00000Z"));
        QCOMPARE(ChallengeTitle(LevelCode(clExpert, 32)), QStringLiteral("Défi expert E-000010"));
        // The info text joins the code line and the shortest solution's length with a carriage
        // return and line feed.
        QCOMPARE(ChallengeInfo(f, 12), QStringLiteral("🎲 Code du défi : F-000000\r\n"
                                                      "Solution la plus courte : 12 coups."));
        QCOMPARE(ChallengePackTitle(clFacile), QStringLiteral("Défis faciles"));
        QCOMPARE(ChallengePackTitle(clMoyen), QStringLiteral("Défis moyens"));
        QCOMPARE(ChallengePackTitle(clDifficile), QStringLiteral("Défis difficiles"));
        QCOMPARE(ChallengePackTitle(clExpert), QStringLiteral("Défis experts"));
        // Levels are used as indices from 0 to ChallengeLevelCount − 1, so the level enum must
        // start at 0 with no gaps. Each name must read back as its own level.
        for (int l = 0; l < ChallengeLevelCount; ++l) {
            TChallengeLevel back;
            QVERIFY(LevelFromName(LevelName(TChallengeLevel(l)), back));
            QCOMPARE(int(back), l);
        }
        // The titles list is in enum order, so titles[l] is the title of level l.
        const QStringList titles = {QStringLiteral("Facile"), QStringLiteral("Moyen"),
                                    QStringLiteral("Difficile"), QStringLiteral("Expert")};
        for (int l = 0; l < ChallengeLevelCount; ++l) {
            QCOMPARE(LevelTitle(TChallengeLevel(l)), titles[l]);
            TChallengeLevel back;
            QVERIFY(LevelFromTitle(titles[l], back));
            QCOMPARE(int(back), l);
        }
        // Lookups are case-sensitive, and names and titles are separate sets: a lower-case title
        // is not a title, a title is not a name, and an unknown word is refused.
        TChallengeLevel none;
        QVERIFY(!LevelFromTitle(QStringLiteral("moyen"), none));
        QVERIFY(!LevelFromName(QStringLiteral("Facile"), none));
        QVERIFY(!LevelFromName(QStringLiteral("dur"), none));
    }

    // Every ID is 14 characters with a valid check pair, different for different codes, the
    // same for the same one.
    void ids_data() {
        // The first twelve characters are the fixed prefix, the level letter, then eight
        // characters. A level code's six are padded with two leading zeros; a daily code's date
        // fills all eight.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        QTest::newRow("facile") << "F-K3M9QZ"
                                << "Vg1F00K3M9QZ";
        QTest::newRow("expert") << "E-ZZZZZZ"
                                << "Vg1E00ZZZZZZ";
        QTest::newRow("daily") << "J-20261201"
                               << "Vg1J20261201";
    }
    void ids() {
        QFETCH(QString, code);
        QFETCH(QString, id);
        TChallengeCode c;
        QVERIFY(ParseChallengeCode(code, c));
        const QString full = ChallengeId(c);
        QCOMPARE(full.size(), 14);
        QCOMPARE(full.left(12), id);
        // The last two characters are the sum of CodeValue over those twelve characters, taken mod
        // 256 and written as two upper-case hex digits.
        int sum = 0;
        for (QChar ch : id) sum += CodeValue(ch);
        QCOMPARE(full.right(2), QStringLiteral("%1").arg(sum % 256, 2, 16, QChar('0')).toUpper());
        // The level letter is part of the ID, so the same number at two levels gives two IDs.
        QVERIFY(ChallengeId(LevelCode(clFacile, 1)) != ChallengeId(LevelCode(clMoyen, 1)));
    }

    // A batch: each code follows from the one before, the level kept, none repeated soon.
    void nextCodes() {
        // Steps 200 times from a Difficile code. Each step keeps the level, stays below
        // ChallengeNumberCount and gives the same result when repeated on the same input.
        TChallengeCode c = LevelCode(clDifficile, 12345);
        QStringList seen;
        for (int i = 0; i < 200; ++i) {
            seen << c.Text();
            const TChallengeCode n = NextChallengeCode(c);
            QCOMPARE(n.Level, clDifficile);
            QVERIFY(n.Number < ChallengeNumberCount);
            QVERIFY(n == NextChallengeCode(c));
            c = n;
        }
        // After duplicates are removed, 200 entries remain only if no code came round twice within
        // the batch.
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 200);
        // The stream is fixed: SplitMix64 of the number, its high 30 bits.
        QCOMPARE(NextChallengeCode(LevelCode(clFacile, 0)).Text(),
                 LevelCode(clFacile, std::uint32_t(0xE220A8397B1DCDAFull >> 34)).Text());
        // The code after a daily code is the next day's daily code, even across a year's end.
        QCOMPARE(NextChallengeCode(DailyCode(QDate(2026, 12, 31))).Text(),
                 QStringLiteral("J-20270101"));
    }

    // The documented algorithms, checked against an independent reckoning of xoshiro256** with
    // its words filled by SplitMix64 from 0.
    void randomStream() {
        // Seed 0 must give these exact first outputs. After that, Below(n) stays in [0, n) and
        // Between(a, b) includes both ends; Below(1) can only return 0.
        TChallengeRandom rng(0);
        QCOMPARE(rng.Next(), 0x99EC5F36CB75F2B4ull);
        QCOMPARE(rng.Next(), 0xBF6E1F784956452Aull);
        QCOMPARE(rng.Next(), 0x1A5F849D4933E6E0ull);
        for (int i = 0; i < 1000; ++i) {
            QVERIFY(rng.Below(7) < 7u);
            const int v = rng.Between(3, 5);
            QVERIFY(v >= 3 && v <= 5);
        }
        QCOMPARE(rng.Below(1), 0u);
    }

    // The series counts consecutive solved days ending today, or ending yesterday when today is
    // not yet solved; a lone solve two days back gives 0. Order and repeats of the list do not
    // matter, days after today are ignored, and a missing day ends the count.
    void series_data() {
        QTest::addColumn<QList<QDate>>("solved");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("series");
        const QDate today(2026, 12, 2);
        QTest::newRow("none") << QList<QDate>{} << today << 0;
        QTest::newRow("today only") << QList<QDate>{today} << today << 1;
        QTest::newRow("yesterday only, today not yet")
            << QList<QDate>{today.addDays(-1)} << today << 1;
        QTest::newRow("two days ago only") << QList<QDate>{today.addDays(-2)} << today << 0;
        // 30 November, 1 and 2 December: across the month's end.
        QTest::newRow("across a month's end")
            << QList<QDate>{QDate(2026, 11, 29), QDate(2026, 11, 30), QDate(2026, 12, 1), today}
            << today << 4;
        QTest::newRow("ending yesterday across the month")
            << QList<QDate>{QDate(2026, 11, 30), QDate(2026, 12, 1)} << today << 2;
        // The missing day stops the count, so only the three days after it count.
        QTest::newRow("a gap") << QList<QDate>{QDate(2026, 11, 28), QDate(2026, 11, 30),
                                               QDate(2026, 12, 1), today}
                               << today << 3;
        QTest::newRow("across a year's end, unordered, repeated")
            << QList<QDate>{QDate(2027, 1, 1), QDate(2026, 12, 30), QDate(2026, 12, 31),
                            QDate(2027, 1, 1)}
            << QDate(2027, 1, 2) << 3;
        QTest::newRow("a later day does not count")
            << QList<QDate>{today.addDays(1), today} << today << 1;
    }
    void series() {
        QFETCH(QList<QDate>, solved);
        QFETCH(QDate, today);
        QFETCH(int, series);
        QCOMPARE(DailySeries(solved, today), series);
    }

    // Keys are year-month-day with hyphens and two-digit month and day. Parsing is strict: other
    // separators, a missing zero, a trailing space, an impossible day, year zero or letters all
    // give an invalid QDate.
    void dailyKeys() {
        QCOMPARE(DailyKey(QDate(2026, 12, 1)), QStringLiteral("2026-12-01"));
        QCOMPARE(DateFromDailyKey(QStringLiteral("2026-12-01")), QDate(2026, 12, 1));
        QCOMPARE(DateFromDailyKey(QStringLiteral("2028-02-29")), QDate(2028, 2, 29));
        for (const char* bad : {"2026-02-30", "2026-12-1", "20261201", "2026/12/01", "2026-12-01 ",
                                "", "abcd-ef-gh", "0000-01-01", "2026-1a-01"})
            QVERIFY2(!DateFromDailyKey(QString::fromLatin1(bad)).isValid(), bad);
    }

    // "jour" stays singular for 0 and 1 and becomes "jours" from 2 on, as the three cases show.
    void progressLine() {
        QCOMPARE(DailyProgressLine(0, 0),
                 QStringLiteral("Défis du jour résolus : 0 (série : 0 jour)"));
        QCOMPARE(DailyProgressLine(5, 1),
                 QStringLiteral("Défis du jour résolus : 5 (série : 1 jour)"));
        QCOMPARE(DailyProgressLine(12, 4),
                 QStringLiteral("Défis du jour résolus : 12 (série : 4 jours)"));
    }
};

// Only core types are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestChallenge)
#include "tst_challenge.moc"
