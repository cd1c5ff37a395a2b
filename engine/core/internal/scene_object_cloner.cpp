/*
 * Deep-copies a scene object, its components and its descendants into a new tree that the caller
 * owns. CopyHierarchy first builds the objects, recording every original with its copy in the
 * remap and listing the component pairs whose fields are still to be copied. CloneDetached then
 * runs CopyFields over that list, and the caller keeps the filled remap.
 */
#include "engine/core/internal/scene_object_cloner.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

std::unique_ptr<SceneObject> SceneObjectCloner::CloneDetached(const SceneObject& original,
                                                              ObjectRemap& remap) {
    ComponentPairs components;
    std::unique_ptr<SceneObject> copy = CopyHierarchy(original, remap, components);
    // Fields are copied once the whole hierarchy exists, so that references inside it can follow the copy.
    for (const auto& [from, to] : components)
        CopyFields(*from, *to, remap);
    return copy;
}

std::unique_ptr<SceneObject> SceneObjectCloner::CopyHierarchy(const SceneObject& original, ObjectRemap& remap,
                                                              ComponentPairs& components) {
    auto copy = std::make_unique<SceneObject>(original.name());
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform();
    // A plain Transform is covered by the three local values below. A derived one has to be
    // created through the registry, and is paired so that its own fields are copied too.
    if (typeid(from) != typeid(Transform)) {
        const TypeInfo& info = TypeRegistry::Instance().Get(typeid(from));
        copy->ReplaceTransform(std::unique_ptr<Transform>(
            static_cast<Transform*>(TypeRegistry::Instance().Create<Component>(info).release())));
        components.emplace_back(&from, copy->transform_);
    }
    // Taken after the possible replacement, so that the remap and the children refer to the
    // transform the copy ends up with.
    Transform& to = copy->transform();
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    remap[&original] = copy.get();
    remap[&from] = &to;

    for (const auto& component : original.components_) {
        // The transform was dealt with above; copying it here as well would add a second one.
        if (component.get() == original.transform_) continue;
        const Component& source = *component;
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(source));
        if (!info) {
            throw InvalidOperationError("A component of '" + original.name() +
                                        "' is of an unregistered type (" + typeid(source).name() +
                                        ") and cannot be copied.");
        }
        std::unique_ptr<Component> made = TypeRegistry::Instance().Create<Component>(*info);
        made->enabled_ = component->enabled_;
        made->sceneObject_ = copy.get();
        remap[component.get()] = made.get();
        components.emplace_back(component.get(), made.get());
        // Moving the unique_ptr leaves the component at its address, so the raw pointers just
        // recorded stay valid.
        copy->components_.push_back(std::move(made));
    }
    for (const auto& child : from.children_) {
        std::unique_ptr<SceneObject> childCopy = CopyHierarchy(*child, remap, components);
        childCopy->transform_->parent_ = &to;
        to.children_.push_back(std::move(childCopy));
    }
    return copy;
}

void SceneObjectCloner::CopyFields(const Component& original, Component& copy, const ObjectRemap& remap) {
    const TypeInfo& info = TypeRegistry::Instance().Get(typeid(original));
    Object& source = const_cast<Component&>(original);
    void* from = info.selfOfObject(&source);
    void* to = info.selfOfObject(&copy);
    for (const FieldInfo& field : info.fields)
        field.copy(from, to, remap);
    // Fields a registered base declares (a graphic's colour on an image) are copied through that base.
    for (const TypeInfo::Base& base : info.bases) {
        // A type listed among its own bases had its fields copied by the loop above.
        if (base.type == info.type) continue;
        const TypeInfo* baseInfo = TypeRegistry::Instance().Find(base.type);
        if (baseInfo == nullptr) continue;
        // A void pointer carries no type, so upcast converts both objects to the base before its
        // fields are reached.
        for (const FieldInfo& field : baseInfo->fields)
            field.copy(base.upcast(from), base.upcast(to), remap);
    }
    // Runs last, so that a class's own CopyFrom finds the registered fields already in place.
    copy.CopyFrom(original, remap);
}

}  // namespace engine
