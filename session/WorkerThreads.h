// The threads of a background job: one current piece of work, the cancelled ones joined once done.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// What a worker carries besides its thread and flags when the job needs nothing more.
struct TNoWorkerState {};

// Keeps one current worker thread and the cancelled ones still running. Each start is a new
// generation; an answer is taken only from the generation that is still current, so a cancelled
// worker's late answer is dropped. State is what the job shares with its worker (a progress
// counter, say); it lives as long as the worker's thread.
template <class TState = TNoWorkerState> class TWorkerThreads {
public:
    struct TWorker {
        std::thread Thread;
        std::atomic_bool Cancel{false};
        std::atomic_bool Done{false};
        TState State;
    };

    TWorkerThreads() = default;
    TWorkerThreads(const TWorkerThreads&) = delete;
    TWorkerThreads& operator=(const TWorkerThreads&) = delete;
    ~TWorkerThreads() { Stop(); }

    // Cancels the current work, then runs Work(Worker, Generation) on a new thread; Prepare may
    // set the new worker's state first.
    template <class TWork, class TPrepare> void Start(TWork Work, TPrepare Prepare) {
        Cancel();
        Reap(false);
        const unsigned generation = ++Generation;
        Current = std::make_unique<TWorker>();
        TWorker* worker = Current.get();
        Prepare(*worker);
        worker->Thread = std::thread([worker, generation, work = std::move(Work)] {
            work(*worker, generation);
            worker->Done.store(true);
        });
    }
    template <class TWork> void Start(TWork Work) {
        Start(std::move(Work), [](TWorker&) {});
    }
    // Drops the current work, if any: its answer will not be taken.
    void Cancel() {
        if (!Current) return;
        ++Generation; // an answer already on its way is dropped on arrival
        Current->Cancel.store(true);
        Cancelled.push_back(std::move(Current));
    }
    // Work was started and has neither answered nor been cancelled.
    bool Running() const { return Current != nullptr; }
    const TWorker* CurrentWorker() const { return Current.get(); }
    // True when the answer of ForGeneration is the current work's: the work is then over.
    bool TakeAnswer(unsigned ForGeneration) {
        if (ForGeneration != Generation || !Current) return false;
        Cancelled.push_back(std::move(Current)); // finished: joined by the next Reap
        Reap(false);
        return true;
    }
    // Waits for the current work's thread to end (its answer is posted by then).
    void JoinCurrent() {
        if (Current && Current->Thread.joinable()) Current->Thread.join();
    }
    // Cancels everything and waits for every thread.
    void Stop() {
        Cancel();
        Reap(true);
    }

private:
    // Joins the cancelled workers that have come to their end (all of them when All).
    void Reap(bool All) {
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

    std::unique_ptr<TWorker> Current;
    std::vector<std::unique_ptr<TWorker>> Cancelled;
    unsigned Generation = 0;
};
