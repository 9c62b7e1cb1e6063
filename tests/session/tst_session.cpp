// The play session without a window: moves and their clock, undo chains, the playback of the
// stored solution with its pause, verdicts, the document commands and the game kept across runs.
#include "rules/Playback.h"
#include "session/BoardCommands.h"
#include "session/PlaySession.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"
#include "storage/SafeSave.h"
#include "storage/SavedGame.h"
#include "storage/Settings.h"
#include "tests/ScriptedChooser.h"
#include "tests/TestSupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(TSmallPoint)

namespace {

// Counts what the session reports, as a window would see it.
class TRecordingView : public TSessionView {
public:
    int Documents = 0, Packs = 0, Shown = 0, Modes = 0, Starts = 0, Ends = 0, Slides = 0;
    QList<bool> Searches; // SearchShown, in order
    void SearchShown(bool On) override { Searches << On; }
    QStringList ProgressLines; // SearchProgress, in order
    void SearchProgress(const QString& Line) override { ProgressLines << Line; }
    QList<TSmallPoint> MoveStarts;
    // The pawns whose repaint was asked for, in order.
    QList<int> Pawns;
    void PawnChanged(int Index) override { Pawns << Index; }
    void DocumentChanged() override { ++Documents; }
    void PackLoaded() override { ++Packs; }
    void MapShown() override { ++Shown; }
    void ModeChanged() override { ++Modes; }
    void PlaybackStarted() override { ++Starts; }
    void PlaybackEnded() override { ++Ends; }
    void MoveStarted(TSmallPoint From) override { MoveStarts << From; }
    // Each stretch takes two ticks, as a gliding pawn takes several.
    bool SlideStep() override { return ++Slides % 2 == 0; }
};

// Notes what the settings file holds when each message shows.
class TFileWatchingMessenger : public TMessageRecorder {
public:
    QList<QByteArray> FileAtMessage;
    int ShowMsg(const QString& Msg, TMsgType DlgType) override {
        QFile f(SettingsFilePath());
        FileAtMessage << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        return TMessageRecorder::ShowMsg(Msg, DlgType);
    }
};

// One pawn at (2, 1): Right reaches the goal at (4, 1).
const QStringList Short = {"###########", "#.1.o#....#"};
// Pawn 1 pushed down from (2, 1) meets the turn cell at (2, 2) and goes on sideways: one move of
// two stretches.
const QStringList Turning = {"###########", "#.1.......#", "#.A.......#"};
// The pawn slides over its goal whichever way it goes: it can never stop there.
const QStringList Unsolvable = {"###########", "#.1o.....##"};
// No goal at all.
const QStringList NoGoal = {"###########", "#.1......##"};

// An open room without goals: pawn 1 goes round it, (1, 1) R (9, 1) D (9, 3) L (1, 3) U.
const QStringList Room = {"###########", "#1........#", "#.........#", "#.........#"};

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void moveRunsOnTheClock();
    void verdictOffersToSave();
    void undoChainStepsBack();
    void playbackPausesBeforeEachStoredMove();
    void pauseEndsOnCommand_data();
    void pauseEndsOnCommand();
    void slowestSpeedGoesStepByStep();
    void documentCommands();
    void unsavedEditsAsk_data();
    void unsavedEditsAsk();
    void saveOverFileChangedElsewhere_data();
    void saveOverFileChangedElsewhere();
    void gameKeptAcrossRuns();
    void hintsKeptAcrossRuns();
    void hintsReachTheVerdict();
    void hintLineReusedWhileFollowed();
    void hintWithoutSolution_data();
    void hintWithoutSolution();
    void searchCancelledByCommand();
    void searchShowsProgress();
    void escapeStopsSearch_data();
    void escapeStopsSearch();
    void commandStopsSearchThenActs_data();
    void commandStopsSearchThenActs();
    void solverFaultTold_data();
    void solverFaultTold();
    void hintIgnored_data();
    void hintIgnored();
    void solveInEditor_data();
    void solveInEditor();
    void solveEditedMap();
    void solvedMapSavedOnOui();

    void redoPlaysUndoneMoves_data();
    void redoPlaysUndoneMoves();
    void neighbourMaps_data();
    void neighbourMaps();
    void winsRecordedBeforeTheVerdict_data();
    void winsRecordedBeforeTheVerdict();
    void optimaSoughtInTheBackground();
    void assistedGame();
    void ownWinAfterHints();
    void selectionRepaintsBothPawns_data();
    void selectionRepaintsBothPawns();

private:
    // Runs the clock until it stops: ticks, the pause's waits and the undo chain.
    int RunClock();
    void Show(const TMap& Map, TLoadedMap Loaded = TLoadedMap::File());
    std::unique_ptr<QTemporaryDir> Dir;
    TMessageRecorder Messages;
    TScriptedChooser Chooser;
    TRecordingView View;
    std::unique_ptr<TPlaySession> S;
};

void TestSession::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    SetGameDir(Dir->path());
    Messages = TMessageRecorder();
    Chooser = TScriptedChooser();
    View = TRecordingView();
    S = std::make_unique<TPlaySession>(Messages, Chooser);
    S->SetView(&View);
}

void TestSession::cleanup() {
    S.reset();
    SetGameDir(QString());
}

int TestSession::RunClock() {
    int n = 0;
    for (; n < 100000; ++n) {
        if (S->PauseRunning())
            S->PauseTick();
        else if (S->Sliding())
            S->Tick();
        else if (S->UndoChainRunning())
            S->UndoTick();
        else
            break;
    }
    return n;
}

void TestSession::Show(const TMap& Map, TLoadedMap Loaded) {
    S->SetMapSource(Loaded, S->Document().FileName());
    S->ShowMap(Map);
    Messages.Shown.clear();
}

void TestSession::moveRunsOnTheClock() {
    Show(ExampleMap(1), TLoadedMap::Example(1));
    QVERIFY(S->IsIdle());
    S->PushPawn(u'D');
    QVERIFY(S->MoveRunning());
    QVERIFY(S->Sliding());
    S->PushPawn(u'R'); // taken only when idle
    QCOMPARE(S->Game().PawnDirection(), QChar(u'D'));
    QVERIFY(RunClock() >= 2);
    QVERIFY(S->IsIdle());
    QCOMPARE(S->Game().MoveCount(), 1);
    QCOMPARE(S->Game().SolutionStack(), QStringLiteral("1D"));
    QCOMPARE(View.MoveStarts.size(), 1);
    QCOMPARE(View.MoveStarts[0], ExampleMap(1).PawnPos[0]);
    QVERIFY(Messages.Shown.isEmpty());
}

void TestSession::verdictOffersToSave() {
    TMap map = MapFromRows(Short);
    Show(map);
    S->PushPawn(u'R');
    Chooser.Answers = {QStringLiteral("maps/won.vrm")};
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("maps")));
    Messages.Answers = {mrYes};
    RunClock();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtFlagQuestion);
    QVERIFY(Messages.Shown[0].second.startsWith(QStringLiteral("Solution trouvée 😎")));
    // Saved from the game's start, with the player's solution.
    TPack read;
    QVERIFY(ReadMaps(osOpenBoth, read, QStringLiteral("maps/won.vrm"), Messages));
    QCOMPARE(read.Maps[0].Solution, QStringLiteral("1R"));
    QCOMPARE(read.Maps[0].PawnPos[0], map.PawnPos[0]);
    QCOMPARE(S->Document().FileName(), QStringLiteral("maps/won.vrm"));
    QCOMPARE(S->Game().CurMap().Solution, QStringLiteral("1R"));
}

