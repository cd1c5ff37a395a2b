// The sample's battle: a whole run of 599 steps of 300 units, and the nearest-enemy look-up each unit makes,
// through the battle's fixed grid of cells against looking at every unit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/log.h"
#include "examples/sample_game/module/battle.h"
#include "examples/sample_game/module/unit_grid.h"
#include "fpmath/random.h"

namespace {

using FPMath::fp;
using FPMath::Vector2;
using sample::UnitGrid;

// Times a complete simulated battle, and separately the search for the closest opponent, once
// through a grid and once by brute force. Both searches work on the same generated units, and each
// pass makes one look-up per unit, so their times compare directly. The grid is built before
// timing starts, so its figures cover queries and not the cost of rebuilding.
constexpr int kSteps = 599;
constexpr int kUnits = 300;

void BattleRun(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        // A new battle with the same arguments in every pass keeps the work identical, and its
        // setup is part of the measured time.
        sample::Battle battle;
        battle.Start(kUnits, 20261223, 100);
        for (int step = 0; step < kSteps; ++step)
            battle.Step();
        benchmark::DoNotOptimize(battle.score(0));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);  // items are steps: steps a second
}

// Two teams of 150 in a line fight across the arena's middle, as in the battle's busiest part.
std::vector<UnitGrid::Member> Fighters() {
    // The fixed seed gives every call the same units, which the comparison between the two
    // searches depends on.
    FPMath::Random random(11);
    std::vector<UnitGrid::Member> members;
    for (int32_t n = 0; n < kUnits; ++n) {
        const int32_t team = n % 2;
        // Team 0 starts from x = 30 and team 1 from x = 50, each with a random offset drawn with
        // 20, so the teams meet around x = 50.
        const fp x = fp(team == 0 ? 30 : 50) + random.NextFp(fp(20));
        members.push_back({n + 2, team, Vector2(x, fp(15) + random.NextFp(fp(70)))});
    }
    return members;
}

void NearestEnemyThroughGrid(benchmark::State& state) {
    UnitGrid grid(fp(100), fp(static_cast<int32_t>(state.range(0))));
    grid.Rebuild(Fighters());
    for (auto _ : state) {
        for (const UnitGrid::Member& member : grid.members())
            benchmark::DoNotOptimize(grid.NearestEnemy(member.position, member.team, fp(200)));
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}

void NearestEnemyLookingAtEveryUnit(benchmark::State& state) {
    const std::vector<UnitGrid::Member> members = Fighters();
    for (auto _ : state) {
        for (const UnitGrid::Member& from : members) {
            int32_t best = -1;
            fp bestSqr;
            for (int32_t i = 0; i < kUnits; ++i) {
                // Skipping the unit's own team also skips the unit itself, which would otherwise
                // win at distance 0.
                if (members[i].team == from.team) continue;
                const fp d = Vector2::DistanceSqr(members[i].position, from.position);
                // A negative best accepts the first enemy before bestSqr is read. Equal distances
                // go to the lower id, which makes the answer independent of member order. Fighters
                // hands out rising ids, so here the earlier index already wins a tie.
                if (best < 0 || d < bestSqr || (d == bestSqr && members[i].id < members[best].id)) {
                    best = i;
                    bestSqr = d;
                }
            }
            benchmark::DoNotOptimize(best);
        }
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}

BENCHMARK(BattleRun)->Unit(benchmark::kMillisecond);
BENCHMARK(NearestEnemyThroughGrid)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);  // cell sizes
BENCHMARK(NearestEnemyLookingAtEveryUnit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios({{"NearestEnemyThroughGrid", "NearestEnemyLookingAtEveryUnit"}});
    benchmark::Shutdown();
    return 0;
}
