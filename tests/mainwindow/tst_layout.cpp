// The window's layout: controls at their design places, the play/edit switch, the information
// callout, and a window too small for the board.
#include "mainwindow/MainWindow.h"
#include "platform/BitmapRect.h"
#include "platform/Callout.h"
#include "platform/RoundButton.h"
#include "platform/ScaledLayout.h"
#include "platform/TrackBar.h"
#include "storage/Examples.h"
#include "tests/TestSupport.h"
#include "tests/mainwindow/WindowFixture.h"

#include <QLabel>
#include <QSlider>
#include <QtTest>

// Qt Test case for the main window's layout: QTEST_MAIN runs each private slot as a test function,
// with init before and cleanup after each one, and a slot ending in _data supplies the rows that
// the slot of the same name fetches.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // Builds a fresh, shown window for every test function, so no test sees another's resizes,
    // mode switches or messages.
    void init();
    void cleanup();
    void designPlaces_data();
    void designPlaces();
    void buttonsDoNotOverlap();
    void startsOnExample1();
    void editGlyphSize_data();
    void editGlyphSize();
    void switchModes();
    void calloutTexts_data();
    void calloutTexts();
    void calloutCloses();
    void tooSmallGrows();
    void speedBarScales();

private:
    // The window under test: created in init and deleted in cleanup.
    TVirelMain* W = nullptr;
    TWindowSeams Seams;
    // A reference into Seams, so the assignment in init resets the recorder that Seams itself
    // holds rather than a separate copy.
    TMessageRecorder& Messages = Seams.Messages;
};

void TestLayout::init() {
    // Reset before the window is built, so the emptiness check in startsOnExample1 covers only
    // what the new window shows.
    Messages = TMessageRecorder();
    W = Seams.NewWindow();
    // The starting size for every test; speedBarScales doubles it and compares the panel factors
    // against those at this size.
    W->resize(764, 556);
    W->show();
    // Waits until the window is on screen, so geometry checks read laid-out positions.
    QVERIFY(QTest::qWaitForWindowExposed(W));
}

void TestLayout::cleanup() {
    delete W;
    W = nullptr;
}

// Rows pair a button's object name with its expected text; both popup arrows carry the text "6",
// which designPlaces ties to the DownArrow flag, and the Solution button has no text.
void TestLayout::designPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("load") << "btLoad"
                          << "&Charger";
    QTest::newRow("load arrow") << "btLoadPopup"
                                << "6";
    QTest::newRow("save") << "btSave"
                          << "&Sauver";
    QTest::newRow("save as") << "btSaveAs"
                             << "Sau&ver...";
    QTest::newRow("pack") << "btPack"
                          << "&Pack";
    QTest::newRow("pack arrow") << "btPackPopup"
                                << "6";
    QTest::newRow("info") << "btInfo"
                          << "&Information";
    QTest::newRow("about") << "btAbout"
                           << "&A propos";
    QTest::newRow("edit") << "btEditPlay"
                          << "&Editer";
    QTest::newRow("undo") << "btUndo"
                          << "Annuler";
    QTest::newRow("replay") << "btReplay"
                            << "Rejouer";
    QTest::newRow("help") << "btHelp"
                          << "Aide";
    QTest::newRow("solution") << "btSolution"
                              << "";
}

// Each button inside its panel's design area, stretched on screen by the panel's factors.
void TestLayout::designPlaces() {
    QFETCH(QString, name);
    auto* b = Child<TRoundButton>(W, qPrintable(name));
    // The button's direct parent must be a TScaledLayout, so a button moved into another container
    // fails here rather than in DesignRect.
    auto* s = qobject_cast<TScaledLayout*>(b->parentWidget());
    QVERIFY(s);
    const QRectF rect = s->DesignRect(b);
    QVERIFY(QRectF(0, 0, s->OriginalWidth(), s->OriginalHeight()).contains(rect));
    QTEST(b->text(), "text");
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    // DownArrow is set exactly on the buttons whose text is "6".
    QCOMPARE(b->DownArrow, b->text() == "6");
    const QRect g = b->geometry();
    // Screen place equals design place times the panel factor, within one pixel for rounding; e.g.
    // design left 100 at FactorX 1.25 must land between 124 and 126. The top edge is not checked.
    QVERIFY(qAbs(g.left() - rect.left() * s->FactorX()) <= 1);
    QVERIFY(qAbs(g.width() - rect.width() * s->FactorX()) <= 1);
    QVERIFY(qAbs(g.height() - rect.height() * s->FactorY()) <= 1);
}