void TestSession::undoChainStepsBack() {
    Show(MapFromRows(Turning));
    S->PushPawn(u'D'); // down onto the turn cell, then sideways to a wall
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 1);
    const TSmallPoint after = S->Game().CurMap().PawnPos[0];
    QCOMPARE(after.y, qint16(2));
    QVERIFY(after.x != 2);
    S->Undo();
    QCOMPARE(S->Game().MoveCount(),
             0); // counted back at once, the pawn goes back stretch by stretch
    QVERIFY(S->UndoChainRunning());
    QCOMPARE(S->UndoInterval(), 350);
    QCOMPARE(S->Game().CurMap().PawnPos[0], (TSmallPoint{2, 2}));
    S->UndoTick();
    QCOMPARE(S->Game().CurMap().PawnPos[0], (TSmallPoint{2, 1}));
    QVERIFY(!S->UndoChainRunning());
    // A late tick finds nothing more to take back.
    S->UndoTick();
    QCOMPARE(S->Game().CurMap().PawnPos[0], (TSmallPoint{2, 1}));
}

void TestSession::playbackPausesBeforeEachStoredMove() {
    Show(ExampleMap(1), TLoadedMap::Example(1));
    S->SolutionClick();
    QCOMPARE(S->Animation(), TAnimation::Playback);
    QCOMPARE(View.Starts, 1);
    QCOMPARE(S->Game().PawnIndex(), 0); // no pawn picked before the first stored move
    S->Tick();
    // The first tick only begins the pause: ten short waits, no move yet.
    QCOMPARE(S->Animation(), TAnimation::PlaybackPausing);
    QVERIFY(S->PauseRunning());
    QVERIFY(!S->Sliding());
    QCOMPARE(S->PauseTicksLeft(), 10);
    for (int i = 0; i < 9; ++i) S->PauseTick();
    QCOMPARE(S->Game().MoveCount(), 0);
    S->PauseTick(); // the last wait: the stored move sets off
    QCOMPARE(S->Animation(), TAnimation::Playback);
    QCOMPARE(S->Game().MoveCount(), 1);
    QVERIFY(S->Sliding());
    RunClock();
    QCOMPARE(Messages.Texts(), QStringList{QStringLiteral("   Terminé 🥷")});
    QCOMPARE(S->Game().SolutionStack(), ExampleMap(1).Solution);
    QVERIFY(S->IsIdle());
    QCOMPARE(View.Ends, 1);
}

void TestSession::pauseEndsOnCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("animation");
    QTest::addColumn<int>("moves");
    // The Solution button ends the wait and stays paused; Undo takes back the last stored move
    // and stays paused; a press on the board ends the playback.
    QTest::newRow("solution") << "solution" << int(TAnimation::Playback) << 2;
    QTest::newRow("undo") << "undo" << int(TAnimation::Playback) << 1;
    QTest::newRow("press") << "press" << int(TAnimation::Idle) << 2;
}

void TestSession::pauseEndsOnCommand() {
    QFETCH(QString, command);
    QFETCH(int, animation);
    QFETCH(int, moves);
    Show(ExampleMap(1), TLoadedMap::Example(1));
    S->SolutionClick();
    for (int n = 0; n < 10000 && (S->Game().MoveCount() < 2 || !S->Pausing()); ++n) {
        if (S->PauseRunning())
            S->PauseTick();
        else
            S->Tick();
    }
    QCOMPARE(S->Game().MoveCount(), 2);
    if (command == "solution")
        S->SolutionClick();
    else if (command == "undo")
        S->Undo();
    else
        S->PressCell(0, 0);
    QCOMPARE(int(S->Animation()), animation);
    QVERIFY(!S->PauseRunning());
    QVERIFY(!S->Sliding());
    S->FinishUndo();
    QCOMPARE(S->Game().MoveCount(), moves);
    if (command == "press") return;
    // Resumed, the playback plays on from where it stands to the end.
    S->SolutionClick();
    RunClock();
    QCOMPARE(Messages.Texts().last(), QStringLiteral("   Terminé 🥷"));
    QCOMPARE(S->Game().SolutionStack(), ExampleMap(1).Solution);
}

void TestSession::slowestSpeedGoesStepByStep() {
    Show(ExampleMap(1), TLoadedMap::Example(1));
    S->SetSpeed(TPlaySession::SlowestSpeed);
    S->SolutionClick();
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 1); // one stored move, then it waits for the button
    QCOMPARE(S->Animation(), TAnimation::Playback);
    S->SolutionClick();
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 2);
}

void TestSession::documentCommands() {
    TPack pack;
    pack.Title = QStringLiteral("Trois");
    pack.MapNb = 3;
    for (int i = 0; i < 3; ++i) pack.Maps[i] = MapFromRows(Short);
    pack.Maps[1].Title = QStringLiteral("Deuxième");
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("packs")));
    QVERIFY(WritePackFile(QStringLiteral("packs/trois.vrp"), pack, Messages));

    Chooser.Answers = {QStringLiteral("packs/trois.vrp")};
    S->OpenChosenFile();
    QCOMPARE(View.Packs, 1);
    QCOMPARE(S->Document().Loaded(), TLoadedMap::PackMap(1));
    QCOMPARE(S->Document().PackFileName(), QStringLiteral("packs/trois.vrp"));
    S->ChooseMap(-2);
    QCOMPARE(S->Document().Loaded(), TLoadedMap::PackMap(2));
    QCOMPARE(S->Caption(), QStringLiteral("Virelune  ●  Trois  ●  Deuxième"));
    S->ChooseMap(-4); // no such map
    QCOMPARE(S->Document().Loaded(), TLoadedMap::PackMap(2));
    S->ChooseMap(7);
    QCOMPARE(S->Document().Loaded(), TLoadedMap::Example(7));
    QCOMPARE(S->Game().CurMap().ID, ExampleMap(7).ID);

    // An edit detaches the map; saving it gives it a file and a fresh ID.
    S->SetEditMode(true);
    S->EditPress(0, 0, etCell);
    QCOMPARE(S->Document().Changed(), 1);
    QVERIFY(S->Document().Loaded().IsFile());
    QVERIFY(S->Game().CurMap().ID.isEmpty());
    QVERIFY(S->CanSave());
    Chooser.Answers = {QStringLiteral("packs/mine.vrm")};
    QVERIFY(S->SaveMap(false));
    QCOMPARE(S->Document().FileName(), QStringLiteral("packs/mine.vrm"));
    QCOMPARE(S->Document().Changed(), 0);
    QVERIFY(MapIdIsValid(S->Game().CurMap().ID));
}

void TestSession::saveOverFileChangedElsewhere_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Oui: saved") << int(mrYes);
    QTest::newRow("Non: the edits stay") << int(mrNo);
    QTest::newRow("Escape: the edits stay") << int(mrCancel);
}

