/*
 * Advances scaled and unscaled time once per frame, from either a fixed rate or the steady clock.
 * BeginFrame stamps the frame's start and PaceToTarget measures its sleep from that stamp, so
 * pacing belongs after BeginFrame in the same frame.
 */
#include "engine/core/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/base/errors.h"

namespace engine {

FrameClock::FrameClock(std::optional<int> fixedFrameRate) : fixedFrameRate_(fixedFrameRate) {
    if (fixedFrameRate_ && *fixedFrameRate_ <= 0) throw ArgumentOutOfRangeError("fixedFrameRate");
}

void FrameClock::BeginFrame() {
    ++frameCount_;
    const Clock::time_point now = Clock::now();
    if (fixedFrameRate_) {
        unscaledFrameTime_ = 1.0 / *fixedFrameRate_;
        // Counted, not summed, so that frame n starts at exactly n/rate seconds.
        unscaledTime_ = static_cast<double>(frameCount_) / *fixedFrameRate_;
    } else {
        const double elapsed = std::chrono::duration<double>(now - frameStart_).count();
        // A stall of 2 s advances time by only 1/3 s; the rest is dropped, because frameStart_
        // still moves up to now.
        unscaledFrameTime_ = std::min(elapsed, kMaximumRealFrameTime);
        unscaledTime_ += unscaledFrameTime_;
    }
    frameStart_ = now;
    frameTime_ = unscaledFrameTime_ * timeScale_;
    time_ += frameTime_;
}

void FrameClock::PaceToTarget() const {
    if (fixedFrameRate_ || targetFrameRate_ <= 0) return;
    const auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / targetFrameRate_));
    std::this_thread::sleep_until(due);
}

double FrameClock::realTimeSinceStartup() const {
    return std::chrono::duration<double>(Clock::now() - startup_).count();
}

void FrameClock::setTimeScale(float scale) {
    // Zero is accepted and freezes time_ while unscaledTime_ runs on; negative, NaN and infinite
    // scales throw before timeScale_ changes.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) throw ArgumentOutOfRangeError("timeScale");
    timeScale_ = scale;
}

}  // namespace engine
