// The window's document: captions and check marks, loading and saving maps and packs, the
// question about unsaved changes, and closing.
#include "platform/RoundButton.h"
#include "storage/Examples.h"
#include "tests/mainwindow/DocumentFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {
// Dot separates the parts of the window caption, after Prefix and between a pack's name and its
// map's title, as the "pack map" row builds Prefix + "Trois cartes" + Dot + "Second".
const QString Dot = QStringLiteral("  \u25CF  ");
const QString Prefix = QStringLiteral("Virelune") + Dot;
// The tests expect exactly this text as the one message shown when an edited map is about to be
// replaced by another, and CloseQuestion as the one shown when the window closes with edits.
const QString DiscardQuestion =
    QStringLiteral("💾 Sauver les modifications faites avant de charger un nouveau tableau ?");
const QString CloseQuestion =
    QStringLiteral("💾 Sauver les modifications faites avant de quitter ?");

// Index (from 1) of the checked item of a menu, 0 when none is.
int CheckedItem(QMenu* Menu) {
    // Returns the position of the first checked action only; if actions[1] is the first checked
    // one, the result is 2.
    const auto actions = Menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->isChecked()) return i + 1;
    // Counting from 1 leaves 0 free for "nothing checked", so the result compares directly with
    // Loaded().Stored() clamped at zero, as menuMarksFollowShownMap does.
    return 0;
}
} // namespace

// QtTest runs init before and cleanup after each private slot, so every slot starts from its own
// folder and window; the _data slots feed rows to the slot of the same name.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void firstEditOfFileKeepsTitle();
    void confirmDiscard_data();
    void confirmDiscard();
    void closeWithChanges_data();
    void closeWithChanges();
    void saveOverExisting_data();
    void saveOverExisting();
    void saveAsKeepsTexts();
    void saveDuringGameWritesStart();
    void solutionSavedUnderNewNameStaysWithTheMap();
    void writeFailureKeepsChanges();
    void packLoadFillsMenu();
    void menuMarksFollowShownMap_data();
    void menuMarksFollowShownMap();
    void loadFileNumbers();

private:
    // F owns the window W, the Messages it shows (with the scripted Answers it returns) and the
    // Chooser, whose Answers, Title, Proposed names and Modes the slots set before an action or
    // read after it.
    TDocumentFixture F;
    // Turns the current map into one with unsaved edits, in edit mode.
    void Edit() {
        // ToggleEditMode flips the mode, so it is called only when the window is not already
        // editing; a second flip would return to play.
        if (!F.W->Session().EditMode()) F.W->ToggleEditMode();
        // With Changed at 1 the captions rows show an example or pack map losing its file name, ID
        // and caption, while firstEditOfFileKeepsTitle shows a map file keeping them.
        F.W->Session().SetChanged(1);
    }
};

void TestDocument::init() {
    // The folder is made before Start so the window begins with the maps and packs the slots load
    // by relative path.
    F.MakeFolder();
    F.Start();
}

void TestDocument::cleanup() {
    // Finish ends the window and folder made in init, so no state carries into the next slot.
    F.Finish();
}

void TestDocument::captions_data() {
    QTest::addColumn<QString>("file"); // loaded with LoadFile; empty: example `index` from pmLoad
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("loadCheck");
    QTest::addColumn<int>("packCheck");
    // loadedMap is Loaded().Stored(): an example's number, a pack map's number negated, or 0 for a
    // map file or an edited map.
    QTest::addColumn<int>("loadedMap");
    const QString ex4 = ExampleMap(4).Title;
    // Example 4 ticks item 4 of pmLoad, none of pmPack, and stores 4.
    QTest::newRow("example") << "" << 4 << false << Prefix + ex4 << 4 << 0 << 4;
    QTest::newRow("example edited") << "" << 4 << true << Prefix + "Nouveau tableau" << 0 << 0 << 0;
    QTest::newRow("map file") << "maps/titled.vrm" << 1 << false << Prefix + "Titled" << 0 << 0
                              << 0;
    // A map file with no title is captioned with its path without the extension.
    QTest::newRow("map file without title")
        << "maps/untitled.vrm" << 1 << false << Prefix + "maps/untitled" << 0 << 0 << 0;
    // Map 2 of the pack ticks item 2 of pmPack and stores -2; the caption joins the pack's title
    // and the map's.
    QTest::newRow("pack map") << "packs/three.vrp" << 2 << false
                              << Prefix + "Trois cartes" + Dot + "Second" << 0 << 2 << -2;
    QTest::newRow("untitled map of untitled pack")
        << "packs/bare.vrp" << 1 << false << Prefix + "packs/bare" + Dot + "Nouveau tableau" << 0
        << 1 << -1;
    QTest::newRow("pack map edited")
        << "packs/three.vrp" << 3 << true << Prefix + "Nouveau tableau" << 0 << 0 << 0;
}

