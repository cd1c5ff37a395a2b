/*
 * Runs DirectroyHelper against real folders in a temporary tree and checks the paths it builds,
 * when a version change empties the download folders, and what deletion refuses to touch.
 * InitDirectorys turns a platform and three base folders into process-wide paths, so it precedes
 * the getters and path builders here, and both fixtures reset that state afterwards. The cache
 * fixture seeds files, a test calls CacheAppVersion, ClearAllCachePath or Delete, and the outcome
 * is read back from disk. Cleared and Untouched are not opposites: a partly emptied tree satisfies
 * neither.
 */
#include "boot/directroy_helper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "boot/boot_state.h"
#include "boot/game_config.h"
#include "boot/log.h"
#include "engine/core/log_capture.h"
#include "tests/boot/boot_engine.h"
#include "tests/boot/temp_tree.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The UTF-8 byte order mark. Version manifests are expected to start with it, so it is part of
// both the stored inputs and the compared contents.
const std::string kBom = "\xEF\xBB\xBF";
const char* const kDownloadFolders[] = {"appres", "visx", "visxzip", "hotupdate"};

// The paths live for the whole process: each test leaves none behind.
class DirectroyHelperLayout : public ::testing::Test {
  protected:
    void TearDown() override { BootState::Reset(); }
};

TEST_F(DirectroyHelperLayout, EachPlatformHasItsRootAndPackagedFolder) {
    testing::TempTree tree;
    // The authoring roots lead through this folder: data + "/../main.dir/" is resolved by way of
    // game/Data, so it is created first.
    tree.MakeFolder("game/Data");
    const std::string data = tree.path("game/Data");
    const std::string persistent = tree.path("persistent");
    const std::string streaming = tree.path("game/Data/StreamingAssets");
    using engine::Platform;
    struct Case {
        Platform platform;
        std::string cachePath;
        std::string streamingPatch;
    };
    const Case cases[] = {
        {Platform::Android, persistent + "/", streaming + "/"},
        {Platform::IOS, persistent + "/", "file://" + streaming + "/"},
        {Platform::WindowsPlayer, data + "/main.dir/", streaming + "/"},
        {Platform::WindowsAuthoring, data + "/../main.dir/", streaming + "/"},
        {Platform::MacAuthoring, data + "/../main.dir/", "file:///" + streaming + "/"},
        {Platform::LinuxPlayer, persistent + "/", streaming + "/"},
    };
    // Each InitDirectorys call replaces the paths of the case before it, with no reset between.
    // Android, IOS and LinuxPlayer share one root, as do the two authoring platforms, so download
    // folders that already exist must be accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::PlatformName(c.platform));
        DirectroyHelper::InitDirectorys({c.platform, data, persistent, streaming});
        EXPECT_EQ(DirectroyHelper::cache_path(), c.cachePath);
        EXPECT_EQ(DirectroyHelper::streaming_patch(), c.streamingPatch);
        EXPECT_EQ(DirectroyHelper::res_path(), c.cachePath + "appres/");
        EXPECT_EQ(DirectroyHelper::visx_path(), c.cachePath + "visx/");
        EXPECT_EQ(DirectroyHelper::visx_zip_path(), c.cachePath + "visxzip/");
        EXPECT_EQ(DirectroyHelper::hot_update_path(), c.cachePath + "hotupdate/");
        for (const char* folder : kDownloadFolders)
            EXPECT_TRUE(fs::is_directory(c.cachePath + folder)) << folder;
    }
}

// The builders append their argument unchanged: "/x" leaves a double slash, an empty name yields
// the folder itself and "../a" is not resolved. A path from them can therefore point outside its
// folder, so Delete has to check for itself.
TEST_F(DirectroyHelperLayout, PathBuildersConcatenate) {
    testing::TempTree tree;
    DirectroyHelper::InitDirectorys({engine::Platform::Android, "", tree.path("files"), "/apk/assets"});
    EXPECT_EQ(DirectroyHelper::MakeHotFixPath("res/launcher.assets"),
              tree.path("files") + "/hotupdate/res/launcher.assets");
    EXPECT_EQ(DirectroyHelper::MakeDefaultPath("/x"), tree.path("files") + "/appres//x");
    EXPECT_EQ(DirectroyHelper::MakeZipPath(""), tree.path("files") + "/visxzip/");
    EXPECT_EQ(DirectroyHelper::MakeVisxPath("../a"), tree.path("files") + "/visx/../a");
    EXPECT_EQ(DirectroyHelper::MakeStreamingPath("res/aotgame.assets"), "/apk/assets/res/aotgame.assets");
    // The name is relative to the cache path; the folder is made on disk and its path comes back
    // with a closing slash.
    EXPECT_EQ(DirectroyHelper::CreateFolder("extra"), tree.path("files") + "/extra/");
    EXPECT_TRUE(fs::is_directory(tree.path("files/extra")));
}

