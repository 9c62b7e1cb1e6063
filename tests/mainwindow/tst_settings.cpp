// The settings as the window uses them: where it opens, the speed and mode it starts in, the map
// it shows again and the game it restores; what it writes when it closes.
#include "platform/RoundButton.h"
#include "storage/Examples.h"
#include "storage/SavedGame.h"
#include "storage/Settings.h"
#include "tests/mainwindow/DocumentFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>

namespace {
// The first Moves moves of example 2's solution, played on a game of its own.
TSavedGame Example2Game(int Moves) {
    TPlay p;
    p.SetMap(ExampleMap(2));
    p.ResetPlay(true);
    const QString solution = ExampleMap(2).Solution;
    // The solution string holds two characters per move, a pawn code read through CodeValue and
    // then a direction, so move i uses characters 2i and 2i+1; Moves must not exceed half the
    // solution's length.
    for (int i = 0; i < Moves; ++i) p.PlayMove(CodeValue(solution[2 * i]), solution[2 * i + 1]);
    return SavedGameOf(p);
}

// Builds a [Play] section in the key=value form of the settings file from a saved game, so a test
// can plant a game, whole or altered, before a start.
QString PlayLines(const TSavedGame& G) {
    // The last arg call takes four strings at once and fills the four lowest placeholders still
    // left, %4 to %7, in that order.
    return QStringLiteral(
               "[Play]\nMoveCount=%1\nID=%2\nPawnIndex=%3\nPawnPos=%4\nPawnMoveStack=%5\n"
               "SolutionStack=%6\nDoorStateStack=%7\n")
        .arg(G.MoveCount)
        .arg(G.ID)
        .arg(G.PawnIndex)
        .arg(G.PawnPos, G.PawnMoveStack, G.SolutionStack, G.DoorStateStack);
}

// Replaces the whole settings file with Text before a start; Truncate drops anything longer left
// from an earlier write.
void WriteIni(const QString& Text) {
    QFile f(SettingsFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text.toUtf8());
}

// Reads back what the window wrote when it closed, so single keys can be checked.
TIniStore ReadIni() {
    TIniStore ini;
    ini.Load(SettingsFilePath());
    return ini;
}
} // namespace

// Each slot runs between init and cleanup, so every test starts from a fresh folder and ends with
// the fixture finished.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStart();
    void gameOfFourMovesComesBack();
    void packMapComesBackWithItsGame();
    void writtenMap_data();
    void writtenMap();
    void editModeKeepsNoGame();
    void hostileValues_data();
    void hostileValues();
    void placement_data();
    void placement();
    void maximized();
    void writeFailureStillCloses();
    void challengeStoppedAtStartIsKept();

private:
    TDocumentFixture F;
};

// firstStart relies on this leaving no settings file in place.
void TestSettings::init() {
    F.MakeFolder();
}

void TestSettings::cleanup() {
    F.Finish();
}

// With no settings file the window opens on the stored map 1, in play mode, with the speed slider
// at 2 and no message shown.
void TestSettings::firstStart() {
    QVERIFY(!QFile::exists(SettingsFilePath()));
    F.Start();
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 1);
    QVERIFY(!F.W->Session().EditMode());
    QCOMPARE(Child<QSlider>(F.W, "tbSpeed")->value(), 2);
    QCOMPARE(F.W->windowTitle(), QStringLiteral("Virelune  \u25CF  Exemple 1"));
    // Half the screen's width, and never below 640 by 512.
    const QSize screen = F.W->screen()->size();
    // For example, a 1920-wide screen gives 960, while a 1024-wide one gives 512, which is raised
    // to 640.
    QCOMPARE(F.W->width(), std::max(640, screen.width() / 2));
    QVERIFY(F.W->height() >= 512);
    QVERIFY(F.Messages.Shown.isEmpty());
}

