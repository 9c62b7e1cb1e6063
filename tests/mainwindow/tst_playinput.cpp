// Playing with the keyboard and the mouse: arrows, presses in the pawn's row and column, pawn
// selection, the speed keys, help, undo and rewind keys, and what is ignored.
#include "mainwindow/MainWindow.h"
#include "platform/RoundButton.h"
#include "storage/Examples.h"
#include "tests/TestSupport.h"
#include "tests/mainwindow/WindowFixture.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QtTest>

namespace {
// Pawn 1 at (3, 3) and pawn 2 at (7, 5) on open floor.
const QStringList Open = {"###########", "#.........#", "#.........#", "#..1......#",
                          "#.........#", "#......2..#", "#.........#", "###########"};
} // namespace

// Qt Test fixture: every private slot is a test that gets a fresh window from init and loses it in
// cleanup, and each slot ending in _data feeds table rows to the test of the same name.
class TestPlayInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void arrowKeys_data();
    void arrowKeys();
    void boardPress_data();
    void boardPress();
    void realPressMoves();
    void spaceCycles();
    void speedKeys_data();
    void speedKeys();
    void paceAtCell56();
    void helpKey();
    void undoAndReplayKeys();
    void counterAndButtons();
    void inputDuringMove();
    void noPawns();
    void ctrlEnterInEditMode();

private:
    // Shows the map built from Rows, taken from stored source Loaded (0 unless given), then clears
    // the recorded messages so a test only sees what its own input produced.
    void Load(const QStringList& Rows, int Loaded = 0);
    // Runs the slide to its end and returns how many ticks that took; paceAtCell56 compares this
    // count.
    int RunTicks();
    // Window pixel centre of a board cell, BorderX + (Col + 0.5) × cell; at cell 52, column 3 lies
    // at BorderX + 182.
    QPointF CellCenter(int Col, int Row) const;
    // Pawns are numbered from 1 here, so the number is shifted to a 0-based PawnPos index; i must
    // be between 1 and the pawn count.
    TSmallPoint Pawn(int i) const { return W->Session().Game().CurMap().PawnPos[size_t(i - 1)]; }
    // Owned by the test: created in init and deleted in cleanup.
    TVirelMain* W = nullptr;
    TWindowSeams Seams;
    // A reference into Seams, bound when the fixture is built, so assigning to it in init resets
    // the recorder that Seams itself uses.
    TMessageRecorder& Messages = Seams.Messages;
};

void TestPlayInput::init() {
    Messages = TMessageRecorder();
    W = Seams.NewWindow();
    W->resize(764, 556); // cell 52
    W->show();
    // Waits until the window is on screen so its layout, and so CellSize, is settled before it is
    // compared.
    QVERIFY(QTest::qWaitForWindowExposed(W));
    QCOMPARE(W->CellSize(), 52);
}

void TestPlayInput::cleanup() {
    delete W;
    W = nullptr;
}

void TestPlayInput::Load(const QStringList& Rows, int Loaded) {
    // The source is set before the map is shown; source 4 in boardPress makes the off-line press
    // show a hint, while source 0 stays silent.
    W->Session().SetMapSource(TLoadedMap::FromStored(Loaded));
    W->Session().ShowMap(MapFromRows(Rows));
    Messages.Shown.clear();
}

// Runs the animation to its end, tick after tick; the number of ticks.
int TestPlayInput::RunTicks() {
    int n = 0;
    // The cap of 10000 ticks makes a slide that never ends fail the later comparisons instead of
    // hanging the test.
    while (W->Session().Sliding() && n < 10000) {
        W->Session().Tick();
        ++n;
    }
    return n;
}

QPointF TestPlayInput::CellCenter(int Col, int Row) const {
    return QPointF(W->Geometry().BorderX + (Col + 0.5) * W->CellSize(),
                   W->Geometry().BorderY + (Row + 0.5) * W->CellSize());
}

