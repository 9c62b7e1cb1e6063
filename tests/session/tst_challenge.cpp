// Challenges in the play session, without a window: n and its level, the daily map and its
// history, codes typed by the player, the map being made cancelled, and a generated map kept
// across runs.
#include "rules/Challenge.h"
#include "session/BoardCommands.h"
#include "session/PlaySession.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/Settings.h"
#include "tests/ScriptedChooser.h"
#include "tests/TestSupport.h"

#include <QtTest>

namespace {

// Records what the session asks of its view: a count of map displays and, in order, each on/off of
// the search display.
class TRecordingView : public TSessionView {
public:
    int Shown = 0;
    QList<bool> Searches;
    void MapShown() override { ++Shown; }
    void SearchShown(bool On) override { Searches << On; }
};

// Reads the settings file as raw text for substring checks; an absent or unreadable file gives an
// empty string, so those checks fail instead of stopping the test.
QString FileText() {
    QFile f(SettingsFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Each test runs a fresh session in its own temporary game folder, so settings, progress and the
// daily history start empty.
class TestChallenge : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newChallengeOfTheLevelChosenLast();
    void generatedMapIsAMapOfItsOwn();
    void dailyWinGoesIntoTheHistory();
    void pastDailyCountsInProgressOnly();
    void refusedCodes_data();
    void refusedCodes();
    void codeAcceptedInEitherCase();
    void escapeLeavesTheGameAsItWas();
    void otherCommandCancelsThenActs();
    void unsavedEditsAskFirst();
    void keptAcrossRuns();
    void closedWhileMadeAgain();
    void savedAsAFile();
    void boardMenuOffersChallenges();

private:
    // Wins the map shown by playing its stored solution as the player's own moves, the last one
    // on the clock so that the verdict comes as after any move.
    void WinWithStoredSolution();
    // Drives the session's timers by hand instead of waiting: a running pause comes first, then a
    // slide, then an undo chain, and the loop ends at the first step where none runs; the bound
    // stops a timer that never ends from hanging the test.
    void RunClock();
    std::unique_ptr<QTemporaryDir> Dir;
    TMessageRecorder Messages;
    TScriptedChooser Chooser;
    TRecordingView View;
    // Held by pointer so that cleanup can destroy it before the game folder is cleared.
    std::unique_ptr<TPlaySession> S;
};

// The folder is set before the session is built, and the recorders and view are replaced so that
// answers or counts from an earlier test cannot leak in; the fixed seed keeps the drawn challenges
// the same from run to run.
void TestChallenge::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    SetGameDir(Dir->path());
    Messages = TMessageRecorder();
    Chooser = TScriptedChooser();
    View = TRecordingView();
    S = std::make_unique<TPlaySession>(Messages, Chooser);
    S->SetView(&View);
    S->SeedChallenges(12345);
    S->SetToday(QDate(2026, 12, 14)); // a Monday: the daily map is Facile
}

// The session goes first, while the temporary folder is still the game folder.
void TestChallenge::cleanup() {
    S.reset();
    SetGameDir(QString());
}

void TestChallenge::RunClock() {
    for (int n = 0; n < 100000; ++n) {
        if (S->PauseRunning())
            S->PauseTick();
        else if (S->Sliding())
            S->Tick();
        else if (S->UndoChainRunning())
            S->UndoTick();
        else
            break;
    }
}

// A solution is a string of pawn and direction pairs; for "1R1D" the loop plays only 1R at once,
// then presses pawn 1's cell to select it and pushes D, so the winning move goes through the slide
// and the clock as a player's move does.
void TestChallenge::WinWithStoredSolution() {
    const QString solution = S->Game().CurMap().Solution;
    QVERIFY(solution.size() >= 2);
    for (qsizetype i = 0; i + 2 < solution.size(); i += 2)
        QVERIFY(S->PlayAtOnce(CodeValue(solution[i]), solution[i + 1]) != moBlocked);
    const int pawn = CodeValue(solution[solution.size() - 2]);
    // Pawns are numbered from 1 in solutions, while positions are indexed from 0.
    const TSmallPoint at = S->Game().CurMap().PawnPos[size_t(pawn - 1)];
    S->PressCell(at.x, at.y);
    QCOMPARE(S->Game().PawnIndex(), pawn);
    S->PushPawn(solution.back());
    RunClock();
    QVERIFY(S->Game().IsSolved());
}

// Without a choice the level is Moyen, and n draws a new ID each time; a chosen level is written
// to the settings file, where a new session finds it without showing any message.
void TestChallenge::newChallengeOfTheLevelChosenLast() {
    QCOMPARE(S->ChallengeLevel(), clMoyen); // the first time
    S->NextChallenge();
    QCOMPARE(S->Searching(), TSearch::Generate);
    S->WaitForSearch();
    QVERIFY(S->Game().CurMap().Title.startsWith(QStringLiteral("Défi moyen M-")));
    const QString first = S->Game().CurMap().ID;
    S->NextChallenge(); // each n is a new code
    S->WaitForSearch();
    QVERIFY(S->Game().CurMap().ID != first);

    S->NewChallenge(clFacile);
    S->WaitForSearch();
    QVERIFY(S->Game().CurMap().Title.startsWith(QStringLiteral("Défi facile F-")));
    QVERIFY(FileText().contains(QStringLiteral("ChallengeLevel=Facile")));
    S->NextChallenge();
    S->WaitForSearch();
    QVERIFY(S->Game().CurMap().Title.startsWith(QStringLiteral("Défi facile F-")));

    TPlaySession next(Messages, Chooser);
    next.RestoreSettings(ReadSettings(SettingsFilePath()));
    QCOMPARE(next.ChallengeLevel(), clFacile);
    QVERIFY(Messages.Shown.isEmpty());
}

// A generated map counts as a loaded file with no file name, carries its challenge code and passes
// the map checks without a warning.
void TestChallenge::generatedMapIsAMapOfItsOwn() {
    S->ShowChallenge(LevelCode(clMoyen, 1));
    S->WaitForSearch();
    const TDocument& doc = S->Document();
    QVERIFY(doc.Loaded().IsFile());
    QVERIFY(doc.FileName().isEmpty());
    QVERIFY(doc.Challenge().has_value());
    QCOMPARE(doc.Challenge()->Text(), QStringLiteral("M-000001"));
    QCOMPARE(S->Game().CurMap().ID, ChallengeId(LevelCode(clMoyen, 1)));
    QCOMPARE(S->Caption(), QStringLiteral("Virelune  ●  Défi moyen M-000001"));
    QVERIFY(S->HasSolution());
    QVERIFY(S->HasInfo());
    QCOMPARE(View.Shown, 1);                           // its information opens
    QCOMPARE(S->ShownInfo(), S->Game().CurMap().Info); // no daily line on a level's map
    QVERIFY(!S->EditMode());
    QVERIFY(Messages.Shown.isEmpty()); // it passes the checks of a map of its own
    // A win counts in the progress per map, by its ID.
    WinWithStoredSolution();
    // Each move takes two characters of the solution, so the move count is half its length.
    const int moves = int(S->Game().CurMap().Solution.size() / 2);
    // The map's line must come straight after the Progress header, and no daily history is written
    // for a level's map.
    QVERIFY(FileText().contains(QStringLiteral("[Progress]\n") + S->Game().CurMap().ID + u'=' +
                                QString::number(moves)));
    QVERIFY(!FileText().contains(QStringLiteral("[Daily]")));
}

// Today's code is J followed by year, month and day; the count of daily wins is added only to the
// information shown, never to the map.
void TestChallenge::dailyWinGoesIntoTheHistory() {
    S->DailyChallenge();
    S->WaitForSearch();
    const TMap& map = S->Game().CurMap();
    QCOMPARE(map.Title, QStringLiteral("Défi du jour du 14 décembre 2026"));
    QCOMPARE(S->Document().Challenge()->Text(), QStringLiteral("J-20261214"));
    const QString line0 = QStringLiteral("Défis du jour résolus : 0 (série : 0 jour)");
    QCOMPARE(S->ShownInfo(), map.Info + QStringLiteral("\r\n") + line0);
    QVERIFY(!map.Info.contains(QStringLiteral("Défis du jour"))); // shown, not stored

    // Yesterday was solved already: the series runs on.
    QFile f(SettingsFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two earlier wins, one of them the day before today: 2 solved and a series of 1, since today
    // is not won yet.
    f.write("[Daily]\n2026-12-13=30\n2026-12-01=12\n");
    f.close();
    S->ReadProgress();
    QVERIFY(S->ShownInfo().endsWith(QStringLiteral("Défis du jour résolus : 2 (série : 1 jour)")));

    // After today's win: 3 solved, and the 13th and 14th form a series of 2, while the 1st stands
    // apart.
    WinWithStoredSolution();
    const int moves = S->Game().MoveCount();
    const QString text = FileText();
    QVERIFY(text.contains(QStringLiteral("2026-12-14=%1").arg(moves)));
    QVERIFY(text.contains(QStringLiteral("2026-12-13=30")));
    QVERIFY(text.contains(map.ID + u'=' + QString::number(moves)));
    QVERIFY(S->ShownInfo().endsWith(QStringLiteral("Défis du jour résolus : 3 (série : 2 jours)")));
    // No lock file is left beside the settings once the win is written.
    QVERIFY(QFileInfo::exists(SettingsLockPath(SettingsFilePath())) == false);
}

// A daily map from an earlier day, typed in lower case, counts only in the per-map progress; the
// daily history is not written.
void TestChallenge::pastDailyCountsInProgressOnly() {
    S->SetToday(QDate(2026, 12, 15));
    QVERIFY(S->ChallengeByCode(QStringLiteral("j-20261214")));
    S->WaitForSearch();
    QCOMPARE(S->Game().CurMap().Title, QStringLiteral("Défi du jour du 14 décembre 2026"));
    WinWithStoredSolution();
    const QString text = FileText();
    QVERIFY(!text.contains(QStringLiteral("[Daily]")));
    QVERIFY(text.contains(S->Game().CurMap().ID + u'='));
}

// Daily codes for tomorrow or later are refused as not yet available, while malformed codes get
// the invalid text.
void TestChallenge::refusedCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("error");
    const QString invalid = QStringLiteral("⛔ Ce code de défi n'est pas valide.");
    const QString notYet = QStringLiteral("⛔ Ce défi du jour n'est pas encore disponible.");
    QTest::newRow("empty") << QString() << invalid;
    QTest::newRow("letter") << QStringLiteral("X-123456") << invalid;
    QTest::newRow("short") << QStringLiteral("F-12345") << invalid;
    QTest::newRow("U") << QStringLiteral("F-12345U") << invalid;
    QTest::newRow("no day") << QStringLiteral("J-20261301") << invalid;
    QTest::newRow("tomorrow") << QStringLiteral("J-20261215") << notYet;
    QTest::newRow("next year") << QStringLiteral("j-20270101") << notYet;
}

// A map is shown first, so the test can check that a refused code starts no search, shows exactly
// one error and leaves that map in place.
void TestChallenge::refusedCodes() {
    QFETCH(QString, code);
    QFETCH(QString, error);
    S->ChooseMap(3);
    const QString id = S->Game().CurMap().ID;
    QVERIFY(!S->ChallengeByCode(code));
    QCOMPARE(S->Searching(), TSearch::None);
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtError);
    QCOMPARE(Messages.Shown[0].second, error);
    QCOMPARE(S->Game().CurMap().ID, id);
}

