// Tweeners: a frame of 1,000 running position tweeners (ping-pong, eased, so none ever finishes), per
// tweener, beside the same easing and placement done by one plain loop over the same transforms, and beside
// a frame of 1,000 objects whose components do nothing, which is what the engine's frame costs them anyway.
// Allocations per frame are counted after warm-up.
#include <cstdint>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "ui/tween_position.h"

namespace {

constexpr int kTweeners = 1000;

engine::LaunchSettings Settings() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    return settings;
}

void ReportPerTweener(benchmark::State& state, std::uint64_t allocations) {
    state.counters["per_tweener"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweeners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void RunningTweeners(benchmark::State& state) {
    engine::Engine engine(Settings());
    for (int i = 0; i < kTweeners; ++i) {
        auto* tween = engine::SceneObject::Create("Tweened")->AddComponent<orvane::TweenPosition>();
        tween->from = engine::Vector3(0, 0, 0);
        tween->to = engine::Vector3(100, static_cast<float>(i), 0);
        tween->duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
        tween->method = static_cast<orvane::UITweener::Method>(i % 6);
        tween->style = orvane::UITweener::Style::PingPong;
    }
    engine.RunFrames(10);  // started, and any first-use allocation made
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame();
    ReportPerTweener(state, bench::AllocationCount() - before);
}

// The floor: the same eased factors and positions written by one loop, without components or a frame.
void PlainLoop(benchmark::State& state) {
    engine::Engine engine(Settings());
    std::vector<engine::Transform*> transforms;
    std::vector<float> factors(kTweeners, 0.0f);
    for (int i = 0; i < kTweeners; ++i)
        transforms.push_back(&engine::SceneObject::Create("Moved")->transform());
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < kTweeners; ++i) {
            float& factor = factors[static_cast<std::size_t>(i)];
            factor += 1.0f / 60.0f;
            if (factor > 1.0f) factor -= 1.0f;
            const float eased =
                orvane::UITweener::Ease(static_cast<orvane::UITweener::Method>(i % 6), false, factor);
            transforms[static_cast<std::size_t>(i)]->setLocalPosition(
                engine::Vector3(0, 0, 0) * (1.0f - eased) +
                engine::Vector3(100, static_cast<float>(i), 0) * eased);
        }
        benchmark::ClobberMemory();
    }
    ReportPerTweener(state, bench::AllocationCount() - before);
}

// What a frame costs 1,000 components that do nothing: the engine's share of the tweeners' time.
class Idle : public engine::Component {
  protected:
    void OnFrame() override { benchmark::ClobberMemory(); }
};

void IdleComponents(benchmark::State& state) {
    engine::Engine engine(Settings());
    for (int i = 0; i < kTweeners; ++i)
        engine::SceneObject::Create("Idle")->AddComponent<Idle>();
    engine.RunFrames(10);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame();
    ReportPerTweener(state, bench::AllocationCount() - before);
}

}  // namespace

BENCHMARK(RunningTweeners)->Name("Tweeners/running1000");
BENCHMARK(PlainLoop)->Name("Tweeners/plainLoop1000");
BENCHMARK(IdleComponents)->Name("Tweeners/idleComponents1000");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios({{"Tweeners/running1000", "Tweeners/plainLoop1000"},
                              {"Tweeners/running1000", "Tweeners/idleComponents1000"}});
    benchmark::Shutdown();
    return 0;
}
