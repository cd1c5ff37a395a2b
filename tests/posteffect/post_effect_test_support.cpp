/*
 * Builds the small world the post-effect tests draw and measures the pictures that come out. The
 * engine has to be started first, then boxes and the camera with its driver are added, frames are
 * run and the screen is read back into an image. The fixture owns the engine, while its camera
 * pointer only refers into the engine's scene and goes stale when the engine is replaced. The
 * image helpers at the end work on pixels alone and need no engine.
 */
#include "tests/posteffect/post_effect_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "tests/support/engine_test_support.h"

namespace PostEffect::testing {

namespace {

void AddBox(engine::Vector3 position, engine::Vector3 scale, engine::Color color) {
    engine::SceneObject* object = engine::SceneObject::Create("Box");
    object->transform().setPosition(position);
    object->transform().setLocalScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->setMesh(engine::PrimitiveMeshes::Cube());
    // Each box gets a material of its own, so setting its colour leaves the other boxes alone.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
    material->SetColor("_Color", color);
    renderer->setSharedMaterial(std::move(material));
}

}  // namespace

// This runs before every test, so registering the types has to work when repeated in one process.
void PostEffectTest::SetUp() {
    RegisterPostEffectTypes();
}

// The camera pointer does not own its object, so it is cleared before the engine that holds the
// scene goes away.
void PostEffectTest::TearDown() {
    camera_ = nullptr;
    engine_.reset();
}

void PostEffectTest::StartEngine(const std::filesystem::path& resources, int framesPerSecond, int width,
                                 int height) {
    // The old engine goes first. Without this line the assignment below would build the new engine
    // while the old one still existed. The camera pointer is not valid again until AddDriver sets
    // it.
    engine_.reset();
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(framesPerSecond);
    settings.screenWidth = width;
    settings.screenHeight = height;
    settings.resourcesFolder = resources.empty()
                                   ? (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string()
                                   : resources.string();
    engine_ = std::make_unique<engine::Engine>(settings);
    engine::RenderDevice::Current();  // a clear error naming what is missing when the machine cannot draw
}

void PostEffectTest::BuildScene(float emitterBrightness) {
    // The camera looks along +Z from z = -5; a view 2 units high at z = 0.
    const float e = emitterBrightness;
    // With the default brightness of 4 the emitter is well above white, which is why AddDriver
    // allows HDR on the camera.
    AddBox({0.0f, 0.2f, 0.0f}, {0.3f, 0.3f, 0.3f}, engine::Color(e, e, e, 1.0f));          // the emitter
    // Centred at -1.2 and 1.2 wide, this panel runs from x = -1.8 to -0.6.
    AddBox({-1.2f, -0.6f, 1.0f}, {1.2f, 0.8f, 0.1f}, engine::Color(0.9f, 0.9f, 0.9f, 1));  // near panel, left
    // At z = 20 this panel is 25 units from the camera, inside the far plane of 50.
    AddBox({1.3f, -0.5f, 20.0f}, {6.0f, 5.0f, 0.1f}, engine::Color(0.2f, 0.6f, 0.3f, 1));  // far panel, right
}

PostEffectBehaviour& PostEffectTest::AddDriver(std::vector<std::shared_ptr<PostEffectProfile>> profiles) {
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    // The object stays inactive while it is put together. On an active object the driver would
    // start at once, find no profiles and switch itself off.
    object->SetActive(false);
    object->transform().setPosition({0.0f, 0.0f, -5.0f});
    camera_ = object->AddComponent<engine::Camera>();
    camera_->setBackgroundColor(engine::Color(0.05f, 0.05f, 0.15f, 1.0f));
    camera_->setFieldOfView(40.0f);
    camera_->setNearClipPlane(0.5f);
    camera_->setFarClipPlane(50.0f);
    camera_->setAllowHDR(true);
    auto* driver = object->AddComponent<PostEffectBehaviour>();
    driver->profileArr = std::move(profiles);
    // Activation starts the driver, which now finds both the camera and its profiles.
    object->SetActive(true);
    return *driver;
}

// Every call starts from a new engine, so no state carries over between two pictures. The engine
// is left running, and Screen or SaveScreen can still read the last frame.
engine::PixelImage PostEffectTest::Render(const std::shared_ptr<PostEffectProfile>& profile, int frames) {
    StartEngine();
    BuildScene();
    AddDriver({profile});
    engine_->RunFrames(frames);
    return Screen();
}

engine::PixelImage PostEffectTest::Screen() {
    return engine::PixelImage::ReadBack(device(), device().ScreenTarget());
}

std::filesystem::path PostEffectTest::SaveScreen(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output/posteffect";
    std::filesystem::create_directories(folder);
    std::filesystem::path path = folder / (name + ".png");
    // Four times the size, pixel for pixel, so that a person can see what the test saw.
    const engine::PixelImage small = Screen();
    engine::PixelImage large{small.width * 4, small.height * 4, small.channels, {}};
    // Widening the first factor makes the whole product a size_t.
    large.pixels.resize(static_cast<std::size_t>(large.width) * large.height * large.channels);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division repeats each source pixel in a 4 by 4 block: columns 0 to 3 read
            // column 0, and column 255 reads column 63.
            const std::uint8_t* from = small.row(y / 4) + static_cast<std::size_t>(x / 4) * small.channels;
            std::copy(from, from + small.channels,
                      large.row(y) + static_cast<std::size_t>(x) * large.channels);
        }
    }
    engine::WritePng(path, large);
    return path;
}

// The image needs at least three channels, and the position must lie inside it. An image without
// alpha counts as opaque, 255.
std::array<int, 4> PixelOf(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * image.channels;
    return {p[0], p[1], p[2], image.channels > 3 ? p[3] : 255};
}

int MaxDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
    // Images of different shape give 256, one more than two bytes can differ, so they fail every
    // upper limit a test sets.
    if (a.width != b.width || a.height != b.height || a.channels != b.channels) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

// The right and bottom limits are not included: 20, 6, 44, 16 covers 24 by 10, or 240 pixels.
double MeanOf(const engine::PixelImage& image, int x0, int y0, int x1, int y1, int channel) {
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += PixelOf(image, x, y)[static_cast<std::size_t>(channel)];
            ++count;
        }
    }
    // An empty rectangle gives 0 instead of dividing by zero.
    return count ? sum / count : 0.0;
}

}  // namespace PostEffect::testing