void TestDocument::captions() {
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(bool, edit);
    // Menu items count from 1, so example index sits at action index - 1.
    if (file.isEmpty())
        Child<QMenu>(F.W, "pmLoad")->actions().at(index - 1)->trigger();
    else
        QVERIFY(F.W->Session().LoadFile(file, index));
    if (edit) Edit();
    QTEST(F.W->windowTitle(), "caption");
    QTEST(CheckedItem(Child<QMenu>(F.W, "pmLoad")), "loadCheck");
    QTEST(CheckedItem(Child<QMenu>(F.W, "pmPack")), "packCheck");
    QTEST(F.W->Session().Document().Loaded().Stored(), "loadedMap");
    // An edit of an example or pack map leaves it with no file name and no ID, which also disables
    // the solution button.
    if (edit) {
        QVERIFY(F.W->Session().Document().FileName().isEmpty());
        QVERIFY(F.W->Session().Game().CurMap().ID.isEmpty());
        QVERIFY(!Child<TRoundButton>(F.W, "btSolution")->isEnabled());
    }
    // No row may show any message; on failure the texts are joined with '|' into the report.
    QVERIFY2(F.Messages.Shown.isEmpty(), qPrintable(F.Messages.Texts().join(u'|')));
}

// Unlike the edited rows of captions, a map file keeps its title and file name on its first edit,
// though Stored drops to 0, its ID is cleared and the solution count turns to "(?)".
void TestDocument::firstEditOfFileKeepsTitle() {
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    QVERIFY(Child<TRoundButton>(F.W, "btSolution")->isEnabled());
    Edit();
    QCOMPARE(F.W->windowTitle(), Prefix + "Titled");
    QCOMPARE(F.W->Session().Document().FileName(), QStringLiteral("maps/titled.vrm"));
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 0);
    QVERIFY(F.W->Session().Game().CurMap().ID.isEmpty());
    QCOMPARE(Child<QLabel>(F.W, "lSolutionCount")->text(), QStringLiteral("(?)"));
    QVERIFY(Child<TRoundButton>(F.W, "btSave")->isEnabled());
}

void TestDocument::confirmDiscard_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");    // example 5 shown afterwards
    QTest::addColumn<bool>("rewritten"); // the map's own file written again, silently
    QTest::newRow("yes saves into its file") << mrYes << true << true;
    QTest::newRow("no drops the edits") << mrNo << true << false;
    QTest::newRow("escape keeps everything") << mrCancel << false << false;
}

void TestDocument::confirmDiscard() {
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    QFETCH(bool, rewritten);
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    // The file is read before the edit so that comparing it afterwards shows whether the answer
    // wrote it again.
    const QByteArray before = F.FileText(QStringLiteral("maps/titled.vrm"));
    Edit();
    F.W->Session().EditDrag(5, 5); // a wall, with the cell tool's first colour
    F.Messages.Answers = {answer};
    // Action 4 is item 5: example 5, loaded over the edited map, which raises the question first.
    Child<QMenu>(F.W, "pmLoad")->actions().at(4)->trigger();
    QCOMPARE(F.Messages.Texts(), QStringList{DiscardQuestion});
    // No dialog mode was recorded, so Yes saved straight into the map's own file name.
    QVERIFY(F.Chooser.Modes.isEmpty()); // a map with a file is saved without the dialog
    // Cancel leaves the edited map shown, so Stored stays at the 0 the edit set and Changed stays
    // 1; Yes and No both load example 5 and clear Changed.
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), loaded ? 5 : 0);
    QCOMPARE(F.W->Session().Document().Changed(), loaded ? 0 : 1);
    const QByteArray after = F.FileText(QStringLiteral("maps/titled.vrm"));
    QCOMPARE(after != before, rewritten);
    // The edit made a wall of cell (5, 5), so the written file holds the letter row checked here.
    if (rewritten) QVERIFY(after.contains("\r\nAAAAAAAAAAA")); // the new wall is in the file
}

