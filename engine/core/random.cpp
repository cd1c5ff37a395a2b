/*
 * Expands one 32-bit seed into four state words, steps them by xorshift, and derives floats and
 * integers from the raw output. Every draw goes through NextUInt and advances the state by exactly
 * one step, except an integer Range with equal ends, which takes none. Changing how many steps a
 * call takes would shift all later results of a seed.
 */
#include "engine/core/random.h"

#include <unistd.h>

#include <chrono>

#include "engine/base/errors.h"

namespace engine {

namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kMantissaMask = 0x7FFFFFu;

int32_t ClockSeed() {
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The high half is folded in first because the cast keeps only the low 32 bits.
    auto mixed =
        static_cast<uint32_t>(ticks ^ (ticks >> 32)) ^ (static_cast<uint32_t>(getpid()) * kSeedMultiplier);
    return static_cast<int32_t>(mixed);
}

// A draw of `offset` in [0, width) from 32 random bits, by multiply and shift (no division).
uint32_t Scale(uint32_t bits, uint32_t width) {
    // With width 10, bits 0x80000000 give 5 and 0xFFFFFFFF gives 9, so width itself is never
    // reached. The product needs 64 bits.
    return static_cast<uint32_t>((static_cast<uint64_t>(bits) * width) >> 32);
}

}  // namespace

Random::Random(int32_t seed) {
    InitState(seed);
}

Random::Random() : Random(ClockSeed()) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::InitState(int32_t seed) {
    state_.s0 = static_cast<uint32_t>(seed);
    // The added 1 keeps seed 0 from producing the all-zero state: s0 is 0, but s1 becomes 1.
    state_.s1 = state_.s0 * kSeedMultiplier + 1u;
    state_.s2 = state_.s1 * kSeedMultiplier + 1u;
    state_.s3 = state_.s2 * kSeedMultiplier + 1u;
}

void Random::setState(State state) {
    if (state == State{}) throw ArgumentError("A random state of all zeros never leaves zero.", "state");
    state_ = state;
}

uint32_t Random::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Random::value() {
    // Dividing by the mask itself, not by mask + 1, is what makes 1 reachable. Both numbers fit a
    // float exactly.
    return static_cast<float>(NextUInt() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

float Random::Range(float min, float max) {
    float result = min + (max - min) * value();
    // Rounding must not step outside the two ends.
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    // Unsigned arithmetic keeps wide ranges from overflowing: from -2000000000 to 2000000000 the
    // width is 4000000000, too large for int32_t.
    auto umin = static_cast<uint32_t>(min);
    auto umax = static_cast<uint32_t>(max);
    if (min < max) return static_cast<int32_t>(umin + Scale(NextUInt(), umax - umin));
    // Counting down from min keeps min included and max excluded: Range(5, 2) has width 3 and
    // gives 5, 4 or 3.
    return static_cast<int32_t>(umin - Scale(NextUInt(), umin - umax));
}

}  // namespace engine
