// Widget costs: rebuilding a 200-point line chart's mesh (smoothed, with joints and fill) beside the same
// points joined by straight quads; a battle showing 1,000 floating combat numbers a second, per frame in
// steady state, with its heap allocations and glyph pool hits, beside the same frames with no numbers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/resources/package.h"
#include "engine/ui/image.h"
#include "engine/ui/vertex_stream.h"
#include "ui/hud_art_config.h"
#include "ui/hud_floating_numbers.h"
#include "ui/ui_line_chart.h"
#include "ui/ui_types.h"

namespace {

// Measures two widgets in an engine running at a fixed 60 frames a second: the mesh rebuild of a
// line chart, and frames in which floating numbers appear at a steady rate. Both follow the same
// scheme: build the scene, warm it up until its storage has grown, take the allocation count as a
// baseline, then run the timed loop. The counters therefore describe steady state and leave out
// set-up. The main function prints each costly case against its cheaper partner.
engine::LaunchSettings Settings() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    settings.resourcesFolder = std::string(ORVANE_SOURCE_DIR) + "/package/resources";
    return settings;
}

void ChartRebuild(benchmark::State& state, int density, bool fill) {
    engine::Engine engine(Settings());
    engine::SceneObject* object = engine::SceneObject::Create("Chart");
    engine::Image& image = *object->AddComponent<engine::Image>();
    auto& chart = *object->AddComponent<orvane::CUILineChart>();
    std::vector<float> values(200);
    // A sine wave between 10 and 90, about 21 points to a period, so the chart has curves to
    // smooth.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 50.0f + 40.0f * std::sin(static_cast<float>(i) * 0.3f);
    chart.Init(4.0f, 1.5f, density);
    chart.fillAreaColor = fill;
    chart.SetData(values);
    engine::VertexStream stream;
    image.Rebuild(stream);  // storage reaches its size once
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Marks the mesh as stale before each rebuild, as a change to the chart would.
        image.SetVerticesDirty();
        image.Rebuild(stream);
        benchmark::DoNotOptimize(stream.vertices().data());
    }
    state.counters["vertices"] = stream.currentVertCount();
    // kAvgIterations divides by the iteration count when reporting: 500 allocations in 100
    // rebuilds show as 5.
    state.counters["allocs/rebuild"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void ChartSmoothed(benchmark::State& state) {
    ChartRebuild(state, 10, true);
}
void ChartStraight(benchmark::State& state) {
    ChartRebuild(state, 1, false);
}

constexpr int kNumbersPerSecond = 1000;
constexpr int kFramesPerSecond = 60;
constexpr std::string_view kKinds[] = {"hurt", "crit", "addhp", "skillhurt", "normal", "buffhurt"};

// One frame of a battle: the numbers due this frame (1,000 a second, spread evenly), then the frame.
struct Battle {
    // Declared first, so it is constructed before the constructor body creates scene objects.
    engine::Engine engine{Settings()};
    // Points to a component of the scene and does not own it. Null means that Step shows no
    // numbers.
    orvane::HudFloatingNumbers* numbers = nullptr;
    long frame = 0;
    long shown = 0;

    explicit Battle(bool showNumbers) {
        orvane::RegisterUITypes();
        auto* units = engine::SceneObject::Create("Numbers");
        numbers = units->AddComponent<orvane::HudFloatingNumbers>();
        numbers->Init(engine::Package::Load<orvane::HudArtConfig>("fonts/hud_art"));
        // The component was created and initialised all the same, so both benchmarks run the same
        // scene and differ just in the Show calls.
        if (!showNumbers) numbers = nullptr;
    }
    void Step() {
        ++frame;
        // The total due so far, computed from the frame number with the multiplication first, so
        // rounding does not build up. Frames 1, 2 and 3 give 16, 33 and 50, which means 16, 17 and
        // 17 new numbers, and frame 60 gives exactly 1000.
        const long due = frame * kNumbersPerSecond / kFramesPerSecond;
        for (; numbers && shown < due; ++shown) {
            // Spreads the numbers over 40 columns from -20 to 19. Both 40 and the six kinds divide
            // 3,000, so column, value and kind repeat together.
            const float x = static_cast<float>(shown % 40) - 20.0f;
            // The battle repeats every 3,000 numbers (3 s), so the warm-up sees its busiest moment.
            const auto value = static_cast<std::int64_t>((shown % 3000) * 7919 % 100000);
            numbers->Show(engine::Vector3(x, 1.0f, static_cast<float>(shown % 7)), value,
                          kKinds[static_cast<std::size_t>(shown) % std::size(kKinds)]);
        }
        // Keeps the count in step with the schedule when nothing is shown, so numbers/frame reads
        // about 16.7 in both benchmarks.
        if (!numbers) shown = due;
        engine.RunFrame();
    }
};

void FloatingNumbers(benchmark::State& state, bool showNumbers) {
    Battle battle(showNumbers);
    // Two rounds of the battle's pattern: every pool and the label pool grow to their peak.
    for (int i = 0; i < 6 * kFramesPerSecond; ++i)
        battle.Step();
    // The baselines are taken after 360 warm-up frames, by which time 6,000 numbers have been due,
    // so the growth of that phase is not counted.
    const std::uint64_t before = bench::AllocationCount();
    const auto* pool = battle.numbers ? battle.numbers->glyphPool() : nullptr;
    const std::size_t hitsBefore = pool ? pool->reusedCount() : 0,
                      grownBefore = pool ? pool->grownCount() : 0;
    const long shownBefore = battle.shown;
    for (auto _ : state)
        battle.Step();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["numbers/frame"] = benchmark::Counter(static_cast<double>(battle.shown - shownBefore),
                                                         benchmark::Counter::kAvgIterations);
    if (pool) {
        state.counters["pool hits/frame"] = benchmark::Counter(
            static_cast<double>(pool->reusedCount() - hitsBefore), benchmark::Counter::kAvgIterations);
        // A total for the whole timed loop, not a rate per frame; 0 means the warm-up had already
        // grown the pool to its peak.
        state.counters["glyphs grown"] = static_cast<double>(pool->grownCount() - grownBefore);
        // Read once after the loop, so it is the count at the last frame and not an average.
        state.counters["labels alive"] = battle.numbers->activeCount();
    }
}

void FloatingNumbersShown(benchmark::State& state) {
    FloatingNumbers(state, true);
}
void FloatingNumbersNone(benchmark::State& state) {
    FloatingNumbers(state, false);
}

}  // namespace

BENCHMARK(ChartSmoothed)->Name("LineChart/rebuild200Smoothed")->Unit(benchmark::kMicrosecond);
BENCHMARK(ChartStraight)->Name("LineChart/rebuild200Straight")->Unit(benchmark::kMicrosecond);
BENCHMARK(FloatingNumbersShown)->Name("FloatingNumbers/1000PerSecond")->Unit(benchmark::kMicrosecond);
BENCHMARK(FloatingNumbersNone)->Name("FloatingNumbers/emptyFrame")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match those registered above. The first of each pair is the case under study,
    // the second its reference.
    reporter.PrintTimeRatios({{"LineChart/rebuild200Smoothed", "LineChart/rebuild200Straight"},
                              {"FloatingNumbers/1000PerSecond", "FloatingNumbers/emptyFrame"}});
    benchmark::Shutdown();
    return 0;
}
