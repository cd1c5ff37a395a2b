#pragma once

#include <string>

#include "engine/base/errors.h"

namespace engine {

// One level of a walk over nested data, or of calls that come back into themselves. While the guard lives it
// counts itself into the walk's counter, and it takes itself back out on every way out of the level,
// exceptions included.
//
// Walks over outside input give a limit. Such input can nest without end, and a walk that recurses once per
// level would run out of stack; the level past the limit is refused before it is counted, by the caller's
// `refuse`, which throws the caller's own error with the caller's own context.
class DepthGuard {
  public:
    // One level more, with no limit.
    explicit DepthGuard(int& depth) noexcept : depth_(depth) { ++depth_; }

    // One level more, refused when it would be level `limit` + 1 (the outermost level is level 1).
    template <class Refuse>
    DepthGuard(int& depth, int limit, Refuse&& refuse) : depth_(depth) {
        Check(depth_ + 1, limit, refuse);
        ++depth_;
    }

    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

    // Whether this is the outermost level: no other level of the walk is under way.
    bool outermost() const noexcept { return depth_ == 1; }

    // The same refusal for a walk that is told its depth instead of counting it (a parser's callback).
    template <class Refuse>
    static void Check(int depth, int limit, Refuse&& refuse) {
        if (depth <= limit) return;
        refuse();
        // `refuse` throws; should it not, the limit holds all the same.
        throw InvalidOperationError("Nesting deeper than " + std::to_string(limit) + " levels is refused.");
    }

  private:
    int& depth_;
};

}  // namespace engine
