#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/property_sheet.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"
#include "engine/resources/package.h"
#include "posteffect/bloom_model.h"
#include "posteffect/color_grading.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/post_effect_profile.h"
#include "scene/weather.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace Orvane::Tools {
namespace {

using Model::WeatherAsset;
using Model::WeatherData;

struct Event {
    float time;
    bool night;
};

// A scene with a sun, a camera carrying the effect stack (bloom on) and a grading effect, and a weather
// component cycling a bright day and a dark night, 10 s each with 4 s blends, at 10 frames a second.
class WeatherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Weather::ClearCache();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(10);
        settings.screenWidth = 16;  // the cameras draw every frame: keep it cheap
        settings.screenHeight = 16;
        engine_ = std::make_unique<engine::Engine>(settings);
        dayStrip_ = PostEffect::ColorGrading::CreateStrip(4, [](engine::Color c) { return c; });
        nightStrip_ = PostEffect::ColorGrading::CreateStrip(4, [](engine::Color c) { return c * 0.5f; });
    }

    void TearDown() override {
        engine_.reset();
        Weather::ClearCache();
    }

    std::shared_ptr<WeatherAsset> MakeAsset(float lerpTime = 4.0f) {
        auto asset = std::make_shared<WeatherAsset>();
        asset->LerpTime = lerpTime;
        auto day = std::make_shared<WeatherData>();
        day->LifeTime = 10.0f;
        day->LightDir = {50, 30, 0};
        day->SkyColor = {0.8f, 0.8f, 1.0f, 1.0f};
        day->EquatorColor = {0.6f, 0.6f, 0.6f, 1.0f};
        day->GroundColor = {0.4f, 0.3f, 0.2f, 1.0f};
        day->BloomThreshold = 1.2f;
        day->BloomAmount = 0.5f;
        day->GradingTex = dayStrip_;
        day->GlobalPoint = 1.0f;
        auto night = std::make_shared<WeatherData>();
        night->IsNight = true;
        night->LifeTime = 10.0f;
        night->LightDir = {10, 210, 0};
        night->SkyColor = {0.1f, 0.1f, 0.3f, 0.5f};
        night->EquatorColor = {0.05f, 0.05f, 0.1f, 1.0f};
        night->GroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        night->BloomThreshold = 0.4f;
        night->BloomAmount = 2.0f;
        night->GradingTex = nightStrip_;
        night->GlobalPoint = 0.25f;
        asset->Weathers = {day, night};
        return asset;
    }

    // Builds the scene; `edit` sets the weather's fields before it first runs.
    template <class Edit>
    Weather& AddWeather(Edit edit) {
        engine::SceneObject* sun = engine::SceneObject::Create("Sun");
        sun_ = sun->AddComponent<engine::Light>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera");
        camera->SetActive(false);
        camera->AddComponent<engine::Camera>();
        stack_ = camera->AddComponent<PostEffect::PostEffectBehaviour>();
        auto profile = std::make_shared<PostEffect::PostEffectProfile>();
        profile->m_bloom.setEnabled(true);
        stack_->profileArr = {profile};
        grading_ = camera->AddComponent<PostEffect::ColorGrading>();
        camera->SetActive(true);

        engine::SceneObject* object = engine::SceneObject::Create("Weather");
        object->SetActive(false);
        Weather* weather = object->AddComponent<Weather>();
        weather->weather = MakeAsset();
        weather->Light = engine::Handle<engine::Light>(sun_);
        weather->postEffect = engine::Handle<PostEffect::PostEffectBehaviour>(stack_);
        weather->colorGradingEffect = engine::Handle<PostEffect::ColorGrading>(grading_);
        weather->OnWeatherChange = [this](const WeatherData& data) {
            events_.push_back({engine::Time::time(), data.IsNight});
        };
        edit(*weather);
        object->SetActive(true);
        return *weather;
    }
    Weather& AddWeather() {
        return AddWeather([](Weather&) {});
    }

    const PostEffect::BloomModel& bloom() const {
        return *dynamic_cast<PostEffect::BloomModel*>(stack_->Find(PostEffect::Post::Bloom)->GetModel());
    }
    static float GlobalPoint() {
        static const int id = engine::PropertyId("_GlobalPoint");
        const engine::PropertyValue* value = engine::Shader::globals().Find(id);
        return value ? value->asFloat() : std::nanf("");
    }
    static engine::RenderSettings& ambient() { return engine::RenderSettings::current(); }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::Texture2D> dayStrip_, nightStrip_;
    engine::Light* sun_ = nullptr;
    PostEffect::PostEffectBehaviour* stack_ = nullptr;
    PostEffect::ColorGrading* grading_ = nullptr;
    std::vector<Event> events_;
};

