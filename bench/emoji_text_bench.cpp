// Emoji text costs: rebuilding the mesh of a chat line of about 200 characters with twelve emoji codes and
// two links, beside a plain text laying out the same placeholder string; and marking it dirty, which
// recomputes its links. Allocations per rebuild are counted: the scratch lists and builders are reused.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/assets/bundle.h"
#include "engine/assets/zip_writer.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "ui/emoji_text.h"

namespace {

// Measures how long emoji text takes to rebuild its mesh, against plain text laying out the same
// placeholder string, and how long marking it dirty takes. The emoji table and atlas are generated
// here, packed into a bundle and loaded into state shared by all emoji texts, so the benchmark
// that loads them also unloads them. A small screen supplies a canvas and gives both kinds of text
// the same rectangle and font size, which keeps the two rebuilds comparable.
std::string ChatLine() {
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += "队长 ready [1] go [" + std::to_string(10 + i) + "] now ";
    text += "<a href=1207>商店 shop</a> and <a href=88>[3] rewards</a> today";
    return text;
}

std::string Table() {
    std::string table = "index\tcode\tname\tx\ty\tsize\n";
    for (int i = 1; i < 64; ++i)
        table += std::to_string(i) + "\t[" + std::to_string(i) + "]\t-\t" + std::to_string((i % 8) / 8.0) +
                 "\t" + std::to_string((i / 8) / 8.0) + "\t0.125\n";
    return table;
}

std::shared_ptr<engine::Bundle> EmojiBundle() {
    // 8 x 8 pixels with 4 channels need exactly 256 bytes.
    const auto png = engine::EncodePng(engine::PixelImage{8, 8, 4, std::vector<uint8_t>(256, 200)});
    const std::string table = Table();
    const std::string material = R"({"shader": "Orvane/Emoji", "textures": {"_EmojiTex": "emoji/atlas"}})";
    engine::ZipWriter zip;
    zip.Add("emoji/emoji.txt", {table.begin(), table.end()});
    zip.Add("emoji/emoji.material.json", {material.begin(), material.end()});
    zip.Add("emoji/atlas.png", png);
    // The process id keeps two runs at the same time from writing to one file.
    const std::string path = "/tmp/orvane-emoji-bench-" + std::to_string(::getpid());
    zip.Write(path);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file can go before the bundle is made from them.
    std::remove(path.c_str());
    return engine::Bundle::LoadFromMemory(std::move(bytes), "emoji");
}

struct Screen {
    // Declared before canvas and so constructed first; the scene objects made in the constructor
    // body need a running engine.
    engine::Engine engine;
    engine::SceneObject* canvas;

    Screen() : engine(Settings()) {
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas);
    }
    // Static, because the constructor calls it to initialise the engine member before the screen
    // is complete.
    static engine::LaunchSettings Settings() {
        engine::LaunchSettings settings;
        settings.fixedFrameRate = 60;
        settings.screenWidth = 640;
        settings.screenHeight = 360;
        settings.UsePackageFolder(ORVANE_SOURCE_DIR "/package");
        return settings;
    }
    // Creates a text of type T under the canvas. The reference points to a component of the scene
    // and must not outlive the screen.
    template <class T>
    T& Add() {
        engine::SceneObject* object = engine::SceneObject::Create("Line");
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&canvas->transform(), false);
        // The rectangle fits inside the 640 by 360 screen.
        rect.setSizeDelta({600, 200});
        T& text = *object->AddComponent<T>();
        text.setFontSize(16);
        return text;
    }
};

template <class T>
void Rebuild(benchmark::State& state, T& text) {
    engine::VertexStream stream;
    text.Rebuild(stream);  // glyphs rendered and the table read once
    std::uint64_t allocations = 0, builds = 0;
    for (auto _ : state) {
        // Counted around the rebuild alone, so the benchmark's own bookkeeping stays out of the
        // figure.
        const std::uint64_t before = bench::AllocationCount();
        text.Rebuild(stream);
        allocations += bench::AllocationCount() - before;
        ++builds;
        benchmark::DoNotOptimize(stream.vertices().data());
    }
    state.counters["vertices"] = stream.currentVertCount();
    state.counters["allocs/build"] = static_cast<double>(allocations) / static_cast<double>(builds);
}

void EmojiTextRebuild(benchmark::State& state) {
    Screen screen;
    // Clears the shared table first, so the load starts from the same state each time the library
    // calls this function.
    orvane::EmojiText::UnloadEmoji();
    orvane::EmojiText::LoadEmojiAB(EmojiBundle());
    auto& text = screen.Add<orvane::EmojiText>();
    text.setText(ChatLine());
    Rebuild(state, text);
    // Leaves no table behind for the benchmarks that follow.
    orvane::EmojiText::UnloadEmoji();
}

// The plain text of the same glyphs: the placeholder string, links already reduced to their labels.
void PlainTextRebuild(benchmark::State& state) {
    Screen screen;
    // Converts the chat line to its placeholder string and is not rebuilt itself; the timed loop
    // works on the plain text alone.
    auto& probe = screen.Add<orvane::EmojiText>();
    probe.setText(ChatLine());
    auto& text = screen.Add<engine::Text>();
    text.setText(probe.emojiText());
    Rebuild(state, text);
}

void EmojiTextMarkDirty(benchmark::State& state) {
    Screen screen;
    auto& text = screen.Add<orvane::EmojiText>();
    text.setText(ChatLine());
    for (auto _ : state) {
        text.SetVerticesDirty();
        // Reads the link list after each marking, so the compiler must treat its storage as used.
        benchmark::DoNotOptimize(text.hrefInfos().data());
    }
}

}  // namespace

BENCHMARK(EmojiTextRebuild)->Name("EmojiText/rebuildChatLine");
BENCHMARK(PlainTextRebuild)->Name("Text/rebuildSamePlaceholders");
BENCHMARK(EmojiTextMarkDirty)->Name("EmojiText/markDirty");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Marking dirty has no partner to compare with, so it appears in the normal report but not
    // among the ratios.
    reporter.PrintTimeRatios({{"EmojiText/rebuildChatLine", "Text/rebuildSamePlaceholders"}});
    benchmark::Shutdown();
    return 0;
}
