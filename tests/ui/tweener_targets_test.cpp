/*
 * Runs tweeners against the components they write to: graphics, materials, lights, cameras,
 * rectangles, transforms and audio sources. Most tests call Sample with a factor and a finished
 * flag, which writes the value for that point of the run at once, without a frame passing. Frames
 * are run where start-up, the end of a run or the audio mix matters. Begin is the usual way in: it
 * puts a tweener on the object, or takes the one already there, and reads the present value as the
 * start. The last test builds its tweeners from a JSON template and compares the instance with a
 * clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_codec.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_fov.h"
#include "ui/tween_height.h"
#include "ui/tween_ortho_size.h"
#include "ui/tween_position.h"
#include "ui/tween_rotation.h"
#include "ui/tween_scale.h"
#include "ui/tween_transform.h"
#include "ui/tween_volume.h"
#include "ui/tween_width.h"

namespace orvane {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// The tests read and write just the _Color property of this shader. The renderers using it are
// given no mesh, so the passes merely have to make a valid shader.
constexpr const char* kColorShader = R"(#shader "Test/Colour"
#property _Color color 1 1 1 1
#common
uniform vec4 _Color;
#pass "Main"
#vertex
in vec4 a_Position;
void main() { gl_Position = a_Position; }
#fragment
out vec4 o_color;
void main() { o_color = _Color; }
)";

// Compares channel by channel with a small tolerance, since interpolated floats need not match
// exactly.
void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class TweenerTargetsTest : public ::testing::Test {
  protected:
    SceneObject& Object(const char* name = "Target") { return *SceneObject::Create(name); }
    // Makes a new material on each call, so tinting in one case cannot leak into the next. It is
    // set as the shared material, which lets a test tell it apart from the renderer's own copy.
    engine::MeshRenderer& RendererWithColour(SceneObject& object, Color colour) {
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::Shader::FromSource(kColorShader));
        material->SetColor("_Color", colour);
        renderer->setSharedMaterial(material);
        return *renderer;
    }

    // Four steps a second make a frame 0.25 seconds long, so a run of one second is over within
    // the five frames used below. The engine is a member initializer because the tests create
    // scene objects from their first line.
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(4));
};

TEST_F(TweenerTargetsTest, AlphaFadesTheFirstTargetItFinds) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        std::function<float(SceneObject&)> alpha;
    };
    // The starting alpha of 0.5 differs from the 0.25 that sampling writes, so a component that
    // was left alone can be told from one that was faded.
    const Color half(1, 0, 0, 0.5f);
    for (const Case& c : {
             Case{"canvas group before graphic",
                  [&](SceneObject& o) {
                      o.AddComponent<engine::Image>()->setColor(half);
                      // Added after the image, yet the canvas group is the one that fades: the
                      // choice follows the kind of component and not the order of adding.
                      o.AddComponent<engine::CanvasGroup>();
                  },
                  [](SceneObject& o) {
                      EXPECT_FLOAT_EQ(o.GetComponent<engine::Image>()->color().a, 0.5f);  // untouched
                      return o.GetComponent<engine::CanvasGroup>()->alpha();
                  }},
             Case{"graphic", [&](SceneObject& o) { o.AddComponent<engine::Image>()->setColor(half); },
                  [](SceneObject& o) { return o.GetComponent<engine::Image>()->color().a; }},
             Case{"renderer's own material", [&](SceneObject& o) { RendererWithColour(o, half); },
                  [](SceneObject& o) {
                      auto* renderer = o.GetComponent<engine::MeshRenderer>();
                      // The shared material must keep its 0.5 after the fade; otherwise other
                      // renderers using the same material would fade too.
                      EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetColor("_Color").a,
                                      0.5f);  // a copy is tinted
                      return renderer->material()->GetColor("_Color").a;
                  }},
         }) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Object();
        c.build(object);
        auto* tween = object.AddComponent<TweenAlpha>();
        tween->from = 1.0f;
        tween->to = 0.0f;
        // A quarter of the way from the end: 1 + (0 - 1) * 0.75 = 0.25. The false says that the
        // run is not finished.
        tween->Sample(0.75f, false);
        EXPECT_FLOAT_EQ(c.alpha(object), 0.25f);
        SceneObject::DestroyNow(&object);
    }
    auto* bare = Object().AddComponent<TweenAlpha>();
    // With no target to read, the value is reported as fully opaque.
    EXPECT_FLOAT_EQ(bare->value(), 1.0f);
    bare->Sample(1.0f, true);  // nothing to write to: nothing happens
}

TEST_F(TweenerTargetsTest, ColorTintsGraphicSpriteMaterialOrLight) {
    const Color from(0, 0, 0, 1);
    const Color to(1, 0.5f, 0.25f, 0);
    // Halfway between the two in each channel, alpha included. The four end values differ from one
    // another, so a write to the wrong channel would show.
    const Color mid(0.5f, 0.25f, 0.125f, 0.5f);
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        std::function<Color(SceneObject&)> colour;
    };
    for (const Case& c : {
             Case{"graphic", [](SceneObject& o) { o.AddComponent<engine::Image>(); },
                  [](SceneObject& o) { return o.GetComponent<engine::Image>()->color(); }},
             Case{"sprite renderer", [](SceneObject& o) { o.AddComponent<engine::SpriteRenderer>(); },
                  [](SceneObject& o) { return o.GetComponent<engine::SpriteRenderer>()->color(); }},
             Case{"renderer material", [&](SceneObject& o) { RendererWithColour(o, Color::white()); },
                  [](SceneObject& o) {
                      return o.GetComponent<engine::MeshRenderer>()->material()->GetColor("_Color");
                  }},
             Case{"light", [](SceneObject& o) { o.AddComponent<engine::Light>(); },
                  [](SceneObject& o) { return o.GetComponent<engine::Light>()->color(); }},
             Case{"graphic of a child",
                  [](SceneObject& o) {
                      // The tweener goes on the parent, which has no graphic, sprite, renderer or
                      // light of its own, so it has to look among the children.
                      SceneObject* child = SceneObject::Create("Child");
                      child->transform().SetParent(&o.transform());
                      child->AddComponent<engine::Image>();
                  },
                  [](SceneObject& o) { return o.GetComponentInChildren<engine::Image>()->color(); }},
         }) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Object();
        c.build(object);
        auto* tween = object.AddComponent<TweenColor>();
        tween->from = from;
        tween->to = to;
        tween->Sample(0.5f, false);
        ExpectColorNear(c.colour(object), mid);
        // The tweener's value is checked as well as the component's, so reading and writing must
        // agree on the target.
        ExpectColorNear(tween->value(), mid);
        SceneObject::DestroyNow(&object);
    }
    // Without a target the colour reads as black, unlike the alpha tweener's value of 1.
    EXPECT_EQ(Object().AddComponent<TweenColor>()->value(), Color::black());
}

TEST_F(TweenerTargetsTest, ColorSwitchesALightOffOnlyWhileItIsDark) {
    SceneObject& object = Object();
    auto* light = object.AddComponent<engine::Light>();
    TweenColor* tween = TweenColor::Begin(object, 1.0f, Color(0, 0, 0, 1));
    // At 0.995 a two-hundredth of the starting colour is left and the light stays on; at 1 it is
    // black and goes off. The return to factor 0 comes last to show that the tweener still reaches
    // a light it has disabled and switches it on again.
    for (const auto& [factor, on] :
         {std::pair{0.5f, true}, std::pair{0.995f, true}, std::pair{1.0f, false}, std::pair{0.0f, true}}) {
        tween->Sample(factor, false);
        EXPECT_EQ(light->enabled(), on) << factor;
    }
}

TEST_F(TweenerTargetsTest, NumbersOfCamerasAndRectanglesFollowTheFactor) {
    SceneObject& object = Object();
    auto* camera = object.AddComponent<engine::Camera>();
    engine::UIRect& rect = engine::RectOf(object);
    rect.setSizeDelta({100, 100});

    TweenFOV* fov = TweenFOV::Begin(object, 1.0f, 90.0f);
    EXPECT_FLOAT_EQ(fov->from, 60.0f);  // the camera's own
    fov->Sample(0.5f, false);
    // Halfway from 60 to 90.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 75.0f);

    TweenOrthoSize* ortho = TweenOrthoSize::Begin(object, 1.0f, 1.0f);
    // The start is the camera's own size of 5, so a quarter of the way to 1 gives 5 - 4 * 0.25 =
    // 4.
    ortho->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);

    TweenHeight* height = TweenHeight::Begin(rect, 1.0f, 150);
    height->Sample(0.3f, false);
    // 100 + 50 * 0.3 = 115, a whole number already, so rounding plays no part here.
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 115.0f);
    TweenWidth* width = TweenWidth::Begin(rect, 1.0f, 200);
    width->Sample(0.333f, false);  // 133.3: whole units only
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 133.0f);
    // The height set before is still there: the width tweener changes x and keeps y.
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 115.0f);

    // Where there is no camera or rectangle, nothing is read or written.
    SceneObject& bare = Object("Bare");
    EXPECT_FLOAT_EQ(bare.AddComponent<TweenFOV>()->value(), 0.0f);
    EXPECT_FLOAT_EQ(bare.AddComponent<TweenWidth>()->value(), 0.0f);
    bare.GetComponent<TweenWidth>()->Sample(1.0f, true);
}

TEST_F(TweenerTargetsTest, TransformTweenersMoveTurnAndScale) {
    SceneObject& parent = Object("Parent");
    // The parent's offset of 10 makes local and world positions differ, so a mix-up of the two
    // would show in the x values below.
    parent.transform().setPosition({10, 0, 0});
    SceneObject& object = Object();
    object.transform().SetParent(&parent.transform(), false);

    TweenPosition* local = TweenPosition::Begin(object, 1.0f, Vector3(4, 0, 0));
    local->Sample(0.5f, false);
    EXPECT_EQ(object.transform().localPosition(), Vector3(2, 0, 0));
    // The last argument selects world space. Begin returns the tweener already on the object,
    // hence the same pointer, and reads the start again: the parent's 10 plus the local 2 gives
    // 12, and half of the way to 0 is 6.
    TweenPosition* world = TweenPosition::Begin(object, 1.0f, Vector3(0, 0, 0), true);
    EXPECT_EQ(world, local);
    EXPECT_EQ(world->from, Vector3(12, 0, 0));  // the start is read in world space
    world->Sample(0.5f, false);
    EXPECT_EQ(object.transform().position(), Vector3(6, 0, 0));

    auto* rotation = object.AddComponent<TweenRotation>();
    rotation->from = Vector3(0, 0, 0);
    rotation->to = Vector3(0, 0, 270);
    rotation->Sample(0.5f, false);  // angle by angle: half of 270
    EXPECT_NEAR(object.transform().localEulerAngles().z, 135.0f, 1e-3f);
    rotation->quaternionLerp = true;
    // 270 degrees about z is the same turn as -90; half of that is -45, which reads back as 315.
    rotation->Sample(0.5f, false);  // the short way: half of -90
    EXPECT_NEAR(object.transform().localEulerAngles().z, 315.0f, 1e-3f);
    TweenRotation::Begin(object, 1.0f, engine::Quaternion::Euler(0, 90, 0));
    // The target is given as a quaternion but stored as Euler angles. Reading it through the older
    // pointer also shows that Begin reused that component.
    EXPECT_NEAR(rotation->to.y, 90.0f, 1e-3f);

    TweenScale* scale = TweenScale::Begin(object, 1.0f, Vector3(3, 5, 1));
    // The start is the object's scale of (1, 1, 1), so half of the way to (3, 5, 1) is (2, 3, 1).
    scale->Sample(0.5f, false);
    EXPECT_EQ(object.transform().localScale(), Vector3(2, 3, 1));
}

TEST_F(TweenerTargetsTest, TransformTweenerGoesToItsTargetAndMayBecomeItsChild) {
    SceneObject& target = Object("Target");
    target.transform().setPosition({10, 0, 0});
    target.transform().setRotation(engine::Quaternion::Euler(0, 90, 0));
    target.transform().setLocalScale({3, 3, 3});
    SceneObject& mover = Object("Mover");

    auto* idle = mover.AddComponent<TweenTransform>();
    idle->Sample(1.0f, true);  // no target: nothing moves
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
    // Removed so that the Begin below works with a fresh tweener and not with one that has already
    // been sampled.
    SceneObject::DestroyNow(idle);

    TweenTransform* tween = TweenTransform::Begin(mover, 1.0f, &target.transform());
    tween->parentWhenFinished = true;
    tween->Sample(0.5f, false);
    EXPECT_EQ(mover.transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(mover.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(mover.transform().eulerAngles().y, 45.0f, 1e-3f);
    // The change of parent waits for the end of the run; sampling halfway must leave the mover
    // where it is in the hierarchy.
    EXPECT_EQ(mover.transform().parent(), nullptr);
    // 0.75 of the way from 0 to 10 is 7.5. Starting again from the current 5 would give 8.75.
    tween->Sample(0.75f, false);  // still from where it started, not from where it is
    EXPECT_EQ(mover.transform().position(), Vector3(7.5f, 0, 0));
    // Unlike the samples above, these frames let the tweener run to its own end, where it switches
    // itself off and hands the mover to the target.
    engine_->RunFrames(5);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(mover.transform().parent(), &target.transform());
    // Becoming a child must not shift the mover: its world position still equals the target's,
    // despite the target's rotation and scale of 3.
    EXPECT_EQ(mover.transform().position(), Vector3(10, 0, 0));

    // With a `from`, the run starts at that transform's placement.
    SceneObject& start = Object("Start");
    start.transform().setPosition({0, 4, 0});
    SceneObject& other = Object("Other");
    TweenTransform* between = TweenTransform::Begin(other, 1.0f, &start.transform(), &target.transform());
    between->Sample(0.5f, false);
    // The midpoint of (0, 4, 0) and (10, 0, 0). A run from the object's own place at the origin
    // would give (5, 0, 0) instead.
    EXPECT_EQ(other.transform().position(), Vector3(5, 2, 0));
}

TEST_F(TweenerTargetsTest, VolumeNeedsAnAudioSourceAndSilencesItNearZero) {
    engine::LogCapture log;
    SceneObject& mute = Object("Mute");
    auto* lonely = mute.AddComponent<TweenVolume>();
    // By the end of this frame the tweener has looked for its source, logged the error and
    // disabled itself. The log capture has to exist before that.
    engine_->RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TweenVolume needs an AudioSource to work with"));
    EXPECT_FALSE(lonely->enabled());

    SceneObject& object = Object();
    auto* source = object.AddComponent<engine::AudioSource>();
    source->volume = 0.5f;
    TweenVolume* tween = TweenVolume::Begin(object, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(tween->from, 0.5f);
    // At 0.99 the volume is 0.005, not quite zero, and the source is already off. Going back to
    // 0.9 raises it to 0.05 and switches the source on again, so the order of the factors matters.
    for (const auto& [factor, on] : {std::pair{0.5f, true}, std::pair{0.99f, false}, std::pair{0.9f, true}}) {
        tween->Sample(factor, false);
        EXPECT_NEAR(source->volume, 0.5f * (1.0f - factor), 1e-6f) << factor;
        EXPECT_EQ(source->enabled(), on) << factor;
    }
}

// The fade is heard: the mixer's output of each frame gets quieter, then silent once the source is off.
TEST_F(TweenerTargetsTest, VolumeFadeIsHeardInTheMix) {
    SceneObject& object = Object("Music");
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Tone(480.0f, 1.0f);
    // Six frames last 1.5 seconds, longer than the tone of one second. Looping keeps it sounding,
    // so the silence at the end comes from the fade and not from the clip running out.
    source->loop = true;
    auto* fade = object.AddComponent<TweenVolume>();
    fade->duration = 1.0f;
    fade->from = 1.0f;
    fade->to = 0.0f;
    std::vector<float> levels;
    engine::AudioMixer& mixer = engine::AudioMixer::Of(*engine_);
    for (int frame = 0; frame < 6; ++frame) {
        engine_->RunFrames(1);
        // A frame in which no source played mixed nothing: it was silent.
        const bool mixed = mixer.mixedFrame() == engine::Time::frameCount();
        // The level is the root mean square of the frame's samples; a plain average of a tone
        // would be near zero however loud it is.
        float sum = 0.0f;
        for (float sample : mixer.frameBuffer())
            sum += sample * sample;
        levels.push_back(mixed ? std::sqrt(sum / static_cast<float>(mixer.frameBuffer().size())) : 0.0f);
    }
    // The tone's loudness is 0.5 / sqrt(2); each frame ramps to the volume the tweener set for it.
    ASSERT_EQ(levels.size(), 6u);
    // The levels are compared with each other and not with fixed numbers, because the volume
    // changes within each frame.
    EXPECT_GT(levels[0], levels[1]);
    EXPECT_GT(levels[1], levels[2]);
    EXPECT_GT(levels[2], 0.0f);
    EXPECT_FLOAT_EQ(levels[3], 0.0f);  // switched off at the end of the fade
    EXPECT_FLOAT_EQ(levels[4], 0.0f);
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(source->isPlaying());  // paused, not stopped
}

// Screens author tweeners as data: the base's settings, each tweener's own values and references, and a
// copy keeps them all.
TEST(TweenerTemplateTest, TemplatesAuthorTweenersAndClonesKeepThem) {
    // The sound and the template are written before the engine starts, and the template refers to
    // the sound by its path without the extension. The sound holds 800 samples at 8000 a second, a
    // tenth of a second.
    orvane::testing::TempFolder folder;
    folder.Write("resources/sfx/hum.wav",
                 engine::EncodeWav(engine::PcmSound{1, 8000, std::vector<float>(800, 0.1f)}));
    // Enumerations are stored as numbers, here method 3 for EaseInOut and style 2 for PingPong.
    // References are stored as text: "Target" names the child at the bottom, both for the event
    // receiver and for the transform to move to.
    folder.Write("resources/ui/panel.template.json", R"({"name": "Panel", "components": [
        {"type": "TweenScale", "fields": {"method": 3, "style": 2, "duration": 0.5, "delay": 0.25,
                                          "steeperCurves": true, "tweenGroup": 4, "ignoreTimeScale": false,
                                          "from": [1, 1, 1], "to": [2, 3, 4],
                                          "eventReceiver": "Target", "callWhenFinished": "Shown"}},
        {"type": "AudioSource", "fields": {"clip": "sfx/hum", "volume": 0.5, "loop": true}},
        {"type": "TweenVolume", "fields": {"from": 0, "to": 0.5}},
        {"type": "TweenTransform", "fields": {"to": "Target", "parentWhenFinished": true}}],
      "children": [{"name": "Target"}]})");
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(4);
    settings.resourcesFolder = folder / "resources";
    engine::Engine engine(settings);
    SceneObject& panel = *engine::Package::Load<engine::Template>("ui/panel")->Instantiate();
    // Both entries are evaluated before the first pass, so the clone is taken from the instance as
    // it was loaded. The same checks then run on the original and on the copy.
    for (SceneObject* object : {&panel, SceneObject::Clone(panel)}) {
        auto* scale = object->GetComponent<TweenScale>();
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->method, UITweener::Method::EaseInOut);
        EXPECT_EQ(scale->style, UITweener::Style::PingPong);
        EXPECT_FLOAT_EQ(scale->duration, 0.5f);
        EXPECT_FLOAT_EQ(scale->delay, 0.25f);
        EXPECT_TRUE(scale->steeperCurves);
        EXPECT_FALSE(scale->ignoreTimeScale);
        EXPECT_EQ(scale->tweenGroup, 4);
        EXPECT_EQ(scale->to, Vector3(2, 3, 4));
        // Looked up below the object under test, so in the clone's pass this is the clone's child.
        // A reference still pointing into the original would fail the comparisons below.
        engine::Transform* target = object->transform().Find("Target");
        ASSERT_TRUE(target);
        EXPECT_EQ(scale->eventReceiver.get(), &target->sceneObject());  // the copy's own child
        EXPECT_EQ(scale->callWhenFinished, "Shown");
        auto* source = object->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(source && source->clip);
        EXPECT_EQ(source->clip->frequency(), 8000);
        EXPECT_TRUE(source->loop);
        EXPECT_FLOAT_EQ(object->GetComponent<TweenVolume>()->to, 0.5f);
        auto* move = object->GetComponent<TweenTransform>();
        EXPECT_EQ(move->to.get(), target);
        EXPECT_TRUE(move->parentWhenFinished);
    }
}

}  // namespace
}  // namespace orvane
