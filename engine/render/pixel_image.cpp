/*
 * Converts 8-bit images between row orders and channel counts, and reads render targets back into
 * them. Flipped and WithChannels leave their source alone and return a new image, while ReadBack
 * wraps the device's pixels as four channels and passes them through Flipped.
 */
#include "engine/render/pixel_image.h"

#include <algorithm>
#include <cstring>

#include "engine/base/errors.h"
#include "engine/render/device.h"

namespace engine {

PixelImage PixelImage::Flipped() const {
    PixelImage flipped{width, height, channels, std::vector<std::uint8_t>(pixels.size())};
    // One byte per channel and no padding between rows, so this is the length of a row in bytes.
    std::size_t stride = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.row(y), row(height - 1 - y), stride);
    return flipped;
}

PixelImage PixelImage::WithChannels(int count) const {
    if (count < 1 || count > 4) throw ArgumentOutOfRangeError("An image has 1 to 4 channels.", "count");
    if (count == channels) return *this;
    PixelImage converted{width, height, count,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * count)};
    std::size_t texels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < texels; ++i) {
        const std::uint8_t* in = pixels.data() + i * channels;
        // Every source format is first widened to RGBA. One or two channels count as grey, or grey
        // with alpha, and a missing alpha becomes opaque 255.
        std::uint8_t rgba[4];
        if (channels <= 2) {
            rgba[0] = rgba[1] = rgba[2] = in[0];
            rgba[3] = channels == 2 ? in[1] : 255;
        } else {
            rgba[0] = in[0];
            rgba[1] = in[1];
            rgba[2] = in[2];
            rgba[3] = channels == 4 ? in[3] : 255;
        }
        std::uint8_t* out = converted.pixels.data() + i * count;
        if (count <= 2) {
            // Perceived brightness, the same weights as Color::grayscale.
            out[0] = static_cast<std::uint8_t>((299 * rgba[0] + 587 * rgba[1] + 114 * rgba[2] + 500) / 1000);
            if (count == 2) out[1] = rgba[3];
        } else {
            std::copy(rgba, rgba + count, out);
        }
    }
    return converted;
}

PixelImage PixelImage::ReadBack(RenderDevice& device, RenderTargetHandle target) {
    const RenderTextureDesc& desc = device.renderTargetDesc(target);
    // The rows are then reversed, so the last row the device returns becomes the first row of the
    // image.
    PixelImage image{desc.width, desc.height, 4, device.ReadPixels(target, {0, 0, desc.width, desc.height})};
    return image.Flipped();
}

}  // namespace engine
