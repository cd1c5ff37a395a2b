// The sample game's first module. Its `Launcher` plays a short battle on the shell's framework, fixed-point
// math, scene tools, effects and widgets: the battle decides everything that counts and logs a checksum that
// is the same on every run and every device; the world shows it and the HUD reports it.
#include <cstdint>

#include "boot/launch_health.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "examples/sample_game/module/battle.h"
#include "examples/sample_game/module/hud.h"
#include "examples/sample_game/module/world.h"

namespace sample {

class Launcher : public engine::Component {
  public:
    // Serialised, so that a settings asset or template can tune the run.
    int32_t unitCount = 300;
    int32_t seed = 20261223;
    int32_t arenaSize = 100;

  protected:
    void OnStart() override {
        battle_.Start(unitCount, seed, arenaSize);
        battle_.ShowUnits();
        world_.Build(arenaSize);
        hud_.Build(world_, battle_);
        // The game has its own screen now: the boot's launcher screen goes.
        if (engine::SceneObject* screen = engine::SceneObject::Find("main")) engine::Object::Destroy(screen);
    }

    void OnFrame() override {
        battle_.Step();
        world_.Update(battle_.hits());
        hud_.Update(battle_);
        // A whole second of simulation without failing is a healthy start.
        if (battle_.frames() == 60) orvane::LaunchHealth::ReportHealthy();
    }

    void OnDestroyed() override { battle_.Finish(engine::Time::frameCount()); }

  private:
    Battle battle_;
    World world_;
    Hud hud_;
};

}  // namespace sample

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    sample::RegisterWorldTypes(registry);
    registry.Register<sample::Launcher>("Launcher")
        .Field("unitCount", &sample::Launcher::unitCount)
        .Field("seed", &sample::Launcher::seed)
        .Field("arenaSize", &sample::Launcher::arenaSize);
}
