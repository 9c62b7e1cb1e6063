// Progress per map, kept in the settings file: the fewest moves the player has needed on each
// map ([Progress]), the fewest any solution needs ([Optimum]), and the maps whose recorded win
// was made with hints ([Assisted], the number of hints), all by the map's ID.
#pragma once

#include "rules/Messages.h"
#include "storage/Settings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// How a map's item in the Load and Pack menus is marked.
enum TProgressMark {
    pgNone,    // never solved
    pgSolved,  // solved
    pgOptimal, // solved in the optimum's number of moves
};

// The sections as read from the settings file. IDs are matched with their exact case, as
// IDs are case-sensitive. A value that is not a positive number, or a key that is no ID, is
// never read as progress and stays in the file as it was.
class TProgressStore {
public:
    TProgressStore() = default;
    // The progress of a settings file already read.
    explicit TProgressStore(TIniStore Store) : Ini(std::move(Store)) {}
    TIniStore TakeStore() { return std::move(Ini); }

    // A map ID: 14 characters of CodeAlphabet.
    static bool IsMapID(const QString& Key);

    // A missing file is an empty store; false when an existing file cannot be read.
    bool Load(const QString& Path, QString* ErrorText = nullptr);
    void LoadText(const QByteArray& Text) { Ini.LoadText(Text); }
    QByteArray Text() const { return Ini.Text(); }

    // The fewest moves recorded for ID; 0 when it was never solved.
    int Best(const QString& ID) const;
    // The optimum cached for ID; 0 while it is unknown.
    int Optimum(const QString& ID) const;
    // The hints the recorded win of ID was made with; 0 when it was the player's own.
    int Assisted(const QString& ID) const;

    // A win in Moves: true when it is the first for ID or fewer than the best so far (only then
    // does the store change). A win of the player's own replaces a record made with hints,
    // whatever its count, and clears that mark. A map without ID is not recorded.
    bool MergeWin(const QString& ID, int Moves);
    // A win in Moves made with Hints hints: recorded, and marked as made with hints, only when
    // ID has no record yet; a record of the player's own, or an earlier one with hints, stays.
    bool MergeAssistedWin(const QString& ID, int Moves, int Hints);
    // The optimum found for ID; true when the store changed.
    bool SetOptimum(const QString& ID, int Moves);

    // The daily history ([Daily]): the fewest moves on the daily map of Day, 0 when it was not
    // solved on its own day; the days solved, in file order (keys that are no real day as
    // YYYY-MM-DD are left out, and left in the file); a win on Day in Moves, true when the
    // store changed.
    int DailyBest(const QDate& Day) const;
    QList<QDate> DailyDays() const;
    bool MergeDailyWin(const QDate& Day, int Moves);

    bool Save(const QString& Path, TMessenger& Messenger) const {
        return Ini.Save(Path, Messenger);
    }

private:
    int Count(const QString& Section, const QString& ID) const;
    TIniStore Ini;
};

// Records a win at once in the settings file at Path, through EditSettingsFile: read under the
// lock, merged, written back in one step when it improved on the record. Everything else in the
// file stays. A failed read or write shows the write error and gives false; the file keeps its
// earlier content.
// Hints above 0: a win made with that many hints (MergeAssistedWin), under the same lock.
// After, when given and the record succeeded, receives the progress the file now holds.
bool RecordWin(const QString& Path, const QString& ID, int Moves, TMessenger& Messenger,
               int Hints = 0, TProgressStore* After = nullptr);
// The same for an optimum found by the solver.
bool RecordOptimum(const QString& Path, const QString& ID, int Moves, TMessenger& Messenger);
// The same for a win on the daily map of Day, played on that day.
bool RecordDailyWin(const QString& Path, const QDate& Day, int Moves, TMessenger& Messenger,
                    TProgressStore* After = nullptr);

// The optimum to compare with: the cached one, else the stored solution's length, never more
// than the player's own best (a best below it proves it wrong); 0 when none is known.
int KnownOptimum(int Best, int Cached, const QString& StoredSolution);
// A win made with hints (Assisted) never earns the full star.
TProgressMark ProgressMark(int Best, int Optimum, bool Assisted = false);
// The menu item's tooltip: "Résolu en N coups (optimum : M)" ("?" for an unknown optimum),
// "Résolu en N coups avec des indices (optimum : M)" for a win made with hints, or
// "Pas encore résolu".
QString ProgressTip(int Best, int Optimum, bool Assisted = false);
