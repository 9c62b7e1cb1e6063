// Runs the challenge generator on a worker thread and hands the map back to the thread that asked.
#include "session/GeneratorJob.h"

#include <QCoreApplication>
#include <QMetaObject>

TGeneratorJob::TGeneratorJob(QObject* Parent) : QObject(Parent) {}

TGeneratorJob::~TGeneratorJob() {
    Workers.Stop();
}

void TGeneratorJob::Start(const TChallengeCode& Code, const TGenerateOptions& Options) {
    // The worker owns its copies and touches this object only to post its answer; the
    // destructor joins every thread first.
    Workers.Start([this, code = Code, options = Options](auto& Worker, unsigned Generation) {
        const TGenerateResult result = GenerateChallenge(code, options, &Worker.Cancel);
        if (!Worker.Cancel.load())
            QMetaObject::invokeMethod(
                this, [this, Generation, code, result] { Deliver(Generation, code, result); },
                Qt::QueuedConnection);
    });
}

void TGeneratorJob::Wait() {
    if (!Workers.Running()) return;
    Workers.JoinCurrent();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TGeneratorJob::Deliver(unsigned ForGeneration, const TChallengeCode& Code,
                            const TGenerateResult& Result) {
    if (Workers.TakeAnswer(ForGeneration)) emit Finished(Code, Result);
}
