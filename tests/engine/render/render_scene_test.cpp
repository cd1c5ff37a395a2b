#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_2d.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

// Scenes drawn by the pipeline with the package's own shaders, read back from the screen.
class RenderSceneTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        const std::filesystem::path folder =
            std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders";
        for (const char* file :
             {"lit.shader", "unlit.shader", "unlit_transparent.shader", "skybox_gradient.shader"}) {
            std::ifstream in(folder / file);
            std::stringstream text;
            text << in.rdbuf();
            Shader::Add(Shader::FromSource(text.str(), file));
        }
        RenderSettings& settings = RenderSettings::current();
        settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor =
            Color(0.2f, 0.2f, 0.2f);
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform().setPosition({0, 0, -5});
        camera_->setBackgroundColor(Color(0, 0, 0.5f, 1));
    }

    std::shared_ptr<Material> MakeMaterial(const char* shader, Color color) {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor("_Color", color);
        return material;
    }
    MeshRenderer& MakeCube(Vector3 position, std::shared_ptr<Material> material, Vector3 euler = {}) {
        SceneObject* object = SceneObject::Create("Cube");
        object->transform().setPosition(position);
        object->transform().setEulerAngles(euler);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->setMesh(PrimitiveMeshes::Cube());
        renderer->setSharedMaterial(std::move(material));
        return *renderer;
    }
    Light& MakeLight(LightType type, Vector3 position, Vector3 euler, Color color) {
        SceneObject* object = SceneObject::Create("Light");
        object->transform().setPosition(position);
        object->transform().setEulerAngles(euler);
        auto* light = object->AddComponent<Light>();
        light->setType(type);
        light->setColor(color);
        return *light;
    }
    std::array<int, 4> Screen(int x, int y) { return PixelAt(device().ScreenTarget(), x, y); }

    Camera* camera_ = nullptr;
};

TEST_F(RenderSceneTest, ALitCubeShadesByTheAngleToTheLightAndHidesWhatIsBehindIt) {
    camera_->transform().setPosition({0, 0, -3});
    Light& light = MakeLight(LightType::kDirectional, {}, {}, Color(0.8f, 0.8f, 0.8f));
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Lit", Color::white()));
    MakeCube({0.8f, 0.8f, 1.5f}, MakeMaterial("Orvane/Lit", Color::red()));  // behind it, a corner showing
    struct Case {
        float yaw;  // of the light, which shines along its forward axis
        int front;  // brightness of the face towards the camera: 0.2 ambient + 0.8 cos(yaw)
    };
    for (const Case& c : {Case{0, 255}, Case{45, 195}, Case{90, 51}, Case{180, 51}}) {
        SCOPED_TRACE(c.yaw);
        light.transform().setEulerAngles({0, c.yaw, 0});
        engine_->RunFrame();
        ExpectPixel(Screen(32, 32), {c.front, c.front, c.front, 255}, 3);
        ExpectPixel(Screen(40, 40), {c.front, c.front, c.front, 255}, 3);  // the red cube is behind here
        ExpectPixel(Screen(48, 48), {c.front, 0, 0, 255}, 3);              // only the red cube is here
        ExpectPixel(Screen(2, 2), {0, 0, 128, 255});                       // the background
        if (c.yaw == 0) Save(device().ScreenTarget(), "lit_cube");
    }
}

TEST_F(RenderSceneTest, CulledRenderersAreNotDrawnByMaskOrByTheirLayersDistance) {
    auto white = MakeMaterial("Orvane/Unlit", Color::white());
    SceneObject& masked = MakeCube({-1, 0, 0}, white).sceneObject();
    SceneObject& far = MakeCube({1, 0, 0}, white).sceneObject();
    masked.setLayer(3);
    far.setLayer(14);
    std::array<float, 32> distances{};
    distances[14] = 4.0f;  // the cube's centre is 5 in front
    camera_->setLayerCullDistances(distances);
    camera_->setCullingMask(LayerMask::Everything().Without(3));
    engine_->RunFrame();
    ExpectPixel(Screen(21, 32), {0, 0, 128, 255});
    ExpectPixel(Screen(43, 32), {0, 0, 128, 255});

    distances[14] = 6.0f;
    camera_->setLayerCullDistances(distances);
    camera_->setCullingMask(LayerMask::Everything());
    engine_->RunFrame();
    Save(device().ScreenTarget(), "culling_both_drawn");
    ExpectPixel(Screen(21, 32), {255, 255, 255, 255});
    ExpectPixel(Screen(43, 32), {255, 255, 255, 255});
}

