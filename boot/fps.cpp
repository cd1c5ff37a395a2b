#include "boot/fps.h"

#include <cmath>
#include <limits>

#include "boot/game_config.h"
#include "engine/base/composite_format.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace orvane {
namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::TypeRegistry::Instance().Register<FPS>("FPS").Field("updateInterval", &FPS::updateInterval),
     true);
}  // namespace

void FPS::OnStart() {
    // Only a root can outlive its scene; a meter placed inside a screen lives and goes with that screen.
    if (transform().parent() == nullptr) sceneObject().KeepAcrossSceneLoads();
    font = sceneObject().GetComponentInChildren<engine::Text>();
    timeleft = updateInterval;
}

void FPS::OnFrame() {
    const float dt = engine::Time::frameTime();
    timeleft -= dt;
    accum += dt;
    frames += 1;
    if (timeleft <= 0) EndInterval(engine::Time::timeScale());
    ShowRate();
}

// Frames times the time scale over scaled time is the real frame rate whatever the scale. An interval
// without any time in it (an update interval of zero at a time scale of zero) measures nothing, so the last
// rate stays rather than becoming a division by zero.
void FPS::EndInterval(float timeScale) {
    if (accum > 0) {
        const float rate = std::trunc(frames * timeScale / accum);
        constexpr float kLimit = static_cast<float>(std::numeric_limits<int32_t>::max());
        fps_ = rate >= kLimit ? std::numeric_limits<int32_t>::max()
                              : static_cast<int32_t>(std::fmax(rate, 0.0f));
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

void FPS::ShowRate() {
    engine::Text* text = font.get();
    if (text == nullptr) return;
    text->setEnabled(GameConfig::s_debug());
    if (text->enabled()) text->setText(engine::Format("FPS:{0}", fps_));
}

}  // namespace orvane