void TestSettings::gameOfFourMovesComesBack() {
    F.Start();
    // The second item of the load menu is example 2; the file later stores it as LoadedMap 2.
    Child<QMenu>(F.W, "pmLoad")->actions().at(1)->trigger();
    const QString solution = ExampleMap(2).Solution;
    // Each of the four moves must end without solving the map; a solved map would end the game
    // being saved.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(F.W->Session().PlayAtOnce(CodeValue(solution[2 * i]), solution[2 * i + 1]),
                 moEnded);
    // Taken before the close, these are what the restored game must match: the positions after
    // four moves, the positions at the start and the selected pawn.
    const TPawnArray played = F.W->Session().Game().CurMap().PawnPos;
    const TPawnArray start = F.W->Session().Game().PawnPosSave();
    const int selected = F.W->Session().Game().PawnIndex();
    QVERIFY(F.Close());

    const TIniStore ini = ReadIni();
    QCOMPARE(ini.ReadString("Map", "LoadedMap", ""), QStringLiteral("2"));
    QCOMPARE(ini.ReadString("Play", "MoveCount", ""), QStringLiteral("4"));
    QCOMPARE(ini.ReadString("Play", "ID", ""), ExampleMap(2).ID);
    // The stack keeps two characters per move, so four moves are the first 8 characters of the
    // solution.
    QCOMPARE(ini.ReadString("Play", "SolutionStack", ""), solution.left(8));
    QCOMPARE(ini.ReadString("Param", "EditMode", ""), QStringLiteral("0"));

    F.Start();
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 2);
    QCOMPARE(F.W->Session().Game().MoveCount(), 4);
    // The counter shows the move count padded to three digits.
    QCOMPARE(Child<QLabel>(F.W, "lbCount")->text(), QStringLiteral("004"));
    QVERIFY(F.W->Session().Game().CurMap().PawnPos == played);
    QCOMPARE(F.W->Session().Game().PawnIndex(), selected);
    QVERIFY(Child<TRoundButton>(F.W, "btUndo")->isEnabled());
    QVERIFY(Child<TRoundButton>(F.W, "btReplay")->isEnabled());
    // Undoing all four moves must lead back to the start positions, so the restored record is
    // complete and not just the final position.
    for (int i = 0; i < 4; ++i) F.W->Session().UndoAtOnce();
    QCOMPARE(F.W->Session().Game().MoveCount(), 0);
    QVERIFY(F.W->Session().Game().CurMap().PawnPos == start);
    QVERIFY(F.W->Session().Game().PawnMoveStack().empty());
    QVERIFY(!Child<TRoundButton>(F.W, "btUndo")->isEnabled());
    QVERIFY(!F.W->Session().UndoAtOnce()); // never past the start
    QCOMPARE(F.W->Session().Game().MoveCount(), 0);
}

void TestSettings::packMapComesBackWithItsGame() {
    F.Start();
    // The third map of the pack; the file stores a pack map as its negated index with the pack's
    // file name beside it.
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("packs/three.vrp"), 3));
    // One move solves this map, yet the game is still written and restored with its single move.
    QCOMPARE(F.W->Session().PlayAtOnce(1, u'R'), moSolved);
    QVERIFY(F.Close());
    const TIniStore ini = ReadIni();
    QCOMPARE(ini.ReadString("Map", "LoadedMap", ""), QStringLiteral("-3"));
    QCOMPARE(ini.ReadString("Map", "FileName", ""), QStringLiteral("packs/three.vrp"));

    F.Start();
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), -3);
    QCOMPARE(F.W->Session().Document().PackFileName(), QStringLiteral("packs/three.vrp"));
    QCOMPARE(Child<QMenu>(F.W, "pmPack")->actions().size(), 3);
    // The third item of the pack menu is checked, the one for the restored map.
    QVERIFY(Child<QMenu>(F.W, "pmPack")->actions().at(2)->isChecked());
    QVERIFY(Child<TRoundButton>(F.W, "btPackPopup")->isEnabled());
    QCOMPARE(F.W->windowTitle(), QStringLiteral("Virelune  \u25CF  Trois cartes  \u25CF  Third"));
    QCOMPARE(F.W->Session().Game().MoveCount(), 1);
    QCOMPARE(F.W->Session().Game().CurMap().PawnPos[0].x, std::int16_t(9));
}

