// Runs the challenge generator on a worker thread and hands the map back to the thread that asked.
#include "session/GeneratorJob.h"

#include <QCoreApplication>
#include <QMetaObject>

TGeneratorJob::TGeneratorJob(QObject* Parent) : QObject(Parent) {}

TGeneratorJob::~TGeneratorJob() {
    Cancel();
    Reap(true);
}

void TGeneratorJob::Start(const TChallengeCode& Code, const TGenerateOptions& Options) {
    Cancel();
    Reap(false);
    const unsigned generation = ++Generation;
    Current = std::make_unique<TWorker>();
    TWorker* worker = Current.get();
    // The worker owns its copies and touches this object only to post its answer; the
    // destructor joins every thread first.
    worker->Thread = std::thread([this, worker, generation, code = Code, options = Options] {
        const TGenerateResult result = GenerateChallenge(code, options, &worker->Cancel);
        if (!worker->Cancel.load())
            QMetaObject::invokeMethod(
                this, [this, generation, code, result] { Deliver(generation, code, result); },
                Qt::QueuedConnection);
        worker->Done.store(true);
    });
}

void TGeneratorJob::Cancel() {
    if (!Current) return;
    ++Generation;
    Current->Cancel.store(true);
    Cancelled.push_back(std::move(Current));
}

void TGeneratorJob::Wait() {
    if (!Current) return;
    Current->Thread.join();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TGeneratorJob::Deliver(unsigned ForGeneration, const TChallengeCode& Code,
                            const TGenerateResult& Result) {
    if (ForGeneration != Generation || !Current) return;
    Cancelled.push_back(std::move(Current));
    Reap(false);
    emit Finished(Code, Result);
}

void TGeneratorJob::Reap(bool All) {
    for (auto it = Cancelled.begin(); it != Cancelled.end();) {
        TWorker& w = **it;
        if (All || w.Done.load() || !w.Thread.joinable()) {
            if (w.Thread.joinable()) w.Thread.join();
            it = Cancelled.erase(it);
        } else {
            ++it;
        }
    }
}
