#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "scene/motion_state.h"

namespace Orvane::Tools::Model {

// An effect to attach: which, where (under a bone, offset, turned by Euler degrees, scaled).
struct EffectConfig {
    std::int32_t Value = 0;
    bool GpuInstance = false;
    std::string EffectAssetPath;
    engine::Handle<engine::Transform> BindBone;
    engine::Vector3 Position = engine::Vector3::zero();
    engine::Vector3 Rotation = engine::Vector3::zero();
    engine::Vector3 Scale = engine::Vector3::one();
};

// A unit that stands on a building, with the motion it plays.
struct RoleConfig {
    std::int32_t Value = 0;
    std::string RoleAssetPath;
    MotionState motionState = MotionState::ready;
    engine::Handle<engine::Transform> BindBone;
    engine::Vector3 Position = engine::Vector3::zero();
    engine::Vector3 Rotation = engine::Vector3::zero();
    engine::Vector3 Scale = engine::Vector3::one();
};

// A named bone of a character.
struct BoneConfig {
    std::string name;
    engine::Handle<engine::Transform> transform;
};

// Where a character's animation clips are and which.
struct ClipConfig {
    std::string Folder;
    std::vector<std::string> Clips;

    void Dispose();
};

}  // namespace Orvane::Tools::Model
