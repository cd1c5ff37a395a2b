/*
 * Lays out a text as four vertices per character. Populate runs the stages in a fixed order, each
 * reading what the earlier ones left in chars_ and layout_: characters with their styles, glyphs,
 * break positions, lines, the cut at the box's height, and finally the vertices. Tags stay in
 * chars_ as characters that draw nothing, so indices match the input throughout. Layout works in
 * scaled pixels with y pointing up. The two measuring methods run the same stages with loosened
 * limits, and so replace the results of the previous Populate.
 */
#include "engine/ui/text_generator.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "engine/base/utf8.h"
#include "engine/ui/rich_text_tag.h"

namespace engine {

namespace {

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at 255: "ff8000" gives 255, 128, 0, 255. On failure the caller's color is
// untouched.
bool ParseHexColor(std::string_view hex, Color32& color) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    color = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// The limit of three digits keeps the value at 999 or below. Zero is refused, and a refused text
// may still have changed `size`.
bool ParseSize(std::string_view digits, int& size) {
    if (digits.empty() || digits.size() > 3) return false;
    size = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + (c - '0');
    }
    return size > 0;
}

// The styles open at a point of a rich text.
struct StyleStack {
    // Counters rather than flags, so that after <b><b></b> the text is still bold. A closing tag
    // with nothing open stops at zero.
    int bold = 0;
    int italic = 0;
    std::vector<Color32> colors;
    std::vector<int> sizes;

    // Applies the tag whose inside (between < and >) is `tag`; false when it is no tag we know.
    bool Apply(std::string_view tag) {
        Color32 color;
        int size = 0;
        if (tag == "b") return ++bold, true;
        if (tag == "i") return ++italic, true;
        if (tag == "/b") return bold = std::max(bold - 1, 0), true;
        if (tag == "/i") return italic = std::max(italic - 1, 0), true;
        // A stray closing tag still counts as a tag: it is hidden from the text and changes
        // nothing.
        if (tag == "/color") return PopIfAny(colors), true;
        if (tag == "/size") return PopIfAny(sizes), true;
        if (tag.starts_with("color=#") && ParseHexColor(tag.substr(7), color))
            return colors.push_back(color), true;
        if (tag.starts_with("size=") && ParseSize(tag.substr(5), size)) return sizes.push_back(size), true;
        return false;
    }
    template <class T>
    static void PopIfAny(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }
    // Tags can add bold or italic to the base style but cannot take them away.
    FontStyle StyleOver(FontStyle base) const {
        int bits = static_cast<int>(base);
        if (bold > 0) bits |= static_cast<int>(FontStyle::Bold);
        if (italic > 0) bits |= static_cast<int>(FontStyle::Italic);
        return static_cast<FontStyle>(bits);
    }
};

void StartLineBreaking() {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}

}  // namespace

namespace rich_text {

constexpr std::size_t kMaxTagLength = 24;

// Tries the tag on a throwaway stack, so recognising a tag and applying it follow the same rules.
bool IsTag(std::string_view inside) {
    StyleStack styles;
    return styles.Apply(inside);
}

// Returns the length with both brackets, or 0 when the text at `pos` should be drawn as it stands:
// "<b>" gives 3, "<x>" gives 0. The search stops at a second '<' or a non-ASCII byte, so a tag has
// one character per byte, and the length limit keeps a lone '<' from scanning the whole text.
std::size_t TagLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '<') return 0;
    for (std::size_t i = pos + 1; i < text.size() && i - pos <= kMaxTagLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '>') return IsTag(text.substr(pos + 1, i - pos - 1)) ? i - pos + 1 : 0;
        if (c > 0x7F || c == '<') return 0;
    }
    return 0;
}

}  // namespace rich_text