TEST_F(RenderSceneTest, AnObliqueNearPlaneClipsWhatLiesBelowIt) {
    camera_->transform().setPosition({0, 0, -3});
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit", Color::white()));
    // The plane y = 0.2 facing up, in camera space; the camera, at y = 0, is below it.
    Matrix4x4 worldToCamera = camera_->worldToCameraMatrix();
    Vector3 normal = worldToCamera.MultiplyVector(Vector3::up()).normalized();
    Vector3 point = worldToCamera.MultiplyPoint3x4({0, 0.2f, 0});
    camera_->setProjectionMatrix(
        camera_->CalculateObliqueMatrix({normal.x, normal.y, normal.z, -Vector3::Dot(point, normal)}));
    engine_->RunFrame();
    Save(device().ScreenTarget(), "oblique_clip");
    // The front face reaches from y -0.5 to 0.5 at 2.5 in front: the plane crosses it at pixel row 36.
    ExpectPixel(Screen(32, 42), {255, 255, 255, 255});
    ExpectPixel(Screen(32, 38), {255, 255, 255, 255});
    ExpectPixel(Screen(32, 34), {0, 0, 128, 255});
    ExpectPixel(Screen(32, 24), {0, 0, 128, 255});

    camera_->ResetProjectionMatrix();
    engine_->RunFrame();
    ExpectPixel(Screen(32, 24), {255, 255, 255, 255});
}

TEST_F(RenderSceneTest, TransparentRenderersBlendFarthestFirstOverTheOpaqueScene) {
    // Made nearest first, so only sorting puts them in the right order.
    auto& nearQuad = MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit Transparent", Color(0, 1, 0, 0.5f)));
    auto& farQuad = MakeCube({0.5f, 0, 2}, MakeMaterial("Orvane/Unlit Transparent", Color(1, 0, 0, 0.5f)));
    nearQuad.setMesh(PrimitiveMeshes::Quad({2, 2}));
    farQuad.setMesh(PrimitiveMeshes::Quad({2, 2}));
    MakeCube({0, 0, 4}, MakeMaterial("Orvane/Unlit", Color::white())).transform().setLocalScale({8, 8, 1});
    engine_->RunFrame();
    Save(device().ScreenTarget(), "transparent_order");
    // Green over (red over white): 0.5 green + 0.25 red + 0.25 white.
    ExpectPixel(Screen(33, 32), {128, 191, 64, 159}, 3);  // alpha blends alike
    EXPECT_EQ(engine_->Extension<RenderPipeline>().lastVisibleCount(), 3);
}

TEST_F(RenderSceneTest, RenderersSharingAMaterialDifferByTheirPropertyBlocks) {
    auto shared = MakeMaterial("Orvane/Unlit", Color::white());
    MeshRenderer& left = MakeCube({-1, 0, 0}, shared);
    MeshRenderer& right = MakeCube({1, 0, 0}, shared);
    auto block = std::make_shared<MaterialPropertyBlock>();
    block->SetColor("_Color", Color(1, 1, 0, 1));
    right.setPropertyBlock(block);
    engine_->RunFrame();
    ExpectPixel(Screen(21, 32), {255, 255, 255, 255});
    ExpectPixel(Screen(43, 32), {255, 255, 0, 255});
    (void)left;
}

