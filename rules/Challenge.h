// Challenges: their levels, the codes players share, the daily map's code, title and level, the
// daily series, and the texts a generated map carries.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

enum TChallengeLevel { clFacile, clMoyen, clDifficile, clExpert };
constexpr int ChallengeLevelCount = 4;

// A level's code: its letter, a hyphen and six characters of Crockford's base-32 alphabet
// ("F-K3M9QZ"), i.e. a 30-bit number. A daily code: "J-" and the date as YYYYMMDD.
struct TChallengeCode {
    TChallengeLevel Level = clFacile;
    bool Daily = false;
    std::uint32_t Number = 0; // the six characters' value, below 2^30 (level codes)
    QDate Date;               // the day (daily codes)

    // The code as shown and shared, in capitals: "F-K3M9QZ", "J-20261213".
    QString Text() const;
    friend bool operator==(const TChallengeCode&, const TChallengeCode&) = default;
};

constexpr std::uint32_t ChallengeNumberCount = std::uint32_t(1) << 30;

// Crockford's alphabet: the digits and the capitals without I, L, O and U.
inline const QString CrockfordAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");

// A level's code for Number (taken modulo 2^30).
TChallengeCode LevelCode(TChallengeLevel Level, std::uint32_t Number);
// The daily code of Date.
TChallengeCode DailyCode(const QDate& Date);

// Reads a code typed by a player: either case, spaces around it ignored; Crockford's readings
// of the look-alikes are accepted too (I and L read as 1, O as 0). A daily code must name a real
// date. False for anything else; Code is then unchanged.
bool ParseChallengeCode(const QString& Text, TChallengeCode& Code);

enum TCodeCheck { ccValid, ccInvalid, ccNotYet };
// Whether a code typed in the game can be played on Today: a daily code of a later day cannot.
TCodeCheck CheckChallengeCode(const QString& Text, const QDate& Today, TChallengeCode* Code);
// The error the game shows for a refused code (ccInvalid or ccNotYet).
QString CodeRefusalText(TCodeCheck Check);

// The next code of a batch: the same level, its number the high 30 bits of one SplitMix64 step
// from the number. A daily code is followed by the next day's.
TChallengeCode NextChallengeCode(const TChallengeCode& Code);

// The 64-bit seed of the map of Code: one SplitMix64 step from the level's letter and the
// number (or the date as YYYYMMDD).
std::uint64_t ChallengeSeed(const TChallengeCode& Code);

// The daily level by weekday: Monday Facile, Tuesday and Wednesday Moyen, Thursday and Friday
// Difficile, Saturday and Sunday Expert.
TChallengeLevel DailyLevel(const QDate& Date);

// "facile", "moyen", "difficile", "expert"; and back (exact lower case), false otherwise.
QString LevelName(TChallengeLevel Level);
bool LevelFromName(const QString& Name, TChallengeLevel& Level);
// "Facile", "Moyen", "Difficile", "Expert": the level as the menu shows it and the settings keep
// it; and back (exact case), false otherwise.
QString LevelTitle(TChallengeLevel Level);
bool LevelFromTitle(const QString& Title, TChallengeLevel& Level);
// The letter of a level's codes: F, M, D, E.
QChar LevelLetter(TChallengeLevel Level);

// "Défi facile F-K3M9QZ", "Défi du jour du 1er décembre 2026".
QString ChallengeTitle(const TChallengeCode& Code);
QString DailyTitle(const QDate& Date);
// "D mois YYYY" in French, "1er" for the first of the month.
QString FrenchDate(const QDate& Date);
// The two lines of a generated map's information.
QString ChallengeInfo(const TChallengeCode& Code, int Optimum);
// "Défis faciles", "Défis moyens", "Défis difficiles", "Défis experts".
QString ChallengePackTitle(TChallengeLevel Level);
// The map's ID: 14 characters with a valid check pair, the same for the same code: "Vg1" (the
// generator's version), the code's letter, its number as eight characters (two zeros and the six
// code characters, or the date), and the check pair.
QString ChallengeId(const TChallengeCode& Code);

// The key of a day in the settings' daily history: "2026-12-13"; and back, strictly (four-digit
// year, two-digit month and day, a real date), an invalid date otherwise.
QString DailyKey(const QDate& Date);
QDate DateFromDailyKey(const QString& Key);
// Consecutive days solved ending Today, or ending yesterday when Today is not solved yet; 0
// otherwise. Dates may repeat and come in any order.
int DailySeries(const QList<QDate>& Solved, const QDate& Today);
// "Défis du jour résolus : N (série : K jours)", "jour" for 0 and 1.
QString DailyProgressLine(int Solved, int Series);
