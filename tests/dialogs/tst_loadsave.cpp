// The file browser as the player sees it: its modes, listing, previews, status line, typed names
// and the file name it hands back.
#include "platform/RoundButton.h"
#include "tests/dialogs/LoadSaveFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

// init calls Setup before each slot and cleanup calls Teardown after it, so files one test writes,
// renames or deletes never reach the next.
class TestLoadSave : public QObject {
    Q_OBJECT

private slots:
    void init() { F.Setup(); }
    void cleanup() { F.Teardown(); }
    void modes_data();
    void modes();
    void emptyGameFolder_data();
    void emptyGameFolder();
    void firstFileInTreeOrder();
    void previews();
    void brokenPreviews();
    void typedNames();
    void longFileNames();
    void fileName_data();
    void fileName();
    void buttons();
    void saveSelectsCurrentFile();
    void saveWithoutCurrentFile();
    void executeAnswers();
    void titleInfoHelp();

private:
    TGameFolderFixture F;
};

void TestLoadSave::modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("status");
    // A listing gives the top-level folders separated by ';', each followed by its shown files in
    // parentheses, without extensions. The map filter shows one and two, the pack filter shows
    // pack and big, and open both shows all of them.
    QTest::newRow("open both") << int(osOpenBoth) << "Charger un tableau ou un pack"
                               << "*.vr?"
                               << "&Charger" << false << false
                               << "Empty;Maps(one,pack,two);Other;Packs(big)"
                               << "Maps/one"
                               << "ℹ️Solution en 1 coups";
    QTest::newRow("open map") << int(osOpenMap) << "Charger un tableau"
                              << "*.vrm"
                              << "&Charger" << false << false << "Empty;Maps(one,two);Other;Packs"
                              << "Maps/one"
                              << "ℹ️Solution en 1 coups";
    QTest::newRow("open pack") << int(osOpenPack) << "Charger un pack"
                               << "*.vrp"
                               << "&Charger" << false << false
                               << "Empty;Maps(pack);Other;Packs(big)"
                               << "Maps/pack"
                               << "ℹ️Nombre de tableaux dans le pack : 2";
    // Save modes select nothing and make title and info editable. Their status counts folders and
    // files instead of describing a selection. Only save map shows the help memo.
    QTest::newRow("save map") << int(osSaveMap) << "Sauver le tableau"
                              << "*.vrm"
                              << " &Sauver" << true << true << "Empty;Maps(one,two);Other;Packs"
                              << ""
                              << "ℹ️4 dossiers contenant 2 tableaux au total";
    QTest::newRow("save pack") << int(osSavePack) << "Sauver le pack"
                               << "*.vrp"
                               << " &Sauver" << true << false << "Empty;Maps(pack);Other;Packs(big)"
                               << ""
                               << "ℹ️4 dossiers contenant 2 packs au total";
}

void TestLoadSave::modes() {
    QFETCH(int, mode);
    QFETCH(bool, editable);
    QFETCH(bool, help);
    F.Open(TOpenSaveType(mode));
    TLoadSaveForm& form = *F.Form;
    QTEST(form.windowTitle(), "caption");
    QTEST(form.Filter, "filter");
    QTEST(form.btLoadSave->text(), "button");
    // Editability is read as the inverse of the read-only flag: editable rows need both the title
    // and the info writable.
    QCOMPARE(!form.edTitle->isReadOnly(), editable);
    QCOMPARE(!form.edInfo->isReadOnly(), editable);
    QCOMPARE(form.edHelp->isVisible(), help);
    QCOMPARE(form.lHelp->isVisible(), help);
    // The help memo and the board preview take turns: when help shows, the board is hidden, and
    // the reverse.
    QCOMPARE(form.pbBoardView->isVisible(), !help);
    QTEST(F.Listing(), "listing");
    QTEST(F.SelectedPath(), "selected");
    QTEST(form.lMessage->text(), "status");
    if (editable) QCOMPARE(form.edTitle->text(), QString("Titre"));
}