// Two games open one map, each edits it and saves with "Sauver": the second is asked before it
// replaces the first one's edit, and anything but Oui keeps both that file and its own edits.
void TestSession::saveOverFileChangedElsewhere() {
    QFETCH(int, answer);
    ForgetKnownContents();
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("maps")));
    TMap map = ExampleMap(2);
    QVERIFY(WriteMapFile(QStringLiteral("maps/m.vrm"), map, nullptr, Messages));
    ForgetKnownContents(); // another run wrote it
    QVERIFY(S->LoadFile(QStringLiteral("maps/m.vrm"), 1));
    S->SetEditMode(true);
    S->EditPress(0, 0, etCell);
    QCOMPARE(S->Document().Changed(), 1);
    const TBoard edited = S->Game().CurMap().Board;
    // The other game saves its own edit.
    QByteArray theirs;
    TMap other = ExampleMap(5);
    WriteMap(theirs, other);
    {
        QFile f(GamePath(QStringLiteral("maps/m.vrm")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(theirs), theirs.size());
    }
    Messages.Shown.clear();
    Messages.Answers = {answer};
    QCOMPARE(S->SaveMap(false), answer == mrYes);
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtQuestion);
    QCOMPARE(Messages.Shown[0].second,
             QStringLiteral("💾 Le fichier maps/m.vrm a été modifié par ailleurs depuis sa "
                            "dernière lecture. Le remplacer ?"));
    QFile f(GamePath(QStringLiteral("maps/m.vrm")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll() == theirs, answer != mrYes);
    QCOMPARE(S->Document().Changed(), answer == mrYes ? 0 : 1);
    QCOMPARE(S->Document().FileName(), QStringLiteral("maps/m.vrm"));
    QVERIFY(S->Game().CurMap().Board == edited);
}

void TestSession::unsavedEditsAsk_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // the file browser's answer when the map is saved
    QTest::addColumn<int>("shown");      // the example shown afterwards
    QTest::newRow("no: the edits go") << int(mrNo) << "" << 2;
    QTest::newRow("cancel: the map stays") << int(mrCancel) << "" << 0;
    QTest::newRow("yes, saved") << int(mrYes) << "kept.vrm" << 2;
    QTest::newRow("yes, save dialog closed") << int(mrYes) << "" << 0;
}

void TestSession::unsavedEditsAsk() {
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(int, shown);
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("maps")));
    Show(ExampleMap(1), TLoadedMap::Example(1));
    S->SetEditMode(true);
    S->EditPress(0, 0, etCell);
    Messages.Answers = {answer};
    if (!chosen.isEmpty()) Chooser.Answers = {QStringLiteral("maps/") + chosen};
    S->ChooseMap(2);
    QCOMPARE(
        Messages.Texts(),
        QStringList{"💾 Sauver les modifications faites avant de charger un nouveau tableau ?"});
    QCOMPARE(S->Document().Loaded().Stored(), shown);
    QCOMPARE(QFileInfo::exists(GamePath(QStringLiteral("maps/kept.vrm"))), !chosen.isEmpty());
}

void TestSession::gameKeptAcrossRuns() {
    Show(ExampleMap(2), TLoadedMap::Example(2));
    for (const QChar dir : {u'U', u'R', u'D', u'L'}) {
        S->PushPawn(dir);
        RunClock();
    }
    const int moves = S->Game().MoveCount();
    QVERIFY(moves > 0);
    const TPawnArray where = S->Game().CurMap().PawnPos;
    TSettings window;
    window.Width = 800;
    window.Height = 600;
    QVERIFY(S->WriteSettingsAtClose(window));

    TPlaySession next(Messages, Chooser);
    next.RestoreSettings(ReadSettings(SettingsFilePath()));
    QCOMPARE(next.Document().Loaded(), TLoadedMap::Example(2));
    QCOMPARE(next.Game().MoveCount(), moves);
    QCOMPARE(next.Game().CurMap().PawnPos, where);
    QCOMPARE(next.Game().SolutionStack(), S->Game().SolutionStack());
    // Undo walks the restored record back to the start.
    while (next.CanUndo()) {
        next.Undo();
        next.FinishUndo();
    }
    QCOMPARE(next.Game().CurMap().PawnPos, ExampleMap(2).PawnPos);
}

void TestSession::hintsKeptAcrossRuns() {
    // A game with a hint, closed and opened again, is still a game with a hint; only lines the
    // restored game follows count, and a later game of the player's own clears them.
    Show(ExampleMap(2), TLoadedMap::Example(2));
    S->Hint();
    S->WaitForSearch();
    RunClock();
    S->PushPawn(u'L');
    RunClock();
    QCOMPARE(S->HintsPlayed(), 1);
    const QString hinted = S->Game().SolutionStack().left(2);
    TSettings window;
    QVERIFY(S->WriteSettingsAtClose(window));
    auto reopened = [&] {
        auto next = std::make_unique<TPlaySession>(Messages, Chooser);
        next->RestoreSettings(ReadSettings(SettingsFilePath()));
        return next;
    };
    QCOMPARE(reopened()->HintsPlayed(), 1);
    QVERIFY(reopened()->Assisted());

    // Lines the game does not follow, or that are no lines at all, are left out.
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const QByteArray stored = "Hints=" + hinted.toLatin1();
    QVERIFY(text.contains(stored));
    const QString wrongPawn = QString::number(hinted.left(1).toInt() % 2 + 1) + hinted.mid(1);
    text.replace(stored, "Hints=" + wrongPawn.toLatin1() + ",1," + hinted.toLatin1() + ",,x");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QCOMPARE(reopened()->HintsPlayed(), 1);

    // A game of the player's own written over it leaves no hint behind.
    Show(ExampleMap(2), TLoadedMap::Example(2));
    for (const QChar dir : {u'U', u'R'}) {
        S->PushPawn(dir);
        RunClock();
    }
    QVERIFY(S->Game().MoveCount() > 0);
    QVERIFY(S->WriteSettingsAtClose(window));
    const auto own = reopened();
    QCOMPARE(own->Game().MoveCount(), S->Game().MoveCount());
    QVERIFY(!own->Assisted());
}

