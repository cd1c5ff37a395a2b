// Textures come from packaged and downloaded files: any bytes must decode to a picture whose size matches
// its pixels, or give a format error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/base/errors.h"
#include "engine/render/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::PixelImage image = engine::DecodePng(std::span<const std::uint8_t>(data, size));
        std::size_t expected = static_cast<std::size_t>(image.width) * image.height * image.channels;
        if (image.pixels.size() != expected || image.width > engine::kMaxPngSide) std::abort();
        // What decodes encodes again and reads back the same.
        if (engine::DecodePng(engine::EncodePng(image)).pixels != image.pixels) std::abort();
    } catch (const engine::FormatError&) {
    }
    return 0;
}