void TestLoadSave::emptyGameFolder_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status");
    // On an empty game folder, open modes warn that nothing can be loaded. The save mode explains
    // that a folder must be created first.
    QTest::newRow("open") << int(osOpenBoth) << "⚠️Aucun tableau ni pack à charger";
    QTest::newRow("open a map") << int(osOpenMap) << "⚠️Aucun tableau à charger";
    QTest::newRow("save")
        << int(osSaveMap)
        << "ℹ️Saisir d'abord un nom pour créer un dossier puis un nom pour le "
           "fichier";
}

void TestLoadSave::emptyGameFolder() {
    // QTemporaryDir removes this folder when empty goes out of scope at the end of the slot.
    QTemporaryDir empty;
    SetGameDir(empty.path());
    QFETCH(int, mode);
    F.Open(TOpenSaveType(mode));
    QCOMPARE(F.Form->tvFiles->topLevelItemCount(), 0);
    QTEST(F.Form->lMessage->text(), "status");
    // With no items in the tree, nothing can be loaded or deleted, whatever the mode.
    QVERIFY(!F.Form->btLoadSave->isEnabled());
    QVERIFY(!F.Form->btDelete->isEnabled());
}

// The file offered by default is the first one in the tree, whatever order the disk lists them
// in; files directly in the game folder, deeper folders and other extensions never show.
void TestLoadSave::firstFileInTreeOrder() {
    // Aaa sorts before Empty, so its first shown file, Deux, becomes the default even though z.vrm
    // was written first. The upper-case .VRM extension still counts as a map.
    QVERIFY(QDir().mkpath(F.Root + "Aaa/deeper"));
    F.WriteRaw("Aaa/z.vrm", QByteArray());
    TMap deux = SampleMap("Deux en capitales");
    QVERIFY(WriteMapFile("Aaa/Deux.VRM", deux, nullptr, F.Recorder));
    F.WriteRaw("Aaa/notes.vrx", QByteArray());
    F.WriteRaw("Aaa/deeper/deep.vrm", QByteArray());
    F.WriteRaw("loose.vrm", QByteArray());
    F.Open(osOpenBoth);
    QCOMPARE(F.Listing(), QString("Aaa(Deux,z);Empty;Maps(one,pack,two);Other;Packs(big)"));
    QCOMPARE(F.SelectedPath(), QString("Aaa/Deux"));
    // The file's own name on disk is what the dialog reads and hands back.
    QCOMPARE(F.Form->edTitle->text(), QString("Deux en capitales"));
    // reject closes without loading. FileName keeps the extension spelled as on disk, .VRM.
    F.Form->reject();
    QCOMPARE(F.Form->FileName(), QString("Aaa/Deux.VRM"));
}

void TestLoadSave::previews() {
    F.Open(osOpenBoth);
    TLoadSaveForm& form = *F.Form;
    QCOMPARE(form.edTitle->text(), QString("Un"));
    QCOMPARE(form.edInfo->toPlainText(), QString("Un : information"));
    QCOMPARE(form.edHelp->toPlainText(), QString("Un : aide"));
    QCOMPARE(form.edFileName->text(), QString("one"));
    // PawnNbView and BoardView hold the preview read from Maps/one: one pawn, and ctDoorDown at
    // CellIndex(4, 3).
    QCOMPARE(form.PawnNbView, 1);
    QCOMPARE(form.BoardView[CellIndex(4, 3)], ctDoorDown);

    // Maps/two stores no solution, so the status says so instead of giving a move count.
    F.Select("Maps/two");
    QCOMPARE(form.edTitle->text(), QString("Deux"));
    QCOMPARE(form.lMessage->text(), QString("ℹ️Pas de solution incluse dans ce tableau"));

    // A pack's preview has no help text and no pawns. Its status counts its maps: 3 for big,
    // against 2 for Maps/pack in modes.
    F.Select("Packs/big");
    QCOMPARE(form.edTitle->text(), QString("Grand pack"));
    QCOMPARE(form.edInfo->toPlainText(), QString("Grand pack : information"));
    QCOMPARE(form.edHelp->toPlainText(), QString());
    QCOMPARE(form.PawnNbView, 0);
    QCOMPARE(form.lMessage->text(), QString("ℹ️Nombre de tableaux dans le pack : 3"));

    // A folder empties the preview; its name alone cannot be loaded, a typed name can.
    F.Select("Empty");
    QCOMPARE(form.edTitle->text(), QString());
    QCOMPARE(form.edInfo->toPlainText(), QString());
    // The name field keeps "big" from the pack selected just before. Joined with the folder Empty,
    // it becomes Empty/big.vrm with the map extension.
    QCOMPARE(form.edFileName->text(), QString("big"));
    QCOMPARE(form.lMessage->text(), QString("💾 Empty/big.vrm"));
    // Once the name is cleared, only the folder is left, and a folder alone cannot be loaded. The
    // result is a warning, a disabled button and no message box.
    F.Type("");
    QCOMPARE(form.lMessage->text(), QString("⚠️Saisir un nom"));
    QVERIFY(!form.btLoadSave->isEnabled());
    QVERIFY(F.Recorder.Shown.isEmpty());
}

