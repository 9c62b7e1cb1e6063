// The making of a challenge's map on a worker thread, answering on the GUI thread.
#pragma once

#include "rules/Challenge.h"
#include "rules/Generator.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
    void Cancel();
    bool Running() const { return Current != nullptr; }
    // Blocks until the running generation has ended and delivers its answer at once (tests).
    void Wait();

signals:
    void Finished(const TChallengeCode& Code, const TGenerateResult& Result);

private:
    struct TWorker {
        std::thread Thread;
        std::atomic_bool Cancel{false};
        std::atomic_bool Done{false};
    };
    void Deliver(unsigned Generation, const TChallengeCode& Code, const TGenerateResult& Result);
    void Reap(bool All);

    std::unique_ptr<TWorker> Current;
    std::vector<std::unique_ptr<TWorker>> Cancelled;
    unsigned Generation = 0;
};
