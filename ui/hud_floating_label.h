#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "scene/ani_curve_config.h"

namespace orvane {

// The motion of one floating label, read from a curve set: the clip named after the label's kind (or
// "hurt", or the first clip) moves the label by its "x" and "y" curves along the label's own right and up
// from where it started, and sizes it by its "scale" curve, over the time of the clip's last key. A curve
// the clip does not have leaves that part still. The label reports finished once its time is up.
class HudFloatingLabel : public engine::Component {
  public:
    // Starts the motion from `origin` (world). The config must outlive the motion.
    void Play(const AniCurveConfig* config, std::string_view kind, engine::Vector3 origin);
    bool isFinished() const { return finished_; }
    // Seconds the motion lasts: its clip's last key, or one second without one.
    float duration() const { return duration_; }
    // Moves the label to where it is `elapsed` seconds into its motion.
    void Sample(float elapsed);

  protected:
    void OnFrame() override;

  private:
    static const AniClipInfo* FindClip(const AniCurveConfig& config, std::string_view kind);
    static const engine::AnimationCurve* FindCurve(const AniClipInfo& clip, std::string_view name);

    const engine::AnimationCurve* x_ = nullptr;
    const engine::AnimationCurve* y_ = nullptr;
    const engine::AnimationCurve* scale_ = nullptr;
    engine::Vector3 origin_;
    float elapsed_ = 0.0f;
    float duration_ = 1.0f;
    bool finished_ = true;
};

}  // namespace orvane
