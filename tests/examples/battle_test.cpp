// The sample's battle on its own, without a screen: a real fight from the seed, the same on every run, and
// the fixed grid it finds its targets with.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "examples/sample_game/module/battle.h"
#include "examples/sample_game/module/unit_grid.h"
#include "fpmath/random.h"

namespace {

using FPMath::fp;
using FPMath::Vector2;
using sample::Battle;
using sample::HitReport;
using sample::UnitGrid;
using sample::UnitStatus;

// Plays battles step by step with no display and holds them against a tally kept outside the
// battle, then holds the grid's searches against a plain scan. The battle tests each start a new
// Battle from the shared seed, call Step in a loop and read the roster, hits, standings or
// checksum between steps. The grid tests fill a UnitGrid through Rebuild and query it; its nearest
// search answers with an index into the member list, not with a unit's id.
constexpr int32_t kUnits = 300;
constexpr int32_t kSeed = 20261223;
// Ten seconds of battle, as 120 steps make two.
constexpr int32_t kRunSteps = 600;

TEST(BattleTest, TheTeamsMeetFightAndLoseUnitsButNeitherIsWipedOutInARun) {
    Battle battle;
    battle.Start(kUnits, kSeed, 100);
    ASSERT_EQ(battle.teamCount(), 2);
    ASSERT_EQ(battle.roster().size(), static_cast<std::size_t>(kUnits));
    std::map<int32_t, UnitStatus> before;
    for (const UnitStatus& unit : battle.roster())
        before[unit.id] = unit;
    EXPECT_EQ(before.size(), battle.roster().size()) << "ids are unique";
    EXPECT_EQ(battle.roster().front().id, 1);
    EXPECT_TRUE(std::is_sorted(battle.roster().begin(), battle.roster().end(),
                               [](const UnitStatus& a, const UnitStatus& b) { return a.id < b.id; }));

    int firstHit = 0;
    int64_t reported[2] = {0, 0};
    for (int step = 1; step <= kRunSteps; ++step) {
        battle.Step();
        // A unit nobody struck reads as 0 here, so the roster loop below also proves that its
        // health did not change.
        std::map<int32_t, int32_t> takenThisStep;
        for (const HitReport& hit : battle.hits()) {
            if (firstHit == 0) firstHit = step;
            // Checked first because indexing the map with an unknown id would quietly add a blank
            // unit to it.
            ASSERT_TRUE(before.count(hit.attacker) && before.count(hit.target));
            const int32_t team = before[hit.attacker].team;
            EXPECT_NE(team, before[hit.target].team) << "a hit on a friend at step " << step;
            EXPECT_GT(hit.damage, 0);
            EXPECT_GT(hit.where.y, 1.0f) << "numbers float from the chest, not the feet";
            reported[team] += hit.damage;
            takenThisStep[hit.target] += hit.damage;
        }
        for (const UnitStatus& unit : battle.roster()) {
            UnitStatus& last = before[unit.id];
            // Health must fall by exactly the damage reported: hits of 7 and 5 in one step mean 12
            // less. As health may not go below 0, a blow on a unit with 4 left can report at most
            // 4.
            EXPECT_EQ(last.health - unit.health, takenThisStep[unit.id]) << unit.name << " at step " << step;
            ASSERT_GE(unit.health, 0);
            // Writes through the reference into the map, so the next step is measured from this
            // one.
            last = unit;
        }
        if (step == 120) {
            EXPECT_EQ(battle.standing(0) + battle.standing(1), kUnits)
                << "nobody falls in the first two seconds";
        }
    }
    // Also fails when no hit ever landed, since firstHit is then still 0.
    EXPECT_GT(firstHit, 30) << "the teams start apart";
    EXPECT_LT(firstHit, 300) << "and meet early enough to fight for most of the run";
    for (int32_t team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        EXPECT_EQ(battle.score(team), reported[team]);
        // With 300 units each team must end with 31 to 149 standing, so at least two have fallen
        // by the end.
        EXPECT_GT(battle.standing(team), kUnits / 10);
        EXPECT_LT(battle.standing(team), kUnits / 2);
    }
    // Only teams 0 and 1 exist; an index past either end scores nothing.
    EXPECT_EQ(battle.score(2), 0);
    EXPECT_EQ(battle.score(-1), 0);
}

TEST(BattleTest, TheSameSeedGivesTheSameBattleAndAnotherSeedAnother) {
    auto checksumAfter = [](int32_t seed, int steps) {
        Battle battle;
        battle.Start(kUnits, seed, 100);
        for (int step = 0; step < steps; ++step)
            battle.Step();
        return battle.Checksum();
    };
    const std::string first = checksumAfter(kSeed, 300);
    EXPECT_EQ(checksumAfter(kSeed, 300), first);
    EXPECT_NE(checksumAfter(kSeed + 1, 300), first);
    // One step fewer must show, so the checksum follows the state of the fight and not just its
    // seed.
    EXPECT_NE(checksumAfter(kSeed, 299), first);
}

TEST(BattleTest, OnceOneTeamHasFallenTheOtherStandsItsGround) {
    Battle battle;
    battle.Start(12, kSeed, 100);
    int step = 0;
    // The bound turns a fight that never ends into a failure instead of a hang.
    for (; step < 6000 && battle.standing(0) > 0 && battle.standing(1) > 0; ++step)
        battle.Step();
    ASSERT_TRUE(battle.standing(0) == 0 || battle.standing(1) == 0) << "no end after " << step << " steps";
    EXPECT_GT(battle.standing(0) + battle.standing(1), 0);
    // Lets movement still under way come to rest before the checksum is taken.
    for (int settle = 0; settle < 120; ++settle)
        battle.Step();
    const std::string settled = battle.Checksum();
    for (int more = 0; more < 60; ++more)
        battle.Step();
    EXPECT_EQ(battle.Checksum(), settled) << "nobody moves or strikes once no enemy is left";
}

// The nearest enemy as a plain look at every member would find it: nearest, then the lower id.
int32_t NearestByLookingAtAll(const std::vector<UnitGrid::Member>& members, Vector2 from, int32_t team,
                              fp reach) {
    // An index into members, or -1 while no enemy is in reach.
    int32_t best = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(members.size()); ++i) {
        const UnitGrid::Member& m = members[i];
        const fp d = Vector2::DistanceSqr(m.position, from);
        // Squares are compared, so no root is needed, and an enemy exactly at the reach still
        // counts.
        if (m.team == team || d > reach * reach) continue;
        const fp bestD = best < 0 ? fp() : Vector2::DistanceSqr(members[best].position, from);
        if (best < 0 || d < bestD || (d == bestD && m.id < members[best].id)) best = i;
    }
    return best;
}

