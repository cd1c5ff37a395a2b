#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace orvane {

// The game's layer numbers an effect may be put on.
enum class EffectLayer : int {
    Default = 0,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    Player = 8,
    MainPlayer = 9,
    Effect = 10,
    Enemy = 11,
    Terrain = 13,
    Prop = 14,
    MainBuilding = 15,
    MainCamera = 16,
    Headinfo = 17,
    Hide = 18,
    MainBuildingFloat = 19,
    UITerrain = 20,
    UITips = 21,
};

// Asks game code, through `UILoad`, to load the effect `Name` once `delayTime` seconds of real time have
// passed since the component was enabled; once per enabling.
class UIEffect : public engine::Component {
  public:
    UIEffect();

    std::string Name;
    bool maskable = false;
    std::function<void(const std::string&)> UILoad;
    float delayTime = 0.0f;
    int OffsetOrdring = 0;
    EffectLayer EffLayer = EffectLayer::UI;

    bool isWaiting() const { return armed_; }

  protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override { UILoad = nullptr; }

  private:
    // Waiting is its own flag: an enabling at real time 0 must wait like any other.
    bool armed_ = false;
    float time_ = -1.0f;
};

}  // namespace orvane