void TestSettings::writtenMap_data() {
    // Each row loads a map, optionally edits it, and gives the LoadedMap and FileName the close
    // must write.
    QTest::addColumn<QString>("file"); // empty: example `index`
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("loadedMap");
    QTest::addColumn<bool>("hasFileName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("example") << "" << 3 << false << "3" << false << "";
    // An edited map whose change is not saved is written as LoadedMap 1 with a FileName key that
    // is present but empty.
    QTest::newRow("new map never saved") << "" << 3 << true << "1" << true << "";
    QTest::newRow("map file") << "maps/titled.vrm" << 1 << false << "0" << true
                              << "maps/titled.vrm";
    QTest::newRow("pack map") << "packs/three.vrp" << 2 << false << "-2" << true
                              << "packs/three.vrp";
    // Editing a pack map cuts it loose from the pack: it is written like a new map, with no pack
    // name and no negative index.
    QTest::newRow("pack map detached by an edit")
        << "packs/three.vrp" << 2 << true << "1" << true << "";
}

void TestSettings::writtenMap() {
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(bool, edit);
    F.Start();
    if (file.isEmpty())
        F.W->mnLoadClick(index);
    else
        QVERIFY(F.W->Session().LoadFile(file, index));
    if (edit) {
        F.W->ToggleEditMode();
        // Marks the board as changed, so the close meets an unsaved map.
        F.W->Session().SetChanged(1);
        // The recorded answer No for the close, so the edited map is not saved.
        F.Messages.Answers = {mrNo};
    }
    QVERIFY(F.Close());
    const TIniStore ini = ReadIni();
    // The default "?" tells a missing LoadedMap apart from any value that was written.
    QTEST(ini.ReadString("Map", "LoadedMap", "?"), "loadedMap");
    // HasKey separates a FileName written empty from one never written, which ReadString alone
    // would both return as "".
    QTEST(ini.HasKey("Map", "FileName"), "hasFileName");
    QTEST(ini.ReadString("Map", "FileName", ""), "fileName");
}

void TestSettings::editModeKeepsNoGame() {
    F.Start();
    F.W->mnLoadClick(2);
    QCOMPARE(F.W->Session().PlayAtOnce(2, u'R'), moEnded);
    F.W->ToggleEditMode();
    QVERIFY(F.Close());
    // The raw text is checked too, not only the parsed keys.
    const QByteArray text = F.FileText(QFileInfo(SettingsFilePath()).fileName());
    QVERIFY(text.contains("EditMode=1"));
    const TIniStore ini = ReadIni();
    // Although a move was played before edit mode was entered, no game keys are written.
    QVERIFY(!ini.HasKey("Play", "ID"));
    QVERIFY(!ini.HasKey("Play", "PawnMoveStack"));

    // A game left from an earlier run is not taken in edit mode either.
    WriteIni(QStringLiteral("[Param]\nEditMode=1\n[Map]\nLoadedMap=2\n") +
             PlayLines(Example2Game(4)));
    F.Start();
    QVERIFY(F.W->Session().EditMode());
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 2);
    // The map named in the file is loaded, but the game stored with it is not replayed.
    QCOMPARE(F.W->Session().Game().MoveCount(), 0);
}