void TestDocument::closeWithChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // the save dialog's answer
    QTest::addColumn<bool>("closed");
    QTest::newRow("no closes") << mrNo << "" << true;
    QTest::newRow("yes and a file closes") << mrYes << "maps/saved.vrm" << true;
    QTest::newRow("yes and the dialog closed stays") << mrYes << "" << false;
    QTest::newRow("escape stays") << mrCancel << "" << false;
}

void TestDocument::closeWithChanges() {
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, closed);
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    Edit();
    F.Messages.Answers = {answer};
    F.Chooser.Answers = {chosen};
    // Close reports whether the window closed; it closes on No, and on Yes only when the dialog
    // returned a file name.
    QCOMPARE(F.Close(), closed);
    QCOMPARE(F.Messages.Texts(), QStringList{CloseQuestion});
    // Yes always opens the save dialog, proposing the map's own file.
    QCOMPARE(F.Chooser.Proposed,
             answer == mrYes ? QStringList{QStringLiteral("maps/titled.vrm")} : QStringList());
    // When closing is refused the window stays visible and the edits remain unsaved.
    if (!closed) {
        QVERIFY(F.W->isVisible());
        QCOMPARE(F.W->Session().Document().Changed(), 1);
    }
    // saved.vrm is written exactly when the dialog answered with that name, never on No, Cancel or
    // a closed dialog.
    QCOMPARE(QFile::exists(GamePath(QStringLiteral("maps/saved.vrm"))), !chosen.isEmpty());
}

void TestDocument::saveOverExisting_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes replaces") << mrYes << true;
    QTest::newRow("no keeps the file") << mrNo << false;
    QTest::newRow("escape keeps the file") << mrCancel << false;
}

void TestDocument::saveOverExisting() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QByteArray before = F.FileText(QStringLiteral("maps/titled.vrm"));
    Edit(); // example 1 becomes a new map
    F.Messages.Answers = {answer};
    F.Chooser.Answers = {QStringLiteral("maps/titled.vrm")};
    // Title is the title typed in the save dialog; the caption takes it only when the file is
    // replaced.
    F.Chooser.Title = QStringLiteral("Mine");
    F.W->btSaveAsClick();
    // Choosing an existing file asks one question naming it before anything is written.
    QCOMPARE(F.Messages.Texts(),
             QStringList{"maps/titled.vrm existe déjà,\r\nvoulez-vous le remplacer ?"});
    QCOMPARE(F.Messages.Shown.first().first, mtQuestion);
    QCOMPARE(F.FileText(QStringLiteral("maps/titled.vrm")) != before, replaced);
    // No and Cancel write nothing, so the map keeps no file name and its changes, and the caption
    // stays "Nouveau tableau".
    QCOMPARE(F.W->Session().Document().FileName(),
             replaced ? QStringLiteral("maps/titled.vrm") : QString());
    QCOMPARE(F.W->Session().Document().Changed(), replaced ? 0 : 1);
    QCOMPARE(F.W->windowTitle(), Prefix + (replaced ? "Mine" : "Nouveau tableau"));
}