// The whole cycle: the states of the table in their order, with the day event on the first start and one
// event at each arrival; the strip, "_GlobalPoint" and the night flag change only on arrival.
TEST_F(WeatherTest, CycleHoldsBlendsAndArrivesOnTime) {
    Weather& weather = AddWeather();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].time, 0.0f);
    EXPECT_FALSE(events_[0].night);
    EXPECT_EQ(grading_->lookupTexture, dayStrip_);
    EXPECT_EQ(GlobalPoint(), 1.0f);

    struct Checkpoint {
        float time;
        bool rest;
        int dir;
        float minFactor, maxFactor;
        bool night;
        const char* what;
    };
    const Checkpoint table[] = {
        {5.0f, true, 1, 1.0f, 1.0f, false, "holding day"},
        {12.0f, false, 1, 0.4f, 0.6f, false, "blending to night"},
        {20.0f, true, -1, 0.0f, 0.0f, true, "holding night"},
        {26.0f, false, -1, 0.4f, 0.6f, true, "blending to day"},
        {32.0f, true, 1, 1.0f, 1.0f, false, "holding day again"},
    };
    for (const Checkpoint& point : table) {
        while (engine::Time::time() < point.time - 0.01f)
            engine_->RunFrame();
        const WeatherModel& model = *weather.Model();
        EXPECT_EQ(model.rest, point.rest) << point.what;
        EXPECT_EQ(model.dir, point.dir) << point.what;
        EXPECT_GE(model.factor, point.minFactor) << point.what;
        EXPECT_LE(model.factor, point.maxFactor) << point.what;
        EXPECT_EQ(weather.isNight(), point.night) << point.what;
        EXPECT_EQ(grading_->lookupTexture, point.night ? nightStrip_ : dayStrip_) << point.what;
        EXPECT_EQ(GlobalPoint(), point.night ? 0.25f : 1.0f) << point.what;
    }
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_TRUE(events_[1].night);
    EXPECT_NEAR(events_[1].time, 14.0f, 0.25f);
    EXPECT_FALSE(events_[2].night);
    EXPECT_NEAR(events_[2].time, 28.0f, 0.25f);
    // Back at day, everything shows the day state exactly.
    EXPECT_EQ(ambient().ambientSkyColor.r, 0.8f);
    EXPECT_FLOAT_EQ(bloom().Threshold, 1.2f);
}

// Mid-blend values are the blend of the two states, alpha and light angles included; halfway, bloom's
// threshold is the average of the two.
TEST_F(WeatherTest, BlendMixesLightAmbientAndBloom) {
    Weather::SetModel(1, false, 0.5f, 0.0f);
    Weather& weather = AddWeather([](Weather& w) { w.Save = true; });
    EXPECT_TRUE(events_.empty());  // a continued cycle halfway through a blend tells nobody
    EXPECT_EQ(weather.Model(), Weather::CacheModel().get());
    EXPECT_FLOAT_EQ(bloom().Threshold, (1.2f + 0.4f) / 2);
    EXPECT_FLOAT_EQ(bloom().Amount, (0.5f + 2.0f) / 2);
    EXPECT_FLOAT_EQ(ambient().ambientSkyColor.b, 0.65f);
    EXPECT_FLOAT_EQ(ambient().ambientSkyColor.a, 0.75f);
    EXPECT_FLOAT_EQ(weather.Model()->AmbientGroundColor.r, 0.2f);
    const engine::Vector3 sun = sun_->transform().eulerAngles();
    EXPECT_NEAR(sun.x, 30.0f, 0.01f);
    EXPECT_NEAR(sun.y, 120.0f, 0.01f);
    EXPECT_EQ(grading_->lookupTexture, nullptr);  // only an arrival sets the strip
}