// Each row gives a key with modifiers, then pawn 1's expected cell, the selected pawn and the move
// count. A plain or keypad arrow slides pawn 1 from (3, 3) to the cell before the wall, e.g. left
// stops at column 1. Shift, Alt or Ctrl+Shift leave everything as it was. Ctrl with an arrow
// selects pawn 2 at (7, 5), which lies right of and below pawn 1, while Ctrl+Left finds no pawn
// and keeps pawn 1.
void TestPlayInput::arrowKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("pawn1");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("moves");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("left") << int(Qt::Key_Left) << none << QPoint(1, 3) << 1 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << none << QPoint(3, 1) << 1 << 1;
    QTest::newRow("right") << int(Qt::Key_Right) << none << QPoint(9, 3) << 1 << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << none << QPoint(3, 6) << 1 << 1;
    QTest::newRow("keypad right") << int(Qt::Key_Right) << int(Qt::KeypadModifier) << QPoint(9, 3)
                                  << 1 << 1;
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QPoint(3, 3)
                                 << 1 << 0;
    QTest::newRow("alt right") << int(Qt::Key_Right) << int(Qt::AltModifier) << QPoint(3, 3) << 1
                               << 0;
    QTest::newRow("ctrl shift right")
        << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(3, 3) << 1
        << 0;
    QTest::newRow("ctrl right selects") << int(Qt::Key_Right) << ctrl << QPoint(3, 3) << 2 << 0;
    QTest::newRow("ctrl down selects") << int(Qt::Key_Down) << ctrl << QPoint(3, 3) << 2 << 0;
    QTest::newRow("ctrl left finds none") << int(Qt::Key_Left) << ctrl << QPoint(3, 3) << 1 << 0;
    QTest::newRow("other key") << int(Qt::Key_X) << none << QPoint(3, 3) << 1 << 0;
}

void TestPlayInput::arrowKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, pawn1);
    QFETCH(int, selected);
    QFETCH(int, moves);
    Load(Open);
    QTest::keyClick(W, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Finishes any slide so the comparisons see where the pawn came to rest.
    RunTicks();
    QCOMPARE(QPoint(Pawn(1).x, Pawn(1).y), pawn1);
    // Pawn 2 still in column 7 shows that only the selected pawn moved.
    QCOMPARE(Pawn(2).x, 7);
    QCOMPARE(W->Session().Game().PawnIndex(), selected);
    QCOMPARE(W->Session().Game().MoveCount(), moves);
    QCOMPARE(W->Session().Animation(), TAnimation::Idle);
    QVERIFY(Messages.Shown.isEmpty());
}

// A press in the selected pawn's row or column slides it that way up to the wall. Pressing the
// wall cell (10, 3) still moves it to (9, 3), and a press on the other pawn only selects it. A
// press at (7, 6), in neither line, moves nothing and only shows a hint when the map comes from
// source 4. Other modifiers, the right button and a double click are ignored.
void TestPlayInput::boardPress_data() {
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QPointF>("at"); // in cells; negative: that many pixels left of the board
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QPoint>("pawn1");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("hint");
    const int left = Qt::LeftButton, none = Qt::NoModifier;
    QTest::newRow("column below") << 0 << QPointF(3, 7) << left << none << false << QPoint(3, 6)
                                  << 1 << false;
    QTest::newRow("column above") << 0 << QPointF(3, 2) << left << none << false << QPoint(3, 1)
                                  << 1 << false;
    QTest::newRow("row left") << 0 << QPointF(2, 3) << left << none << false << QPoint(1, 3) << 1
                              << false;
    QTest::newRow("row right, on the wall")
        << 0 << QPointF(10, 3) << left << none << false << QPoint(9, 3) << 1 << false;
    QTest::newRow("other pawn selects")
        << 0 << QPointF(7, 5) << left << none << false << QPoint(3, 3) << 2 << false;
    QTest::newRow("own pawn") << 0 << QPointF(3, 3) << left << none << false << QPoint(3, 3) << 1
                              << false;
    QTest::newRow("off the lines, own map")
        << 0 << QPointF(7, 6) << left << none << false << QPoint(3, 3) << 1 << false;
    QTest::newRow("off the lines, example")
        << 4 << QPointF(7, 6) << left << none << false << QPoint(3, 3) << 1 << true;
    QTest::newRow("just left of the board")
        << 0 << QPointF(-10, 3) << left << none << false << QPoint(3, 3) << 1 << false;
    QTest::newRow("shift") << 0 << QPointF(3, 7) << left << int(Qt::ShiftModifier) << false
                           << QPoint(3, 3) << 1 << false;
    QTest::newRow("ctrl") << 0 << QPointF(3, 7) << left << int(Qt::ControlModifier) << false
                          << QPoint(3, 3) << 1 << false;
    QTest::newRow("right button") << 0 << QPointF(3, 7) << int(Qt::RightButton) << none << false
                                  << QPoint(3, 3) << 1 << false;
    QTest::newRow("double click") << 0 << QPointF(3, 7) << left << none << true << QPoint(3, 3) << 1
                                  << false;
}