void TestSettings::hostileValues_data() {
    // Every row is a settings text and what the start must end with: map, speed, move count,
    // selected pawn, and whether any message was shown.
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("loadedMap");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("moveCount");
    QTest::addColumn<int>("pawnIndex");
    QTest::addColumn<bool>("messages");
    const TSavedGame good = Example2Game(4);
    const QString onExample2 = QStringLiteral("[Map]\nLoadedMap=2\n");
    // Values that do not parse fall back to the defaults: map 1, speed 2, no moves, pawn 1.
    QTest::newRow("garbage numbers") << "[Param]\nSpeed=zz\nEditMode=maybe\n[Map]\nLoadedMap=x1\n"
                                     << 1 << 2 << 0 << 1 << false;
    // A speed of 99 comes out as 4, not as the default 2.
    QTest::newRow("speed out of range") << "[Param]\nSpeed=99\n" << 1 << 4 << 0 << 1 << false;
    QTest::newRow("no such example") << "[Map]\nLoadedMap=99\n" << 1 << 2 << 0 << 1 << false;
    // The lowest int has no positive counterpart in an int, yet it must fall back like any other
    // bad index.
    QTest::newRow("lowest integer") << "[Map]\nLoadedMap=-2147483648\nFileName=packs/three.vrp\n"
                                    << 1 << 2 << 0 << 1 << false;
    // Index 5 of a pack holding three maps.
    QTest::newRow("beyond the pack") << "[Map]\nLoadedMap=-5\nFileName=packs/three.vrp\n"
                                     << 1 << 2 << 0 << 1 << false;
    QTest::newRow("file gone") << "[Map]\nLoadedMap=0\nFileName=maps/gone.vrm\n"
                               << 1 << 2 << 0 << 1 << false;
    // A relative name that climbs out of the game folder is refused, as is an absolute one below.
    QTest::newRow("file outside the folder") << "[Map]\nLoadedMap=0\nFileName=../maps/titled.vrm\n"
                                             << 1 << 2 << 0 << 1 << false;
    QTest::newRow("absolute file name") << "[Map]\nLoadedMap=0\nFileName=$ABS\n"
                                        << 1 << 2 << 0 << 1 << false;
    // The only row that shows a message: the file exists but cannot be read as a map.
    QTest::newRow("unreadable file") << "[Map]\nLoadedMap=0\nFileName=maps/bad.vrm\n"
                                     << 1 << 2 << 0 << 1 << true;
    QTest::newRow("good game") << onExample2 + PlayLines(good) << 2 << 2 << 4 << good.PawnIndex
                               << false;
    // Each altered game below starts from the good one and changes one field.
    TSavedGame g = good;
    g.PawnPos = QStringLiteral("zz~~");
    QTest::newRow("pawns off the board") << onExample2 + PlayLines(g) << 2 << 2 << 0 << 1 << false;
    g = good;
    // Claims five moves while the record holds four, so the whole game is dropped.
    g.MoveCount = 5;
    QTest::newRow("count beyond the record")
        << onExample2 + PlayLines(g) << 2 << 2 << 0 << 1 << false;
    g = good;
    g.PawnMoveStack.chop(3);
    QTest::newRow("record cut short") << onExample2 + PlayLines(g) << 2 << 2 << 0 << 1 << false;
    g = good;
    // An unknown pawn index keeps the four moves and selects pawn 1 instead.
    g.PawnIndex = 9;
    QTest::newRow("no such pawn") << onExample2 + PlayLines(g) << 2 << 2 << 4 << 1 << false;
    // The game recorded on example 2 is not taken on map 3.
    QTest::newRow("game of another map")
        << "[Map]\nLoadedMap=3\n" + PlayLines(good) << 3 << 2 << 0 << 1 << false;
}

