/*
 * Checks a render texture descriptor before device buffers are made from it, and derives its mip
 * count from its size. The checks stop at the first failure, so a descriptor with width 0 and 3
 * samples reports only the width.
 */
#include "engine/render/render_texture_desc.h"

#include <algorithm>
#include <bit>
#include <string>

#include "engine/base/errors.h"

namespace engine {

namespace {

// Larger than any device's texture limit: the device refuses what lies between with its own limit.
constexpr int kMaxSide = 16384;

}  // namespace

void RenderTextureDesc::Validate() const {
    if (width < 1 || width > kMaxSide)
        throw ArgumentOutOfRangeError("Render texture width must be 1.." + std::to_string(kMaxSide) +
                                          ", not " + std::to_string(width) + ".",
                                      "width");
    if (height < 1 || height > kMaxSide)
        throw ArgumentOutOfRangeError("Render texture height must be 1.." + std::to_string(kMaxSide) +
                                          ", not " + std::to_string(height) + ".",
                                      "height");
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32)
        throw ArgumentOutOfRangeError(
            "Render texture depth bits must be 0, 16, 24 or 32, not " + std::to_string(depthBits) + ".",
            "depthBits");
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
        throw ArgumentOutOfRangeError(
            "Render texture samples must be 1, 2, 4 or 8, not " + std::to_string(samples) + ".", "samples");
    // This format has no colour to fall back on, so zero depth bits, allowed above, are refused
    // here.
    if (colorFormat == RenderTextureFormat::Depth && depthBits == 0)
        throw ArgumentError("A depth render texture needs depth bits.", "depthBits");
    if (samples > 1 && mipmaps)
        throw ArgumentError("A multisampled render texture cannot have mip maps.", "mipmaps");
}

int RenderTextureDesc::mipCount() const {
    if (!mipmaps) return 1;
    // Halving the longer side down to 1 gives one level per binary digit: 300x200 has 9 levels
    // (300, 150, 75, 37, 18, 9, 4, 2, 1). Sides must be positive, as Validate demands.
    return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

}  // namespace engine
