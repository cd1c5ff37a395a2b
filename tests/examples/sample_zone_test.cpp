// The sample's zone built from the real package's records, without the shell around it: what stands where,
// and that a seed replays the same fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "examples/sample_game/module/block.h"
#include "examples/sample_game/module/scenery.h"
#include "examples/sample_game/module/terrain.h"
#include "examples/sample_game/module/zone.h"
#include "scene/big_world_zone_info.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"

namespace {

using engine::Vector3;
using Orvane::Tools::Model::BigWorldZoneInfo;

constexpr float kArena = 100.0f;

class SampleZoneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        orvane::RegisterSceneTypes();
        sample::Block::Register(engine::TypeRegistry::Instance());
    }

    void SetUp() override { Start(); }

    void Start() {
        engine_.reset();
        scenery_ = std::make_unique<sample::Scenery>();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.resourcesFolder = (std::filesystem::path(SAMPLE_GAME) / "package/resources").string();
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // Builds the zone and returns where its props stand, zone by zone in cell-draw order.
    std::vector<Vector3> Fill(int32_t seed) {
        sample::Zone zone(terrain_, *scenery_);
        zone.Build(seed);
        buildings_ = zone.buildingCount();
        decorations_ = zone.decorationCount();
        std::vector<Vector3> props;
        for (BigWorldZoneInfo* info : engine_->FindComponents<BigWorldZoneInfo>()) {
            engine::Transform& list = info->normalProp->transform();
            for (int i = 0; i < list.childCount(); ++i)
                props.push_back(list.GetChild(i).position());
        }
        EXPECT_EQ(static_cast<int32_t>(props.size()), zone.propCount());
        return props;
    }

    std::unique_ptr<engine::Engine> engine_;
    sample::Terrain terrain_{kArena};
    std::unique_ptr<sample::Scenery> scenery_;
    int32_t buildings_ = 0;
    int32_t decorations_ = 0;
};

TEST_F(SampleZoneTest, PlacesEveryRecordAndKeepsPropsOffTheFloorAndOutOfTheLake) {
    const std::vector<Vector3> props = Fill(7);
    EXPECT_EQ(buildings_, 17);
    EXPECT_EQ(decorations_, 11);
    EXPECT_GT(props.size(), 200u);
    const sample::Lake& lake = terrain_.lake();
    for (const Vector3& p : props) {
        EXPECT_FALSE(terrain_.OnFloor(p.x, p.z, 1.0f)) << p.x << ", " << p.z;
        EXPECT_GT(lake.Reach(p.x, p.z), 1.0f) << p.x << ", " << p.z;
        EXPECT_FLOAT_EQ(p.y, terrain_.Height(p.x, p.z));  // standing on the ground, not at the cells' height
    }
    // Buildings stand clear of the floor too, and nothing of a building or a prop is left undrawn.
    engine::Transform& buildings = engine::SceneObject::Find("Buildings")->transform();
    ASSERT_EQ(buildings.childCount(), 17);
    for (int i = 0; i < buildings.childCount(); ++i) {
        const Vector3 at = buildings.GetChild(i).position();
        EXPECT_FALSE(terrain_.OnFloor(at.x, at.z, 5.0f)) << at.x << ", " << at.z;
    }
    EXPECT_NE(engine::SceneObject::Find("Props 1"), nullptr);
}

TEST_F(SampleZoneTest, TheSameSeedFillsTheZoneAlike) {
    const std::vector<Vector3> first = Fill(7);
    Start();
    const std::vector<Vector3> again = Fill(7);
    Start();
    const std::vector<Vector3> other = Fill(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(SampleTerrainTest, AFlatFloorARisingRimAndALakeBelowItsWaterLine) {
    const sample::Terrain terrain(kArena);
    const sample::Lake& lake = terrain.lake();
    for (const Vector3& floor :
         {Vector3(0, 0, 0), Vector3(50, 0, 50), Vector3(100, 0, 100), Vector3(-5, 0, 103)})
        EXPECT_FLOAT_EQ(terrain.Height(floor.x, floor.z), 0.0f) << floor.x << ", " << floor.z;
    EXPECT_LT(terrain.Height(lake.centerX, lake.centerZ), lake.level - 1.0f);
    EXPECT_GT(terrain.Height(-60, 50), 6.0f);
    EXPECT_GT(terrain.Height(160, 200), 6.0f);
    // Outside the grid the ground keeps its edge's height instead of running on.
    EXPECT_FLOAT_EQ(terrain.Height(-500, 50), terrain.Height(sample::Terrain::kMinX, 50));
}

}  // namespace
