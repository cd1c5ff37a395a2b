#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/device_handle.h"

namespace engine {

class RenderDevice;

// Pixels in memory: 8 bits per channel, rows from the top, tightly packed, 1 to 4 channels (grey, grey and
// alpha, RGB, RGBA).
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * channels; }
    const std::uint8_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width * channels;
    }
    // The same picture with rows in the other order (the device counts rows from the bottom).
    PixelImage Flipped() const;
    // The same picture with `count` channels: grey spreads to RGB, missing alpha is opaque.
    PixelImage WithChannels(int count) const;

    // A render target's colour as RGBA, rows from the top.
    static PixelImage ReadBack(RenderDevice& device, RenderTargetHandle target);
};

}  // namespace engine
