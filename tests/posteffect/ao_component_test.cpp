#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "posteffect/ao_component.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace PostEffect::testing {
namespace {

class AOTest : public PostEffectTest {
  protected:
    // The test scene with the driver and occlusion on; the returned effect belongs to the driver.
    AOComponent& StartWithOcclusion(std::function<void(AOModel&)> edit = {}) {
        StartEngine();
        BuildScene();
        auto profile = Profile([&](PostEffectProfile& p) {
            p.m_ao.m_Enabled = true;
            if (edit) edit(p.m_ao);
        });
        driver_ = &AddDriver({profile});
        driver_->depth = true;  // occlusion reads the captured depth, and runs only while it is captured
        auto* ao = dynamic_cast<AOComponent*>(driver_->Find(Post::AO).get());
        EXPECT_NE(ao, nullptr);
        EXPECT_NE(ao->effectMaterial(), nullptr) << "the occlusion shader did not load";
        return *ao;
    }

    static void AddSolid(engine::Vector3 position, engine::Vector3 scale, engine::Color color) {
        engine::SceneObject* object = engine::SceneObject::Create("Solid");
        object->transform().setPosition(position);
        object->transform().setLocalScale(scale);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
        material->SetColor("_Color", color);
        renderer->setSharedMaterial(std::move(material));
    }

