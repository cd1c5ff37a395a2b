#include "boot/main.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "boot/app_version.h"
#include "boot/directroy_helper.h"
#include "boot/encrypt_helper.h"
#include "boot/game_config.h"
#include "boot/internal/downloaded_bundle.h"
#include "boot/internal/error_report.h"
#include "boot/internal/launch_watch.h"
#include "boot/internal/packaged_template.h"
#include "boot/launch_guard.h"
#include "boot/launch_health.h"
#include "boot/launcher_screen.h"
#include "boot/log.h"
#include "boot/manifest_file.h"
#include "boot/resource_cipher.h"
#include "engine/assets/bundle.h"
#include "engine/base/composite_format.h"
#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/hotupdate/metadata_loader.h"
#include "engine/hotupdate/module.h"
#include "engine/resources/file_bytes.h"
#include "framework/byte_reader.h"

namespace orvane {
namespace {

std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        size_t dot = text.find('.');
        pieces.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return pieces;
        text.remove_prefix(dot + 1);
    }
}

std::string_view Piece(const std::vector<std::string_view>& pieces, size_t index) {
    if (index >= pieces.size()) throw engine::IndexOutOfRangeError();
    return pieces[index];
}

// Major and minor in one number, the minor weighted by 100 (a minor of 100 carries into the major). The
// weighting wraps in 32 bits, as stored versions have always been compared.
int32_t Weight(int32_t major, int32_t minor) {
    return static_cast<int32_t>(static_cast<uint32_t>(major) * 10000u + static_cast<uint32_t>(minor) * 100u);
}

constexpr const char* kMetadataListEntry = "aotgame.txt";
constexpr const char* kLauncherEntry = "launcher.dll";
constexpr const char* kLauncherClass = "Launcher";

std::vector<std::string> MetadataImageNames(const std::vector<uint8_t>& listing) {
    ByteReader reader(listing);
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

// Where a refusal is remembered, and how a developer takes it back.
std::string RefusalRecordNote(const LaunchGuard& guard) {
    return "The refusal is recorded in '" + guard.RefusedPath() +
           "'; remove the hash's line to allow it again.";
}

// The first scene names its boot component.
[[maybe_unused]] const bool kRegistered = (engine::TypeRegistry::Instance().Register<Main>("Main"), true);

}  // namespace

void Main::OnCreate() {
    engine::Time::setTargetFrameRate(60);
    main = PackagedTemplate::Instantiate(kLauncherTemplate);
    main->setName("main");
    LauncherScreen::SetStatus(main.get(), LauncherScreen::kStarting);
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
    StartRoutine(StartGame());
}

engine::Routine Main::StartGame() {
    co_await engine::NextFrame{};
    if (!PrepareBoot()) co_return;
    if (engine::Application::isAuthoringEnvironment()) {
        LoadAssembly();
    } else {
        LoadABAssembly();
    }
}

bool Main::PrepareBoot() {
    // Nothing here leaves a half-written file behind, so stopping on an error is safe: the launcher screen
    // stays up and the next start begins again from the same state.
    try {
        LauncherScreen::SetStatus(main.get(), LauncherScreen::kReadingConfiguration);
        GameConfig::Initialize();
        LOG::Initialize();
        DirectroyHelper::InitDirectorys();
        LauncherScreen::SetStatus(main.get(), LauncherScreen::kCheckingVersions);
        DropStaleLauncher();
        DirectroyHelper::CacheAppVersion();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(ErrorReport::FullText(error, "Main::StartGame"));
        LauncherScreen::SetStatus(main.get(), LauncherScreen::kFailed);
        return false;
    }
}

void Main::DropStaleLauncher() {
    const std::string launcher = DirectroyHelper::hot_update_path() + LauncherDllPath;
    if (!DownloadedBundle::Exists(launcher)) return;
    const std::string appVersion = AppVersion::Current();
    const std::string manifest = DirectroyHelper::hot_update_path() + "/" + LAUNCH_VERSION_FILE;
    const std::string launchVersion = ManifestFile::Read(manifest).value_or(kDefaultLaunchVersion);
    if (!isBiger(appVersion, launchVersion)) return;
    if (GameConfig::s_debug()) {
        LOG::Debug("重新装包，删launch =====> AppVersion :==>  {0}, oldLaunchVersion ==> {1}", appVersion,
                   ManifestFile::Excerpt(launchVersion));
    }
    DownloadedBundle::Delete(launcher);
}

bool Main::isBiger(std::string_view appVersion, std::string_view storedVersion) {
    if (appVersion.empty()) return false;
    if (storedVersion.empty()) return true;
    const std::vector<std::string_view> first = SplitAtDots(appVersion);
    const std::vector<std::string_view> second = SplitAtDots(storedVersion);
    if (first.size() == 1 || second.size() == 1) return false;
    try {
        const int32_t a = engine::ParseInt32(first[0]);
        const int32_t b = engine::ParseInt32(first[1]);
        const int32_t c = engine::ParseInt32(second[0]);
        const int32_t d = engine::ParseInt32(second[1]);
        const int32_t weightFirst = Weight(a, b);
        const int32_t weightSecond = Weight(c, d);
        if (weightFirst != weightSecond) return weightFirst > weightSecond;
        const int64_t patchFirst = engine::ParseInt64(Piece(first, 2));
        const int64_t patchSecond = engine::ParseInt64(Piece(second, 2));
        return patchFirst > patchSecond;
    } catch (const engine::Error& error) {
        // An unreadable version counts as a newer application, so the packaged launcher is used.
        if (GameConfig::s_debug())
            LOG::Debug("version error: {0}", ErrorReport::FullText(error, "Main::isBiger"));
        return true;
    }
}

