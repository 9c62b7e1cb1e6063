// The board's right-click menu, the redo and next/previous keys, the stop marks and the stars
// of the Load menu, in the real window.
#include "mainwindow/MainWindow.h"
#include "platform/ImageList.h"
#include "storage/Examples.h"
#include "storage/Settings.h"
#include "tests/mainwindow/WindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace {
// Pawn 1 at (3, 3) on open floor, no goal.
const QStringList Open = {"###########", "#.........#", "#.........#", "#..1......#",
                          "#.........#", "#.........#", "#.........#", "###########"};
} // namespace

// Each slot gets a fresh 764 by 556 window from init, and cleanup deletes it. Seams outlives every
// window and keeps the test's own game folder, while NewWindow resets its message recorder and
// scripted chooser.
class TestBoardMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void items_data();
    void items();
    void itemsAct();
    void redoAndPageKeys();
    void rightClickLeavesLeftClicks();
    void showStops();
    void starsInTheLoadMenu();
    void challenges();

private:
    // A Loaded above 0 shows that example and ignores Rows; 0 shows Rows as a stored map. The
    // document's current file name is kept, and the recorded messages are cleared so that a test
    // sees only what it causes.
    void Load(const QStringList& Rows, int Loaded);
    void Run();
    // name=state for each item of the board menu: + enabled, - disabled, * checked.
    QStringList MenuState();
    TVirelMain* W = nullptr;
    TWindowSeams Seams;
};

void TestBoardMenu::init() {
    W = Seams.NewWindow();
    W->resize(764, 556);
    W->show();
    QVERIFY(QTest::qWaitForWindowExposed(W));
}

void TestBoardMenu::cleanup() {
    delete W;
    W = nullptr;
}

void TestBoardMenu::Load(const QStringList& Rows, int Loaded) {
    W->Session().SetMapSource(TLoadedMap::FromStored(Loaded), W->Session().Document().FileName());
    W->Session().ShowMap(Loaded > 0 ? ExampleMap(Loaded) : MapFromRows(Rows));
    Seams.Messages.Shown.clear();
}

// Slides and undo chains are driven by hand to their end, ticking the slide first when both run.
// The cap of 10000 steps stops a stuck animation from hanging the test.
void TestBoardMenu::Run() {
    for (int n = 0; n < 10000 && (W->Session().Sliding() || W->Session().UndoChainRunning()); ++n)
        W->Session().Sliding() ? W->Session().Tick() : W->Session().UndoTick();
}

// UpdateBoardMenu runs first because it sets which items are enabled or checked. A checked item
// reads * whatever its enabled state.
QStringList TestBoardMenu::MenuState() {
    W->UpdateBoardMenu();
    QStringList state;
    // The search items (Indice, Résoudre) have tests of their own.
    for (const QAction* a : Child<QMenu>(W, "pmBoard")->actions())
        if (a->objectName() != "mnHint" && a->objectName() != "mnSolve")
            state << a->objectName() + QLatin1Char('=') +
                         (a->isChecked()   ? u'*'
                          : a->isEnabled() ? u'+'
                                           : u'-');
    return state;
}

void TestBoardMenu::items_data() {
    // With 0, Load shows the Open rows instead of an example.
    QTest::addColumn<int>("example"); // 0: the open board as a single file
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("state");
    // The challenges come after the play items.
    const QStringList challenges = {"mnNewChallenge=+", "mnDailyChallenge=+",
                                    "mnChallengeByCode=+"};
    // On example 1 with nothing played, only the next map and the stop marks are open: there is no
    // map before example 1 and no move to undo, redo or replay.
    const QStringList fresh = QStringList{"mnRedo=-",    "mnUndo=-",    "mnReplay=-",
                                          "mnPrevMap=-", "mnNextMap=+", "mnShowStops=+"} +
                              challenges;
    QTest::newRow("example 1, nothing played") << 1 << "" << fresh;
    // Script RDu pushes the pawn right, then down, then undoes with Backspace. That opens redo,
    // undo and replay, while a single file has no previous or next map.
    QTest::newRow("two moves, one undone")
        << 0 << "RDu"
        << QStringList{"mnRedo=+",    "mnUndo=+",    "mnReplay=+",
                       "mnPrevMap=-", "mnNextMap=-", "mnShowStops=+"} +
               challenges;
    // The test expects no next map after example 10; key m checks the stop marks.
    QTest::newRow("example 10, stops shown")
        << 10 << "m"
        << QStringList{"mnRedo=-",    "mnUndo=-",    "mnReplay=-",
                       "mnPrevMap=+", "mnNextMap=-", "mnShowStops=*"} +
               challenges;
    // In edit mode the board menu holds the mnNew item alone.
    QTest::newRow("edit mode") << 3 << "e" << QStringList{"mnNew=+"};
}

