#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/shader.h"
#include "posteffect/water.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace PostEffect::testing {
namespace {

using engine::Vector3;
using engine::Vector4;

TEST(WaterMathTest, SignExt) {
    EXPECT_EQ(Water::SignExt(0.0f), 0.0f);
    EXPECT_EQ(Water::SignExt(-0.0f), 0.0f);
    EXPECT_EQ(Water::SignExt(1e-30f), 1.0f);
    EXPECT_EQ(Water::SignExt(-7.0f), -1.0f);
}

TEST(WaterMathTest, TheReflectionMatrixMirrorsInThePlane) {
    // A surface at height 2 facing up: (0, 10, 0) mirrors to (0, -6, 0); points on the plane stay.
    engine::Matrix4x4 r = engine::Matrix4x4::zero();
    Water::CalculateReflectionMatrix(r, Vector4(0.0f, 1.0f, 0.0f, -2.0f));
    const Vector3 mirrored = r.MultiplyPoint(Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_NEAR(mirrored.x, 0.0f, 1e-6f);
    EXPECT_NEAR(mirrored.y, -6.0f, 1e-6f);
    EXPECT_NEAR(mirrored.z, 0.0f, 1e-6f);
    const Vector3 onPlane = r.MultiplyPoint(Vector3(3.0f, 2.0f, -1.0f));
    EXPECT_NEAR(onPlane.y, 2.0f, 1e-6f);
    EXPECT_NEAR(onPlane.x, 3.0f, 1e-6f);
}

TEST(WaterMathTest, TheObliqueNearPlaneLiesOnTheClipPlane) {
    engine::Matrix4x4 perspective = engine::Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    struct Case {
        Vector4 plane;      // camera space; the camera on its negative side
        Vector3 points[2];  // on the plane, in front of the camera
    };
    // The first plane has zero x and y, where SignExt answers 0.
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f, -3.0f}, {{0.0f, 0.0f, -3.0f}, {1.0f, -0.5f, -3.0f}}},
        {Vector4(0.0f, 0.7071068f, -0.7071068f, -2.0f),
         {{0.0f, 0.0f, -2.828427f}, {1.0f, -1.0f, -3.828427f}}},
    };
    for (const Case& c : cases) {
        engine::Matrix4x4 p = perspective;
        Water::CalculateObliqueMatrix(p, c.plane);
        for (const Vector3& point : c.points) {
            const Vector4 clip = p * Vector4(point.x, point.y, point.z, 1.0f);
            ASSERT_TRUE(std::isfinite(clip.z) && std::isfinite(clip.w));
            EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f) << point.x << "," << point.y << "," << point.z;
        }
    }
}

// Counts the renders of the camera it sits beside.
class RenderCounter : public engine::Component, public engine::RenderCallbacks {
  public:
    int renders = 0;
    void OnBeforeRender() override { ++renders; }
};

class WaterTest : public PostEffectTest {
  protected:
    static engine::SceneObject* AddBox(Vector3 position, Vector3 scale, engine::Color color,
                                       const char* shader = "Orvane/Unlit") {
        engine::SceneObject* object = engine::SceneObject::Create("Box");
        object->transform().setPosition(position);
        object->transform().setLocalScale(scale);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
        if (material->HasProperty("_Color")) material->SetColor("_Color", color);
        renderer->setSharedMaterial(std::move(material));
        return object;
    }

