// The player's progress per map: wins, optima, and the menus' marks.
#include "session/ProgressKeeper.h"

#include "rules/Challenge.h"
#include "storage/Examples.h"
#include "storage/Settings.h"

TProgressKeeper::TProgressKeeper(QObject* Parent) : QObject(Parent) {
    connect(&Optima, &TOptimumFinder::Found, this,
            [this](const QString& ID, int Moves) { SetOptimum(ID, Moves); });
}

void TProgressKeeper::Read() {
    Progress.Load(SettingsFilePath());
    emit Changed();
}

bool TProgressKeeper::RecordWin(const QString& ID, int Moves, int Hints, TMessenger& Messenger) {
    if (!TProgressStore::IsMapID(ID)) return false; // a new or edited map is no map of record
    TProgressStore written;
    Recorded(::RecordWin(SettingsFilePath(), ID, Moves, Messenger, Hints, &written), written);
    return true;
}

bool TProgressKeeper::RecordDailyWin(const QDate& Day, int Moves, TMessenger& Messenger) {
    if (!Day.isValid() || Moves <= 0) return false;
    TProgressStore written;
    const bool ok = ::RecordDailyWin(SettingsFilePath(), Day, Moves, Messenger, &written);
    Recorded(ok, written);
    return ok;
}

void TProgressKeeper::Recorded(bool Ok, TProgressStore& Written) {
    // The record hands back what the file holds now; after a failure the file is read afresh.
    if (!Ok) return Read();
    Progress = std::move(Written);
    emit Changed();
}

QString TProgressKeeper::DailyLine(const QDate& Today) const {
    // Each day is a key of its own, so no day comes twice.
    const QList<QDate> days = Progress.DailyDays();
    return DailyProgressLine(int(days.size()), DailySeries(days, Today));
}

void TProgressKeeper::SeekOptima(const TPack& Pack) {
    const auto seek = [this](const TMap& Map) {
        if (Progress.Best(Map.ID) > 0 && Progress.Optimum(Map.ID) <= 0) Optima.Want(Map);
    };
    for (int i = 1; i <= ExampleCount; ++i) seek(ExampleMap(i));
    for (size_t i = 0; i < Pack.MapNb; ++i) seek(Pack.Maps[i]);
}

void TProgressKeeper::SetOptimum(const QString& ID, int Moves) {
    if (!TProgressStore::IsMapID(ID) || Moves <= 0) return;
    // The cache only saves searching again: a file that cannot take it says nothing, and the
    // menus know the optimum for this run all the same.
    TSilentMessenger quiet;
    RecordOptimum(SettingsFilePath(), ID, Moves, quiet);
    if (Progress.SetOptimum(ID, Moves)) emit Changed();
}

TProgressMark TProgressKeeper::MarkOf(const TMap& Map) const {
    const int best = Progress.Best(Map.ID);
    return ProgressMark(best, KnownOptimum(best, Progress.Optimum(Map.ID), Map.Solution),
                        Progress.Assisted(Map.ID) > 0);
}

QString TProgressKeeper::TipOf(const TMap& Map) const {
    const int best = Progress.Best(Map.ID);
    return ProgressTip(best, KnownOptimum(best, Progress.Optimum(Map.ID), Map.Solution),
                       Progress.Assisted(Map.ID) > 0);
}
