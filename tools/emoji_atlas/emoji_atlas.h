#pragma once

#include <string>
#include <vector>

#include "engine/render/pixel_image.h"

namespace orvane::pack {

// The emoji the shell's atlas carries, in atlas order: code "[1]" is the first, "[2]" the second, and so on.
const std::vector<char32_t>& EmojiAtlasCharacters();

// An emoji atlas: one square picture of `columns` × `columns` cells, its table (a header line, then one
// tab-separated line per emoji: index, code, character as U+XXXX, then the lower-left corner and the side of
// its square in texture coordinates, y counted up from the bottom) and a material drawing it.
struct EmojiAtlas {
    engine::PixelImage picture;  // RGBA, straight alpha, rows from the top
    std::string table;
    std::string material;
};

// Renders each character from a colour emoji font file into a cell of `cellPixels`, scaled to fit and
// centred. A font FreeType cannot open, one without colour glyphs, or a character it lacks is an
// engine::Error naming it.
EmojiAtlas RenderEmojiAtlas(const std::string& fontFile, const std::vector<char32_t>& characters,
                            int cellPixels = 64);

// Writes the atlas as the resource bundle "emoji/emoji": "emoji/emoji.txt" (the table),
// "emoji/emoji.material.json" (the material) and "emoji/emoji_atlas.png" (the picture it samples).
void WriteEmojiBundle(const EmojiAtlas& atlas, const std::string& bundlePath);

}  // namespace orvane::pack
