#pragma once

#include <cstdint>

namespace engine {

// The engine's pseudo-random generator (xorshift128): fast, not for secrets, and the same sequence for the
// same seed on every device.
//
// Range(int min, int max) draws from [min, max): max is excluded, min == max gives min, and with max below
// min the draw comes from (max, min]. Range(float min, float max) and value() include both ends.
//
// Shared() is the process-wide generator that game code draws from; other instances keep their own seed.
// An instance is not synchronised: use each from one thread at a time (Shared() from the main thread).
class Random {
  public:
    // The generator's whole state, to save and later resume a sequence.
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        constexpr bool operator==(const State&) const = default;
    };

    explicit Random(int32_t seed);
    // Seeded from the clock and the process.
    Random();

    static Random& Shared();

    // Restarts the sequence of the given seed.
    void InitState(int32_t seed);
    State state() const { return state_; }
    // Resumes a saved sequence; an all-zero state (which would repeat zeros forever) is refused.
    void setState(State state);

    // The next raw 32 bits.
    uint32_t NextUInt();
    // A float in [0, 1], both ends included.
    float value();
    float Range(float min, float max);
    int32_t Range(int32_t min, int32_t max);

  private:
    State state_;
};

}  // namespace engine