void TestPlayInput::boardPress() {
    QFETCH(int, loaded);
    QFETCH(QPointF, at);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, doubleClick);
    QFETCH(QPoint, pawn1);
    QFETCH(int, selected);
    QFETCH(bool, hint);
    Load(Open, loaded);
    // A negative x puts the press that many pixels left of BorderX, at the height of the centre of
    // row at.y(); -10 with row 3 gives a point just outside the board beside pawn 1.
    const QPointF pos =
        at.x() < 0 ? QPointF(W->Geometry().BorderX + at.x(), CellCenter(0, int(at.y())).y())
                   : CellCenter(int(at.x()), int(at.y()));
    // Calls the press handler directly, skipping Qt's event delivery; realPressMoves goes through
    // the real event path.
    W->pbBoardMouseDown(Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), pos,
                        doubleClick);
    RunTicks();
    QCOMPARE(QPoint(Pawn(1).x, Pawn(1).y), pawn1);
    QCOMPARE(W->Session().Game().PawnIndex(), selected);
    // The expected move count follows from the expected cell: 0 if pawn 1 is still at (3, 3),
    // otherwise 1.
    QCOMPARE(W->Session().Game().MoveCount(), pawn1 == QPoint(3, 3) ? 0 : 1);
    if (hint)
        QCOMPARE(Messages.Texts(),
                 QStringList{"🧭 Cliquer sur la ligne ou colonne du pion sélectionné pour le "
                             "déplacer"});
    else
        QVERIFY(Messages.Shown.isEmpty());
    if (hint) QCOMPARE(Messages.Shown[0].first, mtInformation);
}

// Through the real event path and the real timer: a click below the pawn slides it down.
void TestPlayInput::realPressMoves() {
    Load(Open);
    QTest::mouseClick(Child<TBoardBox>(W, "pbBoard"), Qt::LeftButton, Qt::NoModifier,
                      CellCenter(3, 7).toPoint());
    // Right after the click the move is already animating, before any tick; QTRY_COMPARE then
    // waits on the window's own timer.
    QCOMPARE(W->Session().Animation(), TAnimation::OneMove);
    QTRY_COMPARE(W->Session().Animation(), TAnimation::Idle);
    QCOMPARE(Pawn(1).y, 6);
    QVERIFY(W->PartialPaintCount() > 0); // the slide repainted only its sweep
}

void TestPlayInput::spaceCycles() {
    // Pawns 1, 2 and 3 sit at columns 1, 3 and 5 of row 1.
    Load({"###########", "#1.2.3....#"});
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(W, Qt::Key_Space);
        seen << W->Session().Game().PawnIndex();
    }
    // Space steps the selection forward from pawn 1 and wraps after the last pawn: 2, 3, 1, 2.
    QCOMPARE(seen, (QList<int>{2, 3, 1, 2}));
    // Shift+Space keeps pawn 2 selected, and no key in this test moves anything.
    QTest::keyClick(W, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(W->Session().Game().PawnIndex(), 2);
    QCOMPARE(W->Session().Game().MoveCount(), 0);
}

// Letters in the action: + and - are keys, a leading S sends all keys with Shift, F clicks the
// rabbit and L the snail. The slider starts at 2, + lowers the value, - raises it, and both stop
// at 0 and 4. Shift with + leaves the value at 2.
void TestPlayInput::speedKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("value");
    QTest::newRow("+") << "+" << 1;
    QTest::newRow("-") << "-" << 3;
    QTest::newRow("+ + + stops at 0") << "+++" << 0;
    QTest::newRow("- - - stops at 4") << "---" << 4;
    QTest::newRow("shift +") << "S+" << 2;
    QTest::newRow("rabbit") << "F" << 0;
    QTest::newRow("snail") << "L" << 4;
}

