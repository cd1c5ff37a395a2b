// Ambient occlusion at 1280x720 (depth capture, occlusion, two blurs, composite) against one full-screen
// copy blit in the same run: the frame with occlusion minus the same frame without it, as a ratio to the
// copy. Both wait for the GPU inside the timed part. Also counts the textures the device makes once the
// scene is warm, which must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/post_effect_profile.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Scene {
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<PostEffect::PostEffectProfile> profile;
    PostEffect::PostEffectBehaviour* driver = nullptr;
    std::uint64_t texturesAfterWarmUp = 0;

    Scene() {
        PostEffect::RegisterPostEffectTypes();
        engine::LaunchSettings settings;
        settings.fixedFrameRate = 60;
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        settings.resourcesFolder = ORVANE_SOURCE_DIR "/package/resources";
        engine = std::make_unique<engine::Engine>(settings);
        auto addSolid = [](engine::Vector3 position, engine::Vector3 scale) {
            engine::SceneObject* box = engine::SceneObject::Create("Box");
            box->transform().setPosition(position);
            box->transform().setLocalScale(scale);
            auto* renderer = box->AddComponent<engine::MeshRenderer>();
            renderer->setMesh(engine::PrimitiveMeshes::Cube());
            auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
            material->SetColor("_Color", engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
            renderer->setSharedMaterial(material);
        };
        addSolid({0.0f, 0.0f, 0.0f}, {12.0f, 0.1f, 12.0f});
        for (int i = 0; i < 5; ++i)
            addSolid({-2.0f + i, 0.55f, 0.5f * i}, {0.8f, 1.0f, 0.8f});
        profile = std::make_shared<PostEffect::PostEffectProfile>();
        profile->m_ao.m_Enabled = true;
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        object->SetActive(false);
        object->transform().setPosition({0.0f, 2.6f, -3.2f});
        object->transform().setEulerAngles({35.0f, 0.0f, 0.0f});
        object->AddComponent<engine::Camera>();
        driver = object->AddComponent<PostEffect::PostEffectBehaviour>();
        driver->profileArr = {profile};
        driver->depth = true;
        object->SetActive(true);

        engine::RenderDevice& device = engine::RenderDevice::Current();
        engine->RunFrames(3);
        const std::uint64_t before = device.statistics().textureCreations;
        engine->RunFrames(100);
        texturesAfterWarmUp = device.statistics().textureCreations - before;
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
    scene.engine->RunFrames(3);
    for (auto _ : state) {
        scene.engine->RunFrame();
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
    TheScene();
    engine::RenderDevice& device = engine::RenderDevice::Current();
    auto a = std::make_shared<engine::RenderTexture>(kWidth, kHeight, 0);
    auto b = std::make_shared<engine::RenderTexture>(kWidth, kHeight, 0);
    engine::Material copy(engine::Shader::Find("Hidden/Orvane/BlitCopy"));
    bool flip = false;
    for (auto _ : state) {
        engine::Graphics::Blit((flip ? b : a)->target(), (flip ? a : b)->target(), &copy, 0);
        flip = !flip;
        device.Finish();
    }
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