void TestBoardMenu::items() {
    QFETCH(int, example);
    QFETCH(QString, script);
    QFETCH(QStringList, state);
    Load(Open, example);
    // u is Backspace, m is key M and e toggles edit mode. Any other letter is pushed as a
    // direction for the selected pawn. Run follows each step so the next one starts from rest.
    for (const QChar c : script) {
        if (c == u'u')
            QTest::keyClick(W, Qt::Key_Backspace);
        else if (c == u'm')
            QTest::keyClick(W, Qt::Key_M);
        else if (c == u'e')
            W->btEditPlayClick();
        else
            W->Session().PushPawn(c);
        Run();
    }
    QCOMPARE(MenuState(), state);
}

// The enabled state is computed by UpdateBoardMenu, so it is called again before each trigger.
void TestBoardMenu::itemsAct() {
    Load(Open, 0);
    W->UpdateBoardMenu();
    const QMenu* menu = Child<QMenu>(W, "pmBoard");
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    QCOMPARE(texts, (QStringList{"Indice\ti", "Rétablir\tCtrl+Y", "Annuler\tRetour arrière",
                                 "Rejouer\tCtrl+Entrée", "Tableau précédent\tPage préc.",
                                 "Tableau suivant\tPage suiv.", "Afficher les arrêts\tm",
                                 "Nouveau défi", "Défi du jour\tj", "Défi par code…"}));
    W->Session().PushPawn(u'R');
    Run();
    W->UpdateBoardMenu();
    Child<QAction>(menu, "mnUndo")->trigger();
    Run();
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    W->UpdateBoardMenu();
    Child<QAction>(menu, "mnRedo")->trigger();
    Run();
    // The solution stack holds the pawn number, then the direction: here pawn 1, right.
    QCOMPARE(W->Session().Game().SolutionStack(), QStringLiteral("1R"));
    W->UpdateBoardMenu();
    Child<QAction>(menu, "mnShowStops")->trigger();
    QVERIFY(W->ShowStops());
}

// Example 1's solution starts 1D1R1U, so three moves are played. Two Backspaces leave 1 move and
// Ctrl+Y redoes one, giving 2. Shift+Backspace must then bring the count to 3 with the pawns back
// where they were. The counter pads to three digits, as in 003.
void TestBoardMenu::redoAndPageKeys() {
    Load(Open, 1);
    const QString moves = ExampleMap(1).Solution.left(6); // 1D1R1U
    // Odd indices 1, 3 and 5 pick the direction letters and skip the pawn numbers.
    for (int i = 1; i < moves.size(); i += 2) {
        W->Session().PushPawn(moves[i]);
        Run();
    }
    const TPawnArray after = W->Session().Game().CurMap().PawnPos;
    QTest::keyClick(W, Qt::Key_Backspace);
    Run();
    QTest::keyClick(W, Qt::Key_Backspace);
    Run();
    QCOMPARE(W->Session().Game().MoveCount(), 1);
    QTest::keyClick(W, Qt::Key_Y, Qt::ControlModifier);
    Run();
    QTest::keyClick(W, Qt::Key_Backspace, Qt::ShiftModifier);
    Run();
    QCOMPARE(W->Session().Game().MoveCount(), 3);
    QCOMPARE(W->Session().Game().CurMap().PawnPos, after);
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("003"));
    QTest::keyClick(W, Qt::Key_PageDown);
    QCOMPARE(W->windowTitle(), QStringLiteral("Virelune  ●  Exemple 2"));
    QVERIFY(Child<QAction>(W, "mnMap2")->isChecked());
    QTest::keyClick(W, Qt::Key_PageUp);
    // The second PageUp must leave example 1 loaded.
    QTest::keyClick(W, Qt::Key_PageUp); // nothing before example 1
    QCOMPARE(W->Session().Document().Loaded(), TLoadedMap::Example(1));
    W->btEditPlayClick();
    QTest::keyClick(W, Qt::Key_PageDown); // edit mode too
    QCOMPARE(W->Session().Document().Loaded(), TLoadedMap::Example(2));
    QVERIFY(W->Session().EditMode());
}

