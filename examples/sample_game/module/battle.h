#pragma once

// The sample's simulation: two teams of a few hundred units, made and numbered by the object manager and kept
// in a Map, march at each other from opposite sides of the arena and fight on fixed-point math. Every strike
// and every death is an event that the battle's ledger tallies. Its checksum is the same on every run and
// every device: nothing drawn or heard is ever read back into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "examples/sample_game/module/unit_grid.h"
#include "fpmath/fp.h"
#include "fpmath/random.h"
#include "framework/c_object_manager.h"
#include "framework/map.h"

namespace sample {

class ArrowFlight;
class BattleLedger;
class TeamFlag;
class Unit;

// Each team's colour, for its units, its flag and whatever reports on it.
inline constexpr engine::Color kTeamColors[] = {{0.86f, 0.24f, 0.18f}, {0.22f, 0.46f, 0.92f}};
inline constexpr const char* kTeamNames[] = {"Red", "Blue"};
inline constexpr int32_t kTeams = 2;

// How high over the ground a unit's chest is, in world units: where numbers about it float from.
inline constexpr float kChestHeight = 2.8f;

// One hit of the frame, for what shows it (numbers over the units, the score, the chart, the sound).
struct HitReport {
    int32_t attacker = 0;  // unit ids (the object manager's numbers)
    int32_t target = 0;
    int32_t damage = 0;
    engine::Vector3 where;  // the target's place in the world, at its chest
};

// One unit as the HUD lists it.
struct UnitStatus {
    int32_t id = 0;
    int32_t team = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    std::string name;
};

class Battle {
  public:
    Battle();
    ~Battle();

    // Makes the teams from the seed; the same three numbers give the same battle everywhere.
    void Start(int32_t unitCount, int32_t seed, int32_t arenaSize);
    // Baked figures for the units, one material per team, when the package carries the figure; each
    // team's flag; and the archers' arrows in flight.
    void ShowUnits();
    // One fixed step of 1/60 s.
    void Step();
    // Logs the checksum and the outcome, and lets the objects go; nothing before Start. `framesRun`: the
    // frames the game ran in all, the boot's first one among them, which comes before the battle's first
    // step.
    void Finish(int32_t framesRun);

    // This step's hits.
    const std::vector<HitReport>& hits() const { return hits_; }
    // Every unit in id order, fallen or not, as of the last step.
    const std::vector<UnitStatus>& roster() const { return roster_; }
    // Damage dealt by `team` so far; 0 for a team that does not exist.
    int64_t score(int32_t team) const;
    int32_t teamCount() const { return kTeams; }
    // Units of `team` still standing.
    int32_t standing(int32_t team) const;
    // Steps taken so far.
    int32_t frames() const { return frames_; }
    std::string Checksum();

  private:
    void Enlist(int32_t team, int32_t count);
    void RebuildGrid();
    void StepUnit(Unit& unit);
    Unit* Target(Unit& unit);
    void Strike(Unit& attacker, Unit& target);
    void Fall(Unit& unit, const Unit& killer);
    void UpdateRoster();

    orvane::CObjectManager objects_;
    std::shared_ptr<BattleLedger> ledger_;
    orvane::Map<int32_t, std::shared_ptr<Unit>> units_;
    std::vector<Unit*> byId_;
    FPMath::Random random_;
    FPMath::fp size_;
    UnitGrid grid_;
    int32_t frames_ = 0;
    std::vector<HitReport> hits_;
    std::vector<UnitStatus> roster_;
    std::vector<std::unique_ptr<TeamFlag>> flags_;
    std::unique_ptr<ArrowFlight> arrows_;
};

}  // namespace sample
