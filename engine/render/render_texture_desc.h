#pragma once

#include <cstddef>
#include <functional>

#include "engine/render/render_texture_format.h"
#include "engine/render/texture_sampling.h"

namespace engine {

// Everything that makes two render textures interchangeable. A value: it compares and hashes, so the
// temporary pool keys its free textures by it.
struct RenderTextureDesc {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int depthBits = 0;  // 0 (no depth buffer), 16, 24 or 32 (32 is a float depth buffer)
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool mipmaps = false;
    int samples = 1;  // 1 (no multisampling), 2, 4 or 8
    bool sRGB = false;

    friend bool operator==(const RenderTextureDesc&, const RenderTextureDesc&) = default;

    // An argument error naming the first field out of range (sizes, depth bits, sample counts).
    void Validate() const;
    // 24 and 32 bits of depth come with an 8-bit stencil buffer.
    bool hasStencil() const { return depthBits >= 24; }
    // The number of mip levels this size has when `mipmaps` is set; 1 otherwise.
    int mipCount() const;
};

}  // namespace engine

template <>
struct std::hash<engine::RenderTextureDesc> {
    std::size_t operator()(const engine::RenderTextureDesc& d) const noexcept {
        std::size_t h = 1469598103934665603ull;
        auto mix = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(static_cast<std::size_t>(d.width));
        mix(static_cast<std::size_t>(d.height));
        mix(static_cast<std::size_t>(d.colorFormat));
        mix(static_cast<std::size_t>(d.depthBits));
        mix(static_cast<std::size_t>(d.filter));
        mix(static_cast<std::size_t>(d.wrap));
        mix(static_cast<std::size_t>(d.mipmaps) | (static_cast<std::size_t>(d.sRGB) << 1));
        mix(static_cast<std::size_t>(d.samples));
        return h;
    }
};