TEST_F(RenderSceneTest, MultisamplingSmoothsEdgesWhenTheCameraAllowsIt) {
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit", Color::white()), {0, 0, 30});  // edges across pixels
    auto partlyCovered = [&] {
        PixelImage image = PixelImage::ReadBack(device(), device().ScreenTarget());
        int count = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            if (image.pixels[i] > 20 && image.pixels[i] < 235) ++count;
        }
        return count;
    };
    engine_->RunFrame();
    EXPECT_EQ(partlyCovered(), 0);
    camera_->setAllowMSAA(true);
    engine_->RunFrame();
    Save(device().ScreenTarget(), "msaa_edges");
    EXPECT_GT(partlyCovered(), 20);
    ExpectPixel(Screen(32, 32), {255, 255, 255, 255});
}

TEST_F(RenderSceneTest, CommandBuffersRunAtTheirThreeEventsInOrder) {
    camera_->setAlwaysUsesIntermediateTexture(true);
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit", Color::white()));
    MakeCube({-1.5f, 0, 0}, MakeMaterial("Orvane/Unlit Transparent", Color(0, 1, 0, 0.5f)));
    auto texture = [] {
        auto made = std::make_shared<RenderTexture>(64, 64, 0);
        RenderDevice::Current().SetRenderTarget(made->target());
        RenderDevice::Current().Clear(ClearFlags::Color, Color::black());
        return made;
    };
    auto afterOpaque = texture(), afterSky = texture(), afterEffects = texture();
    auto copyInto = [](const char* name, RenderTargetIdentifier from, std::shared_ptr<RenderTexture> to) {
        auto buffer = std::make_shared<CommandBuffer>(name);
        buffer->Blit(from, std::move(to));
        return buffer;
    };
    // Attached in reverse: each event runs its own, whatever the order of attaching.
    camera_->AddCommandBuffer(CameraEvent::kAfterImageEffects,
                              copyInto("effects", RenderTargetIdentifier::CameraTarget(), afterEffects));
    camera_->AddCommandBuffer(CameraEvent::kAfterSky, copyInto("sky", afterOpaque, afterSky));
    camera_->AddCommandBuffer(CameraEvent::kAfterOpaqueGeometry,
                              copyInto("opaque", RenderTargetIdentifier::CameraTarget(), afterOpaque));
    engine_->RunFrame();
    auto at = [](const std::shared_ptr<RenderTexture>& t, int x, int y) {
        std::vector<std::uint8_t> p = RenderDevice::Current().ReadPixels(t->target(), {x, y, 1, 1});
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // After the opaque scene: the cube, not yet the transparent one on its left.
    ExpectPixel(at(afterOpaque, 32, 32), {255, 255, 255, 255});
    ExpectPixel(at(afterOpaque, 15, 32), {0, 0, 128, 255});
    // After the sky: what the first buffer copied, so it ran after it.
    ExpectPixel(at(afterSky, 32, 32), {255, 255, 255, 255});
    // After the image effects, on the final target: the transparent cube too.
    ExpectPixel(at(afterEffects, 15, 32), {0, 128, 64, 191}, 3);
    ExpectPixel(Screen(15, 32), {0, 128, 64, 191}, 3);

    camera_->RemoveCommandBuffers(CameraEvent::kAfterOpaqueGeometry);
    EXPECT_EQ(camera_->commandBufferCount(), 2);
}

TEST_F(RenderSceneTest, TheDepthCopiedIntoAFloatTargetIsTheDepthOfWhatWasDrawn) {
    camera_->setNearClipPlane(1.0f);
    camera_->setFarClipPlane(11.0f);
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    camera_->setTargetTexture(target);
    // A wall 3 in front of the camera (its face at 2.5 from it), the background at the far plane.
    MakeCube({0, 0, -2}, MakeMaterial("Orvane/Unlit", Color::white()));
    engine_->RunFrame();
    RenderTexture depth(64, 64, 0, RenderTextureFormat::RFloat);
    Graphics::BlitDepthToFloat(*target, depth);
    std::vector<float> texels = device().ReadPixelsFloat(depth.target(), {32, 32, 1, 1});
    // Window depth of a point d in front: (far + near) / (2 (far - near)) - far near / ((far - near) d) +
    // 1/2.
    const float n = 1.0f, f = 11.0f, d = 2.5f;
    EXPECT_NEAR(texels[0], (f + n) / (2 * (f - n)) - f * n / ((f - n) * d) + 0.5f, 1e-5f);
    EXPECT_NEAR(device().ReadPixelsFloat(depth.target(), {1, 1, 1, 1})[0], 1.0f, 1e-6f);

    // A camera that asks for its depth texture publishes the same depths to every shader.
    camera_->setTargetTexture(nullptr);
    camera_->setDepthTextureMode(DepthTextureMode::kDepth);
    engine_->RunFrame();
    const PropertyValue* global = Shader::globals().Find(PropertyId("_CameraDepthTexture"));
    ASSERT_NE(global, nullptr);
    auto published = std::dynamic_pointer_cast<RenderTexture>(global->texture);
    ASSERT_NE(published, nullptr);
    EXPECT_NEAR(device().ReadPixelsFloat(published->target(), {32, 32, 1, 1})[0], texels[0], 1e-6f);
    ExpectPixel(Screen(32, 32), {255, 255, 255, 255});  // and the image still reaches the screen
}

TEST_F(RenderSceneTest, ARenderersOwnMaterialsChangeNoOtherRenderer) {
    auto shared = MakeMaterial("Orvane/Unlit", Color::white());
    MeshRenderer& left = MakeCube({-1, 0, 0}, shared);
    MakeCube({1, 0, 0}, shared);
    std::shared_ptr<Material> own = left.material();
    own->SetColor("_Color", Color::red());
    engine_->RunFrame();
    ExpectPixel(Screen(21, 32), {255, 0, 0, 255});
    ExpectPixel(Screen(43, 32), {255, 255, 255, 255});
    EXPECT_EQ(shared->GetColor("_Color"), Color::white());
    EXPECT_EQ(left.materials().front(), own);  // made once

    left.setSharedMaterial(shared);  // back to the shared one; the copy is gone
    EXPECT_TRUE(own->destroyed());
    engine_->RunFrame();
    ExpectPixel(Screen(21, 32), {255, 255, 255, 255});
}

TEST_F(RenderSceneTest, ASpriteShowsItsRectangleAtItsPivotMirroredWhenFlipped) {
    // A 4 × 2 texture: the left half red, the right half green.
    auto texture = std::make_shared<Texture2D>(4, 2);
    texture->setFilterMode(FilterMode::Point);
    std::vector<Color> texels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            texels.push_back(x < 2 ? Color::red() : Color::green());
    texture->SetPixels(texels);
    camera_->setOrthographic(true);
    camera_->setOrthographicSize(2.0f);  // 16 pixels per unit on the 64-pixel screen
    SceneObject* object = SceneObject::Create("Sprite");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->setSharedMaterial(std::make_shared<Material>(Shader::Find("Orvane/Unlit Transparent")));
    sprite->setTexture(texture);
    sprite->setPixelsPerUnit(2.0f);  // 2 × 1 units: 32 × 16 pixels
    sprite->setPivot({0, 0});        // its bottom-left corner at the object, the screen's centre
    EXPECT_THROW(sprite->setPixelsPerUnit(0.0f), ArgumentOutOfRangeError);
    engine_->RunFrame();
    Save(device().ScreenTarget(), "sprite");
    ExpectPixel(Screen(36, 36), {255, 0, 0, 255});
    ExpectPixel(Screen(60, 36), {0, 255, 0, 255});
    ExpectPixel(Screen(28, 36), {0, 0, 128, 255});  // left of the pivot
    ExpectPixel(Screen(36, 50), {0, 0, 128, 255});  // above the sprite

    sprite->setFlipX(true);
    sprite->setColor(Color(1, 1, 1, 0.5f));
    engine_->RunFrame();
    ExpectPixel(Screen(36, 36), {0, 128, 64, 191}, 3);
    ExpectPixel(Screen(60, 36), {128, 0, 64, 191}, 3);

    // A clone shows the same picture where it is put, with its own quad.
    SceneObject* copy = SceneObject::Clone(*object);
    copy->transform().setPosition({-2, -2, 0});  // its pivot at the screen's bottom-left corner
    engine_->RunFrame();
    ExpectPixel(Screen(4, 4), {0, 128, 64, 191}, 3);
    ExpectPixel(Screen(28, 4), {128, 0, 64, 191}, 3);
    ExpectPixel(Screen(36, 36), {0, 128, 64, 191}, 3);
    auto* copied = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(copied->texture(), texture);
    EXPECT_NE(copied->drawnMesh(), sprite->drawnMesh());
}

TEST_F(RenderSceneTest, ACameraDrawsIntoTheColourOfOneTextureAndTheDepthOfAnother) {
    // The far quad draws after the near cube: only the depth buffer keeps the cube in front.
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit", Color::red())).setSortingOrder(0);
    MeshRenderer& far = MakeCube({0, 0, 3}, MakeMaterial("Orvane/Unlit", Color::green()));
    far.transform().setLocalScale({8, 8, 1});
    far.setSortingOrder(1);
    auto color = std::make_shared<RenderTexture>(64, 64, 0);
    auto depth = std::make_shared<RenderTexture>(64, 64, 24, RenderTextureFormat::Depth);
    camera_->SetTargetBuffers(RenderBuffer::ColorOf(color), RenderBuffer::DepthOf(depth));
    EXPECT_EQ(camera_->pixelWidth(), 64);

    engine_->RunFrame();
    Save(color->target(), "target_buffers");
    ExpectPixel(PixelAt(color->target(), 32, 32), {255, 0, 0, 255});
    ExpectPixel(PixelAt(color->target(), 44, 32), {0, 255, 0, 255});
    ExpectPixel(PixelAt(color->target(), 1, 1), {0, 0, 128, 255});
    auto depths = std::make_shared<RenderTexture>(64, 64, 0, RenderTextureFormat::RFloat);
    Graphics::BlitDepthToFloat(*depth, *depths);
    const float nearDepth = device().ReadPixelsFloat(depths->target(), {32, 32, 1, 1})[0];
    const float farDepth = device().ReadPixelsFloat(depths->target(), {44, 32, 1, 1})[0];
    EXPECT_GT(nearDepth, 0.0f);
    EXPECT_LT(nearDepth, farDepth);
    EXPECT_LT(farDepth, 1.0f);
    EXPECT_EQ(device().ReadPixelsFloat(depths->target(), {1, 1, 1, 1})[0], 1.0f);

    // With an image effect the buffers' colour is its input and its output reaches the screen.
    auto* effect = camera_->sceneObject().AddComponent<FillEffect>();
    effect->fill = Color(1, 1, 0, 1);
    engine_->RunFrame();
    ASSERT_EQ(effect->seen.size(), 1u);
    ExpectPixel(effect->seen[0], {255, 0, 0, 255});
    ExpectPixel(Screen(5, 5), {255, 255, 0, 255});
    ExpectPixel(PixelAt(color->target(), 32, 32), {255, 0, 0, 255});

    // A texture remaking its device buffers is followed; setting a target texture lets the buffers go.
    depth->Release();
    engine_->RunFrame();
    ExpectPixel(PixelAt(color->target(), 44, 32), {0, 255, 0, 255});
    camera_->setTargetTexture(nullptr);
    EXPECT_FALSE(camera_->hasTargetBuffers());
    EXPECT_EQ(camera_->pixelWidth(), engine_->screenWidth());
}

TEST_F(RenderSceneTest, TargetBuffersOfTheWrongKindOrSizeAreRefused) {
    auto color = std::make_shared<RenderTexture>(16, 16, 0);
    auto depth = std::make_shared<RenderTexture>(16, 16, 24, RenderTextureFormat::Depth);
    auto smallDepth = std::make_shared<RenderTexture>(8, 16, 24, RenderTextureFormat::Depth);
    RenderTextureDesc multisampled{16, 16, RenderTextureFormat::ARGB32, 24};
    multisampled.samples = 4;
    auto msaa = std::make_shared<RenderTexture>(multisampled);
    struct Case {
        const char* what;
        RenderBuffer color, depth;
        const char* parameter;
    };
    const Case cases[] = {
        {"no colour", {}, RenderBuffer::DepthOf(depth), "colorBuffer"},
        {"colour of a depth texture", RenderBuffer::ColorOf(depth), RenderBuffer::DepthOf(depth),
         "colorBuffer"},
        {"depth given as colour", RenderBuffer::ColorOf(color), RenderBuffer::ColorOf(color), "depthBuffer"},
        {"depth without depth bits", RenderBuffer::ColorOf(color), RenderBuffer::DepthOf(color),
         "depthBuffer"},
        {"sizes differ", RenderBuffer::ColorOf(color), RenderBuffer::DepthOf(smallDepth), "depthBuffer"},
        {"multisampled", RenderBuffer::ColorOf(msaa), RenderBuffer::DepthOf(msaa), "colorBuffer"},
    };
    for (const Case& c : cases) {
        try {
            camera_->SetTargetBuffers(c.color, c.depth);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.paramName(), c.parameter) << c.what;
        }
        EXPECT_FALSE(camera_->hasTargetBuffers()) << c.what;
    }

    // The device target combining two buffers goes with either of its sources.
    RenderTargetHandle combined = device().CreateRenderTarget(color->target(), depth->target());
    EXPECT_TRUE(device().IsRenderTargetAlive(combined));
    depth->Release();
    EXPECT_FALSE(device().IsRenderTargetAlive(combined));
    EXPECT_THROW(device().CreateRenderTarget(device().ScreenTarget(), depth->target()), ArgumentError);
}

