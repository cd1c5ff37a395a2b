/*
 * Tests a pool that hands out integer indices from a stack of free ones and gives -1 when none is
 * left.
 */
#include "framework/unique_index.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"

#include <sstream>
#include <vector>

namespace orvane {
namespace {

TEST(UniqueIndex, AllocFreeAndGrow) {
    UniqueIndex pool(3);
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(pool.Alloc());
    }
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, -1}));
    pool.Free(1);
    EXPECT_EQ(pool.Alloc(), 1);
    // Grow adds 3 and 4 with 4 on top, so the new indices come out highest first, unlike the
    // initial fill, which starts at 0.
    pool.Grow(2);
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(pool.CanAllocCount(), 2);
    EXPECT_EQ(pool.Alloc(), 4);
    EXPECT_EQ(pool.Alloc(), 3);
    EXPECT_FALSE(pool.CanAlloc());
}

TEST(UniqueIndex, FreeBeyondTheStackIsIgnoredAndRemoveAllTakesEverything) {
    UniqueIndex pool(2);
    pool.Free(7);  // the stack is full
    EXPECT_EQ(pool.Alloc(), 0);
    pool.RemoveAll();
    EXPECT_EQ(pool.Alloc(), -1);
    pool.Free(0);
    EXPECT_EQ(pool.Alloc(), 0);
    EXPECT_THROW(UniqueIndex(-1), engine::ArgumentOutOfRangeError);
}

TEST(UniqueIndex, PrintListsTheStackBottomFirst) {
    UniqueIndex pool(3);
    pool.Alloc();
    std::ostringstream out;
    // Alloc took 0 from the top, which leaves 2 at the bottom and 1 above it.
    pool.Print(out);
    EXPECT_EQ(out.str(), "alloc_index:2 \n  2\n  1\n");
}

}  // namespace
}  // namespace orvane
