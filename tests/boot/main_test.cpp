#include "boot/main.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "boot/boot_state.h"
#include "boot/directroy_helper.h"
#include "boot/game_config.h"
#include "boot/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "tests/boot/boot_engine.h"

namespace orvane {
namespace {

using engine::LogLevel;

TEST(MainIsBiger, ComparesMajorMinorThenThird) {
    struct Case {
        const char* app;
        const char* stored;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.3", "1.2.3", false},
        {"1.3.0", "1.2.9", true},
        {"2.0", "1.9.9", true},  // decided before a third piece is needed
        {"1.2", "1.2.5", true},  // a needed third piece is missing: counts as newer
        {"1.2.5", "1.2", true},
        {"1.2.10", "1.2.9", true},  // numbers, not text
        {"1.2.9", "1.2.10", false},
        {"1", "0.0.1", false},  // one piece: never newer
        {"1.0.0", "7", false},
        {"", "1.0.0", false},
        {"1.0.0", "", true},
        {"1.2.3", "1.2.3\n", false},  // white space around a number is accepted
        {" 1 . 2 . 4 ", "1.2.3", true},
        {"+2.0.0", "1.9.9", true},  // signs
        {"1.0.0", "-1.5.0", true},
        {"1.-1.0", "0.99.0", false},  // 10000 - 100 weighs as 99 * 100; equal thirds
        {"1.100.0", "2.0.0", false},  // the minor carries: equal weights, equal thirds
        {"1.100.1", "2.0.0", true},
        {"1.2.3.9", "1.2.3.1", false},                // pieces after the third are ignored
        {"1.2.x", "1.2.3", true},                     // unreadable: newer
        {"1..3", "1.2.3", true},                      // empty piece
        {"1.2.3", "1,2.3", true},                     // no group separators
        {"3000000.0.0", "1.0.0", false},              // 3000000 * 10000 wraps negative in 32 bits
        {"1.2.99999999999", "1.2.3", true},           // the third piece is 64-bit
        {"1.2.3", "1.2.99999999999999999999", true},  // out of range: unreadable, newer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Main::isBiger(c.app, c.stored), c.newer) << c.app << " vs " << c.stored;
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

// A whole boot in a running engine: a copy of the shell's package with the given configuration, a persistent
// data folder holding what an earlier run left behind, and the first scene carrying Main.
class MainBoot : public ::testing::Test {
  protected:
    void Start(const std::string& config, const std::string& version) {
        std::filesystem::copy(ORVANE_SOURCE_DIR "/package", package.path("package"),
                              std::filesystem::copy_options::recursive);
        package.Write("package/resources/txt/config.json", config);
        boot = std::make_unique<testing::BootEngine>(package.path("package"), version);
        for (const auto& [file, bytes] : previousRun)
            boot->tree().Write("data/" + file, bytes);
        boot->engine().LoadScene("boot", [] { engine::SceneObject::Create("Main")->AddComponent<Main>(); });
    }
    std::vector<std::string> Infos() const { return capture.texts(engine::LogLevel::Info); }
    std::string Data(const std::string& file) const { return boot->tree().Read("data/" + file); }

    std::vector<std::pair<std::string, std::string>> previousRun;
    testing::TempTree package;
    std::unique_ptr<testing::BootEngine> boot;
    engine::LogCapture capture;
};

const char* const kDebugConfig = R"({"debug": true, "env": 1, "Gate": "http://gate"})";

TEST_F(MainBoot, AnUpgradeDropsTheStaleLauncherClearsDownloadsAndReachesModuleLoading) {
    previousRun = {{"app_version.manifest", kBom + "1.5.0"},
                   {"hotupdate/res/launcher.assets", "old launcher"},
                   {"hotupdate/launch_version.manifest", kBom + "1.9.0"},
                   {"appres/ui/atlas.bundle", "downloaded"},
                   {"first_app_version.manifest", kBom + "1.0.0"}};
    Start(kDebugConfig, " 2.0.0 ");

    // Created with the scene: the launcher screen is up, the boot itself waits for the next frame.
    ASSERT_TRUE(engine::SceneObject::Find("main"));
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_TRUE(Infos().empty());
    EXPECT_EQ(Data("app_version.manifest"), kBom + "1.5.0");

    boot->engine().RunFrames(1);
    EXPECT_EQ(Infos(), (std::vector<std::string>{
                           std::string("游戏配置：") + kDebugConfig,
                           "重新装包，删launch =====> AppVersion :==>  2.0.0, oldLaunchVersion ==> 1.9.0",
                           "CacheAppVersion =====> AppVersion :==>  2.0.0, oldAppVersion ==> 1.5.0",
                           "Clear AllCachePath",
                       }));
    // Module loading was reached: this package carries no launcher bundle, so it stops there.
    ASSERT_FALSE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(
        capture.texts(engine::LogLevel::Error)[0].starts_with("load fail:HTTP/1.1 404 Not Found,path:"));
    EXPECT_EQ(Data("hotupdate/res/launcher.assets"), "<missing>");
    EXPECT_EQ(Data("appres/ui/atlas.bundle"), "<missing>");
    EXPECT_EQ(Data("first_app_version.manifest"), "<missing>");
    EXPECT_EQ(Data("app_version.manifest"), kBom + "2.0.0");
    EXPECT_EQ(Data("app_version_2.0.0.manifest"), kBom + "2.0.0");
    EXPECT_TRUE(LOG::EnableLog());
    ASSERT_TRUE(LOG::Console());
    EXPECT_TRUE(LOG::Console()->activeSelf());
    EXPECT_TRUE(engine::SceneObject::Find("FPS"));
    EXPECT_EQ(engine::Prefs::Default().GetInt(GameConfig::kFailBackGateKey, 99), -1);
}

// What one boot set up for the process is gone after a reset, so a second engine in the same process boots
// as the first did.
TEST_F(MainBoot, AResetForgetsTheBootSoTheNextOneStartsAfresh) {
    Start(kDebugConfig, "1.0.0");
    boot->engine().RunFrames(2);
    ASSERT_TRUE(GameConfig::instance);
    const engine::Handle<engine::SceneObject> console = LOG::Console();
    ASSERT_TRUE(console);

    BootState::Reset();
    EXPECT_FALSE(GameConfig::instance);
    EXPECT_FALSE(LOG::EnableLog());
    EXPECT_FALSE(console) << "the console is destroyed, not only forgotten";
    EXPECT_EQ(DirectroyHelper::cache_path(), "");
    EXPECT_EQ(DirectroyHelper::MakeHotFixPath("x"), "x");
    EXPECT_FALSE(Main::handedOver());

    boot.reset();
    boot = std::make_unique<testing::BootEngine>(package.path("package"), "1.0.0");
    boot->engine().LoadScene("boot", [] { engine::SceneObject::Create("Main")->AddComponent<Main>(); });
    boot->engine().RunFrames(2);
    EXPECT_TRUE(GameConfig::s_debug());
    EXPECT_TRUE(LOG::Console());
    EXPECT_EQ(DirectroyHelper::cache_path(), boot->dataFolder() + "/");
}

TEST_F(MainBoot, AFirstStartOfAReleaseBuildIsQuiet) {
    Start(R"({"debug": false})", "1.0.0");
    boot->engine().RunFrames(3);
    EXPECT_TRUE(Infos().empty());
    EXPECT_EQ(Data("app_version.manifest"), kBom + "1.0.0");
    EXPECT_FALSE(LOG::EnableLog());
    EXPECT_FALSE(LOG::Console());
    for (const char* folder : {"appres", "visx", "visxzip", "hotupdate"}) {
        EXPECT_TRUE(std::filesystem::is_directory(boot->dataFolder() + "/" + folder)) << folder;
    }
}

TEST_F(MainBoot, ALauncherAsNewAsTheApplicationStays) {
    previousRun = {{"app_version.manifest", kBom + "1.2.3"},
                   {"hotupdate/res/launcher.assets", "current launcher"},
                   {"hotupdate/launch_version.manifest", "1.2.3\n"}};
    Start(kDebugConfig, "1.2.3");
    boot->engine().RunFrames(2);
    // Kept by the version check, the downloaded launcher reaches module loading (which refuses this unsigned
    // one).
    for (const std::string& info : Infos())
        EXPECT_EQ(info.find("重新装包"), std::string::npos) << info;
    ASSERT_FALSE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_NE(
        capture.texts(engine::LogLevel::Error)[0].find("hotupdate/res/launcher.assets' cannot be checked"),
        std::string::npos);
}

TEST_F(MainBoot, ADownloadedLauncherWithoutManifestIsDropped) {
    previousRun = {{"app_version.manifest", kBom + "1.0.0"}, {"hotupdate/res/launcher.assets", "launcher"}};
    Start(R"({"debug": false})", "1.0.0");
    boot->engine().RunFrames(2);
    EXPECT_EQ(Data("hotupdate/res/launcher.assets"), "<missing>");
}

// A configuration that cannot be read stops the boot before anything is written; the launcher screen stays
// up and the error says which member is wrong.
TEST_F(MainBoot, AMalformedConfigurationStopsTheBootCleanly) {
    previousRun = {{"app_version.manifest", kBom + "1.0.0"}};
    Start(R"({"debug": "yes"})", "2.0.0");
    boot->engine().RunFrames(3);
    std::vector<std::string> errors = capture.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"debug\""), std::string::npos) << errors[0];
    EXPECT_TRUE(Infos().empty());
    EXPECT_EQ(Data("app_version.manifest"), kBom + "1.0.0");
    EXPECT_TRUE(engine::SceneObject::Find("main"));
}

}  // namespace
}  // namespace orvane