// Without a font the results are left empty. Spans taken from verts(), characters() or lines()
// must not be kept across a call, since the vectors behind them are refilled.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    verts_.clear();
    characters_.clear();
    lines_.clear();
    layout_.clear();
    rectExtents_ = Rect();
    characterCountVisible_ = 0;
    if (!settings.font) return false;
    Font& font = *settings.font;
    const float scale =
        std::isfinite(settings.scaleFactor) && settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const float width = std::max(settings.generationExtents.x, 0.0f) * scale;
    const float height = std::max(settings.generationExtents.y, 0.0f) * scale;
    // The stages read the scale from this copy, which holds the checked value; a zero, negative or
    // non-finite scale has become 1.
    TextGenerationSettings scaled = settings;
    scaled.scaleFactor = scale;

    ReadCharacters(text, scaled);
    FetchGlyphs(font);
    FindBreaks();
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    BreakLines(font, scaled, width, wrap);
    PlaceLines(scaled, width, height);
    EmitVertices(scaled, width, height);
    return true;
}

void TextGenerator::ReadCharacters(std::string_view text, const TextGenerationSettings& settings) {
    chars_.clear();
    StyleStack styles;
    const Color32 baseColor(settings.color);
    // Size 14 at scale 1.5 gives 21 pixels. Size 0 becomes 1 pixel.
    const auto pixelSize = [&](int size) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * settings.scaleFactor)), 1,
                          Font::kMaxPixelSize);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        // Tags are ASCII: one character per byte.
        if (const std::size_t tag = settings.richText ? rich_text::TagLengthAt(text, pos) : 0; tag > 0) {
            // The style changes before the next character is read, so the tag affects what follows
            // it.
            styles.Apply(text.substr(pos + 1, tag - 2));
            for (std::size_t k = 0; k < tag; ++k) {
                Char c;
                c.code = static_cast<char32_t>(text[pos + k]);
                c.tag = true;
                chars_.push_back(c);
            }
            pos += tag;
            continue;
        }
        Char c;
        // Decoding also moves `pos` on to the next code point; nothing else advances it here.
        c.code = DecodeUtf8At(text, pos);
        c.pixelSize = pixelSize(styles.sizes.empty() ? settings.fontSize : styles.sizes.back());
        c.style = styles.StyleOver(settings.fontStyle);
        c.color = styles.colors.empty() ? baseColor : styles.colors.back();
        chars_.push_back(c);
    }
}

void TextGenerator::FetchGlyphs(Font& font) {
    // Asking for a glyph may rebuild the atlas and move those fetched before: fetch again until none moved.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int rebuilds = font.rebuildCount();
        for (Char& c : chars_) {
            if (!c.tag && c.code != U'\n') c.glyph = font.GetGlyph(c.code, c.pixelSize, c.style);
        }
        if (font.rebuildCount() == rebuilds) return;
    }
}

// Breaks are sought in the text without its tags, so a tag inside a word does not split it. For
// "a<b> b" the visible characters are a, space and b with indices 0, 4 and 5, and the break found
// after the space is stored at index 4.
void TextGenerator::FindBreaks() {
    StartLineBreaking();
    visible_.clear();
    visibleIndex_.clear();
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        if (chars_[i].tag) continue;
        visible_.push_back(chars_[i].code);
        visibleIndex_.push_back(static_cast<int>(i));
    }
    breaks_.resize(visible_.size());
    // Filled before the early return, because BreakLines indexes it by character even in a new
    // text.
    breakAfter_.assign(chars_.size(), false);
    if (visible_.empty()) return;
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(visible_.data()), visible_.size(), nullptr,
                         breaks_.data());
    for (std::size_t k = 0; k < visible_.size(); ++k) {
        if (breaks_[k] == LINEBREAK_ALLOWBREAK || breaks_[k] == LINEBREAK_MUSTBREAK)
            breakAfter_[static_cast<std::size_t>(visibleIndex_[k])] = true;
    }
}

