/*
 * Moves scene objects between the lists that own them and converts placements between local and
 * world space. Re-parenting takes the owning pointer out of one list and appends it to another,
 * and sibling order is simply the order within the list. Just the local values are stored, so
 * world values are worked out on each call by walking up the parents. `SetParent` moves an object
 * that already has an owning list, while `AddChild` takes in a detached root.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Under a parent scale of 0 no local scale can restore the world scale, so 0 replaces the infinity
// or NaN of the division.
float DivideOrZero(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    SceneObject& self = sceneObject();
    if (self.destroying_ || (parent && parent->sceneObject().destroying_)) {
        throw InvalidOperationError("An object being destroyed cannot be re-parented.");
    }
    if (parent && parent->IsChildOf(*this)) {
        throw ArgumentError("A transform cannot become a child of itself or of its own descendant.",
                            "parent");
    }
    // With a null parent the object stays in its current scene and becomes one of its roots.
    Scene* targetScene = parent ? parent->sceneObject().scene_ : self.scene_;
    if ((targetScene == nullptr) != (self.scene_ == nullptr)) {
        throw InvalidOperationError(
            "An object of a scene and an object inside a template cannot be parented to each other.");
    }
    // A detached root has no list to be taken from, and a template's child would have no roots
    // list to go to.
    if (!ownerList() || (!parent && !targetScene)) {
        throw InvalidOperationError("A detached root object is placed by whoever holds it.");
    }
    // Read before the detach, because these values depend on the old chain of parents.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> moved = Detach();
    if (parent) {
        parent->children_.push_back(std::move(moved));
        parent_ = parent;
    } else {
        targetScene->roots_.push_back(std::move(moved));
    }
    if (targetScene != self.scene_) self.SetSceneOfHierarchy(targetScene);

    // The setters convert through `parent_`, so the new link must already stand. A world scale of
    // 6 under a parent scale of 2 becomes a local scale of 3.
    if (keepWorldPlacement) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ =
            Vector3(DivideOrZero(worldScale.x, parentScale.x), DivideOrZero(worldScale.y, parentScale.y),
                    DivideOrZero(worldScale.z, parentScale.z));
    }
    OnParentChanged();
    // Activity depends on the ancestors, so it is refreshed after the new links are in place.
    self.RefreshHierarchy();
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeError("index");
    return children_[static_cast<std::size_t>(index)]->transform();
}

// Takes the first child that matches at each level and does not go back: with two children named
// "Panel", a "Button" under the second is not found. For "Panel/Button" the slash is at 5, so 6
// characters are dropped and "Button" remains.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (current) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        }
        if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

// A detached root has no siblings and reports 0.
int Transform::siblingIndex() const {
    const auto* list = ownerList();
    if (!list) return 0;
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&](const auto& object) { return object.get() == &sceneObject(); });
    return static_cast<int>(found - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = ownerList();
    if (!list) return;
    const int last = static_cast<int>(list->size()) - 1;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, last);
    auto first = list->begin();
    // Rotating shifts the objects in between by one and keeps their order. With A B C D, moving
    // index 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else if (from > to) {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Transform::SetAsLastSibling() {
    if (const auto* list = ownerList()) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion rotation) {
    // The inverse goes on the left because `rotation` multiplies the parent's rotation on the
    // left, so the two cancel out.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

void Transform::CheckCanDestroy() const {
    throw InvalidOperationError("A Transform goes with its scene object; destroy the object instead.");
}

// The parent is checked first because children carry a scene pointer too, though the roots list
// does not hold them. Null means a detached root.
std::vector<std::unique_ptr<SceneObject>>* Transform::ownerList() const {
    if (parent_) return &parent_->children_;
    Scene* scene = sceneObject().scene_;
    return scene ? &scene->roots_ : nullptr;
}

std::unique_ptr<SceneObject> Transform::Detach() {
    auto* list = ownerList();
    if (!list) return nullptr;
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&](const auto& object) { return object.get() == &sceneObject(); });
    std::unique_ptr<SceneObject> owned = std::move(*found);
    list->erase(found);
    // Cleared after the lookup, since `ownerList` depends on it. The scene pointer is left for the
    // caller to update.
    parent_ = nullptr;
    return owned;
}

void Transform::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) throw ArgumentNullError("child");
    if (child->scene_ || child->transform_->parent_) {
        throw InvalidOperationError("'" + child->name() + "' is not a detached root object.");
    }
    if (IsChildOf(*child->transform_)) {
        throw ArgumentError("A transform cannot become a child of its own descendant.", "child");
    }
    if (sceneObject().destroying_)
        throw InvalidOperationError("An object being destroyed cannot take children.");
    // The move below empties `child`, so the object is reached through this reference afterwards.
    SceneObject& object = *child;
    child->transform_->parent_ = this;
    children_.push_back(std::move(child));
    // The local placement is kept as it is. The parent link and layout come first, so the
    // components start with their final parent.
    object.transform_->OnParentChanged();
    if (Scene* scene = sceneObject().scene_) object.EnterScene(*scene);
}

}  // namespace engine
