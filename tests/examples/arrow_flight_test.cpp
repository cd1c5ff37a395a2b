// The archers' arrows: each one flies for its time and is put away, and a full quiver reuses the arrow that
// has flown longest instead of growing.
#include <gtest/gtest.h>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "examples/sample_game/module/arrow_flight.h"
#include "tests/support/engine_test_support.h"

namespace {

using engine::Vector3;

TEST(ArrowFlightTest, ArrowsLandAndAreHiddenAndAFullQuiverReusesTheOldest) {
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    settings.resourcesFolder = (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string();
    engine::Engine engine(settings);
    sample::ArrowFlight arrows(3);
    arrows.Loose({0, 2, 0}, {20, 2, 0});  // half a second at 40 a second
    arrows.Loose({0, 2, 0}, {4, 2, 0});   // a tenth of a second
    EXPECT_EQ(arrows.inFlight(), 2);
    arrows.Advance(0.2f);
    EXPECT_EQ(arrows.inFlight(), 1);
    // Find sees active objects only.
    EXPECT_EQ(engine::SceneObject::Find("Arrow 1"), nullptr) << "a landed arrow is put away";
    engine::SceneObject* flying = engine::SceneObject::Find("Arrow 0");
    ASSERT_NE(flying, nullptr);
    const Vector3 midway = flying->transform().position();
    EXPECT_GT(midway.x, 4.0f);
    EXPECT_LT(midway.x, 12.0f);
    EXPECT_GT(midway.y, 2.0f) << "it flies in an arc";

    for (int i = 0; i < 4; ++i)
        arrows.Loose({0, 2, 0}, {20, 2, 0});
    EXPECT_EQ(arrows.inFlight(), 3) << "never more than the quiver holds";
    arrows.Advance(1.0f);
    EXPECT_EQ(arrows.inFlight(), 0);
    for (const char* name : {"Arrow 0", "Arrow 1", "Arrow 2"})
        EXPECT_EQ(engine::SceneObject::Find(name), nullptr) << name;
}

}  // namespace