// The toolbar's buttons share one row and the side panel's one column; none covers another,
// except that a popup arrow starts one unit inside the button it belongs to.
void TestLayout::buttonsDoNotOverlap() {
    // The toolbar is a row, so its buttons must share the first button's height; the side panel is
    // a column, so its buttons share the first button's width.
    for (const char* panel : {"slToolBar", "slPlay"}) {
        auto* s = Child<TScaledLayout>(W, panel);
        QList<QRectF> rects;
        for (auto* b : s->findChildren<TRoundButton*>(QString(), Qt::FindDirectChildrenOnly))
            rects << s->DesignRect(b);
        // At least four buttons, so the pairwise checks cannot pass on an empty or near-empty
        // panel.
        QVERIFY(rects.size() >= 4);
        for (int i = 0; i < rects.size(); ++i) {
            QCOMPARE(QString(panel) == "slToolBar" ? rects[i].height() : rects[i].width(),
                     QString(panel) == "slToolBar" ? rects[0].height() : rects[0].width());
            for (int j = i + 1; j < rects.size(); ++j) {
                const QRectF both = rects[i].intersected(rects[j]);
                // An overlap at most one design unit wide is accepted; e.g. a button ending at x
                // 80 and its arrow starting at 79 intersect in a strip 1 wide and pass.
                QVERIFY2(both.isEmpty() || both.width() <= 1,
                         qPrintable(QString("%1: %2 and %3 overlap").arg(panel).arg(i).arg(j)));
            }
        }
    }
}

void TestLayout::startsOnExample1() {
    QCOMPARE(W->windowTitle(), QStringLiteral("Virelune  \u25CF  Exemple 1"));
    QCOMPARE(W->Session().Document().Loaded().Stored(), 1);
    QVERIFY(!W->Session().EditMode());
    QCOMPARE(W->Session().Game().CurMap().Board, ExampleMap(1).Board);
    // In play mode a pawn starts selected; switchModes shows the index is 0 in edit mode and 1
    // again after returning to play.
    QCOMPARE(W->Session().Game().PawnIndex(), 1);
    // The move counter is zero-padded to three digits.
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("000"));
    QCOMPARE(Child<QSlider>(W, "tbSpeed")->value(), 2);
    QCOMPARE(W->palette().color(QPalette::Window).rgba(), 0xFFD7E8F8u);
    QVERIFY(!Child<TRoundButton>(W, "btPackPopup")->isEnabled());
    QVERIFY(!Child<TRoundButton>(W, "btUndo")->isEnabled() &&
            !Child<TRoundButton>(W, "btReplay")->isEnabled());
    // The Solution button is enabled exactly when the example has a stored solution.
    QCOMPARE(Child<TRoundButton>(W, "btSolution")->isEnabled(), !ExampleMap(1).Solution.isEmpty());
    QCOMPARE(Child<TBoardBox>(W, "pbBoard")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!Child<TBitmapRect>(W, "rEditPlay")->Bitmap().isNull());
    // Example 1 has a text: it opens by itself.
    QCOMPARE(W->InfoVisible(), !ExampleMap(1).Info.isEmpty());
    QVERIFY(Messages.Shown.isEmpty());
}

// The glyph does not follow the cell linearly: between cells of 88 and 92 the pencil grows from 46
// to 76 pixels, and between 84 and 88 the die doubles from 44 to 88.
void TestLayout::editGlyphSize_data() {
    QTest::addColumn<bool>("toEdit");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("size");
    QTest::newRow("pencil at 88") << false << 88 << 46;
    QTest::newRow("pencil at 92") << false << 92 << 76;
    QTest::newRow("die at 84") << true << 84 << 44;
    QTest::newRow("die at 88") << true << 88 << 88;
}