// Codes are trimmed and upper-cased before use; today's daily code is accepted.
void TestChallenge::codeAcceptedInEitherCase() {
    QVERIFY(S->ChallengeByCode(QStringLiteral("  d-00000a ")));
    S->WaitForSearch();
    QCOMPARE(S->Document().Challenge()->Text(), QStringLiteral("D-00000A"));
    QVERIFY(S->Game().CurMap().Title.startsWith(QStringLiteral("Défi difficile D-00000A")));
    QVERIFY(S->ChallengeByCode(QStringLiteral("J-20261214"))); // today's is available
    S->WaitForSearch();
    QCOMPARE(S->Document().Challenge()->Text(), QStringLiteral("J-20261214"));
}

// Escape during generation: the search display turns on once the think delay has passed and off
// again when the search is stopped.
void TestChallenge::escapeLeavesTheGameAsItWas() {
    S->ChooseMap(2);
    S->PushPawn(u'U');
    RunClock();
    const TPlay before = S->Game();
    S->ShowChallenge(LevelCode(clExpert, 77));
    QVERIFY(S->Generating());
    S->ThinkTick(); // the think delay has passed: the board shows it
    QCOMPARE(View.Searches, QList<bool>{true});
    QVERIFY(S->StopSearch());
    QVERIFY(!S->Generating());
    QCOMPARE(View.Searches, (QList<bool>{true, false}));
    // Letting the stopped search and any queued events finish shows that no late result replaces
    // the example, its moves or its pawn positions.
    S->WaitForSearch();
    QCoreApplication::processEvents();
    QCOMPARE(S->Document().Loaded(), TLoadedMap::Example(2));
    QVERIFY(!S->Document().Challenge());
    QCOMPARE(S->Game().CurMap().ID, before.CurMap().ID);
    QCOMPARE(S->Game().SolutionStack(), before.SolutionStack());
    QCOMPARE(S->Game().CurMap().PawnPos, before.CurMap().PawnPos);
    QVERIFY(Messages.Shown.isEmpty());
}

