#pragma once

namespace engine {

// Formats a texture's texels can have: the uncompressed formats textures are created in, and the compressed
// formats a device may decode.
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
    RGBA32,     // 8 bits per channel, four channels
    RGB24,      // 8 bits per channel, three channels
    R8,         // one 8-bit channel
    RHalf,      // one 16-bit float channel
    RGBAHalf,   // four 16-bit float channels
    RFloat,     // one 32-bit float channel
    RGBAFloat,  // four 32-bit float channels
};

// Bytes one texel of an uncompressed format takes; 0 for a compressed format.
constexpr int BytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RHalf:
            return 2;
        case TextureFormat::RGBAHalf:
            return 8;
        case TextureFormat::RFloat:
            return 4;
        case TextureFormat::RGBAFloat:
            return 16;
        default:
            return 0;
    }
}

}  // namespace engine
