// UI costs: rebuilding the mesh of a 1,000-character text beside laying the same text out with FreeType
// alone; a canvas of 1,000 images from one four-sprite atlas, per frame when one image changes, when all
// change and when nothing does (with its allocations and draw calls).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "bench/ui_screen_settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/device.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace {

// The sentence is 45 bytes long, so the loop stops after 23 copies, at 1,035 bytes, and the cut to
// 1,000 leaves the text ending in "The quick ". Both text benchmarks call this, so they lay out
// the same characters.
std::string Paragraph() {
    std::string text;
    while (text.size() < 1000)
        text += "The quick brown fox jumps over the lazy dog. ";
    text.resize(1000);
    return text;
}

void TextRebuildMesh(benchmark::State& state) {
    engine::Engine engine(bench::UIScreenSettings());
    engine::SceneObject* object = engine::SceneObject::Create("Text");
    engine::RectOf(*object).setSizeDelta({600, 400});
    engine::Text& text = *object->AddComponent<engine::Text>();
    text.setFont(engine::Font::FromFiles({ORVANE_LATIN_FONT_FILE}));
    text.setFontSize(16);
    text.setText(Paragraph());
    engine::VertexStream stream;
    text.Rebuild(stream);  // glyphs rendered once
    for (auto _ : state) {
        // Marks the mesh as out of date before each rebuild, so that every iteration asks for the
        // vertices again rather than for an unchanged text.
        text.SetVerticesDirty();
        text.Rebuild(stream);
        benchmark::DoNotOptimize(stream.vertices().data());
    }
    state.counters["vertices"] = stream.currentVertCount();
}

// The same paragraph with FreeType alone: advances and kerning of every character, lines broken at the
// last space that fits. No vertices, no atlas.
void TextFreeTypeOnly(benchmark::State& state) {
    // The library, the face and its size are set up before the timed loop, so only the
    // per-character work is measured. A pixel width of 0 tells FreeType to use the height, 16, for
    // both.
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, ORVANE_LATIN_FONT_FILE, 0, &face);
    FT_Set_Pixel_Sizes(face, 0, 16);
    const std::string text = Paragraph();
    for (auto _ : state) {
        // Widths are in FreeType's 26.6 fixed point, 64 units to a pixel, so the 600-pixel line is
        // 38,400 units. x is the pen position in the current line, and lineStart the position just
        // after its last space.
        long x = 0, lineStart = 0, lines = 1;
        FT_UInt previous = 0;
        for (unsigned char c : text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            // Glyph index 0 means there is no glyph, so kerning is skipped for the first character
            // and after a character that the font lacks.
            if (previous) {
                FT_Vector kerning;
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
                x += kerning.x;
            }
            FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
            x += face->glyph->advance.x;
            if (c == ' ') lineStart = x;
            if (x > 600 * 64) {
                // The word that ran over moves to the next line and keeps the width it already
                // has: with x at 38,500 and the last space ending at 38,000, the new line starts
                // with x at 500.
                x -= lineStart;
                ++lines;
            }
            previous = glyph;
        }
        benchmark::DoNotOptimize(lines);
    }
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// A canvas of 1,000 images whose sprites come from one 2×2 atlas.
struct ImageWall {
    // Declared first, so the engine exists before the constructor body creates scene objects and
    // is destroyed after the list of plain pointers, which owns none of the images.
    engine::Engine engine{bench::UIScreenSettings()};
    std::vector<engine::Image*> images;

    ImageWall() {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas);
        auto atlas = std::make_shared<engine::Texture2D>(64, 64);
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (int i = 0; i < 4; ++i) {
            engine::Sprite::Settings settings;
            // i % 2 picks the column and i / 2 the row: sprites 0 to 3 start at (0, 0), (32, 0),
            // (0, 32) and (32, 32), which covers the 64×64 atlas.
            settings.rect = {32.0f * (i % 2), 32.0f * (i / 2), 32, 32};
            sprites.push_back(engine::Sprite::Create(atlas, {64, 64}, settings));
        }
        for (int i = 0; i < 1000; ++i) {
            engine::SceneObject* object = engine::SceneObject::Create("Cell");
            engine::UIRect& rect = engine::RectOf(*object);
            rect.SetParent(&canvas->transform(), false);
            rect.SetAnchors({0, 0}, {0, 0});
            rect.setSizeDelta({16, 16});
            // Forty columns 16 units apart span 640 and 25 rows 14 apart span 350. Image 85 is in
            // column 5 of row 2, at (80, 28). Cells are 16 tall, so neighbouring rows overlap by 2
            // units.
            rect.setAnchoredPosition({static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 14});
            engine::Image& image = *object->AddComponent<engine::Image>();
            image.setSprite(sprites[static_cast<std::size_t>(i % 4)]);
            images.push_back(&image);
        }
        // The first update of the new canvas happens here, outside the timed loops of the
        // benchmarks that build a wall.
        renderer().Update();
    }
    engine::CanvasRenderer& renderer() { return engine::CanvasRenderer::Of(engine); }
};

void CanvasOneImageChanges(benchmark::State& state) {
    ImageWall wall;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Walks the wall one image per frame: frame 1 takes image 1, frame 999 image 999 and frame
        // 1,000 image 0.
        wall.images[static_cast<std::size_t>(frame % 1000)]->setColor(
            engine::Color(1, static_cast<float>(frame % 2), 1, 1));
        wall.renderer().Update();
    }
    state.counters["meshes/frame"] = wall.renderer().statistics().meshesFilled;
    // Drawing comes after the timed loop, so it adds nothing to the measured time. Without a
    // render device the drawCalls counter is left out.
    if (engine::RenderDevice* device = engine::RenderDevice::CurrentOrNull()) {
        wall.renderer().Render(*device, device->ScreenTarget());
        state.counters["drawCalls"] = wall.renderer().statistics().drawCalls;
    }
}

void CanvasAllImagesChange(benchmark::State& state) {
    ImageWall wall;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Every image gets the same colour, whose green flips between 1 and 0 from one frame to
        // the next, so each frame's colour differs from the one before.
        for (engine::Image* image : wall.images)
            image->setColor(engine::Color(1, frame % 2, 1, 1));
        wall.renderer().Update();
    }
}

void CanvasIdle(benchmark::State& state) {
    ImageWall wall;
    wall.renderer().Update();
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // The count is read right before and after the update, so allocations made elsewhere in
        // the loop are left out.
        const std::uint64_t before = bench::AllocationCount();
        wall.renderer().Update();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(TextRebuildMesh)->Name("Text/rebuildMesh1000");
BENCHMARK(TextFreeTypeOnly)->Name("Text/freeTypeLayout1000");
BENCHMARK(CanvasOneImageChanges)->Name("Canvas/oneOf1000Changes");
BENCHMARK(CanvasAllImagesChange)->Name("Canvas/all1000Change");
BENCHMARK(CanvasIdle)->Name("Canvas/idle1000");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios are looked up by the names given to the benchmarks at registration, so renaming
    // one means changing it here as well.
    reporter.PrintTimeRatios({{"Text/rebuildMesh1000", "Text/freeTypeLayout1000"},
                              {"Canvas/oneOf1000Changes", "Canvas/all1000Change"},
                              {"Canvas/idle1000", "Canvas/oneOf1000Changes"}});
    benchmark::Shutdown();
    return 0;
}
