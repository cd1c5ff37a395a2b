// Boot's module loading, one shell process per start, over a real package: protected and signed bundles, real
// modules, real files in the hot-update folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "boot/encrypt_util.h"
#include "boot/launch_guard.h"
#include "engine/assets/bundle_signature.h"
#include "engine/assets/zip_writer.h"
#include "engine/resources/file_bytes.h"
#include "tests/support/command.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using engine::BundleSignature;
using testing::Bytes;
using testing::TempFolder;

constexpr const char* kMetadataImage =
    R"({"format": "orvane-metadata", "version": 1, "image": "Test.Units", "classes": [{"name": "TestUnit"}]})";

std::vector<uint8_t> Module(const std::string& name) {
    return engine::ReadFileBytes(std::string(TEST_MODULES) + "/" + name + ".so");
}

using Start = testing::CommandResult;

class BootTest : public ::testing::Test {
  public:
    void SetUp() override {
        keys_ = BundleSignature::GenerateKeyPair();
        fs::create_directories(dir_ / "package");
        fs::copy(std::string(ORVANE_SOURCE_DIR) + "/package/resources", dir_ / "package/resources",
                 fs::copy_options::recursive);
        WriteConfig(BundleSignature::EncodePublicKey(keys_.publicKey));
        Protect(Packaged("launcher.assets"), {{"launcher.dll", Module("packaged_launcher")}});
        Protect(Packaged("aotgame.assets"),
                {{"aotgame.txt", Bytes("[\"units.bytes\"]\n")}, {"units.bytes", Bytes(kMetadataImage)}});
        // The downloaded launcher's version: without it every application version counts as newer.
        dir_.Write("data/hotupdate/launch_version.manifest", Bytes("1.0.0"));
    }

    void WriteConfig(const std::string& updateKey) {
        std::string key = updateKey.empty() ? "" : ", \"updateKey\": \"" + updateKey + "\"";
        dir_.Write("package/resources/txt/config.json", Bytes("{\"debug\": true" + key + "}"));
    }

    std::string Packaged(const std::string& name) const { return dir_ / ("package/streaming/res/" + name); }
    std::string Downloaded(const std::string& name) const { return dir_ / ("data/hotupdate/res/" + name); }

    // Zip bundle -> name prefix -> keystream, as the packaging tool does it.
    static void Protect(const std::string& path, const std::vector<engine::ZipWriter::Entry>& entries) {
        fs::create_directories(fs::path(path).parent_path());
        engine::ZipWriter zip;
        for (const auto& entry : entries)
            zip.Add(entry.name, entry.bytes);
        zip.Write(path);
        ProtectFile(path);
    }
    static void ProtectFile(const std::string& path) {
        Orvane::Tools::EncryptUtil::Encrypt(path);
        std::vector<uint8_t> bytes = Orvane::Tools::EncryptUtil::SecurityEncryptBytes(path);
        engine::WriteFileAtomically(path, bytes.data(), bytes.size());
    }
    void Sign(const std::string& path) const {
        std::vector<uint8_t> bytes = engine::ReadFileBytes(path);
        auto signature = BundleSignature::Sign(bytes, keys_.privateKeyPem);
        engine::WriteFileAtomically(path + ".sig", signature.data(), signature.size());
    }
    void Download(const std::string& name, const std::vector<engine::ZipWriter::Entry>& entries) const {
        Protect(Downloaded(name), entries);
        Sign(Downloaded(name));
    }

    std::string BootCommand(const char* platform = "android", int frames = 5) const {
        return std::string(ORVANE_SHELL) + " --package '" + (dir_ / "package") + "' --data '" +
               (dir_ / "data") + "' --frames " + std::to_string(frames) + " --platform " + platform;
    }
    Start Boot(const char* platform = "android") const { return testing::RunCommand(BootCommand(platform)); }

    TempFolder dir_;
    BundleSignature::KeyPair keys_;
};

TEST_F(BootTest, AFirstStartRunsThePackagedBundles) {
    Start start = Boot();
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(start.Printed("Launcher started: packaged")) << start.output;
    EXPECT_TRUE(start.Printed("LoadMetadataForAOTAssembly:units.bytes. ret:Success")) << start.output;

    // On the desktop the metadata is not registered; the module still runs.
    Start desktop = Boot("linux");
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_TRUE(desktop.Printed("Launcher started: packaged"));
    EXPECT_FALSE(desktop.Printed("LoadMetadataForAOTAssembly"));
}

