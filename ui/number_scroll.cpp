/*
 * Shows an unsigned number on a row of images, each acting as a wheel whose texture rectangle
 * slides vertically to a digit. Setting a value clamps it, splits it into digits and gives every
 * wheel its target; the frame step then eases the wheels until all report done. Without a duration
 * they snap instead. The images, the wheels and the digit buffer are matched by index and must
 * keep equal lengths.
 */
#include "ui/number_scroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

namespace {

constexpr float kHalfPi = 1.5707964f;

}  // namespace

// Digit d sits at -(d + 2) / 11: 0 at -2/11, or about -0.18, and 9 at -1.
const float NumberScroll::Number::YList[10] = {-0.18181819f, -0.27272728f, -0.36363637f, -0.45454544f,
                                               -0.54545456f, -0.6363636f,  -0.72727275f, -0.8181818f,
                                               -0.90909088f, -1.0f};

// Both easings take the elapsed time, the start, the change and the duration, and end at b + c
// when t equals d. The duration must not be zero.
float NumberScroll::Liner(float t, float b, float c, float d) {
    return t * c / d + b;
}

// Starts fast and slows toward the end: at half the time it has covered about 71 percent of the
// change.
float NumberScroll::easeOutSine(float t, float b, float c, float d) {
    return std::sin(t / d * kHalfPi) * c + b;
}

// ---- one wheel ----

float NumberScroll::Number::PositionOf(int digit) {
    // Anything outside 0 to 9, such as the -1 used for an unused place, shows the empty position.
    return digit >= 0 && digit <= 9 ? YList[digit] : Empty;
}

NumberScroll::Number::Number(engine::Handle<engine::RawImage> image) : raw(std::move(image)) {}

void NumberScroll::Number::Show(float position) {
    nowY = position;
    uvRect.y = position;
    if (raw) raw->setUVRect(uvRect);
}

void NumberScroll::Number::SetNumber(int target, float useTime) {
    // A wheel already at this digit, or rolling toward it, is left alone and keeps its own timing.
    if (target == number) return;
    if (useTime <= 0.0f) {
        SyncNumber(target);
        return;
    }
    isComplete = false;
    timeTotal = useTime;
    timeUse = 0.0f;
    // Starting from the position on show lets a wheel redirected in mid-roll carry on without a
    // jump.
    fromY = nowY;
    number = target;
    y = PositionOf(target);
    deltaY = y - nowY;
}

void NumberScroll::Number::SyncNumber() {
    isComplete = true;
    fromY = y = PositionOf(number);
    Show(y);
}

void NumberScroll::Number::SyncNumber(int target) {
    number = target;
    timeTotal = 0.0f;
    timeUse = 0.0f;
    SyncNumber();
}

bool NumberScroll::Number::OnUpdate(float timeDelta) {
    if (isComplete) return true;
    // Capping the time at the total keeps a long frame from running past the target.
    timeUse = std::min(timeTotal, timeUse + timeDelta);
    isComplete = timeUse >= timeTotal;
    float value;
    if (isComplete) {
        // The last step takes the table's value rather than the eased one, so no rounding error
        // remains.
        value = PositionOf(number);
        fromY = y = value;
    } else {
        value = easeFunc(timeUse, fromY, deltaY, timeTotal);
    }
    Show(value);
    // The step that lands on the target still counts as rolling; the counter reports done a frame later.
    return false;
}

// ---- the counter ----

std::uint32_t NumberScroll::MaxFor(std::size_t images) {
    std::uint64_t max = 0;
    std::uint64_t power = 1;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // Three images give 9 + 90 + 900 = 999. Ten would give 9999999999, which is capped at the
    // largest 32-bit value; stopping there also keeps the 64-bit sums from overflowing.
    for (std::size_t i = 0; i < images && max < kLargest; ++i) {
        max += 9 * power;
        power *= 10;
    }
    return static_cast<std::uint32_t>(std::min(max, kLargest));
}

void NumberScroll::OnCreate() {
    BuildWheels();
}

void NumberScroll::BuildWheels() {
    _max = 0;
    _numList.clear();
    tempInt.clear();
    if (numImages.empty()) return;
    _max = MaxFor(numImages.size());
    tempInt.assign(numImages.size(), 0);
    _numList.reserve(numImages.size());
    for (const auto& image : numImages) {
        _numList.emplace_back(image);
        // Wheels begin empty until the first number is set or synchronised.
        _numList.back().SyncNumber(-1);
    }
}

