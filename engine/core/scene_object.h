#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// An object of a scene: a name, a layer, its own active flag, and components, always beginning with its
// `Transform`, which places it in the hierarchy. It is active in the hierarchy when it and every ancestor
// are active; only then do its components run.
//
// A scene object lives in a scene of an engine, or, detached, inside a template, where its components are
// built and hold their fields but never run. Parents own their children; the scene owns its root objects.
class SceneObject final : public Object {
  public:
    static constexpr int kLayerCount = 32;

    // A new, detached object (templates build with these); `Create` makes one in the running scene.
    explicit SceneObject(std::string name = "New Object");
    ~SceneObject() override;

    // A new root object in the active scene of the running engine.
    static SceneObject* Create(std::string name = "New Object");
    // The first active object, in any scene of the running engine, with this name, or at this path of
    // names from a root ("Canvas/Panel/Button"). Null when there is none.
    static SceneObject* Find(std::string_view nameOrPath);

    // A deep copy: the object, its children and their components (each registered component type copies
    // its fields; references into the copied hierarchy follow the copy). Without a parent the copy is a root
    // of the active scene at the original's world placement; with one it is the parent's last child with
    // the original's local placement. The copy runs its callbacks like any new object.
    static SceneObject* Clone(const SceneObject& original, Transform* parent = nullptr);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Moves the object's whole hierarchy out of its scene into the engine's scene of survivors, so that
    // loading another scene does not destroy it.
    void KeepAcrossSceneLoads();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // A component of the class registered under `typeName`; unknown or not a component is an error.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first component of this class on the object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // The first component of this class on the object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;
    std::vector<Component*> components() const;
    // The components one by one, without making a list (per-frame code that must not allocate).
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_.at(static_cast<std::size_t>(index)).get(); }

    // Calls the method `name` on every component of the object that offers it, with the argument. Returns
    // whether any did; with `requireReceiver`, none is an error.
    bool DeliverMessage(std::string_view name, const std::any& argument = {}, bool requireReceiver = true);

  protected:
    Engine* owningEngine() const override;
    void CheckCanDestroy() const override {}
    void DestroyImmediately() override;

  private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class Engine;
    friend class SceneObjectCloner;

    Component* Attach(std::unique_ptr<Component> component);
    // Puts a transform of a derived class in the place of the plain one, with its placement and children.
    Component* ReplaceTransform(std::unique_ptr<Transform> replacement);
    void RemoveComponent(Component& component);
    // Refreshes the callbacks of every component in this hierarchy after a change of activity.
    void RefreshHierarchy();
    void SetSceneOfHierarchy(Scene* scene);
    // Brings a detached hierarchy, already placed in `scene`'s tree, to life: its components join the engine
    // and run their callbacks.
    void EnterScene(Scene& scene);
    // Takes this hierarchy's components out of the engine's frame loop, before the hierarchy is freed.
    void LeaveEngine();
    // Marks this hierarchy as being destroyed and runs its disable and destroy callbacks.
    void BeginDestroy();

    template <class T>
    void FindInChildren(T*& found, bool includeInactive) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    static_assert(!std::is_same_v<T, Transform>, "every scene object has exactly one Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component));
    return added;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (T* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void SceneObject::FindInChildren(T*& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    found = GetComponent<T>();
    for (int i = 0; !found && i < transform_->childCount(); ++i) {
        transform_->GetChild(i).sceneObject().FindInChildren(found, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->sceneObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    FindInChildren(found, includeInactive);
    return found;
}

}  // namespace engine
