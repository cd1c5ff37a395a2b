#include "framework/fix_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace orvane {
namespace {

TEST(FixQueue, CapacityTwo) {
    FixQueue<int> queue(2);
    EXPECT_TRUE(queue.Enqueue(1));
    EXPECT_TRUE(queue.Enqueue(2));
    EXPECT_FALSE(queue.Enqueue(3));
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_TRUE(queue.Enqueue(4));  // lands in the freed slot 0
    std::vector<int> seen;
    for (int item : queue) {
        seen.push_back(item);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Dequeue(), 0);
}

TEST(FixQueue, ZeroCapacityIsAlwaysFullAndClearStartsOver) {
    FixQueue<std::shared_ptr<int>> none(0);
    EXPECT_FALSE(none.Enqueue(std::make_shared<int>(1)));
    EXPECT_EQ(none.Dequeue(), nullptr);

    FixQueue<std::shared_ptr<int>> queue(3);
    auto item = std::make_shared<int>(5);
    queue.Enqueue(item);
    queue.Enqueue(item);
    EXPECT_EQ(item.use_count(), 3);
    queue.Clear();
    EXPECT_EQ(item.use_count(), 1);  // slots are cleared, not just forgotten
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(FixQueue<int>(-1), engine::ArgumentOutOfRangeError);
}

// One producer and one consumer thread move a numbered sequence through a small queue; every item arrives
// once, in order, with the payload written before it was published.
TEST(FixQueue, OneProducerOneConsumer) {
    struct Payload {
        std::uint32_t number;
        std::uint32_t check;
    };
    constexpr std::uint32_t kItems = 200000;
    FixQueue<std::unique_ptr<Payload>> queue(8);
    std::thread producer([&] {
        for (std::uint32_t n = 1; n <= kItems; ++n) {
            auto payload = std::make_unique<Payload>(Payload{n, n * 2654435761u});
            while (!queue.Enqueue(std::move(payload))) {
                ASSERT_NE(payload, nullptr);  // a refused item stays with the caller
                std::this_thread::yield();
            }
        }
    });
    std::uint32_t expected = 1;
    std::uint32_t bad = 0;
    while (expected <= kItems) {
        std::unique_ptr<Payload> item = queue.Dequeue();
        if (item == nullptr) {
            std::this_thread::yield();
            continue;
        }
        bad += item->number != expected || item->check != expected * 2654435761u;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace orvane
