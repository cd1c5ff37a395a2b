#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The engine's time. In fixed-step mode every frame lasts exactly 1/rate seconds of unscaled time, so a run
// is the same on every machine; in real mode a frame lasts the wall-clock time since the previous one (at
// most a third of a second, so that a stall does not throw the game far ahead).
class FrameClock {
  public:
    static constexpr double kMaximumRealFrameTime = 1.0 / 3.0;

    explicit FrameClock(std::optional<int> fixedFrameRate);

    // Starts the next frame: advances the frame count and the times.
    void BeginFrame();
    // In real mode with a target frame rate, sleeps until the next frame is due.
    void PaceToTarget() const;

    bool fixedStep() const { return fixedFrameRate_.has_value(); }
    int frameCount() const { return frameCount_; }
    float frameTime() const { return static_cast<float>(frameTime_); }
    float unscaledFrameTime() const { return static_cast<float>(unscaledFrameTime_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realTimeSinceStartup() const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }

  private:
    using Clock = std::chrono::steady_clock;

    std::optional<int> fixedFrameRate_;
    Clock::time_point startup_ = Clock::now();
    Clock::time_point frameStart_ = startup_;
    int frameCount_ = 0;
    double frameTime_ = 0;
    double unscaledFrameTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
};

}  // namespace engine