// Example 3, hint after hint: each plays one move of a shortest solution as the player's own,
// one search answers them all, and the last one earns the verdict of a 12-move solution.
void TestSession::hintsReachTheVerdict() {
    Show(ExampleMap(3), TLoadedMap::Example(3));
    QCOMPARE(S->ThinkDelay(), 500);
    int searches = 0;
    for (int n = 0; n < 20 && Messages.Shown.isEmpty(); ++n) {
        S->Hint();
        if (S->Searching() == TSearch::Hint) {
            ++searches;
            QVERIFY(S->ThinkRunning());
            S->WaitForSearch();
            QCOMPARE(S->Searching(), TSearch::None);
            QVERIFY(!S->ThinkRunning());
        }
        QVERIFY(S->MoveRunning()); // animated like any move
        RunClock();
    }
    QCOMPARE(searches, 1);
    QCOMPARE(S->Game().MoveCount(), 12);
    QVERIFY(S->Game().IsSolved());
    QCOMPARE(Messages.Shown.size(), 1);
    // Won with hints: not judged against the stored solution, and no offer to save.
    QCOMPARE(Messages.Shown[0].first, mtInformation);
    QCOMPARE(Messages.Shown[0].second, QStringLiteral("🧭 Résolu en 12 coups avec 12 indices."));
    QVERIFY(View.Searches.isEmpty()); // answered before the board had to show it thinks
    // Asked at the start, the search found the map's optimum, kept with the win; the win is
    // marked as made with 12 hints.
    QFile ini(SettingsFilePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray file = ini.readAll();
    ini.close();
    QCOMPARE(file.count((ExampleMap(3).ID + QStringLiteral("=12\n")).toUtf8()), 3);
    QVERIFY(file.contains(("[Assisted]\n" + ExampleMap(3).ID + "=12\n").toUtf8()));
    QCOMPARE(S->MarkOf(ExampleMap(3)), pgSolved);
    QCOMPARE(S->TipOf(ExampleMap(3)),
             QStringLiteral("Résolu en 12 coups avec des indices (optimum : 12)"));
    // Recorded like the player's moves: undone one by one.
    S->Undo();
    S->FinishUndo();
    QCOMPARE(S->Game().MoveCount(), 11);
    // Solved, then undone, and a hint again: the known line answers at once.
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::None);
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 12);
    // On a solved position a hint does nothing.
    Messages.Shown.clear();
    S->Hint();
    QVERIFY(S->IsIdle());
    QCOMPARE(S->Searching(), TSearch::None);
    QVERIFY(Messages.Shown.isEmpty());
}

void TestSession::hintLineReusedWhileFollowed() {
    Show(ExampleMap(3), TLoadedMap::Example(3));
    S->Hint();
    S->WaitForSearch();
    RunClock();
    const QString first = S->Game().SolutionStack();
    QCOMPARE(first.size(), 2);
    // Back to the start: the start of the line is followed again.
    S->Undo();
    S->FinishUndo();
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::None);
    RunClock();
    QCOMPARE(S->Game().SolutionStack(), first);
    // Rewound and then off the line: a new search.
    S->Replay();
    for (int p = 1; p <= S->Game().CurMap().PawnNb && S->Game().MoveCount() == 0; ++p)
        for (const QChar dir : QStringLiteral("LURD"))
            if (S->Game().MoveCount() == 0 && QString::number(p) + dir != first) {
                const TSmallPoint at = S->Game().CurMap().PawnPos[size_t(p - 1)];
                S->PressCell(at.x, at.y); // selects pawn p
                S->PushPawn(dir);
                RunClock();
            }
    QCOMPARE(S->Game().MoveCount(), 1);
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::Hint);
    S->WaitForSearch();
    QVERIFY(S->MoveRunning());
    RunClock();
    QVERIFY(Messages.Shown.isEmpty());
}

void TestSession::hintWithoutSolution_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qulonglong>("memory");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("dead position")
        << Unsolvable << qulonglong(DefaultSolverMemory) << int(mtWarning)
        << "🧭 Plus aucune solution depuis cette position : annulez des coups.";
    QTest::newRow("search stopped at its limit")
        << Unsolvable << qulonglong(1) << int(mtInformation)
        << "🧭 Recherche trop longue : pas d'indice pour ce tableau.";
}

void TestSession::hintWithoutSolution() {
    QFETCH(QStringList, rows);
    QFETCH(qulonglong, memory);
    QFETCH(int, kind);
    QFETCH(QString, text);
    Show(MapFromRows(rows));
    TSolveOptions options;
    options.MemoryLimit = memory;
    S->SetSolverOptions(options);
    S->Hint();
    // Long enough to show that the game thinks; the answer takes that away again.
    S->ThinkTick();
    QVERIFY(S->SearchShowing());
    S->WaitForSearch();
    QVERIFY(!S->SearchShowing());
    QCOMPARE(View.Searches, (QList<bool>{true, false}));
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(int(Messages.Shown[0].first), kind);
    QCOMPARE(Messages.Shown[0].second, text);
    QCOMPARE(S->Game().MoveCount(), 0);
    QVERIFY(S->IsIdle());
}

// Any other command drops the search: its answer never plays a move.
void TestSession::searchCancelledByCommand() {
    Show(ExampleMap(3), TLoadedMap::Example(3));
    S->Hint();
    S->ThinkTick();
    S->PushPawn(u'L');
    QCOMPARE(S->Searching(), TSearch::None);
    QVERIFY(!S->SearchShowing());
    QCOMPARE(View.Searches, (QList<bool>{true, false}));
    RunClock();
    const QString played = S->Game().SolutionStack();
    // A late answer of the dropped search, if the worker posted one, is not delivered.
    QCoreApplication::processEvents();
    S->WaitForSearch();
    QCOMPARE(S->Game().SolutionStack(), played);
    QVERIFY(S->IsIdle());

    // The same in the editor: a press on the board drops the solving of the map.
    S->SetEditMode(true);
    S->SolveMap();
    QCOMPARE(S->Searching(), TSearch::SolveMap);
    S->EditPress(0, 0, etCell);
    QCOMPARE(S->Searching(), TSearch::None);
    QCoreApplication::processEvents();
    QCOMPARE(S->Document().Changed(), 1);
    QVERIFY(S->Game().CurMap().Solution.isEmpty());
    QVERIFY(Messages.Shown.isEmpty());
}

// While shown, the search tells how far it has come: at once, then each second, until it ends.
void TestSession::searchShowsProgress() {
    Show(ExampleMap(3), TLoadedMap::Example(3));
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::Hint);
    QVERIFY(View.ProgressLines.isEmpty()); // nothing before the board shows it thinks
    S->ThinkTick();
    QCOMPARE(View.ProgressLines.size(), 1);
    S->SearchProgressTick();
    QCOMPARE(View.ProgressLines.size(), 2);
    const QRegularExpression line(
        QStringLiteral("^\\d+ coups?, \\d{1,3}(\u00A0\\d{3})* positions?$"));
    for (const QString& l : View.ProgressLines) QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
    S->WaitForSearch();
    S->SearchProgressTick(); // a late tick after the answer says nothing
    QCOMPARE(View.ProgressLines.size(), 2);
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 1); // the hint played its move
}

void TestSession::escapeStopsSearch_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("menu"); // the board menu's item rather than the key
    QTest::newRow("hint") << false << false;
    QTest::newRow("solve in the editor") << true << false;
    QTest::newRow("hint, from the menu") << false << true;
    QTest::newRow("solve, from the menu") << true << true;
}

