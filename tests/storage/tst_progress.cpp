// Progress per map in the settings file: merging wins, exact-case IDs, hostile values kept,
// optimum cache, marks and tooltips, and a failed write reported like any other.
#include "storage/Progress.h"
#include "tests/TestSupport.h"

#include <QtTest>

namespace {

// A valid map identifier, the same one the map tests use; progress entries are keyed by
// identifier.
const QString Id = QStringLiteral("00000000000101");

// Empty on open failure, so a missing file compares unequal to any content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate lets shorter content replace a longer file from an earlier row; the write must take
// every byte.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Files go into the shared Dir, and a data-driven test rewrites its file for each row before using
// it.
class TestProgress : public QObject {
    Q_OBJECT
    QTemporaryDir Dir;

private slots:
    void mergeWin_data();
    void mergeWin();
    void recordKeepsTheRest();
    void optimumCache();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void marks_data();
    void marks();
    void dailyHistory_data();
    void dailyHistory();
    void winsWithHints_data();
    void winsWithHints();
    void marksWithHints();
};

// The store keeps the text byte for byte except for the key it changes, and appends a [Progress]
// section after a blank line when there is none.
void TestProgress::mergeWin_data() {
    QTest::addColumn<QByteArray>("before"); // the settings file
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("best"); // read back for id
    QTest::newRow("first win") << QByteArray("[Param]\nSpeed=2\n") << Id << 7 << true
                               << QByteArray("[Param]\nSpeed=2\n\n[Progress]\n00000000000101=7\n")
                               << 7;
    QTest::newRow("fewer moves") << QByteArray("[Progress]\n00000000000101=9\n") << Id << 7 << true
                                 << QByteArray("[Progress]\n00000000000101=7\n") << 7;
    // Only fewer moves replace a record; an equal or higher count leaves the text unchanged and
    // returns false.
    QTest::newRow("more moves keep the best")
        << QByteArray("[Progress]\n00000000000101=5\n") << Id << 7 << false
        << QByteArray("[Progress]\n00000000000101=5\n") << 5;
    QTest::newRow("the same count") << QByteArray("[Progress]\n00000000000101=7\n") << Id << 7
                                    << false << QByteArray("[Progress]\n00000000000101=7\n") << 7;
    // Keys compare with their case, so "aB" and "Ab" are separate entries, while the section name
    // matches in any case and keeps its spelling.
    QTest::newRow("IDs keep their case")
        << QByteArray("[Progress]\n000000000001aB=3\n") << QStringLiteral("000000000001Ab") << 8
        << true << QByteArray("[Progress]\n000000000001aB=3\n000000000001Ab=8\n") << 8;
    QTest::newRow("section name in other case")
        << QByteArray("[progress]\n00000000000101=9\n") << Id << 4 << true
        << QByteArray("[progress]\n00000000000101=4\n") << 4;
    // An empty or malformed identifier (13 characters, or a '-') records nothing and leaves the
    // text as it was.
    QTest::newRow("no ID") << QByteArray("[Param]\nSpeed=2\n") << QString() << 7 << false
                           << QByteArray("[Param]\nSpeed=2\n") << 0;
    QTest::newRow("not an ID") << QByteArray() << QStringLiteral("0000000000010") << 7 << false
                               << QByteArray() << 0;
    QTest::newRow("not an ID: a foreign character")
        << QByteArray() << QStringLiteral("0000000000010-") << 7 << false << QByteArray() << 0;
    // Values of other keys stay even when they are not numbers or are negative; for this map a
    // non-number or 0 counts as no record and is overwritten.
    QTest::newRow("hostile values of other keys stay")
        << QByteArray("[Progress]\n00000000000202=abc\n00000000000303=-4\nnot-an-id=2\n") << Id << 7
        << true
        << QByteArray("[Progress]\n00000000000202=abc\n00000000000303=-4\nnot-an-id=2\n"
                      "00000000000101=7\n")
        << 7;
    QTest::newRow("a hostile value of this map is no record")
        << QByteArray("[Progress]\n00000000000101=lots\n") << Id << 7 << true
        << QByteArray("[Progress]\n00000000000101=7\n") << 7;
    QTest::newRow("zero is no record") << QByteArray("[Progress]\n00000000000101=0\n") << Id << 7
                                       << true << QByteArray("[Progress]\n00000000000101=7\n") << 7;
}

// Each row is checked twice: in memory through TProgressStore, then on a file through RecordWin,
// which must produce the same bytes.
void TestProgress::mergeWin() {
    QFETCH(QByteArray, before);
    QFETCH(QString, id);
    QFETCH(int, moves);
    QFETCH(bool, changed);
    QFETCH(QByteArray, after);
    QFETCH(int, best);
    TProgressStore store;
    store.LoadText(before);
    QCOMPARE(store.MergeWin(id, moves), changed);
    QCOMPARE(store.Text(), after);
    QCOMPARE(store.Best(id), best);
    // Written and read back the same.
    const QString path = Dir.filePath(QStringLiteral("merge.ini"));
    WriteAll(path, before);
    TMessageRecorder rec;
    QVERIFY(RecordWin(path, id, moves, rec));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(ReadAll(path), after);
}

// RecordWin leaves the other sections in place, including one the settings reader does not know,
// and reads back both the new and the old best.
void TestProgress::recordKeepsTheRest() {
    const QString path = Dir.filePath(QStringLiteral("Virelune.ini"));
    const QByteArray before = "[Window]\nWidth=900\n\n[Mine]\nunknown=kept\n\n[Progress]\n"
                              "00000000000202=3\n";
    WriteAll(path, before);
    TMessageRecorder rec;
    QVERIFY(RecordWin(path, Id, 7, rec));
    const TSettings s = ReadSettings(path);
    QCOMPARE(s.Width, 900);
    TProgressStore back;
    QVERIFY(back.Load(path));
    QCOMPARE(back.Best(Id), 7);
    QCOMPARE(back.Best(QStringLiteral("00000000000202")), 3);
    QVERIFY(ReadAll(path).contains("unknown=kept"));
    // The settings written at close keep the progress.
    TSettings closing;
    closing.Width = 800;
    closing.Height = 600;
    // Writing the settings at close keeps the [Progress] section, so the best of 7 is still there
    // afterwards.
    QVERIFY(WriteSettings(path, closing, false, rec));
    QVERIFY(back.Load(path));
    QCOMPARE(back.Best(Id), 7);
    QVERIFY(rec.Shown.isEmpty());
}

// [Optimum] caches an optimum per identifier; an unreadable value reads as 0. SetOptimum returns
// false for no change, a malformed identifier or a negative count.
void TestProgress::optimumCache() {
    TProgressStore store;
    store.LoadText("[Optimum]\n00000000000202=x\n");
    QCOMPARE(store.Optimum(Id), 0);
    QVERIFY(store.SetOptimum(Id, 6));
    QVERIFY(!store.SetOptimum(Id, 6));
    QVERIFY(!store.SetOptimum(QStringLiteral("short"), 6));
    QVERIFY(!store.SetOptimum(Id, -1));
    QCOMPARE(store.Optimum(Id), 6);
    QCOMPARE(store.Optimum(QStringLiteral("00000000000202")), 0);
    QCOMPARE(store.Text(), QByteArray("[Optimum]\n00000000000202=x\n00000000000101=6\n"));
    const QString path = Dir.filePath(QStringLiteral("optimum.ini"));
    TMessageRecorder rec;
    // The file does not exist yet; RecordOptimum creates it and writes the optimum only, with no
    // best.
    QVERIFY(RecordOptimum(path, Id, 5, rec));
    TProgressStore back;
    QVERIFY(back.Load(path));
    QCOMPARE(back.Optimum(Id), 5);
    QCOMPARE(back.Best(Id), 0);
}

// Two ways for the write to fail: a missing parent folder, or a folder standing at the file's
// path.
void TestProgress::failedWriteIsReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder"); // a folder stands where the file should be
    QTest::newRow("no such folder") << "nowhere/Virelune.ini" << false;
    QTest::newRow("a folder in the way") << "inway.ini" << true;
}

