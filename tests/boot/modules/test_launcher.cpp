// Launchers for the boot tests, one source built several ways:
//   LAUNCHER_TAG      the text the launcher logs when it starts ("Launcher started: <tag>")
//   LAUNCHER_CRASH    the process dies during the launch (1: every time, 2: only the first time)
//   LAUNCHER_NAME     the class name registered (a module without `Launcher` when it is another)
//   LAUNCHER_REPORTS  whether it reports a healthy start (on its second frame) or stays silent
// A launcher also follows "launcher-script.txt" in the persistent data folder when there is one: lines of
// "<action> <seconds>", each done once that much unscaled time has passed: "new-scene" loads another scene
// (which goes on following the script), "quit" quits the application, "die" ends the process as abruptly as
// a crash.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/launch_health.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace {

bool FirstLaunch() {
    std::string marker = engine::Application::persistentDataFolder() + "/crashed-once";
    if (std::filesystem::exists(marker)) return false;
    std::ofstream(marker) << "1";
    return true;
}

[[noreturn]] void Die() {
    engine::Log::Flush();
    std::_Exit(70);  // as abruptly as a crash: no destructor, no clean-up
}

struct Step {
    std::string action;
    float at = 0;
};

std::vector<Step> ReadScript() {
    std::vector<Step> steps;
    std::ifstream in(engine::Application::persistentDataFolder() + "/launcher-script.txt");
    for (Step step; in >> step.action >> step.at;)
        steps.push_back(step);
    return steps;
}

// Does the script's steps that are due; each component that follows it skips the steps already done.
class ScriptFollower : public engine::Component {
  protected:
    void OnFrame() override {
        const float now = engine::Time::unscaledTime();
        for (const Step& step : ReadScript()) {
            if (now < step.at) continue;
            if (step.action == "die") Die();
            if (step.action == "quit") engine::Application::Quit();
            if (step.action == "new-scene" && sceneObject().name() == "Main") {
                engine::Engine::current().LoadScene("level", [] {
                    engine::SceneObject::Create("level")->AddComponent<ScriptFollower>();
                    engine::Log::Info("Loaded the level");
                });
            }
        }
    }
};

class TestLauncher : public ScriptFollower {
  protected:
    void OnStart() override {
        if (LAUNCHER_CRASH == 1 || (LAUNCHER_CRASH == 2 && FirstLaunch())) Die();
        engine::Log::Info(std::string("Launcher started: ") + LAUNCHER_TAG);
    }
    void OnFrame() override {
        if (LAUNCHER_REPORTS && ++frames_ == 2) orvane::LaunchHealth::ReportHealthy();
        ScriptFollower::OnFrame();
    }

  private:
    int frames_ = 0;
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<TestLauncher>(LAUNCHER_NAME);
}
