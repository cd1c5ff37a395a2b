#pragma once

#include <cstdint>

namespace engine {

// A pair of whole numbers: a cell of a grid, a pixel. Plain data; arithmetic is left to the caller.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
