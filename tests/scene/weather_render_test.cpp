#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/box_collider.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "posteffect/bloom_model.h"
#include "posteffect/color_grading.h"
#include "scene/big_world_zone_info.h"
#include "scene/weather.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace Orvane::Tools {
namespace {

using engine::Color;
using engine::Vector3;
using Model::WeatherAsset;
using Model::WeatherData;
using PostEffect::testing::PixelOf;

// A small zone under the weather: a long lit building and four small props on the zone's cells, lit
// ground, a bright lamp against the sky, the sun, and a camera with bloom and grading. Day lights the
// building's front from above; night lights its left side from low behind, with a blue ambient, a lower
// bloom threshold, more glow and a cool grade.
class WeatherRenderTest : public PostEffect::testing::PostEffectTest {
  protected:
    static constexpr int kW = 80;
    static constexpr int kH = 60;
    static constexpr float kGround = Model::BigWorldZoneInfo::kPropHeight;  // top of the ground
    static constexpr float kUp = kGround + 0.5f;                            // the building's centre height

    void SetUp() override {
        PostEffectTest::SetUp();
        Weather::ClearCache();
        StartEngine({}, 30, kW, kH);
        BuildZone();
        sun_ = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        auto profile = Profile([](PostEffect::PostEffectProfile& p) { p.m_bloom.setEnabled(true); });
        PostEffect::PostEffectBehaviour& stack = AddDriver({profile});
        stack_ = &stack;
        camera_->transform().setPosition({0, kUp + 1, -6});
        camera_->setFieldOfView(50);
        grading_ = camera_->sceneObject().AddComponent<PostEffect::ColorGrading>();
    }

    void TearDown() override {
        PostEffectTest::TearDown();
        Weather::ClearCache();
    }

    // A zone of 3 × 3 cells on lit ground: a long building on the middle cell and small props on the four
    // corner cells (clear of the lines of sight the test reads), all under the zone's "NormalProp".
    void BuildZone() {
        engine::SceneObject* object = engine::SceneObject::Create("Zone");
        object->SetActive(false);
        object->transform().setPosition({1.5f, kGround, 1});
        object->AddComponent<engine::BoxCollider>()->setSize({6, 0.1f, 6});
        auto* zone = object->AddComponent<Model::BigWorldZoneInfo>();
        zone->size = 3;
        object->SetActive(true);
        zone->Init();
        engine::Transform* props = &zone->normalProp->transform();
        AddLit({0, kGround - 0.05f, 2}, {10, 0.1f, 8}, Color(0.6f, 0.6f, 0.6f), &object->transform());
        AddLit(zone->GetPos(4) + Vector3(0, 0.5f, 0), {1, 1, 3}, Color(0.85f, 0.85f, 0.85f), props);
        for (int cell : {0, 2, 6, 8})
            AddLit(zone->GetPos(cell) + Vector3(0, 0.25f, 0), {0.5f, 0.5f, 0.5f}, Color(0.8f, 0.55f, 0.3f),
                   props);
        zone->RefreshPorpList();
        ASSERT_EQ(zone->currentProp.size(), 5u);
        AddLamp({-1.6f, kUp + 2.2f, 4}, 0.4f, 3.0f);
    }

    static void AddLit(Vector3 position, Vector3 scale, Color color, engine::Transform* parent) {
        engine::SceneObject* object = engine::SceneObject::Create("Block");
        object->transform().SetParent(parent);
        object->transform().setPosition(position);
        object->transform().setLocalScale(scale);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
        material->SetColor("_Color", color);
        renderer->setSharedMaterial(std::move(material));
    }

    void AddLamp(Vector3 position, float size, float brightness) {
        lamp_ = position;
        engine::SceneObject* object = engine::SceneObject::Create("Lamp");
        object->transform().setPosition(position);
        object->transform().setLocalScale({size, size, size});
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
        material->SetColor("_Color", Color(brightness, brightness, brightness));
        renderer->setSharedMaterial(std::move(material));
    }

