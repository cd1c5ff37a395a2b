#pragma once

namespace engine {

// Colour and depth formats a render texture can have.
enum class RenderTextureFormat : int {
    ARGB32,     // 8 bits per channel
    ARGBHalf,   // 16-bit float per channel: the default HDR format
    ARGBFloat,  // 32-bit float per channel
    RHalf,
    RFloat,  // one 32-bit float channel
    R8,
    RG16,
    RGB565,
    Depth,  // a depth buffer that can be sampled
};

}  // namespace engine