// Escape stops any search at once and does nothing else: no message, nothing moved or counted.
void TestSession::escapeStopsSearch() {
    QFETCH(bool, editor);
    QFETCH(bool, menu);
    Show(ExampleMap(3), TLoadedMap::Example(3));
    auto firstItem = [this] { return BoardMenuItems(*S, false).front(); };
    QVERIFY(firstItem().Command != TBoardCommand::StopSearch);
    if (editor) {
        S->SetEditMode(true);
        S->SolveMap();
    } else {
        S->PushPawn(u'L');
        RunClock();
        S->Hint();
    }
    QVERIFY(S->Searching() != TSearch::None);
    S->ThinkTick();
    QVERIFY(S->SearchShowing());
    // While it runs, the board's menu offers to stop it, first, with its key.
    QCOMPARE(firstItem().Command, TBoardCommand::StopSearch);
    QCOMPARE(firstItem().Text + u'\t' + firstItem().Key, QString("Arrêter la recherche\tÉchap"));
    QVERIFY(firstItem().Enabled);
    const QString stack = S->Game().SolutionStack();
    const int moves = S->Game().MoveCount();
    const int pawn = S->Game().PawnIndex();
    const TMap map = S->Game().CurMap();
    const int changed = S->Document().Changed();
    const int documents = View.Documents;

    if (menu)
        QVERIFY(RunBoardCommand(*S, TBoardCommand::StopSearch));
    else
        QVERIFY(S->StopSearch());
    QCOMPARE(S->Searching(), TSearch::None);
    QVERIFY(firstItem().Command != TBoardCommand::StopSearch);
    QVERIFY(!S->SearchShowing());
    QCOMPARE(View.Searches, (QList<bool>{true, false}));
    // Whatever the worker found is never delivered.
    QCoreApplication::processEvents();
    S->WaitForSearch();
    RunClock();
    QVERIFY(Messages.Shown.isEmpty());
    QCOMPARE(S->Game().SolutionStack(), stack);
    QCOMPARE(S->Game().MoveCount(), moves);
    QCOMPARE(S->Game().PawnIndex(), pawn);
    QCOMPARE(S->Game().CurMap().PawnPos, map.PawnPos);
    QCOMPARE(S->Game().CurMap().Solution, map.Solution);
    QCOMPARE(S->Document().Changed(), changed);
    QCOMPARE(View.Documents, documents);
    QCOMPARE(S->EditMode(), editor);
    QVERIFY(S->IsIdle());
    // Without a search, Escape is not taken here.
    QVERIFY(!S->StopSearch());
}

void TestSession::commandStopsSearchThenActs_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("palette tool") << "tool";
    QTest::newRow("press on the board (editor)") << "editpress";
    QTest::newRow("mode switch (editor)") << "play";
    QTest::newRow("mode switch (play)") << "edit";
    QTest::newRow("press on the board (play)") << "press";
    QTest::newRow("arrow key") << "push";
    QTest::newRow("next pawn") << "space";
    QTest::newRow("undo") << "undo";
}

// Any other command stops the search first, then does what it always does.
void TestSession::commandStopsSearchThenActs() {
    QFETCH(QString, command);
    Show(ExampleMap(3), TLoadedMap::Example(3));
    const bool editor = command == "tool" || command == "editpress" || command == "play";
    if (editor) {
        S->SetEditMode(true);
        S->SolveMap();
    } else {
        S->PushPawn(u'L');
        RunClock();
        S->Hint();
    }
    QVERIFY(S->Searching() != TSearch::None);
    S->ThinkTick();
    const TMap before = S->Game().CurMap();
    const int moves = S->Game().MoveCount();
    const int pawn = S->Game().PawnIndex();
    if (command == "tool") {
        S->ToolChosen();
    } else if (command == "editpress") {
        S->EditPress(0, 0, etCell);
    } else if (command == "play" || command == "edit") {
        S->EditPlayClick();
    } else if (command == "press") {
        QVERIFY(before.PawnNb >= 2);
        // Pawn 2 is picked by a press on it.
        const TSmallPoint at = before.PawnPos[size_t(pawn == 1 ? 1 : 0)];
        S->PressCell(at.x, at.y);
    } else if (command == "push") {
        S->PushPawn(u'R');
    } else if (command == "space") {
        QVERIFY(S->SelectNextPawn());
    } else if (command == "undo") {
        S->Undo();
    }
    QCOMPARE(S->Searching(), TSearch::None);
    QVERIFY(!S->SearchShowing());
    QCOMPARE(View.Searches, (QList<bool>{true, false}));
    RunClock();
    QCoreApplication::processEvents();
    S->WaitForSearch();
    RunClock();
    // What each command does, as without a search.
    if (command == "tool") {
        QCOMPARE(S->Document().Changed(), 0);
    } else if (command == "editpress") {
        QCOMPARE(S->Document().Changed(), 1);
    } else if (command == "play") {
        QVERIFY(!S->EditMode());
    } else if (command == "edit") {
        QVERIFY(S->EditMode());
        QCOMPARE(S->Game().MoveCount(), 0);
    } else if (command == "press" || command == "space") {
        QVERIFY(S->Game().PawnIndex() != pawn);
        QCOMPARE(S->Game().MoveCount(), moves);
    } else if (command == "push") {
        QCOMPARE(S->Game().MoveCount(), moves + 1);
        QCOMPARE(S->Game().SolutionStack().right(1), QString("R"));
    } else if (command == "undo") {
        QCOMPARE(S->Game().MoveCount(), moves - 1);
    }
    // No solve answer slipped in (an edit makes the example a map of its own, without one).
    if (command != "editpress") QCOMPARE(S->Game().CurMap().Solution, before.Solution);
    QVERIFY(Messages.Shown.isEmpty());
}

namespace {
// A search host that only needs the map to stand unedited.
class TQuietHost : public TSearchHost {
public:
    QList<bool> Shown;
    void SearchShown(bool On) override { Shown << On; }
    void HintLineFound() override {}
    void OptimumFound(const QString&, int) override {}
    bool MapEdited() const override { return false; }
    void EditedMapSolved(const QString&) override {}
    void SaveNewSolution(const QString&) override {}
    void ChallengeMade(const TChallengeCode&, const TGenerateResult&) override {}
};
} // namespace

void TestSession::solverFaultTold_data() {
    QTest::addColumn<bool>("hint");
    QTest::newRow("hint") << true;
    QTest::newRow("solve in the editor") << false;
}

// The solver and the rules disagreeing is the program's fault, told as such, never "too long".
void TestSession::solverFaultTold() {
    QFETCH(bool, hint);
    TPlay play;
    play.SetMap(MapFromRows(Short));
    TMessageRecorder messages;
    TQuietHost host;
    THintSearch search(play, messages, host);
    if (hint)
        search.StartHint();
    else
        search.StartSolve();
    search.ThinkTick();
    TSolveResult fault;
    fault.Status = ssStopped;
    fault.Stop = srFault;
    search.TakeAnswer(fault);
    QCOMPARE(search.Kind(), TSearch::None);
    QCOMPARE(host.Shown, (QList<bool>{true, false}));
    // The worker's own answer is not handled after it.
    QCoreApplication::processEvents();
    search.Wait();
    QCOMPARE(messages.Shown.size(), 1);
    QCOMPARE(int(messages.Shown[0].first), int(mtError));
    QCOMPARE(messages.Shown[0].second,
             QString("⛔ Erreur interne du solveur : ce tableau n'a pas pu être résolu."));
    QVERIFY(!search.FollowsHintLine());
}

void TestSession::hintIgnored_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("edit mode") << "edit";
    QTest::newRow("during a move") << "move";
    QTest::newRow("during an undo chain") << "undo";
    QTest::newRow("during a playback") << "playback";
    QTest::newRow("solved position") << "solved";
}