TEST_F(BootTest, TheAuthoringEnvironmentLoadsThePlainModuleFileTheToolsBuild) {
    std::vector<uint8_t> module = Module("downloaded_launcher");
    fs::create_directories(dir_ / "Library/ScriptAssemblies");
    engine::WriteFileAtomically(dir_ / "Library/ScriptAssemblies/Launcher.dll", module.data(), module.size());
    Start start = Boot("windows-authoring");
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(start.Printed("Launcher started: downloaded")) << start.output;  // not the packaged bundle

    fs::remove(dir_ / "Library/ScriptAssemblies/Launcher.dll");
    Start missing = Boot("windows-authoring");
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_TRUE(missing.Printed("Launcher.dll")) << missing.output;
}

TEST_F(BootTest, ASignedDownloadWinsEachBundleOnItsOwn) {
    Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
    Start start = Boot();
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(start.Printed("Launcher started: downloaded")) << start.output;
    EXPECT_TRUE(start.Printed("ret:Success"));  // the packaged metadata bundle
    EXPECT_TRUE(fs::exists(Downloaded("launcher.assets")));
}

TEST_F(BootTest, AStaleDownloadedLauncherGoesWithItsSignature) {
    Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
    fs::remove(dir_ / "data/hotupdate/launch_version.manifest");  // every application version is newer
    Start start = Boot();
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(start.Printed("Launcher started: packaged")) << start.output;
    EXPECT_FALSE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_FALSE(fs::exists(Downloaded("launcher.assets.sig")));
}

// Folders and pipes where the boot expects files count as absent: the start goes on with the packaged
// bundles and writes its manifest over the pipe, and nothing blocks on a pipe that no one writes.
TEST_F(BootTest, FoldersAndPipesAtFilePathsAreAbsent) {
    fs::create_directories(Downloaded("launcher.assets"));
    fs::create_directories(Downloaded("aotgame.assets"));
    fs::remove(dir_ / "data/hotupdate/launch_version.manifest");
    ASSERT_EQ(::mkfifo((dir_ / "data/hotupdate/launch_version.manifest").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir_ / "data/app_version.manifest").c_str(), 0644), 0);
    Start start = testing::RunCommand("timeout 60 " + BootCommand());
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_TRUE(start.Printed("Launcher started: packaged")) << start.output;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "data/app_version.manifest"));
    EXPECT_TRUE(fs::is_directory(Downloaded("launcher.assets")));  // not a file it owns: left alone
}

// On a full disk (here: no file of the process may grow) the start goes on to the hot-update stage, so that
// the game can still tell the player: the preferences live in memory for the run and what is stored stays
// exactly as it was. (The limit also stops the module's staging in memory, which a full disk does not: the
// run ends there.)
TEST_F(BootTest, AStartOnAFullDiskGoesOnAndChangesNothingStored) {
    ASSERT_EQ(Boot().exitCode, 0);
    const std::vector<uint8_t> prefs = engine::ReadFileBytes(dir_ / "data/prefs.db");
    const std::vector<uint8_t> manifest = engine::ReadFileBytes(dir_ / "data/app_version.manifest");
    Start full = testing::RunCommand("bash -c \"trap '' XFSZ; ulimit -f 0; exec " + BootCommand() + "\"");
    EXPECT_TRUE(full.Printed("kept in memory for this run")) << full.output;
    EXPECT_TRUE(full.Printed("it already holds this version, so the start goes on")) << full.output;
    EXPECT_TRUE(full.Printed("LoadMetadataForAOTAssembly:units.bytes. ret:Success")) << full.output;
    EXPECT_EQ(engine::ReadFileBytes(dir_ / "data/prefs.db"), prefs);
    EXPECT_EQ(engine::ReadFileBytes(dir_ / "data/app_version.manifest"), manifest);

    // A version that the full disk keeps from being recorded still stops the start, logged, nothing cleared.
    dir_.Write("data/app_version.manifest", Bytes("0.9.0"));
    Start unrecorded =
        testing::RunCommand("bash -c \"trap '' XFSZ; ulimit -f 0; exec " + BootCommand() + "\"");
    EXPECT_EQ(unrecorded.exitCode, 3) << unrecorded.output;
    EXPECT_TRUE(unrecorded.Printed("app_version.manifest': File too large")) << unrecorded.output;
    EXPECT_EQ(engine::ReadFileBytes(dir_ / "data/app_version.manifest"), Bytes("0.9.0"));
}

