/*
 * Gathers stage durations within a frame and folds them into run totals when the frame closes. A
 * StageTimer turns its name into an index, pushes that on open_, and on destruction adds the
 * elapsed time to frame_, which EndFrame then empties into stages_. Timers must close in reverse
 * order of opening, because the destructor pops whichever stage is last.
 */
#include "engine/core/frame_timings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

FrameTimings::FrameTimings(Engine&)
    : clock_([] {
          return std::chrono::duration<double, std::milli>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

FrameTimings& FrameTimings::Of(Engine& engine) {
    return engine.Extension<FrameTimings>();
}

// The name alone identifies a stage, so depth and parent keep their first values even if it later
// runs inside another stage.
int FrameTimings::StageId(std::string_view name) {
    for (std::size_t i = 0; i < stages_.size(); ++i)
        if (stages_[i].name == name) return static_cast<int>(i);
    Stage stage;
    stage.name = std::string(name);
    stage.depth = static_cast<int>(open_.size());
    stage.parent = open_.empty() ? -1 : open_.back();
    stages_.push_back(std::move(stage));
    frame_.push_back(-1.0);
    return static_cast<int>(stages_.size() - 1);
}

void FrameTimings::Add(int stage, double milliseconds) {
    double& sum = frame_.at(static_cast<std::size_t>(stage));
    // The -1 marker is lifted to 0 before adding: 2 ms and then 3 ms give 2 and then 5.
    sum = std::max(sum, 0.0) + milliseconds;
}

void FrameTimings::EndFrame() {
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        if (frame_[i] < 0.0) continue;
        Stage& stage = stages_[i];
        ++stage.frames;
        stage.totalMs += frame_[i];
        stage.maxMs = std::max(stage.maxMs, frame_[i]);
        frame_[i] = -1.0;
    }
}

std::string FrameTimings::Report() const {
    std::size_t width = 5;
    for (const Stage& stage : stages_)
        width = std::max(width, stage.name.size() + 2 * static_cast<std::size_t>(stage.depth));
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %8s %10s %10s\n", static_cast<int>(width), "stage", "frames",
                  "mean ms", "max ms");
    std::string report = line;
    AppendReportLines(-1, width, report);
    return report;
}

// Prints depth first. The recursion ends because a parent is already in stages_ when its child is
// added, so its index is always lower.
void FrameTimings::AppendReportLines(int parent, std::size_t width, std::string& report) const {
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        const Stage& stage = stages_[i];
        if (stage.parent != parent) continue;
        const std::string name = std::string(2 * static_cast<std::size_t>(stage.depth), ' ') + stage.name;
        char line[256];
        std::snprintf(line, sizeof line, "%-*s %8llu %10.3f %10.3f\n", static_cast<int>(width), name.c_str(),
                      static_cast<unsigned long long>(stage.frames), stage.meanMs(), stage.maxMs);
        report += line;
        AppendReportLines(static_cast<int>(i), width, report);
    }
}

StageTimer::StageTimer(FrameTimings& timings, std::string_view stage) {
    if (!timings.isEnabled()) return;
    timings_ = &timings;
    // Looked up before the push, so that a new stage does not become its own parent.
    stage_ = timings.StageId(stage);
    if (timings.settle_) timings.settle_();
    timings.open_.push_back(stage_);
    start_ = timings.clock_();
}

StageTimer::~StageTimer() {
    // Tests what the constructor saw, not the current flag, so switching timing on or off
    // mid-stage keeps pushes and pops paired.
    if (!timings_) return;
    // A device that fails to wait leaves the time a little short; a destructor must not throw for it.
    try {
        if (timings_->settle_) timings_->settle_();
    } catch (...) {
    }
    timings_->Add(stage_, timings_->clock_() - start_);
    timings_->open_.pop_back();
}

}  // namespace engine
