#include "scene/ma_clip.h"

#include <cmath>

#include "engine/core/time.h"

namespace Orvane::Tools::Model {

namespace {
constexpr float kBakedFramesPerSecond = 30.0f;
}

MAClip::MAClip(const MAClip& other)
    : Motion(other.Motion),
      NextMotion(other.NextMotion),
      StartFrame(other.StartFrame),
      EndFrame(other.EndFrame),
      FrameCount(other.FrameCount),
      Loop(other.Loop),
      Speed(other.Speed),
      PlaySpeed(other.PlaySpeed) {}

void MAClip::Advance() {
    if (finsh_) return;
    deltaFrame += engine::Time::frameTime() * kBakedFramesPerSecond * PlaySpeed * Speed;
    // A speed that is not a number (or one so large it overflows) would leave no frame to show: such a
    // clip holds its first frame instead.
    if (!std::isfinite(deltaFrame)) deltaFrame = 0.0f;
    if (Loop) {
        AdvanceLooping();
    } else {
        AdvanceOnce();
    }
}

void MAClip::AdvanceLooping() {
    if (FrameCount <= 0) {  // nothing to step through: show the first frame
        deltaFrame = 0.0f;
        frame_ = StartFrame;
        return;
    }
    // Whole frames stay floats here, so that no elapsed time is too large to convert.
    const float whole = std::trunc(deltaFrame);
    const auto count = static_cast<float>(FrameCount);
    // Most ticks stay inside the clip and need no division.
    float wrapped = whole >= 0.0f && whole < count ? whole : std::fmod(whole, count);
    // Playing backwards wraps to the clip's end, so the frame shown stays inside the clip.
    if (wrapped < 0.0f) wrapped += count;
    deltaFrame = deltaFrame - whole + wrapped;
    frame_ = StartFrame + static_cast<std::int32_t>(wrapped);
}

void MAClip::AdvanceOnce() {
    const float whole = std::trunc(deltaFrame);
    // Run out at either end: a one-shot played backwards finishes once it passes its first frame.
    if (whole >= static_cast<float>(FrameCount) || whole < 0.0f) {
        finsh_ = true;
        return;
    }
    frame_ = StartFrame + static_cast<std::int32_t>(whole);
}

void MAClip::Play(bool reset, std::int32_t start) {
    if (reset) {
        deltaFrame = 0.0f;
        frame_ = StartFrame;
    }
    frame_ += start;
    finsh_ = false;
}

void MAClip::Stop() {
    finsh_ = true;
    deltaFrame = 0.0f;
    frame_ = StartFrame;
}

}  // namespace Orvane::Tools::Model