void TestChallenge::otherCommandCancelsThenActs() {
    S->ChooseMap(2);
    S->PushPawn(u'U');
    RunClock();
    QCOMPARE(S->Game().MoveCount(), 1);
    S->ShowChallenge(LevelCode(clExpert, 78));
    QVERIFY(S->Generating());
    // Undo cancels the map being made and then still acts on the game shown.
    S->Undo();
    S->FinishUndo();
    QVERIFY(!S->Generating());
    QCOMPARE(S->Game().MoveCount(), 0); // the undo acted
    // Time and events are given for any late result, which must not load the generated map.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    QCOMPARE(S->Document().Loaded(), TLoadedMap::Example(2));
    // A hint asked while a map is being made is searched at once.
    S->ShowChallenge(LevelCode(clExpert, 79));
    S->Hint();
    QCOMPARE(S->Searching(), TSearch::Hint);
}

// SetChanged marks unsaved edits: Cancel keeps them and starts nothing, while No drops them, so
// the daily map is made and nothing is left marked as changed.
void TestChallenge::unsavedEditsAskFirst() {
    S->ChooseMap(1);
    S->SetChanged(3);
    Messages.Answers = {mrCancel};
    S->NextChallenge();
    QCOMPARE(Messages.Shown.size(), 1);
    QCOMPARE(Messages.Shown[0].first, mtQuestion);
    QVERIFY(!S->Generating());
    Messages.Answers = {mrNo};
    S->DailyChallenge();
    QVERIFY(S->Generating());
    S->WaitForSearch();
    QVERIFY(S->Document().Challenge().has_value());
    QCOMPARE(S->Document().Changed(), 0);
}

