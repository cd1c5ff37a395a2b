#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// How long each stage of a frame took, per frame, over a run: the frame loop, the render pipeline and the UI
// time their stages with a `StageTimer` while timing is switched on (it is off by default and then costs a
// flag test). A stage that runs several times in a frame (an effect on two cameras) adds up within it.
class FrameTimings {
  public:
    struct Stage {
        std::string name;
        int depth = 0;    // how many stages were open when it first ran: a stage's time includes deeper ones
        int parent = -1;  // the innermost stage open when it first ran (an index into stages()), -1 for none
        std::uint64_t frames = 0;  // frames in which it ran
        double totalMs = 0.0;
        double maxMs = 0.0;
        double meanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0.0; }
    };
    using Clock = std::function<double()>;  // milliseconds, steady

    explicit FrameTimings(Engine& engine);
    static FrameTimings& Of(Engine& engine);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Run at both edges of every timed stage: the render layer waits for the GPU there, so that a stage's
    // time holds the drawing it asked for rather than only the asking. Empty for nothing.
    void SetSettle(std::function<void()> settle) { settle_ = std::move(settle); }
    // Replaces the steady clock (for tests).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // The id of the stage named `name`, made on first use.
    int StageId(std::string_view name);
    // Adds `milliseconds` to the stage's time in the current frame.
    void Add(int stage, double milliseconds);
    // Closes the frame: each stage that ran in it counts one frame of its summed time.
    void EndFrame();

    // In the order first timed: a stage before the stages it holds.
    const std::vector<Stage>& stages() const { return stages_; }
    // A table of the stages, indented by nesting, with mean and max milliseconds per frame: each stage right
    // after the one that holds it, so that a stage first timed late still sits under its own.
    std::string Report() const;

  private:
    friend class StageTimer;

    void AppendReportLines(int parent, std::size_t width, std::string& report) const;

    bool enabled_ = false;
    std::vector<int> open_;  // the stages being timed, outermost first
    std::function<void()> settle_;
    Clock clock_;
    std::vector<Stage> stages_;
    std::vector<double> frame_;  // beside stages_: this frame's time, or -1 when it has not run
};

// Times one stage from construction to destruction when timing is on.
class StageTimer {
  public:
    StageTimer(FrameTimings& timings, std::string_view stage);
    ~StageTimer();
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

  private:
    FrameTimings* timings_ = nullptr;  // null when timing is off
    int stage_ = -1;
    double start_ = 0.0;
};

}  // namespace engine
