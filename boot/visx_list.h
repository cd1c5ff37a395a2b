#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "boot/app_file.h"
#include "engine/resources/settings_asset.h"

namespace orvane {

// Describes the downloadable content package: its entries, the entries of the first archive and the name
// lists that decide, for one file, whether it is desktop-only, goes into the first archive or stays out of
// 7z packing. Read by the game code and the packaging tools; authored as a settings asset of type "VisxList".
class VisxList : public engine::SettingsAsset {
  public:
    int64_t VisxTotalSize = 0;
    std::vector<AppFile> Files;
    std::vector<AppFile> FirstZipFiles;
    std::vector<std::string> PCAssets;            // names or extensions (".dll") of desktop-only assets
    std::vector<std::string> ExcludeVisxs;        // names or extensions that go into the first archive
    std::vector<std::string> ExcludeVisx7ZFiles;  // names kept out of 7z packing
    std::vector<std::string> HotUpdateExcludeFiles;
    std::vector<std::string> Downloaders;
    std::vector<std::string> DefaultVisxFolders;
    std::vector<std::string> DefaultVisxFiles;
    std::vector<std::string> LoadFiles;

    // Desktop-only by the name-or-extension test against PCAssets.
    bool IsPCAssets(std::string_view path) const;
    // Desktop-only by the fixed rules (authoring metadata, version-control folders, desktop-only suffixes) or
    // by PCAssets, judged on the entry's full path.
    bool IsPCAssets(const std::filesystem::directory_entry& info) const;
    // IsPCAssets of the path's file name.
    bool ExcludeVisx(std::string_view path) const;
    // Goes into the first archive: the name-or-extension test against ExcludeVisxs.
    bool GotoFirstZip(std::string_view path) const;
    // Kept out of 7z packing: the file name is listed exactly in ExcludeVisx7ZFiles.
    bool Exclude7Z(std::string_view path) const;
};

}  // namespace orvane
