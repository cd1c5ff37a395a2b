#include "examples/sample_game/module/battle.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/base/composite_format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/resources/package.h"
#include "examples/sample_game/module/arrow_flight.h"
#include "examples/sample_game/module/battle_unit.h"
#include "examples/sample_game/module/team_flag.h"
#include "scene/vertex_animation_asset.h"

namespace sample {

using FPMath::fp;
using FPMath::Vector2;
using Orvane::Tools::Model::MeshAnimator;
using Orvane::Tools::Model::MotionState;

namespace {

constexpr UnitKind kSoldier{"soldier", 100, fp(7), fp::ParseRaw(170393) /* 2.6 */, 45, 80, 14, 8};
constexpr UnitKind kArcher{"archer", 70, fp(6), fp(16), 75, 60, 8, 6, true};

// The two teams' formations: Red wide and shallow, Blue narrow and deep, so that Red's wings wrap round
// Blue's and the fight is not one straight line.
struct Formation {
    int32_t unitsPerRank;
    int32_t soldierRanks;  // the ranks behind them are archers
};
constexpr Formation kFormations[kTeams] = {{25, 4}, {15, 6}};
constexpr int32_t kRetargetEvery = 15;  // steps; a unit also looks again as soon as its target falls
constexpr int32_t kHurtSteps = 10;
constexpr float kFigureScale = 2.5f;
constexpr int kArrows = 48;       // more than are ever up at once: a shot flies for well under half a second
constexpr int32_t kCellSize = 6;  // of the grid the units are found through; it changes the speed alone
const fp kStep = fp(1) / 60;
// How near a unit lets a friend come, and an enemy (who must come close enough to strike).
const fp kFriendSpace = fp(11) / 5;
const fp kEnemySpace = fp(8) / 5;

engine::Vector3 WorldPosition(const Unit& unit, float height = 0.0f) {
    return {unit.position.x.AsFloat(), height, unit.position.y.AsFloat()};
}

// The side a team starts on and marches away from: -1 west, +1 east.
int32_t SideOf(int32_t team) {
    return team == 0 ? -1 : 1;
}

// The figure stands where the unit is, facing where it faces.
void Place(const Unit& unit) {
    MeshAnimator* animator = unit.figure.get();
    if (!animator) return;
    engine::Transform& body = animator->transform();
    body.setPosition(WorldPosition(unit));
    body.setRotation(engine::Quaternion::LookRotation(
        engine::Vector3(unit.heading.x.AsFloat(), 0.0f, unit.heading.y.AsFloat())));
}

MotionState StandingMotion(UnitAction action) {
    switch (action) {
        case UnitAction::march:
            return MotionState::move;
        case UnitAction::won:
            return MotionState::win;
        default:
            return MotionState::idle;
    }
}

// Marching units walk, fighting ones stand and the last ones standing cheer; a strike, a flinch or a fall
// plays over that and comes back to it.
void ShowMotion(const Unit& unit) {
    MeshAnimator* animator = unit.figure.get();
    if (!animator || !unit.alive()) return;
    const MotionState wanted = StandingMotion(unit.action);
    animator->DefaultMotion = wanted;
    const MotionState shown = animator->CurMotion();
    const bool standing =
        shown == MotionState::move || shown == MotionState::idle || shown == MotionState::win;
    if (standing && shown != wanted) animator->Play(wanted, 1.0f);
}

// A unit struck flinches, when its figure has a flinch and is not swinging a blow of its own.
void Flinch(const Unit& unit) {
    MeshAnimator* animator = unit.figure.get();
    if (!animator || animator->CurMotion() == MotionState::attack) return;
    animator->Play(MotionState::hurt, 1.5f);  // a figure without the motion plays on as it was
}

// The figure's colour, flashed towards white as a hit lands and fading back over a few steps.
void ShowHurt(const Unit& unit) {
    MeshAnimator* animator = unit.figure.get();
    if (!animator || !animator->MaterialBlock()) return;
    const engine::Color team = kTeamColors[unit.team];
    const float flash = static_cast<float>(unit.hurtSteps) / static_cast<float>(kHurtSteps);
    animator->MaterialBlock()->SetColor(
        "_Color", engine::Color(team.r + (1.0f - team.r) * flash, team.g + (1.0f - team.g) * flash,
                                team.b + (1.0f - team.b) * flash));
}

}  // namespace

// Tallies what the units report: strikes, damage and the fallen, per team.
class BattleLedger : public orvane::CObject {
  public:
    std::array<int64_t, kTeams> hits{};
    std::array<int64_t, kTeams> misses{};
    std::array<int64_t, kTeams> damage{};
    std::array<int64_t, kTeams> fallen{};
    int64_t unitSum = 0;  // the ids of every unit named in an event, so that who it was counts too

