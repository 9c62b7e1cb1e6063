// The making of a challenge's map on a worker thread, answering on the GUI thread.
#pragma once

#include "rules/Challenge.h"
#include "rules/Generator.h"
#include "session/WorkerThreads.h"

#include <QObject>

// One generation at a time, as the solver's job runs one search: the answer comes back as
// Finished through the event loop of the thread the job lives on. Cancel is immediate for the
// caller: a cancelled generation's answer is never delivered. Destroying the job cancels its
// generations and waits for their threads.
class TGeneratorJob : public QObject {
    Q_OBJECT
public:
    explicit TGeneratorJob(QObject* Parent = nullptr);
    ~TGeneratorJob() override;

    // Starts making the map of Code; a generation still running is cancelled first.
    void Start(const TChallengeCode& Code, const TGenerateOptions& Options = {});
    void Cancel() { Workers.Cancel(); }
    bool Running() const { return Workers.Running(); }
    // Blocks until the running generation has ended and delivers its answer at once (tests).
    void Wait();

signals:
    void Finished(const TChallengeCode& Code, const TGenerateResult& Result);

private:
    void Deliver(unsigned Generation, const TChallengeCode& Code, const TGenerateResult& Result);

    TWorkerThreads<> Workers;
};
