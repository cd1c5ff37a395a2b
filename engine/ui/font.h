#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/multicast_callback.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {

class Texture2D;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A font: one or more font files, the first the main one and the others asked, in order, for characters it
// lacks (a Latin font with a CJK font behind it, say), and one growing glyph atlas shared by every size and
// style drawn with it, so one text of mixed sizes and scripts draws with one texture. Bold and italic are
// made from the regular outlines. Glyphs are rendered on first use; when the atlas is full it doubles, up to
// a limit, and past that it starts again empty. Either way every glyph's place may change, and
// `textureRebuilt` tells the texts that use the font to lay themselves out again.
class Font : public Object {
  public:
    static constexpr int kMaxAtlasSize = 4096;
    static constexpr int kMaxPixelSize = 512;

    struct Glyph {
        bool visible = false;  // has pixels (spaces and missing characters do not)
        float advance = 0.0f;  // pixels to the next pen position
        Rect box;              // the pixels relative to the pen on the baseline, Y up
        Vector4 uv;            // in the atlas: xMin, yMin, xMax, yMax
        int face = -1;         // which file drew it; -1 when no file has the character
        uint32_t index = 0;    // the glyph in that file
    };
    struct Metrics {
        float ascender = 0.0f;    // above the baseline
        float descender = 0.0f;   // below it, negative
        float lineHeight = 0.0f;  // baseline to baseline
    };

    // A font from files read now; an unreadable file or one FreeType cannot open is an error naming it.
    static std::shared_ptr<Font> FromFiles(const std::vector<std::string>& paths, std::string name = {});
    // The font texts use when they name none: DejaVu Sans, with Noto Sans CJK (simplified Chinese) behind
    // it, from the font files the application package carries. One per process, made on first use, from
    // the running engine's package when it has them.
    static const std::shared_ptr<Font>& Default();
    // The files of the default font: those in `resourcesFolder`/fonts where they are, else the build
    // machine's (paths, a collection's face after '#').
    static std::vector<std::string> DefaultFontFiles(const std::string& resourcesFolder);
    // A font from the bytes of font files (the font keeps them).
    static std::shared_ptr<Font> FromBytes(std::vector<std::vector<uint8_t>> files, std::string name);

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a character at a pixel size (clamped to 1..kMaxPixelSize) and style.
    const Glyph& GetGlyph(char32_t character, int pixelSize, FontStyle style);
    bool HasCharacter(char32_t character) const;
    // The kerning between two glyphs of one file at a size, in pixels (usually negative or zero).
    float Kerning(const Glyph& left, const Glyph& right, int pixelSize);
    Metrics GetMetrics(int pixelSize);

    const GlyphAtlas& atlas() const { return atlas_; }
    // The atlas as a single-channel engine texture, brought up to date with the atlas on each call. When
    // the atlas changed size this is a new texture: materials drawing the font's glyphs set it again after
    // `textureRebuilt`. A texture handed out earlier keeps the pixels its glyph places were made for.
    const std::shared_ptr<Texture2D>& texture();
    // Called after every glyph of the atlas moved (it grew or started again).
    MulticastCallback<>& textureRebuilt() { return textureRebuilt_; }
    // How many glyphs the atlas holds, and how often it was rebuilt.
    std::size_t glyphCount() const { return glyphs_.size(); }
    int rebuildCount() const { return rebuildCount_; }
    // Starts the atlas at another size (tests use a small one to see it grow).
    void ResetAtlas(int size);

  private:
    struct Faces;

    Glyph Render(char32_t character, int pixelSize, FontStyle style, bool& placed);
    // Finds room for a rendered glyph, growing or refilling the atlas; false when it cannot fit at all.
    bool Place(int width, int height, Rect& area);
    void Rebuild(int size);

    std::unique_ptr<Faces> faces_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    std::unordered_map<int, Metrics> metrics_;
    MulticastCallback<> textureRebuilt_;
    std::shared_ptr<Texture2D> texture_;
    unsigned textureVersion_ = 0;
    int rebuildCount_ = 0;
    bool rebuilding_ = false;
};

}  // namespace engine