void TestDocument::saveAsKeepsTexts() {
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    Edit();
    F.Chooser.Title = QStringLiteral("Typed");
    // One answer for each of the two btSaveAsClick calls below.
    F.Chooser.Answers = {QStringLiteral("maps/copy.vrm"), QStringLiteral("maps/copy.vrm")};
    F.W->btSaveAsClick();
    // Modes records one osSaveMap for the dialog opened; saving a map file under a new name keeps
    // its stored title "Titled" rather than the typed one.
    QCOMPARE(F.Chooser.Modes, QList<TOpenSaveType>{osSaveMap});
    QCOMPARE(F.W->Session().Document().FileName(), QStringLiteral("maps/copy.vrm"));
    QCOMPARE(F.W->Session().Document().Changed(), 0);
    QVERIFY(!Child<TRoundButton>(F.W, "btSave")->isEnabled());
    TPack read;
    QVERIFY(ReadMaps(osOpenMap, read, QStringLiteral("maps/copy.vrm"), F.Messages));
    QCOMPARE(read.Maps[0].Title, QStringLiteral("Titled"));
    QCOMPARE(read.Maps[0].ID, F.W->Session().Game().CurMap().ID);
    // The first save gives the map a valid ID, the same one written to the file.
    QVERIFY(MapIdIsValid(read.Maps[0].ID));
    // Under its own name the map takes the typed title.
    F.W->btSaveAsClick();
    QVERIFY(ReadMaps(osOpenMap, read, QStringLiteral("maps/copy.vrm"), F.Messages));
    QCOMPARE(read.Maps[0].Title, QStringLiteral("Typed"));
    QCOMPARE(F.W->windowTitle(), Prefix + "Typed");
}

void TestDocument::saveDuringGameWritesStart() {
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/untitled.vrm"), 1));
    // The move ends at once; pawn 1 is now shown away from its start.
    QCOMPARE(F.W->Session().PlayAtOnce(1, u'D'), moEnded);
    const TSmallPoint onScreen = F.W->Session().Game().CurMap().PawnPos[0];
    F.Chooser.Answers = {QStringLiteral("maps/start.vrm")};
    // SaveMap(true) opens the dialog and writes the map's starting position: the file has pawn 1
    // at y 1, while the screen keeps the moved pawn and the move count.
    QVERIFY(F.W->Session().SaveMap(true));
    TPack read;
    QVERIFY(ReadMaps(osOpenMap, read, QStringLiteral("maps/start.vrm"), F.Messages));
    QCOMPARE(read.Maps[0].PawnPos[0].y, std::int16_t(1));
    QCOMPARE(F.W->Session().Game().CurMap().PawnPos[0].y, onScreen.y);
    QCOMPARE(F.W->Session().Game().MoveCount(), 1);
}

void TestDocument::solutionSavedUnderNewNameStaysWithTheMap() {
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/untitled.vrm"), 1));
    F.Messages.Answers = {mrYes};
    // The first answer serves the save that follows the found solution, the second the later
    // btSaveAsClick.
    F.Chooser.Answers = {QStringLiteral("maps/found.vrm"), QStringLiteral("maps/found.vrm")};
    QTest::keyClick(F.W.get(), Qt::Key_Right);
    // Ticks until the slide stops, at most 1000 times so a slide that never ends cannot hang the
    // test.
    for (int n = 0; n < 1000 && F.W->Session().Sliding(); ++n) F.W->Session().Tick();
    // Finishing the map raises this one question; Yes leads to the dialog and found.vrm.
    QCOMPARE(F.Messages.Texts(),
             QStringList{"Solution trouvée 😎\r\nFaut-il l'écrire dans un fichier ?"});
    QCOMPARE(F.W->Session().Document().FileName(), QStringLiteral("maps/found.vrm"));
    TPack read;
    QVERIFY(ReadMaps(osOpenMap, read, QStringLiteral("maps/found.vrm"), F.Messages));
    // The single Right push of pawn 1 is stored as the solution in the new file.
    QCOMPARE(read.Maps[0].Solution, QStringLiteral("1R"));
    // The window's map is now that file: it shows the solution the file holds, so saving it
    // again under its own name keeps the solution.
    QCOMPARE(F.W->Session().Game().CurMap().Solution, QStringLiteral("1R"));
    // The label counts the solution's moves.
    QCOMPARE(Child<QLabel>(F.W, "lSolutionCount")->text(), QStringLiteral("(1 coups)"));
    F.W->ToggleEditMode(); // no edit: "Sauver..." is offered in edit mode only
    F.W->btSaveAsClick();
    QVERIFY(ReadMaps(osOpenMap, read, QStringLiteral("maps/found.vrm"), F.Messages));
    QCOMPARE(read.Maps[0].Solution, QStringLiteral("1R"));
}

