/*
 * Checks a scope guard that counts nesting in a caller's variable and refuses to go beyond a
 * limit. The tests follow the counter through normal exits, exceptions and refusals, then check
 * the static variant that is given a depth and keeps no count.
 */
#include "engine/base/depth_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// A type of its own, so a match proves that the caller's error came through.
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("too deep") {}
};

// Walks `levels` levels down, each under a guard of at most `limit`; returns the deepest count seen.
int Descend(int& depth, int levels, int limit) {
    // The guard must be a named variable to last through the recursion. The return value is
    // computed before its destructor lowers the count.
    const DepthGuard level(depth, limit, [] { throw TooDeep(); });
    return levels == 1 ? depth : Descend(depth, levels - 1, limit);
}

TEST(DepthGuardTest, CountsEachLevelAndTakesItBackOnEveryWayOut) {
    int depth = 0;
    {
        const DepthGuard outer(depth);
        EXPECT_TRUE(outer.outermost());
        {
            const DepthGuard inner(depth);
            EXPECT_EQ(depth, 2);
            EXPECT_FALSE(inner.outermost());
        }
        EXPECT_EQ(depth, 1);
        try {
            const DepthGuard failing(depth);
            throw TooDeep();
        } catch (const TooDeep&) {
        }
        EXPECT_EQ(depth, 1);
    }
    EXPECT_EQ(depth, 0);
}

TEST(DepthGuardTest, TheLevelPastTheLimitIsRefusedWithTheCallersErrorAndNotCounted) {
    int depth = 0;
    EXPECT_EQ(Descend(depth, 3, 3), 3);
    EXPECT_EQ(depth, 0);
    // The fourth constructor throws, so its destructor never runs; the count returns to zero only
    // if the refused level leaves nothing behind.
    EXPECT_THROW(Descend(depth, 4, 3), TooDeep);
    EXPECT_EQ(depth, 0);
    EXPECT_THROW(Descend(depth, 100000, 64), TooDeep);  // refused long before the stack runs out
    EXPECT_EQ(depth, 0);

    // A refusal that forgets to throw still refuses.
    EXPECT_THROW(DepthGuard(depth, 0, [] {}), InvalidOperationError);
    EXPECT_EQ(depth, 0);
}

TEST(DepthGuardTest, CheckRefusesTheSameDepthsForWalksThatAreToldTheirDepth) {
    struct Case {
        int depth;
        int limit;
        bool refused;
    };
    // The limit itself is still allowed: 64 of 64 passes and 65 does not.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {64, 64, false}, {65, 64, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " of at most " << c.limit);
        bool refused = false;
        try {
            DepthGuard::Check(c.depth, c.limit, [&] {
                refused = true;
                throw TooDeep();
            });
        } catch (const TooDeep&) {
        }
        EXPECT_EQ(refused, c.refused);
    }
}

}  // namespace
}  // namespace engine