    // A camera above the water looking down at it, drawing to the screen.
    engine::Camera* AddViewer() {
        engine::SceneObject* object = engine::SceneObject::Create("Viewer");
        object->transform().setPosition({0.0f, 3.0f, -6.0f});
        object->transform().setEulerAngles({25.0f, 0.0f, 0.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->setBackgroundColor(engine::Color(0.1f, 0.1f, 0.2f, 1.0f));
        camera->setNearClipPlane(0.5f);
        camera->setFarClipPlane(50.0f);
        return camera;
    }

    // A flat water surface at `height`, mirroring `viewer`, on the default layer.
    Water* AddWater(engine::Camera* viewer, float height, float x = 0.0f, float reflectivity = 1.0f) {
        engine::SceneObject* object =
            AddBox({x, height, 0.0f}, {6.0f, 0.01f, 12.0f}, engine::Color::white(), "Orvane/Water");
        auto& material = *object->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        material.SetFloat("_RippleStrength", 0.0f);
        material.SetFloat("_Reflectivity", reflectivity);
        material.SetColor("_Color", engine::Color::white());
        object->SetActive(false);
        auto* water = object->AddComponent<Water>();
        water->MCamera = engine::Handle<engine::Camera>(viewer);
        water->reflectionTextureSize = 64;
        object->SetActive(true);
        return water;
    }
};

TEST_F(WaterTest, TheReflectionIsTheSceneMirroredByHandWithoutWhatLiesBelowTheWater) {
    StartEngine({}, 30, 64, 64);
    engine::Camera* viewer = AddViewer();
    AddBox({0.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, engine::Color(0.9f, 0.3f, 0.2f, 1.0f));
    AddBox({2.0f, -1.5f, 2.0f}, {1.0f, 1.0f, 1.0f}, engine::Color(0.2f, 0.9f, 0.2f, 1.0f));  // under water
    Water* water = AddWater(viewer, 0.0f);
    engine_->RunFrames(1);
    SaveScreen("water_surface");
    const engine::PixelImage reflection = water->reflectionTexture()->ReadBack();

    // By hand: only the box above the water, moved to its mirror image, seen by the viewer.
    StartEngine({}, 30, 64, 64);
    viewer = AddViewer();
    AddBox({0.0f, -1.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, engine::Color(0.9f, 0.3f, 0.2f, 1.0f));
    viewer->setBackgroundColor(engine::Color::black());
    engine_->RunFrames(1);
    const engine::PixelImage byHand = Screen();
    SaveScreen("water_mirrored_by_hand");
    ASSERT_EQ(reflection.width, byHand.width);
    // The box shows (the test would pass on two black images otherwise) and edges differ by a pixel at most.
    EXPECT_GT(MeanOf(byHand, 0, 0, 64, 64, 0), 2.0);
    int different = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::abs(PixelOf(reflection, x, y)[0] - PixelOf(byHand, x, y)[0]) > 8) ++different;
    EXPECT_LT(different, 64) << "more than an edge's worth of pixels differ";
    // Nothing green: the box under the water is clipped away by the near plane.
    EXPECT_LT(MeanOf(reflection, 0, 0, 64, 64, 1), MeanOf(byHand, 0, 0, 64, 64, 1) + 2.0);
}

TEST_F(WaterTest, TwoSurfacesRenderOneReflectionAtATime) {
    StartEngine({}, 30, 64, 64);
    engine::Camera* viewer = AddViewer();
    AddBox({0.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, engine::Color(0.9f, 0.3f, 0.2f, 1.0f));
    Water* first = AddWater(viewer, 0.0f, -3.0f);
    Water* second = AddWater(viewer, 0.0f, 3.0f);
    engine_->RunFrames(1);
    auto* firstCount = first->reflectionCamera()->sceneObject().AddComponent<RenderCounter>();
    auto* secondCount = second->reflectionCamera()->sceneObject().AddComponent<RenderCounter>();
    engine_->RunFrames(2);
    // Each mirror renders once per frame of the viewer: the other surface, seen in it, does not recurse.
    EXPECT_EQ(firstCount->renders, 2);
    EXPECT_EQ(secondCount->renders, 2);
    EXPECT_FALSE(Water::isRendering());
}

TEST_F(WaterTest, ClearFreesTheTextureAndCameraAndTheNextEnableMakesNewOnes) {
    StartEngine({}, 30, 64, 64);
    engine::Camera* viewer = AddViewer();
    Water* water = AddWater(viewer, 0.0f);
    ASSERT_NE(water->reflectionTexture(), nullptr);
    const std::string name = water->reflectionTexture()->name();
    EXPECT_EQ(name, "__MirrorReflection" + std::to_string(water->instanceId()));
    engine::Handle<engine::Camera> mirror(water->reflectionCamera());
    water->Clear();
    EXPECT_EQ(water->reflectionTexture(), nullptr);
    EXPECT_FALSE(mirror);
    water->setEnabled(false);
    water->setEnabled(true);
    EXPECT_NE(water->reflectionTexture(), nullptr);
    EXPECT_NE(water->reflectionCamera(), nullptr);
}

}  // namespace
}  // namespace PostEffect::testing