void TestSession::hintIgnored() {
    QFETCH(QString, when);
    if (when == "undo") {
        Show(MapFromRows(Turning));
        S->PushPawn(u'D');
        RunClock();
        S->Undo();
        QVERIFY(S->UndoChainRunning());
    } else if (when == "solved") {
        Show(MapFromRows({"###########", "#.u.......#"}));
    } else {
        Show(ExampleMap(3), TLoadedMap::Example(3));
        if (when == "edit") S->SetEditMode(true);
        if (when == "move") S->PushPawn(u'L');
        if (when == "playback") S->SolutionClick();
    }
    const TAnimation before = S->Animation();
    const QString stack = S->Game().SolutionStack();
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::None);
    QCOMPARE(S->Animation(), before);
    QCOMPARE(S->Game().SolutionStack(), stack);
    QVERIFY(Messages.Shown.isEmpty());
}

// Résoudre in the editor on a map that is not edited, or that cannot be solved.
void TestSession::solveInEditor_data() {
    QTest::addColumn<QStringList>("rows"); // empty: example 1 or 3 (stored)
    QTest::addColumn<int>("example");
    QTest::addColumn<qulonglong>("memory");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const qulonglong dflt = DefaultSolverMemory;
    QTest::newRow("unplayable: the map's defects")
        << NoGoal << 0 << dflt << int(mtWarning)
        << "🪳 Un ou plusieurs défauts détectés :\r\nIl faut au moins une case but.";
    QTest::newRow("no solution") << Unsolvable << 0 << dflt << int(mtWarning)
                                 << "⛔ Ce tableau n'a pas de solution.";
    QTest::newRow("stopped") << Unsolvable << 0 << qulonglong(1) << int(mtWarning)
                             << "⛔ Recherche trop longue : le tableau n'a pas pu être résolu.";
    QTest::newRow("as stored") << QStringList() << 1 << dflt << int(mtInformation)
                               << "✅ Solution optimale : 7 coups, comme la solution enregistrée.";
    QTest::newRow("shorter than stored")
        << QStringList() << 3 << dflt << int(mtFlagQuestion)
        << "✅ Solution optimale : 12 coups (au lieu de 14).\r\nFaut-il l'écrire dans un fichier ?";
    QTest::newRow("none stored") << (QStringList{"###########", "#.1.o#....#"}) << 0 << dflt
                                 << int(mtFlagQuestion)
                                 << "✅ Solution optimale : 1 coups.\r\nFaut-il l'écrire dans un "
                                    "fichier ?";
}

void TestSession::solveInEditor() {
    QFETCH(QStringList, rows);
    QFETCH(int, example);
    QFETCH(qulonglong, memory);
    QFETCH(int, kind);
    QFETCH(QString, text);
    S->SetEditMode(true);
    if (example > 0)
        Show(ExampleMap(example), TLoadedMap::Example(example));
    else
        Show(MapFromRows(rows));
    const TMap before = S->Game().CurMap();
    TSolveOptions options;
    options.MemoryLimit = memory;
    S->SetSolverOptions(options);
    S->SolveMap();
    S->WaitForSearch();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(int(Messages.Shown[0].first), kind);
    QCOMPARE(Messages.Shown[0].second, text);
    // Declined or not offered: the map is not edited and keeps what it had.
    QCOMPARE(S->Document().Changed(), 0);
    QCOMPARE(S->Game().CurMap().Solution, before.Solution);
    QCOMPARE(S->Game().CurMap().ID, before.ID);
    QCOMPARE(S->Document().Loaded().Stored(), example);
    QVERIFY(Chooser.Modes.isEmpty());
}

// An edited map takes the shortest solution as one more edit; saving keeps it.
void TestSession::solveEditedMap() {
    S->SetEditMode(true);
    Show(ExampleMap(3), TLoadedMap::Example(3));
    S->EditPress(0, 0, etCell); // a wall corner turns to floor: the same puzzle, now detached
    QCOMPARE(S->Document().Changed(), 1);
    QVERIFY(S->Game().CurMap().Solution.isEmpty());
    S->SolveMap();
    S->WaitForSearch();
    QCOMPARE(Messages.Texts(), QStringList{QStringLiteral("✅ Solution optimale : 12 coups.")});
    QCOMPARE(Messages.Shown[0].first, mtInformation);
    QCOMPARE(S->Document().Changed(), 2);
    const QString found = S->Game().CurMap().Solution;
    QCOMPARE(found.size(), 24);
    QVERIFY(S->CanSave());
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("maps")));
    Chooser.Answers = {QStringLiteral("maps/three.vrm")};
    QVERIFY(S->SaveMap(false));
    TPack read;
    QVERIFY(ReadMaps(osOpenBoth, read, QStringLiteral("maps/three.vrm"), Messages));
    QCOMPARE(read.Maps[0].Solution, found);
    // The solution solves the map: its playback ends as it should.
    TPlay play;
    play.SetMap(read.Maps[0]);
    play.ResetPlay(true);
    Messages.Shown.clear();
    QVERIFY(PlayStoredSolution(play, Messages));
}

// Oui to the offer runs the end-of-game offer's steps: a file chosen, written with the shortest
// solution, and the map keeps it; the example keeps its ID and is not edited.
void TestSession::solvedMapSavedOnOui() {
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("maps")));
    S->SetEditMode(true);
    Show(ExampleMap(3), TLoadedMap::Example(3));
    Messages.Answers = {mrYes};
    Chooser.Answers = {QStringLiteral("maps/best3.vrm")};
    S->SolveMap();
    S->WaitForSearch();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Chooser.Modes, QList<TOpenSaveType>{osSaveMap});
    TPack read;
    QVERIFY(ReadMaps(osOpenBoth, read, QStringLiteral("maps/best3.vrm"), Messages));
    QCOMPARE(read.Maps[0].Solution.size(), 24);
    QCOMPARE(read.Maps[0].ID, ExampleMap(3).ID);
    QCOMPARE(read.Maps[0].PawnPos, ExampleMap(3).PawnPos);
    QCOMPARE(S->Game().CurMap().Solution, read.Maps[0].Solution);
    QCOMPARE(S->Document().FileName(), QStringLiteral("maps/best3.vrm"));
    QCOMPARE(S->Document().Changed(), 0);
}

