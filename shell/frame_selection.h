#pragma once

#include <set>
#include <string>

namespace orvane::shell {

// The frames of a run whose screen is written, counted from 1. Each parser raises engine::ArgumentError with
// a message naming the bad value.
class FrameSelection {
  public:
    // Every `every`-th frame of the run.
    static FrameSelection Every(int every);
    // `shots` frames spread evenly over a run of `frames`, the last one among them.
    static FrameSelection Spread(int shots, int frames);
    // A comma-separated list of frame numbers ("1,30,60"), each within the run.
    static FrameSelection Parse(const std::string& list, int frames);

    bool Contains(int frame) const { return every_ > 0 ? frame % every_ == 0 : frames_.contains(frame); }
    // The chosen frames past `ran`, the last frame that ran: those a run that stopped early never reached.
    std::set<int> After(int ran) const;

  private:
    int every_ = 0;  // 0: the frames listed
    std::set<int> frames_;
};

}  // namespace orvane::shell