void TestProgress::failedWriteIsReported() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString path = Dir.filePath(name);
    if (folder) QVERIFY(QDir().mkpath(path));
    TMessageRecorder rec;
    QVERIFY(!RecordWin(path, Id, 7, rec));
    QCOMPARE(rec.Shown.size(), 1);
    // The message text is printed if the check fails; afterwards the folder, where there is one,
    // is still a folder.
    QVERIFY2(IsWriteError(rec.Shown[0], path), qPrintable(rec.Shown[0].second));
    QCOMPARE(QFileInfo(path).isDir(), folder);
}

// KnownOptimum takes the cached value when it is non-zero, otherwise the stored solution's length
// in pairs (14 characters give 7), lowered to the best when that is smaller ("1D1R1U1R" is 4, best
// 3 gives 3). No cache and an empty solution give 0, shown as "?".
void TestProgress::marks_data() {
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("cached");
    QTest::addColumn<QString>("stored"); // the map's stored solution
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("tip");
    QTest::newRow("never solved") << 0 << 0 << "1D1R" << int(pgNone) << "Pas encore résolu";
    QTest::newRow("solved, stored solution shorter")
        << 9 << 0 << "1D1R1U1R1D1L1U" << int(pgSolved) << "Résolu en 9 coups (optimum : 7)";
    QTest::newRow("as short as the stored solution")
        << 7 << 0 << "1D1R1U1R1D1L1U" << int(pgOptimal) << "Résolu en 7 coups (optimum : 7)";
    QTest::newRow("the cached optimum comes first")
        << 7 << 5 << "1D1R1U1R1D1L1U" << int(pgSolved) << "Résolu en 7 coups (optimum : 5)";
    QTest::newRow("a best below the stored solution")
        << 3 << 0 << "1D1R1U1R" << int(pgOptimal) << "Résolu en 3 coups (optimum : 3)";
    QTest::newRow("no optimum known")
        << 4 << 0 << "" << int(pgSolved) << "Résolu en 4 coups (optimum : ?)";
}