// A saved cycle carries over to the next scene's weather, which goes on from the cached place without an
// event; a cycle restored with SetModel(-1, false, 0.25, 0) blends toward day from a quarter-day mix.
TEST_F(WeatherTest, CachedCycleContinuesInTheNextScene) {
    struct Case {
        const char* what;
        std::pair<int, float> cached;  // dir, factor; rest false, restTime 0
        float firstSky;                // sky red when the scene starts
        float laterFactorAbove;        // after a second
    };
    const Case cases[] = {
        {"toward night from half", {1, 0.5f}, 0.45f, -1.0f},
        {"toward day from a quarter", {-1, 0.25f}, 0.275f, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_.clear();
        bool loaded = false;
        engine_->LoadScene("Next", [&] {
            // After the old scene's weather has gone, so that its own cycle does not overwrite this one.
            Weather::SetModel(c.cached.first, false, c.cached.second, 0.0f);
            AddWeather([](Weather& w) { w.Save = true; });
            loaded = true;
        });
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(events_.empty());
        EXPECT_NEAR(ambient().ambientSkyColor.r, c.firstSky, 1e-5f);
        engine_->RunFrames(10);
        const WeatherModel& model = *Weather::CacheModel();
        if (c.cached.first == -1) {
            EXPECT_GT(model.factor, c.laterFactorAbove);
        } else {
            EXPECT_LT(model.factor, 0.3f);
        }
        EXPECT_TRUE(events_.empty());
    }
    // Carried on to its arrival, the quarter-day cycle tells of the day state.
    engine_->RunFrames(25);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_FALSE(events_[0].night);
}

// Without Save the cache is neither read nor written, and the cycle starts over at day.
TEST_F(WeatherTest, UnsavedWeatherStartsOverAndLeavesTheCacheAlone) {
    Weather::SetModel(-1, true, 0.0f, 3.0f);
    const std::shared_ptr<WeatherModel> cached = Weather::CacheModel();
    Weather& weather = AddWeather();
    EXPECT_NE(weather.Model(), cached.get());
    EXPECT_EQ(weather.Model()->factor, 1.0f);
    ASSERT_EQ(events_.size(), 1u);
    weather.sceneObject().SetActive(false);
    EXPECT_EQ(Weather::CacheModel(), cached);
}

// Showing one state at once leaves the cycle's own timers and flags alone.
TEST_F(WeatherTest, ShowingAStateDirectlyKeepsTheCycle) {
    Weather& weather = AddWeather();
    engine_->RunFrames(30);
    const float restTime = weather.Model()->restTime;
    Weather::SetWeather(weather, false);
    EXPECT_EQ(grading_->lookupTexture, nightStrip_);
    EXPECT_FLOAT_EQ(bloom().Threshold, 0.4f);
    EXPECT_FLOAT_EQ(ambient().ambientSkyColor.r, 0.1f);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_TRUE(events_[1].night);
    EXPECT_EQ(weather.Model()->restTime, restTime);
    EXPECT_FALSE(weather.isNight());
    EXPECT_EQ(GlobalPoint(), 1.0f);
    Weather::SetWeather(weather, true);
    EXPECT_EQ(grading_->lookupTexture, dayStrip_);
}

// Bad set-ups: nothing to cycle switches the component off; indices outside the list leave a model that is
// never stepped (nor cached); a blend of no length jumps instead of dividing by zero.
TEST_F(WeatherTest, BadSetupsNeitherCrashNorCorruptTheCycle) {
    Weather& empty = AddWeather([](Weather& w) { w.weather->Weathers.clear(); });
    EXPECT_FALSE(empty.enabled());
    Weather& none = AddWeather([](Weather& w) { w.weather.reset(); });
    EXPECT_FALSE(none.enabled());

    events_.clear();
    Weather& outside = AddWeather([](Weather& w) {
        w.Night = 5;
        w.Save = true;
    });
    EXPECT_TRUE(outside.enabled());
    EXPECT_EQ(outside.Night, 5);
    EXPECT_FALSE(outside.Model()->hasStates());
    engine_->RunFrames(3);
    Weather::SetWeather(outside, false);  // the night index points nowhere: nothing shown
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Weather::CacheModel(), nullptr);
    outside.SetWeather(0, 1, true);  // mended later, the cycle starts
    EXPECT_TRUE(outside.Model()->hasStates());
    EXPECT_EQ(events_.size(), 1u);

    Weather& instant = AddWeather([](Weather& w) {
        w.weather->LerpTime = 0.0f;
        w.weather->Weathers[0]->LifeTime = 0.05f;
    });
    engine_->RunFrame();  // the short rest runs out
    engine::Time::setTimeScale(0.0f);
    engine_->RunFrame();  // a paused frame of a blend of no length
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(instant.Model()->factor, 0.0f);
    EXPECT_TRUE(instant.isNight());
    EXPECT_FALSE(std::isnan(ambient().ambientSkyColor.r));
}

