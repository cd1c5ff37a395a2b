#pragma once

#include <memory>

#include "engine/math/color.h"
#include "scene/weather_data.h"

namespace Orvane::Tools {

class Weather;

// Where a day and night cycle stands: which way it runs, whether it rests, how far a blend has gone and
// how long the rest still lasts. A plain object, so that it can outlive its scene (Weather::CacheModel).
//
//   holding day       rest, dir  1, factor 1  → blending to night when the rest runs out
//   blending to night       dir  1, falling   → holding night when factor reaches 0
//   holding night     rest, dir -1, factor 0  → blending to day when the rest runs out
//   blending to day         dir -1, rising    → holding day when factor reaches 1
class WeatherModel {
  public:
    WeatherModel() = default;
    WeatherModel(int dir, bool rest, float factor, float restTime)
        : dir(dir), rest(rest), factor(factor), restTime(restTime) {}

    int dir = 0;                                // 1 toward (or at) night, -1 toward (or at) day
    bool rest = false;                          // holding a state
    float factor = 0.0f;                        // weight of the day state: 1 all day, 0 all night
    float restTime = 0.0f;                      // seconds of rest left
    std::shared_ptr<Model::WeatherData> start;  // the day state
    std::shared_ptr<Model::WeatherData> end;    // the night state
    engine::Color AmbientSkyColor;              // the ambient colours the last blend applied
    engine::Color AmbientEquatorColor;
    engine::Color AmbientGroundColor;
    bool isNight = false;

    // Takes the owner's day and night states; `init` starts the cycle on the day state, otherwise the
    // cycle goes on from where this model stands.
    void Init(Weather& owner, bool init);
    // One frame: counts the rest down, or moves the blend on by the frame's time.
    void Tick(Weather& owner);
    // Applies the blend at `factor`, and arrives at night or day when the blend has run its course.
    void Refresh(Weather& owner);

    // Whether Init has given the model its two states: a model without them does nothing.
    bool hasStates() const { return start && end; }

  private:
    void ArriveAtNight(Weather& owner);
    void ArriveAtDay(Weather& owner);
};

}  // namespace Orvane::Tools
