#include "boot/launch_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

using testing::Bytes;
using testing::TempFolder;
using Verdict = LaunchGuard::Verdict;

TEST(LaunchGuardTest, TwoDeadLaunchesInARowRefuseTheBundle) {
    TempFolder dir;
    std::string folder = dir.path().string() + "/";
    const std::string hash = LaunchGuard::HashOf(Bytes("bundle v2"));

    // Every start is a new process, hence a new guard over the same folder.
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(hash), Verdict::Proceed);  // start 1 dies
    EXPECT_EQ(LaunchGuard(folder).UnhealthyLaunches(hash), 1);
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(hash),
              Verdict::Proceed);  // start 2 dies: one death was not enough
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(hash), Verdict::CrashLoop);
    EXPECT_TRUE(LaunchGuard(folder).IsRefused(hash));
    EXPECT_FALSE(std::filesystem::exists(dir / LaunchGuard::kAttemptFile));
    // Downloaded again later, the same bundle is refused at once; another bundle is not.
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(hash), Verdict::Refused);
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(LaunchGuard::HashOf(Bytes("bundle v3"))), Verdict::Proceed);
}

TEST(LaunchGuardTest, AHealthyStartOrAnotherBundleStartsTheCountAfresh) {
    TempFolder dir;
    std::string folder = dir.path().string() + "/";
    const std::string a = LaunchGuard::HashOf(Bytes("a")), b = LaunchGuard::HashOf(Bytes("b"));

    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(a), Verdict::Proceed);  // dies
    LaunchGuard healthy(folder);
    EXPECT_EQ(healthy.BeginLaunch(a), Verdict::Proceed);
    healthy.MarkHealthy();
    EXPECT_EQ(LaunchGuard(folder).UnhealthyLaunches(a), 0);
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(a), Verdict::Proceed);  // dies
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(b), Verdict::Proceed);  // a new download replaces it, dies
    EXPECT_EQ(LaunchGuard(folder).BeginLaunch(a), Verdict::Proceed);  // not two of a in a row
    EXPECT_FALSE(LaunchGuard(folder).IsRefused(a));
}

TEST(LaunchGuardTest, AnUnreadableRecordCountsAsNone) {
    TempFolder dir;
    std::string folder = dir.path().string() + "/";
    const std::string hash = LaunchGuard::HashOf(Bytes("x"));
    for (const char* text : {"", "{", "[]", "{\"bundle\": 3, \"launches\": 9}"}) {
        dir.Write(LaunchGuard::kAttemptFile, Bytes(text));
        EXPECT_EQ(LaunchGuard(folder).UnhealthyLaunches(hash), 0) << text;
    }
    EXPECT_EQ(LaunchGuard::HashOf(Bytes("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace orvane
