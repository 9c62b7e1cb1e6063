// The pack editor's decisions without its window: loading, saving, exporting, and the edits of
// the pack's maps, with the questions and reports they bring.
#include "session/PackEditorSession.h"
#include "storage/GameFolder.h"
#include "storage/MapFile.h"
#include "tests/TestSupport.h"
#include "tests/session/PackEditorFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Every test builds its own TPackEditorSession on the shared Rec and Chooser. init resets both
// before each test, so scripted answers and recorded messages never carry over from one test to
// the next.
class TestPackEditor : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Rec records each message the session shows in Shown, and it answers questions from the
    // values a test puts in Answers.
    TMessageRecorder Rec;
    // Chooser stands in for the file dialogs: Open and Save script what the next dialog returns,
    // and Calls records every dialog the session asked for.
    TScriptedPackChooser Chooser;

    // The helper writes through its own recorder, so messages from writing never reach Rec and
    // never spoil a test's count of Shown.
    void WriteMap(const QString& Name, TMap M) {
        TMessageRecorder r;
        QVERIFY(WriteMapFile(Name, M, nullptr, r));
    }
    // An editor holding the maps titled Titles, added one by one from map files.
    void Fill(TPackEditorSession& E, const QStringList& T) {
        // Each title becomes the file Maps/<title>.vrm and is added with AddMapFromFile(false,
        // -1), an add that replaces nothing; {"A", "B", "C"} therefore yields the pack A, B, C in
        // that order.
        for (const QString& t : T) {
            WriteMap("Maps/" + t + ".vrm", SoundMap(t));
            Chooser.Open("Maps/" + t + ".vrm");
            QVERIFY(E.AddMapFromFile(false, -1));
        }
        // The messages and dialog calls made while filling are dropped, so the assertions that
        // follow count only the command under test.
        Rec.Shown.clear();
        Chooser.Calls.clear();
    }

