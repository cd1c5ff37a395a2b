#pragma once

#include "engine/render/texture_format.h"
#include "engine/render/texture_sampling.h"

namespace engine {

// A sampled texture as the device creates it.
struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    bool mipmaps = false;
    // The texels are sRGB-encoded and read back linear in shaders (8-bit colour formats only).
    bool sRGB = false;

    friend bool operator==(const TextureDesc&, const TextureDesc&) = default;
};

}  // namespace engine