// A persistent data folder with something downloaded in each download folder.
class DirectroyHelperCache : public ::testing::Test {
  protected:
    // Also called again inside loops, where it puts the seeded files back after a case that
    // cleared them.
    void SetUp() override {
        GameConfig::instance = std::make_shared<GameConfig>();
        GameConfig::instance->debug = true;
        LOG::EnableLog(false);
        DirectroyHelper::InitDirectorys(
            {engine::Platform::LinuxPlayer, "", tree.path("data"), tree.path("apk")});
        for (const char* folder : kDownloadFolders)
            tree.Write(std::string("data/") + folder + "/res/file.bin", "x");
        tree.Write("data/first_app_version.manifest", "1.0.0");
    }
    void TearDown() override { BootState::Reset(); }

    void StoreVersion(const std::string& version) { tree.Write("data/app_version.manifest", kBom + version); }
    // The folders must still exist and be empty; a folder that is gone counts as a failure. The
    // app_version manifests are left out because CacheAppVersion writes them whether it clears or
    // not.
    bool Cleared() const {
        for (const char* folder : kDownloadFolders) {
            if (!fs::is_directory(tree.path(std::string("data/") + folder))) return false;
            if (!fs::is_empty(tree.path(std::string("data/") + folder))) return false;
        }
        return !tree.Exists("data/first_app_version.manifest");
    }
    bool Untouched() const {
        for (const char* folder : kDownloadFolders) {
            if (!tree.Exists(std::string("data/") + folder + "/res/file.bin")) return false;
        }
        return tree.Exists("data/first_app_version.manifest");
    }

    testing::TempTree tree;
};

// Only the piece before the first dot is compared, as a signed number. "1.9.9" to "2.0.0" goes
// from 1 to 2 and clears; "1.4.2" to "1.5.0" stays at 1 and "2.0.0" to "1.9.0" falls, so both keep
// the files. "-1.0.0" to "+0.5" rises from -1 to 0 and clears.
TEST_F(DirectroyHelperCache, VersionChangesClearOnlyWhenTheMajorNumberRises) {
    struct Case {
        const char* stored;  // nullptr: no manifest yet
        const char* application;
        bool cleared;
    };
    const Case cases[] = {
        {nullptr, "1.0.0", false},  // first start of the version assumed for a missing manifest
        {nullptr, "2.3.1", true},   // first start of a later major version
        {nullptr, "0.9.0", false},
        {"1.4.2", "1.5.0", false},
        {"2.0.0", "1.9.0", false},  // downgrade
        {"1.2.3", "1.2.3", false},
        {"1.9.9", "2.0.0", true},
        {"2", "3", true},             // no dot: the whole string is the first piece
        {" 1 .0", "2.0", true},       // white space around the number is accepted
        {"1.2.3\n", "1.2.3", false},  // untrimmed stored text differs, but the major number is the same
        {"-1.0.0", "+0.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "<none>") + " -> " + c.application);
        SetUp();
        if (c.stored) StoreVersion(c.stored);
        DirectroyHelper::CacheAppVersion(c.application);
        EXPECT_EQ(Cleared(), c.cleared);
        // Cleared() is also false for a half-emptied tree, so the seeded files are checked as
        // well.
        if (!c.cleared) {
            EXPECT_TRUE(Untouched());
        }
        EXPECT_EQ(tree.Read("data/app_version.manifest"), kBom + c.application);
        EXPECT_EQ(tree.Read(std::string("data/app_version_") + c.application + ".manifest"),
                  kBom + c.application);
    }
}

TEST_F(DirectroyHelperCache, UpgradesAccumulateOneManifestPerVersion) {
    DirectroyHelper::CacheAppVersion("1.4.2");
    DirectroyHelper::CacheAppVersion("1.5.0");
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(tree.Read("data/app_version.manifest"), kBom + "1.5.0");
    EXPECT_EQ(tree.Read("data/app_version_1.4.2.manifest"), kBom + "1.4.2");
    EXPECT_EQ(tree.Read("data/app_version_1.5.0.manifest"), kBom + "1.5.0");
}

TEST_F(DirectroyHelperCache, DebugLinesOnlyWhenTheVersionChanges) {
    testing::BootEngine running;  // the console that comes with logging needs a running engine
    LOG::EnableLog(true);
    engine::LogCapture capture;
    StoreVersion("1.2.3");
    DirectroyHelper::CacheAppVersion("1.2.3");
    EXPECT_TRUE(capture.entries().empty());
    // The stored version is still 1.2.3, so this call logs the change first and then, as 1 rises
    // to 2, the clearing. The logged old version has no byte order mark.
    DirectroyHelper::CacheAppVersion("2.0.0");
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text,
              "CacheAppVersion =====> AppVersion :==>  2.0.0, oldAppVersion ==> 1.2.3");
    EXPECT_EQ(capture.entries()[1].text, "Clear AllCachePath");
}

