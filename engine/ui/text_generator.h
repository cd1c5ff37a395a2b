#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// How to lay out a text. Sizes are in pixels: the font size and the extents are multiplied by the scale
// factor before layout (a canvas's, so that text is rendered at the resolution it is shown at).
struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // the box to lay out in; a zero width never wraps, a zero height never cuts
    Vector2 pivot = {0.5f, 0.5f};  // the origin of the output, as fractions of the extents
    float scaleFactor = 1.0f;
    Color color = Color::white();
};

struct UICharInfo {
    Vector2 cursorPos;  // the pen on the character's baseline
    float charWidth = 0.0f;
};
struct UILineInfo {
    int startCharIdx = 0;
    float height = 0.0f;
    float topY = 0.0f;
};

// Lays out text with a font: line breaks where Unicode allows them (between any two CJK characters, at
// spaces in Latin text, always at a new line), kerning, alignment, truncation and rich-text tags
// (<b>, <i>, <color=#rrggbb> or #rrggbbaa, <size=n>, each closed by its </...>).
//
// The output has exactly four vertices per character of the input, code point by code point, in text
// order: top-left, top-right, bottom-right, bottom-left. Characters that draw nothing (spaces, new lines,
// the characters of tags, characters no font file has, lines cut off) get four vertices at their pen
// position, so character i is always vertices 4i to 4i + 3.
class TextGenerator {
  public:
    // Lays out `text` (UTF-8; invalid bytes count as one replacement character each). False without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    std::span<const UIVertex> verts() const { return verts_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    std::span<const UICharInfo> characters() const { return characters_; }
    std::span<const UILineInfo> lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The box of the drawn glyphs, in output units.
    Rect rectExtents() const { return rectExtents_; }
    // Characters on lines that were kept, tags excepted.
    int characterCountVisible() const { return characterCountVisible_; }

    // The width the text needs on one line per paragraph, and the height it needs wrapped at the
    // settings' width, in units before scaling.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  private:
    struct Char {
        char32_t code = 0;
        bool tag = false;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        Color32 color;
        Font::Glyph glyph;
        float x = 0.0f;
        int line = 0;
    };
    struct Line {
        int start = 0;
        int end = 0;  // one past the last character
        float width = 0.0f;
        float ascender = 0.0f;
        float height = 0.0f;
        bool kept = true;
    };

    void ReadCharacters(std::string_view text, const TextGenerationSettings& settings);
    void FetchGlyphs(Font& font);
    void FindBreaks();
    void BreakLines(Font& font, const TextGenerationSettings& settings, float width, bool wrap);
    void CloseLine(Font& font, int start, int end, int baseSize, float lineSpacing);
    void PlaceLines(const TextGenerationSettings& settings, float width, float height);
    void EmitVertices(const TextGenerationSettings& settings, float width, float height);

    std::vector<Char> chars_;
    std::vector<char32_t> visible_;
    std::vector<int> visibleIndex_;
    std::vector<char> breaks_;
    std::vector<bool> breakAfter_;
    std::vector<Line> layout_;
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
    Rect rectExtents_;
    int characterCountVisible_ = 0;
};

}  // namespace engine
