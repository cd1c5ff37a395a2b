#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

TextGenerationSettings Settings(Vector2 extents, int size = 20) {
    TextGenerationSettings s;
    s.font = Font::Default().get();
    s.fontSize = size;
    s.generationExtents = extents;
    s.pivot = {0, 1};  // the origin at the top-left corner: lines go down from y = 0
    return s;
}

bool Degenerate(std::span<const UIVertex> v, std::size_t character) {
    const Vector3 p = v[character * 4].position;
    for (std::size_t k = 1; k < 4; ++k) {
        if (!(v[character * 4 + k].position == p)) return false;
    }
    return true;
}

// One letter per character: '#' draws, '.' draws nothing.
std::string DrawnMask(const TextGenerator& g) {
    std::string mask;
    for (std::size_t c = 0; c < g.verts().size() / 4; ++c)
        mask += Degenerate(g.verts(), c) ? '.' : '#';
    return mask;
}

TEST(TextLayoutTest, EveryCharacterHasFourVerticesInTextOrder) {
    struct Case {
        std::string text;
        bool richText;
        std::string drawn;
    };
    const Case cases[] = {
        {"", true, ""},
        {"a b", true, "#.#"},
        {"a\nb", true, "#.#"},
        {"a\n\n", true, "#.."},
        {"<b>x</b>", true, "...#...."},
        {"<b>x</b>", false, "########"},
        {"<color=#ff000080>r</color>", true, std::string(17, '.') + "#" + std::string(8, '.')},
        {"<size=30>B</size>", true, ".........#......."},
        {"<nope>", true, "######"},  // an unknown tag is text
        {"\u4e2d\u6587", true, "##"},
        {"\U0001F600a", true, "##"},  // an emoji code point, from the CJK font's outlines
        {"\U000F0000a", true, ".#"},  // a character no packaged font has draws nothing
        {"\xff", true, "#"},          // a bad byte is one replacement character
        {"a\u3000b", true, "#.#"},
        {"<color=#12>x</color>", true, std::string(12, '#') + std::string(8, '.')},  // a bad colour is text
    };
    TextGenerator generator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextGenerationSettings settings = Settings({0, 0});
        settings.richText = c.richText;
        ASSERT_TRUE(generator.Populate(c.text, settings));
        ASSERT_EQ(generator.vertexCount(), static_cast<int>(Utf8Length(c.text)) * 4);
        EXPECT_EQ(DrawnMask(generator), c.drawn);
        const auto v = generator.verts();
        for (std::size_t ch = 0; ch < v.size() / 4; ++ch) {
            if (Degenerate(v, ch)) continue;
            const UIVertex &tl = v[ch * 4], &tr = v[ch * 4 + 1], &br = v[ch * 4 + 2], &bl = v[ch * 4 + 3];
            EXPECT_LT(tl.position.x, tr.position.x);
            EXPECT_EQ(tr.position.x, br.position.x);
            EXPECT_GT(tr.position.y, br.position.y);
            EXPECT_EQ(bl.position.x, tl.position.x);
            EXPECT_EQ(bl.position.y, br.position.y);
            EXPECT_GT(tl.uv0.y, bl.uv0.y);  // the atlas keeps its top rows higher
        }
    }
}

// The line of each character (by the baseline of its pen), as digits.
std::string LineOf(const TextGenerator& g) {
    std::string lines;
    std::vector<float> baselines;
    for (const UICharInfo& c : g.characters()) {
        std::size_t line = 0;
        while (line < baselines.size() && baselines[line] != c.cursorPos.y)
            ++line;
        if (line == baselines.size()) baselines.push_back(c.cursorPos.y);
        lines += static_cast<char>('0' + line);
    }
    return lines;
}

TEST(TextLayoutTest, CjkWrapsBetweenAnyTwoCharactersAndLatinAtSpaces) {
    TextGenerator g;
    const float em = 20;
    // Six ideographs in the width of four: four on the first line, two on the next.
    g.Populate("\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587", Settings({4 * em + 2, 0}));
    EXPECT_EQ(LineOf(g), "000011");
    // Latin words never split while a space is there to break at; the space stays at the line's end.
    g.Populate("hello world ok", Settings({70, 0}));
    EXPECT_EQ(LineOf(g), "00000011111122");
    // A word longer than the line breaks where it must.
    g.Populate("abcdefghijklmnop", Settings({60, 0}));
    EXPECT_GT(g.lineCount(), 1);
    for (const UICharInfo& c : g.characters())
        EXPECT_LE(c.cursorPos.x + c.charWidth, 60.5f);
    // Mixed: English then Chinese wraps inside the Chinese run.
    g.Populate("ok \u4e2d\u6587\u4e2d\u6587", Settings({3 * em + 10, 0}));
    EXPECT_EQ(LineOf(g), "0000011");
    // No wrapping when the text may overflow, or when there is no width.
    TextGenerationSettings overflow = Settings({10, 0});
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    g.Populate("hello world", overflow);
    EXPECT_EQ(g.lineCount(), 1);
}