void TestProgress::marks() {
    QFETCH(int, best);
    QFETCH(int, cached);
    QFETCH(QString, stored);
    QFETCH(int, mark);
    QFETCH(QString, tip);
    const int optimum = KnownOptimum(best, cached, stored);
    // The mark is pgNone for a best of 0, pgOptimal when the best equals the optimum, and pgSolved
    // otherwise.
    QCOMPARE(int(ProgressMark(best, optimum)), mark);
    QCOMPARE(ProgressTip(best, optimum), tip);
}

// [Daily]: the fewest moves per day, days read strictly, other keys left as they are.
void TestProgress::dailyHistory_data() {
    // Every row records a win on the same fixed day.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("moves"); // a win on 2026-12-14
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("days"); // DailyDays after the win
    QTest::newRow("first win") << QByteArray("[Param]\nSpeed=2\n") << 9 << true
                               << QByteArray("[Param]\nSpeed=2\n\n[Daily]\n2026-12-14=9\n")
                               << QStringList{"2026-12-14"};
    QTest::newRow("fewer moves") << QByteArray("[Daily]\n2026-12-14=12\n") << 9 << true
                                 << QByteArray("[Daily]\n2026-12-14=9\n")
                                 << QStringList{"2026-12-14"};
    QTest::newRow("more moves keep the best")
        << QByteArray("[Daily]\n2026-12-14=7\n") << 9 << false
        << QByteArray("[Daily]\n2026-12-14=7\n") << QStringList{"2026-12-14"};
    // Only strict ISO days with a valid month, two-digit parts and a value above 0 are listed:
    // month 13, a one-digit month, "note" and a day stored with 0 stay in the text unread.
    QTest::newRow("keys that are no day stay and are not read")
        << QByteArray("[Daily]\n2026-13-01=4\n2026-2-03=5\nnote=x\n2026-11-30=0\n2026-12-01=3\n")
        << 9 << true
        << QByteArray("[Daily]\n2026-13-01=4\n2026-2-03=5\nnote=x\n2026-11-30=0\n2026-12-01=3\n"
                      "2026-12-14=9\n")
        << QStringList{"2026-12-01", "2026-12-14"};
    // A win of 0 moves records nothing.
    QTest::newRow("no moves") << QByteArray("[Daily]\n") << 0 << false << QByteArray("[Daily]\n")
                              << QStringList{};
}

void TestProgress::dailyHistory() {
    QFETCH(QByteArray, before);
    QFETCH(int, moves);
    QFETCH(bool, changed);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, days);
    TProgressStore store;
    store.LoadText(before);
    QCOMPARE(store.MergeDailyWin(QDate(2026, 12, 14), moves), changed);
    QCOMPARE(store.Text(), after);
    QStringList read;
    for (const QDate& d : store.DailyDays()) read << d.toString(Qt::ISODate);
    QCOMPARE(read, days);
    // Written into a file under the lock, the same.
    QTemporaryDir dir;
    // Each row gets its own temporary directory.
    const QString path = dir.filePath(QStringLiteral("Virelune.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    TMessageRecorder messages;
    QVERIFY(RecordDailyWin(path, QDate(2026, 12, 14), moves, messages));
    QVERIFY(messages.Shown.isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), after);
}