void TestLayout::editGlyphSize() {
    QFETCH(bool, toEdit);
    QFETCH(int, cell);
    // Start in the opposite mode so the toggle below lands in the mode the row names.
    W->Session().SetEditMode(!toEdit);
    // E.g. a cell of 88 gives a 1166 by 902 window.
    W->resize(53 * cell / 4, 41 * cell / 4); // a window that holds cells of that size
    // QTRY_COMPARE polls, since the new cell size is only known once the resize has been
    // processed.
    QTRY_COMPARE(W->CellSize(), cell);
    W->ToggleEditMode();
    const QPixmap glyph = Child<TBitmapRect>(W, "rEditPlay")->Bitmap();
    // Dividing by devicePixelRatio compares logical pixels, so the expected sizes hold on scaled
    // screens.
    QTEST(qRound(glyph.width() / glyph.devicePixelRatio()), "size");
    QCOMPARE(Child<TRoundButton>(W, "btEditPlay")->text(),
             toEdit ? QStringLiteral("&Jouer") : QStringLiteral("&Editer"));
}

void TestLayout::switchModes() {
    const TSmallPoint start = W->Session().Game().CurMap().PawnPos[0];
    // Find a direction the first pawn can move in, and move it.
    bool moved = false;
    // Tries the four directions in turn; PlayAtOnce records the move without ticks, so MoveCount
    // shows at once whether the pawn moved.
    for (const QChar d : QStringLiteral("LURD")) {
        W->Session().PlayAtOnce(1, d);
        if (W->Session().Game().MoveCount() > 0) {
            moved = true;
            break;
        }
    }
    QVERIFY(moved);
    QCOMPARE(Child<QLabel>(W, "lbCount")->text(), QStringLiteral("001"));
    QVERIFY(Child<TRoundButton>(W, "btUndo")->isEnabled());

    W->btEditPlayClick(); // to edit: rewound to the map's start
    QVERIFY(W->Session().EditMode());
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    QCOMPARE(W->Session().Game().CurMap().PawnPos[0], start);
    QCOMPARE(W->Session().Game().PawnIndex(), 0);
    QVERIFY(Child<QWidget>(W, "pnEdit")->isVisible());
    const QPixmap cellTool = Child<TBitmapRect>(W, "rCell")->Bitmap();
    // The palette's cell picture is drawn at the board's current cell size, in logical pixels.
    QCOMPARE(qRound(cellTool.width() / cellTool.devicePixelRatio()), W->CellSize());
    QVERIFY(!Child<TBitmapRect>(W, "rPawn")->Bitmap().isNull());
    W->resize(900, 1000); // a new cell size: new palette pictures
    // QTRY_COMPARE waits for the resize to reach the board; 64 is the cell size this window gets.
    QTRY_COMPARE(W->CellSize(), 64);
    QCOMPARE(qRound(Child<TBitmapRect>(W, "rCell")->Bitmap().width() /
                    Child<TBitmapRect>(W, "rCell")->Bitmap().devicePixelRatio()),
             64);
    // Before any change, edit mode offers Save As but not Save.
    QVERIFY(Child<TRoundButton>(W, "btSaveAs")->isEnabled());
    QVERIFY(!Child<TRoundButton>(W, "btSave")->isEnabled());
    QCOMPARE(Child<TBoardBox>(W, "pbBoard")->cursor().shape(), Qt::ArrowCursor);
    // Entering edit mode hides the callout that example 1 opened at start.
    QVERIFY(!W->InfoVisible());

    W->Session().SetChanged(1); // an edit: the example becomes a new map of the player's
    QVERIFY(Child<TRoundButton>(W, "btSave")->isEnabled());
    QCOMPARE(W->windowTitle(), QStringLiteral("Virelune  \u25CF  Nouveau tableau"));

    W->btEditPlayClick(); // back to play, from the start
    QVERIFY(!W->Session().EditMode());
    QVERIFY(!Child<QWidget>(W, "pnEdit")->isVisible());
    // Back in play both save buttons are disabled again, even though the map was changed.
    QVERIFY(!Child<TRoundButton>(W, "btSave")->isEnabled() &&
            !Child<TRoundButton>(W, "btSaveAs")->isEnabled());
    QCOMPARE(W->Session().Game().PawnIndex(), 1);
    QCOMPARE(W->Session().Game().MoveCount(), 0);
    QCOMPARE(Child<TBoardBox>(W, "pbBoard")->cursor().shape(), Qt::PointingHandCursor);
}

void TestLayout::calloutTexts_data() {
    QTest::addColumn<QString>("packText");
    QTest::addColumn<QString>("mapText");
    QTest::addColumn<bool>("packShown");
    QTest::newRow("map text only") << ""
                                   << "Un texte" << false;
    QTest::newRow("pack text only") << "Le pack"
                                    << "" << true;
    QTest::newRow("both, wrapping")
        << "Le pack"
        << "Un texte assez long pour tenir sur plusieurs lignes dans la bulle" << true;
}