void TestLoadSave::brokenPreviews() {
    // Both files hold content their readers reject. The dialog must show a failed preview for each
    // without stopping.
    F.WriteRaw("Maps/bad.vrm", "VRM1-\r\nnothing else\r\n");
    F.WriteRaw("Maps/bad.vrp", "garbage\r\n");
    F.Open(osOpenBoth);
    // Both files are named "bad": the map comes first, the pack right after it.
    F.Select("Maps/bad");
    const TLoadSaveForm& form = *F.Form;
    QCOMPARE(form.lMessage->text(), QString("Tableau incorrect"));
    QCOMPARE(form.PawnNbView, 0);
    // The messages raised by the map are counted so the pack can be shown to add at least one more
    // of its own.
    const int mapMessages = int(F.Recorder.Shown.size());
    QTreeWidgetItem* map = F.Item("Maps/bad");
    // The pack is reached as the map's next sibling, because a path without extension, "Maps/bad",
    // names both items.
    QTreeWidgetItem* pack = map->parent()->child(map->parent()->indexOfChild(map) + 1);
    QCOMPARE(TLoadSaveForm::ItemImage(pack), 2);
    F.Form->tvFiles->setCurrentItem(pack);
    QCOMPARE(form.lMessage->text(), QString("Pack incorrect"));
    QCOMPARE(form.PawnNbView, 0);
    QCOMPARE(form.edTitle->text(), QString());
    // The reader explained each failure itself.
    QVERIFY(mapMessages >= 1);
    QVERIFY(F.Recorder.Shown.size() > mapMessages);
    QCOMPARE(F.Recorder.Shown.last().first, mtError);
}

void TestLoadSave::typedNames() {
    F.Open(osSaveMap);
    TLoadSaveForm& form = *F.Form;
    // A forbidden character becomes "_", so "a:b" gives "a_b". With no folder selected, a name
    // alone cannot be saved.
    F.Type("a:b");
    QCOMPARE(form.edFileName->text(), QString("a_b"));
    QCOMPARE(form.lMessage->text(), QString("💾 Selectionner ou créer aussi un dossier"));
    QVERIFY(!form.btLoadSave->isEnabled());
    // Typed key by key: the leading dot turns to "_" at once, the one after it is no longer
    // leading, and the slash is forbidden anywhere.
    F.Type("../x");
    QCOMPARE(form.edFileName->text(), QString("_._x"));
    // Here the dot is leading, so it becomes "_", giving "_cache".
    F.Type(".cache");
    QCOMPARE(form.edFileName->text(), QString("_cache"));
    F.Select("Maps");
    // Once Maps is selected, each of * ? | becomes "_". The status shows the full target path with
    // the map extension, and saving is enabled.
    F.Type("a*b?c|d");
    QCOMPARE(form.edFileName->text(), QString("a_b_c_d"));
    QCOMPARE(form.lMessage->text(), QString("💾 Maps/a_b_c_d.vrm"));
    QVERIFY(form.btLoadSave->isEnabled());
    // 50 characters are typed, but the field keeps only 40.
    F.Type(QString(50, 'x'));
    QCOMPARE(form.edFileName->text().size(), 40);
    F.Type("");
    QCOMPARE(form.lMessage->text(), QString("⚠️Saisir un nom"));
    QVERIFY(!form.btLoadSave->isEnabled());
}