// A generated map is stored by its code with LoadedMap 0; a new session makes it again and replays
// the two saved moves to the same pawn positions.
void TestChallenge::keptAcrossRuns() {
    S->ShowChallenge(LevelCode(clMoyen, 5));
    S->WaitForSearch();
    const QString id = S->Game().CurMap().ID;
    const QString solution = S->Game().CurMap().Solution;
    QVERIFY(S->PlayAtOnce(CodeValue(solution[0]), solution[1]) != moBlocked);
    QVERIFY(S->PlayAtOnce(CodeValue(solution[2]), solution[3]) != moBlocked);
    const TPawnArray where = S->Game().CurMap().PawnPos;
    QVERIFY(S->WriteSettingsAtClose(TSettings()));
    const QString text = FileText();
    QVERIFY(text.contains(QStringLiteral("Challenge=M-000005")));
    QVERIFY(text.contains(QStringLiteral("LoadedMap=0")));

    TRecordingView view;
    TPlaySession next(Messages, Chooser);
    next.SetView(&view);
    next.RestoreSettings(ReadSettings(SettingsFilePath()));
    QCOMPARE(next.Searching(), TSearch::Generate);
    next.WaitForSearch();
    QCOMPARE(next.Game().CurMap().ID, id);
    QCOMPARE(next.Document().Challenge()->Text(), QStringLiteral("M-000005"));
    QCOMPARE(next.Game().MoveCount(), 2);
    QCOMPARE(next.Game().CurMap().PawnPos, where);
    QVERIFY(Messages.Shown.isEmpty());

    // Another map shown: the code goes from the file at the next close.
    next.ChooseMap(4);
    QVERIFY(next.WriteSettingsAtClose(TSettings()));
    const TSettings after = ReadSettings(SettingsFilePath());
    // Showing example 4 removes the code from the settings.
    QVERIFY(after.Challenge.isEmpty());
    QCOMPARE(after.LoadedMap, 4);
}