// Fills lines greedily. With advances of 10 and a width of 30, "ab cd" reaches x = 30 after the
// space; c would end at 40, so the line closes after the space and the next starts at c. An empty
// text still gets one line.
void TextGenerator::BreakLines(Font& font, const TextGenerationSettings& settings, float width, bool wrap) {
    const int count = static_cast<int>(chars_.size());
    const int baseSize = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(settings.fontSize) * settings.scaleFactor)), 1,
        Font::kMaxPixelSize);
    int start = 0;
    while (true) {
        float x = 0.0f;
        int lastBreak = -1, previous = -1, end = count;
        bool newLine = false;
        for (int i = start; i < count; ++i) {
            Char& c = chars_[static_cast<std::size_t>(i)];
            if (c.tag) {
                c.x = x;
                continue;
            }
            if (c.code == U'\n') {
                c.x = x;
                end = i + 1;
                newLine = true;
                break;
            }
            // Kerning applies between neighbours of the same size and style. Tags do not reset
            // `previous`, so it also works across them.
            if (previous >= 0) {
                const Char& p = chars_[static_cast<std::size_t>(previous)];
                if (p.pixelSize == c.pixelSize && p.style == c.style)
                    x += font.Kerning(p.glyph, c.glyph, c.pixelSize);
            }
            // A glyph whose ink reaches past its advance is measured by its ink.
            const float right = x + std::max(c.glyph.advance, c.glyph.visible ? c.glyph.box.xMax() : 0.0f);
            // Breaking spaces may hang past the edge instead of starting a line. Requiring an
            // earlier character means even a box narrower than one glyph takes one per line, so
            // the loop moves on.
            if (wrap && previous >= 0 && !IsBreakingSpace(c.code) && right > width + 1e-3f) {
                // Goes back to the last allowed break on this line; a word too long for the line
                // is split before the character that overflows.
                end = lastBreak >= start ? lastBreak + 1 : i;
                break;
            }
            c.x = x;
            x += c.glyph.advance;
            previous = i;
            if (breakAfter_[static_cast<std::size_t>(i)]) lastBreak = i;
        }
        CloseLine(font, start, end, baseSize, settings.lineSpacing);
        start = end;
        if (start >= count) {
            if (newLine)
                CloseLine(font, count, count, baseSize, settings.lineSpacing);  // the empty last line
            return;
        }
    }
}

// Expects the x positions set by BreakLines. The tallest character sets the line's ascender and
// height, and a new line character counts with its own size.
void TextGenerator::CloseLine(Font& font, int start, int end, int baseSize, float lineSpacing) {
    Line line{start, end};
    float lineHeight = 0.0f;
    for (int i = start; i < end; ++i) {
        Char& c = chars_[static_cast<std::size_t>(i)];
        c.line = static_cast<int>(layout_.size());
        if (c.tag) continue;
        const Font::Metrics metrics = font.GetMetrics(c.pixelSize);
        line.ascender = std::max(line.ascender, metrics.ascender);
        lineHeight = std::max(lineHeight, metrics.lineHeight);
        // Trailing spaces stay out of the width, so they do not shift centred or right-aligned
        // lines.
        if (c.code != U'\n' && !IsBreakingSpace(c.code))
            line.width = std::max(line.width, c.x + c.glyph.advance);
    }
    // A line of tags alone, or one with no characters, takes its height from the base font size.
    if (lineHeight == 0.0f) {
        const Font::Metrics metrics = font.GetMetrics(baseSize);
        line.ascender = metrics.ascender;
        lineHeight = metrics.lineHeight;
    }
    line.height = lineHeight * lineSpacing;
    layout_.push_back(line);
}

// With a height of 50 and lines of 20, the third would need 60 and is cut. The half pixel of slack
// lets a line through that is over by rounding.
void TextGenerator::PlaceLines(const TextGenerationSettings& settings, float, float height) {
    float used = 0.0f;
    bool cut = false;
    for (Line& line : layout_) {
        // Lines that do not fit the box whole are cut, and every line after them.
        cut = cut || (settings.verticalOverflow == VerticalWrapMode::Truncate && height > 0.0f &&
                      used + line.height > height + 0.5f);
        line.kept = !cut;
        if (line.kept) used += line.height;
    }
}