void TestProgress::winsWithHints_data() {
    QTest::addColumn<QByteArray>("before"); // the settings file
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("hints"); // 0: the player's own win
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("assisted");
    // A best of 9 made with 4 hints.
    const QByteArray marked("[Progress]\n00000000000101=9\n[Assisted]\n00000000000101=4\n");
    // An assisted win is recorded only when there is no readable record yet. It writes the moves
    // under [Progress] and the hint count under [Assisted]; an own record or an earlier assisted
    // win stays, even against fewer moves.
    QTest::newRow("first win, with hints")
        << QByteArray("[Param]\nSpeed=2\n") << 12 << 3 << true
        << QByteArray("[Param]\nSpeed=2\n\n[Progress]\n00000000000101=12\n\n[Assisted]\n"
                      "00000000000101=3\n")
        << 12 << 3;
    QTest::newRow("the player's own record stays")
        << QByteArray("[Progress]\n00000000000101=9\n") << 5 << 2 << false
        << QByteArray("[Progress]\n00000000000101=9\n") << 9 << 0;
    QTest::newRow("an earlier win with hints stays")
        << marked << 5 << 1 << false << marked << 9 << 4;
    QTest::newRow("an unreadable value is no record")
        << QByteArray("[Progress]\n00000000000101=lots\n") << 5 << 1 << true
        << QByteArray("[Progress]\n00000000000101=5\n\n[Assisted]\n00000000000101=1\n") << 5 << 1;
    // An own win replaces an assisted record even with more moves, and it removes the mark but
    // leaves the [Assisted] header; after that, only fewer moves win again.
    QTest::newRow("an own win replaces a shorter one made with hints")
        << marked << 12 << 0 << true << QByteArray("[Progress]\n00000000000101=12\n[Assisted]\n")
        << 12 << 0;
    QTest::newRow("an own win as long clears the mark")
        << marked << 9 << 0 << true << QByteArray("[Progress]\n00000000000101=9\n[Assisted]\n") << 9
        << 0;
    QTest::newRow("then the fewer moves win again")
        << QByteArray("[Progress]\n00000000000101=9\n[Assisted]\n") << 10 << 0 << false
        << QByteArray("[Progress]\n00000000000101=9\n[Assisted]\n") << 9 << 0;
    QTest::newRow("another map's mark stays")
        << QByteArray("[Progress]\n00000000000101=9\n[Assisted]\n00000000000202=4\n") << 7 << 0
        << true << QByteArray("[Progress]\n00000000000101=7\n[Assisted]\n00000000000202=4\n") << 7
        << 0;
}

void TestProgress::winsWithHints() {
    QFETCH(QByteArray, before);
    QFETCH(int, moves);
    QFETCH(int, hints);
    QFETCH(bool, changed);
    QFETCH(QByteArray, after);
    QFETCH(int, best);
    QFETCH(int, assisted);
    TProgressStore store;
    store.LoadText(before);
    // Hints of 0 mean the player's own win and go through MergeWin; RecordWin takes the hint count
    // as its last argument.
    QCOMPARE(hints > 0 ? store.MergeAssistedWin(Id, moves, hints) : store.MergeWin(Id, moves),
             changed);
    QCOMPARE(store.Text(), after);
    QCOMPARE(store.Best(Id), best);
    QCOMPARE(store.Assisted(Id), assisted);
    // Through the settings file and its lock, the same.
    const QString path = Dir.filePath(QStringLiteral("hints.ini"));
    WriteAll(path, before);
    TMessageRecorder rec;
    QVERIFY(RecordWin(path, Id, moves, rec, hints));
    QVERIFY(rec.Shown.isEmpty());
    QCOMPARE(ReadAll(path), after);
    // The lock file has been removed by the time RecordWin returns.
    QVERIFY(!QFile::exists(SettingsLockPath(path)));
}

void TestProgress::marksWithHints() {
    // A win made with hints never shows the full star, even in the optimum's count.
    QCOMPARE(int(ProgressMark(7, 7, true)), int(pgSolved));
    // With no win, the mark stays pgNone whatever the optimum and the hints.
    QCOMPARE(int(ProgressMark(0, 7, true)), int(pgNone));
    QCOMPARE(ProgressTip(7, 7, true),
             QStringLiteral("Résolu en 7 coups avec des indices (optimum : 7)"));
    QCOMPARE(ProgressTip(9, 0, true),
             QStringLiteral("Résolu en 9 coups avec des indices (optimum : ?)"));
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
