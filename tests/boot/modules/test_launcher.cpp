// Launchers for the boot tests, one source built several ways:
//   LAUNCHER_TAG      the text the launcher logs when it starts ("Launcher started: <tag>")
//   LAUNCHER_CRASH    the process dies during the launch (1: every time, 2: only the first time)
//   LAUNCHER_NAME     the class name registered (a module without `Launcher` when it is another)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "boot/launch_health.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace {

bool FirstLaunch() {
    std::string marker = engine::Application::persistentDataFolder() + "/crashed-once";
    if (std::filesystem::exists(marker)) return false;
    std::ofstream(marker) << "1";
    return true;
}

class TestLauncher : public engine::Component {
  protected:
    void OnStart() override {
        if (LAUNCHER_CRASH == 1 || (LAUNCHER_CRASH == 2 && FirstLaunch())) {
            engine::Log::Flush();
            std::_Exit(70);  // as abruptly as a crash: no destructor, no clean-up
        }
        engine::Log::Info(std::string("Launcher started: ") + LAUNCHER_TAG);
    }
    void OnFrame() override {
        if (++frames_ == 2) orvane::LaunchHealth::ReportHealthy();
    }

  private:
    int frames_ = 0;
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<TestLauncher>(LAUNCHER_NAME);
}