void TestDocument::writeFailureKeepsChanges() {
    Edit();
    // The folder is missing, so the write fails.
    F.Chooser.Answers = {QStringLiteral("gone/map.vrm")}; // a folder that does not exist
    QVERIFY(!F.W->Session().SaveMap(true));
    // Exactly one message, an error whose text begins with the write failure line.
    QCOMPARE(F.Messages.Shown.size(), 1);
    QCOMPARE(F.Messages.Shown.first().first, mtError);
    QVERIFY(F.Messages.Shown.first().second.startsWith("Erreur lors de l'écriture du fichier\r\n"));
    // A failed write keeps the changes, the save button, and no file name or ID.
    QCOMPARE(F.W->Session().Document().Changed(), 1);
    QVERIFY(Child<TRoundButton>(F.W, "btSave")->isEnabled());
    QVERIFY(F.W->Session().Document().FileName().isEmpty());
    QVERIFY(F.W->Session().Game().CurMap().ID.isEmpty());
}

void TestDocument::packLoadFillsMenu() {
    // Before any pack is loaded, pmPack is empty and its popup button disabled.
    QVERIFY(!Child<TRoundButton>(F.W, "btPackPopup")->isEnabled());
    QVERIFY(Child<QMenu>(F.W, "pmPack")->actions().isEmpty());
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    F.Chooser.Answers = {QStringLiteral("packs/three.vrp")};
    F.W->btLoadClick();
    // The load button opens the dialog in osOpenBoth mode, which accepts the pack.
    QCOMPARE(F.Chooser.Modes, QList<TOpenSaveType>{osOpenBoth});
    const auto items = Child<QMenu>(F.W, "pmPack")->actions();
    QCOMPARE(items.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(items[n - 1]->objectName(), QStringLiteral("mnPack%1").arg(n));
        // Each pack item is named mnPack<n> and carries -n, the same negative number Stored uses
        // for that pack map.
        QCOMPARE(items[n - 1]->data().toInt(), -n);
    }
    QCOMPARE(items[1]->text(), QStringLiteral("Second"));
    QVERIFY(Child<TRoundButton>(F.W, "btPackPopup")->isEnabled());
    // Loading a pack shows its first map: Stored -1, item 1 ticked, no map file name but the
    // pack's file name kept.
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), -1);
    QVERIFY(F.W->Session().Document().FileName().isEmpty());
    QCOMPARE(F.W->Session().Document().PackFileName(), QStringLiteral("packs/three.vrp"));
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmPack")), 1);

    // Action 2 is example 3; showing it clears pmPack's tick, but the pack stays available from
    // its popup.
    Child<QMenu>(F.W, "pmLoad")->actions().at(2)->trigger();
    QCOMPARE(F.W->windowTitle(), Prefix + ExampleMap(3).Title);
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmPack")), 0);
    QVERIFY(Child<TRoundButton>(F.W, "btPackPopup")->isEnabled());
    // The pack items taken before are still valid and bring back map 2 of the pack.
    items[1]->trigger();
    QCOMPARE(F.W->windowTitle(), Prefix + "Trois cartes" + Dot + "Second");
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), -2);
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmLoad")), 0);
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmPack")), 2);
    // The save dialog proposes no file name for a map of the pack.
    F.W->ToggleEditMode();
    F.W->btSaveAsClick();
    // A pack map has no file of its own, so the dialog proposes an empty name.
    QCOMPARE(F.Chooser.Proposed.last(), QString());
}