// A file copied in with a name longer than the field holds is still that file: previewed,
// loaded and saved over under its own name. Only a name typed anew is cut.
void TestLoadSave::longFileNames() {
    // The name is 45 characters long, 5 more than the field holds.
    const QString longName = QString("Un nom de fichier bien plus long que quarante");
    QVERIFY(longName.size() > 40);
    TMap map = SampleMap("Long");
    QVERIFY(WriteMapFile("Maps/" + longName + ".vrm", map, nullptr, F.Recorder));
    TLoadSaveForm& form = *F.Form;

    F.Open(osOpenMap);
    F.Select("Maps/" + longName);
    // The field shows the first 40 characters, yet the preview is the file's own. Rename stays off
    // because nothing new was typed.
    QCOMPARE(form.edFileName->text(), longName.left(40));
    QCOMPARE(form.edTitle->text(), QString("Long"));
    QVERIFY(form.btLoadSave->isEnabled());
    QVERIFY(!form.btRename->isEnabled());
    // Loading with the cut field still returns the full 45-character path.
    QTest::mouseClick(form.btLoadSave, Qt::LeftButton);
    QCOMPARE(form.FileName(), "Maps/" + longName + ".vrm");

    // Saving as over the current file with that name keeps it.
    F.Open(osSaveMap, "Maps/" + longName + ".vrm");
    QCOMPARE(F.SelectedPath(), "Maps/" + longName);
    QCOMPARE(form.lMessage->text(), QString("ℹ️Pas de solution incluse dans ce tableau"));
    QTest::mouseClick(form.btLoadSave, Qt::LeftButton);
    QCOMPARE(form.result(), int(mrOk));
    QCOMPARE(form.FileName(), "Maps/" + longName + ".vrm");

    // A name the player types is a new file's, held to 40 characters.
    F.Open(osSaveMap);
    F.Select("Maps/" + longName);
    // Typing the name counts as a new one: it is cut to 40 characters, the status shows the cut
    // path, and rename is enabled because the cut name differs from the file's own.
    F.Type(longName);
    QCOMPARE(form.edFileName->text(), longName.left(40));
    QCOMPARE(form.lMessage->text(), "💾 Maps/" + longName.left(40) + ".vrm");
    QVERIFY(form.btRename->isEnabled());
    form.reject();
    // After reject, FileName is built from the cut typed name, not from the selected file's name.
    QCOMPARE(form.FileName(), "Maps/" + longName.left(40) + ".vrm");
    QVERIFY(F.Recorder.Shown.isEmpty());
}

void TestLoadSave::fileName_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    // A folder alone gives just the folder, and a selected file gives its path with its own
    // extension. A typed name replaces the file's name but keeps the selected folder. The
    // extension follows the selected pack in open both and the mode otherwise, so a typed
    // "two.vrp" in map mode still gets ".vrm" appended. No selection gives an empty name.
    QTest::newRow("a folder alone") << int(osOpenBoth) << "Maps"
                                    << ""
                                    << "Maps";
    QTest::newRow("its file") << int(osOpenBoth) << "Maps/one"
                              << ""
                              << "Maps/one.vrm";
    QTest::newRow("its pack") << int(osOpenBoth) << "Maps/pack"
                              << ""
                              << "Maps/pack.vrp";
    QTest::newRow("typed with the folder") << int(osSaveMap) << "Maps"
                                           << "two"
                                           << "Maps/two.vrm";
    QTest::newRow("typed with one of its files") << int(osSaveMap) << "Maps/one"
                                                 << "two"
                                                 << "Maps/two.vrm";
    QTest::newRow("typed over a pack") << int(osOpenBoth) << "Maps/pack"
                                       << "two"
                                       << "Maps/two.vrp";
    QTest::newRow("typed in a pack mode") << int(osSavePack) << "Packs"
                                          << "two"
                                          << "Packs/two.vrp";
    QTest::newRow("pack extension typed in a map mode") << int(osSaveMap) << "Maps"
                                                        << "two.vrp"
                                                        << "Maps/two.vrp.vrm";
    QTest::newRow("nothing selected") << int(osSaveMap) << ""
                                      << "two"
                                      << "";
}