TEST_F(RenderSceneTest, ACameraClearingToTheSkyDrawsItBehindTheScene) {
    camera_->setClearFlags(CameraClearFlags::kSkybox);
    MakeCube({0, 0, 0}, MakeMaterial("Orvane/Unlit", Color::red()));
    engine_->RunFrame();
    Save(device().ScreenTarget(), "sky_gradient");
    ExpectPixel(Screen(32, 32), {255, 0, 0, 255});  // the scene stays in front
    // A level view: the horizon colour across the middle, bluer sky above, browner ground below.
    const std::array<int, 4> horizon = Screen(2, 32), top = Screen(32, 63), bottom = Screen(32, 0);
    ExpectPixel(horizon, {184, 204, 230, 255}, 4);
    EXPECT_LT(top[0], horizon[0] - 40);
    EXPECT_GT(top[2], bottom[2] + 60);
    EXPECT_GT(bottom[0], bottom[2]);

    // Straight up and straight down: the pure zenith and ground colours.
    camera_->transform().setEulerAngles({-90, 0, 0});
    engine_->RunFrame();
    ExpectPixel(Screen(32, 32), {56, 107, 204, 255});
    camera_->transform().setEulerAngles({90, 0, 0});
    engine_->RunFrame();
    ExpectPixel(Screen(32, 32), {82, 71, 61, 255});

    // The render settings' own sky material replaces the gradient; a colour clear draws no sky.
    camera_->transform().setEulerAngles({0, 0, 0});
    auto solid = Shader::FromSource(R"(#shader "Test/Solid Sky"
#property _Color color 1 0 1 1
#pass "Sky"
#ztest LEqual
#zwrite off
#cull off
#vertex
in vec2 a_Position;
void main() { gl_Position = vec4(a_Position, 1.0, 1.0); }
#fragment
out vec4 o_color;
uniform vec4 _Color;
void main() { o_color = _Color; }
)");
    RenderSettings::current().skybox = std::make_shared<Material>(solid);
    engine_->RunFrame();
    ExpectPixel(Screen(2, 2), {255, 0, 255, 255});
    ExpectPixel(Screen(32, 32), {255, 0, 0, 255});
    camera_->setClearFlags(CameraClearFlags::kColor);
    engine_->RunFrame();
    ExpectPixel(Screen(2, 2), {0, 0, 128, 255});
}

}  // namespace
}  // namespace engine::testing
