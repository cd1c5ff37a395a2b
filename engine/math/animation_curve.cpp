/*
 * Stores a curve as keys sorted by strictly increasing time, and evaluates it. setKeys establishes
 * that order, AddKey and MoveKey keep it, and Evaluate relies on it for its binary search and for
 * dividing by a segment's duration. Evaluate first brings a time outside the keys into their span
 * through WrapTime, then finds the keys on either side and blends them with Hermite.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& key, float time) {
    return key.time < time;
}

// Hermite interpolation across one segment, t in 0..1 of its duration.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    float duration = to.time - from.time;
    // Leaving early also keeps infinity out of the sum below, where at t = 0 it would be
    // multiplied by zero and give NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    float t = (time - from.time) / duration;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // Slopes are per unit of time while t covers the whole segment, hence the factor `duration`.
    // From (0, 0) to (2, 10) with flat tangents, time 0.5 gives t = 0.25, h01 = 0.15625 and a
    // value of 1.5625.
    return h00 * from.value + h10 * duration * from.outTangent + h01 * to.value +
           h11 * duration * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The slope on both inner sides makes the cubic collapse to a line: (0, 0) to (2, 10) has
    // slope 5 and gives 2.5 at time 0.5. The outer tangents belong to no segment, so they stay 0.
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The omitted tangents default to 0, which makes the ends flat.
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: std::unique keeps the first of each run of equal times, which is
    // then the one given first.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

size_t AnimationCurve::CheckedIndex(int index) const {
    if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds of the curve's keys.");
    return static_cast<size_t>(index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    return keys_[CheckedIndex(index)];
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    size_t position = CheckedIndex(index);
    // The clash test comes before the erase so that a refusal leaves the curve untouched, and it
    // skips the key itself so that its value can change at the same time. AddKey then finds the
    // new index: moving key 0 of times 0, 1, 2 to 1.5 returns 1.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (i != position && keys_[i].time == key.time) return -1;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
}

float AnimationCurve::WrapTime(float time) const {
    float start = keys_.front().time;
    float end = keys_.back().time;
    WrapMode mode = time < start ? preWrapMode : postWrapMode;
    float span = end - start;
    // A single key has a span of zero, which cannot be repeated, so it is clamped in every mode.
    if (span <= 0.0f || mode == WrapMode::Clamp) return Mathf::Clamp(time, start, end);
    // With keys from 2 to 6, time 7 becomes 3 under Loop and 5 under PingPong.
    if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, span);
    return start + Mathf::PingPong(time - start, span);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails every comparison, so without this line it would pass the range test and end up at
    // the last key's value.
    if (std::isnan(time)) return keys_.front().value;
    if (time < keys_.front().time || time > keys_.back().time) time = WrapTime(time);
    // Finds the first key strictly later than `time`, so a time exactly on a key starts the
    // segment leaving it; after a step, the new value therefore applies from the key's own time.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    if (next == keys_.begin()) return keys_.front().value;
    // Reached at the last key's time, where no later key exists; a single key also ends here.
    if (next == keys_.end()) return keys_.back().value;
    return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
