#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Orvane::Tools {

// Secondary motion for chains of bones (hair, tails, cloth strips, flags). Put one on the first bone of a
// chain: at start-up it puts a SwingBone on every bone below it, and late in each frame, after animation has
// posed the skeleton, it walks the chain from the top and lets each bone trail behind where it was the frame
// before. There is no spring: the lag comes from blending back toward the animated pose at a fixed rate.
class SwingBone : public engine::Component {
  public:
    // Whose position is taken away from the bones' before comparing frames, so that moving the whole
    // character does not swing the chain. The top of the hierarchy when left unset at start-up.
    engine::Handle<engine::Transform> Root;
    // Per second: how fast the trailing rotation catches up with the animated pose.
    float drag = 7.0f;
    // Per second: how fast the bone's rotation follows the rotation it had on the previous update.
    float angelDrag = 15.0f;
    // While true, the chain root gives its settings (and Root) to every bone below it on each update.
    bool affectChild = true;

    // A quality switch: when false, chains whose root sits on layer 8, 9 or 10 stand still. Main thread only.
    static bool ShowHigh;

    // Updates this bone, then each bone below it, depth first. Does nothing before start-up has run.
    void UpdateBone();

    bool isRoot() const { return IsRoot; }
    const std::vector<engine::Handle<SwingBone>>& bones() const { return m_Bones; }

  protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void CopyFrom(const engine::Component& original, const engine::ObjectRemap& remap) override;

  private:
    static bool IsHighDetailLayer(int layer) { return layer >= 8 && layer <= 10; }
    void TakeSettingsFrom(const SwingBone& parent);
    // Turns the bone back toward where it pointed on the previous update, and eases it from there toward
    // the animated pose.
    void Trail(engine::Transform& bone, engine::Vector3 rel, engine::Vector3 rootPos, float dt);

    bool IsRoot = true;
    engine::Handle<engine::Transform> baseTransform;
    engine::Vector3 m_LastPos = engine::Vector3::zero();
    // The identity stands for "nothing recorded yet".
    engine::Quaternion m_LastRot = engine::Quaternion::identity();
    std::vector<engine::Handle<SwingBone>> m_Bones;
};

}  // namespace Orvane::Tools