TEST_F(BootTest, DownloadsThatCannotBeTrustedAreDeletedAndThePackagedOneRunsNext) {
    struct Case {
        const char* name;
        std::function<void(BootTest&)> arrange;
        const char* logged;
    } cases[] = {
        {"unsigned",
         [](BootTest& t) {
             Protect(t.Downloaded("launcher.assets"), {{"launcher.dll", Module("downloaded_launcher")}});
         },
         "has no valid signature"},
        {"signed by another key",
         [](BootTest& t) {
             t.Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
             auto other = BundleSignature::GenerateKeyPair();
             auto signature = BundleSignature::Sign(engine::ReadFileBytes(t.Downloaded("launcher.assets")),
                                                    other.privateKeyPem);
             engine::WriteFileAtomically(t.Downloaded("launcher.assets") + ".sig", signature.data(),
                                         signature.size());
         },
         "has no valid signature"},
        {"no update key configured",
         [](BootTest& t) {
             t.Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
             t.WriteConfig("");
         },
         "no \"updateKey\" is configured"},
        {"corrupt",
         [](BootTest& t) {
             t.dir_.Write("data/hotupdate/res/launcher.assets", Bytes(std::string(300, 'x')));
             t.Sign(t.Downloaded("launcher.assets"));
         },
         "not a readable zip archive"},
        {"without Launcher",
         [](BootTest& t) {
             t.Download("launcher.assets", {{"launcher.dll", Module("nameless_launcher")}});
         },
         "The module 'launcher.dll' has no class 'Launcher'."},
        {"without launcher.dll",
         [](BootTest& t) {
             t.Download("launcher.assets", {{"other.dll", Module("downloaded_launcher")}});
         },
         "No entry 'launcher.dll'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        Start refused = Boot();
        EXPECT_EQ(refused.exitCode, 3) << refused.output;
        EXPECT_TRUE(refused.Printed(c.logged)) << refused.output;
        EXPECT_FALSE(fs::exists(Downloaded("launcher.assets")));
        EXPECT_FALSE(fs::exists(Downloaded("launcher.assets.sig")));
        // A launch that failed cleanly is no crash: no record of it is left to count against a new download.
        EXPECT_FALSE(fs::exists(dir_ / "data/hotupdate/launch_attempt.json"));

        WriteConfig(BundleSignature::EncodePublicKey(keys_.publicKey));
        Start next = Boot();
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_TRUE(next.Printed("Launcher started: packaged")) << next.output;
    }
}

TEST_F(BootTest, AFailingDownloadedMetadataBundleGoesTooSoTheGameStartsAgain) {
    Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
    Download("aotgame.assets", {{"aotgame.txt", Bytes("")}});  // no first line: nothing to parse
    Start failed = Boot();
    EXPECT_EQ(failed.exitCode, 3) << failed.output;
    EXPECT_FALSE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_FALSE(fs::exists(Downloaded("aotgame.assets")));
    EXPECT_FALSE(fs::exists(Downloaded("aotgame.assets.sig")));

    Start next = Boot();
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(next.Printed("Launcher started: packaged"));
}

TEST_F(BootTest, AnEmptyImageListRegistersNothing) {
    Download("aotgame.assets", {{"aotgame.txt", Bytes("\n\n[]\nignored")}});
    Start start = Boot();
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_FALSE(start.Printed("LoadMetadataForAOTAssembly:"));
    EXPECT_TRUE(fs::exists(Downloaded("aotgame.assets")));
}

TEST_F(BootTest, ALauncherThatCrashesTwiceIsRefusedAndThePackagedOneRuns) {
    Download("launcher.assets", {{"launcher.dll", Module("crashing_launcher")}});
    const std::string hash = LaunchGuard::HashOf(engine::ReadFileBytes(Downloaded("launcher.assets")));
    std::vector<uint8_t> crashing = engine::ReadFileBytes(Downloaded("launcher.assets"));
    std::vector<uint8_t> signature = engine::ReadFileBytes(Downloaded("launcher.assets.sig"));

    EXPECT_EQ(Boot().exitCode, 70);
    EXPECT_EQ(Boot().exitCode, 70);
    Start third = Boot();
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_TRUE(third.Printed("did not start twice in a row")) << third.output;
    EXPECT_TRUE(third.Printed("Launcher started: packaged"));
    EXPECT_FALSE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_FALSE(fs::exists(Downloaded("launcher.assets.sig")));

    // Downloaded again, the same bundle is refused at once.
    engine::WriteFileAtomically(Downloaded("launcher.assets"), crashing.data(), crashing.size());
    engine::WriteFileAtomically(Downloaded("launcher.assets.sig"), signature.data(), signature.size());
    Start again = Boot();
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(again.Printed("was refused before")) << again.output;
    EXPECT_TRUE(again.Printed("Launcher started: packaged"));
    EXPECT_TRUE(LaunchGuard(dir_ / "data/hotupdate/").IsRefused(hash));
}

// A launch counts against its bundle only when it dies before it is healthy: before it reports so, before it
// has run for the watch's three seconds (in whatever scene), and before the process ends cleanly. Each case
// is three real starts of a launcher that never reports, following a script of what it does when.
TEST_F(BootTest, OnlyALaunchThatDiesBeforeItIsHealthyCountsAgainstItsBundle) {
    constexpr int kTenAndAHalfSeconds = 630;  // frames at 60 per second
    struct Case {
        const char* script;
        bool refused;
    } cases[] = {
        {"new-scene 0.5", false},          // a new scene after 0.5 s, then runs healthy for 10 s
        {"quit 0.5", false},               // quits cleanly before the watch's time
        {"new-scene 0.5 die 3.5", false},  // dies, but after three seconds of running
        {"new-scene 0.5 die 2.5", true},   // dies before
        {"die 3.5", false},                // the watch's time on the boot scene
        {"die 2.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove(dir_ / "data/hotupdate/launch_attempt.json");
        fs::remove(dir_ / "data/hotupdate/refused_bundles.txt");
        Download("launcher.assets", {{"launcher.dll", Module("silent_launcher")}});
        dir_.Write("data/launcher-script.txt", Bytes(c.script));
        std::vector<Start> starts;
        for (int start = 0; start < 3; ++start)
            starts.push_back(testing::RunCommand(BootCommand("android", kTenAndAHalfSeconds)));
        EXPECT_TRUE(starts[0].Printed("Launcher started: silent")) << starts[0].output;
        EXPECT_EQ(starts[0].Printed("Loaded the level"), std::string(c.script).starts_with("new-scene"));
        EXPECT_TRUE(starts[1].Printed("Launcher started: silent")) << starts[1].output;
        EXPECT_EQ(starts[2].Printed("did not start twice in a row"), c.refused) << starts[2].output;
        EXPECT_EQ(starts[2].Printed("Launcher started: silent"), !c.refused) << starts[2].output;
        EXPECT_EQ(fs::exists(Downloaded("launcher.assets")), !c.refused);
    }
}

// A refusal says which bundle and where it is remembered; a new download in its place is judged afresh.
TEST_F(BootTest, ARefusalNamesItsRecordAndANewDownloadIsJudgedAfresh) {
    Download("launcher.assets", {{"launcher.dll", Module("crashing_launcher")}});
    const std::string hash = LaunchGuard::HashOf(engine::ReadFileBytes(Downloaded("launcher.assets")));
    EXPECT_EQ(Boot().exitCode, 70);
    EXPECT_EQ(Boot().exitCode, 70);
    Start refused = Boot();
    EXPECT_TRUE(refused.Printed(hash)) << refused.output;
    EXPECT_TRUE(refused.Printed((dir_ / "data/hotupdate/") + LaunchGuard::kRefusedFile)) << refused.output;

    Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
    Start fresh = Boot();
    EXPECT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_TRUE(fresh.Printed("Launcher started: downloaded")) << fresh.output;
    EXPECT_TRUE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_TRUE(LaunchGuard(dir_ / "data/hotupdate/").IsRefused(hash));  // the old one stays refused
}

// A launch that cannot be recorded (a full disk; here a folder where the record goes) would run without its
// crash protection: the packaged launcher runs instead, and the good download stays for a later start.
TEST_F(BootTest, ALaunchThatCannotBeRecordedRunsThePackagedLauncherAndKeepsTheDownload) {
    Download("launcher.assets", {{"launcher.dll", Module("downloaded_launcher")}});
    fs::create_directories(dir_ / "data/hotupdate/launch_attempt.json");
    Start unrecorded = Boot();
    EXPECT_EQ(unrecorded.exitCode, 0) << unrecorded.output;
    EXPECT_TRUE(unrecorded.Printed("Launcher started: packaged")) << unrecorded.output;
    EXPECT_TRUE(unrecorded.Printed("cannot be recorded")) << unrecorded.output;
    EXPECT_TRUE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_TRUE(fs::exists(Downloaded("launcher.assets.sig")));

    fs::remove(dir_ / "data/hotupdate/launch_attempt.json");
    Start recorded = Boot();
    EXPECT_TRUE(recorded.Printed("Launcher started: downloaded")) << recorded.output;
}

TEST_F(BootTest, ALauncherKilledOnceKeepsItsBundle) {
    Download("launcher.assets", {{"launcher.dll", Module("crash_once_launcher")}});
    EXPECT_EQ(Boot().exitCode, 70);
    for (int start = 0; start < 3; ++start) {
        Start next = Boot();
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_TRUE(next.Printed("Launcher started: crash-once")) << next.output;
    }
    EXPECT_TRUE(fs::exists(Downloaded("launcher.assets")));
    EXPECT_FALSE(fs::exists(dir_ / "data/hotupdate/launch_attempt.json"));  // healthy starts clear the record
}

}  // namespace
}  // namespace orvane
