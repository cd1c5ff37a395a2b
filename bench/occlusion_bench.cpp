// Ambient occlusion at 1280x720 (depth capture, occlusion, two blurs, composite) against one full-screen
// copy blit in the same run: the frame with occlusion minus the same frame without it, as a ratio to the
// copy. Both wait for the GPU inside the timed part. Also counts the textures the device makes once the
// scene is warm, which must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/post_effect_scene.h"
#include "bench/ratio_reporter.h"
#include "engine/render/device.h"
#include "engine/render/render_texture_format.h"
#include "posteffect/post.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Scene {
    bench::PostEffectScene scene{kWidth, kHeight};
    PostEffect::PostEffectBehaviour* driver = nullptr;
    std::uint64_t texturesAfterWarmUp = 0;

    Scene() {
        const engine::Color grey(0.8f, 0.8f, 0.8f, 1.0f);
        bench::PostEffectScene::AddUnlitBox({0.0f, 0.0f, 0.0f}, {12.0f, 0.1f, 12.0f}, grey);
        for (int i = 0; i < 5; ++i)
            bench::PostEffectScene::AddUnlitBox({-2.0f + i, 0.55f, 0.5f * i}, {0.8f, 1.0f, 0.8f}, grey);
        auto profile = std::make_shared<PostEffect::PostEffectProfile>();
        profile->m_ao.m_Enabled = true;
        driver = &scene.AddEffectCamera(profile, {0.0f, 2.6f, -3.2f}, {35.0f, 0.0f, 0.0f}, false, true);
        texturesAfterWarmUp = scene.TexturesMadeAfterWarmUp(3);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void RunFrames(benchmark::State& state, bool occlusion) {
    Scene& scene = TheScene();
    engine::RenderDevice& device = engine::RenderDevice::Current();
    scene.driver->ActivePost(PostEffect::Post::AO, occlusion);
    scene.scene.engine().RunFrames(3);
    for (auto _ : state) {
        scene.scene.engine().RunFrame();
        device.Finish();
    }
    scene.driver->ActivePost(PostEffect::Post::AO, true);
}

void BM_FrameWithOcclusion(benchmark::State& state) {
    RunFrames(state, true);
    state.counters["textures_made_after_frame_3"] = static_cast<double>(TheScene().texturesAfterWarmUp);
}

void BM_FrameWithoutOcclusion(benchmark::State& state) {
    RunFrames(state, false);
}

// One full-screen copy through the engine's copy shader between two 8-bit textures of the screen's size.
void BM_OneCopyBlit(benchmark::State& state) {
    TheScene().scene.RunCopyBlits(state, 1, engine::RenderTextureFormat::ARGB32);
}

BENCHMARK(BM_FrameWithOcclusion)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FrameWithoutOcclusion)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OneCopyBlit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double with = reporter.time("BM_FrameWithOcclusion");
    const double without = reporter.time("BM_FrameWithoutOcclusion");
    const double copy = reporter.time("BM_OneCopyBlit");
    if (with > 0 && without > 0 && copy > 0) {
        std::printf(
            "occlusion at %dx%d: %.2f ms a frame (%.2f ms more than without); one copy blit: %.3f ms; "
            "occlusion costs %.1fx a copy\n",
            kWidth, kHeight, with, with - without, copy, (with - without) / copy);
        std::printf("textures made by the device over 100 frames after the third: %llu (goal: 0)\n",
                    static_cast<unsigned long long>(TheScene().texturesAfterWarmUp));
    }
    benchmark::Shutdown();
    return 0;
}
