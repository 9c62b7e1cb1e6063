// Drives the pack editor offscreen: new, load, save and close, and every command on its maps.
#include "dialogs/MessageDialog.h"
#include "dialogs/PackEditorDialog.h"
#include "platform/Callout.h"
#include "platform/RoundButton.h"
#include "session/FileChooser.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"
#include "tests/TestSupport.h"
#include "tests/session/PackEditorFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Every defect report the tests expect starts with this line; the expected texts add each defect
// after it on its own line, joined with "\r\n".
const QString Heading = QStringLiteral("🪳 Un ou plusieurs défauts détectés :");

// Copies the text of each row of the map list in order, so one comparison checks the whole list;
// an empty list gives an empty QStringList.
QStringList ListLines(const TPackForm& f) {
    QStringList l;
    for (int k = 0; k < f.lbMaps->count(); ++k) l << f.lbMaps->item(k)->text();
    return l;
}

// Letters of the enabled commands: S save, N new, I information, A add, P replace, R remove,
// E export, U up, D down.
QString Enabled(const TPackForm& f) {
    QString s;
    // The order of this table fixes the order of the letters in the result, so expected strings
    // such as "SNIAPRED" must follow it; a disabled button adds nothing, and all of them disabled
    // gives "".
    const QList<QPair<QChar, TRoundButton*>> buttons = {
        {'S', f.btSaveAs}, {'N', f.btNewPack}, {'I', f.btPackInfo},
        {'A', f.btAdd},    {'P', f.btReplace}, {'R', f.btRemove},
        {'E', f.btExport}, {'U', f.btMoveUp},  {'D', f.btMoveDown}};
    for (const auto& b : buttons)
        if (b.second->isEnabled()) s += b.first;
    return s;
}

} // namespace

// Each test function works on a fresh TPackForm built in init. The form reports its messages to
// Rec and asks Chooser for file names, so a test queues answers before a click and then checks
// what both recorded. Every file lives under the temporary folder Dir.
class TestPackForm : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Keeps each message the form shows as a (kind, text) pair in Shown, and supplies the queued
    // Answers to its questions.
    TMessageRecorder Rec;
    // Its Open and Save calls set what the next file request returns, and Calls keeps the details
    // of every request the form made.
    TScriptedPackChooser Chooser;
    // Created in init and deleted in cleanup; ShownModallyWithTheMessageDialog replaces it with a
    // form built on a real message dialog.
    TPackForm* Form = nullptr;

    // Writes through its own recorder so that the write's messages never reach Rec, which the
    // tests compare exactly. A failing QVERIFY here only returns from this helper, but the test is
    // still marked failed.
    void WriteMapFileAt(const QString& Name, TMap Map) {
        TMessageRecorder r;
        QVERIFY(WriteMapFile(Name, Map, nullptr, r));
    }
    // Builds a pack whose maps sit at indices 0 to n-1, with MapNb counting them (three maps give
    // MapNb 3), and writes it through a private recorder.
    void WritePackAt(const QString& Name, const QString& Title, const QString& Info,
                     const QList<TMap>& Maps) {
        TPack p;
        p.Title = Title;
        p.Info = Info;
        for (const TMap& m : Maps) p.Maps[p.MapNb++] = m;
        TMessageRecorder r;
        QVERIFY(WritePackFile(Name, p, r));
    }
    // The chooser has to be given File before the click, because the form asks for the file while
    // handling it.
    void Add(const QString& File) {
        Chooser.Open(File);
        Form->btAdd->click();
    }
    // A shown editor holding the maps titled Titles (added one by one, so the pack is changed).
    void AddMaps(const QStringList& Titles) {
        for (const QString& t : Titles) {
            // Each title serves as both the map's title and its file name under Maps, so "A" is
            // written to Maps/A.vrm.
            WriteMapFileAt("Maps/" + t + ".vrm", SoundMap(t));
            Add("Maps/" + t + ".vrm");
        }
        // Drops whatever messages the additions raised, so the test that called this sees only its
        // own.
        Rec.Shown.clear();
    }

