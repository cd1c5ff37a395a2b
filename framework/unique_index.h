#pragma once

#include <cstdint>
#include <iostream>
#include <vector>

namespace orvane {

// A stack of free integer indices 0 .. Count()-1. The first allocations give 0, 1, 2, ...; an index given
// back is handed out again before any other; indices added by Grow are handed out highest first.
class UniqueIndex {
  public:
    explicit UniqueIndex(std::int32_t count);

    // A free index, or -1 when none is left.
    std::int32_t Alloc();
    // Gives index back; ignored when the stack is full. Giving an index back twice is not detected.
    void Free(std::int32_t index);
    // Adds n new indices after the current ones.
    void Grow(std::int32_t n);
    bool CanAlloc() const { return alloc_index_ > 0; }
    std::int32_t CanAllocCount() const { return alloc_index_; }
    // Marks every index taken until it is freed or the pool grows.
    void RemoveAll() { alloc_index_ = 0; }
    std::int32_t Count() const { return count_; }
    // Writes the stack height, then one line per free index, bottom of the stack first.
    void Print(std::ostream& out = std::cout) const;

  private:
    std::vector<std::int32_t> indexes_;
    std::int32_t alloc_index_;
    std::int32_t count_;
};

}  // namespace orvane