void TestSettings::hostileValues() {
    QFETCH(QString, ini);
    // A file with a header line but no map after it, for the unreadable-file row.
    QFile bad(GamePath(QStringLiteral("maps/bad.vrm")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("VRM1-\r\nnot a map at all\r\n");
    bad.close();
    // $ABS becomes the absolute path of a map that does exist, so only the absolute form causes
    // the refusal.
    WriteIni(ini.replace(QStringLiteral("$ABS"), GamePath(QStringLiteral("maps/titled.vrm"))));
    F.Start();
    QTEST(F.W->Session().Document().Loaded().Stored(), "loadedMap");
    QTEST(Child<QSlider>(F.W, "tbSpeed")->value(), "speed");
    QTEST(F.W->Session().Game().MoveCount(), "moveCount");
    QTEST(F.W->Session().Game().PawnIndex(), "pawnIndex");
    QTEST(!F.Messages.Shown.isEmpty(), "messages");
    // No row ends in edit mode, including EditMode=maybe.
    QVERIFY(!F.W->Session().EditMode());
    // Whatever was or was not restored, every pawn must stand on the board.
    for (int i = 0; i < F.W->Session().Game().CurMap().PawnNb; ++i) {
        const TSmallPoint p = F.W->Session().Game().CurMap().PawnPos[size_t(i)];
        QVERIFY(p.x >= 0 && p.x < BoardCols && p.y >= 0 && p.y < BoardRows);
    }
}

void TestSettings::placement_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("as stored") << "[Window]\nWidth=700\nHeight=600\nLeft=10\nTop=20\n"
                               << QRect(10, 20, 700, 600);
    // A height of 400 is below 512, and the window opens at 640 by 512, the stored width of 800
    // not kept.
    QTest::newRow("too small") << "[Window]\nWidth=800\nHeight=400\nLeft=30\nTop=40\n"
                               << QRect(30, 40, 640, 512);
}

void TestSettings::placement() {
    QFETCH(QString, ini);
    WriteIni(ini);
    F.Start();
    QTEST(F.W->geometry(), "rect");
    // The close writes the geometry at that moment, not the one read at the start.
    F.W->setGeometry(50, 60, 720, 540);
    QVERIFY(F.Close());
    const TIniStore stored = ReadIni();
    QCOMPARE(stored.ReadInteger("Window", "Width", 0), 720);
    QCOMPARE(stored.ReadInteger("Window", "Height", 0), 540);
    QCOMPARE(stored.ReadInteger("Window", "Left", 0), 50);
    QCOMPARE(stored.ReadInteger("Window", "Top", 0), 60);
}

void TestSettings::maximized() {
    WriteIni(QStringLiteral("[Window]\nWidth=700\nHeight=600\nLeft=10\nTop=20\n"));
    F.Start();
    F.W->setWindowState(Qt::WindowMaximized);
    // The window system applies the maximized state later, so the check retries until it holds.
    QTRY_VERIFY(F.W->isMaximized());
    QVERIFY(F.Close());
    const TIniStore ini = ReadIni();
    // Width -1 marks a maximized window, while the other keys keep the placement stored before it
    // was maximized.
    QCOMPARE(ini.ReadInteger("Window", "Width", 0), -1);
    QCOMPARE(ini.ReadInteger("Window", "Height", 0), 600);
    QCOMPARE(ini.ReadInteger("Window", "Left", 0), 10);
    QCOMPARE(ini.ReadInteger("Window", "Top", 0), 20);
    F.Start();
    QVERIFY(F.W->windowState() & Qt::WindowMaximized);
}

void TestSettings::writeFailureStillCloses() {
    // A folder with the settings file's name makes writing the file fail.
    QVERIFY(QDir().mkpath(SettingsFilePath())); // a folder where the file should be
    F.Start();
    QVERIFY(F.Close());
    // The close still succeeds and shows exactly one error message.
    QCOMPARE(F.Messages.Shown.size(), 1);
    QCOMPARE(F.Messages.Shown.first().first, mtError);
    const QString head =
        QStringLiteral("Erreur lors de l'écriture du fichier\r\n") + SettingsFilePath() + "\r\n";
    QVERIFY2(F.Messages.Shown.first().second.startsWith(head),
             qPrintable(F.Messages.Shown.first().second));
    // The message must carry more after the file name than the header alone.
    QVERIFY(F.Messages.Shown.first().second.size() > head.size());
}

void TestSettings::challengeStoppedAtStartIsKept() {
    // A generated map with a game on it, closed; at the next start Escape stops its making
    // again: the board keeps what it shows, and the map and its game wait for the start after.
    F.Start();
    // Starts generating the map for this code, and the call below waits until the map is made.
    QVERIFY(F.W->Session().ChallengeByCode(QStringLiteral("M-000006")));
    F.W->Session().WaitForSearch();
    const QString solution = F.W->Session().Game().CurMap().Solution;
    // Plays the first move of the generated solution, so a game exists to be saved.
    QVERIFY(F.W->Session().PlayAtOnce(CodeValue(solution[0]), solution[1]) != moBlocked);
    const QString stack = F.W->Session().Game().SolutionStack();
    QVERIFY(F.Close());

    F.Start();
    // At the next start the map for the stored code is being made again.
    QVERIFY(F.W->Session().Generating());
    QTest::keyClick(F.W.get(), Qt::Key_Escape);
    QVERIFY(!F.W->Session().Generating());
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 1);
    QVERIFY(F.Messages.Shown.isEmpty());
    QVERIFY(F.Close());
    // The second close must keep the code, LoadedMap 0 and the game's moves, so the start after
    // can make the map again and restore the game.
    const TSettings kept = ReadSettings(SettingsFilePath());
    QCOMPARE(kept.Challenge, QStringLiteral("M-000006"));
    QCOMPARE(kept.LoadedMap, 0);
    QCOMPARE(kept.Game.SolutionStack, stack);
}

// Supplies main, which creates the application and runs every private slot in order.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