void TestLayout::calloutTexts() {
    QFETCH(QString, packText);
    QFETCH(QString, mapText);
    QFETCH(bool, packShown);
    // Hidden first because btInfoClick toggles: with example 1's callout already open, the click
    // below would close it.
    Child<TCalloutRect>(W, "crInfo")->hide();
    TPack shownPack = W->Session().Document().Pack();
    shownPack.Info = packText;
    shownPack.MapNb = 1;
    W->Session().SetPack(shownPack, W->Session().Document().PackFileName());
    // Rows with a pack text mark the map as stored -1, the others 0; UpdateCaption below receives
    // whether that value is negative.
    W->Session().SetMapSource(TLoadedMap::FromStored(packText.isEmpty() ? 0 : -1),
                              W->Session().Document().FileName());
    W->Session().SetMapTexts(W->Session().Game().CurMap().Title, mapText,
                             W->Session().Game().CurMap().Help);
    W->Session().UpdateCaption(W->Session().Document().Loaded().Stored() < 0);
    // Every row has at least one non-empty text, which keeps the Information button enabled.
    QVERIFY(Child<TRoundButton>(W, "btInfo")->isEnabled());
    W->btInfoClick();
    QVERIFY(W->InfoVisible());
    QCOMPARE(Child<QLabel>(W, "lPackInfo")->isVisibleTo(Child<TCalloutRect>(W, "crInfo")),
             packShown);
    QCOMPARE(Child<QLabel>(W, "lMapInfo")->text(), mapText);
    QVERIFY(Child<QLabel>(W, "lPackInfo")->font().bold());
    // Height: the labels' wrapped text plus 20, in the toolbar's design units, hanging from
    // (-52, 28) of the Information button.
    const QRectF r =
        Child<TScaledLayout>(W, "slToolBar")->DesignRect(Child<TCalloutRect>(W, "crInfo"));
    const double pack = packShown ? Child<TScaledLayout>(W, "slToolBar")
                                        ->DesignRect(Child<QLabel>(W, "lPackInfo"))
                                        .height()
                                  : 0;
    const double map = mapText.isEmpty() ? 0
                                         : Child<TScaledLayout>(W, "slToolBar")
                                               ->DesignRect(Child<QLabel>(W, "lMapInfo"))
                                               .height();
    // E.g. in the toolbar's design units the callout sits at x 414 - 52 = 362 and y 4 + 28 = 32
    // and is 217 wide; with only a pack text of height h, it is h + 20 high.
    QCOMPARE(r, QRectF(414 - 52, 4 + 28, 217, pack + map + 20));
    QVERIFY(map > 0 || pack > 0);
    // The long map text must wrap, so its label is well over one line, taken here as more than 1.5
    // times the single-line pack label.
    if (mapText.size() > 40) QVERIFY(map > 1.5 * pack); // wrapped on several lines
    // The pointer reaches into the button; the bubble lies under it, over the board.
    const double fy = Child<TScaledLayout>(W, "slToolBar")->FactorY();
    QVERIFY(Child<TCalloutRect>(W, "crInfo")->geometry().top() <
            Child<TRoundButton>(W, "btInfo")->geometry().bottom());
    // The callout top lies no more than 11 design units (plus one pixel) above the button's
    // bottom; at FactorY 1.2 that is within 14.2 pixels.
    QVERIFY(Child<TCalloutRect>(W, "crInfo")->geometry().top() + 11 * fy >=
            Child<TRoundButton>(W, "btInfo")->geometry().bottom() - 1);
    QVERIFY(Child<TCalloutRect>(W, "crInfo")->geometry().bottom() >
            Child<TBoardBox>(W, "pbBoard")->geometry().top());
    QVERIFY(Child<TCalloutRect>(W, "crInfo")->isVisible());
}

