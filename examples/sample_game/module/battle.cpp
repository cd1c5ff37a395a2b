#include "examples/sample_game/module/battle.h"

#include <cstdio>

#include "engine/base/composite_format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/resources/package.h"
#include "fpmath/random.h"
#include "fpmath/vector2.h"
#include "framework/c_object.h"
#include "framework/i_event.h"
#include "scene/vertex_animation_asset.h"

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

namespace {

// Reflects a coordinate that left [0, size] back inside; true when it bounced.
bool Bounce(fp& coordinate, fp& speed, fp size) {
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

engine::Vector3 WorldPosition(const Unit& unit) {
    return {static_cast<float>(unit.position.x.value) / 65536.0f, 0.0f,
            static_cast<float>(unit.position.y.value) / 65536.0f};
}

// The figure stands where the unit is, facing the way it goes.
void Place(const Unit& unit) {
    MeshAnimator* animator = unit.figure.get();
    if (!animator) return;
    engine::Transform& body = animator->transform();
    const float vx = static_cast<float>(unit.velocity.x.value);
    const float vz = static_cast<float>(unit.velocity.y.value);
    body.setPosition(WorldPosition(unit));
    body.setRotation(engine::Quaternion::LookRotation(engine::Vector3(vx, 0.0f, vz)));
    body.setLocalScale({3.0f, 3.0f, 3.0f});
}

}  // namespace

Battle::Battle() = default;
Battle::~Battle() = default;

void Battle::Start(int32_t unitCount, int32_t seed, int32_t arenaSize) {
    FPMath::Random random(static_cast<uint32_t>(seed));
    size_ = fp(arenaSize);
    arena_ = objects_.CreateSingleT<Arena>();
    for (int32_t n = 0; n < unitCount; ++n) {
        std::shared_ptr<Unit> unit = objects_.CreateObjectT<Unit>("unit-" + std::to_string(n));
        unit->position = Vector2(random.NextFp(size_), random.NextFp(size_));
        unit->velocity = Vector2(random.NextFp(fp(-20), fp(20)), random.NextFp(fp(-20), fp(20)));
        units_.Add(unit->obj_id, unit);
    }
    engine::Log::Info(engine::Format("Launcher: {0} units in a {1} x {1} arena", unitCount, arenaSize));
}

void Battle::ShowUnits() {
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
}

void Battle::Step() {
    hits_.clear();
    const fp step = fp(1) / 60;
    for (units_.Begin(); units_.Next();) {
        Unit& unit = *units_.Value();
        unit.position = unit.position + unit.velocity * step;
        if (Bounce(unit.position.x, unit.velocity.x, size_)) Hit(unit, true);
        if (Bounce(unit.position.y, unit.velocity.y, size_)) Hit(unit, false);
        Place(unit);
    }
    ++frames_;
}

void Battle::Finish() {
    engine::Log::Info(engine::Format("sample checksum: {0} after {1} frames ({2} wall hits)", Checksum(),
                                     frames_, arena_->uprightHits + arena_->levelHits));
    objects_.Dispose();
}

void Battle::Hit(Unit& unit, bool upright) {
    if (MeshAnimator* animator = unit.figure.get()) animator->Play(MotionState::attack, 1.5f);
    ++unit.bounces;
    WallHit hit;
    hit.unit = unit.obj_id;
    hit.upright = upright;
    unit.FireEvent(hit);
    hits_.push_back({unit.obj_id, 0, 0, WorldPosition(unit)});
}

// FNV-1a over every unit in the map's own order.
std::string Battle::Checksum() {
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

}  // namespace sample
