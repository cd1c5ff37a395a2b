#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made so far by this process (operator new of every form). A benchmark that links
// allocation_counter.cpp counts them; the difference around a loop is the allocations of that loop.
std::uint64_t AllocationCount();

}  // namespace bench
