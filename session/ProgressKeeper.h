// The player's progress: the wins and optima kept in the settings file, the background search
// for the optimum of solved maps, and the marks and tooltips the menus show for each map.
#pragma once

#include "session/OptimumFinder.h"
#include "storage/Progress.h"

#include <QObject>

struct TPack;

class TProgressKeeper : public QObject {
    Q_OBJECT
public:
    explicit TProgressKeeper(QObject* Parent = nullptr);

    // The fewest moves and the optima recorded in the settings file, as last read.
    const TProgressStore& Store() const { return Progress; }
    // Reads the settings file again; Changed follows.
    void Read();
    // The player won map ID in Moves moves, with Hints hints (0: on their own): written into the
    // settings file at once (a failure goes to Messenger), then read again. A map without ID is
    // no map of record: false.
    bool RecordWin(const QString& ID, int Moves, int Hints, TMessenger& Messenger);
    // A win on the daily map of Day, played on that day: written into [Daily] at once, then the
    // file read again. False when it was not written.
    bool RecordDailyWin(const QDate& Day, int Moves, TMessenger& Messenger);
    // "Défis du jour résolus : N (série : K jours)" as of Today.
    QString DailyLine(const QDate& Today) const;
    // The optimum found for the map with this ID (by the solver): cached in the settings file at
    // once and shown in the menus.
    void SetOptimum(const QString& ID, int Moves);
    // Queues the search for the optimum of every example and map of Pack that the player has
    // solved and whose optimum is not known yet.
    void SeekOptima(const TPack& Pack);
    // Blocks until the background searches for optima have ended (tests).
    void WaitForOptima() { Optima.WaitAll(); }
    bool SeekingOptima() const { return Optima.Busy(); }
    // How the menus mark a map, and the tooltip that goes with the mark.
    TProgressMark MarkOf(const TMap& Map) const;
    QString TipOf(const TMap& Map) const;

signals:
    // A win or an optimum was recorded, or the store read again: the menus' marks may change.
    void Changed();

private:
    // Takes the progress a record wrote (Ok), or reads the file again.
    void Recorded(bool Ok, TProgressStore& Written);

    TProgressStore Progress;
    TOptimumFinder Optima{this};
};
