#pragma once

// The sample's simulation: a few hundred units, made and numbered by the object manager and kept in a Map,
// move on fixed-point math inside an arena; each bounce off a wall is an event the arena counts. Its checksum
// is the same on every run and every device: nothing drawn or heard is ever read back into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "fpmath/fp.h"
#include "framework/c_object_manager.h"
#include "framework/map.h"

namespace sample {

class Arena;
class Unit;

// One hit of the frame, for what shows it (numbers over the units, the score, the chart, the sound).
struct HitReport {
    int32_t attacker = 0;  // unit numbers (the object manager's ids); 0 is a wall
    int32_t target = 0;
    int32_t damage = 0;
    engine::Vector3 where;  // the target's place in the world
};

class Battle {
  public:
    Battle();
    ~Battle();

    // Makes the units from the seed; the same three numbers give the same battle everywhere.
    void Start(int32_t unitCount, int32_t seed, int32_t arenaSize);
    // Baked figures for the units, one material for them all, when the package carries the figure.
    void ShowUnits();
    // One fixed step of 1/60 s.
    void Step();
    // Logs the checksum and lets the objects go.
    void Finish();

    const std::vector<HitReport>& hits() const { return hits_; }
    int32_t frames() const { return frames_; }
    std::string Checksum();

  private:
    void Hit(Unit& unit, bool upright);

    orvane::CObjectManager objects_;
    std::shared_ptr<Arena> arena_;
    orvane::Map<int32_t, std::shared_ptr<Unit>> units_;
    FPMath::fp size_;
    int32_t frames_ = 0;
    std::vector<HitReport> hits_;
};

}  // namespace sample
