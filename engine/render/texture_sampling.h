#pragma once

namespace engine {

// How a texture is sampled between and across its texels.
enum class FilterMode : int {
    Point,      // nearest texel
    Bilinear,   // four texels of one mip level
    Trilinear,  // bilinear in two mip levels, blended
};

// What coordinates outside 0..1 read.
enum class TextureWrapMode : int {
    Repeat,
    Clamp,
};

}  // namespace engine
