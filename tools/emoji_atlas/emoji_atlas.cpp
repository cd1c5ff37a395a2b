/*
 * Packs colour emoji from one font into a square picture, with a table of texture coordinates and
 * a material. RenderEmojiAtlas sizes the grid, opens the font, then for each character lets
 * RenderColour rasterise it and PutInCell scale it into its cell, adding a table line as it goes.
 * The bitmap passed between those two lives in the face's glyph slot, so it must be used up before
 * the next character is loaded. WriteEmojiBundle stores the finished parts under fixed entry
 * names.
 */
#include "tools/emoji_atlas/emoji_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/render/png_codec.h"

namespace orvane::pack {

namespace {

// Keeps neighbouring emoji apart, so that a filtered sample at a square's edge sees no other emoji.
constexpr int kCellMargin = 2;
// Samples along each axis, so 4 × 4 = 16 are averaged for one output pixel.
constexpr int kSupersample = 4;

struct FreeTypeDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeDeleter>;

Face OpenColourFace(FT_Library library, const std::string& fontFile) {
    FT_Face raw = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &raw) != 0)
        throw engine::IOError("The emoji font " + fontFile + " cannot be opened.");
    // Owned from here on, so the throws below release the face.
    Face face(raw);
    if (!FT_HAS_COLOR(face.get()))
        throw engine::FormatError("The font " + fontFile + " has no colour glyphs.");
    if (FT_HAS_FIXED_SIZES(face.get())) {
        // Bitmap colour fonts come in fixed sizes: take the largest and scale down.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
        if (FT_Select_Size(face.get(), best) != 0)
            throw engine::FormatError("The font " + fontFile + " has no usable size.");
    } else if (FT_Set_Pixel_Sizes(face.get(), 0, 128) != 0) {
        // A scalable font is set to 128 pixels high; the width of 0 means "same as the height".
        throw engine::FormatError("The font " + fontFile + " cannot be sized.");
    }
    return face;
}

// The character's colour bitmap: BGRA, premultiplied, rows from the top.
const FT_Bitmap& RenderColour(FT_Face face, char32_t character, const std::string& fontFile) {
    const std::string name = fmt::format("U+{:04X}", static_cast<std::uint32_t>(character));
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is the missing glyph; loading it would put the font's placeholder in the atlas.
    if (index == 0) throw engine::FormatError("The font " + fontFile + " has no " + name + ".");
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 ||
        (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
         FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0))
        throw engine::FormatError("The font " + fontFile + " cannot render " + name + ".");
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A font with colour glyphs may still draw this one in grey, while PutInCell reads four bytes
    // per texel. It also divides by the larger side, so an empty bitmap must stop here.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0)
        throw engine::FormatError("The font " + fontFile + " has no colour picture for " + name + ".");
    return bitmap;
}

// Scales the bitmap to fit the cell at (cellX, cellY) of the picture, centred, averaging a few samples per
// pixel, and stores straight (not premultiplied) RGBA.
void PutInCell(const FT_Bitmap& bitmap, engine::PixelImage& picture, int cellX, int cellY, int cellPixels) {
    // A 64-pixel cell leaves 60. A 136 × 128 bitmap then has scale 60 / 136 = 0.441 and becomes 60
    // × 56, placed 2 pixels from the cell's left and 4 from its top.
    const int fit = cellPixels - 2 * kCellMargin;
    const float scale = static_cast<float>(fit) / static_cast<float>(std::max(bitmap.width, bitmap.rows));
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(bitmap.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(bitmap.rows) * scale)));
    const int left = cellX + (cellPixels - width) / 2;
    const int top = cellY + (cellPixels - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};  // premultiplied B, G, R, A
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the output pixel; dividing
                    // by the scale takes them back to texels. Where the size was rounded up, the
                    // last ones can land past the bitmap, hence the std::min below.
                    const auto u = static_cast<unsigned>((x + (sx + 0.5f) / kSupersample) / scale);
                    const auto v = static_cast<unsigned>((y + (sy + 0.5f) / kSupersample) / scale);
                    const unsigned char* texel =
                        bitmap.buffer +
                        static_cast<std::ptrdiff_t>(std::min(v, bitmap.rows - 1)) * bitmap.pitch +
                        4 * std::min(u, bitmap.width - 1);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += texel[c];
                }
            }
            const float samples = kSupersample * kSupersample;
            // Averaging premultiplied values keeps clear texels from adding colour. With 8 of 16
            // samples opaque red and the rest clear, red and alpha both average 127.5, which gives
            // red 255 at alpha 128. At alpha 0 there is no colour to recover, and the division is
            // skipped.
            const float alpha = sum[3] / samples;
            std::uint8_t* out = picture.row(top + y) + 4 * (left + x);
            for (int c = 0; c < 3; ++c) {
                const float premultiplied = sum[2 - c] / samples;  // BGRA to RGB
                out[c] = alpha > 0.0f ? static_cast<std::uint8_t>(
                                            std::clamp(std::lround(premultiplied * 255.0f / alpha), 0L, 255L))
                                      : 0;
            }
            out[3] = static_cast<std::uint8_t>(std::lround(alpha));
        }
    }
}

