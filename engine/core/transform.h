#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// The placement of a scene object: its parent, its ordered children, and its position, rotation and scale,
// local (relative to the parent) and in the world. Every scene object has exactly one, created with it; a
// layout transform of a derived class (the UI's rectangles) may take its place once, keeping its placement.
class Transform : public Component {
  public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Makes this a child of `parent` (the last one), or a root of its scene for null. Keeping the world
    // placement adjusts the local position, rotation and scale so that the object stays where it is.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Takes a detached object (and its hierarchy) as the last child; in a scene, its components start.
    void AddChild(std::unique_ptr<SceneObject> child);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    // The first child with this name, or the descendant at this path of names ("Panel/Button"). Null when
    // there is none.
    Transform* Find(std::string_view nameOrPath) const;

    // The position among the parent's children (or among the scene's roots).
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    // The world scale, ignoring any skew that rotated, unevenly scaled parents add.
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

  protected:
    void CheckCanDestroy() const override;
    // After the parent changed: a derived transform whose placement follows its parent lays itself out again.
    virtual void OnParentChanged() {}

  private:
    friend class SceneObject;
    friend class SceneObjectCloner;

    // The list that owns this transform's object: the parent's children, or the scene's roots.
    std::vector<std::unique_ptr<SceneObject>>* ownerList() const;
    std::unique_ptr<SceneObject> Detach();

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
