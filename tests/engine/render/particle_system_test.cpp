#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/pixel_image.h"
#include "engine/render/shader.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

// A fountain of white squares rising from below the centre, drawn through an unlit material.
class ParticleSystemTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::ifstream in(std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders/unlit.shader");
        std::stringstream text;
        text << in.rdbuf();
        Shader::Add(Shader::FromSource(text.str(), "unlit.shader"));
        Random::Shared().InitState(11);
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera_->setBackgroundColor(Color::black());
        SceneObject* object = SceneObject::Create("Fountain");
        object->transform().setPosition({0, -1.5f, 0});
        particles_ = object->AddComponent<ParticleSystem>();
        particles_->emissionRate = 120;
        particles_->startLifetime = 1.0f;
        particles_->startSpeed = 2.5f;
        particles_->startSize = 0.25f;
        particles_->setMaxParticles(200);
        auto material = std::make_shared<Material>(Shader::Find("Orvane/Unlit"));
        material->SetColor("_Color", Color::white());
        particles_->setSharedMaterial(material);
    }

    // Pixels the particles cover, seen from `position` looking at the fountain.
    int Covered(Vector3 position, Vector3 euler, const char* name) {
        camera_->transform().setPosition(position);
        camera_->transform().setEulerAngles(euler);
        engine_->RunFrame();
        Save(device().ScreenTarget(), name);
        const PixelImage image = PixelImage::ReadBack(device(), device().ScreenTarget());
        int covered = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                covered += image.row(y)[static_cast<std::size_t>(x) * image.channels] > 128;
        return covered;
    }

    Camera* camera_ = nullptr;
    ParticleSystem* particles_ = nullptr;
};

// The squares face whichever way the camera looks, so the fountain covers about as much from the side as
// from the front; a smaller budget covers less at once.
TEST_F(ParticleSystemTest, BillboardsFaceTheCameraAndFollowTheBudget) {
    engine_->RunFrames(30);
    ASSERT_EQ(particles_->particleCount(), 120);
    const int front = Covered({0, 0, -5}, {0, 0, 0}, "particles_front");
    const int side = Covered({5, 0, 0}, {0, -90, 0}, "particles_side");
    EXPECT_GT(front, 150);
    EXPECT_GT(side, front / 2);
    particles_->setMaxParticles(10);
    const int fewer = Covered({0, 0, -5}, {0, 0, 0}, "particles_budget");
    EXPECT_LT(fewer, front / 4);
    EXPECT_GT(fewer, 0);
    particles_->Clear();
    particles_->Stop();
    EXPECT_EQ(Covered({0, 0, -5}, {0, 0, 0}, "particles_none"), 0);
}

}  // namespace
}  // namespace engine::testing
