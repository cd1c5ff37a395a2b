/*
 * Translates the engine's texture, colour target and depth formats into the constants OpenGL ES
 * expects. An entry holds the internal format, the pixel format and the component type, then a
 * flag set for the half and float formats and another set for the compressed ones. A format with
 * no counterpart gives an empty entry, which the caller has to check for.
 */
#include "engine/render/gles/gl_formats.h"

namespace engine::gles {

GlFormat TextureGlFormat(TextureFormat format, bool sRGB) {
    switch (format) {
        case TextureFormat::RGBA32:
            // The cast is needed because a choice made at run time between two int constants would
            // be a narrowing conversion inside the braces, which does not compile.
            return {static_cast<GLenum>(sRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8), GL_RGBA, GL_UNSIGNED_BYTE, false};
        case TextureFormat::RGB24:
            return {static_cast<GLenum>(sRGB ? GL_SRGB8 : GL_RGB8), GL_RGB, GL_UNSIGNED_BYTE, false};
        // From here to RGBAFloat the sRGB request is ignored, as these formats have no sRGB
        // variant in the table.
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
        case TextureFormat::RHalf:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT, true};
        case TextureFormat::RGBAHalf:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true};
        case TextureFormat::RFloat:
            return {GL_R32F, GL_RED, GL_FLOAT, true};
        case TextureFormat::RGBAFloat:
            return {GL_RGBA32F, GL_RGBA, GL_FLOAT, true};
        // ETC2 decoders also read ETC1 blocks, so both names can share one format. Compressed data
        // has no pixel format or component type, hence the two zeros.
        case TextureFormat::ETC_RGB4:
        case TextureFormat::ETC2_RGB:
            return {static_cast<GLenum>(sRGB ? GL_COMPRESSED_SRGB8_ETC2 : GL_COMPRESSED_RGB8_ETC2), 0, 0,
                    false, true};
        case TextureFormat::ETC2_RGBA8:
            return {static_cast<GLenum>(sRGB ? GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC
                                             : GL_COMPRESSED_RGBA8_ETC2_EAC),
                    0, 0, false, true};
        default: {
            // The sRGB ASTC formats follow the linear ones in the same order of block sizes.
            const GLenum astc = AstcGlFormat(format);
            // Must come before the arithmetic, which would turn 0 into 0x20, a value that no
            // longer looks like "not found".
            if (astc == 0) return {};
            // For 6x6 blocks this is 0x93B4 - 0x93B0 + 0x93D0 = 0x93D4, the sRGB 6x6 format.
            const GLenum srgb =
                astc - GL_COMPRESSED_RGBA_ASTC_4x4_KHR + GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR;
            return {sRGB ? srgb : astc, 0, 0, false, true};
        }
    }
}

// Only ARGB32 honours sRGB; the other formats stay linear whatever is asked. Depth has no colour
// buffer and gives an empty entry.
GlFormat ColorGlFormat(RenderTextureFormat format, bool sRGB) {
    switch (format) {
        case RenderTextureFormat::ARGB32:
            return TextureGlFormat(TextureFormat::RGBA32, sRGB);
        case RenderTextureFormat::ARGBHalf:
            return TextureGlFormat(TextureFormat::RGBAHalf, false);
        case RenderTextureFormat::ARGBFloat:
            return TextureGlFormat(TextureFormat::RGBAFloat, false);
        case RenderTextureFormat::RHalf:
            return TextureGlFormat(TextureFormat::RHalf, false);
        case RenderTextureFormat::RFloat:
            return TextureGlFormat(TextureFormat::RFloat, false);
        case RenderTextureFormat::R8:
            return TextureGlFormat(TextureFormat::R8, false);
        case RenderTextureFormat::RG16:
            return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false};
        case RenderTextureFormat::RGB565:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
        case RenderTextureFormat::Depth:
            return {};
    }
    return {};
}

// Accepts exactly 16, 24 or 32; any other number, 0 included, gives an empty entry. With 16 bits
// there is no stencil.
GlFormat DepthGlFormat(int depthBits) {
    switch (depthBits) {
        case 16:
            return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false};
        // 24 and 32 bits carry an 8-bit stencil beside the depth, which masks need.
        case 24:
            return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false};
        case 32:
            return {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, false};
        default:
            return {};
    }
}

// Returns 0 for a format that is not ASTC, which TextureGlFormat relies on to recognise unknown
// formats.
GLenum AstcGlFormat(TextureFormat format) {
    switch (format) {
        case TextureFormat::ASTC_4x4:
            return GL_COMPRESSED_RGBA_ASTC_4x4_KHR;
        case TextureFormat::ASTC_5x5:
            return GL_COMPRESSED_RGBA_ASTC_5x5_KHR;
        case TextureFormat::ASTC_6x6:
            return GL_COMPRESSED_RGBA_ASTC_6x6_KHR;
        case TextureFormat::ASTC_8x8:
            return GL_COMPRESSED_RGBA_ASTC_8x8_KHR;
        case TextureFormat::ASTC_10x10:
            return GL_COMPRESSED_RGBA_ASTC_10x10_KHR;
        case TextureFormat::ASTC_12x12:
            return GL_COMPRESSED_RGBA_ASTC_12x12_KHR;
        default:
            return 0;
    }
}

}  // namespace engine::gles
