// The module-loading stage of Main: decrypts the two boot bundles (a downloaded copy, checked, before the
// packaged one), registers the metadata images and attaches the first module's `Launcher`.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "boot/directroy_helper.h"
#include "boot/encrypt_helper.h"
#include "boot/error_report.h"
#include "boot/game_config.h"
#include "boot/launch_guard.h"
#include "boot/launch_health.h"
#include "boot/launch_watch.h"
#include "boot/main.h"
#include "boot/resource_cipher.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_signature.h"
#include "engine/assets/file_bytes.h"
#include "engine/base/composite_format.h"
#include "engine/base/errors.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/hotupdate/metadata_loader.h"
#include "engine/hotupdate/module.h"
#include "framework/byte_reader.h"

namespace orvane {
namespace {

constexpr const char* kMetadataListEntry = "aotgame.txt";
constexpr const char* kLauncherEntry = "launcher.dll";
constexpr const char* kLauncherClass = "Launcher";

// The error-code overload does not throw: a path that cannot be examined counts as no file, and
// loading then takes the packaged copy.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A downloaded bundle goes with its signature.
void DeleteDownloaded(const std::string& file) {
    DirectroyHelper::Delete(file);
    DirectroyHelper::Delete(file + engine::BundleSignature::kSuffix);
}

// Downloaded bundles are code: they are used only when signed with the key the application ships with.
void VerifyDownloaded(const std::string& file, std::span<const uint8_t> bytes) {
    // A missing configuration and one without the key end the same way: the bundle is rejected
    // before its signature is looked at.
    const std::optional<std::string> configured =
        GameConfig::instance ? GameConfig::instance->updateKey : std::optional<std::string>{};
    if (!configured || configured->empty()) {
        throw engine::InvalidOperationError("The downloaded bundle '" + file +
                                            "' cannot be checked: no \"updateKey\" is configured.");
    }
    engine::BundleSignature::PublicKey key = engine::BundleSignature::DecodePublicKey(*configured);
    if (!engine::BundleSignature::VerifyFile(file, bytes, key))
        throw engine::FormatError("The downloaded bundle '" + file + "' has no valid signature.");
}

std::vector<std::string> MetadataImageNames(const std::vector<uint8_t>& listing) {
    ByteReader reader(listing);
    // Only the first line is parsed, as a JSON array of strings: ["a.dll","b.dll"] gives two names
    // in that order, and [] gives none, so no image is registered.
    std::optional<std::string> firstLine = reader.ReadLine();
    nlohmann::json names = nlohmann::json::parse(firstLine.value_or(""));  // no line: a parse error
    if (!names.is_array())
        throw engine::FormatError(std::string(kMetadataListEntry) + " does not list image names.");
    std::vector<std::string> result;
    for (const nlohmann::json& name : names) {
        if (!name.is_string())
            throw engine::FormatError(std::string(kMetadataListEntry) + " lists a name that is not text.");
        result.push_back(name.get<std::string>());
    }
    return result;
}

}  // namespace

// Both steps share one handler. Metadata goes first, so when it throws, the launcher module is not
// loaded either.
void Main::LoadABAssembly() {
    try {
        if (engine::Application::isMobilePlatform()) LoadMetadataForAOTAssembly();
        LoadHotFixAssemblys();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(error.what()) + "\n" +
                           ErrorReport::StackTrace(error, "Main::LoadABAssembly"));
        DeleteDownloaded(DirectroyHelper::MakeHotFixPath(LauncherDllPath));
        // AdmitDownloadedLauncher may already have started the watch when a later step, such as
        // decrypting or attaching, threw.
        LaunchHealth::Cancel();
        // The metadata bundle too when it is the one that failed: left in place, it fails every later start.
        const std::string downloadedMetadata = DirectroyHelper::MakeHotFixPath(AotGameDllPath);
        // The field still holds the download being worked on at the throw. It is empty for a
        // packaged bundle and names the launcher once metadata is done, so a metadata download
        // that loaded is kept.
        if (loadingDownload_ == downloadedMetadata) DeleteDownloaded(downloadedMetadata);
        loadingDownload_.clear();
    }
}

