#pragma once

#include <cstdint>

namespace Orvane::Tools::Model {

// The kinds the asset records name. Stored by number in authored files, so the values are fixed.

// What a skill's timed event does.
enum class ActionEventType : std::int32_t {
    ANIMATION = 0,
    EFFECT = 1,
    AUDIO = 2,
    CAMERA_SHACK = 3,
    MOTION = 4,
    FIREBALL = 5,
    SCALE = 6,
    HIDE = 7,
    SLOWDOWN = 8,
    BLACK = 9,
    EVENT_AUDIO = 10,
    FRESNELGLOW = 11,
    SUMMON = 12,
    CAMERA_FOLLOW = 13,
    SEQUENCE = 14,
    VIDEO = 15,
};

// Which half of a skill an event belongs to.
enum class EventPart : std::int32_t { FIRE = 0, HIT = 1 };

// How an effect travels from source to target.
enum class EffectTrack : std::int32_t { None = 0, Curve = 1, Line = 2 };

enum class RoateAxisType : std::int32_t { Axis_Y = 0, Axis_X = 1, Axis_Z = 2 };

// When a hit lands: after a time, or when the travelling effect arrives.
enum class HitAction : std::int32_t { Time = 0, TrackFinsh = 1 };

enum class AssetPathType : std::int32_t { None = 0, Role = 1, Common = 2 };

enum class MaterialType : std::int32_t { Material = 0, TrailMaterial = 1 };

enum class EffectType : std::int32_t { Normal = 0, End_Ui = 1, End_H = 2, End_Ui_H = 3 };

// A unit's side, which picks its tint.
enum class Camp : std::int32_t { fire = 0, water = 1, soil = 2, wind = 3, light = 4, dark = 5 };

enum class RoleType : std::int32_t { HERO = 0, SOLDIDER = 1 };

// Whether a shader field is filled with a texture or a string.
enum class TexType : std::int32_t { tex = 0, str = 1 };

enum class ObjectType : std::int32_t { Role = 0, Build = 1 };

enum class AssetType : std::int32_t { role = 0, build = 1 };

// What a cutscene track drives.
enum class BindingType : std::int32_t {
    SceneObject = 0,
    Animator = 1,
    CameraBrain = 2,
    Action = 3,
    Activation = 4,
    Audio = 5,
};

}  // namespace Orvane::Tools::Model
