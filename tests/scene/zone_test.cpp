/*
 * Tests the zone grid, the lists of props and hidden buildings kept beside it, the weights for
 * choosing props, and the configuration files. Most tests share a fixture with a live engine whose
 * resources come from a temporary folder, so a test can write a file and load it back by its
 * package path. A zone needs its size and box collider before Init, which fills the list of free
 * cells; RandomPos then uses that list up. Tests of the plain records run without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/box_collider.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/resources/package.h"
#include "scene/auto_create_prop.h"
#include "scene/big_world_build_cfg.h"
#include "scene/big_world_build_temple_cfg.h"
#include "scene/big_world_zone_info.h"
#include "scene/scene_area_prop_config.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace Orvane::Tools::Model {
namespace {

using engine::SceneObject;
using engine::Vector3;

// GoogleTest builds a new fixture for each test, so a test starts with its own engine and its own
// resources folder.
class ZoneTest : public ::testing::Test {
  protected:
    ZoneTest() {
        orvane::RegisterSceneTypes();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.resourcesFolder = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // A zone of `size` cells per side whose collider's minimum corner is at `corner`.
    BigWorldZoneInfo& MakeZone(int size, Vector3 corner, SceneObject* object = nullptr) {
        if (!object) object = SceneObject::Create("Zone_3_7");
        // The object stands one unit off the corner and the collider's centre makes up the
        // difference. For size 3 and corner x = 10 the object is at 11, the centre at 11 + 2 = 13,
        // and half the width of 6 leads back to 10. A zone that measured from its transform
        // instead of its collider would therefore give wrong cells.
        object->transform().setPosition(corner + Vector3(1, 0, 1));
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->setCenter(Vector3(size - 1.0f, 1, size - 1.0f));
        collider->setSize(Vector3(2.0f * size, 2, 2.0f * size));
        auto* zone = object->AddComponent<BigWorldZoneInfo>();
        // Init is left to the caller, so a test can still change the size before any cells are
        // made.
        zone->size = size;
        return *zone;
    }

    // Passing false to SetParent keeps the child's local values, so a new child sits at its
    // parent's origin.
    static SceneObject* ChildOf(SceneObject& parent, const char* name) {
        SceneObject* child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }

    // Declared before the engine because members are destroyed in reverse order: the folder
    // outlives the engine that reads from it.
    orvane::testing::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

// An id splits into row id / size along x and column id % size along z, and the centre lies one
// unit inside the cell. Id 5 in a zone of size 3 is row 1, column 2: x = 10 + 2 * 1 + 1 = 13 and z
// = 20 + 2 * 2 + 1 = 25.
TEST_F(ZoneTest, CellsAreTwoUnitCentresInRowsAlongXFromTheCollidersCorner) {
    BigWorldZoneInfo& zone = MakeZone(3, Vector3(10, 0, 20));
    zone.Init();
    EXPECT_EQ(zone.startPos(), Vector3(10, 0, 20));
    struct Case {
        int id;
        Vector3 expected;
    };
    for (const Case& c : {Case{0, {11, 3.45f, 21}}, Case{1, {11, 3.45f, 23}}, Case{3, {13, 3.45f, 21}},
                          Case{5, {13, 3.45f, 25}}, Case{8, {15, 3.45f, 25}}}) {
        const Vector3 at = zone.GetPos(c.id);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.id;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.id;
        EXPECT_FLOAT_EQ(at.z, c.expected.z) << c.id;
    }
}

// RandomPos takes the cell it returns off the free list, so nine draws from a 3 x 3 zone give nine
// different centres and leave the list empty. The tenth draw has to throw and also log an error
// with the object's name.
TEST_F(ZoneTest, RandomPosHandsOutEveryCellOnceThenFailsNamingTheZone) {
    BigWorldZoneInfo& zone = MakeZone(3, Vector3(10, 0, 20));
    zone.Init();
    EXPECT_EQ(zone.freeCells(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    engine::Random::Shared().InitState(307);
    std::set<std::pair<float, float>> seen;
    for (int draw = 0; draw < 9; ++draw) {
        const Vector3 at = zone.RandomPos();
        EXPECT_FLOAT_EQ(at.y, 3.45f);
        EXPECT_TRUE(seen.insert({at.x, at.z}).second) << "cell drawn twice at draw " << draw;
        // The list shrinks by one with each draw: 8 cells are left after draw 0 and none after
        // draw 8.
        EXPECT_EQ(zone.freeCells().size(), static_cast<std::size_t>(8 - draw));
    }
    engine::LogCapture log;
    EXPECT_THROW(zone.RandomPos(), engine::ArgumentOutOfRangeError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Zone_3_7"));

    zone.Init();  // refills, in order again
    EXPECT_EQ(zone.freeCells().size(), 9u);
    EXPECT_EQ(zone.freeCells().front(), 0);
}

// A second generator with the same seed predicts the draw. The free list still runs 0 to 8 in
// order, so the index drawn is also the cell id. If k is 4, the list left is 0, 1, 2, 3, 5, 6, 7,
// 8; filling the gap with the last entry would break that order.
TEST_F(ZoneTest, TheSharedRandomDecidesWhichCellAndTheRestKeepTheirOrder) {
    BigWorldZoneInfo& zone = MakeZone(3, Vector3(0, 0, 0));
    zone.Init();
    engine::Random::Shared().InitState(42);
    engine::Random replay(42);
    // The upper bound is exclusive, so k runs from 0 to 8. GetPos on the next line only computes a
    // position and takes no cell.
    const int k = replay.Range(0, 9);
    const Vector3 expected = zone.GetPos(k);
    EXPECT_EQ(zone.RandomPos(), expected);
    std::vector<std::int32_t> rest{0, 1, 2, 3, 4, 5, 6, 7, 8};
    rest.erase(rest.begin() + k);
    EXPECT_EQ(zone.freeCells(), rest);
}

TEST_F(ZoneTest, ZonesThatCannotHaveCellsFailClearly) {
    SceneObject* bare = SceneObject::Create("Bare");
    // Without a box collider there is no corner to measure from, so Init throws and leaves the
    // free list empty.
    auto* noCollider = bare->AddComponent<BigWorldZoneInfo>();
    noCollider->size = 2;
    EXPECT_THROW(noCollider->Init(), engine::InvalidOperationError);
    EXPECT_TRUE(noCollider->freeCells().empty());

    // Size zero is accepted by Init and simply yields no cells; the failure comes only when a
    // position is asked for.
    BigWorldZoneInfo& empty = MakeZone(0, Vector3(0, 0, 0));
    empty.Init();
    EXPECT_TRUE(empty.freeCells().empty());
    EXPECT_THROW(empty.RandomPos(), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(empty.GetPos(0), engine::InvalidOperationError);  // no division by a zero size

    // 46341 is the smallest size whose square, 2147488281, no longer fits a signed 32-bit integer;
    // 46340 squared, 2147395600, still does.
    for (int size : {-1, 46341, std::numeric_limits<int>::max()}) {
        // The zone is built with a valid size first, so its collider is sound and the size alone
        // makes Init fail.
        BigWorldZoneInfo& odd = MakeZone(1, Vector3(0, 0, 0));
        odd.size = size;
        EXPECT_THROW(odd.Init(), engine::ArgumentOutOfRangeError) << size;
    }
}

TEST_F(ZoneTest, CreationReusesAnExistingContainerAndMakesTheOther) {
    SceneObject* object = SceneObject::Create("Zone");
    object->transform().setPosition(Vector3(40, 0, 40));
    // With the parent moved and scaled, local and world values differ: a container made at world
    // scale one would have local scale 0.5 and fail below.
    object->transform().setLocalScale(Vector3(2, 2, 2));
    SceneObject* existing = ChildOf(*object, "NormalProp");
    existing->transform().setLocalPosition(Vector3(1, 2, 3));
    // Adding the component is what looks for the two containers by name, so NormalProp has to be a
    // child already.
    auto* zone = object->AddComponent<BigWorldZoneInfo>();

    ASSERT_EQ(object->transform().childCount(), 2);
    EXPECT_EQ(zone->normalProp.get(), existing);
    EXPECT_EQ(existing->transform().localPosition(), Vector3(1, 2, 3));  // left as authored
    ASSERT_TRUE(zone->hiddenProp);
    EXPECT_EQ(zone->hiddenProp->name(), "HiddenProp");
    EXPECT_EQ(&zone->hiddenProp->transform().parent()->sceneObject(), object);
    EXPECT_EQ(zone->hiddenProp->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(zone->hiddenProp->transform().localScale(), Vector3::one());
}

TEST_F(ZoneTest, PropAndHiddenBuildingListsFollowTheirObjects) {
    SceneObject* object = SceneObject::Create("Zone_1_2");
    auto* zone = object->AddComponent<BigWorldZoneInfo>();
    SceneObject* tree = ChildOf(*zone->normalProp, "Tree");
    SceneObject* rock = ChildOf(*zone->normalProp, "Rock");
    {
        engine::LogCapture log;
        zone->RefreshPorpList();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "refreshZone_1_2"));
    }
    ASSERT_EQ(zone->currentProp.size(), 2u);
    EXPECT_EQ(zone->currentProp[0].get(), tree);
    EXPECT_EQ(zone->currentProp[1].get(), rock);
    zone->Clear();  // at once, not at the end of the frame
    EXPECT_TRUE(zone->currentProp.empty());
    EXPECT_EQ(zone->normalProp->transform().childCount(), 0);

    SceneObject* tower = ChildOf(*zone->hiddenProp, "Tower");
    SceneObject* gate = ChildOf(*zone->hiddenProp, "Gate");
    SceneObject* wall = ChildOf(*zone->hiddenProp, "Wall");
    // Four entries cover the cases: tower stays, gate is destroyed before the refresh, the third
    // never had an object, and wall has an object but no cells. Only a missing object removes an
    // entry, and the survivors keep their order.
    zone->hideenBuildInfos = {{tower, {{0, 0}}}, {gate, {{1, 0}, {1, 1}}}, {nullptr, {}}, {wall, {}}};
    engine::Object::DestroyNow(gate);
    zone->RefreshHiddenList();
    ASSERT_EQ(zone->hideenBuildInfos.size(), 2u);
    EXPECT_EQ(zone->hideenBuildInfos[0].gameObject.get(), tower);
    EXPECT_EQ(zone->hideenBuildInfos[1].gameObject.get(), wall);
    // A handle turns false once its object is destroyed, whereas the raw tower pointer would
    // dangle and could not be checked.
    const engine::Handle<SceneObject> towerHandle(tower);
    zone->ClearHiddenProp();
    EXPECT_TRUE(zone->hideenBuildInfos.empty());
    EXPECT_FALSE(towerHandle);
}

// Each value is the sum of the weights so far divided by the total: 1, 1, 2 gives 1/4, 2/4 and
// 4/4. A total of zero yields zeros instead of dividing by it, and an empty list yields no
// distribution at all.
TEST(MapAreaItemTest, WeightsBecomeARisingCumulativeDistribution) {
    struct Case {
        std::vector<float> weights;
        std::optional<std::vector<float>> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {{1, 1, 2}, std::vector<float>{0.25f, 0.5f, 1.0f}},
        {{0, 0}, std::vector<float>{0, 0}},
        {{}, std::nullopt},
        {{3}, std::vector<float>{1}},
        // A negative or missing weight counts as none, so the values never fall.
        {{-1, 1, 1}, std::vector<float>{0, 0.5f, 1}},
        {{2, nan, 2}, std::vector<float>{0.5f, 0.5f, 1}},
        {{-5, -5}, std::vector<float>{0, 0}},
    };
    for (const Case& c : cases) {
        MapAreaItem item;
        for (float w : c.weights)
            item.propList.push_back({nullptr, w});
        const auto got = item.CalculateProTotal();
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << ::testing::PrintToString(c.weights);
        if (!got) continue;
        ASSERT_EQ(got->size(), c.expected->size());
        for (std::size_t i = 0; i < got->size(); ++i)
            EXPECT_FLOAT_EQ((*got)[i], (*c.expected)[i])
                << ::testing::PrintToString(c.weights) << " at " << i;
    }
}

// The cell count is the share times 2500 with the fraction dropped, so 0.00039 gives 0.975 and
// then 0. The product has to be a float: 0.7f lies just under 0.7, and a double product would be
// cut to 1749. Infinity saturates and NaN becomes 0, since a plain cast of either is undefined in
// C++.
TEST(MapAreaItemTest, RestProDerivesBothClassesCellCountsByTruncation) {
    struct Case {
        float share;
        std::int32_t cells;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{0.3f, 750}, Case{0.7f, 1750}, Case{0.0f, 0}, Case{1.0f, 2500}, Case{0.00039f, 0},
          Case{-0.3f, -750}, Case{inf, std::numeric_limits<std::int32_t>::max()},
          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        engine::Engine engine(engine::testing::FixedStepSettings());
        auto* auto_ = SceneObject::Create("Props")->AddComponent<AutoCreateProp>();
        auto_->blocked.probablity = c.share;
        auto_->unblocked.probablity = c.share;
        // Only the unblocked class gets props: weights 1 and 3 accumulate to 0.25 and 1, while the
        // blocked class has nothing to distribute and its list stays empty.
        auto_->unblocked.propList = {{nullptr, 1}, {nullptr, 3}};
        auto_->RestPro();
        EXPECT_EQ(auto_->blocked.gridCount, c.cells) << c.share;
        EXPECT_EQ(auto_->unblocked.gridCount, c.cells) << c.share;
        EXPECT_TRUE(auto_->blocked.proDistribution.empty());
        EXPECT_EQ(auto_->unblocked.proDistribution, (std::vector<float>{0.25f, 1.0f}));
    }
}

TEST_F(ZoneTest, AutoCreatePropListsEachZoneOnce) {
    auto* props = SceneObject::Create("Props")->AddComponent<AutoCreateProp>();
    BigWorldZoneInfo& a = MakeZone(2, Vector3(0, 0, 0));
    BigWorldZoneInfo& b = MakeZone(2, Vector3(4, 0, 0));
    props->AddZone(&a);
    props->AddZone(&b);
    // Adding the first zone again neither lengthens the list nor moves the entry.
    props->AddZone(&a);
    ASSERT_EQ(props->zoneList.size(), 2u);
    EXPECT_EQ(props->zoneList[1].get(), &b);
    props->ClearZone();
    EXPECT_TRUE(props->zoneList.empty());
}

TEST_F(ZoneTest, BuildConfigFindsZonesAndPathsFromItsAsset) {
    // A build's path is an index into buildPaths, so path 1 means "builds/tower". Entry 0 is a
    // filler, because id 0 is refused by the lookup. Id 307 appears twice to show which entry
    // wins.
    folder_.Write("world/builds.asset.json", R"({"type": "BigWorldBuildCfg", "fields": {
        "buildPaths": ["unused", "builds/tower", "builds/gate"],
        "sceneAssets": [
          {"id": 306},
          {"id": 307, "buildCfgs": [{"path": 1, "matrices": [{"x": 3, "z": 4, "r": 90, "s": 1.5}]}],
           "hiddenBuildCfgs": [{"path": 2, "matrices": [{"x": 1}], "gridInfos": [{"gridList": [4, 5]}]}]},
          {"id": 307}]}})");
    auto config = engine::Package::Load<Orvane::Model::BigWorldBuildCfg>("world/builds");
    ASSERT_TRUE(config);

    const Orvane::Model::ZoneCfg* zone = nullptr;
    // A zone's id is the first number times 100 plus the second, so 3 and 7 find 307, while 7 and
    // 3 ask for 703, which is absent. The pointer handed back refers into the config's own list.
    ASSERT_TRUE(config->TryGetZoneCfg(3, 7, zone));
    EXPECT_EQ(zone, &config->sceneAssets[1]);  // the first of two with that id
    ASSERT_EQ(zone->buildCfgs.size(), 1u);
    EXPECT_EQ(zone->buildCfgs[0].matrices[0], Orvane::Model::Matrix(3, 4, 90, 1.5f));
    ASSERT_EQ(zone->hiddenBuildCfgs.size(), 1u);
    EXPECT_EQ(zone->hiddenBuildCfgs[0].path, 2);
    EXPECT_EQ(zone->hiddenBuildCfgs[0].gridInfos[0].gridList, (std::vector<std::int32_t>{4, 5}));
    EXPECT_FALSE(config->TryGetZoneCfg(7, 3, zone));
    EXPECT_EQ(zone, nullptr);
    EXPECT_TRUE(config->TryGetZoneCfg(0, 306, zone));  // only the sum counts
    // Multiplied by 100 this number exceeds 32 bits, and the lookup has to report no match.
    EXPECT_FALSE(config->TryGetZoneCfg(std::numeric_limits<std::int32_t>::max(), 7, zone));

    struct PathCase {
        std::int32_t id;
        bool found;
        std::string path;
    };
    for (const PathCase& c : {PathCase{1, true, "builds/tower"}, PathCase{2, true, "builds/gate"},
                              PathCase{0, false, ""}, PathCase{-1, false, ""}, PathCase{3, false, ""},
                              PathCase{std::numeric_limits<std::int32_t>::min(), false, ""}}) {
        // Starting from a stale value shows that a failed lookup empties the output instead of
        // leaving it untouched.
        std::string path = "stale";
        EXPECT_EQ(config->TryGetPath(c.id, path), c.found) << c.id;
        EXPECT_EQ(path, c.path) << c.id;
    }

    config->Dispose();
    EXPECT_TRUE(config->sceneAssets.empty());
    EXPECT_TRUE(config->buildPaths.empty());
    // The output parameter needs an lvalue; the dereferenced pointer supplies a throwaway string
    // that lives until the end of the statement.
    EXPECT_FALSE(config->TryGetPath(1, *std::make_unique<std::string>()));
    config->Dispose();  // twice is harmless
}

TEST(ZoneRecordsTest, DisposeReleasesNestedRecordsAllTheWayDown) {
    using namespace Orvane::Model;
    SceneHiddenBuildConfig hidden;
    hidden.matrices = {Matrix(1, 2, 3, 4)};
    hidden.gridInfos = {GridInfo{{1, 2}}, GridInfo{{3}}};
    // Dispose is called through the base reference, so it must be virtual: the base's own version
    // would leave gridInfos filled.
    SceneBuildConfig& asBase = hidden;
    asBase.Dispose();  // reaches the hidden building's cells through the base
    EXPECT_TRUE(hidden.matrices.empty());
    EXPECT_TRUE(hidden.gridInfos.empty());

    ZoneCfg zone;
    zone.buildCfgs.resize(2);
    zone.buildCfgs[0].matrices = {Matrix()};
    zone.hiddenBuildCfgs.resize(1);
    zone.hiddenBuildCfgs[0].gridInfos = {GridInfo{{7}}};
    zone.Dispose();
    EXPECT_TRUE(zone.buildCfgs.empty());
    EXPECT_TRUE(zone.hiddenBuildCfgs.empty());

    SceneAreaPropConfig decor;
    decor.paths = {"rock"};
    decor.configs = {SceneDecorConfig{0, {Matrix(1, 1, 1, 1)}, {Matrix(0, 0, 0, 1)}}};
    decor.Dispose();
    EXPECT_TRUE(decor.configs.empty());
    EXPECT_EQ(decor.paths.size(), 1u);  // the path table is not the decorations' to release
}

TEST_F(ZoneTest, ZoneTemplatesAndTemplateConfigsReadFromTheirFiles) {
    folder_.Write("world/temples.asset.json", R"({"type": "BigWorldBuildTempleCfg", "fields": {
        "sceneAssets": [{"id": 101, "buildCfgs": [{"path": "builds/tower", "parent": "Zone/NormalProp",
                                                    "position": [1, 2, 3]}]}]}})");
    auto temples = engine::Package::Load<BigWorldBuildTempleCfg>("world/temples");
    ASSERT_EQ(temples->sceneAssets.size(), 1u);
    EXPECT_EQ(temples->sceneAssets[0].buildCfgs[0].parent, "Zone/NormalProp");
    EXPECT_EQ(temples->sceneAssets[0].buildCfgs[0].position, Vector3(1, 2, 3));

    // The collider's centre of 4 and size of 8 put the grid's corner at the object's position,
    // (100, 200) on x and z. Cell 15 of a zone of size 4 is row 3, column 3, hence 100 + 7 and 200
    // + 7 below.
    folder_.Write("world/zone.template.json", R"({"name": "Zone_2_5", "position": [100, 0, 200],
        "components": [{"type": "BoxCollider", "fields": {"center": [4, 0, 4], "size": [8, 1, 8]}},
                       {"type": "BigWorldZoneInfo", "fields": {"size": 4, "zonePos": [2, 5],
                        "hideenBuildInfos": [{"gameObject": "HiddenProp/Tower", "gridList": [[1, 2], [2, 2]]}]}}],
        "children": [{"name": "HiddenProp", "children": [{"name": "Tower"}]}]})");
    auto zoneTemplate = engine::Package::Load<engine::Template>("world/zone");
    SceneObject* object = zoneTemplate->Instantiate();
    auto* zone = object->GetComponent<BigWorldZoneInfo>();
    ASSERT_NE(zone, nullptr);
    // Two children means the authored HiddenProp was already in place when the zone looked for its
    // containers, although the file lists components before children.
    EXPECT_EQ(object->transform().childCount(), 2);  // the authored HiddenProp kept, NormalProp made
    EXPECT_EQ(zone->hiddenProp->transform().GetChild(0).sceneObject().name(), "Tower");
    ASSERT_EQ(zone->hideenBuildInfos.size(), 1u);
    EXPECT_EQ(zone->hideenBuildInfos[0].gridList[1], engine::Vector2Int(2, 2));
    zone->Init();
    EXPECT_EQ(zone->freeCells().size(), 16u);
    EXPECT_EQ(zone->GetPos(15), Vector3(107, 3.45f, 207));
}

// The cases are a string where a number belongs, an unknown key, a number where a string belongs,
// and 4294967296, which is 2 to the 32nd and would wrap to 0 if cut to 32 bits.
TEST_F(ZoneTest, BadConfigurationFilesAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* fields;
        const char* mentions;
    };
    for (const Case& c : {Case{R"({"sceneAssets": [{"id": "307"}]})", "sceneAssets[0].id"},
                          Case{R"({"sceneAssets": [{"buildCfgs": [{"matrices": [{"w": 1}]}]}]})", "w"},
                          Case{R"({"buildPaths": [1]})", "buildPaths[0]"},
                          Case{R"({"sceneAssets": [{"id": 4294967296}]})", "out of range"}}) {
        folder_.Write("world/bad.asset.json",
                      std::string(R"({"type": "BigWorldBuildCfg", "fields": )") + c.fields + "}");
        // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE
        // records the failure without throwing, so the remaining cases still run.
        try {
            engine::Package::Load<Orvane::Model::BigWorldBuildCfg>("world/bad");
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Orvane::Tools::Model
