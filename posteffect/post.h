#pragma once

#include <cstdint>

namespace PostEffect {

// Identifies one effect of the camera's stack. The numbers are stored by game code and settings, so they
// never change; 2 is unused.
enum class Post : std::int32_t {
    GrayScale = 0,
    Bloom = 1,
    Blur = 3,
    DepthOfFiled = 4,
    Motion = 5,
    AO = 6,
    FXAA = 7,
};

}  // namespace PostEffect