// The module-loading stage: decrypts the two boot bundles (a downloaded copy, checked, before the packaged
// one), registers the metadata images and attaches the first module's `Launcher`.

void Main::LoadABAssembly() {
    try {
        LauncherScreen::SetStatus(main.get(), LauncherScreen::kDecrypting);
        if (engine::Application::isMobilePlatform()) LoadMetadataForAOTAssembly();
        LoadHotFixAssemblys();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(error.what()) + "\n" +
                           ErrorReport::StackTrace(error, "Main::LoadABAssembly"));
        LauncherScreen::SetStatus(main.get(), LauncherScreen::kFailed);
        DownloadedBundle::Delete(DirectroyHelper::MakeHotFixPath(LauncherDllPath));
        LaunchHealth::Cancel();
        // The metadata bundle too when it is the one that failed: left in place, it fails every later start.
        const std::string downloadedMetadata = DirectroyHelper::MakeHotFixPath(AotGameDllPath);
        if (loadingDownload_ == downloadedMetadata) DownloadedBundle::Delete(downloadedMetadata);
        loadingDownload_.clear();
    }
}

void Main::LoadMetadataForAOTAssembly() {
    std::shared_ptr<engine::Bundle> bundle =
        engine::Bundle::LoadFromMemory(UnSecurityEncryptBytes(AotGameDllPath), AotGameDllPath);
    for (const std::string& name : MetadataImageNames(bundle->LoadBytes(kMetadataListEntry))) {
        engine::MetadataLoadResult result =
            engine::MetadataLoader::Load(bundle->LoadBytes(name), engine::MetadataMode::SuperSet);
        engine::Log::Info(engine::Format("LoadMetadataForAOTAssembly:{0}. ret:{1}", name,
                                         std::string(engine::MetadataLoadResultName(result))));
    }
    loadingDownload_.clear();
    // The bundle stays loaded for the life of the process.
}

void Main::LoadHotFixAssemblys() {
    std::shared_ptr<engine::Bundle> bundle =
        engine::Bundle::LoadFromMemory(UnSecurityEncryptBytes(LauncherDllPath), LauncherDllPath);
    std::shared_ptr<engine::Module> module =
        engine::Module::LoadFromBytes(bundle->LoadBytes(kLauncherEntry), kLauncherEntry);
    // Before the game takes over, so that whatever it shows on the screen itself is not overwritten.
    LauncherScreen::SetStatus(main.get(), LauncherScreen::kLoading);
    module->AttachClass(kLauncherClass, sceneObject());
    handedOver_ = true;
    if (LaunchHealth::isWatching()) LaunchWatch::Begin();
    loadingDownload_.clear();
}

std::vector<uint8_t> Main::UnSecurityEncryptBytes(const std::string& path) {
    const std::string downloaded = DirectroyHelper::MakeHotFixPath(path);
    if (DownloadedBundle::Exists(downloaded)) {
        loadingDownload_ = downloaded;
        // Read once: the bytes checked are the bytes decrypted.
        std::vector<uint8_t> bytes = engine::ReadFileBytes(downloaded);
        DownloadedBundle::Verify(downloaded, bytes);
        if (path != LauncherDllPath || AdmitDownloadedLauncher(downloaded, bytes)) {
            ResourceCipher::DecryptPayload(EncryptHelper::SecurityKey, downloaded, bytes);
            return bytes;
        }
        // A launcher bundle not admitted (refused, and deleted by now, or kept for a start that can record
        // its launch): the packaged one takes its place.
    }
    loadingDownload_.clear();
    return EncryptHelper::LoadPayload(DirectroyHelper::MakeStreamingPath(path));
}

bool Main::AdmitDownloadedLauncher(const std::string& file, std::span<const uint8_t> bytes) {
    LaunchGuard guard(DirectroyHelper::hot_update_path());
    const std::string hash = LaunchGuard::HashOf(bytes);
    LaunchGuard::Verdict verdict;
    try {
        verdict = guard.BeginLaunch(hash);
    } catch (const engine::IOError& error) {
        // Unrecorded, a launch that crashes would never be refused; deleted, a good download would be lost,
        // and on a full disk it cannot come again. The packaged launcher runs this time.
        engine::Log::Error(
            std::string(error.what()) + ": the launch of the downloaded launcher bundle '" + file +
            "' cannot be recorded, so the packaged launcher runs this time and the download is kept.");
        return false;
    }
    switch (verdict) {
        case LaunchGuard::Verdict::Proceed:
            LaunchHealth::Watch(std::move(guard));
            return true;
        case LaunchGuard::Verdict::CrashLoop:
            engine::Log::Error("The downloaded launcher bundle '" + file + "' (" + hash +
                               ") did not start twice in a row: it is deleted and refused from now on. " +
                               RefusalRecordNote(guard));
            break;
        case LaunchGuard::Verdict::Refused:
            engine::Log::Error("The downloaded launcher bundle '" + file + "' (" + hash +
                               ") was refused before: it is deleted. " + RefusalRecordNote(guard));
            break;
    }
    DownloadedBundle::Delete(file);
    return false;
}

void Main::LoadAssembly() {
    const std::string path = engine::Application::dataFolder() + "/../Library/ScriptAssemblies/Launcher.dll";
    engine::Module::LoadFromFile(path)->AttachClass(kLauncherClass, sceneObject());
    handedOver_ = true;
}

}  // namespace orvane