void TextGenerator::EmitVertices(const TextGenerationSettings& settings, float width, float height) {
    const int anchor = static_cast<int>(settings.textAnchor);
    // The anchors run in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5 / 3
    // = 1 gives 0.5 down.
    const float alignX = static_cast<float>(anchor % 3) * 0.5f;
    const float alignY = static_cast<float>(anchor / 3) * 0.5f;
    float blockHeight = 0.0f;
    for (const Line& line : layout_) {
        if (line.kept) blockHeight += line.height;
    }
    const float left = -settings.pivot.x * width;
    // For a height of 100, a pivot of 0.5, a block of 40 and middle alignment, the top is 50 - 60
    // * 0.5 = 20, so the block runs from 20 down to -20.
    const float top = (1.0f - settings.pivot.y) * height - (height - blockHeight) * alignY;

    verts_.reserve(chars_.size() * 4);
    characters_.resize(chars_.size());
    float lineTop = 0.0f;
    bool anyGlyph = false;
    Vector2 low, high;
    for (const Line& line : layout_) {
        const float lineX = left + (width - line.width) * alignX;
        const float baseline = std::round(top - lineTop - line.ascender);
        lines_.push_back({line.start, line.height, top - lineTop});
        for (int i = line.start; i < line.end; ++i) {
            const Char& c = chars_[static_cast<std::size_t>(i)];
            const float penX = lineX + c.x;
            characters_[static_cast<std::size_t>(i)] = {Vector2(penX, baseline),
                                                        c.tag ? 0.0f : c.glyph.advance};
            // Spaces and new lines on kept lines are counted too.
            if (line.kept && !c.tag) ++characterCountVisible_;
            // Four equal points keep the vertex index at four times the character index while
            // drawing nothing.
            if (!line.kept || c.tag || !c.glyph.visible) {
                const UIVertex point = UIVertex::At(Vector3(penX, baseline, 0.0f), c.color, Vector2::zero());
                verts_.insert(verts_.end(), 4, point);
                continue;
            }
            const Rect& box = c.glyph.box;
            const float x0 = std::round(penX + box.x), x1 = x0 + box.width;
            const float y0 = baseline + box.y, y1 = y0 + box.height;
            const Vector4& uv = c.glyph.uv;
            verts_.push_back(UIVertex::At(Vector3(x0, y1, 0.0f), c.color, {uv.x, uv.w}));
            verts_.push_back(UIVertex::At(Vector3(x1, y1, 0.0f), c.color, {uv.z, uv.w}));
            verts_.push_back(UIVertex::At(Vector3(x1, y0, 0.0f), c.color, {uv.z, uv.y}));
            verts_.push_back(UIVertex::At(Vector3(x0, y0, 0.0f), c.color, {uv.x, uv.y}));
            low = anyGlyph ? Vector2::Min(low, {x0, y0}) : Vector2(x0, y0);
            high = anyGlyph ? Vector2::Max(high, {x1, y1}) : Vector2(x1, y1);
            anyGlyph = true;
        }
        // Cut lines do not move the pen down, so they all sit just below the last kept line.
        if (line.kept) lineTop += line.height;
    }
    if (anyGlyph) rectExtents_ = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// Without wrapping, the widest line is the widest paragraph. Widths are in scaled pixels, so 84 at
// scale 2 returns 42.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings unbounded = settings;
    unbounded.generationExtents = Vector2::zero();
    unbounded.horizontalOverflow = HorizontalWrapMode::Overflow;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    if (!Populate(text, unbounded)) return 0.0f;
    float widest = 0.0f;
    for (const Line& line : layout_)
        widest = std::max(widest, line.width);
    return widest / (unbounded.scaleFactor > 0.0f ? unbounded.scaleFactor : 1.0f);
}

// Keeps the settings' width and wrapping but lifts the height limit, so no line is cut and the sum
// covers the whole text.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings tall = settings;
    tall.generationExtents.y = 0.0f;
    tall.verticalOverflow = VerticalWrapMode::Overflow;
    if (!Populate(text, tall)) return 0.0f;
    float total = 0.0f;
    for (const Line& line : layout_)
        total += line.height;
    return total / (tall.scaleFactor > 0.0f ? tall.scaleFactor : 1.0f);
}

}  // namespace engine
