#pragma once

// A curve of float values over time through keyframes joined by cubic Hermite segments (easing curves,
// authored animation of a value).
//
// Each key has a time, a value and the slopes (value per unit of time) with which the curve enters and
// leaves it. An infinite slope on either side of a segment makes it a step: the segment holds its first
// key's value. Before the first key and after the last, the wrap modes decide: Clamp holds the end value,
// Loop repeats the keyed span, PingPong repeats it back and forth.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time. Of keys with equal times the first stays.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends between the two points.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The curve's value at time; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // The key at index (std::out_of_range beyond the keys).
    const Keyframe& operator[](int index) const;

    // Inserts the key in time order and returns its index, or -1 when a key already has that time.
    int AddKey(Keyframe key);
    // Replaces the key at index and returns where it lands in time order; when another key already has the
    // new time, nothing changes and the result is -1.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

  private:
    std::size_t CheckedIndex(int index) const;
    // time brought into the keyed span by the wrap mode that applies on its side.
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
