#pragma once

#include "engine/base/multicast_callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/rect.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class UIRect;

// A view that lets its content be dragged or scrolled behind a viewport, horizontally and/or vertically.
// Movement past the content's ends is free (Unrestricted), springs back (Elastic, with a rubber-band pull
// while dragging) or is stopped (Clamped). Let go, the content keeps its velocity and slows down by
// `decelerationRate` per second while `inertia` is on. Every change of position tells the value-changed
// listeners the normalized position (0..1 on each axis; 0 is the left or the bottom end).
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    UIRect* content() const { return content_.get(); }
    void setContent(UIRect* content);
    // The visible area; the scroll view's own rectangle when none is set.
    UIRect& viewRect() const;
    void setViewport(UIRect* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float value) { elasticity_ = value > 0.0f ? value : 0.0f; }
    bool inertia() const { return inertia_; }
    void setInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate);
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float value) { scrollSensitivity_ = value; }

    // Units per second of the content's anchored position.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Listeners added, removed by their token, or all removed (onValueChanged().Clear()).
    MulticastCallback<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDragStart(PointerEventData& data) override;
    void OnDragMove(PointerEventData& data) override;
    void OnDragEnd(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  protected:
    void OnLateFrame() override;
    void OnEnabled() override;

  private:
    friend void RegisterScrollRectType();

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds& o) const { return min.Exactly(o.min) && max.Exactly(o.max); }
    };

    void UpdateBounds() const;
    // How far the content must move to sit inside the view again after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Handle<UIRect> content_;
    Handle<UIRect> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    mutable Bounds viewBounds_;
    mutable Bounds contentBounds_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrevData_ = false;
    MulticastCallback<Vector2> onValueChanged_;
};

}  // namespace engine
