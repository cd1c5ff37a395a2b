#pragma once

// A chart of the fight: the damage each team has dealt, one line per team, a point every half second; the
// chart keeps the last ten seconds and scales to the highest score in view.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace orvane {
class CUILineChart;
}  // namespace orvane

namespace sample {

class HudChart {
  public:
    static constexpr int kFramesPerPoint = 30;
    static constexpr int kPoints = 21;

    void Build(engine::SceneObject& canvas, const Battle& battle);
    void Update(const Battle& battle);

  private:
    struct Line {
        engine::Handle<orvane::CUILineChart> chart;
        std::vector<float> values;
    };
    void Sample(const Battle& battle);

    std::vector<Line> lines_;
    int frames_ = 0;
};

}  // namespace sample