// A version that does not start with a number cannot be compared: the game still starts, nothing is thrown
// away on a guess, the anomaly is logged, and the manifests record the running version from then on.
TEST_F(DirectroyHelperCache, UnreadableVersionsClearNothingAndKeepTheGameStarting) {
    // "garbage" has no number, "" leaves only the byte order mark, ".5" has an empty first piece
    // and 99999999999 is above the 32-bit maximum of 2147483647. The last pair puts the unreadable
    // text on the application's side.
    const std::pair<const char*, const char*> cases[] = {{"garbage", "2.0.0"},
                                                         {"", "2.0.0"},
                                                         {".5", "2.0.0"},
                                                         {"99999999999.0", "2.0.0"},
                                                         {"1.0.0", "beta-2"}};
    for (const auto& [stored, application] : cases) {
        SCOPED_TRACE(std::string(stored) + " -> " + application);
        SetUp();
        StoreVersion(stored);
        // SetUp has turned logging off through LOG, so the one entry expected is an error that is
        // reported regardless of that switch.
        engine::LogCapture capture;
        EXPECT_NO_THROW(DirectroyHelper::CacheAppVersion(application));
        EXPECT_TRUE(Untouched());
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(tree.Read("data/app_version.manifest"), kBom + application);
    }
}

// Manifests hold a version line: a huge one is read only so far, and what the log shows of it is short.
TEST_F(DirectroyHelperCache, AHugeStoredManifestIsReadBoundedAndLoggedAsAnExcerpt) {
    testing::BootEngine running;
    LOG::EnableLog(true);
    // 20 << 20 is 20971520 bytes of filler. The word in front occurs once, so finding "garbagexxx"
    // in the log shows that the excerpt is taken from the start.
    StoreVersion("garbage" + std::string(size_t{20} << 20, 'x'));
    engine::LogCapture capture;
    DirectroyHelper::CacheAppVersion("2.0.0");
    ASSERT_EQ(capture.entries().size(), 2u);  // the debug line and the unreadable version
    for (const auto& entry : capture.entries()) {
        EXPECT_LT(entry.text.size(), 400u) << entry.text.substr(0, 400);
        EXPECT_NE(entry.text.find("garbagexxx"), std::string::npos) << entry.text.substr(0, 400);
    }
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(tree.Read("data/app_version.manifest"), kBom + "2.0.0");
}

TEST_F(DirectroyHelperCache, ClearingRemovesReadOnlyFilesAndLeavesLinkTargetsOutside) {
    tree.Write("data/hotupdate/res/launcher.assets", "old");
    ::chmod(tree.path("data/hotupdate/res/launcher.assets").c_str(), 0444);
    tree.Write("outside/saved.txt", "saved");
    // One link leads to a folder and the next to a file: clearing has to remove both as directory
    // entries, without descending into the first.
    ASSERT_EQ(::symlink(tree.path("outside").c_str(), tree.path("data/visx/link-out").c_str()), 0);
    ASSERT_EQ(::symlink(tree.path("outside/saved.txt").c_str(), tree.path("data/visxzip/file-out").c_str()),
              0);

    DirectroyHelper::ClearAllCachePath();
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(tree.Read("outside/saved.txt"), "saved");
}