// Nine and a half cells from the border lands in the middle of column 9, row 3, where pawn 1 stops
// going right. The right click must not move it, so the menu is opened directly, then hidden. A
// left click on the same spot then moves the pawn, giving 1R.
void TestBoardMenu::rightClickLeavesLeftClicks() {
    Load(Open, 0);
    QWidget* board = Child<QWidget>(W, "pbBoard");
    const QPoint right(W->Geometry().BorderX + int(9.5 * W->CellSize()),
                       W->Geometry().BorderY + int(3.5 * W->CellSize()));
    QTest::mouseClick(board, Qt::RightButton, Qt::NoModifier, right);
    W->pbBoardContextMenu(board->mapToGlobal(right));
    Child<QMenu>(W, "pmBoard")->hide();
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, right);
    Run();
    QCOMPARE(W->Session().Game().SolutionStack(), QStringLiteral("1R"));
}

// With the pawn at (3, 3), the marks fall at (9, 3) going right and (1, 3) going left. Cell (6, 3)
// lies on the way and (5, 5) lies off the row; both must stay unchanged. Closing the window must
// save the setting.
void TestBoardMenu::showStops() {
    Load(Open, 0);
    QVERIFY(!W->ShowStops()); // off by default
    const QImage off = W->grab().toImage();
    QTest::keyClick(W, Qt::Key_M);
    QVERIFY(W->ShowStops());
    const QImage on = W->grab().toImage();
    QVERIFY(off != on);
    // The mark sits in the cell where pawn 1 stops going right, (9, 3), and nowhere on the way.
    const auto cell = [&](const QImage& img, int c, int r) {
        const QPoint at = Child<QWidget>(W, "pbBoard")
                              ->mapTo(W, QPoint(W->Geometry().BorderX, W->Geometry().BorderY));
        return img.copy(at.x() + c * W->CellSize(), at.y() + r * W->CellSize(), W->CellSize(),
                        W->CellSize());
    };
    QVERIFY(cell(on, 9, 3) != cell(off, 9, 3));
    QVERIFY(cell(on, 1, 3) != cell(off, 1, 3));
    QCOMPARE(cell(on, 6, 3), cell(off, 6, 3));
    QCOMPARE(cell(on, 5, 5), cell(off, 5, 5));
    W->close();
    QVERIFY(ReadSettings(SettingsFilePath()).ShowStops);
}

// An optimum set for example 2 alone must not mark it solved; its tooltip still reads not yet
// solved. Playing example 1's full solution gives one message, the verdict, and a full star whose
// pixels must match the progress bitmap at 32 by 32.
void TestBoardMenu::starsInTheLoadMenu() {
    const QMenu* load = Child<QMenu>(W, "pmLoad");
    QAction* first = Child<QAction>(load, "mnMap1");
    QVERIFY(first->icon().isNull());
    QCOMPARE(first->toolTip(), QStringLiteral("Pas encore résolu"));
    W->Session().SetOptimum(ExampleMap(2).ID, 3);
    Load(Open, 1);
    const QString solution = ExampleMap(1).Solution;
    // Only the direction letters are pushed, skipping the pawn numbers.
    for (int i = 1; i < solution.size(); i += 2) {
        W->Session().PushPawn(solution[i]);
        Run();
    }
    QCOMPARE(Seams.Messages.Shown.size(), 1); // the verdict
    QVERIFY(!first->icon().isNull());
    QCOMPARE(first->toolTip(), QStringLiteral("Résolu en 7 coups (optimum : 7)"));
    QCOMPARE(first->text(), ExampleMap(1).Title);
    QVERIFY(first->isChecked());
    QCOMPARE(first->icon().pixmap(32, 32).toImage(),
             Images::Progress().Bitmap(Images::prStarFull, QSize(32, 32)).toImage());
    QCOMPARE(Child<QAction>(load, "mnMap2")->toolTip(), QStringLiteral("Pas encore résolu"));
}