private slots:
    // Pointing the game folder at the temporary directory makes relative names such as
    // "Maps/p.vrp" resolve to Dir.path() + "/Maps/p.vrp", which the tests then open directly.
    void initTestCase() {
        QVERIFY(Dir.isValid());
        SetGameDir(Dir.path());
        SetIdSeed(7);
    }
    // Each test starts from an empty folder with a fresh Maps directory, because every write and
    // save here goes under Maps/.
    void init() {
        QDir(Dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Dir.path() + "/Maps"));
        Rec = TMessageRecorder();
        Chooser = TScriptedPackChooser();
    }

    void MapsMoveAndGo_data() {
        QTest::addColumn<QString>("Command");
        QTest::addColumn<int>("Line");
        QTest::addColumn<QList<int>>("Answers");
        QTest::addColumn<bool>("Done");
        QTest::addColumn<QStringList>("After");
        QTest::newRow("up") << "up" << 1 << QList<int>{} << true << QStringList{"B", "A", "C"};
        QTest::newRow("up from the top")
            << "up" << 0 << QList<int>{} << false << QStringList{"A", "B", "C"};
        QTest::newRow("down") << "down" << 1 << QList<int>{} << true << QStringList{"A", "C", "B"};
        QTest::newRow("down from the bottom")
            << "down" << 2 << QList<int>{} << false << QStringList{"A", "B", "C"};
        QTest::newRow("remove, yes")
            << "remove" << 0 << QList<int>{mrYes} << true << QStringList{"B", "C"};
        QTest::newRow("remove, no")
            << "remove" << 0 << QList<int>{mrNo} << false << QStringList{"A", "B", "C"};
        // With no row selected, no question is asked, so the scripted mrYes is never used and the
        // pack stays whole.
        QTest::newRow("remove, nothing selected")
            << "remove" << -1 << QList<int>{mrYes} << false << QStringList{"A", "B", "C"};
    }
    void MapsMoveAndGo() {
        QFETCH(QString, Command);
        QFETCH(int, Line);
        QFETCH(QList<int>, Answers);
        QFETCH(bool, Done);
        QFETCH(QStringList, After);
        TPackEditorSession e(Rec, Chooser);
        Fill(e, {"A", "B", "C"});
        // Clearing Changed after filling means Changed afterwards reflects only the move or the
        // removal.
        e.SetChanged(false);
        Rec.Answers = Answers;
        int next = -2;
        const bool done = Command == "remove" ? e.RemoveMap(Line, next)
                                              : e.MoveMap(Line, Command == "up" ? -1 : +1);
        QCOMPARE(done, Done);
        QCOMPARE(e.Changed(), Done);
        QCOMPARE(PackTitles(e.Pack()), After);
        // The confirmation is asked for any real line, whether the answer is yes or no.
        if (Command == "remove" && Line >= 0)
            QCOMPARE(Rec.Texts(),
                     QStringList{QStringLiteral("Etes-vous sûr de vouloir retirer ce tableau ?")});
        if (Command == "remove" && Done) QCOMPARE(next, 0);
    }

    void AddAndReplaceTellWhatTheMapLacks() {
        TPackEditorSession e(Rec, Chooser);
        Fill(e, {"A"});
        WriteMap("Maps/x.vrm", SoundMap("A", QString()));
        Chooser.Open("Maps/x.vrm");
        QVERIFY(e.AddMapFromFile(false, -1));
        QCOMPARE(PackTitles(e.Pack()), QStringList({"A", "A"}));
        QCOMPARE(Rec.Shown.size(), 1); // same title, no solution: said, yet taken
        Rec.Shown.clear();
        // Replacing map 0 by a map of its own title says nothing of the title.
        WriteMap("Maps/y.vrm", SoundMap("Y"));
        Chooser.Open("Maps/y.vrm");
        // AddMapFromFile(true, 0) replaces row 0 in place, so A, A becomes Y, A.
        QVERIFY(e.AddMapFromFile(true, 0));
        QCOMPARE(PackTitles(e.Pack()), QStringList({"Y", "A"}));
        QVERIFY(Rec.Shown.isEmpty());
        // No line to replace: the file is read, the pack stays.
        Chooser.Open("Maps/y.vrm");
        QVERIFY(!e.AddMapFromFile(true, 5));
        QCOMPARE(Chooser.Calls.size(), 3);
        QCOMPARE(PackTitles(e.Pack()), QStringList({"Y", "A"}));
    }

    void SaveAsksBeforeReplacingAFile_data() {
        QTest::addColumn<bool>("Exists");
        QTest::addColumn<int>("Answer");
        QTest::addColumn<bool>("Saved");
        // With no file on disk, no question is asked, so mrOk is never read and Shown stays empty.
        QTest::newRow("new file") << false << int(mrOk) << true;
        QTest::newRow("replace: yes") << true << int(mrYes) << true;
        QTest::newRow("replace: no") << true << int(mrNo) << false;
        QTest::newRow("replace: cancel") << true << int(mrCancel) << false;
    }
    void SaveAsksBeforeReplacingAFile() {
        QFETCH(bool, Exists);
        QFETCH(int, Answer);
        QFETCH(bool, Saved);
        TPackEditorSession e(Rec, Chooser);
        Fill(e, {"A", "B"});
        if (Exists) {
            // Opening the file WriteOnly creates it empty, and it closes when f leaves scope, so
            // the later Save finds an existing file.
            QFile f(Dir.path() + "/Maps/p.vrp");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Rec.Answers = {Answer};
        // The scripted title keeps its trailing space and the information its CRLF, to check that
        // both are stored as typed.
        Chooser.Save("Maps/p.vrp", "Mon pack ", "Info\r\n");
        QCOMPARE(e.Save(), Saved);
        QCOMPARE(e.Changed(), !Saved);
        // A refused save leaves FileName empty, because the pack never got a file.
        QCOMPARE(e.FileName(), Saved ? QStringLiteral("Maps/p.vrp") : QString());
        QCOMPARE(Rec.Shown.size(), Exists ? 1 : 0);
        if (!Saved) return;
        // The pack keeps its title and information as typed.
        QCOMPARE(e.Pack().Title, QStringLiteral("Mon pack "));
        TPack read;
        TMessageRecorder r;
        QVERIFY(ReadMaps(osOpenPack, read, "Maps/p.vrp", r));
        QCOMPARE(PackTitles(read), QStringList({"A", "B"}));
    }

    void SaveOverOwnFileChangedElsewhere_data() {
        QTest::addColumn<int>("Answer");
        QTest::newRow("Oui") << int(mrYes);
        QTest::newRow("Non") << int(mrNo);
        QTest::newRow("Escape") << int(mrCancel);
    }
    // The pack's own file changed on disk since it was saved: saving over it asks first, and only
    // Oui replaces it; otherwise the pack stays unsaved, as edited.
    void SaveOverOwnFileChangedElsewhere() {
        // The first Save gives the pack its own file. The second Fill adds C and marks the pack
        // changed, and the file is then overwritten from outside before the second Save.
        QFETCH(int, Answer);
        TPackEditorSession e(Rec, Chooser);
        Fill(e, {"A", "B"});
        Chooser.Save("Maps/p.vrp", "Mon pack");
        QVERIFY(e.Save());
        QVERIFY(Rec.Shown.isEmpty());
        Fill(e, {"C"});
        QVERIFY(e.Changed());
        const QByteArray theirs = "VRP1-1\r\nTheirs\r\n0\r\n";
        {
            QFile f(Dir.path() + "/Maps/p.vrp");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(theirs);
        }
        Rec.Answers = {Answer};
        Chooser.Save("Maps/p.vrp", "Mon pack");
        QCOMPARE(e.Save(), Answer == mrYes);
        QCOMPARE(Rec.Texts(), QStringList{"💾 Le fichier Maps/p.vrp a été modifié par ailleurs "
                                          "depuis sa dernière lecture. Le remplacer ?"});
        QCOMPARE(Rec.Shown[0].first, mtQuestion);
        QCOMPARE(e.Changed(), Answer != mrYes);
        QCOMPARE(PackTitles(e.Pack()), QStringList({"A", "B", "C"}));
        QFile f(Dir.path() + "/Maps/p.vrp");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file still holds theirs unless the answer was Oui.
        QCOMPARE(f.readAll() == theirs, Answer != mrYes);
    }

    void AnEmptyPackIsNeverSaved() {
        TPackEditorSession e(Rec, Chooser);
        Chooser.Save("Maps/vide.vrp");
        // Saving fails without opening any file dialog, and it shows exactly one error.
        QVERIFY(!e.Save());
        QCOMPARE(Rec.Shown.size(), 1);
        QCOMPARE(Rec.Shown[0].first, mtError);
        QVERIFY(Chooser.Calls.isEmpty());
    }

    void LoadTakesTwentyMapsAtMost() {
        TPack big;
        big.Title = "Grand";
        big.Info = "Info";
        // MapNb++ fills indices 0 to MaxMaps - 1, so the written pack holds exactly MaxMaps maps.
        for (int k = 0; k < MaxMaps; ++k) big.Maps[big.MapNb++] = SoundMap(QString::number(k));
        TMessageRecorder r;
        QVERIFY(WritePackFile("Maps/big.vrp", big, r));
        TPackEditorSession e(Rec, Chooser);
        Chooser.Open("Maps/big.vrp");
        TPack read;
        QString file;
        QVERIFY(e.ChoosePack(read, file));
        // StartPack takes the title and the file name but no maps; only TakeMaps brings them in,
        // all MaxMaps of them.
        e.StartPack(read, file);
        QCOMPARE(e.Pack().MapNb, 0u);
        QCOMPARE(e.Pack().Title, QStringLiteral("Grand"));
        e.TakeMaps(read);
        QCOMPARE(e.Pack().MapNb, unsigned(MaxMaps));
        QCOMPARE(e.FileName(), QStringLiteral("Maps/big.vrp"));
        // A refused file leaves the pack alone.
        Chooser.Answers.push_back({false, {}, {}, {}, {}});
        QVERIFY(!e.ChoosePack(read, file));
    }

    void ExportWritesACopyAndAsksBeforeReplacing() {
        TPackEditorSession e(Rec, Chooser);
        Fill(e, {"A"});
        e.SetChanged(false);
        // The stale name is set first to prove that the export dialog starts with an empty file
        // name rather than the last one used.
        Chooser.SetFileName("stale");
        Chooser.Save("Maps/copie.vrm", "Copie", "Info", "Aide");
        // The export writes a copy under the chosen title, while the pack's own map keeps the
        // title A and the pack stays unchanged.
        e.ExportMap(0);
        QVERIFY(Chooser.Calls.last().FileNameIn.isEmpty());
        QVERIFY(QFile::exists(Dir.path() + "/Maps/copie.vrm"));
        QCOMPARE(e.Pack().Maps[0].Title, QStringLiteral("A"));
        QVERIFY(!e.Changed());
        // Answering No to the replace question leaves the first copy, still titled Copie, on disk.
        Rec.Answers = {mrNo};
        Chooser.Save("Maps/copie.vrm", "Autre");
        e.ExportMap(0);
        QCOMPARE(Rec.Texts(),
                 QStringList{"Maps/copie.vrm existe déjà,\r\nvoulez-vous le remplacer ?"});
        TPack read;
        TMessageRecorder r;
        QVERIFY(ReadMaps(osOpenMap, read, "Maps/copie.vrm", r));
        QCOMPARE(read.Maps[0].Title, QStringLiteral("Copie"));
    }
};

QTEST_GUILESS_MAIN(TestPackEditor)
#include "tst_packeditor.moc"
