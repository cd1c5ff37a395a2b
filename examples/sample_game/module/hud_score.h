#pragma once

// Each team's score (the damage it has dealt) on a rolling counter, the leading team's row pulsing; a
// counter grows a wheel when its score outgrows it.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace orvane {
class NumberScroll;
class TweenScale;
}  // namespace orvane

namespace sample {

class HudScore {
  public:
    void Build(engine::SceneObject& canvas, int32_t teamCount);
    // Rolls the counters to the battle's scores; returns the leading team, -1 while no one leads.
    int32_t Update(const Battle& battle);

  private:
    struct Row {
        engine::Handle<orvane::NumberScroll> counter;
        engine::Handle<orvane::TweenScale> pulse;
    };
    void Lead(int32_t team);

    std::vector<Row> rows_;
    int32_t leader_ = -1;
    int frames_ = 0;
};

}  // namespace sample
