#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Fast checks of whether bytes are valid UTF-8 (no overlong forms, surrogates or values above U+10FFFF, no
// truncated sequence at the end). On x86-64 processors with SSSE3, and on 64-bit Arm (NEON), sixteen bytes
// are checked at a time; elsewhere a branch-free automaton runs four parts of the input side by side.
class Utf8Validator {
  public:
    static bool IsValid(const std::uint8_t* bytes, std::size_t length);

    // The two ways, for tests that compare them.
    static bool IsValidByAutomaton(const std::uint8_t* bytes, std::size_t length);
    static bool IsValidByVectors(const std::uint8_t* bytes, std::size_t length);
    static bool hasVectors();
};

}  // namespace engine