void TestPlayInput::speedKeys() {
    QFETCH(QString, action);
    QFETCH(int, value);
    Load(Open);
    QCOMPARE(Child<QSlider>(W, "tbSpeed")->value(), 2);
    for (const QChar c : action) {
        if (c == u'F')
            W->rFastClick();
        else if (c == u'L')
            W->rSlowClick();
        else if (c == u'S')
            continue;
        else
            QTest::keyClick(W, c.toLatin1(),
                            action.startsWith(u'S') ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(Child<QSlider>(W, "tbSpeed")->value(), value);
    // Tick interval is 3 × value + 15 ms, so value 2 gives 21 ms and value 0 gives 15 ms.
    QCOMPARE(W->Session().TickInterval(), value * 3 + 15);
    // Integer step at cell 52: value 2 gives 4 × 52 / 16 = 13 pixels, and value 0 gives 312 / 16 =
    // 19.
    QCOMPARE(W->PixelsPerTick(), (6 - value) * 52 / 16);
}

// At a cell of 56 and the middle speed a pawn advances 14 pixels per 21 ms tick: one cell in
// four ticks, the last step cut to land exactly.
void TestPlayInput::paceAtCell56() {
    // A 742 × 574 window gives a 56-pixel cell; QTRY_COMPARE waits for the layout to catch up with
    // the resize.
    W->resize(53 * 14, 41 * 14);
    QTRY_COMPARE(W->CellSize(), 56);
    Load(Open);
    // (6 − 2) × 56 / 16 = 14 pixels per tick.
    QCOMPARE(W->PixelsPerTick(), 14);
    QCOMPARE(W->Session().TickInterval(), 21);
    QTest::keyClick(W, Qt::Key_Left); // two cells
    // Two cells are 112 pixels, and 112 / 14 = 8 ticks.
    QCOMPARE(RunTicks(), 8);
    QCOMPARE(Pawn(1).x, 1);
    W->rFastClick();                   // 21 pixels a tick
    QTest::keyClick(W, Qt::Key_Right); // eight cells, 448 pixels
    // 448 / 21 = 21.33, so it takes 22 ticks, the last of them moving only the 7 pixels left.
    QCOMPARE(RunTicks(), 22);
    QCOMPARE(Pawn(1).x, 9);
    // GlidePos is measured from the board origin without the border: 9 × 56 = 504.
    QCOMPARE(W->GlidePos().x(), 9 * 56);
}

void TestPlayInput::helpKey() {
    TMap m = MapFromRows(Open);
    m.Help = QStringLiteral("Poussez vers la droite");
    // Passes the document's current file name along with the stored source.
    W->Session().SetMapSource(TLoadedMap::FromStored(0), W->Session().Document().FileName());
    W->Session().ShowMap(m);
    Messages.Shown.clear();
    // Shift+A does not count as the help key; only plain a does.
    QTest::keyClick(W, 'A', Qt::ShiftModifier);
    QVERIFY(Messages.Shown.isEmpty());
    QTest::keyClick(W, 'a');
    QCOMPARE(Messages.Texts(), QStringList{"Poussez vers la droite"});
    QCOMPARE(Messages.Shown[0].first, mtInformation);

    // During a move the help takes the move back first.
    QTest::keyClick(W, Qt::Key_Right);
    // One tick leaves the move in flight, and it is already counted.
    W->Session().Tick();
    QCOMPARE(W->Session().Game().MoveCount(), 1);
    // Help during the slide first takes the move back, so the count returns to 0 and pawn 1 to
    // column 3 before the help is shown again.
    QTest::keyClick(W, 'a');
    QCOMPARE(Messages.Shown.size(), 2);
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    QCOMPARE(W->Session().Animation(), TAnimation::Idle);
    QCOMPARE(Pawn(1).x, 3);

    // Without a help text the key does nothing.
    Load(Open);
    QTest::keyClick(W, 'a');
    QVERIFY(Messages.Shown.isEmpty());
}

void TestPlayInput::undoAndReplayKeys() {
    Load(Open);
    QTest::keyClick(W, Qt::Key_Right);
    RunTicks();
    QTest::keyClick(W, Qt::Key_Down);
    RunTicks();
    // The record holds the pawn number and a direction letter for each move: right from (3, 3) to
    // (9, 3), then down.
    QCOMPARE(W->Session().Game().SolutionStack(), QStringLiteral("1R1D"));
    QTest::keyClick(W, Qt::Key_Backspace, Qt::ShiftModifier); // needs no modifier
    QCOMPARE(W->Session().Game().MoveCount(), 2);
    QTest::keyClick(W, Qt::Key_Backspace);
    QCOMPARE(W->Session().Game().MoveCount(), 1);
    QCOMPARE(W->Session().Game().SolutionStack(), QStringLiteral("1R"));
    QCOMPARE(QPoint(Pawn(1).x, Pawn(1).y), QPoint(9, 3));
    // Return alone neither undoes nor rewinds; Ctrl+Return rewinds to the start.
    QTest::keyClick(W, Qt::Key_Return); // Enter alone is nothing
    QCOMPARE(W->Session().Game().MoveCount(), 1);
    QTest::keyClick(W, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    QCOMPARE(QPoint(Pawn(1).x, Pawn(1).y), QPoint(3, 3));
    QTest::keyClick(W, Qt::Key_Backspace); // nothing left: Undo is disabled
    QCOMPARE(W->Session().Game().MoveCount(), 0);
}

void TestPlayInput::counterAndButtons() {
    TMap m = MapFromRows(Open);
    // A stored three-move solution, which is what enables btSolution and gives the "(3 coups)"
    // label.
    m.Solution = QStringLiteral("1R1D2U");
    W->Session().SetMapSource(TLoadedMap::FromStored(0), W->Session().Document().FileName());
    W->Session().ShowMap(m);
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("000"));
    QVERIFY(!Child<TRoundButton>(W, "btUndo")->isEnabled());
    QVERIFY(!Child<TRoundButton>(W, "btReplay")->isEnabled());
    QVERIFY(Child<TRoundButton>(W, "btSolution")->isEnabled());
    QCOMPARE(Child<QLabel>(W, "lSolutionCount")->text(), QStringLiteral("(3 coups)"));
    QTest::keyClick(W, Qt::Key_Left);
    RunTicks();
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("001"));
    QVERIFY(Child<TRoundButton>(W, "btUndo")->isEnabled());
    QVERIFY(Child<TRoundButton>(W, "btReplay")->isEnabled());
    W->btUndoClick();
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("000"));
    QVERIFY(!Child<TRoundButton>(W, "btUndo")->isEnabled());
    QVERIFY(!Child<TRoundButton>(W, "btReplay")->isEnabled());
    // The counter pads to three digits and shows wider values in full: 42 becomes 042 and 1234
    // stays 1234.
    W->Session().SetMoveCount(1234);
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("1234"));
    W->Session().SetMoveCount(42);
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("042"));

    Load(Open); // no stored solution
    QVERIFY(!Child<TRoundButton>(W, "btSolution")->isEnabled());
    QCOMPARE(Child<QLabel>(W, "lSolutionCount")->text(), QStringLiteral("(?)"));
    // With no stored solution the s key starts no animation.
    QTest::keyClick(W, 's');
    QCOMPARE(W->Session().Animation(), TAnimation::Idle);
}