// Closing, or pressing Escape, before the regenerated map is back must leave the stored code and
// game as they were.
void TestChallenge::closedWhileMadeAgain() {
    S->ShowChallenge(LevelCode(clMoyen, 6));
    S->WaitForSearch();
    const QString solution = S->Game().CurMap().Solution;
    QVERIFY(S->PlayAtOnce(CodeValue(solution[0]), solution[1]) != moBlocked);
    QVERIFY(S->WriteSettingsAtClose(TSettings()));
    const QString stack = S->Game().SolutionStack();

    // Closed again before the map came back: neither it nor its game is lost.
    {
        TPlaySession quick(Messages, Chooser);
        quick.RestoreSettings(ReadSettings(SettingsFilePath()));
        // Restoring starts the generation again, so this session closes while it is still running.
        QVERIFY(quick.Generating());
        QVERIFY(quick.CloseQuery());
        QVERIFY(quick.WriteSettingsAtClose(TSettings()));
    }
    const TSettings kept = ReadSettings(SettingsFilePath());
    QCOMPARE(kept.Challenge, QStringLiteral("M-000006"));
    QCOMPARE(kept.LoadedMap, 0);
    QCOMPARE(kept.Game.SolutionStack, stack);
    QCOMPARE(kept.Game.MoveCount, 1);

    // Stopped by Escape while made again at start: kept the same way for the next start.
    {
        TPlaySession stopped(Messages, Chooser);
        stopped.RestoreSettings(ReadSettings(SettingsFilePath()));
        QVERIFY(stopped.Generating());
        QVERIFY(stopped.StopSearch());
        QVERIFY(!stopped.Generating());
        QVERIFY(stopped.WriteSettingsAtClose(TSettings()));
    }
    const TSettings again = ReadSettings(SettingsFilePath());
    QCOMPARE(again.Challenge, QStringLiteral("M-000006"));
    QCOMPARE(again.Game.SolutionStack, stack);
    QVERIFY(Messages.Shown.isEmpty());
}

// Saving a generated map in edit mode makes it an ordinary file: the code leaves the document and
// the settings, the file name takes its place, and the solution is kept.
void TestChallenge::savedAsAFile() {
    S->ShowChallenge(LevelCode(clFacile, 9));
    S->WaitForSearch();
    const TMap generated = S->Game().CurMap();
    S->SetEditMode(true);
    Chooser.Answers = {QStringLiteral("Mes défis/F-000009.vrm")};
    Chooser.Title = generated.Title;
    Chooser.Info = generated.Info;
    // The scripted answer is a path inside this folder, which must exist before the save.
    QVERIFY(QDir(Dir->path()).mkpath(QStringLiteral("Mes défis")));
    QVERIFY(S->SaveMap(true));
    QVERIFY(!S->Document().Challenge());
    QCOMPARE(S->Document().FileName(), QStringLiteral("Mes défis/F-000009.vrm"));
    QCOMPARE(S->Game().CurMap().Solution, generated.Solution);
    TSettings out;
    S->FillSettings(out);
    QVERIFY(out.Challenge.isEmpty());
    QCOMPARE(out.FileName, QStringLiteral("Mes défis/F-000009.vrm"));
    // In edit mode the challenge commands do nothing.
    S->NextChallenge();
    QVERIFY(!S->Generating());
}

// The last three menu items are the level submenu, the daily map with key j, and entry by code.
void TestChallenge::boardMenuOffersChallenges() {
    S->ChooseMap(1);
    const auto items = BoardMenuItems(*S, false);
    QVERIFY(items.size() >= 3);
    const TBoardMenuItem& sub = items[items.size() - 3];
    QCOMPARE(sub.Text, QStringLiteral("Nouveau défi"));
    QCOMPARE(sub.Items.size(), size_t(4));
    QStringList levels, keys;
    for (const TBoardMenuItem& i : sub.Items) {
        levels << i.Text;
        keys << i.Key;
    }
    QCOMPARE(levels, (QStringList{"Facile", "Moyen", "Difficile", "Expert"}));
    QCOMPARE(keys, (QStringList{"", "n", "", ""})); // n makes the level chosen last
    QCOMPARE(items[items.size() - 2].Text, QStringLiteral("Défi du jour"));
    QCOMPARE(items[items.size() - 2].Key, QStringLiteral("j"));
    QCOMPARE(items.back().Text, QStringLiteral("Défi par code…"));
    // Choosing Expert from the submenu sets that level and starts generating at once.
    QVERIFY(RunBoardCommand(*S, sub.Items[3].Command));
    QVERIFY(S->Generating());
    QCOMPARE(S->ChallengeLevel(), clExpert);
    QVERIFY(!RunBoardCommand(*S, items.back().Command)); // the window's dialog asks the code
    // Stops the Expert generation started above.
    QVERIFY(S->StopSearch());
}

QTEST_GUILESS_MAIN(TestChallenge)
#include "tst_challenge.moc"
