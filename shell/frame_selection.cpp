/*
 * Brings three ways of choosing frames down to one object with two modes: a step, or a set of
 * frame numbers. Every sets only the step; Spread and Parse fill only the set and leave the step
 * at 0, by which Contains and After tell the modes apart.
 */
#include "shell/frame_selection.h"

#include <charconv>

#include "engine/base/errors.h"

namespace orvane::shell {

FrameSelection FrameSelection::Every(int every) {
    if (every < 1)
        throw engine::ArgumentError("--every must be at least 1, not " + std::to_string(every), "every");
    FrameSelection selection;
    selection.every_ = every;
    return selection;
}

FrameSelection FrameSelection::Spread(int shots, int frames) {
    if (shots < 1)
        throw engine::ArgumentError("--shots must be at least 1, not " + std::to_string(shots), "shots");
    // With no more shots than frames, the results are distinct and start at 1 or later: 3 shots of
    // 10 frames give 3, 6 and 10.
    if (shots > frames)
        throw engine::ArgumentError("--shots " + std::to_string(shots) +
                                        " asks for more frames than the run has (" + std::to_string(frames) +
                                        ")",
                                    "shots");
    FrameSelection selection;
    // Frame i * frames / shots for i = 1..shots: even gaps, ending on the run's last frame. 64-bit so that
    // no product of two ints can overflow.
    for (long long i = 1; i <= shots; ++i)
        selection.frames_.insert(static_cast<int>(i * frames / shots));
    return selection;
}

FrameSelection FrameSelection::Parse(const std::string& list, int frames) {
    FrameSelection selection;
    std::size_t start = 0;
    // The `<=` lets an empty list or a trailing comma yield an empty item, which is then refused.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = list.substr(start, comma - start);
        int frame = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), frame);
        // The number must fill the whole item, so "30x" and " 30" both fail.
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            throw engine::ArgumentError(
                "--frames-at takes frame numbers separated by commas; '" + item + "' is not a frame number",
                "frames-at");
        if (frame < 1 || frame > frames)
            throw engine::ArgumentError(
                "--frames-at " + item + " is outside the run's frames 1.." + std::to_string(frames),
                "frames-at");
        selection.frames_.insert(frame);
        start = comma + 1;
    }
    return selection;
}

std::set<int> FrameSelection::After(int ran) const {
    // A step lists no particular frames, so an early end misses none.
    if (every_ > 0) return {};
    return {frames_.upper_bound(ran), frames_.end()};
}

}  // namespace orvane::shell
