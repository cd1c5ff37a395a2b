#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

// A single-channel coverage texture that glyphs are packed into, shelf by shelf. Row 0 is the bottom row,
// as texture coordinates count. It only packs: the font decides when to grow it and refill it.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 256);

    int width() const { return size_; }
    int height() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever the pixels change, so the texture behind it is uploaded only then.
    unsigned version() const { return version_; }

    // A free area of `width` × `height` pixels with a pixel of padding around it, or none when full.
    std::optional<Rect> Reserve(int width, int height);
    // Copies a glyph's coverage into a reserved area; `rows` are given top row first.
    void Write(const Rect& area, const uint8_t* rows, int pitch);
    // Empties the atlas at a new size.
    void Reset(int size);

  private:
    int size_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    unsigned version_ = 1;
};

}  // namespace engine