// Destroyed, the weather hands its cycle to the cache and lets its listener and asset go; an asset that
// another weather still cycles through stays whole.
TEST_F(WeatherTest, DestroyCachesTheCycleAndLetsTheAssetGo) {
    Weather& weather = AddWeather([](Weather& w) { w.Save = true; });
    Weather& other = AddWeather([&](Weather& w) { w.weather = weather.weather; });
    std::weak_ptr<WeatherAsset> asset = weather.weather;
    WeatherModel* model = weather.Model();
    engine::Object::DestroyNow(&weather.sceneObject());
    EXPECT_EQ(Weather::CacheModel().get(), model);
    ASSERT_FALSE(asset.expired());
    EXPECT_EQ(asset.lock()->Weathers.size(), 2u);
    engine_->RunFrames(150);
    EXPECT_TRUE(other.isNight());  // still cycling
    engine::Object::DestroyNow(&other.sceneObject());
    EXPECT_TRUE(asset.expired());
}

// The asset as authored: states with their colours, angles and grading strip read from the package.
TEST(WeatherAssetTest, ReadsFromThePackage) {
    orvane::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "fx");
    engine::PixelImage strip{16, 4, 4, std::vector<std::uint8_t>(16 * 4 * 4, 200)};
    engine::WritePng(folder.path() / "fx/night.png", strip);
    std::ofstream(folder.path() / "fx/weather.asset.json") << R"({"type": "WeatherAsset", "fields": {
        "LerpTime": 4,
        "Weathers": [
          {"LifeTime": 10, "LightDir": [50, -30, 0], "SkyColor": [0.5, 0.6, 0.8, 1], "BloomThreshold": 1.2},
          {"IsNight": true, "LifeTime": 8, "GroundColor": [0, 0, 0.1, 1], "GradingTex": "fx/night",
           "GlobalPoint": 0.25, "AOThreshold": 0.3, "EffectState": 2}]}})";
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(10);
    settings.resourcesFolder = folder.path().string();
    engine::Engine engine(settings);
    const auto asset = engine::Package::Load<WeatherAsset>("fx/weather");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->LerpTime, 4.0f);
    ASSERT_EQ(asset->Weathers.size(), 2u);
    const WeatherData& day = *asset->Weathers[0];
    EXPECT_FALSE(day.IsNight);
    EXPECT_EQ(day.LightDir.y, -30.0f);
    EXPECT_EQ(day.SkyColor.b, 0.8f);
    EXPECT_EQ(day.BloomThreshold, 1.2f);
    EXPECT_EQ(day.GradingTex, nullptr);
    const WeatherData& night = *asset->Weathers[1];
    EXPECT_TRUE(night.IsNight);
    EXPECT_EQ(night.LifeTime, 8.0f);
    EXPECT_EQ(night.GroundColor.b, 0.1f);
    ASSERT_TRUE(night.GradingTex);
    EXPECT_TRUE(PostEffect::ColorGrading::IsStrip(*night.GradingTex));
    EXPECT_EQ(night.EffectState, 2);
    asset->Dispose();
    EXPECT_TRUE(asset->Weathers.empty());
}

}  // namespace
}  // namespace Orvane::Tools