// However the dialog closes, FileName is rebuilt from the selection and the typed name.
void TestLoadSave::fileName() {
    QFETCH(int, mode);
    QFETCH(QString, select);
    QFETCH(QString, typed);
    F.Open(TOpenSaveType(mode));
    // An empty select clears the tree selection, so the typed name has no folder to join.
    if (select.isEmpty())
        F.Form->tvFiles->clearSelection();
    else
        F.Select(select);
    F.Type(typed);
    // Escape closes with result 0. Afterwards the name field and the tree are empty, so the
    // FileName being checked cannot come from what is left in those widgets.
    QTest::keyClick(F.Form->edFileName, Qt::Key_Escape);
    QVERIFY(!F.Form->isVisible());
    QCOMPARE(F.Form->result(), 0);
    QTEST(F.Form->FileName(), "fileName");
    QCOMPARE(F.Form->edFileName->text(), QString());
    QCOMPARE(F.Form->tvFiles->topLevelItemCount(), 0);
}

void TestLoadSave::buttons() {
    F.Open(osSaveMap);
    TLoadSaveForm& form = *F.Form;
    // state spells the enabled flags as four digits in the order delete, create folder, rename,
    // load/save. For example, "0100" means only create folder is enabled.
    auto state = [&] {
        QString s;
        for (auto* b : {form.btDelete, form.btCreateFolder, form.btRename, form.btLoadSave})
            s += b->isEnabled() ? '1' : '0';
        return s;
    };
    // Nothing selected or typed enables nothing, and a typed name alone allows only a new folder.
    // Maps plus a name enables all four, while clearing the name leaves only delete. Selecting one
    // fills the name "one", so rename stays off until a different name such as "one2" is typed.
    QCOMPARE(state(), QString("0000"));
    F.Type("x");
    QCOMPARE(state(), QString("0100"));
    F.Select("Maps");
    QCOMPARE(state(), QString("1111"));
    F.Type("");
    QCOMPARE(state(), QString("1000"));
    F.Select("Maps/one");
    QCOMPARE(form.edFileName->text(), QString("one"));
    QCOMPARE(state(), QString("1101"));
    F.Type("one2");
    QCOMPARE(state(), QString("1111"));
    // Shift+Escape is no Escape: the dialog stays.
    QTest::keyClick(form.tvFiles, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(form.isVisible());
}

void TestLoadSave::saveSelectsCurrentFile() {
    // The current file is found and selected, and its own title, info and help replace the
    // caller's "Mon titre", "Mon info" and "Mon aide".
    F.Open(osSaveMap, "Maps/two.vrm", "Mon titre", "Mon info", "Mon aide");
    TLoadSaveForm& form = *F.Form;
    QCOMPARE(F.SelectedPath(), QString("Maps/two"));
    QCOMPARE(form.edFileName->text(), QString("two"));
    QCOMPARE(form.edTitle->text(), QString("Deux"));
    QCOMPARE(form.edInfo->toPlainText(), QString("Deux : information"));
    QCOMPARE(form.edHelp->toPlainText(), QString("Deux : aide"));
    QCOMPARE(form.lMessage->text(), QString("ℹ️Pas de solution incluse dans ce tableau"));
    QVERIFY(form.btLoadSave->isEnabled());
    QTest::mouseClick(form.btLoadSave, Qt::LeftButton);
    QCOMPARE(form.result(), int(mrOk));
    QCOMPARE(form.FileName(), QString("Maps/two.vrm"));

    // Missing from its own folder, the current file is looked for in the folders after it.
    F.Open(osSavePack, "Maps/big.vrp");
    // Maps has no big.vrp, so the search goes on through Other to Packs, which has it. Packs has
    // no pack.vrp and no folder comes after it. Maps/pack.vrp is not taken, because Maps comes
    // before Packs.
    QCOMPARE(F.SelectedPath(), QString("Packs/big"));
    F.Open(osSavePack, "Packs/pack.vrp");
    QCOMPARE(F.SelectedPath(), QString());
}

void TestLoadSave::saveWithoutCurrentFile() {
    // Nowhere is no folder of the game folder, so nothing is selected and the caller's texts stay
    // in the fields.
    F.Open(osSaveMap, "Nowhere/two.vrm", "Mon titre", "Mon info", "Mon aide");
    TLoadSaveForm& form = *F.Form;
    QCOMPARE(F.SelectedPath(), QString());
    QCOMPARE(form.edTitle->text(), QString("Mon titre"));
    QCOMPARE(form.edHelp->toPlainText(), QString("Mon aide"));
    QCOMPARE(form.lMessage->text(), QString("ℹ️4 dossiers contenant 2 tableaux au total"));
    // A folder keeps the caller's texts in a save mode.
    F.Select("Empty");
    QCOMPARE(form.edTitle->text(), QString("Mon titre"));
    QCOMPARE(form.lMessage->text(), QString("⚠️Saisir un nom"));
    // With no destination, the status asks for a folder instead of a name.
    form.tvFiles->clearSelection();
    QCOMPARE(form.lMessage->text(), QString("⚠️Sélectionner un dossier de destination"));
}

void TestLoadSave::executeAnswers() {
    TLoadSaveForm& form = *F.Form;
    // Maps/one becomes the starting selection. The zero timer sends the keys once Execute is
    // running: Down moves to Maps/two, Escape cancels, and Execute gives false while FileName
    // follows the moved selection.
    form.SetFileName("Maps/one.vrm");
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(form.tvFiles, Qt::Key_Down);
        QTest::keyClick(form.tvFiles, Qt::Key_Escape);
    });
    QVERIFY(!form.Execute(osOpenMap, "", "", ""));
    QCOMPARE(form.FileName(), QString("Maps/two.vrm"));

    // A typed name in Packs plus a click on load/save makes Execute give true, with the pack
    // extension that osSavePack uses.
    QTimer::singleShot(0, &form, [&] {
        F.Select("Packs");
        F.Type("neuf");
        QTest::mouseClick(form.btLoadSave, Qt::LeftButton);
    });
    QVERIFY(form.Execute(osSavePack, "T", "I", ""));
    QCOMPARE(form.FileName(), QString("Packs/neuf.vrp"));
}