TEST(UnitGridTest, FindsTheNearestEnemyAsLookingAtEveryUnitWouldWithTiesToTheLowerId) {
    FPMath::Random random(7);
    UnitGrid grid(fp(100), fp(4));
    std::vector<UnitGrid::Member> members;
    // Ids fall from 1000 to 801 as the index rises, so in a tie the later member must win; keeping
    // the first one found would fail.
    for (int32_t n = 0; n < 200; ++n) {
        // Whole-number places on a coarse lattice give many equally near pairs.
        members.push_back(
            {1000 - n, n % 3, Vector2(fp(random.NextInt(0, 26) * 4), fp(random.NextInt(0, 26) * 4))});
    }
    members.push_back({5, 1, Vector2(fp(-3), fp(140))});  // outside the arena: the edge cells hold it
    grid.Rebuild(members);
    for (int query = 0; query < 300; ++query) {
        const Vector2 from(random.NextFp(fp(-5), fp(105)), random.NextFp(fp(-5), fp(105)));
        const int32_t team = query % 3;
        // The longest reach covers every member from any query point, even the one outside the
        // arena.
        for (fp reach : {fp(3), fp(15), fp(200)}) {
            EXPECT_EQ(grid.NearestEnemy(from, team, reach), NearestByLookingAtAll(members, from, team, reach))
                << "from " << from.ToString() << " team " << team << " reach " << reach.ToString();
        }
    }
    grid.Rebuild({{1, 0, Vector2(fp(50), fp(50))}, {2, 0, Vector2(fp(60), fp(50))}});
    EXPECT_EQ(grid.NearestEnemy(Vector2(fp(50), fp(50)), 0, fp(200)), -1) << "no enemy at all";
    grid.Rebuild(
        {{1, 0, Vector2(fp(50), fp(50))}, {2, 1, Vector2(fp(52), fp(50))}, {3, 1, Vector2(fp(60), fp(50))}});
    // Takes out index 1, the enemy 2 away, which leaves index 2 at 10 away as the answer.
    grid.Remove(1);
    EXPECT_EQ(grid.NearestEnemy(Vector2(fp(50), fp(50)), 0, fp(200)), 2) << "one taken out is passed over";
}

TEST(UnitGridTest, VisitsEveryUnitWithinTheRadiusOnce) {
    UnitGrid grid(fp(100), fp(4));
    std::vector<UnitGrid::Member> members;
    for (int32_t n = 0; n < 100; ++n)
        members.push_back({n + 1, 0, Vector2(fp(n % 10) * 3 + 40, fp(n / 10) * 3 + 40)});
    grid.Rebuild(members);
    const Vector2 at(fp(52), fp(53));
    std::set<int32_t> visited;
    // The visit may include members beyond the radius; the test only demands that none comes twice
    // and, below, that none within 5 is missed.
    grid.ForEachNear(at, fp(5), [&](const UnitGrid::Member& m) {
        EXPECT_TRUE(visited.insert(m.id).second) << "visited twice: " << m.id;
    });
    for (const UnitGrid::Member& m : members) {
        if (Vector2::DistanceSqr(m.position, at) <= fp(25)) {
            EXPECT_TRUE(visited.count(m.id)) << m.id;
        }
    }
    EXPECT_LT(visited.size(), members.size() / 2) << "only the cells round the point";
}

}  // namespace
