// Games running at once on one game folder: every change of the settings file is made under the
// lock beside it, on what the file holds then, so no game loses another's win; a lock left by a
// game that died is taken over, and one that is never freed delays an edit by two seconds at most.
#include "storage/FileNames.h"
#include "storage/Progress.h"
#include "storage/Settings.h"
#include "tests/TestSupport.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QtTest>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QString WinId(int I) {
    // Twelve alphabet characters and two more: any 14 of the alphabet make a key of record.
    return QStringLiteral("W%1").arg(I, 13, 10, QLatin1Char('0'));
}

void WriteAll(const QString& Path, const QByteArray& Bytes) {
    QFile f(Path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(Bytes), Bytes.size());
}

// A folder in memory where there is one: a hundred synced writes then take no time at all.
QString TemplateDir() {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base =
        QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return base + QStringLiteral("/virelune-lock-XXXXXX");
}

} // namespace

class TestSettingsLock : public QObject {
    Q_OBJECT
    QTemporaryDir Dir{TemplateDir()};
    QString Path;

private slots:
    void init();
    void winsSurviveClosesOfAnotherGame_data();
    void winsSurviveClosesOfAnotherGame();
    void closeMergesIntoWhatIsOnDisk();
    void lockOfADeadGameIsTakenOver();
    void lockNeverFreedDelaysAtMostTwoSeconds();
    void editSkipsWriteWhenNothingChanged();
    void failureToldOnceTheLockIsFree();
};

void TestSettingsLock::init() {
    QVERIFY(Dir.isValid());
    Path = Dir.filePath(QStringLiteral("Virelune.ini"));
    QFile::remove(Path);
}

void TestSettingsLock::winsSurviveClosesOfAnotherGame_data() {
    QTest::addColumn<bool>("processes");
    QTest::newRow("two games in one process") << false;
    QTest::newRow("two processes") << true;
}

// One game records a win at each of 50 maps while the other closes 50 times: every win is in the
// file afterwards. The settings file is made large, as a long-played game's is, so that a write
// takes long enough for the two to meet.
void TestSettingsLock::winsSurviveClosesOfAnotherGame() {
    QFETCH(bool, processes);
    // A synced write may take seconds on a busy disk: the test waits as long as it takes, so a
    // lost win can only come from the protocol.
    SetSettingsLockWait(60000);
    const auto restore = qScopeGuard([] { SetSettingsLockWait(2000); });
    QByteArray filler = "[Mine]\n";
    for (int i = 0; i < 4000; ++i) filler += "key" + QByteArray::number(i) + "=some value\n";
    WriteAll(Path, filler);
    constexpr int Rounds = 50;
    TMessageRecorder winner, closer;
    const auto recordWins = [&] {
        for (int i = 0; i < Rounds; ++i) RecordWin(Path, WinId(i), 10 + i, winner);
    };
    std::thread wins;
    pid_t child = -1;
    if (processes) {
        child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            recordWins();
            _exit(winner.Shown.isEmpty() ? 0 : 1);
        }
    } else {
        wins = std::thread(recordWins);
    }
    TSettings s;
    s.Width = 900;
    s.Height = 700;
    for (int i = 0; i < Rounds; ++i) {
        s.Speed = i % 5;
        WriteSettings(Path, s, false, closer);
    }
    if (processes) {
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        wins.join();
    }
    QVERIFY(winner.Shown.isEmpty());
    QVERIFY(closer.Shown.isEmpty());
    TProgressStore back;
    QVERIFY(back.Load(Path));
    for (int i = 0; i < Rounds; ++i) QCOMPARE(back.Best(WinId(i)), 10 + i);
    QCOMPARE(ReadSettings(Path).Speed, (Rounds - 1) % 5);
    QVERIFY(!QFileInfo::exists(SettingsLockPath(Path)));
}