TEST_F(DirectroyHelperCache, AnEntryThatCannotBeDeletedStopsThatFolderOnly) {
    // Mode 0555 takes write permission from the folder, so its file cannot be unlinked. That does
    // not bind root, hence the run as an unprivileged user.
    tree.Write("data/visx/locked/stuck.bin", "s");
    ::chmod(tree.path("data/visx/locked").c_str(), 0555);
    // The lambda answers with a number that the assertion below explains; -1 is kept for a failed
    // change of user.
    int status = testing::RunUnprivileged(tree, [] {
        engine::LogCapture capture;
        DirectroyHelper::ClearAllCachePath();
        // The message, then the trace, as two error entries.
        if (capture.entries().size() != 2) return 1;
        for (const auto& entry : capture.entries()) {
            if (entry.level != engine::LogLevel::Error) return 2;
        }
        return capture.entries()[0].text.find("stuck.bin") != std::string::npos ? 0 : 3;
    });
    if (status == -1) GTEST_SKIP() << "cannot drop to an unprivileged user on this machine";
    EXPECT_EQ(status, 0) << "1: not two log entries, 2: not errors, 3: the message does not name the entry";
    EXPECT_EQ(tree.Read("data/visx/locked/stuck.bin"), "s");
    // visx is left out because it is not fixed whether its other file went before the stop. The
    // remaining folders must be emptied all the same.
    for (const char* folder : {"appres", "visxzip", "hotupdate"}) {
        EXPECT_TRUE(fs::is_empty(tree.path(std::string("data/") + folder))) << folder;
    }
    EXPECT_FALSE(tree.Exists("data/first_app_version.manifest"));
}

TEST_F(DirectroyHelperCache, DeleteRemovesOneFileIfItExists) {
    tree.Write("data/hotupdate/res/launcher.assets", "x");
    ::chmod(tree.path("data/hotupdate/res/launcher.assets").c_str(), 0444);
    DirectroyHelper::Delete(DirectroyHelper::MakeHotFixPath("res/launcher.assets"));
    DirectroyHelper::Delete(DirectroyHelper::MakeHotFixPath("res/missing.assets"));
    EXPECT_FALSE(tree.Exists("data/hotupdate/res/launcher.assets"));
}

// A download folder, or a folder inside one, replaced by a link to somewhere else: neither deleting a
// refused bundle nor clearing may touch what the link points to.
TEST_F(DirectroyHelperCache, NeverDeletesOrClearsThroughALinkedFolder) {
    // With "hotupdate" linked the bundle path ends at elsewhere/res/launcher.assets, with
    // "hotupdate/res" linked at elsewhere/launcher.assets, so a file waits in both places.
    for (const std::string linked : {"hotupdate", "hotupdate/res"}) {
        SCOPED_TRACE(linked);
        fs::remove_all(tree.path("data/" + linked));
        tree.Write("elsewhere/res/launcher.assets", "theirs");
        tree.Write("elsewhere/res/launcher.assets.sig", "theirs");
        tree.Write("elsewhere/launcher.assets", "theirs");
        ASSERT_EQ(::symlink(tree.path("elsewhere").c_str(), tree.path("data/" + linked).c_str()), 0);

        EXPECT_THROW(DirectroyHelper::Delete(DirectroyHelper::MakeHotFixPath("res/launcher.assets")),
                     engine::IOError);
        DirectroyHelper::ClearAllCachePath();
        EXPECT_EQ(tree.Read("elsewhere/res/launcher.assets"), "theirs");
        EXPECT_EQ(tree.Read("elsewhere/res/launcher.assets.sig"), "theirs");
        EXPECT_EQ(tree.Read("elsewhere/launcher.assets"), "theirs");
        // fs::remove deletes a link itself, not its target, and does nothing if clearing already
        // took it. A real folder must follow, since the second round places its link inside
        // data/hotupdate.
        fs::remove(tree.path("data/" + linked));
        fs::create_directories(tree.path("data/" + linked));
    }
}

// Only what lies inside the data folder can be deleted through it.
TEST_F(DirectroyHelperCache, DeleteRefusesPathsOutsideTheDataFolder) {
    tree.Write("outside.bin", "theirs");
    EXPECT_THROW(DirectroyHelper::Delete(tree.path("outside.bin")), engine::IOError);
    // This path starts with the data folder's text but climbs out of it:
    // data/hotupdate/../../outside.bin is outside.bin next to data. Comparing prefixes alone would
    // let it through.
    EXPECT_THROW(DirectroyHelper::Delete(DirectroyHelper::MakeHotFixPath("../../outside.bin")),
                 engine::IOError);
    EXPECT_EQ(tree.Read("outside.bin"), "theirs");
}

}  // namespace
}  // namespace orvane