void Main::LoadMetadataForAOTAssembly() {
    std::shared_ptr<engine::Bundle> bundle =
        engine::Bundle::LoadFromMemory(UnSecurityEncryptBytes(AotGameDllPath), AotGameDllPath);
    for (const std::string& name : MetadataImageNames(bundle->LoadBytes(kMetadataListEntry))) {
        // The result is logged but not tested: the loop goes on to the next name whatever it is,
        // and only an exception ends it early.
        engine::MetadataLoadResult result =
            engine::MetadataLoader::Load(bundle->LoadBytes(name), engine::MetadataMode::SuperSet);
        engine::Log::Info(engine::Format("LoadMetadataForAOTAssembly:{0}. ret:{1}", name,
                                         std::string(engine::MetadataLoadResultName(result))));
    }
    // Cleared only after the last image: a throw while a downloaded bundle is being registered
    // leaves its path set for LoadABAssembly to delete.
    loadingDownload_.clear();
    // The bundle stays loaded for the life of the process.
}

void Main::LoadHotFixAssemblys() {
    std::shared_ptr<engine::Bundle> bundle =
        engine::Bundle::LoadFromMemory(UnSecurityEncryptBytes(LauncherDllPath), LauncherDllPath);
    std::shared_ptr<engine::Module> module =
        engine::Module::LoadFromBytes(bundle->LoadBytes(kLauncherEntry), kLauncherEntry);
    module->AttachClass(kLauncherClass, sceneObject());
    // Set after AttachClass returns, so a launcher that fails to load or attach does not count as
    // handed over.
    handedOver_ = true;
    if (LaunchHealth::isWatching()) sceneObject().AddComponent<LaunchWatch>();
    loadingDownload_.clear();
}

std::vector<uint8_t> Main::UnSecurityEncryptBytes(const std::string& path) {
    const std::string downloaded = DirectroyHelper::MakeHotFixPath(path);
    if (!FileExists(downloaded)) {
        loadingDownload_.clear();
        std::vector<uint8_t> bytes = EncryptHelper::UnSecurityBytes(DirectroyHelper::MakeStreamingPath(path));
        ResourceCipher::StripNamePrefix(bytes, path);
        return bytes;
    }
    // Set before reading, so that a failed read or signature check is also put down to this
    // download.
    loadingDownload_ = downloaded;
    // Read once: the bytes checked are the bytes decrypted.
    std::vector<uint8_t> bytes = engine::ReadFileBytes(downloaded);
    VerifyDownloaded(downloaded, bytes);
    // The signature is checked first, so a bundle that fails it is never recorded as a launch. The
    // second call relies on the refused file having been deleted: it then finds no download and
    // returns the packaged bytes.
    if (path == LauncherDllPath && !AdmitDownloadedLauncher(downloaded, bytes))
        return UnSecurityEncryptBytes(path);
    // The keystream starts at byte 0 of the file, name prefix included, so the prefix is stripped
    // afterwards. For "launcher.assets" it takes 15 characters, 30 bytes in UTF-16 and 40 in
    // Base64: the payload begins at stream position 40, and stripping first would pair it with the
    // wrong stream bytes. The salt is "launcher" whatever the folder.
    ResourceCipher::ApplyForPath(EncryptHelper::SecurityKey, downloaded, bytes);
    ResourceCipher::StripNamePrefix(bytes, path);
    return bytes;
}

bool Main::AdmitDownloadedLauncher(const std::string& file, std::span<const uint8_t> bytes) {
    LaunchGuard guard(DirectroyHelper::hot_update_path());
    // Taken over the bytes as downloaded, still encrypted, so a verdict belongs to this exact
    // content and a different bundle under the same name gets its own hash.
    const std::string hash = LaunchGuard::HashOf(bytes);
    switch (guard.BeginLaunch(hash)) {
        case LaunchGuard::Verdict::Proceed:
            LaunchHealth::Watch(std::move(guard));
            return true;
        case LaunchGuard::Verdict::CrashLoop:
            engine::Log::Error("The downloaded launcher bundle '" + file + "' (" + hash +
                               ") did not start twice in a row: it is deleted and refused from now on.");
            break;
        case LaunchGuard::Verdict::Refused:
            engine::Log::Error("The downloaded launcher bundle '" + file + "' (" + hash +
                               ") was refused before: it is deleted.");
            break;
    }
    DeleteDownloaded(file);
    return false;
}

// There is no handler here: an exception reaches the caller, with handedOver_ left as it was.
void Main::LoadAssembly() {
    const std::string path = engine::Application::dataFolder() + "/../Library/ScriptAssemblies/Launcher.dll";
    engine::Module::LoadFromFile(path)->AttachClass(kLauncherClass, sceneObject());
    handedOver_ = true;
}

}  // namespace orvane
