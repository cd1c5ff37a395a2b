#pragma once

#include <array>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;

// The placement of a UI object: a rectangle laid out inside its parent's rectangle.
//
// The anchors are two points in the parent's rectangle, as fractions of its size (0..1 on each axis). When
// they meet, the rectangle keeps its own size (`sizeDelta`); when they are apart, its edges keep their
// distances to them and the rectangle stretches with the parent. The pivot, again as fractions of the
// rectangle's own size, is the point the rectangle is placed, rotated and scaled about. The anchored
// position is the pivot's offset from the anchor reference point (the anchors interpolated by the pivot).
//
// Layout lives in the local position: the anchored position is read from it, so code that moves the
// transform directly moves the rectangle. When a rectangle changes size, its child rectangles keep their
// anchored positions and follow it.
class UIRect : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 sizeDelta);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    // The lower-left and upper-right corners relative to the anchors: moving one keeps the other in place.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    void setOffsetMin(Vector2 offset);
    Vector2 offsetMax() const {
        return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }
    void setOffsetMax(Vector2 offset);

    // The rectangle in local space (the pivot is the origin).
    Rect rect() const;
    // Sets the size along one axis, whatever the anchors (the size delta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle, or an empty one at the origin for a rectangle without a rectangle parent.
    Rect parentRect() const;

  protected:
    void OnParentChanged() override;

  private:
    Vector2 AnchorReference(const Rect& parent) const;
    Rect RectInside(const Rect& parent) const;
    // Applies a change of this rectangle's own layout, keeping the anchored position, and lets the children
    // follow.
    template <class Change>
    void ChangeLayout(Change change);
    // The parent's rectangle changed from `oldParent`: keep the anchored position and pass the change on.
    void FollowParent(const Rect& oldParent);
    void PlaceChildren(const Rect& oldRect);

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    Vector2 sizeDelta_ = {100.0f, 100.0f};
    Rect laidOut_;  // the rectangle as the children last followed it
};

// The rectangle of a UI object, made in the place of its plain transform when it has none yet.
UIRect& RectOf(SceneObject& object);

}  // namespace engine
