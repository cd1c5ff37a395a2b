#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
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
        for (const char* file : {"lit.shader", "unlit.shader", "unlit_transparent.shader"}) {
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

}  // namespace
}  // namespace engine::testing
