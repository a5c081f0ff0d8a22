#include "engine/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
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
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock<std::mutex> lock(s->mutex);
                    s->wake.wait(lock, [&] { return !s->jobs.empty(); });
                    job = std::move(s->jobs.front());
                    s->jobs.pop_front();
                }
                job();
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

}  // namespace engine