void TestSession::redoPlaysUndoneMoves_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("record"); // the moves played afterwards
    QTest::addColumn<QString>("undone"); // what Rétablir can still play, next first
    QTest::addColumn<TSmallPoint>("pawn");
    // L U R D push the pawn, u undo, r redo, p rewind (Rejouer), e edit mode and back,
    // m the map shown again, s the stored solution played to its end, k a redo taken back by
    // Annuler before it arrives; each runs the clock to rest.
    QTest::newRow("nothing undone") << "RDr"
                                    << "1R1D"
                                    << "" << TSmallPoint{9, 3};
    QTest::newRow("two undos, one redo") << "RDLuur"
                                         << "1R1D"
                                         << "1L" << TSmallPoint{9, 3};
    QTest::newRow("two undos, two redos") << "RDLuurr"
                                          << "1R1D1L"
                                          << "" << TSmallPoint{1, 3};
    QTest::newRow("redo past the end") << "RDuurrr"
                                       << "1R1D"
                                       << "" << TSmallPoint{9, 3};
    QTest::newRow("same move keeps the rest") << "RDLuuD"
                                              << "1R1D"
                                              << "1L" << TSmallPoint{9, 3};
    QTest::newRow("other move drops them") << "RDLuuL"
                                           << "1R1L"
                                           << "" << TSmallPoint{1, 1};
    QTest::newRow("blocked move keeps them") << "RDuuU"
                                             << ""
                                             << "1R1D" << TSmallPoint{1, 1};
    QTest::newRow("rewind, then redo") << "RDpr"
                                       << "1R"
                                       << "1D" << TSmallPoint{9, 1};
    QTest::newRow("undo then rewind") << "RDLupr"
                                      << "1R"
                                      << "1D1L" << TSmallPoint{9, 1};
    QTest::newRow("edit mode drops them") << "RDuer"
                                          << ""
                                          << "" << TSmallPoint{1, 1};
    QTest::newRow("another map drops them") << "RDumr"
                                            << ""
                                            << "" << TSmallPoint{1, 1};
    QTest::newRow("a playback drops them") << "RDusr"
                                           << "1R1D"
                                           << "" << TSmallPoint{9, 3};
    QTest::newRow("redo taken back") << "RDuuk"
                                     << ""
                                     << "1R1D" << TSmallPoint{1, 1};
}

void TestSession::redoPlaysUndoneMoves() {
    QFETCH(QString, script);
    QFETCH(QString, record);
    QFETCH(QString, undone);
    QFETCH(TSmallPoint, pawn);
    TMap map = MapFromRows(Room);
    map.Solution = QStringLiteral("1R1D");
    Show(map);
    for (const QChar c : script) {
        switch (c.unicode()) {
        case 'u':
            S->Undo();
            break;
        case 'r':
            S->Redo();
            break;
        case 'p':
            S->Replay();
            break;
        case 'e':
            S->EditPlayClick();
            S->EditPlayClick();
            break;
        case 'm':
            S->ShowMap(map);
            break;
        case 's':
            Messages.Answers = {mrYes};
            S->SolutionClick();
            break;
        case 'k':
            View.Slides = 0; // the next slide step does not arrive yet
            S->Redo();
            S->Tick();
            QVERIFY(S->Game().MoveInFlight());
            S->Undo();
            break;
        default:
            S->PushPawn(c);
        }
        RunClock();
    }
    QCOMPARE(S->Game().SolutionStack(), record);
    QCOMPARE(S->Game().MoveCount(), int(record.size() / 2));
    QCOMPARE(S->UndoneMoves(), undone);
    QCOMPARE(S->CanRedo(), !undone.isEmpty());
    QCOMPARE(S->Game().CurMap().PawnPos[0], pawn);
}

void TestSession::neighbourMaps_data() {
    QTest::addColumn<int>("shown"); // as the settings number it: example, 0 a file, -k pack map
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("after");
    QTest::newRow("example 1, next") << 1 << false << false << 1 << 2;
    QTest::newRow("example 1, previous") << 1 << false << false << -1 << 1;
    QTest::newRow("example 10, next") << 10 << false << false << 1 << 10;
    QTest::newRow("example 10, previous") << 10 << false << false << -1 << 9;
    QTest::newRow("pack map 1, next") << -1 << false << false << 1 << -2;
    QTest::newRow("pack map 1, previous") << -1 << false << false << -1 << -1;
    QTest::newRow("last pack map, next") << -3 << false << false << 1 << -3;
    QTest::newRow("last pack map, previous") << -3 << false << false << -1 << -2;
    QTest::newRow("a single file") << 0 << false << false << 1 << 0;
    QTest::newRow("edit mode") << 3 << true << false << 1 << 4;
    QTest::newRow("during a move") << 1 << false << true << 1 << 1;
}

void TestSession::neighbourMaps() {
    QFETCH(int, shown);
    QFETCH(bool, edit);
    QFETCH(bool, moving);
    QFETCH(int, step);
    QFETCH(int, after);
    TPack pack;
    pack.MapNb = 3;
    for (int i = 0; i < 3; ++i) pack.Maps[size_t(i)] = MapFromRows(Short);
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("packs")));
    QVERIFY(WritePackFile(QStringLiteral("packs/trois.vrp"), pack, Messages));
    QVERIFY(WriteMapFile(QStringLiteral("packs/one.vrm"), pack.Maps[0], nullptr, Messages));
    S->SetEditMode(edit);
    if (shown > 0)
        Show(ExampleMap(shown), TLoadedMap::Example(shown));
    else if (shown < 0)
        QVERIFY(S->LoadFile(QStringLiteral("packs/trois.vrp"), -shown));
    else
        QVERIFY(S->LoadFile(QStringLiteral("packs/one.vrm"), 1));
    if (moving) S->PushPawn(u'D');
    QCOMPARE(S->CanGoToMap(step), after != shown);
    S->GoToMap(step);
    QCOMPARE(S->Document().Loaded().Stored(), after);
    if (after > 0) QCOMPARE(S->Game().CurMap().ID, ExampleMap(after).ID);
    QCOMPARE(S->EditMode(), edit);
}

void TestSession::winsRecordedBeforeTheVerdict_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("progress"); // the line in [Progress] when the verdict shows
    QTest::newRow("the player's win") << "play" << QByteArray("00000000000101=7");
    QTest::newRow("a longer win keeps the best") << "longer" << QByteArray("00000000000101=5");
    QTest::newRow("a playback is no win") << "playback" << QByteArray();
    QTest::newRow("an edited map has no ID") << "edited" << QByteArray();
}

void TestSession::winsRecordedBeforeTheVerdict() {
    QFETCH(QString, how);
    QFETCH(QByteArray, progress);
    TFileWatchingMessenger watcher;
    TPlaySession s(watcher, Chooser);
    QFile ini(SettingsFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Mine]\nunknown=kept\n");
    if (how == "longer") ini.write("[Progress]\n00000000000101=5\n");
    ini.close();
    s.RestoreSettings(TSettings()); // example 1
    const QString moves = ExampleMap(1).Solution;
    if (how == "playback") {
        s.SolutionClick();
        for (int n = 0; n < 100000 && !s.IsIdle(); ++n) s.PauseRunning() ? s.PauseTick() : s.Tick();
    } else {
        if (how == "edited") {
            s.SetEditMode(true);
            s.EditPress(0, 0, etCell);
            s.EditPress(0, 0, etCell);
            s.SetEditMode(false);
            s.StartPlay();
        }
        for (const QChar dir : moves) {
            if (!dir.isLetter()) continue;
            s.PushPawn(dir);
            while (s.Sliding()) s.Tick();
        }
    }
    QCOMPARE(watcher.FileAtMessage.size(), 1); // the verdict, or the playback's end
    const QByteArray file = watcher.FileAtMessage[0];
    QVERIFY(file.contains("unknown=kept"));
    QCOMPARE(file.contains("[Progress]"), !progress.isEmpty());
    if (!progress.isEmpty()) QVERIFY(file.contains("\n" + progress + "\n"));
    QCOMPARE(s.MarkOf(ExampleMap(1)), progress.isEmpty() ? pgNone : pgOptimal);
}

