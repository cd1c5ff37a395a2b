/*
 * Tests a text component that turns bracketed codes into pictures from an atlas and link markup
 * into clickable labels. The path under test runs from the raw string to matches and placeholder
 * text, through layout to quads in a vertex stream, and on to the link boxes that decide where a
 * tap counts. The atlas material and the table are static state shared by the texts, so the
 * fixtures unload them, and a test of the unloaded state must run that part before it loads a
 * bundle. The table is parsed during a mesh build. Positions use two scales: matches count
 * characters, while stored links count vertices, four to a character.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/bundle.h"
#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/shader.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/emoji_table.h"
#include "ui/emoji_text.h"

namespace orvane {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// Codes are keys exactly as written, brackets included, so [01] and [1] are two entries. The last
// three columns place a square in the atlas as fractions: [01] spans 0 to 0.5 across and 0.5 to 1
// up.
constexpr const char* kTable =
    "index\tcode\tname\tx\ty\tsize\n"
    "0\t[01]\tgrin\t0\t0.5\t0.5\n"
    "1\t[1]\tstar\t0.5\t0.5\t0.25\textra\tcolumns\r\n"
    "\n"
    "2\t[12]\theart\t0.5\t0\t0.5\n";

// ---- Matching, output text and the table: no drawing involved

struct HrefCase {
    const char* text;
    // In order: where the opening tag starts, the digits, the label, the label's length and the
    // length of the whole markup. The last adds 8 characters up to the equals sign, the digits, 1
    // skipped character, the label and 4 for the closing tag, so the first case gives 8 + 2 + 1 +
    // 4 + 4 = 19.
    std::vector<HrefInfoMatch> matches;
};

TEST(EmojiTextMatching, FindsLinksByTheIndexArithmetic) {
    // Starts are counted in the full input: the first link of the second case begins at 3 and is
    // 15 long, four more characters follow, and the next begins at 22. Missing digits give an
    // empty HrefIdx rather than no match. Codes inside a label are plain characters here, so
    // [7]box has length 6. The tag is matched by case.
    const HrefCase cases[] = {
        {"<a href=12>shop</a>", {{0, "12", "shop", 4, 19}}},
        {"go <a href=3>x</a> or <a href=45>[7]box</a>", {{3, "3", "x", 1, 15}, {22, "45", "[7]box", 6, 21}}},
        // The character after the digits is skipped unread, whatever it is.
        {"<a href=5]ok</a>", {{0, "5", "ok", 2, 16}}},
        {"<a href=>x</a>", {{0, "", "x", 1, 14}}},
        // Positions count code points.
        {"点<a href=7>商店</a>", {{1, "7", "商店", 2, 16}}},
        // No closing tag: the opening stays as text.
        {"<a href=12>shop", {}},
        {"<a href=12>shop</a", {}},
        // "</a>" right after the digits would be a label of length -1.
        {"<a href=12</a>", {}},
        {"<A href=1>x</a>", {}},
    };
    engine::Engine engine(engine::testing::FixedStepSettings());
    auto& text = *SceneObject::Create("Text")->AddComponent<EmojiText>();
    for (const HrefCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto& found = text.MatchHrefInfo(c.text);
        // Stops at a wrong count, since the loop indexes both lists with the same i.
        ASSERT_EQ(found.size(), c.matches.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Index, c.matches[i].Index);
            EXPECT_EQ(found[i].HrefIdx, c.matches[i].HrefIdx);
            EXPECT_EQ(found[i].Value, c.matches[i].Value);
            EXPECT_EQ(found[i].Length, c.matches[i].Length);
            EXPECT_EQ(found[i].Strlen, c.matches[i].Strlen);
        }
    }
}

TEST(EmojiTextMatching, FindsEmojiCodesOfOneOrTwoDigits) {
    // Value keeps its brackets, so it has the same form as a table key. Index counts code points:
    // 中 takes three bytes in UTF-8 but moves [9] only to 1. A failed bracket costs just itself, so
    // in [[3] the search goes on at the second bracket and finds [3] at 1. Three digits, a letter
    // or a missing closing bracket give no match at all.
    const std::pair<const char*, std::vector<EmojiInfoMatch>> cases[] = {
        {"[5]", {{"[5]", 3, 0}}},
        {"[12]", {{"[12]", 4, 0}}},
        {"a[01]b", {{"[01]", 4, 1}}},
        {"[7][12]x", {{"[7]", 3, 0}, {"[12]", 4, 3}}},
        {"[[3]", {{"[3]", 3, 1}}},
        {"中[9]文", {{"[9]", 3, 1}}},
        {"[123]", {}},
        {"[a]", {}},
        {"[1", {}},
        {"ab", {}},
        {"", {}},
    };
    engine::Engine engine(engine::testing::FixedStepSettings());
    auto& text = *SceneObject::Create("Text")->AddComponent<EmojiText>();
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        const auto& found = text.MatchEmojiInfo(input);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Value, expected[i].Value);
            EXPECT_EQ(found[i].Length, expected[i].Length);
            EXPECT_EQ(found[i].Index, expected[i].Index);
        }
    }
}

TEST(EmojiTextMatching, OutputTextDropsLinkMarkupAndEmojiTextUsesPlaceholders) {
    struct Case {
        const char* text;
        const char* output;
        const char* emoji;
        // Both ends are vertex positions and inclusive, counted in the text without markup. A
        // label of n characters starting at character s runs from 4s to 4(s + n) - 1: c is
        // character 2 of abcd, so its link is 8 to 11.
        std::vector<std::tuple<int, int, std::string>> links;  // startIndex, endIndex, name
    };
    // Placeholders are made for more than MatchEmojiInfo accepts: [abc] and [123] match no code
    // there, yet become two placeholders each. Two stand in for a run of any length, so characters
    // after it have different positions in the two texts: b is character 5 of a[01]b but character
    // 3 of a%%b.
    const Case cases[] = {
        {"<a href=12>shop</a>", "shop", "shop", {{0, 15, "12"}}},
        {"ab<a href=3>c</a>d", "abcd", "abcd", {{8, 11, "3"}}},
        {"买<a href=7>商店</a>[1]", "买商店[1]", "买商店%%", {{4, 11, "7"}}},
        // Any bracketed run of ASCII letters and digits becomes two placeholders, code or not.
        {"a[01]b[abc][123][é]", "a[01]b[abc][123][é]", "a%%b%%%%[é]", {}},
        {"<a href=12>shop", "<a href=12>shop", "<a href=12>shop", {}},
    };
    engine::Engine engine(engine::testing::FixedStepSettings());
    auto& text = *SceneObject::Create("Text")->AddComponent<EmojiText>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.setText(c.text);  // marking the mesh dirty recomputes both at once
        EXPECT_EQ(text.outputText(), c.output);
        EXPECT_EQ(text.emojiText(), c.emoji);
        ASSERT_EQ(text.hrefInfos().size(), c.links.size());
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            EXPECT_EQ(text.hrefInfos()[i].startIndex, std::get<0>(c.links[i]));
            EXPECT_EQ(text.hrefInfos()[i].endIndex, std::get<1>(c.links[i]));
            EXPECT_EQ(text.hrefInfos()[i].name, std::get<2>(c.links[i]));
        }
        EXPECT_EQ(text.GetTextWithOutHref(c.text), c.output);
        EXPECT_EQ(text.hrefInfos().size(), c.links.size());  // left alone by the second removal
    }
    // The output is abcd, so the links cover vertices 4 to 7 and 12 to 15. The adjustment takes 8
    // from both ends of a link that starts past the given position, and the comparison is strict:
    // a start equal to it does not count as past.
    text.setText("a<a href=1>b</a>c<a href=2>d</a>");
    text.HrefInfosIndexAdjust(4);
    EXPECT_EQ(text.hrefInfos()[0].startIndex, 4);  // not after position 4: kept
    EXPECT_EQ(text.hrefInfos()[1].startIndex, 4);  // 12 - 8
    EXPECT_EQ(text.hrefInfos()[1].endIndex, 7);
}

TEST(EmojiTable, ReadsCodesAndSkipsTheHeaderAndBlankLines) {
    const auto table = ReadEmojiTable(kTable);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_FLOAT_EQ(table.at("[01]").y, 0.5f);
    EXPECT_FLOAT_EQ(table.at("[1]").size, 0.25f);  // extra columns and a "\r" are not read
    EXPECT_FLOAT_EQ(table.at("[12]").x, 0.5f);
    // A header with no rows gives an empty table, not an error.
    EXPECT_TRUE(ReadEmojiTable("only a header").empty());
}

TEST(EmojiTable, AMalformedTableIsAnErrorNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"h\n0\t[1]\tx\t0\t0\n", "line 2: needs 6 tab-separated columns, has 5"},
        {"h\n0\t[1]\tx\t0\t0\t0.5\n0\t[2]\tx\tzero\t0\t0.5\n", "line 3: x 'zero' is not a number"},
        {"h\n0\t[1]\tx\t0\t0\t\n", "line 2: size '' is not a number"},
        {"h\n0\t[1]\tx\t0\t0\t1\n\n1\t[1]\ty\t0\t0\t1\n", "line 4: the code '[1]' is listed twice"},
        {"h\n\xff\xfe", "line 2: needs 6"},
    };
    for (const auto& [table, message] : cases) {
        SCOPED_TRACE(table);
        // EXPECT_THROW would check just the type, while catching the error gives access to its
        // text. ADD_FAILURE is reached only when nothing was thrown.
        try {
            ReadEmojiTable(table);
            ADD_FAILURE() << "read without an error";
        } catch (const engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// ---- The shared atlas and table, and the mesh

// An engine on the shell's own package (for its emoji shader) with a canvas, and bundles made on the spot.
class EmojiTextTest : public ::testing::Test {
  protected:
    EmojiTextTest() {
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(30);
        settings.UsePackageFolder(ORVANE_SOURCE_DIR "/package");
        settings.screenWidth = 200;
        settings.screenHeight = 100;
        engine_ = std::make_unique<engine::Engine>(settings);
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas_);
        // Static emoji state outlives an engine, and once an atlas and table are loaded
        // LoadEmojiAB does nothing more. Starting from none makes sure a test works with its own
        // bundle.
        EmojiText::UnloadEmoji();
    }
    ~EmojiTextTest() override {
        // Comes before the reset so that the shared material and table are let go while the engine
        // still exists.
        EmojiText::UnloadEmoji();
        engine_.reset();
    }

    // Packs name and content pairs into a zip and loads it as a bundle. The writer takes a path,
    // so the archive goes through a file in the temp folder and is read back into memory. The
    // counter keeps the files of one test apart: bundle1, bundle2 and so on.
    std::shared_ptr<engine::Bundle> MakeBundle(std::vector<std::pair<std::string, std::string>> entries) {
        engine::ZipWriter zip;
        for (auto& [name, bytes] : entries)
            zip.Add(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        const std::string path = temp_ / ("bundle" + std::to_string(++bundles_));
        zip.Write(path);
        return engine::Bundle::LoadFromMemory(testing::TempFolder::Read(path), "emoji");
    }
    // Holds the three parts a full load needs; the material names its texture by path without the
    // extension. The atlas is 2×2 pixels of four channels, hence 16 bytes. Another table can be
    // passed in to break or change that part alone.
    std::shared_ptr<engine::Bundle> EmojiBundle(std::string table = kTable) {
        const engine::PixelImage atlas{2, 2, 4, std::vector<uint8_t>(16, 255)};
        const auto png = engine::EncodePng(atlas);
        return MakeBundle({{"emoji/emoji.txt", std::move(table)},
                           {"emoji/emoji.material.json",
                            R"({"shader": "Orvane/Emoji", "textures": {"_EmojiTex": "emoji/emoji_atlas"}})"},
                           {"emoji/emoji_atlas.png", std::string(png.begin(), png.end())}});
    }

    // An emoji text of w × h units at the canvas's lower-left corner.
    EmojiText& Place(const std::string& content, Vector2 size = {200, 100}) {
        SceneObject* object = SceneObject::Create("Emoji");
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&canvas_->transform(), false);
        // With anchors and pivot at the lower-left corner, the text's local origin is its own
        // lower-left corner, so local vertex positions differ from canvas positions only by the
        // anchored position.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition({0, 0});
        auto& text = *object->AddComponent<EmojiText>();
        text.setFontSize(20);
        text.setText(content);
        return text;
    }
    // The glyphs the layout gives a text laid out as `layout`, in the emoji text's box.
    std::vector<engine::UIVertex> Layout(EmojiText& text, const std::string& layout) {
        // Takes the emoji text's own generation settings, so a test can hold the component's mesh
        // against a plain layout of a string it picks. Glyphs have four vertices each, starting
        // top-left and going by top-right to bottom-right. The vertices are copied out because the
        // generator ends with this call.
        engine::TextGenerator generator;
        generator.Populate(layout, text.GetGenerationSettings(text.rectTransform().rect().size()));
        return {generator.verts().begin(), generator.verts().end()};
    }

    testing::TempFolder temp_;
    int bundles_ = 0;
    std::unique_ptr<engine::Engine> engine_;
    SceneObject* canvas_ = nullptr;
};

TEST_F(EmojiTextTest, LoadEmojiABSaysWhatTheBundleLacksAndLoadsOnce) {
    EXPECT_EQ(EmojiText::LoadEmojiAB(nullptr), "emoji no found");
    // With both parts absent the two messages run together without a separator.
    EXPECT_EQ(EmojiText::LoadEmojiAB(MakeBundle({{"notes", "x"}})), "no emojiMatno emojiContent");
    EXPECT_EQ(EmojiText::LoadEmojiAB(MakeBundle({{"emoji/emoji.txt", kTable}})), "no emojiMat");
    EXPECT_TRUE(EmojiText::emojiContent());
    // A partial load keeps what it found. Without this unload the table would still be held when
    // the bundle with only a material is tried, and its absence could go unreported.
    EmojiText::UnloadEmoji();
    // The material is accepted although it lies outside the emoji folder and has another file
    // name.
    EXPECT_EQ(EmojiText::LoadEmojiAB(MakeBundle({{"e.material.json", R"({"shader": "Orvane/Emoji"})"}})),
              "no emojiContent");
    EmojiText::UnloadEmoji();

    EXPECT_EQ(EmojiText::LoadEmojiAB(EmojiBundle()), "");
    const auto material = EmojiText::emojiMat();
    const auto content = EmojiText::emojiContent();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader()->name(), "Orvane/Emoji");
    EXPECT_TRUE(material->GetTexture("_EmojiTex"));
    // A second call loads nothing, whatever it is given.
    EXPECT_EQ(EmojiText::LoadEmojiAB(EmojiBundle("other\n")), "");
    EXPECT_EQ(EmojiText::emojiMat(), material);
    EXPECT_EQ(EmojiText::emojiContent(), content);
}

TEST_F(EmojiTextTest, TheTwoPlaceholdersOfACodeBecomeOneEmojiSquare) {
    EmojiText::LoadEmojiAB(EmojiBundle());
    EmojiText& text = Place("a[01]b");
    engine::VertexStream stream;
    text.Rebuild(stream);
    ASSERT_TRUE(EmojiText::EmojiIndex());
    EXPECT_EQ(text.material(), EmojiText::emojiMat());  // taken from the shared atlas
    const auto laidOut = Layout(text, "a%%b");
    const auto verts = stream.vertices();
    // The layout of a%%b has 16 vertices. The eight of the two placeholders give way to the four
    // of one square, so b moves from vertex 12 in the layout to vertex 8 in the mesh.
    ASSERT_EQ(verts.size(), 12u);  // a, the emoji, b

    // Vertices 4 to 7 of the layout are the first placeholder. The side is 0.7 of two placeholder
    // widths, and the square starts 0.3 of a side in from the placeholder's left edge, centred on
    // its height. For a width of 10 the side is 14, and the square runs from 4.2 to 18.2 past that
    // edge.
    const auto& tl = laidOut[4];
    const auto& br = laidOut[6];
    const float w = laidOut[5].position.x - tl.position.x;
    const float side = 2.0f * w * 0.7f;
    const float centreY = 0.5f * (tl.position.y + br.position.y);
    // Bottom-left, bottom-right, top-right, top-left.
    const Vector2 expected[4] = {{tl.position.x + 0.3f * side, centreY - 0.5f * side},
                                 {tl.position.x + 1.3f * side, centreY - 0.5f * side},
                                 {tl.position.x + 1.3f * side, centreY + 0.5f * side},
                                 {tl.position.x + 0.3f * side, centreY + 0.5f * side}};
    // Coordinates are drawn in by e, about 0.0078, on the four sides of the table's square: u runs
    // from 0.0078 to 0.4922 and v from 0.5078 to 0.9922. The inset does not follow the size of the
    // atlas, since half a pixel of this 2×2 one would be 0.25.
    const float e = 0.5f / 64.0f;
    const Vector2 uv[4] = {{e, 0.5f + e}, {0.5f - e, 0.5f + e}, {0.5f - e, 1.0f - e}, {e, 1.0f - e}};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(verts[4 + c].position.x, expected[c].x, 1e-3f);
        EXPECT_NEAR(verts[4 + c].position.y, expected[c].y, 1e-3f);
        EXPECT_NEAR(verts[4 + c].uv1.x, uv[c].x, 1e-6f);
        EXPECT_NEAR(verts[4 + c].uv1.y, uv[c].y, 1e-6f);
    }
    // The letters are where the layout put them, without emoji coordinates.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(verts[c].position.x, laidOut[c].position.x);
        EXPECT_EQ(verts[8 + c].position.x, laidOut[12 + c].position.x);
        EXPECT_EQ(verts[8 + c].uv1.x, 0.0f);
    }
}

TEST_F(EmojiTextTest, CodesStayPlaceholdersWhenUnknownOrRichTextIsOffAndAsWrittenWithoutTheAtlas) {
    engine::VertexStream stream;
    // Has to come before LoadEmojiAB: the atlas is shared, so once loaded it would serve this text
    // too.
    EmojiText& plain = Place("a[01]b<a href=1>c</a>");
    plain.Rebuild(stream);
    EXPECT_EQ(stream.currentVertCount(), 4 * 7);  // "a[01]bc": no atlas, the codes as written
    EXPECT_FALSE(EmojiText::EmojiIndex());

    EmojiText::LoadEmojiAB(EmojiBundle());
    EmojiText& unknown = Place("a[99]b");
    // The stream is reused on purpose without clearing. A count of 16 after 28 holds only because
    // Rebuild replaces the contents instead of adding to them.
    unknown.Rebuild(stream);
    EXPECT_EQ(stream.currentVertCount(), 16);  // a%%b

    EmojiText& off = Place("a[01]b");
    // The code is in the table this time, but its two placeholders are drawn as ordinary glyphs. A
    // uv1.x of zero proves it, as the inset gives even an emoji at the atlas's left edge a value
    // above zero.
    off.setSupportRichText(false);
    off.Rebuild(stream);
    EXPECT_EQ(stream.currentVertCount(), 16);
    for (const auto& v : stream.vertices())
        EXPECT_EQ(v.uv1.x, 0.0f);
}

TEST_F(EmojiTextTest, AMalformedTableAbortsTheMeshBuildAndTheCanvasLogsIt) {
    // The row has five columns instead of six. That comes to light when Rebuild reads the table.
    EmojiText::LoadEmojiAB(EmojiBundle("h\n0\t[1]\tx\t0\t0\n"));
    EmojiText& text = Place("[1]");
    engine::VertexStream stream;
    EXPECT_THROW(text.Rebuild(stream), engine::FormatError);
    EXPECT_EQ(stream.currentVertCount(), 0);
    EXPECT_FALSE(EmojiText::EmojiIndex());  // no half-read table

    // Capturing starts after the direct Rebuild, so the entries come from the canvas pass.
    // EmojiIndex is still unset, so this second build reads the table again and fails again, now
    // inside Update, which must log the error and not let it out.
    engine::LogCapture log;
    text.SetVerticesDirty();
    engine_->RunFrame();
    engine::CanvasRenderer::Of(*engine_).Update();
    bool logged = false;
    for (const auto& entry : log.entries())
        logged = logged || entry.text.find("emoji table line 2") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(EmojiTextTest, OnAPixelSnappingCanvasTheLineMovesOntoWholePixelsAndKeepsItsEmoji) {
    EmojiText::LoadEmojiAB(EmojiBundle());
    canvas_->GetComponent<engine::Canvas>()->setPixelPerfect(true);
    EmojiText& text = Place("a[01]b");
    // Puts the text off the pixel grid on both axes so that there is something to snap. It must be
    // set before Rebuild, which works out the shift from where the text stands.
    text.rectTransform().setAnchoredPosition({0.25f, 0.5f});
    engine::VertexStream stream;
    text.Rebuild(stream);
    ASSERT_EQ(stream.currentVertCount(), 12);  // a, the emoji, b
    // [01] lies at x 0 in the atlas, but the inset makes its left corners 0.0078, so a nonzero
    // value marks an emoji quad.
    EXPECT_NE(stream.vertices()[4].uv1.x, 0.0f);
    // The first vertex lands on a whole screen pixel; the rest keep their places relative to it.
    const auto verts = stream.vertices();
    // Vertices are relative to the text, whose origin is at 0.25, so the sum is the screen
    // position: a local x of 1.75 would be pixel 2.
    const float screenX = verts[0].position.x + 0.25f;
    EXPECT_NEAR(screenX, std::round(screenX), 1e-3f);
    const auto laidOut = Layout(text, "a%%b");
    // Comparing distances from a, not positions, cancels the shift made by the snapping.
    EXPECT_NEAR(verts[8].position.x - verts[0].position.x, laidOut[12].position.x - laidOut[0].position.x,
                1e-3f);
}

TEST_F(EmojiTextTest, LinkBoxesCoverTheLabelAfterAnEmojiAndSplitWhereItWraps) {
    EmojiText::LoadEmojiAB(EmojiBundle());
    // g is the fifth character of the output text [12]go but the second quad of the mesh. The box
    // has to follow the mesh, so the link's position must allow for the emoji before it.
    EmojiText& text = Place("[12]<a href=5>go</a>");
    engine::VertexStream stream;
    text.Rebuild(stream);
    ASSERT_EQ(stream.currentVertCount(), 12);  // the emoji, g, o
    ASSERT_EQ(text.hrefInfos().size(), 1u);
    ASSERT_EQ(text.hrefInfos()[0].boxes.size(), 1u);
    const Rect box = text.hrefInfos()[0].boxes[0];
    const auto verts = stream.vertices();
    EXPECT_FLOAT_EQ(box.xMin(), verts[4].position.x);    // g's left edge, after the emoji
    EXPECT_GT(box.xMax(), verts[9].position.x - 0.01f);  // to o's right edge
    EXPECT_LT(box.xMin(), verts[8].position.x);

    // At 40 units wide the label does not fit on one line, and a broken label gets one box for
    // each line it touches.
    EmojiText& wrapped = Place("ab <a href=9>one two</a>", {40, 100});
    wrapped.Rebuild(stream);
    const auto& boxes = wrapped.hrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    // y grows upward, so the first line has the larger values; the boxes may overlap by up to 1
    // unit.
    EXPECT_GT(boxes[0].yMin(), boxes[1].yMax() - 1.0f);  // the second line lies below the first
}

TEST_F(EmojiTextTest, PreferredSizesMeasureTheTextWithoutLinkMarkup) {
    EmojiText& linked = Place("buy <a href=3>gems</a>");
    EmojiText& plain = Place("buy gems");
    // Keeps the two comparisons below from passing on sizes that are both zero. No mesh is built
    // here, so the sizes must come straight from the text.
    EXPECT_GT(linked.preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(linked.preferredWidth(), plain.preferredWidth());
    EXPECT_FLOAT_EQ(linked.preferredHeight(), plain.preferredHeight());
}

// ---- Clicks through the real event system

class EmojiTextClickTest : public engine::testing::UIEventTest {
  protected:
    // Runs before the fixture is destroyed, so static emoji state is dropped while the engine is
    // still there.
    void TearDown() override { EmojiText::UnloadEmoji(); }
};

TEST_F(EmojiTextClickTest, AClickOnTheLabelCallsBackWithTheDigitsAndOneBesideItPassesThrough) {
    // A button under the text takes clicks that miss the link.
    Listen(Box("Below", {0, 0, 200, 100}));
    SceneObject* object = SceneObject::Create("Emoji");
    engine::UIRect& rect = engine::RectOf(*object);
    rect.SetParent(&canvas->transform(), false);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.setPivot({0, 0});
    rect.setSizeDelta({200, 100});
    auto& text = *object->AddComponent<EmojiText>();
    text.setFontSize(20);
    text.setText("<a href=12>shop</a> and more");
    std::vector<std::string> clicked;
    // The callback refers to a local vector, so no tap may reach this text after the test body
    // ends.
    text.RegisterHref([&](const std::string& digits) { clicked.push_back(digits); });
    // Link boxes come from building the mesh, so a frame and a canvas pass must go by before they
    // are read. They are local to the text, and with its corner on the canvas origin they serve
    // directly as tap positions.
    engine.RunFrame();
    engine::CanvasRenderer::Of(engine).Update();
    ASSERT_EQ(text.hrefInfos().size(), 1u);
    ASSERT_EQ(text.hrefInfos()[0].boxes.size(), 1u);
    const Vector2 onLink = text.hrefInfos()[0].boxes[0].center();

    engine::LogCapture capture;
    Tap(onLink);
    EXPECT_EQ(clicked, std::vector<std::string>{"12"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "点击了:12"));
    EXPECT_TRUE(log.empty()) << "a click on the link is not passed on";

    // This point is past the label but still within the 200 unit wide text, so the text itself is
    // hit and has to hand the click on.
    Tap({onLink.x + 120, onLink.y});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{"Below.click"});
}

TEST_F(EmojiTextClickTest, TextsOverEachOtherPassAClickDownOnceToWhatIsUnderThem) {
    Listen(Box("Below", {0, 0, 200, 100}));
    std::vector<std::string> clicked;
    // Created after the button, the three texts lie in front of it and cover the same area. If
    // each of them passed the click to whatever lay below on its own, the button would hear it
    // several times, so the log must hold exactly one entry.
    for (const char* name : {"Middle", "Upper", "Top"}) {
        SceneObject* object = SceneObject::Create(name);
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&canvas->transform(), false);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta({200, 100});
        auto& text = *object->AddComponent<EmojiText>();
        text.setText("<a href=1>x</a>");
        text.RegisterHref([&](const std::string& digits) { clicked.push_back(digits); });
    }
    engine.RunFrame();
    Tap({150, 50});  // beside every link
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(log, std::vector<std::string>{"Below.click"});
}

}  // namespace
}  // namespace orvane
