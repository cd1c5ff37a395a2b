#include "boot/directroy_helper.h"

#include <filesystem>

#include "boot/app_version.h"
#include "boot/file_remover.h"
#include "boot/game_config.h"
#include "boot/internal/error_report.h"
#include "boot/log.h"
#include "boot/manifest_file.h"
#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace orvane {
namespace {

void CreateFolderIfMissing(const std::string& path) {
    std::filesystem::create_directories(path);
}

// The first number of a version ("2" of "2.3.1"), or nothing when the text does not start with one.
std::optional<int32_t> MajorNumber(const std::string& version) {
    try {
        return engine::ParseInt32(version.substr(0, version.find('.')));
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

// Whether the caches from the last run must go: only when the major number rose. A version that does not
// start with a number (a manifest damaged by hand or by an older writer) cannot be compared; clearing on a
// guess would throw away every download, so it is logged and nothing is cleared.
bool MajorVersionRose(const std::string& oldVersion, const std::string& currentVersion) {
    std::optional<int32_t> oldMajor = MajorNumber(oldVersion);
    std::optional<int32_t> currentMajor = MajorNumber(currentVersion);
    if (!oldMajor || !currentMajor) {
        LOG::Erro(
            "CacheAppVersion: cannot read the version numbers (stored \"{0}\", application \"{1}\"); "
            "nothing is cleared",
            ManifestFile::Excerpt(oldVersion), ManifestFile::Excerpt(currentVersion));
        return false;
    }
    return *oldMajor < *currentMajor;
}

// Writes the running version to a manifest. When the disk is full the rewrite fails; if the manifest already
// holds this version nothing is lost, so the start goes on (logged) and the game can tell the player. A
// version that could not be recorded still stops the start, as the next one would otherwise misjudge it.
void RecordVersion(const std::string& path, const std::string& version) {
    try {
        ManifestFile::Write(path, version);
    } catch (const engine::IOError& error) {
        if (ManifestFile::Read(path) != version) throw;
        engine::Log::Error(std::string(error.what()) +
                           "; it already holds this version, so the start goes on.");
    }
}

}  // namespace

void DirectroyHelper::InitDirectorys() {
    using engine::Application;
    InitDirectorys(Folders{Application::platform(), Application::dataFolder(),
                           Application::persistentDataFolder(), Application::packagedAssetsFolder()});
}

void DirectroyHelper::InitDirectorys(const Folders& folders) {
    streaming_patch_ = folders.packagedAssetsFolder + "/";
    std::string root;
    switch (folders.platform) {
        case engine::Platform::MacAuthoring:
            streaming_patch_ = "file:///" + streaming_patch_;
            root = folders.dataFolder + "/../main.dir";
            break;
        case engine::Platform::WindowsAuthoring:
            root = folders.dataFolder + "/../main.dir";
            break;
        case engine::Platform::WindowsPlayer:
            root = folders.dataFolder + "/main.dir";
            break;
        case engine::Platform::IOS:
            streaming_patch_ = "file://" + streaming_patch_;
            root = folders.persistentDataFolder;
            break;
        case engine::Platform::Android:
        case engine::Platform::LinuxPlayer:
            root = folders.persistentDataFolder;
            break;
    }
    cache_path_ = root + "/";
    CreateFolderIfMissing(root);
    res_path_ = CreateFolder("appres");
    visx_path_ = CreateFolder("visx");
    visx_zip_path_ = CreateFolder("visxzip");
    hot_update_path_ = CreateFolder("hotupdate");
}

std::string DirectroyHelper::CreateFolder(const std::string& foldername) {
    std::string path = cache_path_ + foldername;
    CreateFolderIfMissing(path);
    return path + "/";
}

void DirectroyHelper::CacheAppVersion() {
    CacheAppVersion(AppVersion::Current());
}

void DirectroyHelper::CacheAppVersion(const std::string& applicationVersion) {
    const std::string& current = applicationVersion;
    const std::string manifest = cache_path_ + "/" + kAppVersionManifest;
    const std::string old = ManifestFile::Read(manifest).value_or(kDefaultOldVersion);
    if (current != old) {
        if (GameConfig::s_debug()) {
            LOG::Debug("CacheAppVersion =====> AppVersion :==>  {0}, oldAppVersion ==> {1}", current,
                       ManifestFile::Excerpt(old));
        }
        if (MajorVersionRose(old, current)) {
            if (GameConfig::s_debug()) LOG::Debug("Clear AllCachePath");
            ClearAllCachePath();
        }
    }
    RecordVersion(manifest, current);
    RecordVersion(cache_path_ + "/app_version_" + current + ".manifest", current);
}

void DirectroyHelper::ClearAllCachePath() {
    ClearCachePath(res_path_);
    ClearCachePath(visx_path_);
    ClearCachePath(visx_zip_path_);
    ClearCachePath(hot_update_path_);
    Delete(cache_path_ + "/" + kFirstAppVersionManifest);
}

void DirectroyHelper::ClearCachePath(const std::string& path) {
    try {
        FileRemover::EmptyFolder(cache_path_, path);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        engine::Log::Error(ErrorReport::StackTrace(e, "DirectroyHelper::ClearCachePath(" + path + ")"));
    }
}

void DirectroyHelper::Delete(const std::string& path) {
    FileRemover::DeleteFile(cache_path_, path);
}

}  // namespace orvane