void TestSession::optimaSoughtInTheBackground() {
    // Solved in 3 moves, the length of the stored solution, while Right alone solves it.
    TMap detour = MapFromRows({"###########", "#1.o#######", "#.#########"});
    detour.ID = QStringLiteral("00000000000199");
    detour.Solution = QStringLiteral("1D1U1R");
    QFile ini(SettingsFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Progress]\n00000000000199=3\n00000000000101=7\n[Optimum]\n00000000000101=7\n");
    ini.close();
    TPack pack = S->Document().Pack();
    pack.MapNb = 1;
    pack.Maps[0] = detour;
    S->SetPack(pack, S->Document().PackFileName());
    S->ReadProgress();
    QCOMPARE(S->MarkOf(detour), pgOptimal); // while the optimum is unknown
    QVERIFY(S->SeekingOptima());
    S->WaitForOptima();
    QCOMPARE(S->MarkOf(detour), pgSolved);
    QCOMPARE(S->TipOf(detour), QStringLiteral("Résolu en 3 coups (optimum : 1)"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray file = ini.readAll();
    ini.close();
    QVERIFY(file.contains("00000000000199=1"));
    QVERIFY(file.contains("00000000000101=7"));
    QCOMPARE(file.count("00000000000101="), 2); // example 1's optimum was known: not sought
    // Known now, it is not sought again.
    S->ReadProgress();
    QVERIFY(!S->SeekingOptima());
}

void TestSession::assistedGame() {
    // Pawn 1 goes right then down to its goal, the one solution; down first leads nowhere.
    TMap map = MapFromRows({"###########", "#1........#", "#.#######o#", "###########"});
    map.ID = QStringLiteral("00000000000505");
    Show(map, TLoadedMap::Example(1));
    QVERIFY(!S->Assisted());
    S->Hint();
    S->WaitForSearch();
    RunClock();
    QCOMPARE(S->Game().SolutionStack(), QStringLiteral("1R"));
    QVERIFY(S->Assisted());
    QCOMPARE(S->HintsPlayed(), 1);
    // Undone and played again by Rétablir: still assisted, and no new hint.
    S->Undo();
    RunClock();
    QVERIFY(S->Assisted());
    S->Redo();
    RunClock();
    QCOMPARE(S->Game().SolutionStack(), QStringLiteral("1R"));
    QCOMPARE(S->HintsPlayed(), 1);
    // Rejouer with the hinted move left to play again: still assisted.
    S->Replay();
    QVERIFY(S->Assisted());
    // The player goes another way: the hinted move can no longer be played again, and Rejouer
    // now starts a game of their own.
    S->PushPawn(u'D');
    RunClock();
    QVERIFY(S->Assisted()); // undoing the hint does not clear it
    S->Replay();
    QVERIFY(!S->Assisted());
    // A hint played again after an undo is one more hint.
    S->Hint();
    S->WaitForSearch();
    RunClock();
    S->Undo();
    RunClock();
    S->Hint();
    RunClock();
    QCOMPARE(S->HintsPlayed(), 2);
    // The verdict of a game won with them.
    Messages.Shown.clear();
    S->PushPawn(u'D');
    RunClock();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtInformation);
    QCOMPARE(Messages.Shown[0].second, QStringLiteral("🧭 Résolu en 2 coups avec 2 indices."));
    // Loading the map again starts a game of the player's own.
    Show(map, TLoadedMap::Example(1));
    QVERIFY(!S->Assisted());
    QCOMPARE(S->HintsPlayed(), 0);
}

void TestSession::ownWinAfterHints() {
    // Won with one hint in 2 moves, then by the player alone in 3: the own win replaces the
    // record and its mark; a later longer own win changes nothing.
    TMap map = MapFromRows({"###########", "#1........#", "#.#######o#", "###########"});
    map.ID = QStringLiteral("00000000000505");
    Show(map, TLoadedMap::Example(1));
    S->Hint();
    S->WaitForSearch();
    RunClock();
    S->PushPawn(u'D');
    RunClock();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(S->TipOf(map), QStringLiteral("Résolu en 2 coups avec des indices (optimum : 2)"));
    QCOMPARE(S->MarkOf(map), pgSolved);
    Show(map, TLoadedMap::Example(1));
    for (const QChar dir : QStringLiteral("RD")) {
        S->PushPawn(dir);
        RunClock();
    }
    QVERIFY(S->Game().IsSolved());
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtFlagQuestion); // judged: no stored solution, an offer
    QCOMPARE(S->TipOf(map), QStringLiteral("Résolu en 2 coups (optimum : 2)"));
    QCOMPARE(S->MarkOf(map), pgOptimal);
    QFile ini(SettingsFilePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("[Assisted]\n00000000000505"));
}

void TestSession::selectionRepaintsBothPawns_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"hint", "click", "space", "ctrl+arrow", "undo", "redo", "playback"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestSession::selectionRepaintsBothPawns() {
    // Whatever changes the selection asks for the repaint of the pawn that loses it, so it is
    // never left drawn selected, and of the pawn that gains it.
    QFETCH(QString, how);
    // Three pawns; pawn 3 goes right to its goal, pawns 1 and 2 down to theirs.
    TMap map =
        MapFromRows({"###########", "#1.2...3.o#", "#.........#", "#o.o......#", "###########"});
    map.Solution = QStringLiteral("3R1D2D");
    Show(map, TLoadedMap::Example(1));
    QCOMPARE(S->Game().PawnIndex(), 1);
    if (how == "undo" || how == "redo") {
        S->SelectNextPawn(); // pawn 2 moves, then pawn 1 is selected again
        S->PushPawn(u'D');
        RunClock();
        S->PressCell(1, 1); // pawn 1
        QCOMPARE(S->Game().PawnIndex(), 1);
    }
    if (how == "hint") {
        S->PushPawn(u'D'); // pawn 1 home: the hint moves another pawn
        RunClock();
    }
    const int before = S->Game().PawnIndex();
    View.Pawns.clear();
    if (how == "hint") {
        S->Hint();
        S->WaitForSearch();
        RunClock();
    } else if (how == "click") {
        S->PressCell(3, 1);
    } else if (how == "space") {
        QVERIFY(S->SelectNextPawn());
    } else if (how == "ctrl+arrow") {
        S->SelectPawnAlong(u'R');
    } else if (how == "undo") {
        S->Undo(); // takes back pawn 2's move: pawn 2 is selected
        RunClock();
    } else if (how == "redo") {
        S->Undo();
        RunClock();
        S->PressCell(1, 1);
        View.Pawns.clear();
        S->Redo(); // plays pawn 2's move again
        RunClock();
    } else if (how == "playback") {
        S->SolutionClick();
        RunClock();
    }
    const int after = S->Game().PawnIndex();
    QVERIFY2(after != before && after > 0,
             qPrintable(QStringLiteral("%1 → %2").arg(before).arg(after)));
    QVERIFY(View.Pawns.contains(before));
    QVERIFY(View.Pawns.contains(after));
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