private slots:
    // SetGameDir makes relative names such as "Maps/p.vrp" resolve inside the temporary folder;
    // the existence checks on Dir.path() + "/Maps/..." depend on this.
    void initTestCase() {
        QVERIFY(Dir.isValid());
        SetGameDir(Dir.path());
        SetIdSeed(7);
    }

    // removeRecursively deletes the folder itself along with its files, so mkpath has to recreate
    // it together with Maps. The recorder and the chooser are emptied as well, which means no
    // answer or file name left over from a previous test can be used.
    void init() {
        QDir(Dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Dir.path() + "/Maps"));
        Rec.Shown.clear();
        Rec.Answers.clear();
        Chooser.Answers.clear();
        Chooser.Calls.clear();
        Chooser.SetFileName(QString());
        Form = new TPackForm(Rec, Chooser);
        Form->show();
    }

    // Deleting a null pointer does nothing, so this also works after a test has already deleted
    // the form and cleared the pointer.
    void cleanup() {
        delete Form;
        Form = nullptr;
    }

    // A fresh form offers only Add among the lettered commands. Load has no letter in Enabled, so
    // it is checked on its own.
    void OpensOnAnEmptyPack() {
        QCOMPARE(Form->windowTitle(), QStringLiteral("Virelune  ●  Nouveau pack"));
        QCOMPARE(Enabled(*Form), QStringLiteral("A"));
        QVERIFY(Form->btLoad->isEnabled());
        QCOMPARE(Form->lMessage->text(),
                 QStringLiteral("ℹ️Charger un pack ou ajouter un tableau pour commencer"));
        QVERIFY(!Form->edMapTitle->isEnabled());
        QVERIFY(!Form->edMapInfo->isEnabled());
        QCOMPARE(Form->lbMaps->count(), 0);
        QCOMPARE(Form->ThumbnailPawnNb(), 0);
        QCOMPARE(Form->edMapTitle->maxLength(), 50);

        // Closing leaves the pack behind; the next showing starts afresh.
        WritePackAt("Maps/p.vrp", "Mon pack", "Info", {SoundMap("A")});
        Chooser.Open("Maps/p.vrp");
        Form->btLoad->click();
        QCOMPARE(Form->lbMaps->count(), 1);
        // Loading alone makes no change, so reject closes without a question, as the empty Shown
        // confirms.
        Form->reject();
        QVERIFY(Form->isHidden());
        QVERIFY(Rec.Shown.isEmpty());
        // Showing the form again empties the pack and the file name left by the earlier load.
        Form->show();
        QCOMPARE(Form->windowTitle(), QStringLiteral("Virelune  ●  Nouveau pack"));
        QCOMPARE(Form->lbMaps->count(), 0);
        QCOMPARE(Form->EditedPack().MapNb, 0u);
        QVERIFY(Form->PackFileName().isEmpty());
        QCOMPARE(Enabled(*Form), QStringLiteral("A"));
    }

    void ButtonsFollowTheSelection_data() {
        QTest::addColumn<int>("Line");
        QTest::addColumn<QString>("Enabled");
        QTest::newRow("none") << -1 << "SNIA";
        QTest::newRow("first") << 0 << "SNIAPRED";
        QTest::newRow("middle") << 1 << "SNIAPREUD";
        QTest::newRow("last") << 2 << "SNIAPREU";
    }
    void ButtonsFollowTheSelection() {
        QFETCH(int, Line);
        QFETCH(QString, Enabled);
        WritePackAt("Maps/p.vrp", "P", "Des infos", {SoundMap("A"), SoundMap("B"), SoundMap("C")});
        Chooser.Open("Maps/p.vrp");
        Form->btLoad->click();
        Form->SelectLine(Line);
        // The leading :: reaches the helper function, because the local Enabled fetched from the
        // data hides it.
        QCOMPARE(::Enabled(*Form), Enabled);
        QCOMPARE(Form->edMapTitle->isEnabled(), Line >= 0);
    }

    // The four maps hold one of each defect: no title, a shared title "Pareil", and missing
    // solutions. The expected count of 2 matches noTitle and same2, the two built with an empty
    // second argument. The whole load must produce exactly one warning that lists them all.
    void LoadingReportsDefects() {
        TMap noTitle = SoundMap(QString(), QString());
        TMap same1 = SoundMap("Pareil");
        TMap same2 = SoundMap("Pareil", QString());
        TMap fine = SoundMap("Autre");
        fine.Info = "Ligne 1\r\nLigne 2";
        WritePackAt("Maps/d.vrp", "Défauts", QString(), {noTitle, same1, same2, fine});
        Chooser.Open("Maps/d.vrp");
        Form->btLoad->click();

        // Exactly one file request is expected, and it is of the open-pack kind.
        QCOMPARE(Chooser.Calls.size(), 1);
        QCOMPARE(Chooser.Calls[0].OsType, osOpenPack);
        QCOMPARE(Rec.Texts(),
                 QStringList{Heading +
                             "\r\nUn tableau n'a pas de titre (un vide apparaitra dans le menu du "
                             "bouton Pack).\r\nDes titres sont identiques.\r\n2 tableaux n'ont pas "
                             "de solution incluse."});
        QCOMPARE(Rec.Shown[0].first, mtWarning);
        QCOMPARE(Form->windowTitle(), QStringLiteral("Virelune  ●  Défauts"));
        QCOMPARE(ListLines(*Form), QStringList({"", "Pareil", "Pareil", "Autre"}));
        QCOMPARE(Form->SelectedLine(), -1);
        QCOMPARE(Form->PackFileName(), QStringLiteral("Maps/d.vrp"));
        // Loading counts as no edit. The loaded file name is kept, and with no line selected the
        // map commands stay off.
        QVERIFY(!Form->IsChanged());
        QCOMPARE(Enabled(*Form), QStringLiteral("SNA")); // no information to show

        Form->SelectLine(3);
        QCOMPARE(Form->edMapTitle->text(), QStringLiteral("Autre"));
        // The "\r\n" stored in the map appears as "\n" in the editor.
        QCOMPARE(Form->edMapInfo->toPlainText(), QStringLiteral("Ligne 1\nLigne 2"));
        QCOMPARE(Form->ThumbnailPawnNb(), 1);
        QCOMPARE(Form->lMessage->text(), QStringLiteral("ℹ️Solution en 1 coups"));
        QVERIFY(!Form->IsChanged()); // showing a map is no edit
    }

    // AddMaps leaves the pack changed, so Load first asks about the changes (Shown[0]) and mrNo
    // gives them up. The unreadable file then raises the error (Shown[1]), and the list and the
    // window title stay as they were.
    void AFailedLoadChangesNothing() {
        AddMaps({"A"});
        QFile bad(Dir.path() + "/Maps/bad.vrp");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("nonsense\r\n");
        bad.close();
        Rec.Answers = {mrNo}; // give up the changes
        Chooser.Open("Maps/bad.vrp");
        Form->btLoad->click();
        QCOMPARE(Rec.Shown.size(), 2);
        QCOMPARE(Rec.Shown[1].first, mtError);
        QCOMPARE(ListLines(*Form), QStringList{"A"});
        QCOMPARE(Form->windowTitle(), QStringLiteral("Virelune  ●  Nouveau pack"));
    }

    // Saving proposes the loaded name and the pack's current title "P", and the chooser returns a
    // new title and information. Writing to the same file asks nothing. The window keeps "P" even
    // though the pack's title becomes "Nouveau titre".
    void SavingUnderItsOwnName() {
        WritePackAt("Maps/p.vrp", "P", "I", {SoundMap("A"), SoundMap("B")});
        Chooser.Open("Maps/p.vrp");
        Form->btLoad->click();
        Form->SelectLine(1);
        Form->btMoveUp->click();
        QVERIFY(Form->IsChanged());
        Chooser.Save("Maps/p.vrp", "Nouveau titre", "Nouvelle info");
        Form->btSaveAs->click();
        QCOMPARE(Chooser.Calls.last().OsType, osSavePack);
        QCOMPARE(Chooser.Calls.last().FileNameIn, QStringLiteral("Maps/p.vrp"));
        QCOMPARE(Chooser.Calls.last().Title, QStringLiteral("P"));
        QVERIFY(Rec.Shown.isEmpty()); // no question about its own file
        QVERIFY(!Form->IsChanged());
        QCOMPARE(Form->windowTitle(), QStringLiteral("Virelune  ●  P")); // saving keeps it

        // Reading the file back shows both the new texts and the moved order, B before A.
        TPack back;
        QVERIFY(ReadMaps(osOpenPack, back, "Maps/p.vrp", Rec));
        QCOMPARE(back.Title, QStringLiteral("Nouveau titre"));
        QCOMPARE(back.Info, QStringLiteral("Nouvelle info"));
        QCOMPARE(PackTitles(back), QStringList({"B", "A"}));
        QCOMPARE(Form->EditedPack().Title, QStringLiteral("Nouveau titre"));
    }

    // The pack's title and information go to the file as typed, trailing spaces and line
    // breaks included; the texts of its maps are trimmed when they are typed.
    void SavingKeepsPackTextsAsTyped() {
        // The expected start of the file shows the title and every information line written
        // unchanged, trailing spaces included, before the first map's "VRM1-" header.
        AddMaps({"A"});
        Chooser.Save("Maps/t.vrp", "Titre  ", "Ligne 1 \r\nLigne 2  \r\n");
        Form->btSaveAs->click();
        QVERIFY(!Form->IsChanged());
        QCOMPARE(Form->EditedPack().Title, QStringLiteral("Titre  "));
        QCOMPARE(Form->EditedPack().Info, QStringLiteral("Ligne 1 \r\nLigne 2  \r\n"));
        QFile f(Dir.path() + "/Maps/t.vrp");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("VRP1-1\r\nTitre  \r\n2\r\nLigne 1 \r\nLigne 2  \r\nVRM1-"));
        // The next save proposes them as they are.
        Chooser.Save("Maps/t.vrp", "Titre  ", "Info");
        Form->btSaveAs->click();
        QCOMPARE(Chooser.Calls.last().Title, QStringLiteral("Titre  "));
        QCOMPARE(Chooser.Calls.last().Info, QStringLiteral("Ligne 1 \r\nLigne 2  \r\n"));
    }

    // Only Yes replaces the file; No and Escape both leave it alone.
    void SavingOverAnotherFile_data() {
        QTest::addColumn<int>("Answer");
        QTest::addColumn<bool>("Replaced");
        QTest::newRow("yes") << mrYes << true;
        QTest::newRow("no") << mrNo << false;
        QTest::newRow("escape") << mrCancel << false;
    }
    // When the file is not replaced, SavePack returns false, the old file keeps its title "Autre",
    // and the pack stays changed with no file name.
    void SavingOverAnotherFile() {
        QFETCH(int, Answer);
        QFETCH(bool, Replaced);
        WritePackAt("Maps/other.vrp", "Autre", "", {SoundMap("X")});
        AddMaps({"A"});
        Rec.Answers = {Answer};
        Chooser.Save("Maps/other.vrp", "Mien");
        QCOMPARE(Form->SavePack(), Replaced);
        QCOMPARE(Rec.Texts().first(),
                 QStringLiteral("Remplacer le fichier existant par ce nouveau pack ?"));
        QCOMPARE(Rec.Shown.first().first, mtQuestion);
        TPack back;
        QVERIFY(ReadMaps(osOpenPack, back, "Maps/other.vrp", Rec));
        QCOMPARE(back.Title, Replaced ? QStringLiteral("Mien") : QStringLiteral("Autre"));
        QCOMPARE(Form->IsChanged(), !Replaced);
        QCOMPARE(Form->PackFileName(), Replaced ? QStringLiteral("Maps/other.vrp") : QString());
    }

    void SavingReportsDefects() {
        TMap untitled = SoundMap(QString(), QString());
        WriteMapFileAt("Maps/u.vrm", untitled);
        Chooser.Open("Maps/u.vrm");
        Form->btAdd->click();
        Rec.Shown.clear();
        Chooser.Save("Maps/new.vrp", "T", "Infos du pack");
        QVERIFY(Form->SavePack());
        QCOMPARE(Rec.Texts(),
                 QStringList{Heading +
                             "\r\nUn tableau n'a pas de titre (un vide apparaitra dans le menu du "
                             "bouton Pack).\r\nUn tableau n'a pas de solution incluse."});
        QVERIFY(Form->btPackInfo->isEnabled());
        QVERIFY(Form->btNewPack->isEnabled());
    }

    // Twenty additions of the same file fill the pack. The last map added is selected and Add
    // turns off. Calling btAddClick directly, as its accelerator would, must not reach the
    // chooser, which the unchanged call count shows.
    void TwentyMapsStopAdding() {
        WriteMapFileAt("Maps/m.vrm", SoundMap("M"));
        for (int k = 0; k < 20; ++k) Add("Maps/m.vrm");
        QCOMPARE(Form->lbMaps->count(), 20);
        QCOMPARE(Form->SelectedLine(), 19);
        QVERIFY(!Form->btAdd->isEnabled());
        const int calls = Chooser.Calls.size();
        Form->btAddClick(); // its accelerator while disabled
        QCOMPARE(Chooser.Calls.size(), calls);

        WriteMapFileAt("Maps/r.vrm", SoundMap("Remplaçant"));
        // Replacing still works in a full pack: row 4 changes in the list, in the pack and in the
        // title editor, with no message.
        Form->SelectLine(4);
        Rec.Shown.clear();
        Chooser.Open("Maps/r.vrm");
        Form->btReplace->click();
        QVERIFY(Rec.Shown.isEmpty());
        QCOMPARE(Form->lbMaps->count(), 20);
        QCOMPARE(Form->lbMaps->item(4)->text(), QStringLiteral("Remplaçant"));
        QCOMPARE(Form->EditedPack().Maps[4].Title, QStringLiteral("Remplaçant"));
        QCOMPARE(Form->edMapTitle->text(), QStringLiteral("Remplaçant"));
    }

    // The fourth row answers Yes but scripts no save name; the test expects the form to stay open
    // and no file to be written.
    void EscapeAsksWhenChanged_data() {
        QTest::addColumn<QList<int>>("Answers");
        QTest::addColumn<bool>("Saves");
        QTest::addColumn<bool>("Closed");
        QTest::newRow("escape again stays") << QList<int>{mrCancel} << false << false;
        QTest::newRow("no closes") << QList<int>{mrNo} << false << true;
        QTest::newRow("yes, saved, closes") << QList<int>{mrYes} << true << true;
        QTest::newRow("yes, save cancelled, stays") << QList<int>{mrYes} << false << false;
    }
    void EscapeAsksWhenChanged() {
        QFETCH(QList<int>, Answers);
        QFETCH(bool, Saves);
        QFETCH(bool, Closed);
        AddMaps({"A"});
        Rec.Answers = Answers;
        if (Saves) Chooser.Save("Maps/s.vrp");
        // The Escape goes to the focused title editor rather than the form, so the key has to
        // reach the form's closing question through a child widget.
        Form->edMapTitle->setFocus();
        QTest::keyClick(Form->edMapTitle, Qt::Key_Escape);
        QCOMPARE(Rec.Texts().value(0),
                 QStringLiteral("💾 Sauver les modifications faites avant de quitter ?"));
        QCOMPARE(Form->isHidden(), Closed);
        QCOMPARE(QFile::exists(Dir.path() + "/Maps/s.vrp"), Saves);
    }

    // The folder Absent does not exist, so the write fails. The test expects one error, a pack
    // still changed, no file name, and a pack title not taken from the chooser's "Titre".
    void AFailedSaveKeepsThePackUnsaved() {
        AddMaps({"A"});
        Chooser.Save("Absent/p.vrp", "Titre", "Info");
        QVERIFY(!Form->SavePack());
        QCOMPARE(Rec.Shown.size(), 1);
        QCOMPARE(Rec.Shown[0].first, mtError);
        QVERIFY(Form->IsChanged());
        QVERIFY(Form->PackFileName().isEmpty());
        QVERIFY(Form->EditedPack().Title.isEmpty());
    }

    void AnEmptyPackIsNeverWritten() {
        // Every map removed: the closing question's Yes cannot write a pack without maps.
        AddMaps({"A"});
        // The answers are used in turn: Yes confirms the removal (Shown[0]), Yes answers the
        // closing question (Shown[1]), Ok acknowledges the error (Shown[2]), and No answers the
        // second closing question, which lets the form close.
        Rec.Answers = {mrYes, mrYes, mrOk, mrNo};
        Form->btRemove->click();
        Chooser.Save("Maps/vide.vrp");
        Form->reject();
        QVERIFY(Form->isVisible());
        QCOMPARE(Rec.Shown[2].first, mtError);
        QCOMPARE(
            Rec.Shown[2].second,
            QStringLiteral("Un pack sans tableau ne peut pas être sauvé :\r\najouter d'abord un "
                           "tableau."));
        // The only file request was the one made for the addition, so the save never asked for a
        // name.
        QCOMPARE(Chooser.Calls.size(), 1); // only the map added
        QVERIFY(!QFile::exists(Dir.path() + "/Maps/vide.vrp"));
        Form->reject();
        QVERIFY(Form->isHidden());
    }

    // The real dialog replaces the recorder, so the form is rebuilt around it. The timer set
    // before exec fires inside exec's loop. Each answer() queues a key for msg, which runs once
    // msg's own modal loop starts, so each keyClick on Form returns only after its question is
    // answered. Escape gives Cancel and keeps the form, and Backspace gives No and closes it,
    // which ends exec.
    void ShownModallyWithTheMessageDialog() {
        // The real question dialog, answered the way a player would: Escape, then No.
        TMessageForm msg;
        delete Form;
        Form = new TPackForm(msg, Chooser);
        WriteMapFileAt("Maps/A.vrm", SoundMap("A"));
        QStringList asked;
        auto answer = [&](int Key) {
            QTimer::singleShot(0, &msg, [&, Key] {
                asked << msg.lMessage->text();
                QTest::keyClick(&msg, Qt::Key(Key));
            });
        };
        bool stayed = false;
        QTimer::singleShot(0, Form, [&] {
            Add("Maps/A.vrm");
            answer(Qt::Key_Escape);
            QTest::keyClick(Form, Qt::Key_Escape);
            stayed = Form->isVisible();
            answer(Qt::Key_Backspace);
            QTest::keyClick(Form, Qt::Key_Escape);
        });
        Form->exec();
        QVERIFY(stayed);
        QVERIFY(Form->isHidden());
        const QString question =
            QStringLiteral("💾 Sauver les modifications faites avant de quitter ?");
        QCOMPARE(asked, QStringList({question, question}));
        delete Form; // it answers to msg, which goes first
        Form = nullptr;
    }

    // Shift+Escape is ignored. A plain Escape on an unchanged pack closes the form without a
    // question.
    void EscapeWithAModifierDoesNothing() {
        QTest::keyClick(Form, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(Form->isVisible());
        QTest::keyClick(Form, Qt::Key_Escape);
        QVERIFY(Form->isHidden());
        QVERIFY(Rec.Shown.isEmpty());
    }

    // Cancel keeps both maps, and No throws them away. The message after New leaves out the
    // "Charger un pack" part shown at start.
    void NewPackAsksFirst() {
        AddMaps({"A", "B"});
        Rec.Answers = {mrCancel};
        Form->btNewPack->click();
        QCOMPARE(Rec.Texts(),
                 QStringList{QStringLiteral(
                     "💾 Sauver les modifications faites avant de créer un nouveau pack ?")});
        QCOMPARE(Form->lbMaps->count(), 2);
        Rec.Answers = {mrNo};
        Form->btNewPack->click();
        QCOMPARE(Form->lbMaps->count(), 0);
        QVERIFY(!Form->IsChanged());
        QCOMPARE(Form->lMessage->text(), QStringLiteral("ℹ️Ajouter un tableau pour commencer"));
        QCOMPARE(Enabled(*Form), QStringLiteral("A"));
    }

    // The callout opens and closes with the button. A click on the background at (3, 300) closes
    // it, and so does selecting a line. Its text shows the stored "\r\n" as "\n".
    void InformationCallout() {
        WritePackAt("Maps/p.vrp", "P", "Un pack\r\npour essayer", {SoundMap("A")});
        Chooser.Open("Maps/p.vrp");
        Form->btLoad->click();
        QVERIFY(Form->crPackInfo->isHidden());
        Form->btPackInfo->click();
        QVERIFY(Form->crPackInfo->isVisible());
        QCOMPARE(Form->lPackInfo->text(), QStringLiteral("Un pack\npour essayer"));
        Form->btPackInfo->click();
        QVERIFY(Form->crPackInfo->isHidden());
        Form->btPackInfo->click();
        QTest::mouseClick(Form, Qt::LeftButton, {}, QPoint(3, 300)); // the background
        QVERIFY(Form->crPackInfo->isHidden());
        Form->btPackInfo->click();
        Form->SelectLine(0); // every button update hides it
        QVERIFY(Form->crPackInfo->isHidden());
    }

    // ---- The maps of the pack ----

    void AddingATitleAlreadyUsed() {
        // The map with the duplicate title is still added and selected. The report joins the
        // duplicate warning and the missing solution under the heading, and the status shows the
        // same two facts on two lines, the warning first.
        AddMaps({"A", "B"});
        TMap again = SoundMap("A", QString());
        WriteMapFileAt("Maps/again.vrm", again);
        Chooser.Open("Maps/again.vrm");
        Form->btAdd->click();
        QCOMPARE(Chooser.Calls.last().OsType, osOpenMap);
        QCOMPARE(
            Rec.Texts(),
            QStringList{Heading +
                        "\r\n⚠️Le titre de ce tableau est déjà utilisé dans le pack.\r\nCe "
                        "tableau n'a pas de solution incluse."});
        QCOMPARE(ListLines(*Form), QStringList({"A", "B", "A"}));
        QCOMPARE(Form->SelectedLine(), 2);
        QCOMPARE(Form->lMessage->text(),
                 QStringLiteral(
                     "⚠️Ce titre est déjà utilisé dans le pack\r\nℹ️Pas de solution "
                     "incluse dans ce tableau"));
        QVERIFY(Form->IsChanged());
    }

    // The expected report names two defects, no solution and no pawn. The map is taken all the
    // same and its thumbnail shows 0 pawns.
    void AddingReportsTheMapsOwnDefects() {
        TMap noPawn = MapFromRows({"###########", "#........o#"});
        noPawn.Title = "Vide";
        WriteMapFileAt("Maps/v.vrm", noPawn);
        Chooser.Open("Maps/v.vrm");
        Form->btAdd->click();
        QCOMPARE(Rec.Texts(),
                 QStringList{Heading + "\r\nCe tableau n'a pas de solution incluse.\r\nIl faut au "
                                       "moins un pion."});
        QCOMPARE(ListLines(*Form), QStringList{"Vide"}); // taken all the same
        QCOMPARE(Form->ThumbnailPawnNb(), 0);
    }

    // Replacing a map with its own file changes nothing that can be seen: no message, the same
    // list and the same selected line.
    void ReplacingByTheSameMap() {
        AddMaps({"A", "B"});
        Form->SelectLine(1);
        Chooser.Open("Maps/B.vrm");
        Form->btReplace->click();
        QVERIFY(Rec.Shown.isEmpty());
        QCOMPARE(ListLines(*Form), QStringList({"A", "B"}));
        QCOMPARE(Form->SelectedLine(), 1);
        QCOMPARE(Form->lMessage->text(), QStringLiteral("ℹ️Solution en 1 coups"));
    }

    // After removing the first or a middle line, the next map moves up into the same index.
    // Removing the last line selects the new last line, index 1.
    void RemovingSelectsTheNextMap_data() {
        QTest::addColumn<int>("Line");
        QTest::addColumn<QStringList>("Left");
        QTest::addColumn<int>("Selected");
        QTest::newRow("first") << 0 << QStringList{"B", "C"} << 0;
        QTest::newRow("middle") << 1 << QStringList{"A", "C"} << 1;
        QTest::newRow("last") << 2 << QStringList{"A", "B"} << 1;
    }
    void RemovingSelectsTheNextMap() {
        QFETCH(int, Line);
        QFETCH(QStringList, Left);
        QFETCH(int, Selected);
        AddMaps({"A", "B", "C"});
        Form->SelectLine(Line);
        Rec.Answers = {mrYes};
        Form->btRemove->click();
        QCOMPARE(Rec.Texts(),
                 QStringList{QStringLiteral("Etes-vous sûr de vouloir retirer ce tableau ?")});
        QCOMPARE(ListLines(*Form), Left);
        QCOMPARE(PackTitles(Form->EditedPack()), Left);
        QCOMPARE(Form->SelectedLine(), Selected);
        QCOMPARE(Form->edMapTitle->text(), Left[Selected]);
        QVERIFY(Form->edMapTitle->isEnabled());
        QCOMPARE(Form->ThumbnailPawnNb(), 1);
        QCOMPARE(Form->lMessage->text(), QStringLiteral("ℹ️Solution en 1 coups"));
        QCOMPARE(Enabled(*Form),
                 Selected == 0 ? QStringLiteral("SNAPRED") : QStringLiteral("SNAPREU"));
    }

    // No keeps the map. Yes on the only map leaves no selection, empty editors and an empty
    // status. S turns off with the last map gone, while N stays on because the pack is changed.
    void RemovingTheLastMapLeavesNoSelection() {
        AddMaps({"A"});
        Rec.Answers = {mrNo};
        Form->btRemove->click();
        QCOMPARE(Form->lbMaps->count(), 1);
        Rec.Answers = {mrYes};
        Form->btRemove->click();
        QCOMPARE(Form->lbMaps->count(), 0);
        QCOMPARE(Form->SelectedLine(), -1);
        QVERIFY(!Form->edMapTitle->isEnabled());
        QVERIFY(Form->edMapTitle->text().isEmpty());
        QCOMPARE(Form->ThumbnailPawnNb(), 0);
        QVERIFY(Form->lMessage->text().isEmpty());
        QCOMPARE(Enabled(*Form), QStringLiteral("NA"));
        QVERIFY(Form->IsChanged());
    }

    // On the first line, btMoveUpClick called directly leaves the order alone. Each move takes the
    // selection along with the map, so repeated Down presses carry A to the end.
    void MovingUpAndDown() {
        AddMaps({"A", "B", "C"});
        Form->SelectLine(0);
        Form->btMoveUpClick(); // disabled on the first line
        QCOMPARE(ListLines(*Form), QStringList({"A", "B", "C"}));
        Form->btMoveDown->click();
        QCOMPARE(ListLines(*Form), QStringList({"B", "A", "C"}));
        QCOMPARE(Form->SelectedLine(), 1);
        Form->btMoveDown->click();
        QCOMPARE(ListLines(*Form), QStringList({"B", "C", "A"}));
        QCOMPARE(PackTitles(Form->EditedPack()), QStringList({"B", "C", "A"}));
        QVERIFY(!Form->btMoveDown->isEnabled());
        Form->btMoveUp->click();
        QCOMPARE(ListLines(*Form), QStringList({"B", "A", "C"}));
        QCOMPARE(Form->edMapTitle->text(), QStringLiteral("A"));
        QVERIFY(Form->IsChanged());
    }

    void ExportingOntoAnExistingFile_data() {
        QTest::addColumn<int>("Answer");
        QTest::addColumn<bool>("Replaced");
        QTest::newRow("yes") << mrYes << true;
        QTest::newRow("no") << mrNo << false;
        QTest::newRow("escape") << mrCancel << false;
    }
    // Export asks for a name with no file proposed but with the map's title "A". An existing file
    // gets the replace question. Whatever the answer, the map in the pack keeps its own title.
    void ExportingOntoAnExistingFile() {
        QFETCH(int, Answer);
        QFETCH(bool, Replaced);
        AddMaps({"A"});
        WriteMapFileAt("Maps/old.vrm", SoundMap("Ancien"));
        Rec.Answers = {Answer};
        Chooser.Save("Maps/old.vrm", "Exporté", "Info", "Aide");
        Form->btExport->click();
        QCOMPARE(Chooser.Calls.last().OsType, osSaveMap);
        QVERIFY(Chooser.Calls.last().FileNameIn.isEmpty());
        QCOMPARE(Chooser.Calls.last().Title, QStringLiteral("A"));
        QCOMPARE(Rec.Texts(), QStringList{QStringLiteral(
                                  "Maps/old.vrm existe déjà,\r\nvoulez-vous le remplacer ?")});
        TPack back;
        QVERIFY(ReadMaps(osOpenMap, back, "Maps/old.vrm", Rec));
        QCOMPARE(back.Maps[0].Title,
                 Replaced ? QStringLiteral("Exporté") : QStringLiteral("Ancien"));
        if (Replaced) QCOMPARE(back.Maps[0].Help, QStringLiteral("Aide"));
        // The pack keeps its own texts.
        QCOMPARE(Form->EditedPack().Maps[0].Title, QStringLiteral("A"));
    }

    // A new file raises no question. The map's board and its solution "1R" are written, and the
    // pack's changed state stays what it was before the export.
    void ExportingToANewFile() {
        AddMaps({"A"});
        const bool changed = Form->IsChanged();
        Chooser.Save("Maps/neuf.vrm", "A", "", "");
        Form->btExport->click();
        QVERIFY(Rec.Shown.isEmpty());
        TPack back;
        QVERIFY(ReadMaps(osOpenMap, back, "Maps/neuf.vrm", Rec));
        QCOMPARE(back.Maps[0].Board, SoundMap("A").Board);
        QCOMPARE(back.Maps[0].Solution, QStringLiteral("1R"));
        QCOMPARE(Form->IsChanged(), changed); // an export is no change to the pack
    }

    // Each key typed updates the list row and the pack's title at once. Typing "Alpha" adds the
    // duplicate warning above the solution line, and Backspace leaves "Alph", which removes it.
    void TypingATitleInUse() {
        AddMaps({"Alpha", "Beta"});
        Form->SelectLine(1);
        Form->edMapTitle->setFocus();
        Form->edMapTitle->selectAll();
        QTest::keyClicks(Form->edMapTitle, "Alpha");
        QCOMPARE(
            Form->lMessage->text(),
            QStringLiteral(
                "⚠️Ce titre est déjà utilisé dans le pack\r\nℹ️Solution en 1 coups"));
        QCOMPARE(Form->lbMaps->item(1)->text(), QStringLiteral("Alpha"));
        QCOMPARE(Form->EditedPack().Maps[1].Title, QStringLiteral("Alpha"));
        QTest::keyClick(Form->edMapTitle, Qt::Key_Backspace);
        QCOMPARE(Form->lMessage->text(), QStringLiteral("ℹ️Solution en 1 coups"));
        QVERIFY(Form->IsChanged());
    }

    // Return in the information editor is stored as "\r\n" with the trailing space kept. The help
    // text is cut to 250 characters in both the editor and the pack.
    void EditingTheTexts() {
        AddMaps({"A"});
        Form->edMapInfo->setFocus();
        QTest::keyClicks(Form->edMapInfo, "Un");
        QTest::keyClick(Form->edMapInfo, Qt::Key_Return);
        QTest::keyClicks(Form->edMapInfo, "Deux ");
        QCOMPARE(Form->EditedPack().Maps[0].Info, QStringLiteral("Un\r\nDeux ")); // not trimmed
        Form->edMapHelp->setPlainText(QString(300, QLatin1Char('h')));
        QCOMPARE(Form->EditedPack().Maps[0].Help, QString(250, QLatin1Char('h')));
        QCOMPARE(Form->edMapHelp->toPlainText().size(), 250);
        QVERIFY(Form->IsChanged());
    }
};

// Creates the application and runs every private slot, with init and cleanup around each test
// function and each data row.
QTEST_MAIN(TestPackForm)
#include "tst_packform.moc"
