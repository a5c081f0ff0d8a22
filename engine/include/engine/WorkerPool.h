#pragma once
// A few worker threads for loading: decoding pictures and sounds while the main thread goes on.
// Jobs run in the order they were submitted (first needed, first done). A job must not touch the
// scene graph, the caches or anything else of the main thread's: it works on its own data, and the
// main thread makes the engine's objects from what it returns.
//
// When the pool has been idle for a moment after some work, one worker gives the memory the jobs
// freed back to the system (glibc keeps freed pages in each thread's arena otherwise).

#include <functional>
#include <future>
#include <memory>

namespace engine {

class WorkerPool final {
public:
    // The loading pool: up to six threads (fewer on a smaller machine), started on first use and
    // kept for the life of the process.
    static WorkerPool& shared();
    void submit(std::function<void()> job);
    template <class F>
    auto run(F fn) -> std::future<decltype(fn())> {
        auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
        auto result = task->get_future();
        submit([task] { (*task)(); });
        return result;
    }
    unsigned threadCount() const;
    // How often the pool has handed freed memory back (once per quiet spell after work).
    unsigned trimCount() const;

private:
    WorkerPool();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
