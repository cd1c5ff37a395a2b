// The sample game's first module. Its `Launcher` runs a small deterministic simulation on the shell's
// framework: a few hundred units, made and numbered by the object manager and kept in a Map, move on
// fixed-point math inside an arena; each bounce off a wall is an event the arena counts. When the game ends
// it logs a checksum of the final state, the same on every run and every device. When the package carries
// the baked stand-in figure, every unit is drawn as one, walking where it goes and swinging at each wall. A
// welcome line with emoji and a link shows once the packaged emoji atlas is read.
// The arena hums, fading in over its first two seconds, and ticks whenever the first unit hits a wall.
#include <cstdint>
#include <memory>
#include <string>

#include "boot/directroy_helper.h"
#include "boot/launch_health.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packaged_file_request.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/composite_format.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/resources/package.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "fpmath/fp.h"
#include "fpmath/random.h"
#include "fpmath/vector2.h"
#include "framework/c_object.h"
#include "framework/c_object_manager.h"
#include "framework/i_event.h"
#include "framework/map.h"
#include "scene/vertex_animation_asset.h"
#include "ui/emoji_text.h"
#include "ui/tween_volume.h"

namespace sample {

using FPMath::fp;
using FPMath::Vector2;
using Orvane::Tools::Model::MeshAnimator;
using Orvane::Tools::Model::MotionState;

// A unit hit a wall: its number and whether the wall was one of the two upright ones.
struct WallHit : orvane::IEvent {
    int32_t unit = 0;
    bool upright = false;
};

class Unit : public orvane::CObject {
  public:
    Vector2 position;
    Vector2 velocity;
    int32_t bounces = 0;
    engine::Handle<MeshAnimator> figure;  // how the unit is seen, when the package can show it
};

// Counts the walls' hits as the units report them.
class Arena : public orvane::CObject {
  public:
    int64_t uprightHits = 0;
    int64_t levelHits = 0;
    int64_t lastUnitSum = 0;  // sum of the hitting units' numbers, so that who hit counts too

    void Initialize() override {
        RegEventHandler<WallHit>([this](orvane::CObject*, WallHit& hit) {
            (hit.upright ? uprightHits : levelHits) += 1;
            lastUnitSum += hit.unit;
        });
    }
};

class Launcher : public engine::Component {
  public:
    // Serialised, so that a settings asset or template can tune the run.
    int32_t unitCount = 300;
    int32_t seed = 20261223;
    int32_t arenaSize = 100;

  protected:
    void OnStart() override {
        FPMath::Random random(static_cast<uint32_t>(seed));
        fp size(arenaSize);
        arena_ = objects_.CreateSingleT<Arena>();
        for (int32_t n = 0; n < unitCount; ++n) {
            std::shared_ptr<Unit> unit = objects_.CreateObjectT<Unit>("unit-" + std::to_string(n));
            unit->position = Vector2(random.NextFp(size), random.NextFp(size));
            unit->velocity = Vector2(random.NextFp(fp(-20), fp(20)), random.NextFp(fp(-20), fp(20)));
            units_.Add(unit->obj_id, unit);
        }
        engine::Log::Info(engine::Format("Launcher: {0} units in a {1} x {1} arena", unitCount, arenaSize));
        ShowUnits();
        RequestEmoji();
        StartSound();
        // The game has its own screen now: the boot's launcher screen goes.
        if (engine::SceneObject* screen = engine::SceneObject::Find("main")) engine::Object::Destroy(screen);
    }

    void OnFrame() override {
        ShowWelcomeOnceLoaded();
        const fp step = fp(1) / 60;
        const fp size(arenaSize);
        bool hit = false;
        for (units_.Begin(); units_.Next();) {
            Unit& unit = *units_.Value();
            unit.position = unit.position + unit.velocity * step;
            if (Bounce(unit.position.x, unit.velocity.x, size)) hit |= Hit(unit, true);
            if (Bounce(unit.position.y, unit.velocity.y, size)) hit |= Hit(unit, false);
            Place(unit);
        }
        if (hit && tick_) tick_->Play();
        // A whole second of simulation without failing is a healthy start.
        if (++frames_ == 60) orvane::LaunchHealth::ReportHealthy();
    }

