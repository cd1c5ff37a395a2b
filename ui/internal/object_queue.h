#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace orvane::internal {

// A first-in first-out queue on one ring of storage that only grows: once it has held its largest count,
// pushing and popping allocate nothing (a pool recycled every frame must not touch the heap).
template <class T>
class ObjectQueue {
  public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    void Push(T value) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(value);
        ++count_;
    }
    // The oldest value; the queue must not be empty.
    T Pop() {
        T value = std::move(ring_[head_]);
        ring_[head_] = T();
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return value;
    }

  private:
    void Grow() {
        std::vector<T> bigger(ring_.empty() ? 8 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace orvane::internal
