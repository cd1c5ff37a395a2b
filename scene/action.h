#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/resources/settings_asset.h"
#include "scene/asset_enums.h"
#include "scene/motion_state.h"

namespace Orvane::Tools::Model {

// One timed event of a skill: what happens, when, for how long and how it looks. Authored as
// "<path>.asset.json" with type "ActionEvent"; the game code plays it.
class ActionEvent : public engine::SettingsAsset {
  public:
    std::int32_t ID = 0;
    float StartTime = 0;  // seconds
    float Duration = 1;   // seconds
    ActionEventType EventType = ActionEventType::ANIMATION;
    Model::EventPart EventPart = Model::EventPart::FIRE;
    bool Buff = false;
    bool Multi = false;
    MotionState Motion = MotionState::born;
    float StartEffectScale = 1;
    float EndEffectScale = 1;
    float ScaleTime = 0;
    float ScaleDelay = 0;
    float TimeScale = 0;
    bool EffectRoate = false;
    Model::RoateAxisType RoateAxisType = Model::RoateAxisType::Axis_Y;
    std::optional<std::string> SourcePath;
    EffectTrack Track = EffectTrack::None;
    bool LookAt = true;
    std::optional<std::string> Parent;
    bool Bind = false;
    bool IsActOnTarget = false;
    bool IsWorldPos = false;
    engine::Vector3 Offset;
    engine::Vector3 TrackEndOffset;
    float TrackRatio = 0.5f;
    engine::Vector3 Angle;
    bool Hide = false;
    std::optional<std::string> Video;
    std::uint32_t SoundEventID = 0;
    engine::Color FresnelColor{0.7f, 0.34f, 0.0f, 1.0f};
    engine::Vector2 CameraArgs;
    float CameraDuration = 1;
    float MotionIntensity = 0.12f;

    // An event holds nothing to release.
    void Dispose() {}
};

// The events of one half of a skill.
struct ActionData {
    std::vector<std::shared_ptr<ActionEvent>> ActionEvents;

    void Dispose();
};

// A skill: its firing and hitting halves and the effects it needs loaded. Authored as "<path>.asset.json"
// with type "Action".
class Action : public engine::SettingsAsset {
  public:
    Action();

    std::shared_ptr<ActionData> Hit;
    std::shared_ptr<ActionData> Fire;
    std::vector<std::string> Effects;

    // Releases the effect list, then both halves; a second call finds nothing left.
    void Dispose();
};

}  // namespace Orvane::Tools::Model