    void Initialize() override {
        RegEventHandler<UnitHitEvent>([this](orvane::CObject*, UnitHitEvent& hit) {
            if (!Known(hit.team)) return;
            hits[hit.team] += 1;
            damage[hit.team] += hit.damage;
            unitSum += hit.attacker + hit.target;
        });
        RegEventHandler<UnitMissEvent>([this](orvane::CObject*, UnitMissEvent& miss) {
            if (Known(miss.team)) misses[miss.team] += 1;
            unitSum += miss.attacker;
        });
        RegEventHandler<UnitDiedEvent>([this](orvane::CObject*, UnitDiedEvent& death) {
            if (Known(death.team)) fallen[death.team] += 1;
            unitSum += death.unit + death.killer;
        });
    }

    static bool Known(int32_t team) { return team >= 0 && team < kTeams; }
    int64_t totalHits() const { return hits[0] + hits[1]; }
    int64_t totalFallen() const { return fallen[0] + fallen[1]; }
};

Battle::Battle() : grid_(fp(100), fp(kCellSize)) {}
Battle::~Battle() = default;

void Battle::Start(int32_t unitCount, int32_t seed, int32_t arenaSize) {
    random_ = FPMath::Random(static_cast<uint32_t>(seed));
    size_ = fp(std::max(arenaSize, 10));
    grid_ = UnitGrid(size_, fp(kCellSize));
    ledger_ = objects_.CreateSingleT<BattleLedger>();  // first, taking number 0: units are numbered from 1
    const int32_t count = std::max(unitCount, 2);
    Enlist(0, count - count / 2);
    Enlist(1, count / 2);
    UpdateRoster();
    engine::Log::Info(
        engine::Format("Launcher: {0} units in two teams in a {1} x {1} arena", count, size_.AsInt()));
}

// A team in ranks across the arena facing the other: soldiers in front, archers behind. Each unit stands a
// little off its place and walks a little faster or slower than the next, from the seed.
void Battle::Enlist(int32_t team, int32_t count) {
    const int32_t side = SideOf(team);
    const fp middle = size_ / 2;
    const fp front = middle + size_ * side / 5;  // a fifth of the arena off the middle
    const fp rankGap = size_ * fp::ParseRaw(1704) /* 0.026 */;
    const fp fileGap = size_ * fp::ParseRaw(1966) /* 0.03 */;
    for (int32_t n = 0; n < count; ++n) {
        const Formation& formation = kFormations[team];
        const int32_t rank = n / formation.unitsPerRank, file = n % formation.unitsPerRank;
        const UnitKind& kind = rank < formation.soldierRanks ? kSoldier : kArcher;
        const std::string name = engine::Format("{0} {1} {2}", kTeamNames[team], kind.name,
                                                static_cast<int32_t>(byId_.size()) + 1);
        std::shared_ptr<Unit> unit = objects_.CreateObjectT<Unit>(name);
        unit->kind = &kind;
        unit->team = team;
        unit->health = kind.health;
        const fp x = front + rankGap * rank * side + random_.NextFp(fp(-1) / 2, fp(1) / 2);
        const fp z = middle + fileGap * (2 * file - (formation.unitsPerRank - 1)) / 2 +
                     random_.NextFp(fp(-1) / 2, fp(1) / 2);
        unit->position = Vector2(x, z);
        unit->heading = Vector2(fp(-side), fp(0));
        unit->speed = kind.speed + random_.NextFp(fp(-1), fp(1));
        unit->cooldownLeft = random_.NextInt(kind.cooldown);
        units_.Add(unit->obj_id, unit);
        byId_.push_back(unit.get());
    }
}

void Battle::ShowUnits() {
    for (int32_t team = 0; team < kTeams; ++team) {
        const fp x = team == 0 ? size_ * 2 / 25 : size_ - size_ * 2 / 25;  // behind each team
        flags_.push_back(std::make_unique<TeamFlag>(engine::Format("{0} Flag", kTeamNames[team]),
                                                    engine::Vector3(x.AsFloat(), 0.0f, (size_ / 2).AsFloat()),
                                                    team == 0 ? 0.0f : 180.0f, kTeamColors[team]));
    }
    arrows_ = std::make_unique<ArrowFlight>(kArrows);
    auto figure = engine::Package::Load<Orvane::Tools::Model::VertexAnimationAsset>("units/figure");
    if (!figure) return;
    std::array<std::shared_ptr<engine::Material>, kTeams> materials;
    for (int32_t team = 0; team < kTeams; ++team) {
        materials[team] = figure->CreateMaterial();
        materials[team]->SetColor("_Color", kTeamColors[team]);
    }
    for (Unit* unit : byId_) {
        engine::SceneObject* body = engine::SceneObject::Create(unit->obj_name.value_or("unit"));
        MeshAnimator& animator = figure->AddUnitComponents(*body, materials[unit->team], MotionState::move);
        animator.Speed = 0.85f + static_cast<float>(unit->obj_id % 4) * 0.1f;
        unit->figure = engine::Handle<MeshAnimator>(&animator);
        body->transform().setLocalScale({kFigureScale, kFigureScale, kFigureScale});
        Place(*unit);
    }
}

void Battle::Step() {
    hits_.clear();
    RebuildGrid();
    for (units_.Begin(); units_.Next();) {
        Unit& unit = *units_.Value();
        if (unit.alive()) StepUnit(unit);
    }
    for (const std::unique_ptr<TeamFlag>& flag : flags_)
        flag->Sway(frames_);
    if (arrows_) arrows_->Advance(kStep.AsFloat());
    UpdateRoster();
    ++frames_;
}

void Battle::RebuildGrid() {
    std::vector<UnitGrid::Member> members;
    members.reserve(byId_.size());
    for (units_.Begin(); units_.Next();) {
        Unit& unit = *units_.Value();
        unit.gridIndex = unit.alive() ? static_cast<int32_t>(members.size()) : -1;
        if (unit.alive()) members.push_back({unit.obj_id, unit.team, unit.position});
    }
    grid_.Rebuild(std::move(members));
}

// The unit's target, looked for again when it has none, when it fell, and every so often in case a nearer
// one came along.
Unit* Battle::Target(Unit& unit) {
    const std::shared_ptr<Unit>* current = unit.target ? units_.Find(unit.target) : nullptr;
    const bool standing = current && (*current)->alive();
    if (standing && (frames_ + unit.obj_id) % kRetargetEvery != 0) return current->get();
    const int32_t nearest = grid_.NearestEnemy(unit.position, unit.team, size_ * 2);
    unit.target = nearest < 0 ? 0 : grid_.members()[nearest].id;
    const std::shared_ptr<Unit>* found = unit.target ? units_.Find(unit.target) : nullptr;
    return found ? found->get() : nullptr;
}

void Battle::StepUnit(Unit& unit) {
    if (unit.cooldownLeft > 0) --unit.cooldownLeft;
    Unit* target = Target(unit);
    fp distance;
    const Vector2 direction =
        target ? Vector2::Normalize(target->position - unit.position, distance) : Vector2();
    if (distance.value > 0) unit.heading = direction;
    if (!target) {
        unit.action = UnitAction::won;  // the look reaches the whole arena: no enemy stands
    } else if (distance <= unit.kind->range) {
        unit.action = UnitAction::fight;
        if (unit.cooldownLeft == 0) Strike(unit, *target);
    } else {
        unit.action = UnitAction::march;
        unit.position = unit.position + unit.heading * (unit.speed * kStep);
    }
    // Units that stand too close step apart, each by a share of the overlap, so crowds spread out.
    Vector2 push;
    grid_.ForEachNear(unit.position, kFriendSpace, [&](const UnitGrid::Member& other) {
        if (other.id == unit.obj_id) return;
        const fp space = other.team == unit.team ? kFriendSpace : kEnemySpace;
        fp apart;
        const Vector2 away = Vector2::Normalize(unit.position - other.position, apart);
        if (apart >= space || apart.value == 0) return;
        push = push + away * ((space - apart) / 2);
    });
    unit.position = Vector2::Clamp(unit.position + push, Vector2(fp(0), fp(0)), Vector2(size_, size_));
    if (unit.hurtSteps > 0) {
        --unit.hurtSteps;
        ShowHurt(unit);
    }
    Place(unit);
    ShowMotion(unit);
}

void Battle::Strike(Unit& attacker, Unit& target) {
    const UnitKind& kind = *attacker.kind;
    attacker.cooldownLeft = kind.cooldown + random_.NextInt(kind.cooldown / 4 + 1);
    ++attacker.strikes;
    if (MeshAnimator* animator = attacker.figure.get()) animator->Play(MotionState::attack, 1.5f);
    if (arrows_ && kind.shoots)
        arrows_->Loose(WorldPosition(attacker, kChestHeight), WorldPosition(target, kChestHeight));
    if (random_.NextInt(100) >= kind.accuracy) {
        UnitMissEvent miss;
        miss.attacker = attacker.obj_id;
        miss.team = attacker.team;
        attacker.FireEvent(miss);
        return;
    }
    const int32_t damage = std::min(target.health, kind.damage + random_.NextInt(kind.damageSpread + 1));
    target.health -= damage;
    attacker.damageDealt += damage;
    target.hurtSteps = kHurtSteps;
    Flinch(target);
    UnitHitEvent hit;
    hit.attacker = attacker.obj_id;
    hit.target = target.obj_id;
    hit.team = attacker.team;
    hit.damage = damage;
    attacker.FireEvent(hit);
    hits_.push_back({attacker.obj_id, target.obj_id, damage, WorldPosition(target, kChestHeight)});
    if (target.health == 0) Fall(target, attacker);
}

void Battle::Fall(Unit& unit, const Unit& killer) {
    unit.action = UnitAction::dead;
    unit.target = 0;
    if (unit.gridIndex >= 0) grid_.Remove(unit.gridIndex);
    unit.hurtSteps = 0;
    if (MeshAnimator* animator = unit.figure.get()) {
        animator->DefaultMotion = MotionState::dead;
        animator->Play(MotionState::dead, 1.0f);
        ShowHurt(unit);
    }
    UnitDiedEvent death;
    death.unit = unit.obj_id;
    death.team = unit.team;
    death.killer = killer.obj_id;
    unit.FireEvent(death);
}

void Battle::UpdateRoster() {
    roster_.resize(byId_.size());
    for (std::size_t i = 0; i < byId_.size(); ++i) {
        const Unit& unit = *byId_[i];
        UnitStatus& status = roster_[i];
        status.id = unit.obj_id;
        status.team = unit.team;
        status.health = unit.health;
        status.maxHealth = unit.kind->health;
        if (status.name.empty()) status.name = unit.obj_name.value_or("");
    }
}

int64_t Battle::score(int32_t team) const {
    return ledger_ && BattleLedger::Known(team) ? ledger_->damage[team] : 0;
}

int32_t Battle::standing(int32_t team) const {
    int32_t count = 0;
    for (const Unit* unit : byId_)
        count += unit->team == team && unit->alive() ? 1 : 0;
    return count;
}

void Battle::Finish(int32_t framesRun) {
    // A run that ends before the battle's first frame has nothing to report.
    if (!ledger_) return;
    engine::Log::Info(engine::Format(
        "Launcher: after {0} steps {1} {2} and {3} {4} stand; {5} hits, {6} fallen; damage {7} to {8}",
        frames_, standing(0), kTeamNames[0], standing(1), kTeamNames[1], ledger_->totalHits(),
        ledger_->totalFallen(), score(0), score(1)));
    engine::Log::Info(
        engine::Format("sample checksum: {0} after {1} frames ({2} battle steps, {3} hits, {4} fallen)",
                       Checksum(), framesRun, frames_, ledger_->totalHits(), ledger_->totalFallen()));
    flags_.clear();
    arrows_.reset();
    objects_.Dispose();
}

// FNV-1a over every unit in the map's own order, then the ledger's tallies.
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
        for (int64_t value : {int64_t{unit.obj_id}, int64_t{unit.team}, unit.position.x.value,
                              unit.position.y.value, unit.heading.x.value, unit.heading.y.value,
                              int64_t{unit.health}, int64_t{unit.cooldownLeft}, int64_t{unit.target},
                              static_cast<int64_t>(unit.action), int64_t{unit.strikes}, unit.damageDealt})
            mix(value);
    }
    for (int32_t team = 0; ledger_ && team < kTeams; ++team) {
        mix(ledger_->hits[team]);
        mix(ledger_->misses[team]);
        mix(ledger_->damage[team]);
        mix(ledger_->fallen[team]);
    }
    if (ledger_) mix(ledger_->unitSum);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace sample