// While a pawn slides, arrows, presses and Space do nothing; the move goes on to its end.
void TestPlayInput::inputDuringMove() {
    Load(Open);
    QTest::keyClick(W, Qt::Key_Right);
    // After one tick the slide is under way; every input that follows is dropped, so only 1R is
    // recorded and pawn 1 stays selected.
    W->Session().Tick();
    QTest::keyClick(W, Qt::Key_Down);
    QTest::keyClick(W, Qt::Key_Space);
    QTest::keyClick(W, Qt::Key_Right, Qt::ControlModifier);
    W->pbBoardMouseDown(Qt::LeftButton, Qt::NoModifier, CellCenter(7, 5), false);
    RunTicks();
    QCOMPARE(W->Session().Game().SolutionStack(), QStringLiteral("1R"));
    QCOMPARE(W->Session().Game().PawnIndex(), 1);
    QCOMPARE(QPoint(Pawn(1).x, Pawn(1).y), QPoint(9, 3));
}

void TestPlayInput::noPawns() {
    // The row has no pawn digits, so no key or press may start a move.
    Load({"###########", "#....o....#"});
    QTest::keyClick(W, Qt::Key_Right);
    QTest::keyClick(W, Qt::Key_Space);
    W->pbBoardMouseDown(Qt::LeftButton, Qt::NoModifier, CellCenter(3, 1), false);
    QCOMPARE(W->Session().Animation(), TAnimation::Idle);
    QCOMPARE(W->Session().Game().MoveCount(), 0);
}

void TestPlayInput::ctrlEnterInEditMode() {
    Load(Open);
    // Switches to edit mode, where the arrow keys start nothing.
    W->btEditPlayClick();
    QVERIFY(W->Session().EditMode());
    QTest::keyClick(W, Qt::Key_Right); // no play keys while editing
    QCOMPARE(W->Session().Animation(), TAnimation::Idle);
    // Ctrl+Return leaves edit mode and pawn 1 is selected afterwards.
    QTest::keyClick(W, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!W->Session().EditMode());
    QCOMPARE(W->Session().Game().PawnIndex(), 1);
}

// Builds the application object and runs every private slot in order; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestPlayInput)
#include "tst_playinput.moc"
