#pragma once

// A team's banner: a pole with a cloth of a few bones hanging from its top. A swing bone on the first bone
// makes the cloth trail behind whenever the pole turns, so swaying the pole a little each step keeps the
// cloth moving. Only for the eye: nothing here feeds the battle.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace sample {

class TeamFlag {
  public:
    static constexpr int kBones = 5;

    // `facing`: the turn, in degrees about the vertical, that points the cloth where it should fly.
    TeamFlag(const std::string& name, engine::Vector3 foot, float facing, engine::Color color);
    // Turns the pole to where step `step` of its sway puts it, and the cloth back to its pose at rest for
    // the chain to trail from. Call it once a frame, before the late update.
    void Sway(int step);

    engine::Transform* pole() const { return pole_.get(); }
    // The cloth's bones, from the pole out.
    engine::Transform* bone(int index) const { return bones_[index].get(); }

  private:
    float facing_ = 0.0f;
    engine::Handle<engine::Transform> pole_;
    engine::Handle<engine::Transform> bones_[kBones];
};

}  // namespace sample
