#pragma once

namespace engine {

// Compressed texture formats a device may decode.
enum class TextureFormat : int {
    ETC_RGB4,
    ETC2_RGB,
    ETC2_RGBA8,
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
};

}  // namespace engine
