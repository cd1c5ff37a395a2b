#include "boot/main.h"

#include <filesystem>
#include <vector>

#include "boot/app_version.h"
#include "boot/directroy_helper.h"
#include "boot/error_report.h"
#include "boot/game_config.h"
#include "boot/log.h"
#include "boot/manifest_file.h"
#include "boot/packaged_template.h"
#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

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

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

// The first scene names its boot component.
[[maybe_unused]] const bool kRegistered = (engine::TypeRegistry::Instance().Register<Main>("Main"), true);

}  // namespace

void Main::OnCreate() {
    engine::Time::setTargetFrameRate(60);
    main = PackagedTemplate::Instantiate(kLauncherTemplate);
    main->setName("main");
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
        GameConfig::Initialize();
        LOG::Initialize();
        DirectroyHelper::InitDirectorys();
        DropStaleLauncher();
        DirectroyHelper::CacheAppVersion();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(ErrorReport::FullText(error, "Main::StartGame"));
        return false;
    }
}

void Main::DropStaleLauncher() {
    const std::string launcher = DirectroyHelper::hot_update_path() + LauncherDllPath;
    if (!FileExists(launcher)) return;
    const std::string appVersion = AppVersion::Current();
    const std::string manifest = DirectroyHelper::hot_update_path() + "/" + LAUNCH_VERSION_FILE;
    const std::string launchVersion = ManifestFile::Read(manifest).value_or(kDefaultLaunchVersion);
    if (!isBiger(appVersion, launchVersion)) return;
    if (GameConfig::s_debug()) {
        LOG::Debug("重新装包，删launch =====> AppVersion :==>  {0}, oldLaunchVersion ==> {1}", appVersion,
                   launchVersion);
    }
    DirectroyHelper::Delete(launcher);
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

}  // namespace orvane
