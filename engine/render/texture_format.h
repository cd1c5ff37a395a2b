#pragma once

#include <cstddef>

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

constexpr bool IsCompressed(TextureFormat format) {
    return BytesPerTexel(format) == 0;
}

// The side of the square block of texels a compressed format codes together; 1 for uncompressed formats.
constexpr int BlockSide(TextureFormat format) {
    switch (format) {
        case TextureFormat::ASTC_5x5:
            return 5;
        case TextureFormat::ASTC_6x6:
            return 6;
        case TextureFormat::ASTC_8x8:
            return 8;
        case TextureFormat::ASTC_10x10:
            return 10;
        case TextureFormat::ASTC_12x12:
            return 12;
        default:
            return IsCompressed(format) ? 4 : 1;
    }
}

// Bytes of one level of `width` × `height` texels: whole blocks for a compressed format (8 bytes for the
// ETC colour formats, 16 for ETC2 with alpha and for ASTC), rows tightly packed otherwise.
constexpr std::size_t TextureByteSize(TextureFormat format, int width, int height) {
    if (!IsCompressed(format))
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
               static_cast<std::size_t>(BytesPerTexel(format));
    const int side = BlockSide(format);
    const std::size_t blocks = static_cast<std::size_t>((width + side - 1) / side) *
                               static_cast<std::size_t>((height + side - 1) / side);
    const bool eightBytes = format == TextureFormat::ETC_RGB4 || format == TextureFormat::ETC2_RGB;
    return blocks * (eightBytes ? 8u : 16u);
}

}  // namespace engine