// The shortest text that reads back as the same float, with a '.' in any locale. to_chars writes
// no terminator, so the string ends at result.ptr.
std::string Number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

// Position fixes the code, so an insertion renumbers every later emoji. The 48 entries need a 7 ×
// 7 grid; a 50th would make it 8 × 8 and move the cells.
const std::vector<char32_t>& EmojiAtlasCharacters() {
    // Faces, hands, hearts and a game's rewards: what chat and notices use most.
    static const std::vector<char32_t> characters = {
        0x1F600, 0x1F603, 0x1F604, 0x1F601, 0x1F606, 0x1F605, 0x1F602, 0x1F923, 0x1F60A, 0x1F607,
        0x1F642, 0x1F609, 0x1F60D, 0x1F618, 0x1F60B, 0x1F60E, 0x1F914, 0x1F610, 0x1F634, 0x1F62D,
        0x1F621, 0x1F631, 0x1F973, 0x1F622, 0x1F44D, 0x1F44E, 0x1F44F, 0x1F64F, 0x1F4AA, 0x1F44B,
        0x1F44C, 0x1F91D, 0x1F496, 0x1F494, 0x2B50,  0x1F525, 0x1F389, 0x1F381, 0x1F4B0, 0x1F48E,
        0x1F3C6, 0x1F3F9, 0x1F409, 0x1F319, 0x1F31E, 0x1F308, 0x1F340, 0x1F4AF,
    };
    return characters;
}

EmojiAtlas RenderEmojiAtlas(const std::string& fontFile, const std::vector<char32_t>& characters,
                            int cellPixels) {
    // A cell of 4 would leave PutInCell no pixels to fit into; 5 leaves one.
    if (cellPixels <= 2 * kCellMargin)
        throw engine::ArgumentOutOfRangeError("A cell is too small.", "cellPixels");
    // The smallest square grid that holds them all: 10 characters give 4 columns. An empty list
    // gives one transparent cell.
    int columns = 1;
    while (columns * columns < static_cast<int>(characters.size()))
        ++columns;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) throw engine::Error("FreeType cannot start.");
    // Declared before the face so that it is destroyed after it: FT_Done_FreeType frees the
    // library's faces too, and FT_Done_Face must not follow it.
    const Library library(rawLibrary);
    const Face face = OpenColourFace(library.get(), fontFile);

    EmojiAtlas atlas;
    const int side = columns * cellPixels;
    // Zero bytes are transparent, so margins and unused cells need no clearing.
    atlas.picture = {side, side, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 0)};
    atlas.table = "index\tcode\tcharacter\tx\ty\tsize\n";
    const float cellSize = 1.0f / static_cast<float>(columns);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;  // from the top of the picture
        PutInCell(RenderColour(face.get(), characters[i], fontFile), atlas.picture, column * cellPixels,
                  row * cellPixels, cellPixels);
        // Texture coordinates count up from the bottom row.
        const float x = static_cast<float>(column) * cellSize;
        // With 4 columns, index 5 is column 1, row 1: x = 0.25 and y = 1 - 2 × 0.25 = 0.5, the
        // cell's lower edge.
        const float y = 1.0f - static_cast<float>(row + 1) * cellSize;
        atlas.table +=
            fmt::format("{}\t[{}]\tU+{:04X}\t{}\t{}\t{}\n", i, i + 1,
                        static_cast<std::uint32_t>(characters[i]), Number(x), Number(y), Number(cellSize));
    }
    // The texture path is the picture's entry name in WriteEmojiBundle without ".png", so the two
    // must change together.
    atlas.material = R"({"shader": "Orvane/Emoji", "textures": {"_EmojiTex": "emoji/emoji_atlas"}})"
                     "\n";
    return atlas;
}

void WriteEmojiBundle(const EmojiAtlas& atlas, const std::string& bundlePath) {
    engine::ZipWriter zip;
    zip.Add("emoji/emoji.txt", std::vector<std::uint8_t>(atlas.table.begin(), atlas.table.end()));
    zip.Add("emoji/emoji.material.json",
            std::vector<std::uint8_t>(atlas.material.begin(), atlas.material.end()));
    zip.Add("emoji/emoji_atlas.png", engine::EncodePng(atlas.picture));
    zip.Write(bundlePath);
}

}  // namespace orvane::pack
