// The shipped packs copied into a player's game folder on first start, never over the player's
// files, and the guides found in the game folder first, then in the shared files.
#include "storage/GameFolder.h"
#include "storage/SharedFiles.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
void WriteFile(const QString& Path, const QByteArray& Data) {
    QFile f(Path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Data);
}
QByteArray ReadFile(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
const QByteArray PackA = "VRP1-0\r\nPremiers défis 🧩\r\n0\r\n";
const QByteArray PackB = "VRP1-0\r\nSeconds défis\r\n0\r\n";
} // namespace

class TestSharedFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Dir;
    QString Shared, Game;
    TMessageRecorder Rec;

    QString Packs() const { return Game + "/" + ShippedPacksFolder(); }

private slots:
    void init() {
        Rec = TMessageRecorder();
        Dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Dir->isValid());
        Shared = Dir->path() + "/share/virelune";
        Game = Dir->path() + "/mon jeu";
        QVERIFY(QDir().mkpath(Shared + "/" + ShippedPacksFolder()));
        QVERIFY(QDir().mkpath(Game));
        WriteFile(Shared + "/Défis/a.vrp", PackA);
        WriteFile(Shared + "/Défis/b.vrp", PackB);
        WriteFile(Shared + "/Défis/notes.txt", "not a pack");
        SetGameDir(Game);
        SetSharedDataDir(Shared);
    }
    void cleanup() {
        SetGameDir(QString());
        SetSharedDataDir(QString());
        Dir.reset();
    }

    void TheFirstStartGetsEveryShippedPack() {
        QCOMPARE(ShippedPacksFolder(), QStringLiteral("Défis"));
        QCOMPARE(CopyShippedPacks(Shared + "/Défis", Rec), 2);
        QCOMPARE(QDir(Packs()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"a.vrp", "b.vrp"}));
        QCOMPARE(ReadFile(Packs() + "/a.vrp"), PackA);
        QCOMPARE(ReadFile(Packs() + "/b.vrp"), PackB);
        QVERIFY(Rec.Shown.isEmpty());
        // The next start finds the folder and touches nothing, the player's changes included.
        WriteFile(Packs() + "/a.vrp", "mes changements");
        QVERIFY(QFile::remove(Packs() + "/b.vrp"));
        QCOMPARE(CopyShippedPacks(Shared + "/Défis", Rec), 0);
        QCOMPARE(ReadFile(Packs() + "/a.vrp"), QByteArray("mes changements"));
        QVERIFY(!QFile::exists(Packs() + "/b.vrp"));
    }

    // Whatever stands where the packs folder would go is the player's: nothing is written.
    void ThePlayersOwnDefisIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder with a pack of the same name") << "folder";
        QTest::newRow("file") << "file";
        QTest::newRow("dangling link") << "link";
    }
    void ThePlayersOwnDefisIsLeftAlone() {
        QFETCH(QString, kind);
        if (kind == "folder") {
            QVERIFY(QDir(Game).mkdir("Défis"));
            WriteFile(Packs() + "/a.vrp", "le mien");
        } else if (kind == "file") {
            WriteFile(Packs(), "un fichier");
        } else {
            QVERIFY(QFile::link(Dir->path() + "/nowhere", Packs()));
        }
        QCOMPARE(CopyShippedPacks(Shared + "/Défis", Rec), 0);
        QVERIFY(Rec.Shown.isEmpty());
        if (kind == "folder") {
            QCOMPARE(ReadFile(Packs() + "/a.vrp"), QByteArray("le mien"));
            QVERIFY(!QFile::exists(Packs() + "/b.vrp"));
        }
        if (kind == "file") QCOMPARE(ReadFile(Packs()), QByteArray("un fichier"));
        QVERIFY(!QFile::exists(Dir->path() + "/nowhere"));
    }

    // No shipped packs (a portable build, or none installed): no folder appears.
    void NoShippedPacksMakesNoFolder() {
        QCOMPARE(CopyShippedPacks(Dir->path() + "/absent", Rec), 0);
        QCOMPARE(CopyShippedPacks(QString(), Rec), 0);
        QVERIFY(!QFileInfo::exists(Packs()));
        QVERIFY(Rec.Shown.isEmpty());
    }

    // A packs folder that cannot be made (here the game folder itself is gone, which stops root
    // too) is said, and the start goes on.
    void AFolderThatCannotBeMadeIsReported() {
        QVERIFY(QDir(Game).removeRecursively());
        QCOMPARE(CopyShippedPacks(Shared + "/Défis", Rec), 0);
        QCOMPARE(Rec.Shown.size(), 1);
        QCOMPARE(Rec.Shown.first().first, mtError);
        QCOMPARE(Rec.Shown.first().second,
                 QStringLiteral("Impossible de créer le dossier\r\n") + Packs());
        QVERIFY(!QFileInfo::exists(Game));
    }

    void GuidesAreFoundInTheGameFolderFirst() {
        QCOMPARE(FindGuide("Virelune.txt"), QString());
        WriteFile(Shared + "/Virelune.txt", "partagé");
        QCOMPARE(FindGuide("Virelune.txt"), Shared + "/Virelune.txt");
        WriteFile(Game + "/Virelune.txt", "le mien");
        QCOMPARE(FindGuide("Virelune.txt"), Game + "/Virelune.txt");
        // A folder of the guide's name is no guide.
        QVERIFY(QFile::remove(Game + "/Virelune.txt"));
        QVERIFY(QDir(Game).mkdir("Virelune.txt"));
        QCOMPARE(FindGuide("Virelune.txt"), Shared + "/Virelune.txt");
    }
};

QTEST_MAIN(TestSharedFiles)
#include "tst_sharedfiles.moc"
