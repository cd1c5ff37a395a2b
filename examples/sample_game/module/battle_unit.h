#pragma once

// One fighter of the sample's battle, and the events the battle fires about them. Everything that decides
// the fight is fixed-point; the figure only shows it.
#include <cstdint>

#include "engine/core/handle.h"
#include "fpmath/fp.h"
#include "fpmath/vector2.h"
#include "framework/c_object.h"
#include "framework/i_event.h"
#include "scene/mesh_animator.h"

namespace sample {

// What a unit is good at. Soldiers close in and strike; archers stay back and shoot from afar.
struct UnitKind {
    const char* name;
    int32_t health;
    FPMath::fp speed;      // per second
    FPMath::fp range;      // how near its target must be to strike it
    int32_t cooldown;      // steps between two strikes
    int32_t accuracy;      // percent of strikes that land
    int32_t damage;        // least damage of a strike that lands
    int32_t damageSpread;  // up to this much more
    bool shoots = false;   // its strikes are arrows, seen flying
};

enum class UnitAction : int32_t { march = 0, fight = 1, dead = 2, won = 3 };

class Unit : public orvane::CObject {
  public:
    const UnitKind* kind = nullptr;
    int32_t team = 0;
    FPMath::Vector2 position;
    FPMath::Vector2 heading;  // unit length: where the unit faces
    FPMath::fp speed;
    int32_t health = 0;
    int32_t cooldownLeft = 0;
    int32_t target = 0;  // the enemy unit it goes for; 0 for none
    UnitAction action = UnitAction::march;
    int32_t strikes = 0;  // landed or not
    int64_t damageDealt = 0;
    int32_t hurtSteps = 0;   // steps left of the flash that shows a hit taken
    int32_t gridIndex = -1;  // where the battle's grid holds it this step

    engine::Handle<Orvane::Tools::Model::MeshAnimator> figure;  // how the unit is seen, when it can be

    bool alive() const { return action != UnitAction::dead; }
};

// A strike that landed.
struct UnitHitEvent : orvane::IEvent {
    int32_t attacker = 0;
    int32_t target = 0;
    int32_t team = 0;  // the attacker's
    int32_t damage = 0;
};

// A strike that missed.
struct UnitMissEvent : orvane::IEvent {
    int32_t attacker = 0;
    int32_t team = 0;
};

// A unit fell.
struct UnitDiedEvent : orvane::IEvent {
    int32_t unit = 0;
    int32_t team = 0;
    int32_t killer = 0;
};

}  // namespace sample