// The close writes its own keys into what the file holds when it closes: a win, a better count
// and an optimum that another game recorded meanwhile stay; its own [Window], [Param], [Map] and
// [Play] replace what was there (the last close wins).
void TestSettingsLock::closeMergesIntoWhatIsOnDisk() {
    WriteAll(Path, "[Window]\nWidth=1000\nHeight=800\n[Progress]\n" + WinId(1).toUtf8() +
                       "=9\n[Param]\nSpeed=1\n");
    TMessageRecorder rec;
    // Another game: a better count for map 1, a first win for map 2, an optimum.
    QVERIFY(RecordWin(Path, WinId(1), 5, rec));
    QVERIFY(RecordWin(Path, WinId(1), 8, rec)); // worse: the better count stays
    QVERIFY(RecordWin(Path, WinId(2), 4, rec));
    QVERIFY(RecordOptimum(Path, WinId(2), 3, rec));
    TSettings closing;
    closing.Width = 700;
    closing.Height = 600;
    closing.Speed = 4;
    closing.LoadedMap = 3;
    QVERIFY(WriteSettings(Path, closing, false, rec));
    QVERIFY(rec.Shown.isEmpty());
    TProgressStore back;
    QVERIFY(back.Load(Path));
    QCOMPARE(back.Best(WinId(1)), 5);
    QCOMPARE(back.Best(WinId(2)), 4);
    QCOMPARE(back.Optimum(WinId(2)), 3);
    const TSettings s = ReadSettings(Path);
    QCOMPARE(s.Width, 700);
    QCOMPARE(s.Speed, 4);
    QCOMPARE(s.LoadedMap, 3);
}

// A game killed while it held the lock leaves the lock file behind; the next edit takes it over
// at once (and frees it), rather than going on without it.
void TestSettingsLock::lockOfADeadGameIsTakenOver() {
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QLockFile lock(SettingsLockPath(Path));
        lock.tryLock(0);
        _exit(lock.isLocked() ? 0 : 1); // killed while holding it: the file stays
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFileInfo::exists(SettingsLockPath(Path)));
    TMessageRecorder rec;
    QVERIFY(RecordWin(Path, WinId(7), 12, rec));
    QVERIFY(rec.Shown.isEmpty());
    QVERIFY(!QFileInfo::exists(SettingsLockPath(Path)));
    TProgressStore back;
    QVERIFY(back.Load(Path));
    QCOMPARE(back.Best(WinId(7)), 12);
}

// A game that holds the lock and never frees it (a hung game) delays an edit by two seconds, after
// which the edit is made without the lock: the game never hangs on it.
void TestSettingsLock::lockNeverFreedDelaysAtMostTwoSeconds() {
    QLockFile held(SettingsLockPath(Path));
    QVERIFY(held.tryLock(0));
    QElapsedTimer clock;
    clock.start();
    TMessageRecorder rec;
    QVERIFY(RecordWin(Path, WinId(3), 6, rec));
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 1500 && waited < 10000, qPrintable(QString::number(waited)));
    TProgressStore back;
    QVERIFY(back.Load(Path));
    QCOMPARE(back.Best(WinId(3)), 6);
    QVERIFY(held.isLocked());
    // The lock lies beside the settings file, hidden, and no folder the browser lists holds it.
    QVERIFY(QFileInfo(SettingsLockPath(Path)).fileName().startsWith(QLatin1Char('.')));
    QCOMPARE(QFileInfo(SettingsLockPath(Path)).absolutePath(), QFileInfo(Path).absolutePath());
}

// An edit that changes nothing writes nothing.
void TestSettingsLock::editSkipsWriteWhenNothingChanged() {
    WriteAll(Path, "[Progress]\n" + WinId(1).toUtf8() + "=3\n");
    const QDateTime before = QFileInfo(Path).lastModified();
    QTest::qWait(20);
    TMessageRecorder rec;
    QVERIFY(RecordWin(Path, WinId(1), 5, rec));
    QVERIFY(EditSettingsFile(Path, rec, [](TIniStore&) { return false; }));
    QCOMPARE(QFileInfo(Path).lastModified(), before);
    QVERIFY(rec.Shown.isEmpty());
}

// Notes whether the settings lock was held when each message showed.
class TLockWatchingMessenger : public TMessageRecorder {
public:
    QString LockPath;
    QList<bool> LockHeld;
    int ShowMsg(const QString& Msg, TMsgType DlgType) override {
        LockHeld << QFileInfo::exists(LockPath);
        return TMessageRecorder::ShowMsg(Msg, DlgType);
    }
};

// A write that fails is told with the lock already freed: another game never waits on the
// player reading a message.
void TestSettingsLock::failureToldOnceTheLockIsFree() {
    QVERIFY(QDir().mkpath(Path)); // a folder where the file should be
    TLockWatchingMessenger rec;
    rec.LockPath = SettingsLockPath(Path);
    QVERIFY(!RecordWin(Path, WinId(1), 5, rec));
    QVERIFY(!WriteSettings(Path, TSettings(), false, rec));
    QCOMPARE(rec.LockHeld, (QList<bool>{false, false}));
    QVERIFY(IsWriteError(rec.Shown[0], Path));
    QVERIFY(QDir().rmdir(Path));
}

QTEST_GUILESS_MAIN(TestSettingsLock)
#include "tst_settingslock.moc"