void NumberScroll::OnStart() {
    SyncNumber();
}

// A roll cut short by disabling jumps to its final digits.
void NumberScroll::OnDisabled() {
    SyncNumber();
}

void NumberScroll::OnFrame() {
    if (_iscomplete) return;
    const float dt = useUnscale ? engine::Time::unscaledFrameTime() : engine::Time::frameTime();
    bool all = true;
    // The wheel is updated before `all` is tested; the other way round, the first unfinished wheel
    // would stop the later ones from moving.
    for (Number& wheel : _numList)
        all = wheel.OnUpdate(dt) && all;
    _iscomplete = all;
}

// Index 0 holds the lowest digit. With five images and empty places hidden, 305 becomes 5, 0, 3,
// -1, -1 when Left is set and -1, -1, 5, 0, 3 when not. The buffer must not be empty, which the
// callers ensure by checking the wheels.
void NumberScroll::UpdateTempInt() {
    const int fill = showEmptyZero_ ? 0 : -1;
    const std::size_t positions = tempInt.size();
    std::size_t written = 0;
    std::uint32_t rest = _number;
    // The body runs once even for zero, so 0 shows as one digit rather than as nothing.
    do {
        tempInt[written++] = static_cast<int>(rest % 10);
        rest /= 10;
    } while (rest != 0 && written < positions);
    std::fill(tempInt.begin() + static_cast<std::ptrdiff_t>(written), tempInt.end(), fill);
    if (!Left && written < positions) {
        // Packed at the top: the most significant digit on the last image, the ones below it.
        const std::size_t shift = positions - written;
        // Moves from the highest index down, because the ranges can overlap and an upward pass
        // would overwrite digits not yet moved.
        for (std::size_t i = written; i-- > 0;)
            tempInt[i + shift] = tempInt[i];
        std::fill(tempInt.begin(), tempInt.begin() + static_cast<std::ptrdiff_t>(shift), fill);
    }
}

void NumberScroll::SetNumber(std::uint32_t value, float time) {
    if (_numList.empty()) return;
    _number = std::min(_max, value);
    if (time <= 0.0f) {
        SyncNumber();
        return;
    }
    _iscomplete = false;
    UpdateTempInt();
    for (std::size_t i = 0; i < _numList.size(); ++i)
        _numList[i].SetNumber(tempInt[i], time);
}

void NumberScroll::SyncNumber() {
    if (_numList.empty()) return;
    _iscomplete = true;
    UpdateTempInt();
    for (std::size_t i = 0; i < _numList.size(); ++i)
        _numList[i].SyncNumber(tempInt[i]);
}

void NumberScroll::ExpandArray(std::uint32_t target) {
    if (_max == 0 || numImages.empty() || !numImages.front() || _max >= target) return;
    engine::SceneObject& first = numImages.front()->sceneObject();
    engine::Transform* parent = first.transform().parent();
    // Each added image brings one more digit: from two images, a maximum of 99, a target of 1200
    // adds two and reaches 9999.
    while (_max < target && _max < std::numeric_limits<std::uint32_t>::max()) {
        engine::SceneObject* clone = engine::SceneObject::Clone(first, parent);
        clone->transform().SetAsFirstSibling();
        // Has to run before the clone joins numImages, whose last entry is still taken as the
        // current top digit.
        PlaceBeyondTopDigit(*clone);
        numImages.emplace_back(clone->GetComponent<engine::RawImage>());
        _numList.emplace_back(numImages.back());
        tempInt.push_back(0);
        _max = MaxFor(numImages.size());
    }
    // Every place is filled anew for the longer row, which also ends any roll in progress.
    SyncNumber();
}

void NumberScroll::PlaceBeyondTopDigit(engine::SceneObject& clone) const {
    // With no layout to place it, the new digit goes one digit step beyond the current top one.
    const std::size_t n = numImages.size();
    // A step can only be measured between two existing images; otherwise the clone stays where it
    // is.
    if (n < 2 || !numImages[n - 1] || !numImages[n - 2]) return;
    const engine::UIRect& top = numImages[n - 1]->rectTransform();
    const engine::UIRect& below = numImages[n - 2]->rectTransform();
    // With the top digit at x = -60 and the one below at -40, the new one goes to -80.
    engine::RectOf(clone).setAnchoredPosition(top.anchoredPosition() +
                                              (top.anchoredPosition() - below.anchoredPosition()));
}

}  // namespace orvane
