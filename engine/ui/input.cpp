/*
 * Turns time-stamped finger events into per-frame touches, a mouse position and a scroll delta.
 * Direct calls and scripts both end in Queue, which keeps the events in time order; Advance takes
 * the due ones from the front and has Apply fold them into the touches. Readers see the state left
 * by the last Advance. A lifted touch stays readable until the next Advance, which removes it
 * first.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/core/engine.h"

namespace engine {

Input::Input(Engine&) {}

Input& Input::Of(Engine& engine) {
    return engine.Extension<Input>();
}
Input& Input::Current() {
    return Of(Engine::current());
}

void Input::Queue(const TouchEvent& event) {
    // Stable in time: events of one time keep the order they were queued in.
    const auto at = std::upper_bound(queue_.begin(), queue_.end(), event.time,
                                     [](double time, const TouchEvent& e) { return time < e.time; });
    queue_.insert(at, event);
}

// The result points into touches_, so it holds only until a touch is added or removed.
Touch* Input::Find(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw IndexOutOfRangeError("There is no touch " + std::to_string(index) + ".");
    return touches_[static_cast<std::size_t>(index)];
}

void Input::Apply(const TouchEvent& event) {
    Touch* touch = Find(event.fingerId);
    if (event.phase == TouchPhase::Began) {
        if (touch) return;  // a finger that is down already cannot go down again
        touches_.push_back({event.fingerId, TouchPhase::Began, event.position, Vector2::zero()});
        return;
    }
    if (!touch) return;  // moving or lifting a finger that is not down
    // A finger that went down in this frame keeps its Began phase so that the press is not missed.
    if (event.phase == TouchPhase::Moved && touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) touch->phase = event.phase;
    // Adds up, since several moves can fall in one frame: from x = 10, moves to 14 and then 20
    // give 4 + 6 = 10.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
}

void Input::Advance(double now) {
    // Must come before the reset below, which would turn a lifted touch into a stationary one that
    // stays down.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
    std::size_t due = 0;
    // The small margin lets an event through when rounding leaves `now` just short of its time.
    while (due < queue_.size() && queue_[due].time <= now + 1e-9) {
        // A finger lifted in the frame it went down stays down for this frame; it lifts in the next.
        const TouchEvent& event = queue_[due];
        const Touch* touch = Find(event.fingerId);
        // Stops the whole queue instead of skipping one event, so later events, other fingers'
        // included, keep their order. By the next frame the reset above has made the touch
        // Stationary and the lift passes.
        if (event.phase == TouchPhase::Ended && touch && touch->phase == TouchPhase::Began) break;
        Apply(event);
        ++due;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    // Scroll adds to the pending value between frames; handing it over and clearing it shows a
    // turn to one frame only.
    scroll_ = pendingScroll_;
    pendingScroll_ = Vector2::zero();
    // With no touch left, the mouse stays where it last was.
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

void Input::QueueScript(std::string_view script) {
    std::vector<TouchEvent> events;
    std::istringstream lines{std::string(script)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        TouchEvent event;
        std::string phase;
        std::string rest;
        // Reading one field more has to fail, so a sixth word on the line is an error too.
        if (!(fields >> event.time >> phase >> event.fingerId >> event.position.x >> event.position.y) ||
            (fields >> rest) || !std::isfinite(event.time) || event.time < 0 ||
            !std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
            throw FormatError("Touch script line " + std::to_string(number) +
                              ": expected \"<seconds> <down|move|up> <finger> <x> <y>\".");
        }
        if (phase == "down")
            event.phase = TouchPhase::Began;
        else if (phase == "move")
            event.phase = TouchPhase::Moved;
        else if (phase == "up")
            event.phase = TouchPhase::Ended;
        else
            throw FormatError("Touch script line " + std::to_string(number) + ": unknown action '" + phase +
                              "'.");
        events.push_back(event);
    }
    // Waits until the whole script has parsed, as a throw above must leave the queue untouched.
    for (const TouchEvent& event : events)
        Queue(event);
}

void Input::QueueScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileNotFoundError("Cannot read the touch script '" + path + "'.");
    std::ostringstream text;
    text << in.rdbuf();
    QueueScript(text.str());
}

}  // namespace engine
