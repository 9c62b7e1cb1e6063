// Reads, merges and writes the player's progress per map in the settings file.
#include "storage/Progress.h"

#include "rules/Challenge.h"
#include "rules/Types.h"

#include <algorithm>

namespace {
const QString ProgressSection = QStringLiteral("Progress");
const QString OptimumSection = QStringLiteral("Optimum");
const QString DailySection = QStringLiteral("Daily");
const QString AssistedSection = QStringLiteral("Assisted");
// This matches NewMapId: 12 random characters plus 2 check digits.
constexpr int IDLength = 14;

// Merges with Merge into the file at Path as it is on disk under the settings lock, and writes
// it back when it changed: a count recorded meanwhile by another game is kept when it is better.
// After, when given, receives the file's progress as written, so nobody reads it again.
template <typename F>
bool Update(const QString& Path, TMessenger& Messenger, F Merge, TProgressStore* After = nullptr) {
    // This receives a copy of the file as merged, but only when After is given.
    TIniStore merged;
    // The store must be moved back into Ini before returning, since Ini is what gets written. The
    // lambda's result says whether anything changed.
    const bool ok = EditSettingsFile(Path, Messenger, [&](TIniStore& Ini) {
        TProgressStore store(std::move(Ini));
        const bool changed = Merge(store);
        Ini = store.TakeStore();
        if (After) merged = Ini;
        return changed;
    });
    // After is assigned only on success, so a failed update leaves the caller's store as it was.
    if (ok && After) *After = TProgressStore(std::move(merged));
    return ok;
}
} // namespace

// This checks only the length and that every character has a CodeValue. The two check digits are
// not verified against the sum.
bool TProgressStore::IsMapID(const QString& Key) {
    return Key.size() == IDLength &&
           std::all_of(Key.begin(), Key.end(), [](QChar c) { return CodeValue(c) >= 0; });
}

bool TProgressStore::Load(const QString& Path, QString* ErrorText) {
    return Ini.Load(Path, ErrorText);
}

// A value such as "abc", "0" or "-3" reads as 0, the same as a missing key.
int TProgressStore::Count(const QString& Section, const QString& ID) const {
    if (!IsMapID(ID)) return 0;
    bool ok = false;
    const int n = Ini.ReadString(Section, ID, QString(), Qt::CaseSensitive).toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

int TProgressStore::Best(const QString& ID) const {
    return Count(ProgressSection, ID);
}

int TProgressStore::Optimum(const QString& ID) const {
    return Count(OptimumSection, ID);
}

int TProgressStore::Assisted(const QString& ID) const {
    return Count(AssistedSection, ID);
}

// Removing the hint mark first also tells whether the record was made with hints. For example, an
// assisted best of 30 and a win in 40 writes 40 and returns true. An own best of 30 and a win in
// 30 returns false. An assisted best equal to Moves skips the write but still returns true,
// because the mark was cleared.
bool TProgressStore::MergeWin(const QString& ID, int Moves) {
    if (!IsMapID(ID) || Moves <= 0) return false;
    // A record made with hints gives way to the player's own win, longer or not.
    const bool assisted = Ini.RemoveKey(AssistedSection, ID, Qt::CaseSensitive);
    const int best = Best(ID);
    if (!assisted && best > 0 && best <= Moves) return false;
    if (best != Moves)
        Ini.WriteString(ProgressSection, ID, QString::number(Moves), Qt::CaseSensitive);
    return true;
}

bool TProgressStore::MergeAssistedWin(const QString& ID, int Moves, int Hints) {
    if (!IsMapID(ID) || Moves <= 0 || Hints <= 0) return false;
    // Any existing record, whether the player's own or made with hints, blocks this one.
    if (Best(ID) > 0) return false;
    Ini.WriteString(ProgressSection, ID, QString::number(Moves), Qt::CaseSensitive);
    Ini.WriteString(AssistedSection, ID, QString::number(Hints), Qt::CaseSensitive);
    return true;
}

bool TProgressStore::SetOptimum(const QString& ID, int Moves) {
    // An unchanged optimum gives false, so Update does not rewrite the file.
    if (!IsMapID(ID) || Moves <= 0 || Optimum(ID) == Moves) return false;
    Ini.WriteString(OptimumSection, ID, QString::number(Moves), Qt::CaseSensitive);
    return true;
}

int TProgressStore::DailyBest(const QDate& Day) const {
    if (!Day.isValid()) return 0;
    bool ok = false;
    const int n = Ini.ReadString(DailySection, DailyKey(Day), QString()).toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

QList<QDate> TProgressStore::DailyDays() const {
    QList<QDate> days;
    for (const QString& key : Ini.Keys(DailySection)) {
        const QDate day = DateFromDailyKey(key);
        if (day.isValid() && DailyBest(day) > 0) days << day;
    }
    return days;
}

bool TProgressStore::MergeDailyWin(const QDate& Day, int Moves) {
    if (!Day.isValid() || Moves <= 0) return false;
    const int best = DailyBest(Day);
    // A win that only equals the best is not an improvement.
    if (best > 0 && best <= Moves) return false;
    Ini.WriteString(DailySection, DailyKey(Day), QString::number(Moves));
    return true;
}

bool RecordDailyWin(const QString& Path, const QDate& Day, int Moves, TMessenger& Messenger,
                    TProgressStore* After) {
    return Update(
        Path, Messenger, [&](TProgressStore& s) { return s.MergeDailyWin(Day, Moves); }, After);
}

bool RecordWin(const QString& Path, const QString& ID, int Moves, TMessenger& Messenger, int Hints,
               TProgressStore* After) {
    return Update(
        Path, Messenger,
        [&](TProgressStore& s) {
            // Hints above 0 choose the assisted merge, which never overrides an existing record.
            return Hints > 0 ? s.MergeAssistedWin(ID, Moves, Hints) : s.MergeWin(ID, Moves);
        },
        After);
}

bool RecordOptimum(const QString& Path, const QString& ID, int Moves, TMessenger& Messenger) {
    return Update(Path, Messenger, [&](TProgressStore& s) { return s.SetOptimum(ID, Moves); });
}

int KnownOptimum(int Best, int Cached, const QString& StoredSolution) {
    // Half the stored solution's length is taken as its move count. For example, with Cached 0 and
    // a 48-character solution the optimum is 24, and a Best of 22 lowers it to 22. An empty
    // solution with no cache gives 0, and Best is then not applied.
    int optimum = Cached > 0 ? Cached : int(StoredSolution.size() / 2);
    if (Best > 0 && optimum > 0 && Best < optimum) optimum = Best;
    return optimum;
}

TProgressMark ProgressMark(int Best, int Optimum, bool Assisted) {
    if (Best <= 0) return pgNone;
    // For example, Best 24 with Optimum 24 is optimal, Best 25 is solved, and an unknown Optimum 0
    // is only solved.
    return !Assisted && Optimum > 0 && Best <= Optimum ? pgOptimal : pgSolved;
}

QString ProgressTip(int Best, int Optimum, bool Assisted) {
    if (Best <= 0) return QStringLiteral("Pas encore résolu");
    const QString optimum = Optimum > 0 ? QString::number(Optimum) : QStringLiteral("?");
    const QString text = Assisted
                             ? QStringLiteral("Résolu en %1 coups avec des indices (optimum : %2)")
                             : QStringLiteral("Résolu en %1 coups (optimum : %2)");
    // The first arg fills %1 with Best and the second fills %2 with the optimum text.
    return text.arg(Best).arg(optimum);
}
