#pragma once

#include <string>

#include "engine/core/platform.h"

namespace orvane {

// Where the client's writable data lives on each platform: the folder tree created once at boot, the path
// builders every file path of the shell is formed with, the application version manifests that decide when
// everything downloaded so far is stale, and the clearing of the download folders.
class DirectroyHelper {
  public:
    // The platform and the engine's standard application folders (without a trailing separator). A platform
    // without a layout of its own (the Linux player) keeps its data in the persistent data folder, as
    // Android.
    struct Folders {
        engine::Platform platform = engine::Platform::LinuxPlayer;
        std::string dataFolder;
        std::string persistentDataFolder;
        std::string packagedAssetsFolder;
    };

    static constexpr const char* kAppVersionManifest = "app_version.manifest";
    static constexpr const char* kFirstAppVersionManifest = "first_app_version.manifest";
    // The version assumed for the last run when no manifest records one (a first start).
    static constexpr const char* kDefaultOldVersion = "1.0.0";

    static const std::string& cache_path() { return cache_path_; }
    static const std::string& res_path() { return res_path_; }
    static const std::string& visx_path() { return visx_path_; }
    static const std::string& visx_zip_path() { return visx_zip_path_; }
    static const std::string& hot_update_path() { return hot_update_path_; }
    static const std::string& streaming_patch() { return streaming_patch_; }

    // Sets the six paths from the running application's folders and creates the folder tree.
    static void InitDirectorys();
    static void InitDirectorys(const Folders& folders);

    // cache_path + foldername + "/", the folder created when missing.
    static std::string CreateFolder(const std::string& foldername);

    // Records the running application's version (trimmed); when its major number rose since the last run,
    // everything downloaded is cleared first.
    static void CacheAppVersion();
    static void CacheAppVersion(const std::string& applicationVersion);

    // Plain concatenations: no separator added, nothing normalised, no existence test.
    static std::string MakeHotFixPath(const std::string& filename) { return hot_update_path_ + filename; }
    static std::string MakeDefaultPath(const std::string& filename) { return res_path_ + filename; }
    static std::string MakeZipPath(const std::string& filename) { return visx_zip_path_ + filename; }
    static std::string MakeVisxPath(const std::string& filename) { return visx_path_ + filename; }
    static std::string MakeStreamingPath(const std::string& filename) { return streaming_patch_ + filename; }

    // Empties the four download folders (they stay) and deletes "first_app_version.manifest".
    static void ClearAllCachePath();
    // Empties one folder; a failure is logged and stops that folder only. Symbolic links inside are removed
    // as links, and a folder reached through a link is refused: nothing outside the data folder is touched.
    static void ClearCachePath(const std::string& path);
    // Deletes one file if it exists (made writable first). A symbolic link is removed, never its target; a
    // path outside the data folder, or one that passes through a link, raises engine::IOError.
    static void Delete(const std::string& path);

  private:
    friend class BootState;  // resets the process-wide state below

    static inline std::string cache_path_;
    static inline std::string res_path_;
    static inline std::string visx_path_;
    static inline std::string visx_zip_path_;
    static inline std::string hot_update_path_;
    static inline std::string streaming_patch_;
};

}  // namespace orvane
