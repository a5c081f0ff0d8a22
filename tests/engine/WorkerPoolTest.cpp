// The loading pool: jobs run in order, and freed memory goes back once per quiet spell.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/WorkerPool.h"

using engine::WorkerPool;
using namespace std::chrono_literals;

namespace {

// Waits up to two seconds for `pred`.
template <class P>
bool eventually(P pred) {
    for (int i = 0; i < 200 && !pred(); ++i) std::this_thread::sleep_for(10ms);
    return pred();
}

TEST(WorkerPoolTest, ResultsComeBackAndAQuietPoolHandsMemoryBackOnce) {
    WorkerPool& pool = WorkerPool::shared();
    ASSERT_GE(pool.threadCount(), 1u);
    ASSERT_TRUE(eventually([&] {  // whatever an earlier user left has settled
        const unsigned t = pool.trimCount();
        std::this_thread::sleep_for(300ms);
        return pool.trimCount() == t;
    }));
    const unsigned before = pool.trimCount();

    // A loading burst: buffers the size of decoded pictures, made and freed on the workers.
    std::vector<std::future<size_t>> results;
    for (int i = 0; i < 24; ++i)
        results.push_back(pool.run([i] {
            std::vector<char> pixels(size_t(1 + i % 4) << 20, char(i));
            return pixels.size();
        }));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(results[size_t(i)].get(), size_t(1 + i % 4) << 20);

    EXPECT_TRUE(eventually([&] { return pool.trimCount() == before + 1; }));
    std::this_thread::sleep_for(500ms);  // staying idle does not trim again and again
    EXPECT_EQ(pool.trimCount(), before + 1);

    // The next burst earns the next one.
    pool.run([] { return 0; }).get();
    EXPECT_TRUE(eventually([&] { return pool.trimCount() == before + 2; }));
}

}  // namespace
