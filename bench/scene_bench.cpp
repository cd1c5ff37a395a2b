// Crowds of baked units: what their animators cost per frame, and what drawing them costs against as many
// static renderers of the same mesh with the ordinary lit shader, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/resources/text_asset.h"
#include "scene/procedural_unit.h"
#include "scene/vertex_animation_asset.h"

namespace {

using Orvane::Tools::Model::MotionState;
using Orvane::Tools::Model::VertexAnimationAsset;

// Builds a crowd of 10,000 units and times whole engine frames, with the units either animated or
// static and either drawn or not. One shared routine runs all four combinations, so each pair
// differs only in what its units carry. Without drawing there is no camera and no material, which
// leaves the per-frame cost of the components. With drawing, each frame ends in a small pixel
// read-back, so the time includes the GPU's work. The main function subtracts the static tick from
// the animated one to isolate the animators.
constexpr int kUnits = 10000;

engine::LaunchSettings Settings() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    settings.screenWidth = 320;
    settings.screenHeight = 180;
    return settings;
}

// Registers a shader from the source tree, using the file name as its source label. Materials find
// it later by the name declared inside the text, not by this file name.
void AddPackagedShader(const char* file) {
    std::ifstream in(std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders" / file);
    std::stringstream text;
    text << in.rdbuf();
    engine::Shader::Add(engine::Shader::FromSource(text.str(), file));
}

// Bakes the figure in memory and wraps the encoded frames as a text asset, so no baked file has to
// exist on disk. Both kinds of crowd take their mesh from the result.
std::shared_ptr<VertexAnimationAsset> BakedFigure() {
    const auto baker = Orvane::Tools::Model::ProceduralUnit::Bake();
    auto asset = std::make_shared<VertexAnimationAsset>();
    asset->frames = std::make_shared<engine::TextAsset>("figure_frames", baker.bake().Encode());
    asset->clips = baker.clips();
    return asset;
}

// A grid the camera sees whole, every unit in view.
engine::Vector3 GridPlace(int i) {
    // With 125 columns, 10,000 units fill 80 rows: x runs from -50 to 49.2 and y from -24 to 23.4.
    // Unit 130 is column 5, row 1, at (-46, -23.4).
    return {static_cast<float>(i % 125) * 0.8f - 50.0f, static_cast<float>(i / 125) * 0.6f - 24.0f, 0.0f};
}

struct Crowd {
    explicit Crowd(bool animated, bool draw) : engine(Settings()), asset(BakedFigure()) {
        std::shared_ptr<engine::Material> material;
        if (draw) {
            // Both shaders are added whichever crowd is built, and before any material is made,
            // because the lit one is looked up by name just below.
            AddPackagedShader("vertex_animation.shader");
            AddPackagedShader("lit.shader");
            material = animated ? asset->CreateMaterial()
                                : std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
            auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
            camera->transform().setPosition({0, 0, -80});
        }
        const MotionState motions[] = {MotionState::idle, MotionState::move, MotionState::attack,
                                       MotionState::win};
        for (int i = 0; i < kUnits; ++i) {
            engine::SceneObject* unit = engine::SceneObject::Create("Unit");
            unit->transform().setPosition(GridPlace(i));
            if (animated) {
                // Motions repeat every 4 units and speeds (0.5, 1.0, 1.5) every 3, so the mix
                // repeats only every 12. Unit 5 gets the move motion at speed 1.5. This keeps the
                // crowd from animating in step.
                asset->AddUnitComponents(*unit, material, motions[i % 4]).Speed = 0.5f + (i % 3) * 0.5f;
            } else {
                auto* renderer = unit->AddComponent<engine::MeshRenderer>();
                renderer->setMesh(asset->mesh());
                renderer->setSharedMaterial(material);
            }
        }
        engine.RunFrames(2);  // starts every component and fills every pool
    }

    // One frame, waited for to the end of its drawing.
    void Frame(bool draw) {
        engine.RunFrame();
        if (draw) {
            engine::RenderDevice& device = engine::RenderDevice::Current();
            // Reading back even one pixel makes the caller wait until the GPU has finished the
            // frame. The wait falls inside the timed loop, and anything it allocates is counted
            // too.
            benchmark::DoNotOptimize(device.ReadPixels(device.ScreenTarget(), {0, 0, 1, 1}));
        }
    }

    // Members are built in declaration order and destroyed in reverse, so the engine exists before
    // the figure is baked and outlives the asset. Keep it declared first.
    engine::Engine engine;
    std::shared_ptr<VertexAnimationAsset> asset;
};

void Run(benchmark::State& state, bool animated, bool draw) {
    // Construction stays outside the timed loop, and its two warm-up frames keep first-frame work
    // out of the results. The crowd and its engine are gone before the next benchmark builds its
    // own.
    Crowd crowd(animated, draw);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        crowd.Frame(draw);
        allocations += bench::AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
    // A rate is count over time, and inverting it gives seconds per unit, so a 2 ms frame shows as
    // 2 ms / 10,000 = 200 ns.
    state.counters["ns_per_unit"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kUnits,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Frames without a camera: the animators' ticks, against objects that only carry a renderer.
void AnimatorsTick(benchmark::State& state) {
    Run(state, true, false);
}
void StaticRenderersTick(benchmark::State& state) {
    Run(state, false, false);
}
// Frames drawn by a camera: baked units with one shared material, against static lit renderers.
void AnimatedUnitsDraw(benchmark::State& state) {
    Run(state, true, true);
}
void StaticUnitsDraw(benchmark::State& state) {
    Run(state, false, true);
}

// The main function's nanosecond figure relies on both tick benchmarks reporting in microseconds,
// so change the units and that conversion together.
BENCHMARK(AnimatorsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticRenderersTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimatedUnitsDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(StaticUnitsDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios(
        {{"AnimatorsTick", "StaticRenderersTick"}, {"AnimatedUnitsDraw", "StaticUnitsDraw"}});
    const double tick = reporter.time("AnimatorsTick") - reporter.time("StaticRenderersTick");
    // Noise can make the difference zero or negative, and then nothing is printed. Otherwise 500
    // us against 100 us leaves 400 us, or 400 * 1000 / 10,000 = 40 ns per animator.
    if (tick > 0)
        std::printf("the animators alone: %.1f ns per animator per frame\n", tick * 1000.0 / kUnits);
    benchmark::Shutdown();
    return 0;
}