    void OnDestroyed() override {
        engine::Log::Info(engine::Format("sample checksum: {0} after {1} frames ({2} wall hits)", Checksum(),
                                         frames_, arena_->uprightHits + arena_->levelHits));
        objects_.Dispose();
    }

  private:
    // Baked figures for the units, one material for them all, and a camera over the arena. The simulation
    // never reads them back, so the checksum is the same with or without them.
    void ShowUnits() {
        auto figure = engine::Package::Load<Orvane::Tools::Model::VertexAnimationAsset>("units/figure");
        if (!figure) return;
        const auto material = figure->CreateMaterial();
        material->SetColor("_Color", engine::Color(0.95f, 0.75f, 0.45f));
        for (units_.Begin(); units_.Next();) {
            Unit& unit = *units_.Value();
            engine::SceneObject* body = engine::SceneObject::Create(unit.obj_name.value_or("unit"));
            MeshAnimator& animator = figure->AddUnitComponents(*body, material, MotionState::move);
            animator.Speed = 0.75f + static_cast<float>(unit.obj_id % 4) * 0.25f;
            unit.figure = engine::Handle<MeshAnimator>(&animator);
            Place(unit);
        }
        auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        sun->setType(engine::LightType::kDirectional);
        sun->transform().setEulerAngles({50, -30, 0});
        auto* camera = engine::SceneObject::Create("Arena Camera")->AddComponent<engine::Camera>();
        const float middle = static_cast<float>(arenaSize) * 0.5f;
        camera->transform().setPosition({middle, static_cast<float>(arenaSize) * 0.8f, -middle * 0.5f});
        camera->transform().setEulerAngles({50, 0, 0});
        camera->setBackgroundColor(engine::Color(0.1f, 0.12f, 0.16f));
    }

    // The emoji atlas ships among the packaged files, read off the main thread.
    void RequestEmoji() {
        emojiRequest_ = std::make_unique<engine::PackagedFileRequest>(
            orvane::DirectroyHelper::MakeStreamingPath("emoji/emoji"));
        emojiRequest_->Send();
    }