void TestLoadSave::titleInfoHelp() {
    // Trailing spaces and a trailing "\r\n" are passed in. The info editor holds the line breaks
    // as "\n".
    F.Open(osSaveMap, "", "Titre  ", "Ligne 1\r\nLigne 2\r\n", "Aide ");
    TLoadSaveForm& form = *F.Form;
    QCOMPARE(form.edInfo->toPlainText(), QString("Ligne 1\nLigne 2\n"));
    QString title, info, help;
    // GetTitleInfoHelp drops trailing whitespace and gives line breaks back as "\r\n".
    // GetTitleInfo only turns the breaks back and keeps the trailing spaces and break.
    form.GetTitleInfoHelp(title, info, help);
    QCOMPARE(title, QString("Titre"));
    QCOMPARE(info, QString("Ligne 1\r\nLigne 2"));
    QCOMPARE(help, QString("Aide"));
    // As typed, for a pack's own texts.
    form.GetTitleInfo(title, info);
    QCOMPARE(title, QString("Titre  "));
    QCOMPARE(info, QString("Ligne 1\r\nLigne 2\r\n"));

    // A memo holds at most 250 units, each line break counting two.
    form.edHelp->setFocus();
    form.edHelp->selectAll();
    // 124 'a' plus one break counting 2 leave room for 124 of the 130 'b'. That makes 124 + 2 +
    // 124 = 250 in the returned "\r\n" text.
    QTest::keyClicks(form.edHelp, QString(124, 'a'));
    QTest::keyClick(form.edHelp, Qt::Key_Return);
    QTest::keyClicks(form.edHelp, QString(130, 'b'));
    form.GetTitleInfoHelp(title, info, help);
    QCOMPARE(help.size(), 250);
    QVERIFY(help.startsWith(QString(124, 'a') + "\r\nbb"));
}

QTEST_MAIN(TestLoadSave)
#include "tst_loadsave.moc"
