#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "engine/render/temporary_texture_pool.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"
#include "scene/camera_cull.h"
#include "scene/core_utility.h"
#include "scene/delay.h"
#include "scene/delay_children.h"
#include "scene/effect_mipmaps.h"
#include "scene/profiler_manager.h"
#include "scene/sprite_animation.h"
#include "scene/uv_move.h"
#include "tests/support/engine_test_support.h"

namespace Orvane::Tools {
namespace {

using engine::SceneObject;
using engine::Vector3;

class HelpersTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(100); }
    void TearDown() override { engine_.reset(); }

    void Start(int framesPerSecond, engine::Platform platform = engine::Platform::LinuxPlayer) {
        engine_.reset();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(framesPerSecond);
        settings.screenWidth = 100;
        settings.screenHeight = 100;
        settings.platform = platform;
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // The main camera at the origin, looking along +Z.
    engine::Camera& MainCamera() {
        auto* camera = SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->setMainCamera(true);
        return *camera;
    }

    static engine::MeshRenderer& AddCube(SceneObject& object) {
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        return *renderer;
    }

    std::unique_ptr<engine::Engine> engine_;
};

// The fast test grows the screen by `raduis` pixels and wants the point in front of the camera; the box
// test looks at two diagonals of the authored box. Checks run every 0.2 s from 0.2 s on.
TEST_F(HelpersTest, CameraCullShowsOnlyWhatReachesTheScreen) {
    engine::Camera& camera = MainCamera();
    struct Case {
        const char* what;
        Vector3 screen;  // where the object's position projects (z: distance in front)
        bool fast;
        bool visible;
    };
    const Case cases[] = {
        {"40 px left of the screen, inside the 50 px margin", {-40, 50, 10}, true, true},
        {"60 px left, past the margin", {-60, 50, 10}, true, false},
        {"on screen, behind the camera", {50, 50, -10}, true, false},
        {"box half a screen off to the right, reaching back in", {140, 50, 10}, false, true},
        {"box far off the top", {50, 400, 10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* object = SceneObject::Create("Culled");
        object->SetActive(false);
        engine::MeshRenderer& renderer = AddCube(*object);
        auto* cull = object->AddComponent<orvane::CameraCull>();
        cull->fast = c.fast;
        cull->raduis = 50;
        cull->size = {12, 2, 2};  // 12 units wide: at 10 units in front that is about 104 px
        Vector3 place = c.screen;
        if (place.z < 0) place = {place.x, place.y, -place.z};
        Vector3 world = camera.ScreenToWorldPoint(place);
        if (c.screen.z < 0) world.z = -world.z;
        object->transform().setPosition(world);
        object->SetActive(true);
        EXPECT_TRUE(cull->IsScheduled("RepeatUpdate"));
        engine_->RunFrames(10);
        EXPECT_TRUE(renderer.enabled()) << "no check before 0.2 s";
        engine_->RunFrames(12);
        EXPECT_EQ(renderer.enabled(), c.visible);
        engine::Object::DestroyNow(object);
    }
}

TEST_F(HelpersTest, CameraCullBoxFollowsAMovedObjectAndIgnoresAnEmptyMask) {
    engine::Camera& camera = MainCamera();
    SceneObject* object = SceneObject::Create("Culled");
    object->SetActive(false);
    engine::MeshRenderer& renderer = AddCube(*object);
    auto* cull = object->AddComponent<orvane::CameraCull>();
    cull->size = {1, 1, 1};
    object->transform().setPosition({0, 0, 10});
    object->SetActive(true);
    EXPECT_NEAR(cull->vertices()[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(cull->vertices()[0].z, 10.5f, 1e-5f);
    object->transform().setPosition({100, 0, 10});
    cull->RepeatUpdate();
    EXPECT_FALSE(renderer.enabled());
    EXPECT_NEAR(cull->vertices()[0].x, 100.5f, 1e-4f);
    camera.setCullingMask(engine::LayerMask::Nothing());
    object->transform().setPosition({0, 0, 10});
    cull->RepeatUpdate();
    EXPECT_FALSE(renderer.enabled());  // a camera that draws nothing decides nothing
}

class SpriteAnimationTest : public HelpersTest {
  protected:
    orvane::SpriteAnimation& Make(int count, int framerate, bool loop) {
        auto texture = std::make_shared<engine::Texture2D>(4, 1);
        for (int i = 0; i < count; ++i) {
            engine::Sprite::Settings settings;
            settings.rect = engine::Rect(static_cast<float>(i), 0, 1, 1);
            sprites_.push_back(engine::Sprite::Create(texture, {4, 1}, settings));
        }
        SceneObject* object = SceneObject::Create("Anim");
        object->SetActive(false);
        image_ = object->AddComponent<engine::Image>();
        auto* animation = object->AddComponent<orvane::SpriteAnimation>();
        animation->frames = sprites_;
        animation->framerate = framerate;
        animation->isLoop = loop;
        animation->animImage = engine::Handle<engine::Image>(image_);
        object->SetActive(true);
        return *animation;
    }
    int Shown() const {
        for (std::size_t i = 0; i < sprites_.size(); ++i)
            if (image_->sprite() == sprites_[i]) return static_cast<int>(i);
        return -1;
    }
    // The frame shown after each of `frames` frames.
    std::vector<int> Run(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            engine_->RunFrame();
            shown.push_back(Shown());
        }
        return shown;
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    engine::Image* image_ = nullptr;
};

// At 100 frames a second and 20 sprites a second each sprite stays 5 or 6 frames (the due time is passed
// strictly), and the loop wraps 3 -> 0.
TEST_F(SpriteAnimationTest, LoopsForwardEveryTwentiethOfASecond) {
    orvane::SpriteAnimation& animation = Make(4, 20, true);
    animation.Play();
    EXPECT_EQ(Shown(), 0);
    const std::vector<int> shown = Run(30);
    std::vector<int> changes = {0};
    for (int s : shown)
        if (s != changes.back()) changes.push_back(s);
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    int run = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i] != shown[i - 1]) {
            if (run > 0) {
                EXPECT_GE(run, 5);
                EXPECT_LE(run, 6);
            }
            run = 1;
        } else if (run > 0) {
            ++run;
        }
    }
    EXPECT_TRUE(animation.enabled());
}

TEST_F(SpriteAnimationTest, OneShotStopsOnItsLastFrameAndPlayRewinds) {
    orvane::SpriteAnimation& animation = Make(4, 20, false);
    animation.Play();
    Run(40);
    EXPECT_FALSE(animation.enabled());
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(animation.frameIndex, 3);
    animation.Play();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(animation.enabled());
}

TEST_F(SpriteAnimationTest, NegativeRatePlaysBackwardsAndRewindsToTheEnd) {
    orvane::SpriteAnimation& animation = Make(4, -10, false);
    animation.ResetToBeginning();
    EXPECT_EQ(Shown(), 3);
    std::vector<int> changes = {3};
    for (int s : Run(60))
        if (s != changes.back()) changes.push_back(s);
    EXPECT_EQ(changes, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(animation.enabled());
    animation.Play();
    EXPECT_EQ(Shown(), 3);
    animation.Pause();
    EXPECT_FALSE(animation.enabled());
}

TEST_F(SpriteAnimationTest, RepeatIndexWrapsAnyValue) {
    const int cases[][3] = {{5, 4, 1}, {-1, 4, 3}, {-9, 4, 3},
                            {3, 0, 0}, {3, -2, 0}, {-2147483647 - 1, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(orvane::SpriteAnimation::RepeatIndex(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST_F(SpriteAnimationTest, NoFramesShowNothingAndDoNotCrash) {
    orvane::SpriteAnimation& animation = Make(0, 20, true);
    animation.Play();
    Run(10);
    EXPECT_EQ(image_->sprite(), nullptr);
}

// Speed 5 at 100 frames a second: 0.05 a frame, so the offset passes 1 after 0.2 s and starts at 0.
TEST_F(HelpersTest, UVMoveScrollsTheSharedMaterialAndWraps) {
    SceneObject* object = SceneObject::Create("Water");
    engine::MeshRenderer& renderer = AddCube(*object);
    auto material = std::make_shared<engine::Material>(engine::Shader::FromSource(
        "#shader \"Test/Scroll\"\n#property _MainTex texture white\n#pass \"P\"\n#vertex\nvoid main() {}\n"
        "#fragment\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"));
    renderer.setSharedMaterial(material);
    auto* move = object->AddComponent<UVMove>();
    move->offsetX = true;
    engine_->RunFrames(10);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, 0.5f, 1e-4f);
    EXPECT_EQ(material->GetTextureOffset("_MainTex").y, 0.0f);
    int frames = 10;
    while (material->GetTextureOffset("_MainTex").x > 0.45f && frames < 40) {
        engine_->RunFrame();
        ++frames;
    }
    EXPECT_GE(frames, 20);  // 0.2 s, give or take the rounding of the running sum
    EXPECT_LE(frames, 21);
    EXPECT_LT(material->GetTextureOffset("_MainTex").x, 0.06f);

    SceneObject* bare = SceneObject::Create("Bare");
    auto* idle = bare->AddComponent<UVMove>();
    engine_->RunFrame();
    EXPECT_FALSE(idle->enabled());  // nothing to scroll
}

TEST_F(HelpersTest, DelayHidesThenShowsAndDelayChildrenRestartsIt) {
    SceneObject* panel = SceneObject::Create("Panel");
    panel->SetActive(false);
    auto* children = panel->AddComponent<DelayChildren>();
    SceneObject* part = SceneObject::Create("Part");
    part->transform().SetParent(&panel->transform());
    auto* delay = part->AddComponent<Delay>();
    delay->delayTime = 0.5f;
    children->Children = {engine::Handle<Delay>(delay)};
    panel->SetActive(true);
    EXPECT_FALSE(part->activeSelf());  // restarted as the panel showed
    engine_->RunFrames(45);
    EXPECT_FALSE(part->activeSelf());
    engine_->RunFrames(10);
    EXPECT_TRUE(part->activeSelf());
    engine_->RunFrames(2);
    EXPECT_TRUE(part->activeSelf()) << "start-up does not hide it again";

    panel->SetActive(false);
    engine_->RunFrames(20);
    panel->SetActive(true);
    EXPECT_FALSE(part->activeSelf());
    engine_->RunFrames(55);
    EXPECT_TRUE(part->activeSelf());
}

// Each level twice in a row changes nothing more; High then Low swaps the groups and the lights' shadows
// each time, and the global keyword and level of detail follow.
TEST_F(HelpersTest, ProfilerManagerSwitchesShadowsAndSceneryGroups) {
    using Model::ProfilerManager;
    SceneObject* root = SceneObject::Create("Scene");
    root->SetActive(false);
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetParent(&root->transform());
    auto* light = sun->AddComponent<engine::Light>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->transform().SetParent(&sun->transform());
    lamp->SetActive(false);
    auto* lampLight = lamp->AddComponent<engine::Light>();
    SceneObject* low = SceneObject::Create("Low");
    SceneObject* high = SceneObject::Create("High");
    auto* manager = root->AddComponent<ProfilerManager>();
    manager->lowResoures = {engine::Handle<SceneObject>(low)};
    manager->highResoure = {engine::Handle<SceneObject>(high)};
    root->SetActive(true);
    ASSERT_EQ(manager->rendererLights.size(), 2u);  // the inactive lamp too

    struct Step {
        ProfilerManager::Profiler level;
        bool keyword;
        int lod;
        bool lowShown, highShown;
        engine::LightShadows shadows;
    };
    const Step steps[] = {
        {ProfilerManager::Profiler::High, true, 300, false, true, engine::LightShadows::kSoft},
        {ProfilerManager::Profiler::Low, false, 100, true, false, engine::LightShadows::kNone},
        {ProfilerManager::Profiler::High, true, 300, false, true, engine::LightShadows::kSoft},
        {ProfilerManager::Profiler::Medium, false, 200, true, false, engine::LightShadows::kNone},
    };
    for (const Step& step : steps) {
        manager->SetLigthShadows(step.level);
        EXPECT_EQ(manager->profiler, step.level);
        EXPECT_EQ(engine::Shader::IsKeywordEnabled("_SHADOW"), step.keyword);
        EXPECT_EQ(engine::Shader::globalMaximumLOD(), step.lod);
        EXPECT_EQ(low->activeSelf(), step.lowShown);
        EXPECT_EQ(high->activeSelf(), step.highShown);
        EXPECT_EQ(light->shadows(), step.shadows);
        EXPECT_EQ(lampLight->shadows(), step.shadows);
    }
    manager->SetLigthShadows(static_cast<ProfilerManager::Profiler>(7));
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 200);  // stored, nothing applied
    manager->setEnabled(false);
    EXPECT_TRUE(manager->lowResoures.empty());
    EXPECT_TRUE(manager->rendererLights.empty());
}

// Low hides the listed objects and gives the particle systems their small budget; Middle shows the
// objects; High gives back the authored budget, recorded at creation in the authoring environment.
TEST_F(HelpersTest, EffectMipmapsAppliesTheQualityLevel) {
    Start(30, engine::Platform::WindowsAuthoring);
    SceneObject* effect = SceneObject::Create("Effect");
    effect->SetActive(false);
    SceneObject* sparkle = SceneObject::Create("Sparkle");
    sparkle->transform().SetParent(&effect->transform());
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->setMaxParticles(40);
    particles->emissionRate = 100;
    auto* mipmaps = effect->AddComponent<EffectMipmaps>();
    mipmaps->Hides = {engine::Handle<SceneObject>(sparkle), engine::Handle<SceneObject>()};
    auto partice = std::make_shared<Partice>();
    partice->ParticleSys = engine::Handle<engine::ParticleSystem>(particles);
    partice->MaxParticles = 5;
    mipmaps->Partices = {partice, nullptr};
    mipmaps->Quality = MipmapLevel::High;
    effect->SetActive(true);
    EXPECT_EQ(partice->CacheMaxParticles, 40);

    struct Step {
        MipmapLevel level;
        bool shown;
        int budget;
    };
    for (const Step& step : {Step{MipmapLevel::High, true, 40}, Step{MipmapLevel::Low, false, 5},
                             Step{MipmapLevel::Middle, true, 5}, Step{MipmapLevel::High, true, 40}}) {
        mipmaps->Quality = step.level;
        engine_->RunFrames(15);
        EXPECT_EQ(EffectMipmaps::MLevel, step.level);
        EXPECT_EQ(sparkle->activeSelf(), step.shown);
        EXPECT_EQ(particles->maxParticles(), step.budget);
        EXPECT_LE(particles->particleCount(), step.budget);
        EXPECT_GT(particles->particleCount(), 0);
    }

    // In the game nothing happens by itself: game code sets the level and checks.
    Start(30);
    EffectMipmaps::MLevel = MipmapLevel::Low;
    SceneObject* game = SceneObject::Create("Effect");
    SceneObject* hidden = SceneObject::Create("Hidden");
    auto* gameMipmaps = game->AddComponent<EffectMipmaps>();
    gameMipmaps->Hides = {engine::Handle<SceneObject>(hidden)};
    gameMipmaps->Quality = MipmapLevel::High;
    engine_->RunFrames(2);
    EXPECT_TRUE(hidden->activeSelf());
    gameMipmaps->Check();
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(HelpersTest, ParticleSystemEmitsAgesAndKeepsItsBudget) {
    engine::Random::Shared().InitState(7);
    SceneObject* object = SceneObject::Create("Sparks");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->emissionRate = 20;
    particles->startLifetime = 1.0f;
    particles->setMaxParticles(100);
    engine_->RunFrames(50);  // half a second: ten particles
    EXPECT_EQ(particles->particleCount(), 10);
    engine_->RunFrames(100);  // steady: a second's worth alive
    EXPECT_NEAR(particles->particleCount(), 20, 1);
    particles->setMaxParticles(3);
    EXPECT_EQ(particles->particleCount(), 3);
    particles->Stop();
    engine_->RunFrames(101);
    EXPECT_EQ(particles->particleCount(), 0);
    particles->setMaxParticles(-4);
    EXPECT_EQ(particles->maxParticles(), 0);
}

// The URL cases, and the trimming rule of the general match.
TEST_F(HelpersTest, CheckIsUrlAcceptsUrlsAndRejectsTheRest) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://localhost:8080/index", true},
        {"https://example.com", true},
        {"ftp://user:p%40ss@files.example.org:21/pub/", true},
        {"http://192.168.0.1/a/b?x=1&y=2", true},
        {"http://www.example.de/", true},
        {"http://example.museum/~me", true},
        {"example.com", false},
        {"  ", false},
        {"", false},
        {"HTTP://example.com", false},
        {"http://example.c", false},
        {"http://256.1.1.1", false},
        {"http://0.1.1.1", false},
        {"http://example.com/a b", false},
        {"http://example.com\n", false},
        {" http://example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoreUtility::CheckIsUrl(c.url), c.ok) << '"' << c.url << '"';
    // A long hostile input is answered at once (linear time).
    std::string hostile = "http://" + std::string(200000, 'a') + "!";
    EXPECT_FALSE(CoreUtility::CheckIsUrl(hostile));

    EXPECT_TRUE(CoreUtility::RegexMatch("abc", "a.c"));
    EXPECT_FALSE(CoreUtility::RegexMatch("xabc", "a.c"));  // anchored
    EXPECT_FALSE(CoreUtility::RegexMatch("ABC", "abc"));   // case-sensitive
    EXPECT_FALSE(CoreUtility::RegexMatch(" \t", ".*"));
    EXPECT_THROW(CoreUtility::RegexMatch("abc", "a("), engine::ArgumentError);
}

TEST_F(HelpersTest, SavedTransformsRevertAndWarnWithoutASave) {
    engine::LogCapture log;
    SceneObject* object = SceneObject::Create("Moved");
    object->transform().setPosition({3, 4, 5});
    object->transform().setEulerAngles({0, 90, 0});
    CoreUtility::RevertTransform(object->transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "You must call BeginTransform first."));
    EXPECT_EQ(object->transform().position(), Vector3::zero());
    EXPECT_NEAR(object->transform().rotation().w, 1.0f, 1e-6f);

    object->transform().setPosition({1, 2, 3});
    CoreUtility::SaveTransform(object->transform());
    object->transform().setPosition({9, 9, 9});
    log.Clear();
    CoreUtility::RevertTransform(object->transform());
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(object->transform().position(), Vector3(1, 2, 3));

    object->transform().setLocalScale({2, 2, 2});
    CoreUtility::SaveLocalTransform(object->transform());
    CoreUtility::NormalizeTransform(object->transform());
    EXPECT_EQ(object->transform().localScale(), Vector3::one());
    EXPECT_EQ(object->transform().localPosition(), Vector3::zero());
    CoreUtility::RevertLocalTransform(object->transform());
    EXPECT_EQ(object->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(object->transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(HelpersTest, HierarchyHelpersWalkAttachAndTell) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* a1 = SceneObject::Create("A1");
    SceneObject* b = SceneObject::Create("B");
    a->transform().SetParent(&root->transform());
    a1->transform().SetParent(&a->transform());
    b->transform().SetParent(&root->transform());
    std::vector<std::string> order;
    EXPECT_FALSE(CoreUtility::ForEach(&root->transform(), [&](engine::Transform& t) {
        order.push_back(t.sceneObject().name());
        return false;
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));
    order.clear();
    EXPECT_TRUE(CoreUtility::ForEach(&root->transform(), [&](engine::Transform& r, engine::Transform& t) {
        EXPECT_EQ(&r, &root->transform());
        order.push_back(t.sceneObject().name());
        return t.sceneObject().name() == "A1";
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1"}));
    EXPECT_FALSE(CoreUtility::ForEach(nullptr, [](engine::Transform&) { return true; }));

    root->setLayer(5);
    SceneObject* child = SceneObject::Create("Child");
    child->setLayer(2);
    CoreUtility::AttachChild(&b->transform(), &child->transform(), true);
    EXPECT_EQ(child->transform().parent(), &b->transform());
    EXPECT_EQ(child->layer(), 0);  // b's layer, given to all under b
    CoreUtility::AttachChild(&root->transform(), &child->transform(), true);
    EXPECT_EQ(a1->layer(), 5);  // the whole hierarchy under root
    CoreUtility::AttachChild(&root->transform(), nullptr, true);

    a->SetActive(false);
    EXPECT_TRUE(CoreUtility::IsAsset(a1));  // its parent is off
    EXPECT_FALSE(CoreUtility::IsAsset(a));  // its own flag alone keeps it off
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(CoreUtility::IsAsset(b));
    CoreUtility::SetActive(&a1->transform(), false);
    EXPECT_FALSE(a1->activeSelf());
    CoreUtility::SetActive(static_cast<SceneObject*>(nullptr), true);

    const std::vector<engine::Object*> one = {a, b}, same = {a, b}, other = {b, a}, shorter = {a};
    EXPECT_TRUE(CoreUtility::Equals(nullptr, nullptr));
    EXPECT_FALSE(CoreUtility::Equals(&one, nullptr));
    EXPECT_TRUE(CoreUtility::Equals(&one, &same));
    EXPECT_FALSE(CoreUtility::Equals(&one, &other));
    EXPECT_FALSE(CoreUtility::Equals(&one, &shorter));
}

// Destroy takes the object out of its parent at once and destroys it at the end of the frame; a transform
// stands for its object. GCCollect lets the pool's free textures go, and its deep mode runs those
// destroys now.
TEST_F(HelpersTest, DestroyDetachesFirstAndCollectReleasesCaches) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    engine::Handle<SceneObject> watched(child);
    CoreUtility::Destroy(&child->transform());
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_TRUE(watched);
    CoreUtility::GCCollect(true);
    EXPECT_FALSE(watched);

    engine::TemporaryTexturePool& pool = engine::TemporaryTexturePool::Current();
    pool.Release(pool.Get(8, 8));
    EXPECT_EQ(pool.freeCount(), 1u);
    CoreUtility::GCCollect(false);
    EXPECT_EQ(pool.freeCount(), 0u);

    int quits = 0;
    CoreUtility::quitImpl = [&] { ++quits; };
    CoreUtility::Quit();
    CoreUtility::quitImpl = nullptr;
    EXPECT_EQ(quits, 1);
    CoreUtility::Destroy(nullptr);
}

}  // namespace
}  // namespace Orvane::Tools