TEST(TextLayoutTest, RichTextColoursSizesAndStyles) {
    TextGenerator g;
    TextGenerationSettings s = Settings({0, 0});
    s.color = Color(0, 0, 1, 1);
    g.Populate("a<color=#ff000080>b</color>c<size=40>d</size><b>e</b>e", s);
    const auto v = g.verts();
    const auto colourOf = [&](std::size_t ch) { return v[ch * 4].color; };
    EXPECT_EQ(colourOf(0), Color32(0, 0, 255, 255));
    EXPECT_EQ(colourOf(18), Color32(255, 0, 0, 128));
    EXPECT_EQ(colourOf(27), Color32(0, 0, 255, 255));
    const auto heightOf = [&](std::size_t ch) { return v[ch * 4].position.y - v[ch * 4 + 3].position.y; };
    EXPECT_GT(heightOf(37), 1.8f * heightOf(0));  // "d" at size 40 next to "a" at 20
    const auto widthOf = [&](std::size_t ch) { return g.characters()[ch].charWidth; };
    EXPECT_GT(widthOf(48), widthOf(53));  // bold "e" is wider than the plain one
    // Tags the text does not close end with it; closing tags with nothing open are tags all the same.
    g.Populate("</b></color>x<i>y", s);
    EXPECT_EQ(DrawnMask(g), std::string(12, '.') + "#...#");
}

TEST(TextLayoutTest, KerningAlignmentTruncationAndPreferredSizes) {
    TextGenerator g;
    TextGenerationSettings s = Settings({0, 0}, 40);
    g.Populate("AV", s);
    const float kerned = g.characters()[1].cursorPos.x - g.characters()[0].cursorPos.x;
    EXPECT_LT(kerned, g.characters()[0].charWidth);  // V tucks under A

    g.Populate("ab", s);
    const float width = g.characters()[1].cursorPos.x + g.characters()[1].charWidth;
    s.generationExtents = {200, 0};
    s.textAnchor = TextAnchor::UpperRight;
    g.Populate("ab", s);
    EXPECT_NEAR(g.characters()[0].cursorPos.x, 200 - width, 0.5f);
    s.textAnchor = TextAnchor::UpperCenter;
    g.Populate("ab", s);
    EXPECT_NEAR(g.characters()[0].cursorPos.x, (200 - width) / 2, 0.5f);

    // Three lines in a box two lines high: the third is cut, its characters drawn nowhere.
    TextGenerationSettings cut = Settings({0, 0}, 20);
    const float lineHeight = Font::Default()->GetMetrics(20).lineHeight;
    cut.generationExtents = {300, lineHeight * 2 + 1};
    g.Populate("a\nb\nc", cut);
    EXPECT_EQ(DrawnMask(g), "#.#..");
    EXPECT_EQ(g.characterCountVisible(), 4);
    cut.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("a\nb\nc", cut);
    EXPECT_EQ(DrawnMask(g), "#.#.#");

    TextGenerationSettings measure = Settings({0, 0});
    const float one = g.GetPreferredWidth("abab", measure);
    EXPECT_NEAR(g.GetPreferredWidth("abababab", measure), 2 * one, 1.0f);
    EXPECT_NEAR(g.GetPreferredWidth("abab\nab", measure), one, 0.01f);
    measure.generationExtents = {one + 1, 0};
    EXPECT_NEAR(g.GetPreferredHeight("abab abab abab", measure),
                3 * Font::Default()->GetMetrics(20).lineHeight, 0.01f);
    measure.scaleFactor = 2;  // measured in units, laid out at twice the pixels
    EXPECT_NEAR(g.GetPreferredWidth("abab", measure), one, 1.0f);
}

TEST(TextLayoutTest, TheAtlasGrowsAndTellsItsTexts) {
    Engine engine(FixedStepSettings());
    auto font = Font::FromFiles({ORVANE_LATIN_FONT_FILE_FOR_TESTS});
    font->ResetAtlas(64);
    SceneObject& object = *SceneObject::Create("Label");
    RectOf(object).setSizeDelta({400, 400});
    Text& text = *object.AddComponent<Text>();
    text.setFont(font);
    Text& other = *object.AddComponent<Text>();
    other.setFont(font);
    VertexStream stream;
    other.Rebuild(stream);
    text.setText("The quick brown fox jumps over the lazy dog 0123456789 THE QUICK BROWN FOX");
    text.setFontSize(28);
    const int rebuilds = font->rebuildCount();
    text.Rebuild(stream);
    EXPECT_GT(font->rebuildCount(), rebuilds);
    EXPECT_GT(font->atlas().width(), 64);
    EXPECT_FALSE(text.verticesDirty());  // its own layout already saw the new atlas
    EXPECT_TRUE(other.verticesDirty());  // the other text must lay itself out again

    // Every drawn glyph samples coverage where the atlas now keeps it.
    const auto& atlas = font->atlas();
    const auto verts = stream.vertices();
    for (std::size_t q = 0; q < verts.size(); q += 4) {
        if (verts[q].position == verts[q + 2].position) continue;
        const int x0 = static_cast<int>(verts[q].uv0.x * atlas.width()),
                  x1 = static_cast<int>(verts[q + 2].uv0.x * atlas.width());
        const int y0 = static_cast<int>(verts[q + 2].uv0.y * atlas.height()),
                  y1 = static_cast<int>(verts[q].uv0.y * atlas.height());
        int coverage = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                coverage += atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)];
        EXPECT_GT(coverage, 0) << "glyph " << q / 4;
    }
}

}  // namespace
}  // namespace engine::testing