    PostEffectBehaviour* driver_ = nullptr;
};

TEST_F(AOTest, CameraPropertiesFollowTheCamerasSizeAndFieldOfView) {
    AOComponent& ao = StartWithOcclusion();
    camera_->setTargetTexture(std::make_shared<engine::RenderTexture>(1280, 720, 0));
    camera_->setFieldOfView(60.0f);
    ao.UpdateShaderProperties();
    const engine::Material& m = *ao.effectMaterial();
    const engine::Vector4 uvToView = m.GetVector("_UVToView");
    EXPECT_NEAR(uvToView.x, 2.05280f, 1e-4f);
    EXPECT_NEAR(uvToView.y, -1.15470f, 1e-4f);
    EXPECT_NEAR(uvToView.z, -1.02640f, 1e-4f);
    EXPECT_NEAR(uvToView.w, 0.57735f, 1e-4f);
    EXPECT_NEAR(m.GetFloat("_Radius"), 124.71f, 0.01f);
    camera_->setTargetTexture(nullptr);
}

TEST_F(AOTest, SettingsBecomeFiniteShaderValues) {
    struct Case {
        float bias, radius;
        float multiplier, negInvRadius2;
    };
    // A bias of 1 and a radius of 0 are held just inside the range where the shader's values stay finite.
    const Case cases[] = {
        {0.0f, 0.4f, 2.0f, -6.25f},
        {0.5f, 0.4f, 4.0f, -6.25f},
        {1.0f, 0.0f, 200.0f, -1e8f},
    };
    for (const Case& c : cases) {
        AOComponent& ao = StartWithOcclusion([&](AOModel& m) {
            m.bias = c.bias;
            m.radius = c.radius;
        });
        engine_->RunFrames(3);  // the capture is built on the second frame; occlusion runs from then on
        const engine::Material& m = *ao.effectMaterial();
        EXPECT_NEAR(m.GetFloat("_AOmultiplier"), c.multiplier, c.multiplier * 1e-4f) << c.bias;
        EXPECT_NEAR(m.GetFloat("_NegInvRadius2"), c.negInvRadius2, std::abs(c.negInvRadius2) * 1e-3f)
            << c.radius;
        EXPECT_FLOAT_EQ(m.GetFloat("_AngleBias"), c.bias);
    }
}

TEST_F(AOTest, SettingsGoUpOnlyWhenTheyChangeAndAfterASwitchOn) {
    AOComponent& ao = StartWithOcclusion();
    engine_->RunFrames(2);
    EXPECT_EQ(ao.settingUploads(), 1);
    ao.model()->intensity = 1.5f;
    engine_->RunFrames(2);
    EXPECT_EQ(ao.settingUploads(), 2);
    EXPECT_FLOAT_EQ(ao.effectMaterial()->GetFloat("_Intensity"), 1.5f);
    driver_->ActivePost(Post::AO, false);
    driver_->ActivePost(Post::AO, true);
    engine_->RunFrames(1);
    EXPECT_EQ(ao.settingUploads(), 3);
}

TEST_F(AOTest, TheBufferIsRecordedOncePerSizeAndOnlyThenPicksTheProjectionKeyword) {
    AOComponent& ao = StartWithOcclusion();
    engine_->RunFrames(2);
    ASSERT_NE(ao.commandBuffer(), nullptr);
    EXPECT_EQ(ao.commandBuffer()->name(), "AO");
    EXPECT_EQ(camera_->GetCommandBuffers(engine::CameraEvent::kAfterImageEffects).size(), 1u);
    const std::size_t recorded = ao.commandBuffer()->sizeInCommands();
    EXPECT_GT(recorded, 0u);

    camera_->setOrthographic(true);
    engine_->RunFrames(2);
    EXPECT_FALSE(ao.effectMaterial()->IsKeywordEnabled("ORTHOGRAPHIC_PROJECTION_ON"));
    EXPECT_EQ(ao.commandBuffer()->sizeInCommands(), recorded);

    engine_->SetScreenSize(kWidth / 2, kHeight / 2);
    engine_->RunFrames(2);
    EXPECT_TRUE(ao.effectMaterial()->IsKeywordEnabled("ORTHOGRAPHIC_PROJECTION_ON"));
    EXPECT_EQ(camera_->GetCommandBuffers(engine::CameraEvent::kAfterImageEffects).size(), 1u);
    EXPECT_EQ(ao.screenWidth, kWidth / 2);
}

TEST_F(AOTest, TheNoiseTextureComesFromTheTable) {
    AOComponent& ao = StartWithOcclusion();
    ASSERT_NE(ao.noiseTexture(), nullptr);
    const engine::PixelImage noise = ao.noiseTexture()->ReadBack();
    ASSERT_EQ(noise.width, 4);
    // Pixel (0, 0) is the bottom-left texel: the last row from the top.
    const std::uint8_t* texel = noise.row(noise.height - 1);
    const float angle = 2.0f * 3.14159265f * 0.463937f / 3.0f;
    EXPECT_NEAR(texel[0], std::cos(angle) * 255.0f, 1.0f);
    EXPECT_NEAR(texel[1], std::sin(angle) * 255.0f, 1.0f);
    EXPECT_NEAR(texel[2], 0.340042f * 255.0f, 1.0f);
    EXPECT_THROW(ao.CreateRandomTexture(5), engine::ArgumentOutOfRangeError);
}

// A box standing on a plane, seen from above and in front: the creases where they meet are what
// occlusion darkens; open faces facing the camera are not.
TEST_F(AOTest, OcclusionDarkensTheCreasesOfABoxOnAPlaneAndLeavesOpenFacesAlone) {
    auto render = [&](bool occlusion) {
        StartEngine();
        AddSolid({0.0f, 0.0f, 0.0f}, {12.0f, 0.1f, 12.0f}, engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
        AddSolid({0.0f, 0.55f, 0.0f}, {1.0f, 1.0f, 1.0f}, engine::Color(0.9f, 0.85f, 0.8f, 1.0f));
        auto profile = Profile([&](PostEffectProfile& p) { p.m_ao.m_Enabled = occlusion; });
        PostEffectBehaviour& driver = AddDriver({profile});
        driver.depth = true;
        camera_->sceneObject().transform().setPosition({0.0f, 2.6f, -3.2f});
        camera_->sceneObject().transform().setEulerAngles({35.0f, 20.0f, 0.0f});
        camera_->setAllowHDR(false);
        engine_->RunFrames(3);
        return Screen();
    };
    const engine::PixelImage plain = render(false);
    SaveScreen("ao_off");
    const engine::PixelImage occluded = render(true);
    SaveScreen("ao_on");
    auto pixel = [&](engine::Vector3 world) {
        const engine::Vector3 screen = camera_->WorldToScreenPoint(world);
        return std::pair<int, int>{static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
    };
    auto mean = [&](const engine::PixelImage& image, engine::Vector3 world) {
        auto [x, y] = pixel(world);
        return MeanOf(image, x - 1, y - 1, x + 2, y + 2, 1);
    };
    // The crease in front of the box, a little out on the plane.
    const engine::Vector3 crease{0.0f, 0.05f, -0.58f};
    EXPECT_LT(mean(occluded, crease), mean(plain, crease) - 12.0);
    // The open plane far from the box and the box's top.
    for (engine::Vector3 open : {engine::Vector3{-2.5f, 0.05f, 1.5f}, engine::Vector3{0.1f, 1.05f, 0.1f}}) {
        EXPECT_NEAR(mean(occluded, open), mean(plain, open), 6.0) << open.x << "," << open.y << "," << open.z;
    }
    // The convex edge between the box's top and front is no dent: not even a faint band along it.
    for (engine::Vector3 edge :
         {engine::Vector3{0.0f, 1.04f, -0.49f}, engine::Vector3{-0.2f, 1.04f, -0.49f}}) {
        EXPECT_NEAR(mean(occluded, edge), mean(plain, edge), 1.5) << edge.x << "," << edge.y << "," << edge.z;
    }
}

}  // namespace
}  // namespace PostEffect::testing
