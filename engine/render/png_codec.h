#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine {

// The largest PNG decoded: a hostile header cannot make the decoder allocate gigabytes.
inline constexpr int kMaxPngSide = 16384;
inline constexpr long long kMaxPngTexels = 4096LL * 4096LL;

// Decodes a PNG of any colour type and bit depth into 8-bit channels: grey, grey and alpha, RGB or RGBA as
// the file has them (palettes expand to RGB or RGBA, 16-bit channels are reduced to 8 bits). A FormatError
// saying what is wrong for anything that is not a whole, valid PNG.
PixelImage DecodePng(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodePng(const PixelImage& image);
// Writes the PNG through the atomic file writer: a reader never sees half a file, and nothing planted
// beside the path can redirect the write.
void WritePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace engine
