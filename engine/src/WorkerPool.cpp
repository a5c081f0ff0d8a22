#include "engine/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// How long the pool must have had nothing to do before the memory its jobs freed is handed back.
constexpr auto kIdleBeforeTrim = std::chrono::milliseconds(150);

// The decoders' scratch buffers (and the pictures' pixels once uploaded) are freed, but glibc keeps
// the pages of every thread's arena for reuse; a loading phase would leave megabytes behind that
// nothing asks for again. malloc_trim gives back the free pages of all arenas, the main one too.
void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    unsigned busy = 0;            // jobs running now
    bool freedSinceTrim = false;  // jobs have run since memory was last handed back
    unsigned trims = 0;
};

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its threads wait for work until the process ends.
    static auto* pool = new WorkerPool;
    return *pool;
}

WorkerPool::WorkerPool() : state_(std::make_shared<State>()) {
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    for (unsigned i = 0; i < n; ++i)
        state_->threads.emplace_back([s = state_] {
            std::unique_lock<std::mutex> lock(s->mutex);
            for (;;) {
                if (s->jobs.empty()) {
                    // The pool has gone quiet after some work: once it stays so for a while, one
                    // worker hands the freed memory back (a busy loading phase is not slowed by it).
                    if (s->freedSinceTrim && s->busy == 0) {
                        if (!s->wake.wait_for(lock, kIdleBeforeTrim, [&] { return !s->jobs.empty(); }) &&
                            s->freedSinceTrim && s->busy == 0) {
                            s->freedSinceTrim = false;
                            ++s->trims;
                            lock.unlock();
                            handBackFreedMemory();
                            lock.lock();
                        }
                        continue;
                    }
                    s->wake.wait(lock, [&] { return !s->jobs.empty() || (s->freedSinceTrim && s->busy == 0); });
                    continue;
                }
                std::function<void()> job = std::move(s->jobs.front());
                s->jobs.pop_front();
                ++s->busy;
                lock.unlock();
                job();
                job = nullptr;  // what the job held is freed before the pool counts as idle
                lock.lock();
                --s->busy;
                s->freedSinceTrim = true;
                if (s->busy == 0 && s->jobs.empty()) s->wake.notify_all();
            }
        });
    for (auto& t : state_->threads) t.detach();
}

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

unsigned WorkerPool::threadCount() const { return unsigned(state_->threads.size()); }

unsigned WorkerPool::trimCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->trims;
}

}  // namespace engine
