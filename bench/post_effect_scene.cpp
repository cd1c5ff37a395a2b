/*
 * Builds a small rendered scene and takes two measurements on it: how many textures the device
 * creates once frames are running steadily, and how long plain full-screen copies take. The
 * constructor starts the engine; callers then add boxes and a camera, and run the warm-up count
 * before timing frames. The copies use the same device and screen size, so their time can be set
 * against that of a frame.
 */
#include "bench/post_effect_scene.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace bench {

PostEffectScene::PostEffectScene(int width, int height) : width_(width), height_(height) {
    PostEffect::RegisterPostEffectTypes();
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    settings.screenWidth = width;
    settings.screenHeight = height;
    // The two literals are joined by the compiler, so ORVANE_SOURCE_DIR must be defined as a
    // string literal.
    settings.resourcesFolder = ORVANE_SOURCE_DIR "/package/resources";
    engine_ = std::make_unique<engine::Engine>(settings);
}

void PostEffectScene::AddUnlitBox(engine::Vector3 position, engine::Vector3 scale, engine::Color color) {
    engine::SceneObject* box = engine::SceneObject::Create("Box");
    box->transform().setPosition(position);
    box->transform().setLocalScale(scale);
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    renderer->setMesh(engine::PrimitiveMeshes::Cube());
    // Each box gets a material of its own, so setting its colour leaves the other boxes unchanged.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
    material->SetColor("_Color", color);
    renderer->setSharedMaterial(std::move(material));
}

PostEffect::PostEffectBehaviour& PostEffectScene::AddEffectCamera(
    std::shared_ptr<PostEffect::PostEffectProfile> profile, engine::Vector3 position, engine::Vector3 euler,
    bool allowHDR, bool depth) {
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    // Switched off before the components are added, so the driver doesn't become active with no
    // profile and the wrong depth setting.
    object->SetActive(false);
    object->transform().setPosition(position);
    object->transform().setEulerAngles(euler);
    object->AddComponent<engine::Camera>()->setAllowHDR(allowHDR);
    auto* driver = object->AddComponent<PostEffect::PostEffectBehaviour>();
    driver->profileArr = {std::move(profile)};
    driver->depth = depth;
    object->SetActive(true);
    return *driver;
}

std::uint64_t PostEffectScene::TexturesMadeAfterWarmUp(int warmUp, int frames) {
    engine::RenderDevice& device = engine::RenderDevice::Current();
    engine_->RunFrames(warmUp);
    // Kept as a number after the warm-up, so textures made while warming up cancel out: 12 before
    // and 12 after gives 0.
    const std::uint64_t before = device.statistics().textureCreations;
    engine_->RunFrames(frames);
    return device.statistics().textureCreations - before;
}

void PostEffectScene::RunCopyBlits(benchmark::State& state, std::uint64_t copies,
                                   engine::RenderTextureFormat format) {
    engine::RenderDevice& device = engine::RenderDevice::Current();
    auto a = std::make_shared<engine::RenderTexture>(width_, height_, 0, format);
    auto b = std::make_shared<engine::RenderTexture>(width_, height_, 0, format);
    engine::Material copy(engine::Shader::Find("Hidden/Orvane/BlitCopy"));
    // Lives outside the loop, so the direction keeps alternating across iterations. With three
    // copies the first iteration goes a to b, b to a, a to b, and the next starts with b to a; no
    // copy reads the texture it writes.
    bool flip = false;
    for (auto _ : state) {
        for (std::uint64_t i = 0; i < copies; ++i) {
            engine::Graphics::Blit((flip ? b : a)->target(), (flip ? a : b)->target(), &copy, 0);
            flip = !flip;
        }
        // Drawing is only queued for the GPU, so without this wait the loop would mostly time the
        // submission of commands.
        device.Finish();
    }
}

}  // namespace bench
