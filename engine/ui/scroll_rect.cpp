/*
 * Moves a content rectangle behind a view from drags, the wheel, leftover velocity and direct
 * requests for a normalized position. Pointer handlers place the content at once, while
 * OnLateFrame springs it back, lets it glide, measures the drag's speed and tells listeners about
 * changes. The decisions rest on two cached boxes, both in the view's local space, so UpdateBounds
 * has to run before CalculateOffset whenever the content or the view may have moved.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// A critically damped spring toward `target`: arrives in about `smoothTime` seconds without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0; the spring then arrives almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. From 10 toward 0 at rest, with smoothTime 0.1 and
    // dt 0.02, x is 0.4, decay about 0.67 and the output about 9.38.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or passed the target from the side it started on; landing
    // exactly there with no velocity prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// The pull of a view dragged `overStretching` past its content's end: it gives less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero below. In a view of 100, an overstretch of 100 gives
    // about 35.5, and the result keeps the sign of the input and stays below the view's size.
    if (viewSize <= 0.0f) return 0.0f;
    const float pulled = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::setContent(UIRect* content) {
    content_ = content;
}

UIRect& ScrollRect::viewRect() const {
    if (UIRect* viewport = viewport_.get()) return *viewport;
    return RectOf(sceneObject());
}

// The rate is raised to the power of the frame time, so it must stay within 0..1: above 1 the
// glide would speed up. NaN falls back to the default.
void ScrollRect::setDecelerationRate(float rate) {
    decelerationRate_ = std::isnan(rate) ? 0.135f : Mathf::Clamp01(rate);
}

void ScrollRect::UpdateBounds() const {
    const UIRect& view = viewRect();
    const Rect viewRect = view.rect();
    viewBounds_ = {viewRect.min(), viewRect.max()};
    const UIRect* content = content_.get();
    if (!content) {
        // Equal boxes leave nothing to correct and nothing hidden.
        contentBounds_ = viewBounds_;
        return;
    }
    // The content's corners in the view's space.
    const Matrix4x4 toView = view.worldToLocalMatrix() * content->localToWorldMatrix();
    // Starting from infinities lets the first corner set both limits. Taking all the corners gives
    // rotated content an upright box around it.
    Vector2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
    for (const Vector3& corner : content->GetLocalCorners()) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        low = Vector2::Min(low, {p.x, p.y});
        high = Vector2::Max(high, {p.x, p.y});
    }
    // Content smaller than the view counts as view-sized, grown about its pivot, so it rests in place.
    const Vector2 pivot = content->pivot();
    // For a view from 0 to 100 and content from 40 to 100 with pivot 1, 40 is missing and all of
    // it goes below, giving 0 to 100. Without this, short content would be pulled toward the low
    // end.
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = viewBounds_.size()[axis] - (high[axis] - low[axis]);
        if (missing > 0.0f) {
            low[axis] -= missing * pivot[axis];
            high[axis] += missing * (1.0f - pivot[axis]);
        }
    }
    contentBounds_ = {low, high};
}

// With a view of 0..100 and content of 0..300, a delta of 20 leaves a gap at the low end and
// returns -20; a delta of -250 puts the high end at 50 and returns 50. UpdateBounds makes the
// content at least view-sized, so one correction per axis is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Vector2 low = contentBounds_.min + delta, high = contentBounds_.max + delta;
    const bool axes[] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (low[axis] > viewBounds_.min[axis])
            offset[axis] = viewBounds_.min[axis] - low[axis];
        else if (high[axis] < viewBounds_.max[axis])
            offset[axis] = viewBounds_.max[axis] - high[axis];
    }
    return offset;
}

// An axis that is switched off keeps its current value here, so callers may compute both. The
// bounds are refreshed after a move because OnLateFrame compares them afterwards.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    UIRect* content = content_.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!position.Exactly(current)) {
        content->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnEnabled() {
    // Makes the next OnLateFrame record a baseline without calling the listeners.
    hasPrevData_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnDragStart(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    const auto local =
        rect_utility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, data.pressEventCamera);
    if (!local) return;
    // The cursor is kept in the view's space, which stays put while the content moves under it. If
    // the point misses the plane, dragging_ is not set and later moves are ignored.
    pointerStartLocalCursor_ = *local;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDragMove(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    const auto local =
        rect_utility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, data.pressEventCamera);
    if (!local) return;
    UpdateBounds();
    // Worked out from the start of the drag rather than from the last move, so rounding and the
    // elastic pull do not build up.
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
    // Past the ends an elastic view gives less and less; a clamped one stops.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Goes back to the content's end first; the elastic branch then lets part of the overshoot
    // through. Dragged 100 past the end of a view of 100, the offset is -100 and the content rests
    // about 35.5 past it.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDragEnd(PointerEventData& data) {
    if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // A wheel turned over a view that scrolls one way only moves it that way.
    if (vertical_ && !horizontal_ && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal_ && !vertical_ && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 position = content_->anchoredPosition();
    // Wheel up (positive) shows what lies above, wheel right what lies to the right.
    position -= delta * scrollSensitivity_;
    // Elastic content may pass its end here; OnLateFrame brings it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateFrame() {
    UIRect* content = content_.get();
    if (!content) return;
    const float dt = Time::unscaledFrameTime();
    UpdateBounds();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    // A zero frame time would divide by zero in the drag measurement and moves nothing here. While
    // dragging, the pointer alone places the content.
    if (!dragging_ && dt > 0.0f && (offset.sqrMagnitude() > 0.0f || velocity_.sqrMagnitude() > 0.0f)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // A wheel step this frame softens the spring, 0.3 seconds instead of 0.1 at the
                // default elasticity, so it does not fight the wheel.
                const float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that took. Speeds under
                // 1 are cut to 0, since decay alone would hardly ever end.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            const Vector2 clamp = CalculateOffset(position - content->anchoredPosition());
            position += clamp;
            // Speed into a blocked end is dropped, or it would keep pushing there each frame.
            for (int axis = 0; axis < 2; ++axis) {
                if (clamp[axis] != 0.0f) velocity_[axis] = 0.0f;
            }
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        // Needs prevPosition_ from the last frame, so it comes before UpdatePrevData. Moving 10
        // units in 0.02 seconds measures 500, of which a fifth is blended in, and holding still
        // lets the speed fade before release.
        const Vector2 measured = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
    // Comparing the boxes as well reports a resized view or content whose position did not change.
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !content->anchoredPosition().Exactly(prevPosition_)) {
        if (hasPrevData_) onValueChanged_.Invoke(normalizedPosition());
        // Recorded after the listeners run, so a listener that calls setNormalizedPosition does
        // not cause another call next frame.
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size().x - viewBounds_.size().x;
    if (hidden <= 0.0f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 200 is hidden and the result is 0.25. It is
    // not clamped: content stretched past an end reads below 0 or above 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.0f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// Moves the axis even when scrolling on it is switched off, and does not limit the value to 0..1.
// For 0.25 with 200 hidden and a view starting at 0, the content's low edge goes to -50. Listeners
// hear of it in the next OnLateFrame.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    UIRect* content = content_.get();
    if (!content || std::isnan(value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float wantedMin = viewBounds_.min[axis] - value * hidden;
    // Moving the content moves its bounds by the same amount in the view's space (no rotation between).
    const float shift = wantedMin - contentBounds_.min[axis];
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 anchored = content->anchoredPosition();
    anchored[axis] += shift;
    content->setAnchoredPosition(anchored);
    // Stops a glide from carrying the content away from the place asked for.
    velocity_[axis] = 0.0f;
    UpdateBounds();
}

// Elasticity and deceleration rate go through their setters so their limits hold for registry
// values too; the rest bind to the fields directly.
void RegisterScrollRectType() {
    TypeRegistry::Instance()
        .Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::setElasticity)
        .Field("inertia", &ScrollRect::inertia_)
        .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::setDecelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterScrollRectType(), true);
}  // namespace

}  // namespace engine
