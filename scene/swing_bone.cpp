/*
 * Swings a whole chain from its topmost bone: that bone's late-frame call runs UpdateBone, which
 * turns its own transform and then calls itself on the bones directly below. Each bone remembers
 * its last rotation and its last position relative to Root, and the change in that position drives
 * the swing. Start-up must come first, since it sets the transform and the child list used here.
 */
#include "scene/swing_bone.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Orvane::Tools {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

bool SwingBone::ShowHigh = true;

void SwingBone::OnStart() {
    Transform& self = transform();
    baseTransform = engine::Handle<Transform>(&self);
    if (!Root) Root = engine::Handle<Transform>(&self.root());
    m_Bones.clear();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::SceneObject& child = self.GetChild(i).sceneObject();
        SwingBone* bone = child.GetComponent<SwingBone>();
        // A bone that already has the component keeps its own settings here, until an update with
        // affectChild on replaces them.
        if (!bone) {
            bone = child.AddComponent<SwingBone>();
            bone->drag = drag;
            bone->angelDrag = angelDrag;
            bone->Root = Root;
        }
        // Followers must ignore their own late-frame call, or they would be updated twice in a
        // frame.
        bone->IsRoot = false;
        m_Bones.emplace_back(bone);
    }
}

void SwingBone::OnLateFrame() {
    if (!IsRoot) return;
    if (!ShowHigh && IsHighDetailLayer(sceneObject().layer())) return;
    UpdateBone();
}

void SwingBone::OnDestroyed() {
    m_Bones.clear();
    m_Bones.shrink_to_fit();
}

void SwingBone::CopyFrom(const engine::Component& original, const engine::ObjectRemap& remap) {
    Component::CopyFrom(original, remap);
    // A copied chain keeps its shape: bones below a root stay followers in the copy.
    IsRoot = static_cast<const SwingBone&>(original).IsRoot;
}

void SwingBone::TakeSettingsFrom(const SwingBone& parent) {
    affectChild = parent.affectChild;
    drag = parent.drag;
    angelDrag = parent.angelDrag;
    Root = parent.Root;
}

void SwingBone::UpdateBone() {
    Transform* bone = baseTransform.get();
    if (!bone) return;
    const float dt = engine::Time::frameTime();

    // Quaternion and vector equality are the engine's approximate ones: a four-component dot product above
    // 0.999999 (so q and -q differ), and a squared distance below 1e-10.
    if (!(m_LastRot == Quaternion::identity())) {
        bone->setRotation(Quaternion::Lerp(m_LastRot, bone->rotation(), angelDrag * dt));
    }
    const Transform* root = Root.get();
    const Vector3 rootPos = root ? root->position() : Vector3::zero();
    const Vector3 rel = bone->position() - rootPos;
    if (!(m_LastRot == bone->rotation())) {
        // With no earlier position, or no movement relative to Root, there is nothing to trail
        // behind.
        if (m_LastPos == Vector3::zero() || m_LastPos == rel) {
            m_LastRot = bone->rotation();
        } else {
            Trail(*bone, rel, rootPos, dt);
        }
    }
    m_LastPos = rel;

    // The parent goes first because turning it also moves the bones below, which then read their
    // new positions.
    for (const engine::Handle<SwingBone>& handle : m_Bones) {
        SwingBone* child = handle.get();
        if (!child) continue;
        if (affectChild) child->TakeSettingsFrom(*this);
        child->UpdateBone();
    }
}

void SwingBone::Trail(Transform& bone, Vector3 rel, Vector3 rootPos, float dt) {
    // Without a parent the bone turns about the reference point itself.
    const Transform* parent = bone.parent();
    const Vector3 pr = parent ? parent->position() - rootPos : Vector3::zero();
    const Quaternion back = Quaternion::FromToRotation(rel - pr, m_LastPos - pr);
    const Quaternion animated = bone.rotation();
    const Quaternion target = back * animated;
    // The fully turned-back rotation is recorded, not the eased one set below, which at a drag of
    // 7 and a 0.02 s frame lies 0.14 of the way to the animated pose.
    m_LastRot = target;
    bone.setRotation(Quaternion::Lerp(target, animated, drag * dt));
}

}  // namespace Orvane::Tools