    static std::shared_ptr<WeatherAsset> Asset() {
        auto day = std::make_shared<WeatherData>();
        day->LifeTime = 0.2f;
        day->LightDir = {50, -30, 0};
        day->SkyColor = {0.55f, 0.55f, 0.5f, 1};
        day->EquatorColor = {0.4f, 0.4f, 0.36f, 1};
        day->GroundColor = {0.25f, 0.22f, 0.2f, 1};
        day->BloomThreshold = 2.5f;
        day->BloomAmount = 0.2f;
        day->GradingTex = PostEffect::ColorGrading::CreateStrip(
            16, [](Color c) { return Color(std::min(1.0f, c.r * 1.05f), c.g, c.b * 0.9f, 1); });
        day->GlobalPoint = 1;
        auto night = std::make_shared<WeatherData>();
        night->IsNight = true;
        night->LifeTime = 10;
        night->LightDir = {20, 150, 0};
        night->SkyColor = {0.08f, 0.1f, 0.25f, 1};
        night->EquatorColor = {0.05f, 0.06f, 0.16f, 1};
        night->GroundColor = {0.02f, 0.02f, 0.05f, 1};
        night->BloomThreshold = 0.6f;
        night->BloomAmount = 1.5f;
        night->GradingTex = PostEffect::ColorGrading::CreateStrip(
            16, [](Color c) { return Color(c.r * 0.8f, c.g * 0.9f, std::min(1.0f, c.b * 1.25f), 1); });
        auto asset = std::make_shared<WeatherAsset>();
        asset->LerpTime = 0.3f;
        asset->Weathers = {day, night};
        return asset;
    }

    Weather& StartWeather() {
        engine::SceneObject* object = engine::SceneObject::Create("Weather");
        object->SetActive(false);
        auto* weather = object->AddComponent<Weather>();
        weather->weather = Asset();
        weather->Light = engine::Handle<engine::Light>(sun_);
        weather->postEffect = engine::Handle<PostEffect::PostEffectBehaviour>(stack_);
        weather->colorGradingEffect = engine::Handle<PostEffect::ColorGrading>(grading_);
        object->SetActive(true);
        return *weather;
    }

    // The pixel where a world point shows (rows from the top).
    std::array<int, 4> At(const engine::PixelImage& image, Vector3 world) const {
        const Vector3 p = camera_->WorldToScreenPoint(world);
        return PixelOf(image, static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
    }
    static int Sum(std::array<int, 4> p) { return p[0] + p[1] + p[2]; }

    // Green (the channel both grades leave nearly alone) in a ring 4..7 pixels around the lamp, above the
    // plain sky's green: the glow that reaches the sky.
    double Glow(const engine::PixelImage& image) const {
        const Vector3 c = camera_->WorldToScreenPoint(lamp_);
        const int cx = static_cast<int>(c.x), cy = kH - 1 - static_cast<int>(c.y);
        const int sky = PixelOf(image, 2, 2)[1];
        double total = 0;
        int count = 0;
        for (int y = cy - 7; y <= cy + 7; ++y) {
            for (int x = cx - 7; x <= cx + 7; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                if (d < 4 || d > 7 || x < 0 || y < 0 || x >= kW || y >= kH) continue;
                total += PixelOf(image, x, y)[1] - sky;
                ++count;
            }
        }
        return count ? total / count : 0;
    }

    engine::Light* sun_ = nullptr;
    PostEffect::PostEffectBehaviour* stack_ = nullptr;
    PostEffect::ColorGrading* grading_ = nullptr;
    Vector3 lamp_;
};

TEST_F(WeatherRenderTest, DayAndNightFramesDifferAsTheWeatherSays) {
    Weather& weather = StartWeather();
    engine_->RunFrames(2);
    const engine::PixelImage day = Screen();
    SaveScreen("weather_day");
    ASSERT_FALSE(weather.isNight());
    engine_->RunFrames(30);  // 0.2 s of day, a 0.3 s blend, then night
    ASSERT_TRUE(weather.isNight());
    const engine::PixelImage night = Screen();
    SaveScreen("weather_night");

    const Vector3 front(1.5f, kUp + 0.1f, -0.51f);  // the building's face toward the camera
    const Vector3 side(0.99f, kUp + 0.1f, 1.5f);    // its left face
    // Light direction: by day the front is sunlit and the left side is not; by night the other way round.
    EXPECT_GT(Sum(At(day, front)), Sum(At(day, side)) + 60);
    EXPECT_GT(Sum(At(night, side)), Sum(At(night, front)) + 30);
    // Ambient: the unlit front at night shows the night's blue ambient, far darker than by day.
    const auto nightFront = At(night, front);
    EXPECT_GT(nightFront[2], nightFront[0] + 10);
    EXPECT_LT(Sum(nightFront), Sum(At(day, front)) / 3);
    // Bloom: the night's lower threshold and larger amount spread the lamp's glow well into the sky.
    EXPECT_GT(Glow(night), Glow(day) + 15);

    // Grading: the same night without its strip is less blue and more red.
    grading_->contribution = 0;
    engine_->RunFrames(1);
    const engine::PixelImage ungraded = Screen();
    SaveScreen("weather_night_ungraded");
    const auto plain = At(ungraded, side);
    const auto graded = At(night, side);
    EXPECT_GT(graded[2], plain[2] + 3);
    EXPECT_LT(graded[0], plain[0] - 3);
}

}  // namespace
}  // namespace Orvane::Tools
