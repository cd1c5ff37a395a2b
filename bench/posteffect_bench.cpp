// The camera's whole effect chain (bloom, blur, motion, grayscale, depth of field, FXAA) at 1280x720,
// against the floor of as many plain full-screen copies as the chain draws passes, in the same run. Both
// wait for the GPU inside the timed part: the drawing is the cost here. Also counts the textures the
// device makes once the chain is warm, which must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/post_effect_scene.h"
#include "bench/ratio_reporter.h"
#include "engine/render/device.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/render_texture_format.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Scene {
    bench::PostEffectScene scene{kWidth, kHeight};
    std::uint64_t passesPerFrame = 0;
    std::uint64_t texturesAfterWarmUp = 0;

    Scene() {
        for (int i = 0; i < 5; ++i) {
            const float bright = 0.5f + i;
            bench::PostEffectScene::AddUnlitBox({-2.0f + i, 0.3f * i, 2.0f * i}, {1.0f, 1.0f, 1.0f},
                                                engine::Color(bright, bright * 0.8f, 0.5f, 1.0f));
        }
        auto profile = std::make_shared<PostEffect::PostEffectProfile>();
        profile->m_bloom.m_Enabled = profile->m_blur.m_Enabled = profile->m_motion.m_Enabled = true;
        profile->m_gray.m_Enabled = profile->m_dof.m_Enabled = profile->m_fxaa.m_Enabled = true;
        scene.AddEffectCamera(profile, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, true, false);
        texturesAfterWarmUp = scene.TexturesMadeAfterWarmUp(2);
        // The statistics of the last frame run.
        const engine::DeviceStatistics& statistics = engine::RenderDevice::Current().statistics();
        passesPerFrame = statistics.drawCalls + statistics.blits;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_SixEffectChain(benchmark::State& state) {
    Scene& scene = TheScene();
    engine::RenderDevice& device = engine::RenderDevice::Current();
    for (auto _ : state) {
        scene.scene.engine().RunFrame();
        device.Finish();
    }
    state.counters["passes_per_frame"] = static_cast<double>(scene.passesPerFrame);
    state.counters["textures_made_after_frame_2"] = static_cast<double>(scene.texturesAfterWarmUp);
}

// The floor: full-screen copies drawn through the engine's copy shader between two textures of the chain's
// own format, one per pass the chain draws.
void BM_CopyBlitFloor(benchmark::State& state) {
    Scene& scene = TheScene();
    const engine::RenderTextureFormat format =
        engine::GraphicsCapabilities::Current().SupportsRenderTarget(engine::RenderTextureFormat::ARGBHalf)
            ? engine::RenderTextureFormat::ARGBHalf
            : engine::RenderTextureFormat::ARGB32;
    scene.scene.RunCopyBlits(state, scene.passesPerFrame, format);
}

BENCHMARK(BM_SixEffectChain)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CopyBlitFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double chain = reporter.time("BM_SixEffectChain"), floor = reporter.time("BM_CopyBlitFloor");
    if (chain > 0 && floor > 0) {
        std::printf(
            "six effects at %dx%d: %.2f ms a frame; %llu plain copies: %.2f ms; %.2fx (goal: at most 3x)\n",
            kWidth, kHeight, chain, static_cast<unsigned long long>(TheScene().passesPerFrame), floor,
            chain / floor);
        std::printf("textures made by the device over 100 frames after the second: %llu (goal: 0)\n",
                    static_cast<unsigned long long>(TheScene().texturesAfterWarmUp));
    }
    benchmark::Shutdown();
    return 0;
}
