/*
 * Keeps the free indices in the first alloc_index_ slots of indexes_: Alloc pops the top one and
 * Free pushes one back. Slots above that height hold stale values until they are overwritten.
 */
#include "framework/unique_index.h"

#include "engine/base/errors.h"

namespace orvane {

UniqueIndex::UniqueIndex(std::int32_t count) : alloc_index_(count), count_(count) {
    if (count < 0) {
        throw engine::ArgumentOutOfRangeError("count");
    }
    indexes_.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Filled in descending order so that the lowest index is on top: a count of 3 stores 2, 1,
        // 0 and Alloc gives 0 first.
        indexes_[static_cast<std::size_t>(i)] = count - 1 - i;
    }
}

std::int32_t UniqueIndex::Alloc() {
    if (alloc_index_ < 1) {
        return -1;
    }
    return indexes_[static_cast<std::size_t>(--alloc_index_)];
}

void UniqueIndex::Free(std::int32_t index) {
    if (static_cast<std::size_t>(alloc_index_) < indexes_.size()) {
        indexes_[static_cast<std::size_t>(alloc_index_++)] = index;
    }
}

void UniqueIndex::Grow(std::int32_t n) {
    if (n < 0) {
        throw engine::ArgumentOutOfRangeError("n");
    }
    indexes_.resize(static_cast<std::size_t>(count_) + static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        // With count_ 3, one free index and n = 2, slots 1 and 2 receive 3 and 4, and the next
        // Alloc gives 4.
        indexes_[static_cast<std::size_t>(alloc_index_ + i)] = count_ + i;
    }
    alloc_index_ += n;
    count_ += n;
}

void UniqueIndex::Print(std::ostream& out) const {
    out << "alloc_index:" << alloc_index_ << " \n";
    for (std::int32_t i = 0; i < alloc_index_; ++i) {
        out << "  " << indexes_[static_cast<std::size_t>(i)] << '\n';
    }
}

}  // namespace orvane
