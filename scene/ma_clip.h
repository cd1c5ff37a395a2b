#pragma once

#include <cstdint>

#include "scene/motion_state.h"

namespace Orvane::Tools::Model {

class MeshAnimator;

// One baked clip: a run of frames in a unit's baked animation texture, and its playback state. Playback
// steps whole frames at 30 per second (times the speed factors) from one accumulated float, so the
// fraction of a frame carries over from tick to tick and across a loop's wrap.
class MAClip {
  public:
    MotionState Motion = MotionState::max;  // what this clip plays; also its slot in the animator's table
    // Played when this clip, if not looping, finishes; `max` means the animator's default motion.
    MotionState NextMotion = MotionState::max;
    std::int32_t StartFrame = 0;  // absolute index of the first frame in the baked texture
    std::int32_t EndFrame = 0;    // last frame, for the author; playback goes by FrameCount
    std::int32_t FrameCount = 0;
    bool Loop = false;
    float Speed = 1.0f;  // the clip's own rate factor

    MAClip() = default;
    // Copies the authored clip and its rate factors, not where it is in its playback.
    MAClip(const MAClip& other);
    MAClip& operator=(const MAClip&) = delete;

    // The current absolute frame index.
    std::int32_t Frame() const { return frame_; }
    // True when a one-shot clip has run out, or the clip was stopped.
    bool Finsh() const { return finsh_; }
    float playSpeed() const { return PlaySpeed; }
    float elapsedFrames() const { return deltaFrame; }

    // One tick of playback over this frame's delta time.
    void Advance();
    // Restarts from the first frame when `reset`; then shows `start` frames further on until the next
    // Advance, which goes back to the accumulated position.
    void Play(bool reset, std::int32_t start);
    void Stop();
    // The rate factor the animator imposes; the animator overwrites it on each tick while the clip is
    // current.
    void SetSpeed(float speed) { PlaySpeed = speed; }

  private:
    friend class MeshAnimator;

    void AdvanceLooping();
    void AdvanceOnce();

    float PlaySpeed = 1.0f;
    std::int32_t frame_ = 0;
    bool finsh_ = false;
    float deltaFrame = 0.0f;  // frames since the clip's start, with their fraction
};

}  // namespace Orvane::Tools::Model
