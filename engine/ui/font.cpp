/*
 * Loads font faces through FreeType and turns characters into coverage bitmaps packed in one atlas
 * texture. GetGlyph is the main path: on a cache miss, Render rasterises the character and Place
 * finds room for it, growing or emptying the atlas when there is none. Growing or emptying moves
 * or drops glyphs already handed out, so both raise rebuildCount_ and invoke textureRebuilt_, and
 * users have to fetch their glyphs again. texture() uploads the atlas lazily, so it is to be
 * called after the glyphs of a frame have been requested. Kerning and metrics have caches of their
 * own, which atlas resets leave alone.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"

namespace engine {

struct Font::Faces {
    FT_Library library = nullptr;
    // FreeType reads faces opened from memory straight out of these buffers, so they have to live
    // as long as the faces.
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<FT_Face> faces;

    // Faces go before the library that owns them. The byte buffers are members and are destroyed
    // after this body, when no face uses them any more.
    ~Faces() {
        for (FT_Face face : faces)
            FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Packs the character into bits 0 to 20, enough for all of Unicode, the size into bits 21 to 39
// and the style from bit 40. Character 65 at size 16 with style value 0 gives 65 + 16 * 2^21 =
// 33554497. The size has to be clamped beforehand, since a negative one would spill into the style
// bits.
uint64_t GlyphKey(char32_t character, int pixelSize, FontStyle style) {
    return static_cast<uint64_t>(character) | static_cast<uint64_t>(pixelSize) << 21 |
           static_cast<uint64_t>(style) << 40;
}

// This and the two functions below undo GlyphKey, which lets Rebuild render a glyph again from its
// key alone.
char32_t KeyCharacter(uint64_t key) {
    return static_cast<char32_t>(key & 0x1FFFFF);
}
int KeyPixelSize(uint64_t key) {
    return static_cast<int>((key >> 21) & 0x7FFFF);
}
FontStyle KeyStyle(uint64_t key) {
    return static_cast<FontStyle>((key >> 40) & 3);
}

// FreeType measures in 64ths of a pixel: 96 is 1.5 pixels.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// "file.ttc#2" names the third face of a collection.
std::pair<std::string, long> SplitFaceIndex(const std::string& path) {
    const auto hash = path.rfind('#');
    if (hash == std::string::npos || hash + 1 == path.size()) return {path, 0};
    const std::string digits = path.substr(hash + 1);
    // Anything but one to three digits after the last '#' is taken as part of the file name, and
    // the limit keeps stol from overflowing.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 3) {
        return {path, 0};
    }
    return {path.substr(0, hash), std::stol(digits)};
}

}  // namespace

Font::Font() : faces_(std::make_unique<Faces>()) {}
// Defined here because destroying the unique_ptr needs the complete Faces type.
Font::~Font() = default;

const std::shared_ptr<Texture2D>& Font::texture() {
    // A texture cannot follow a change of atlas size, so a new one is made; holders of the former
    // pointer keep the old texture.
    if (!texture_ || texture_->width() != atlas_.width() || texture_->height() != atlas_.height()) {
        texture_ = std::make_shared<Texture2D>(atlas_.width(), atlas_.height(), TextureFormat::R8, false,
                                               true, name() + " atlas");
        texture_->setWrapMode(TextureWrapMode::Clamp);
        textureVersion_ = 0;
    }
    // However many glyphs were written since the last call, they cost one upload.
    if (textureVersion_ != atlas_.version()) {
        texture_->SetPixelData(atlas_.pixels());
        textureVersion_ = atlas_.version();
    }
    return texture_;
}

// The order of the paths is the order of fallback: Render takes a character from the first face
// that has it. If a file fails, the exception destroys the font and with it the faces opened so
// far.
std::shared_ptr<Font> Font::FromFiles(const std::vector<std::string>& paths, std::string name) {
    if (paths.empty()) throw ArgumentError("A font needs at least one font file.", "paths");
    auto font = std::make_shared<Font>();
    font->setName(name.empty() ? paths.front() : std::move(name));
    Faces& faces = *font->faces_;
    if (FT_Init_FreeType(&faces.library) != 0) throw Error("FreeType could not start.");
    for (const std::string& path : paths) {
        const auto [file, index] = SplitFaceIndex(path);
        // Tried first so that an unreadable file is reported differently from one that is not a
        // font.
        if (!std::ifstream(file, std::ios::binary))
            throw IOError("Cannot read the font file '" + file + "'.");
        // FreeType reads the file as it needs it: a large CJK collection is not loaded whole.
        FT_Face face = nullptr;
        if (FT_New_Face(faces.library, file.c_str(), index, &face) != 0)
            throw ArgumentError("'" + path + "' is not a font FreeType can read.", "paths");
        faces.faces.push_back(face);
    }
    return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::vector<uint8_t>> files, std::string name) {
    if (files.empty()) throw ArgumentError("A font needs at least one font file.", "files");
    auto font = std::make_shared<Font>();
    font->setName(std::move(name));
    Faces& faces = *font->faces_;
    if (FT_Init_FreeType(&faces.library) != 0) throw Error("FreeType could not start.");
    // Moved to their final place before any face is opened on them.
    faces.bytes = std::move(files);
    for (std::size_t i = 0; i < faces.bytes.size(); ++i) {
        const auto& bytes = faces.bytes[i];
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(faces.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) !=
            0) {
            throw ArgumentError("Font file " + std::to_string(i) + " of '" + font->name() +
                                    "' is not a font FreeType can read.",
                                "files");
        }
        faces.faces.push_back(face);
    }
    return font;
}

std::vector<std::string> Font::DefaultFontFiles(const std::string& resourcesFolder) {
    // The game package carries the fonts in its resources; a run without them (a test, a tool, a build
    // tree) uses the copies on the machine that built the shell.
    const auto choose = [&](const char* builtWith) {
        const std::filesystem::path packaged =
            std::filesystem::path(resourcesFolder) / "fonts" / std::filesystem::path(builtWith).filename();
        // The error_code overload makes a missing or unreadable path count as no file instead of
        // throwing.
        std::error_code error;
        return !resourcesFolder.empty() && std::filesystem::is_regular_file(packaged, error)
                   ? packaged.string()
                   : std::string(builtWith);
    };
    // The simplified Chinese face of the CJK collection.
    return {choose(ORVANE_LATIN_FONT_FILE), choose(ORVANE_CJK_FONT_FILE) + "#2"};
}

const std::shared_ptr<Font>& Font::Default() {
    // Built once, on the first call, so whether an engine is running at that moment decides where
    // the files come from. If loading throws, the next call tries again.
    static const std::shared_ptr<Font> font = [] {
        const Engine* engine = Engine::currentOrNull();
        return FromFiles(DefaultFontFiles(engine ? Package::Running().resourcesFolder() : std::string()),
                         "Default");
    }();
    return font;
}

bool Font::HasCharacter(char32_t character) const {
    return std::any_of(faces_->faces.begin(), faces_->faces.end(),
                       [&](FT_Face face) { return FT_Get_Char_Index(face, character) != 0; });
}

// The reference points into glyphs_, which a later call may clear when the atlas is full; copy
// whatever has to outlast the next call.
const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = GlyphKey(character, pixelSize, style);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    bool placed = true;
    // Rendered before it is inserted, because Place may walk or clear glyphs_ on the way. A glyph
    // that found no room is cached as well, without being visible.
    Glyph glyph = Render(character, pixelSize, style, placed);
    return glyphs_.emplace(key, glyph).first->second;
}

Font::Glyph Font::Render(char32_t character, int pixelSize, FontStyle style, bool& placed) {
    Glyph glyph;
    for (std::size_t i = 0; i < faces_->faces.size(); ++i) {
        if (const FT_UInt index = FT_Get_Char_Index(faces_->faces[i], character); index != 0) {
            glyph.face = static_cast<int>(i);
            glyph.index = index;
            break;
        }
    }
    // No face has the character: face stays negative, which Kerning checks for.
    if (glyph.face < 0) return glyph;
    FT_Face face = faces_->faces[static_cast<std::size_t>(glyph.face)];
    // Colour bitmaps (emoji fonts) are not coverage: outlines only.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    // Slant and weight are applied to the outline, so they have to precede FT_Render_Glyph.
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(slot);
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    glyph.advance = FromFixed(slot->advance.x);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // The box is relative to the baseline with y upwards: a bitmap_top of 12 and 15 rows put the
    // bottom at -3, below the baseline.
    glyph.box = Rect(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - height),
                     static_cast<float>(width), static_cast<float>(height));
    // A space ends here, with an advance but no area in the atlas.
    if (width == 0 || height == 0) return glyph;
    // Placing may re-render every other glyph through the same slot: keep this one's pixels first.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows in FreeType's bitmap are pitch bytes apart, which can exceed the width; the copy
        // packs them tightly.
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    Rect area;
    if (!Place(width, height, area)) {
        placed = false;
        return glyph;
    }
    atlas_.Write(area, pixels.data(), width);
    const float size = static_cast<float>(atlas_.width());
    // The atlas is square, so one size serves both axes: pixels 32 to 48 of 256 become 0.125 to
    // 0.1875.
    glyph.uv = Vector4(area.xMin() / size, area.yMin() / size, area.xMax() / size, area.yMax() / size);
    glyph.visible = true;
    return glyph;
}

bool Font::Place(int width, int height, Rect& area) {
    if (auto reserved = atlas_.Reserve(width, height)) {
        area = *reserved;
        return true;
    }
    // Rebuild itself comes through here by way of Render; failing at once keeps it from starting
    // another rebuild inside its own loop.
    if (rebuilding_) return false;
    for (int size = atlas_.width() * 2; size <= kMaxAtlasSize; size *= 2) {
        Rebuild(size);
        if (auto reserved = atlas_.Reserve(width, height)) {
            area = *reserved;
            return true;
        }
    }
    // Even the largest atlas is full: start again with only the glyphs asked for from now on.
    glyphs_.clear();
    atlas_.Reset(atlas_.width());
    ++rebuildCount_;
    textureRebuilt_.Invoke();
    if (auto reserved = atlas_.Reserve(width, height)) {
        area = *reserved;
        return true;
    }
    // Reached only when the bitmap does not fit even an empty atlas.
    return false;
}

void Font::Rebuild(int size) {
    rebuilding_ = true;
    atlas_.Reset(size);
    for (auto& [key, glyph] : glyphs_) {
        // Glyphs without pixels in the atlas have nothing to move.
        if (!glyph.visible) continue;
        bool placed = true;
        // Replaces the value but not the key, so the loop's iteration stays valid.
        glyph = Render(KeyCharacter(key), KeyPixelSize(key), KeyStyle(key), placed);
        if (!placed) break;  // the caller tries a larger atlas
    }
    rebuilding_ = false;
    ++rebuildCount_;
    textureRebuilt_.Invoke();
}

void Font::ResetAtlas(int size) {
    glyphs_.clear();
    atlas_.Reset(std::clamp(size, 16, kMaxAtlasSize));
    ++rebuildCount_;
    textureRebuilt_.Invoke();
}

float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) {
    // Kerning pairs exist only within one face.
    if (left.face < 0 || left.face != right.face) return 0.0f;
    FT_Face face = faces_->faces[static_cast<std::size_t>(left.face)];
    if (!FT_HAS_KERNING(face)) return 0.0f;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Left index in bits 0 to 19, right index in 20 to 39, size in 40 to 51 and the face above.
    // This needs kMaxPixelSize below 4096, or sizes would run into the face bits.
    const uint64_t key = static_cast<uint64_t>(left.index & 0xFFFFF) |
                         static_cast<uint64_t>(right.index & 0xFFFFF) << 20 |
                         static_cast<uint64_t>(pixelSize) << 40 | static_cast<uint64_t>(left.face) << 52;
    if (auto found = kerning_.find(key); found != kerning_.end()) return found->second;
    FT_Vector delta{0, 0};
    float value = 0.0f;
    // The size is state of the face that Render and GetMetrics change too, so it is set again
    // before asking. On failure 0 is cached and the pair is not tried again.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &delta) == 0) {
        value = FromFixed(delta.x);
    }
    kerning_.emplace(key, value);
    return value;
}

// Line metrics come from the first face alone, so fallback characters do not alter the line
// height. At least one face is required, which FromFiles and FromBytes ensure.
Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto found = metrics_.find(pixelSize); found != metrics_.end()) return found->second;
    FT_Face face = faces_->faces.front();
    Metrics metrics;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        metrics.ascender = FromFixed(face->size->metrics.ascender);
        metrics.descender = FromFixed(face->size->metrics.descender);
        metrics.lineHeight = FromFixed(face->size->metrics.height);
    }
    metrics_.emplace(pixelSize, metrics);
    return metrics;
}

}  // namespace engine
