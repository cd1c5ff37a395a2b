#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/base/errors.h"

namespace orvane {

// A ring queue of fixed capacity for exactly one producer thread (Enqueue) and one consumer thread (Dequeue).
// The counters only grow: the item for counter value n lives at n mod capacity. Each side writes its slot
// before publishing its counter with release ordering, and reads the other side's counter with acquire
// ordering, so the consumer never sees a counter before the item it covers, and the producer never reuses a
// slot before the consumer has emptied it. Count, Clear and enumeration are not synchronised.
template <class T>
class FixQueue {
  public:
    explicit FixQueue(std::int32_t capacity) : capacity_(CheckedCapacity(capacity)) {
        queue_ = std::make_unique<T[]>(static_cast<std::size_t>(capacity_));
    }

    std::int32_t Count() const {
        return static_cast<std::int32_t>(write_.load(std::memory_order_acquire) -
                                         read_.load(std::memory_order_acquire));
    }

    std::int32_t Capacity() const { return capacity_; }

    // False, changing nothing (obj included), when the queue is full.
    bool Enqueue(const T& obj) { return Push(obj); }
    bool Enqueue(T&& obj) { return Push(std::move(obj)); }

    // The oldest item, or the default value when the queue is empty.
    T Dequeue() {
        const std::uint32_t read = read_.load(std::memory_order_relaxed);
        const std::uint32_t write = write_.load(std::memory_order_acquire);
        if (write <= read) {
            return T();
        }
        T& slot = queue_[SlotOf(read)];
        T item = std::move(slot);
        slot = T();
        read_.store(read + 1, std::memory_order_release);
        return item;
    }

    // Must not run while either side is working.
    void Clear() {
        for (std::int32_t i = 0; i < capacity_; ++i) {
            queue_[static_cast<std::size_t>(i)] = T();
        }
        read_.store(0, std::memory_order_release);
        write_.store(0, std::memory_order_release);
    }

    // One pass over the items queued when the pass starts, oldest first (slots dequeued meanwhile show their
    // cleared value).
    class iterator {
      public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        iterator() = default;
        iterator(const FixQueue* queue, std::uint32_t counter, std::uint32_t end)
            : queue_(queue), counter_(counter), end_(end) {}
        const T& operator*() const { return queue_->queue_[queue_->SlotOf(counter_)]; }
        iterator& operator++() {
            ++counter_;
            return *this;
        }
        void operator++(int) { ++counter_; }
        bool operator==(std::default_sentinel_t) const { return counter_ == end_; }

      private:
        const FixQueue* queue_ = nullptr;
        std::uint32_t counter_ = 0;
        std::uint32_t end_ = 0;
    };

    iterator begin() const {
        const std::uint32_t write = write_.load(std::memory_order_acquire);
        const std::uint32_t read = read_.load(std::memory_order_acquire);
        return iterator(this, read, write);
    }
    std::default_sentinel_t end() const { return {}; }

  private:
    template <class Item>
    bool Push(Item&& obj) {
        const std::uint32_t write = write_.load(std::memory_order_relaxed);
        const std::uint32_t read = read_.load(std::memory_order_acquire);
        if (static_cast<std::int32_t>(write - read) >= capacity_) {
            return false;
        }
        queue_[SlotOf(write)] = std::forward<Item>(obj);
        write_.store(write + 1, std::memory_order_release);
        return true;
    }

    static std::int32_t CheckedCapacity(std::int32_t capacity) {
        if (capacity < 0) {
            throw engine::ArgumentOutOfRangeError("capacity");
        }
        return capacity;
    }

    std::size_t SlotOf(std::uint32_t counter) const {
        return static_cast<std::size_t>(counter % static_cast<std::uint32_t>(capacity_));
    }

    std::unique_ptr<T[]> queue_;
    const std::int32_t capacity_;
    std::atomic<std::uint32_t> write_{0};
    std::atomic<std::uint32_t> read_{0};
};

}  // namespace orvane
