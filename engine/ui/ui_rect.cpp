/*
 * Computes rectangles from anchors, pivot and size delta, and keeps child rectangles in place as
 * these change. Sizes are not stored as such: rect() works them out from the parent's rectangle,
 * recursively up the chain. Layout setters go through ChangeLayout, which restores the anchored
 * position and hands the previous rectangle to PlaceChildren; that calls FollowParent on each
 * child rectangle, and so on down the tree until a rectangle comes out unchanged.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

const UIRect* AsRect(const Transform* transform) {
    return dynamic_cast<const UIRect*>(transform);
}

}  // namespace

Rect UIRect::parentRect() const {
    const UIRect* parent = AsRect(this->parent());
    return parent ? parent->rect() : Rect();
}

Vector2 UIRect::AnchorReference(const Rect& parent) const {
    // With a parent 200 wide starting at x = -100, anchors 0.25 and 0.75 and pivot 0, the
    // reference is -100 + 200 * 0.25 = -50.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

Rect UIRect::RectInside(const Rect& parent) const {
    // A parent 200 wide, anchors 0 and 1 and a size delta of -20 give a width of 180; with pivot
    // 0.5 it runs from -90 to 90.
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

Rect UIRect::rect() const {
    return RectInside(parentRect());
}

Vector2 UIRect::anchoredPosition() const {
    const Vector3 local = localPosition();
    return Vector2(local.x, local.y) - AnchorReference(parentRect());
}

void UIRect::setAnchoredPosition(Vector2 position) {
    const Vector2 placed = AnchorReference(parentRect()) + position;
    setLocalPosition(Vector3(placed.x, placed.y, localPosition().z));
}

template <class Change>
void UIRect::ChangeLayout(Change change) {
    // Both must be read before the change, as they depend on the anchors, pivot and size delta it
    // alters.
    const Vector2 anchored = anchoredPosition();
    const Rect before = rect();
    change();
    setAnchoredPosition(anchored);
    PlaceChildren(before);
}

void UIRect::PlaceChildren(const Rect& oldRect) {
    const Rect now = rect();
    laidOut_ = now;
    // Compares position as well as size, so a new pivot alone still moves the children.
    if (now == oldRect) return;
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<UIRect*>(&GetChild(i))) child->FollowParent(oldRect);
    }
}

void UIRect::FollowParent(const Rect& oldParent) {
    const Vector3 local = localPosition();
    // Uses the old parent rectangle, which the local position still reflects; anchoredPosition()
    // would measure from the new one. If a centred parent widens from 200 to 300, a child anchored
    // at 1 with local x 90 has offset -10 and moves to 140.
    const Vector2 anchored = Vector2(local.x, local.y) - AnchorReference(oldParent);
    setAnchoredPosition(anchored);
    PlaceChildren(RectInside(oldParent));
}

void UIRect::OnParentChanged() {
    // The former parent's rectangle is not at hand here, so the remembered one serves as the state
    // before.
    PlaceChildren(laidOut_);
}

void UIRect::setAnchorMin(Vector2 anchor) {
    ChangeLayout([&] { anchorMin_ = anchor; });
}

void UIRect::setAnchorMax(Vector2 anchor) {
    ChangeLayout([&] { anchorMax_ = anchor; });
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change in one step, so the children follow once.
    ChangeLayout([&] { anchorMin_ = min, anchorMax_ = max; });
}

void UIRect::setPivot(Vector2 pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

void UIRect::setSizeDelta(Vector2 sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

void UIRect::setOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - offsetMin();
    // The pivot takes the share of the shift that leaves the upper corner still. At width 100,
    // pivot 0.5, moving the minimum from -50 to -30 shifts the pivot by 10 and leaves size 80:
    // edges -30 and 50.
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, Vector2::one() - pivot_);
    setSizeDelta(sizeDelta_ - shift);
    setAnchoredPosition(anchored);
}

void UIRect::setOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - offsetMax();
    const Vector2 anchored = anchoredPosition() + Vector2::Scale(shift, pivot_);
    setSizeDelta(sizeDelta_ + shift);
    setAnchoredPosition(anchored);
}

void UIRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // For size 50 in a parent 200 wide with anchors 0 and 1, the delta is 50 - 200 = -150.
    delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(delta);
}

std::array<Vector3, 4> UIRect::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> UIRect::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

UIRect& RectOf(SceneObject& object) {
    if (auto* rect = dynamic_cast<UIRect*>(&object.transform())) return *rect;
    return *object.AddComponent<UIRect>();
}

namespace {

// Registered through the setters, so a write by property also makes the children follow.
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance()
        .Register<UIRect, Transform>("UIRect")
        .Property("anchorMin", &UIRect::anchorMin, &UIRect::setAnchorMin)
        .Property("anchorMax", &UIRect::anchorMax, &UIRect::setAnchorMax)
        .Property("pivot", &UIRect::pivot, &UIRect::setPivot)
        .Property("sizeDelta", &UIRect::sizeDelta, &UIRect::setSizeDelta)
        .Property("anchoredPosition", &UIRect::anchoredPosition, &UIRect::setAnchoredPosition);
    return true;
}();

}  // namespace

}  // namespace engine
