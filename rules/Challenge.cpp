// Challenge codes, the daily map's day, level and title, the daily series and the texts of a
// generated map.
#include "rules/Challenge.h"

#include "rules/ChallengeRandom.h"
#include "rules/Types.h"

#include <algorithm>

namespace {

// Six characters of 5 bits make the 30-bit number.
constexpr int CodeDigits = 6;

// These arrays are indexed by TChallengeLevel, so their order must follow the enum.
const char16_t* const LevelNames[ChallengeLevelCount] = {u"facile", u"moyen", u"difficile",
                                                         u"expert"};
const char16_t LevelLetters[ChallengeLevelCount] = {u'F', u'M', u'D', u'E'};
const char16_t* const PackTitles[ChallengeLevelCount] = {u"Défis faciles", u"Défis moyens",
                                                         u"Défis difficiles", u"Défis experts"};

// The value of one typed character of a level code, or -1: either case, and Crockford's
// readings of the letters left out of the alphabet.
int CrockfordValue(QChar c) {
    // Case is folded first; characters outside the alphabet, U among them, get -1 from indexOf.
    const QChar up = c.toUpper();
    if (up == QChar(u'I') || up == QChar(u'L')) return 1;
    if (up == QChar(u'O')) return 0;
    return int(CrockfordAlphabet.indexOf(up));
}

// The date written as eight digits YYYYMMDD, or an invalid date.
QDate DateFromDigits(const QString& Digits) {
    // Exactly eight ASCII digits; QDate makes impossible days such as 20260230 invalid, and year 0
    // is refused since QDate has no year 0.
    if (Digits.size() != 8) return QDate();
    for (QChar c : Digits)
        if (c < QChar(u'0') || c > QChar(u'9')) return QDate();
    const int year = Digits.left(4).toInt();
    const int month = Digits.mid(4, 2).toInt();
    const int day = Digits.mid(6, 2).toInt();
    if (year < 1) return QDate();
    return QDate(year, month, day);
}

// Zero-padded to 4, 2 and 2 digits: 13 December 2026 gives 20261213.
QString DateDigits(const QDate& Date) {
    return QStringLiteral("%1%2%3")
        .arg(Date.year(), 4, 10, QChar(u'0'))
        .arg(Date.month(), 2, 10, QChar(u'0'))
        .arg(Date.day(), 2, 10, QChar(u'0'));
}

} // namespace

// Daily codes ignore Number. Level codes write 5-bit groups from the most significant: the first
// character takes bits 25 to 29, so Number 33 gives 000011.
QString TChallengeCode::Text() const {
    if (Daily) return QStringLiteral("J-") + DateDigits(Date);
    QString digits;
    for (int i = CodeDigits - 1; i >= 0; --i)
        digits += CrockfordAlphabet.at(int((Number >> (5 * i)) & 31));
    return QString(LevelLetter(Level)) + QChar(u'-') + digits;
}

TChallengeCode LevelCode(TChallengeLevel Level, std::uint32_t Number) {
    TChallengeCode code;
    code.Level = Level;
    // The modulo keeps Number within the 30 bits that Text writes, so a code and its text
    // correspond.
    code.Number = Number % ChallengeNumberCount;
    return code;
}

TChallengeCode DailyCode(const QDate& Date) {
    TChallengeCode code;
    code.Daily = true;
    code.Date = Date;
    // A daily code's level comes from its weekday.
    code.Level = DailyLevel(Date);
    return code;
}

bool ParseChallengeCode(const QString& Text, TChallengeCode& Code) {
    const QString t = Text.trimmed();
    // The second character must be the hyphen; the letter is read in either case.
    if (t.size() < 2 || t.at(1) != QChar(u'-')) return false;
    const QChar letter = t.at(0).toUpper();
    const QString rest = t.mid(2);
    if (letter == QChar(u'J')) {
        const QDate date = DateFromDigits(rest);
        if (!date.isValid()) return false;
        Code = DailyCode(date);
        return true;
    }
    for (int l = 0; l < ChallengeLevelCount; ++l) {
        if (letter != QChar(LevelLetters[l])) continue;
        // Six characters of 5 bits make at most 30 bits, so the number fits and LevelCode's modulo
        // leaves it unchanged.
        if (rest.size() != CodeDigits) return false;
        std::uint32_t number = 0;
        for (QChar c : rest) {
            const int v = CrockfordValue(c);
            if (v < 0) return false;
            number = number << 5 | std::uint32_t(v);
        }
        Code = LevelCode(TChallengeLevel(l), number);
        return true;
    }
    // An unknown letter is refused; every failing path returns before writing Code.
    return false;
}

TCodeCheck CheckChallengeCode(const QString& Text, const QDate& Today, TChallengeCode* Code) {
    TChallengeCode code;
    if (!ParseChallengeCode(Text, code)) return ccInvalid;
    // A daily code after Today is refused; Code is written only for a valid code and may be null.
    if (code.Daily && code.Date > Today) return ccNotYet;
    if (Code) *Code = code;
    return ccValid;
}

QString CodeRefusalText(TCodeCheck Check) {
    return Check == ccNotYet ? QStringLiteral("⛔ Ce défi du jour n'est pas encore disponible.")
                             : QStringLiteral("⛔ Ce code de défi n'est pas valide.");
}

TChallengeCode NextChallengeCode(const TChallengeCode& Code) {
    if (Code.Daily) return DailyCode(Code.Date.addDays(1));
    std::uint64_t state = Code.Number;
    // The number is copied into a local state for SplitMix64, and the shift by 34 keeps the top 30
    // bits of its 64-bit output.
    return LevelCode(Code.Level, std::uint32_t(SplitMix64(state) >> 34));
}

