/*
 * Sets up logging at boot and passes finished text to the engine's log. The Write functions do not
 * test enableLog_; the templates in the header do so before calling them.
 */
#include "boot/log.h"

#include "boot/fps.h"
#include "boot/game_config.h"
#include "boot/internal/packaged_template.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace orvane {

void LOG::Initialize() {
    // Reads the configuration, so GameConfig::Initialize has to run first.
    EnableLog(GameConfig::s_debug());
    engine::SceneObject* meter = engine::SceneObject::Create("FPS");
    meter->KeepAcrossSceneLoads();
    meter->AddComponent<FPS>();
    // The rate is shown only in debug builds, where a release build carries no canvas for it at all.
    if (GameConfig::s_debug()) PackagedTemplate::Instantiate(kFPSTextTemplate, &meter->transform());
}

void LOG::EnableLog(bool on) {
    // Stored before the console is created, so a missing template raises with logging already on.
    enableLog_ = on;
    if (on) {
        if (!console_) console_ = PackagedTemplate::Instantiate(kConsoleTemplate);
        console_->SetActive(true);
    } else if (console_) {
        // Hidden rather than destroyed, so the next enable shows the same instance.
        console_->SetActive(false);
    }
}

void LOG::LogException(const std::exception& error, const engine::SceneObject* context) {
    engine::Log::Exception(error, context);
}

void LOG::WriteInfo(const std::string& text, const engine::SceneObject* context) {
    engine::Log::Info(text, context);
}

void LOG::WriteWarning(const std::string& text, const engine::SceneObject* context) {
    engine::Log::Warning(text, context);
}

void LOG::WriteError(const std::string& text, const engine::SceneObject* context) {
    engine::Log::Error(text, context);
}

}  // namespace orvane
