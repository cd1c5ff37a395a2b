#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>

namespace FPMath {

// Deterministic boolean stored as a 16-bit integer: any non-zero Value is true, but only equal Values compare
// equal.
struct fbool {
    uint16_t Value = 0;

    static constexpr int SIZE = 2;

    constexpr fbool() = default;
    // Only a real bool converts: an integer would otherwise slip in through the bool conversion.
    template <std::same_as<bool> B>
    constexpr fbool(B b) : Value(b ? 1 : 0) {}

    constexpr explicit operator bool() const { return Value != 0; }

    friend constexpr bool operator==(fbool a, fbool b) { return a.Value == b.Value; }

    constexpr bool Equals(fbool other) const { return Value == other.Value; }
    bool Equals(const std::any& other) const {
        const fbool* held = std::any_cast<fbool>(&other);
        return held != nullptr && held->Value == Value;
    }
    constexpr int32_t GetHashCode() const { return Value; }
    std::string ToString() const { return Value != 0 ? "True" : "False"; }
};

}  // namespace FPMath
