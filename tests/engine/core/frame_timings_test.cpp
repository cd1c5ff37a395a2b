// The per-stage frame timer: sums within a frame, mean and max over frames, nesting, and the switch.
#include "engine/core/frame_timings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

// A clock the test moves by hand, and a frame timer reading it.
struct FrameTimingsTest : ::testing::Test {
    Engine engine;
    FrameTimings& timings = FrameTimings::Of(engine);
    double now = 0.0;
    int settles = 0;

    FrameTimingsTest() {
        timings.SetClock([this] { return now; });
        timings.SetSettle([this] { ++settles; });
        timings.setEnabled(true);
    }

    // One frame of an outer stage holding `inner` ms of "inner" (run `times` times) and `own` ms of its own.
    void Frame(double inner, int times, double own) {
        {
            const StageTimer outer(timings, "outer");
            for (int i = 0; i < times; ++i) {
                const StageTimer timer(timings, "inner");
                now += inner;
            }
            now += own;
        }
        timings.EndFrame();
    }
};

TEST_F(FrameTimingsTest, StagesSumWithinAFrameAndGiveMeanAndMaxOverFrames) {
    Frame(2.0, 2, 1.0);  // inner 4, outer 5
    Frame(1.0, 1, 0.0);  // inner 1, outer 1
    {
        const StageTimer late(timings, "late");  // runs in one frame of three
        now += 3.0;
    }
    Frame(3.0, 1, 0.0);  // inner 3, outer 3

    ASSERT_EQ(timings.stages().size(), 3u);
    const auto& outer = timings.stages()[0];
    const auto& inner = timings.stages()[1];
    const auto& late = timings.stages()[2];
    EXPECT_EQ(outer.name, "outer");
    EXPECT_EQ(outer.depth, 0);
    EXPECT_EQ(inner.depth, 1);
    EXPECT_EQ(late.depth, 0);
    EXPECT_EQ(outer.frames, 3u);
    EXPECT_DOUBLE_EQ(outer.meanMs(), 3.0);
    EXPECT_DOUBLE_EQ(outer.maxMs, 5.0);
    EXPECT_DOUBLE_EQ(inner.meanMs(), 8.0 / 3.0);
    EXPECT_DOUBLE_EQ(inner.maxMs, 4.0);
    EXPECT_EQ(late.frames, 1u);
    EXPECT_DOUBLE_EQ(late.meanMs(), 3.0);
    // Both edges of every timed stage settle: 2 + 3, 2 + 2, 2, 2 + 2 timers.
    EXPECT_EQ(settles, 2 * (3 + 2 + 1 + 2));

    const std::string report = timings.Report();
    EXPECT_NE(report.find("outer"), std::string::npos) << report;
    EXPECT_NE(report.find("  inner"), std::string::npos) << report;
    EXPECT_NE(report.find("2.667"), std::string::npos) << report;
    EXPECT_NE(report.find("5.000"), std::string::npos) << report;
}

TEST_F(FrameTimingsTest, TheReportListsAStageFirstTimedLateUnderTheStageThatHoldsIt) {
    Frame(1.0, 1, 0.0);
    { const StageTimer late(timings, "late"); }
    {
        const StageTimer outer(timings, "outer");
        const StageTimer deep(timings, "deep");  // first timed after "late", yet inside "outer"
    }
    timings.EndFrame();

    const std::string report = timings.Report();
    const size_t outer = report.find("\nouter"), inner = report.find("\n  inner"),
                 deep = report.find("\n  deep"), late = report.find("\nlate");
    ASSERT_NE(deep, std::string::npos) << report;
    EXPECT_LT(outer, inner) << report;
    EXPECT_LT(inner, deep) << report;
    EXPECT_LT(deep, late) << report;
    EXPECT_EQ(timings.stages()[3].parent, 0);  // the stages themselves stay in the order first timed
}

TEST_F(FrameTimingsTest, SwitchedOffItRecordsNothing) {
    timings.setEnabled(false);
    Frame(1.0, 1, 1.0);
    EXPECT_TRUE(timings.stages().empty());
    EXPECT_EQ(settles, 0);
}

TEST_F(FrameTimingsTest, TheEngineTimesEachFrameAndItsSimulation) {
    timings.SetClock([this] { return now += 0.5; });  // every reading half a millisecond later
    engine.RunFrames(4);
    std::vector<std::string> names;
    for (const auto& stage : timings.stages()) {
        names.push_back(stage.name);
        EXPECT_EQ(stage.frames, 4u) << stage.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"frame", "simulation"}));
    EXPECT_EQ(timings.stages()[1].depth, 1);
    EXPECT_DOUBLE_EQ(timings.stages()[1].meanMs(), 0.5);
    EXPECT_DOUBLE_EQ(timings.stages()[0].meanMs(), 1.5);
}

}  // namespace
}  // namespace engine
