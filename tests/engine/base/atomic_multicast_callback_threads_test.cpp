#include "engine/base/atomic_multicast_callback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Registrations from several threads race with each other and with a thread that keeps invoking: every
// add and remove must survive, and each callback left must run exactly once per call afterwards.
TEST(AtomicMulticastCallbackThreads, ConcurrentRegistrationLosesNothingWhileAnotherThreadCalls) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    engine::AtomicMulticastCallback<int> callback;
    std::vector<std::atomic<int>> counts(kThreads * kPerThread);
    std::atomic<bool> registering{true};
    std::atomic<long> callsMade{0};

    std::thread caller([&] {
        while (registering.load()) {
            callback.Invoke(1);
            callsMade.fetch_add(1);
        }
    });
    std::vector<std::thread> registrars;
    for (int t = 0; t < kThreads; ++t) {
        registrars.emplace_back([&, t] {
            std::vector<engine::CallbackToken> tokens;
            for (int i = 0; i < kPerThread; ++i) {
                const int id = t * kPerThread + i;
                tokens.push_back(callback.Add([&counts, id](int step) { counts[id].fetch_add(step); }));
            }
            // Every even one leaves again, so removals race with the other threads' additions.
            for (int i = 0; i < kPerThread; i += 2)
                EXPECT_TRUE(callback.Remove(tokens[i]));
        });
    }
    for (auto& thread : registrars)
        thread.join();
    registering.store(false);
    caller.join();
    EXPECT_GT(callsMade.load(), 0);

    ASSERT_EQ(callback.size(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    std::vector<int> before(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        before[i] = counts[i].load();
    callback.Invoke(1000);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const bool removed = (i % kPerThread) % 2 == 0;
        EXPECT_EQ(counts[i].load() - before[i], removed ? 0 : 1000) << i;
    }
}

TEST(AtomicMulticastCallbackThreads, ARemovedCallbackIsNeverStartedByALaterCall) {
    engine::AtomicMulticastCallback<> callback;
    std::atomic<bool> removed{false};
    std::atomic<int> lateCalls{0};
    const auto token = callback.Add([&] {
        if (removed.load()) lateCalls.fetch_add(1);
    });
    std::thread caller([&] {
        for (int i = 0; i < 20000; ++i)
            callback.Invoke();
    });
    std::thread remover([&] {
        callback.Remove(token);
        removed.store(true);
    });
    remover.join();
    caller.join();
    // A call that had already passed the check when Remove returned may finish; none may start after it.
    EXPECT_LE(lateCalls.load(), 1);
    EXPECT_TRUE(callback.empty());
}

}  // namespace