std::uint64_t ChallengeSeed(const TChallengeCode& Code) {
    // The letter is shifted to bit 40, above any level number (below 2^30) and any eight-digit
    // date, so letter and number never overlap.
    const std::uint64_t letter = Code.Daily ? u'J' : LevelLetters[Code.Level];
    const std::uint64_t number =
        Code.Daily ? std::uint64_t(DateDigits(Code.Date).toULongLong()) : Code.Number;
    // "Virelune" in ASCII, so that the seeds are not those of some other game's numbers.
    std::uint64_t state = 0x566972656C756E65ull ^ (letter << 40) ^ number;
    return SplitMix64(state);
}

TChallengeLevel DailyLevel(const QDate& Date) {
    // Qt numbers Monday 1 to Sunday 7; the default covers 6 and 7, and also the 0 an invalid date
    // gives.
    switch (Date.dayOfWeek()) {
    case 1:
        return clFacile;
    case 2:
    case 3:
        return clMoyen;
    case 4:
    case 5:
        return clDifficile;
    default:
        return clExpert;
    }
}

QString LevelName(TChallengeLevel Level) {
    return QString::fromUtf16(LevelNames[Level]);
}

// Comparison is exact and case-sensitive.
bool LevelFromName(const QString& Name, TChallengeLevel& Level) {
    for (int l = 0; l < ChallengeLevelCount; ++l)
        if (Name == QString::fromUtf16(LevelNames[l])) {
            Level = TChallengeLevel(l);
            return true;
        }
    return false;
}

QString LevelTitle(TChallengeLevel Level) {
    const QString name = LevelName(Level);
    // Only the first letter is raised: facile becomes Facile.
    return name.left(1).toUpper() + name.mid(1);
}

bool LevelFromTitle(const QString& Title, TChallengeLevel& Level) {
    for (int l = 0; l < ChallengeLevelCount; ++l)
        if (Title == LevelTitle(TChallengeLevel(l))) {
            Level = TChallengeLevel(l);
            return true;
        }
    return false;
}

QChar LevelLetter(TChallengeLevel Level) {
    return QChar(LevelLetters[Level]);
}

QString FrenchDate(const QDate& Date) {
    static const char16_t* const months[12] = {u"janvier",   u"février", u"mars",     u"avril",
                                               u"mai",       u"juin",    u"juillet",  u"août",
                                               u"septembre", u"octobre", u"novembre", u"décembre"};
    // The day has no leading zero; months are indexed from month - 1.
    const QString day = Date.day() == 1 ? QStringLiteral("1er") : QString::number(Date.day());
    return day + QChar(u' ') + QString::fromUtf16(months[Date.month() - 1]) + QChar(u' ') +
           QString::number(Date.year());
}

QString DailyTitle(const QDate& Date) {
    return QStringLiteral("Défi du jour du ") + FrenchDate(Date);
}

QString ChallengeTitle(const TChallengeCode& Code) {
    if (Code.Daily) return DailyTitle(Code.Date);
    return QStringLiteral("Défi ") + LevelName(Code.Level) + QChar(u' ') + Code.Text();
}

QString ChallengeInfo(const TChallengeCode& Code, int Optimum) {
    // The code and the optimum sit on two lines joined by CR LF.
    return QStringLiteral("🎲 Code du défi : ") + Code.Text() +
           QStringLiteral("\r\nSolution la plus courte : %1 coups.").arg(Optimum);
}

QString ChallengePackTitle(TChallengeLevel Level) {
    return QString::fromUtf16(PackTitles[Level]);
}

QString ChallengeId(const TChallengeCode& Code) {
    const QString text = Code.Text();
    // Twelve characters before the check pair: F-K3M9QZ gives Vg1F00K3M9QZ, the daily code of 13
    // December 2026 gives Vg1J20261213.
    const QString body = QStringLiteral("Vg1") + text.at(0) +
                         (Code.Daily ? DateDigits(Code.Date) : QStringLiteral("00") + text.mid(2));
    return WithIdCheck(body);
}

QString DailyKey(const QDate& Date) {
    const QString digits = DateDigits(Date);
    // 20261213 becomes 2026-12-13.
    return digits.left(4) + QChar(u'-') + digits.mid(4, 2) + QChar(u'-') + digits.mid(6);
}

QDate DateFromDailyKey(const QString& Key) {
    // Length and hyphen positions are checked here; DateFromDigits then checks the digits and the
    // date.
    if (Key.size() != 10 || Key.at(4) != QChar(u'-') || Key.at(7) != QChar(u'-')) return QDate();
    return DateFromDigits(Key.left(4) + Key.mid(5, 2) + Key.mid(8));
}

int DailySeries(const QList<QDate>& Solved, const QDate& Today) {
    // A sorted, deduplicated copy, so binary_search can walk back one day at a time.
    QList<QDate> days = Solved;
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // Starting from yesterday when today is unsolved keeps the series alive until today is played:
    // solved 11, 12, 13 with today the 14th gives 3.
    QDate day = days.contains(Today) ? Today : Today.addDays(-1);
    int series = 0;
    while (std::binary_search(days.begin(), days.end(), day)) {
        ++series;
        day = day.addDays(-1);
    }
    return series;
}

QString DailyProgressLine(int Solved, int Series) {
    return QStringLiteral("Défis du jour résolus : %1 (série : %2 %3)")
        .arg(Solved)
        .arg(Series)
        .arg(Series <= 1 ? QStringLiteral("jour") : QStringLiteral("jours"));
}
