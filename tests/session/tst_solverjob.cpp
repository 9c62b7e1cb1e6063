// The background search: its answer comes back through the event loop, a newer search or a
// cancel drops the older one's answer, the job may go away while a search runs, and it tells
// how far its search has come.
#include "session/SolverJob.h"
#include "storage/Examples.h"
#include "tests/TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(TSolveResult)

class TestSolverJob : public QObject {
    Q_OBJECT
private slots:
    void answersThroughTheLoop();
    void newerSearchWins();
    void cancelDropsTheAnswer();
    void destroyedWhileSearching();
    void progressWhileSearching();
};

void TestSolverJob::answersThroughTheLoop() {
    TSolverJob job;
    QSignalSpy spy(&job, &TSolverJob::Finished);
    job.Start(ExampleMap(1));
    QVERIFY(job.Running());
    QCOMPARE(spy.count(), 0); // never from inside Start
    while (spy.isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QVERIFY(!job.Running());
    const auto result = spy.at(0).at(0).value<TSolveResult>();
    QCOMPARE(result.Status, ssSolved);
    QCOMPARE(result.Moves, 7);
}

void TestSolverJob::newerSearchWins() {
    TSolverJob job;
    QSignalSpy spy(&job, &TSolverJob::Finished);
    job.Start(ExampleMap(1));
    job.Start(ExampleMap(3)); // the first search is dropped, finished or not
    job.Wait();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TSolveResult>().Moves, 12);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void TestSolverJob::cancelDropsTheAnswer() {
    TSolverJob job;
    QSignalSpy spy(&job, &TSolverJob::Finished);
    job.Start(ExampleMap(2));
    job.Cancel();
    QVERIFY(!job.Running());
    job.Wait(); // nothing runs: returns at once
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    // The job serves the next search as usual.
    job.Start(ExampleMap(4));
    job.Wait();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TSolveResult>().Moves, 8);
}

void TestSolverJob::destroyedWhileSearching() {
    int answers = 0;
    {
        TSolverJob job;
        connect(&job, &TSolverJob::Finished, [&answers] { ++answers; });
        job.Start(ExampleMap(8));
    } // cancels and joins; an answer already posted goes with the job
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

void TestSolverJob::progressWhileSearching() {
    // Example 8 meets some 760 000 positions: the job tells how far it has come meanwhile,
    // and a cancel stops it at once.
    TSolverJob job;
    QCOMPARE(job.Positions(), std::uint64_t(0));
    TSolveOptions options;
    options.Bidirectional = false;
    job.Start(ExampleMap(8), options);
    QElapsedTimer waited;
    waited.start();
    while (job.Positions() < 10000 && waited.elapsed() < 10000) QTest::qWait(1);
    QVERIFY(job.Positions() >= 10000);
    QVERIFY(job.Depth() >= 1);
    job.Cancel();
    QCOMPARE(job.Positions(), std::uint64_t(0));
    QCOMPARE(job.Depth(), 0);
}

QTEST_GUILESS_MAIN(TestSolverJob)
#include "tst_solverjob.moc"