    // Once the atlas is read: a line of text with two emoji and a link in the screen's top-right corner.
    void ShowWelcomeOnceLoaded() {
        if (!emojiRequest_ || !emojiRequest_->isDone()) return;
        const std::unique_ptr<engine::PackagedFileRequest> request = std::move(emojiRequest_);
        if (!request->error().empty()) {
            engine::Log::Warning("Launcher: no emoji atlas (" + request->error() + ")");
            return;
        }
        const std::string problem = orvane::EmojiText::LoadEmojiAB(
            engine::Bundle::LoadFromMemory(request->TakeData(), "emoji/emoji"));
        if (!problem.empty()) engine::Log::Warning("Launcher: " + problem);
        engine::SceneObject* canvas = engine::SceneObject::Create("Welcome Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas);
        engine::SceneObject* line = engine::SceneObject::Create("Welcome");
        engine::UIRect& rect = engine::RectOf(*line);
        rect.SetParent(&canvas->transform(), false);
        rect.SetAnchors({1, 1}, {1, 1});
        rect.setPivot({1, 1});
        rect.setSizeDelta({320, 40});
        rect.setAnchoredPosition({-8, -8});
        auto* text = line->AddComponent<orvane::EmojiText>();
        text->setFontSize(18);
        text->setAlignment(engine::TextAnchor::UpperRight);
        text->setText("欢迎 welcome [1][25] <a href=7>news</a>");
        text->RegisterHref([](const std::string& link) { engine::Log::Info("Launcher: open news " + link); });
    }

    // The figure stands where the unit is, facing the way it goes.
    static void Place(const Unit& unit) {
        MeshAnimator* animator = unit.figure.get();
        if (!animator) return;
        engine::Transform& body = animator->transform();
        const float x = static_cast<float>(unit.position.x.value) / 65536.0f;
        const float z = static_cast<float>(unit.position.y.value) / 65536.0f;
        const float vx = static_cast<float>(unit.velocity.x.value);
        const float vz = static_cast<float>(unit.velocity.y.value);
        body.setPosition({x, 0.0f, z});
        body.setRotation(engine::Quaternion::LookRotation(engine::Vector3(vx, 0.0f, vz)));
        body.setLocalScale({3.0f, 3.0f, 3.0f});
    }

    // A low hum that fades in, and a short tick to replay on hits. Sound never feeds the simulation.
    void StartSound() {
        engine::SceneObject* sound = engine::SceneObject::Create("Arena Sound");
        auto* hum = sound->AddComponent<engine::AudioSource>();
        hum->clip = engine::AudioClip::Tone(110.0f, 1.0f, 0.2f, 48000, "hum");
        hum->loop = true;
        hum->volume = 0.0f;
        orvane::TweenVolume::Begin(*sound, 2.0f, 1.0f);
        engine::SceneObject* ticker = engine::SceneObject::Create("Wall Tick");
        tick_ = ticker->AddComponent<engine::AudioSource>();
        tick_->clip = engine::AudioClip::Tone(880.0f, 0.03f, 0.3f, 48000, "tick");
        tick_->playOnAwake = false;
    }

    // Whether the hit is one to hear: the first unit's.
    static bool Hit(Unit& unit, bool upright) {
        if (MeshAnimator* animator = unit.figure.get()) animator->Play(MotionState::attack, 1.5f);
        ++unit.bounces;
        WallHit hit;
        hit.unit = unit.obj_id;
        hit.upright = upright;
        unit.FireEvent(hit);
        return unit.obj_id == 1;
    }

    // Reflects a coordinate that left [0, size] back inside; 1 when it bounced.
    static bool Bounce(fp& coordinate, fp& speed, fp size) {
        if (coordinate < fp(0)) {
            coordinate = -coordinate;
        } else if (coordinate > size) {
            coordinate = size - (coordinate - size);
        } else {
            return false;
        }
        speed = -speed;
        return true;
    }

    // FNV-1a over every unit in the map's own order.
    std::string Checksum() {
        uint64_t hash = 14695981039346656037ull;
        auto mix = [&hash](int64_t value) {
            auto bits = static_cast<uint64_t>(value);
            for (int i = 0; i < 8; ++i) {
                hash ^= (bits >> (8 * i)) & 0xFF;
                hash *= 1099511628211ull;
            }
        };
        for (units_.Begin(); units_.Next();) {
            const Unit& unit = *units_.Value();
            mix(unit.obj_id);
            mix(unit.position.x.value);
            mix(unit.position.y.value);
            mix(unit.velocity.x.value);
            mix(unit.velocity.y.value);
            mix(unit.bounces);
        }
        mix(arena_->uprightHits);
        mix(arena_->levelHits);
        mix(arena_->lastUnitSum);
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }

    orvane::CObjectManager objects_;
    std::shared_ptr<Arena> arena_;
    orvane::Map<int32_t, std::shared_ptr<Unit>> units_;
    int32_t frames_ = 0;
    std::unique_ptr<engine::PackagedFileRequest> emojiRequest_;
    engine::Handle<engine::AudioSource> tick_;
};

}  // namespace sample

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<sample::Launcher>("Launcher")
        .Field("unitCount", &sample::Launcher::unitCount)
        .Field("seed", &sample::Launcher::seed)
        .Field("arenaSize", &sample::Launcher::arenaSize);
}
