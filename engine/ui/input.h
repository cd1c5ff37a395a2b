#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Engine;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

// One change of a finger, queued for the frame at or after `time` (seconds of unscaled time).
struct TouchEvent {
    double time = 0.0;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;  // Began, Moved or Ended
    Vector2 position;
};

// The pointer input of an engine, read once per frame: touches by finger with their phases, and a mouse
// whose position follows the primary (first) touch while any finger is down. Its events come from a queue
// that tests fill directly and the shell fills from a script of timed touches. Screen positions are pixels
// from the lower-left corner.
class Input {
  public:
    explicit Input(Engine& engine);

    static Input& Of(Engine& engine);
    static Input& Current();

    // Queues an event for the first frame whose unscaled time reaches `event.time`.
    void Queue(const TouchEvent& event);
    void BeginTouch(int fingerId, Vector2 position, double time = 0.0) {
        Queue({time, fingerId, TouchPhase::Began, position});
    }
    void MoveTouch(int fingerId, Vector2 position, double time = 0.0) {
        Queue({time, fingerId, TouchPhase::Moved, position});
    }
    void EndTouch(int fingerId, Vector2 position, double time = 0.0) {
        Queue({time, fingerId, TouchPhase::Ended, position});
    }
    // A scroll wheel turn, seen by the next frame.
    void Scroll(Vector2 delta) { pendingScroll_ += delta; }
    // Reads a touch script: one event per line, "<seconds> <down|move|up> <finger> <x> <y>"; blank lines and
    // lines starting with '#' are skipped. A bad line is an error naming its number; nothing is queued then.
    void QueueScript(std::string_view script);
    void QueueScriptFile(const std::string& path);
    bool hasPendingEvents() const { return !queue_.empty(); }

    // Applies the queued events that are due: called once per frame by the event system, before it reads.
    void Advance(double now);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool mousePressed() const { return !touches_.empty() && touches_.front().phase != TouchPhase::Ended; }
    Vector2 mouseScrollDelta() const { return scroll_; }

  private:
    Touch* Find(int fingerId);
    void Apply(const TouchEvent& event);

    std::vector<TouchEvent> queue_;  // in time order
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 scroll_;
    Vector2 pendingScroll_;
};

}  // namespace engine