void TestDocument::menuMarksFollowShownMap_data() {
    QTest::addColumn<QString>("start"); // "pack": map 2 of three.vrp; "file": titled.vrm edited;
                                        // "new": that pack map edited into a new map
    QTest::addColumn<bool>("fromPack"); // the item chosen is in pmPack, else in pmLoad
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("answer");     // to the question about unsaved changes
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer, if it opens
    QTest::addColumn<int>("loadCheck");
    QTest::addColumn<int>("packCheck");
    QTest::newRow("escape on an example") << "file" << false << 5 << mrCancel << "" << 0 << 0;
    QTest::newRow("escape on a pack map") << "file" << true << 2 << mrCancel << "" << 0 << 0;
    QTest::newRow("no on a pack map") << "file" << true << 2 << mrNo << "" << 0 << 2;
    QTest::newRow("yes, save dialog closed") << "new" << false << 5 << mrYes << "" << 0 << 0;
    QTest::newRow("yes, saved") << "new" << false << 5 << mrYes << "maps/new.vrm" << 5 << 0;
    QTest::newRow("pack map chosen again") << "pack" << true << 2 << mrNo << "" << 0 << 2;
    QTest::newRow("other pack map") << "pack" << true << 3 << mrNo << "" << 0 << 3;
}

// The menus tick the chosen item before the game asks anything: whatever the answer, the marks
// end on the map that is shown.
void TestDocument::menuMarksFollowShownMap() {
    QFETCH(QString, start);
    QFETCH(bool, fromPack);
    QFETCH(int, item);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    // Every start shows map 2 of the pack first, so pmPack is filled; "file" then loads titled.vrm
    // over it.
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("packs/three.vrp"), 2));
    if (start == "file") QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 1));
    // "file" and "new" have unsaved edits, so choosing an item asks the question; "pack" has none.
    if (start != "pack") Edit();
    const QString before = F.W->windowTitle();
    F.Messages.Answers = {answer};
    F.Chooser.Answers = {saveAs};
    (fromPack ? Child<QMenu>(F.W, "pmPack") : Child<QMenu>(F.W, "pmLoad"))
        ->actions()
        .at(item - 1)
        ->trigger();
    QTEST(CheckedItem(Child<QMenu>(F.W, "pmLoad")), "loadCheck");
    QTEST(CheckedItem(Child<QMenu>(F.W, "pmPack")), "packCheck");
    const int shown = F.W->Session().Document().Loaded().Stored();
    // Whatever happened, a positive Stored ticks that pmLoad item, a negative one ticks that
    // pmPack item, and 0 ticks neither: Stored -3 gives pmLoad 0 and pmPack 3.
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmLoad")), std::max(shown, 0));
    QCOMPARE(CheckedItem(Child<QMenu>(F.W, "pmPack")), std::max(-shown, 0));
    // When nothing new was shown, the caption is the one the edited map had before the choice.
    if (shown == 0) QCOMPARE(F.W->windowTitle(), before);
}

void TestDocument::loadFileNumbers() {
    // A map file holds one map whatever number is asked for.
    QVERIFY(F.W->Session().LoadFile(QStringLiteral("maps/titled.vrm"), 3));
    // The asked number 3 is ignored, and a map file stores 0.
    QCOMPARE(F.W->Session().Document().Loaded().Stored(), 0);
    QCOMPARE(F.W->Session().Game().CurMap().Title, QStringLiteral("Titled"));
    // A pack without that many maps is not loaded, and says nothing.
    QVERIFY(!F.W->Session().LoadFile(QStringLiteral("packs/three.vrp"), 4));
    // The pack that failed to load replaced nothing: the map file stays and no pack is set.
    QCOMPARE(F.W->Session().Document().FileName(), QStringLiteral("maps/titled.vrm"));
    QVERIFY(F.W->Session().Document().PackFileName().isEmpty());
    QVERIFY(!Child<TRoundButton>(F.W, "btPackPopup")->isEnabled());
    // A file that is not there reports it and changes nothing.
    QVERIFY(!F.W->Session().LoadFile(QStringLiteral("maps/none.vrm"), 1));
    // Only the missing file produced a message, since the short pack said nothing.
    QCOMPARE(F.Messages.Shown.size(), 1);
    QCOMPARE(F.Messages.Shown.first().first, mtError);
    QCOMPARE(F.W->windowTitle(), Prefix + "Titled");
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
