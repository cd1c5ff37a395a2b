/*
 * Packs rectangles left to right on shelves stacked from the bottom up, and copies glyph coverage
 * into them. Reserve hands out a place first and Write then fills it; Reset forgets the places
 * handed out and clears the pixels. Reset and Write raise the version, while Reserve does not,
 * since it leaves the pixels alone.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) {
    Reset(size);
}

void GlyphAtlas::Reset(int size) {
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
}

// The padding counts towards the shelf but not the returned area: in an empty atlas a 10 by 12
// glyph takes a 12 by 14 cell and gets its area at (1, 1).
std::optional<Rect> GlyphAtlas::Reserve(int width, int height) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > size_ || h > size_) return std::nullopt;
    if (shelfX_ + w > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) return std::nullopt;
    const Rect area(static_cast<float>(shelfX_ + kPadding), static_cast<float>(shelfY_ + kPadding),
                    static_cast<float>(width), static_cast<float>(height));
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return area;
}

void GlyphAtlas::Write(const Rect& area, const uint8_t* rows, int pitch) {
    const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    for (int row = 0; row < h; ++row) {
        const int atlasRow = y + h - 1 - row;  // the glyph's top row goes highest
        std::memcpy(&pixels_[static_cast<std::size_t>(atlasRow) * static_cast<std::size_t>(size_) +
                             static_cast<std::size_t>(x)],
                    rows + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(w));
    }
    ++version_;
}

}  // namespace engine
