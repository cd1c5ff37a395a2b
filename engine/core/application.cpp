/*
 * Answers static questions about the application from the current engine's launch settings and
 * passes quit requests to that engine, keeping no state of its own.
 */
#include "engine/core/application.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

const LaunchSettings& Settings() {
    // Looked up on each call, so the answers follow whichever engine is current.
    return Engine::current().settings();
}

}  // namespace

Platform Application::platform() {
    return Settings().platform;
}
bool Application::isMobilePlatform() {
    return IsMobile(Settings().platform);
}
bool Application::isAuthoringEnvironment() {
    return IsAuthoringEnvironment(Settings().platform);
}
bool Application::isPlaying() {
    return Settings().playing;
}
const std::string& Application::version() {
    return Settings().version;
}
const std::string& Application::dataFolder() {
    // Returns a reference into the settings, not a copy.
    return Settings().dataFolder;
}
const std::string& Application::persistentDataFolder() {
    return Settings().persistentDataFolder;
}
const std::string& Application::packagedAssetsFolder() {
    return Settings().packagedAssetsFolder;
}
void Application::Quit() {
    Engine::current().RequestQuit();
}

}  // namespace engine