// Nouveau défi's levels with n beside the level chosen last, the keys n and j, the callout while
// a map is being made, and Escape that drops it.
void TestBoardMenu::challenges() {
    // A fixed today gives the daily challenge a known title. Before any choice, n sits beside
    // Moyen. Choosing Facile starts generation, and one ThinkTick shows the callout. Escape must
    // drop it, hide the callout, restore its search text and leave the title alone.
    Load(Open, 2);
    W->Session().SetToday(QDate(2026, 12, 14));
    W->UpdateBoardMenu();
    const QMenu* sub = Child<QMenu>(W, "pmBoard")->findChild<QMenu*>("mnNewChallenge");
    QCOMPARE(Child<QMenu>(W, "pmBoard")->findChildren<QMenu*>().size(), 1);
    QVERIFY(sub);
    QStringList texts;
    for (const QAction* a : sub->actions()) texts << a->text();
    QCOMPARE(texts, (QStringList{"Facile", "Moyen\tn", "Difficile", "Expert"}));
    Child<QAction>(sub, "mnChallengeFacile")->trigger();
    QVERIFY(W->Session().Generating());
    W->Session().ThinkTick();
    const QLabel* callout = Child<QLabel>(W, "lSearch");
    QCOMPARE(callout->text(), QStringLiteral("🎲 Création du défi…"));
    QVERIFY(Child<QWidget>(W, "crSearch")->isVisible());
    QTest::keyClick(W, Qt::Key_Escape);
    QVERIFY(!W->Session().Generating());
    QVERIFY(!Child<QWidget>(W, "crSearch")->isVisible());
    QCOMPARE(callout->text(), QStringLiteral("🔎 Recherche de la meilleure suite…"));
    QCOMPARE(W->windowTitle(), QStringLiteral("Virelune  ●  Exemple 2"));

    // WaitForSearch blocks until the daily map is made. The board menu is rebuilt, and n then sits
    // beside Facile, the level picked last even though that generation was dropped.
    QTest::keyClick(W, Qt::Key_J);
    W->Session().WaitForSearch();
    QCOMPARE(W->windowTitle(), QStringLiteral("Virelune  ●  Défi du jour du 14 décembre 2026"));
    QVERIFY(W->InfoVisible());
    QVERIFY(!Child<QAction>(W, "mnMap2")->isChecked());
    W->UpdateBoardMenu(); // made anew: the old submenu has gone
    QCOMPARE(Child<QMenu>(W, "pmBoard")->findChildren<QMenu*>().size(), 1);
    sub = Child<QMenu>(W, "pmBoard")->findChild<QMenu*>("mnNewChallenge");
    texts.clear();
    for (const QAction* a : sub->actions()) texts << a->text();
    QCOMPARE(texts.at(0), QStringLiteral("Facile\tn")); // the level chosen last
    // Key n makes a challenge at the last level, Facile, with no message shown.
    QTest::keyClick(W, Qt::Key_N);
    W->Session().WaitForSearch();
    QVERIFY(W->windowTitle().startsWith(QStringLiteral("Virelune  ●  Défi facile F-")));
    QVERIFY(Seams.Messages.Shown.isEmpty());
}

QTEST_MAIN(TestBoardMenu)
#include "tst_boardmenu.moc"
