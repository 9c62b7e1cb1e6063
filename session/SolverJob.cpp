// Runs the solver on a worker thread and hands its answer back to the thread that asked.
#include "session/SolverJob.h"

#include <QCoreApplication>
#include <QMetaObject>

TSolverJob::TSolverJob(QObject* Parent) : QObject(Parent) {}

TSolverJob::~TSolverJob() {
    // Every thread is joined before the object goes; the answers they posted go with it.
    Workers.Stop();
}

void TSolverJob::Start(const TMap& Map, const TSolveOptions& Options) {
    // The worker owns its copies; it touches this object only to post its answer, which the
    // destructor outlives by joining every thread first.
    Workers.Start([this, map = Map, options = Options](auto& Worker, unsigned Generation) {
        TSolveOptions withProgress = options;
        withProgress.Progress = &Worker.State;
        const TSolveResult result = Solve(map, withProgress, &Worker.Cancel);
        if (!Worker.Cancel.load())
            QMetaObject::invokeMethod(
                this, [this, Generation, result] { Deliver(Generation, result); },
                Qt::QueuedConnection);
    });
}

int TSolverJob::Depth() const {
    const auto* worker = Workers.CurrentWorker();
    return worker ? worker->State.Depth.load() : 0;
}

std::uint64_t TSolverJob::Positions() const {
    const auto* worker = Workers.CurrentWorker();
    return worker ? worker->State.Positions.load() : 0;
}

void TSolverJob::Wait() {
    if (!Workers.Running()) return;
    Workers.JoinCurrent();
    // The answer is posted before the thread ends; deliver it now rather than from the loop.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TSolverJob::Deliver(unsigned ForGeneration, const TSolveResult& Result) {
    if (Workers.TakeAnswer(ForGeneration)) emit Finished(Result);
}