void TestLayout::calloutCloses() {
    // A map text and a stored source make the Information button enabled for the clicks below.
    W->Session().SetMapTexts(W->Session().Game().CurMap().Title, QStringLiteral("Texte"),
                             W->Session().Game().CurMap().Help);
    W->Session().SetMapSource(TLoadedMap::FromStored(1), W->Session().Document().FileName());
    W->Session().UpdateCaption(false);
    Child<TCalloutRect>(W, "crInfo")->hide();
    // Two clicks on Information: open, close.
    QTest::mouseClick(Child<TRoundButton>(W, "btInfo"), Qt::LeftButton);
    QVERIFY(W->InfoVisible());
    QTest::mouseClick(Child<TRoundButton>(W, "btInfo"), Qt::LeftButton);
    QVERIFY(!W->InfoVisible());
    // A click on the callout, or on the window's own surface, closes it.
    W->btInfoClick();
    QTest::mouseClick(Child<TCalloutRect>(W, "crInfo"), Qt::LeftButton, {},
                      QPoint(Child<TCalloutRect>(W, "crInfo")->width() / 2, 30));
    QVERIFY(!W->InfoVisible());
    W->btInfoClick();
    QTest::mouseClick(Child<TScaledLayout>(W, "slToolBar"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!W->InfoVisible());
    // So does a change of speed.
    W->btInfoClick();
    // 3, not the starting 2, because QSlider emits valueChanged only when the value actually
    // changes.
    Child<QSlider>(W, "tbSpeed")->setValue(3);
    QVERIFY(!W->InfoVisible());
    // With no text the button is disabled and does nothing.
    W->Session().SetMapTexts(W->Session().Game().CurMap().Title, QString(),
                             W->Session().Game().CurMap().Help);
    W->Session().UpdateCaption(false);
    QVERIFY(!Child<TRoundButton>(W, "btInfo")->isEnabled());
    // Called directly it still shows nothing, so the guard does not rest only on the disabled
    // button.
    W->btInfoClick();
    QVERIFY(!W->InfoVisible());
}

void TestLayout::tooSmallGrows() {
    W->resize(500, 400);
    // QTRY_VERIFY waits for the window to be enlarged; frameGeometry includes the window frame.
    QTRY_VERIFY(W->frameGeometry().width() >= 640 && W->frameGeometry().height() >= 512);
    // The cell size is the one CandidateCellSize gives for the grown window, and never below 44.
    QCOMPARE(W->CellSize(), CandidateCellSize(W->size()));
    QVERIFY(W->CellSize() >= 44);
}

// The speed bar's track and thumb follow the side panel's scale, and a press at a thumb's place
// gives that value at any size.
void TestLayout::speedBarScales() {
    // The cast fails, and the test stops, unless the speed slider is the TTrackBar subclass.
    auto* bar = qobject_cast<TTrackBar*>(Child<QSlider>(W, "tbSpeed"));
    QVERIFY(bar);
    // Run at the starting size and again at double size, so every check must hold at both scales.
    const auto measure = [&] {
        // E.g. a bar 38 pixels wide has Scale 2.0.
        QCOMPARE(bar->Scale(), bar->width() / 19.0);
        QVERIFY(qAbs(bar->width() - 19 * Child<TScaledLayout>(W, "slPlay")->FactorX()) <= 1);
        // The thumbs of the lowest and highest values sit at the ends of the track.
        QVERIFY(qAbs(bar->ThumbRect(0).center().y() - bar->TrackRect().top()) < 0.01);
        QVERIFY(qAbs(bar->ThumbRect(4).center().y() - bar->TrackRect().bottom()) < 0.01);
        for (int v = 0; v <= 4; ++v) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ThumbRect(v).center().toPoint());
            QCOMPARE(bar->value(), v);
        }
    };
    measure();
    // Taken before the resize, so the growth ratios can be compared below.
    const double factor = Child<TScaledLayout>(W, "slPlay")->FactorX();
    const QSizeF thumb = bar->ThumbRect(2).size();
    const double track = bar->TrackRect().width();
    W->resize(764 * 2, 556 * 2);
    // Waits until the panel has grown; 1.9 rather than 2 leaves room for a factor that does not
    // exactly double.
    QTRY_VERIFY(Child<TScaledLayout>(W, "slPlay")->FactorX() > 1.9 * factor);
    measure();
    const double grown = Child<TScaledLayout>(W, "slPlay")->FactorX() / factor;
    // Thumb and track grow by the panel's ratio within 0.1; e.g. a thumb 10 wide becomes about 20
    // when the factor doubles.
    QVERIFY(qAbs(bar->ThumbRect(2).width() / thumb.width() - grown) < 0.1);
    QVERIFY(qAbs(bar->ThumbRect(2).height() / thumb.height() - grown) < 0.1);
    QVERIFY(qAbs(bar->TrackRect().width() / track - grown) < 0.1);
}

// Creates the application object and runs every test slot in declaration order.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
