/*
 * Builds, activates, clones and destroys objects, each owning its components with the transform in
 * the first slot; hierarchies are walked through the transforms. Components are registered with
 * the engine only while their object has a scene: Attach does it for an object already in one,
 * EnterScene for a hierarchy that arrives later. Callbacks can destroy anything, so the passes
 * that run them first collect handles and test each before use. Destruction runs callbacks, leaves
 * the engine, detaches, then frees, in that order.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <deque>

#include "engine/core/engine.h"
#include "engine/core/internal/scene_object_cloner.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Every object of the hierarchy under `root`, the root first, parents before their children.
std::vector<SceneObject*> HierarchyOf(SceneObject& root) {
    std::vector<SceneObject*> objects{&root};
    // The list is also the queue of the walk: a root with children A and B, and C under A, gives
    // root, A, B, C. It is indexed because push_back can invalidate iterators.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Transform& transform = objects[i]->transform();
        for (int c = 0; c < transform.childCount(); ++c)
            objects.push_back(&transform.GetChild(c).sceneObject());
    }
    return objects;
}

// Handles rather than pointers, since a callback run on one component may destroy others in the
// list.
std::vector<Handle<Component>> ComponentsOf(const std::vector<SceneObject*>& objects) {
    std::vector<Handle<Component>> components;
    for (SceneObject* object : objects) {
        for (Component* component : object->components())
            components.emplace_back(component);
    }
    return components;
}

}  // namespace

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->sceneObject_ = this;
    transform->started_ = true;  // it has no frame callbacks and is not in the engine's frame loop
    transform_ = transform.get();
    // The transform must stay in the first slot: ReplaceTransform overwrites the front, and the
    // destructor relies on it going last.
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    MarkGone();
    // Components go in reverse order, the transform (and with it the children) last.
    while (!components_.empty())
        components_.pop_back();
}

// The active scene owns the new object; the caller gets a pointer it must not delete.
SceneObject* SceneObject::Create(std::string name) {
    return &Engine::current().activeScene().Adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    return Engine::current().FindObject(nameOrPath);
}

SceneObject* SceneObject::Clone(const SceneObject& original, Transform* parent) {
    ObjectRemap remap;
    std::unique_ptr<SceneObject> copy = SceneObjectCloner::CloneDetached(original, remap);
    SceneObject& placed = *copy;
    if (parent) {
        parent->AddChild(std::move(copy));
    } else {
        // Without a parent the copy becomes a root, so the original's position(), rotation() and
        // lossyScale() become its local values. They are set before Adopt, which refreshes the
        // components, so callbacks see the copy already placed.
        placed.transform_->localPosition_ = original.transform().position();
        placed.transform_->localRotation_ = original.transform().rotation();
        placed.transform_->localScale_ = original.transform().lossyScale();
        Engine::current().activeScene().Adopt(std::move(copy));
    }
    return &placed;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw ArgumentOutOfRangeError("layer");
    layer_ = layer;
}

// The object's own flag is not enough: one inactive ancestor makes everything below it inactive.
bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent_) {
        if (!t->sceneObject_->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The flag changes before the walk so that callbacks reached from it read the new value.
    activeSelf_ = active;
    RefreshHierarchy();
}

void SceneObject::KeepAcrossSceneLoads() {
    if (!scene_) throw InvalidOperationError("'" + name() + "' is not in a scene.");
    Scene& survivors = scene_->engine().survivorScene();
    // The whole hierarchy moves, not just this object: calling this on a child takes its root and
    // all siblings along.
    Transform& root = transform_->root();
    if (root.sceneObject_->scene_ == &survivors) return;
    std::unique_ptr<SceneObject> moved = root.Detach();
    SceneObject& object = *moved;
    // Added to the list directly because Adopt would go through EnterScene and register every
    // component with the engine a second time.
    survivors.roots_.push_back(std::move(moved));
    object.SetSceneOfHierarchy(&survivors);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    return Attach(TypeRegistry::Instance().Create<Component>(typeName));
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullError("component");
    return Attach(std::move(component));
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    if (destroying_) throw InvalidOperationError("'" + name() + "' is being destroyed.");
    if (component->sceneObject_)
        throw InvalidOperationError("The component is attached to an object already.");
    if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
        // Only a class derived from Transform may take the place of a plain one, and only once:
        // after that the current transform is no longer plain, and another replacement is refused.
        if (typeid(*replacement) == typeid(Transform) || typeid(*transform_) != typeid(Transform))
            throw InvalidOperationError("Every scene object has exactly one Transform.");
        return ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(component.release())));
    }
    component->sceneObject_ = this;
    Component* added = component.get();
    components_.push_back(std::move(component));
    // On an object without a scene the component is only stored; EnterScene registers and
    // refreshes it later.
    if (Engine* engine = owningEngine()) {
        engine->AddComponent(*added);
        added->Refresh();
    }
    return added;
}

Component* SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& old = *transform_;
    replacement->sceneObject_ = this;
    replacement->started_ = true;  // like the plain transform, it is not in the frame loop
    replacement->parent_ = old.parent_;
    // The children move over and are pointed at the replacement before the old transform is freed.
    // The parent's list needs no change, since children_ holds scene objects, not transforms.
    replacement->children_ = std::move(old.children_);
    for (const auto& child : replacement->children_)
        child->transform_->parent_ = replacement.get();
    replacement->localPosition_ = old.localPosition_;
    replacement->localRotation_ = old.localRotation_;
    replacement->localScale_ = old.localScale_;
    // Repointed before the next line frees the old transform; from there on the reference old
    // dangles.
    transform_ = replacement.get();
    components_.front() = std::move(replacement);  // the plain transform goes, and its handles with it
    // Called last, when the links, the local values and the component slot are all in place.
    transform_->OnParentChanged();
    return transform_;
}

void SceneObject::RemoveComponent(Component& component) {
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& c) { return c.get() == &component; });
    // Erasing destroys the component, so the caller's reference is dead afterwards. A component of
    // another object is not found, and nothing happens.
    if (found != components_.end()) components_.erase(found);
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& component : components_) {
        const Component& candidate = *component;
        // typeid of a reference to a polymorphic object gives its actual class. A component whose
        // class is not registered has no info and is passed over; among several matches the
        // earliest in the list wins.
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(candidate));
        if (info && info->IsA(wanted->type)) return component.get();
    }
    return nullptr;
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& component : components_)
        all.push_back(component.get());
    return all;
}

bool SceneObject::DeliverMessage(std::string_view name, const std::any& argument, bool requireReceiver) {
    // Receivers are fixed before the first call: a component added by a receiver does not get this
    // message, and one destroyed meanwhile is skipped. Children are not asked.
    std::vector<Handle<Component>> receivers;
    for (const auto& component : components_) {
        if (component->HasMethod(name)) receivers.emplace_back(component.get());
    }
    if (receivers.empty()) {
        if (requireReceiver) {
            throw InvalidOperationError("Message '" + std::string(name) + "' has no receiver on '" +
                                        this->name() + "'.");
        }
        return false;
    }
    for (const Handle<Component>& receiver : receivers) {
        if (Component* alive = receiver.get()) alive->CallMethod(name, argument);
    }
    return true;
}

Engine* SceneObject::owningEngine() const {
    return scene_ ? &scene_->engine() : nullptr;
}

void SceneObject::RefreshHierarchy() {
    // A detached hierarchy has nothing to refresh yet; EnterScene does it on arrival.
    if (!scene_) return;
    // Pooled objects (list cells, glyphs) are shown and hidden many times a second, so the walk reuses its
    // lists rather than allocating them each time. A callback may show or hide another object from inside
    // the walk, so every nesting depth has lists of its own; a deque keeps the outer ones in place.
    struct Walk {
        std::vector<SceneObject*> objects;
        std::vector<Handle<Component>> components;
    };
    static thread_local std::deque<Walk> walks;
    static thread_local std::size_t depth = 0;
    // depth is the index of the first unused entry: the outermost walk takes walks[0] and raises
    // depth to 1, so a SetActive from one of its callbacks takes walks[1].
    if (depth == walks.size()) walks.emplace_back();
    Walk& walk = walks[depth];
    struct Nesting {
        std::size_t& depth;
        Walk& walk;
        // Being a destructor, this also runs when a callback throws, so the entry is given back.
        // clear keeps the vectors' capacity for the next walk.
        ~Nesting() {
            walk.objects.clear();
            walk.components.clear();  // drops the handles, and with them their hold on the objects' lives
            --depth;
        }
    } nesting{++depth, walk};
    walk.objects.push_back(this);
    // The whole hierarchy is gathered before any Refresh, because callbacks may add, move or
    // destroy objects and the raw pointers are good only until then.
    for (std::size_t i = 0; i < walk.objects.size(); ++i) {
        SceneObject& object = *walk.objects[i];
        for (int c = 0; c < object.transform_->childCount(); ++c)
            walk.objects.push_back(&object.transform_->GetChild(c).sceneObject());
        for (const auto& component : object.components_)
            walk.components.emplace_back(component.get());
    }
    for (const Handle<Component>& component : walk.components) {
        if (Component* alive = component.get()) alive->Refresh();
    }
}

void SceneObject::SetSceneOfHierarchy(Scene* scene) {
    // Only the scene pointers change; no component is registered, removed or refreshed.
    for (SceneObject* object : HierarchyOf(*this))
        object->scene_ = scene;
}

void SceneObject::EnterScene(Scene& scene) {
    const std::vector<SceneObject*> objects = HierarchyOf(*this);
    for (SceneObject* object : objects) {
        object->scene_ = &scene;
        for (const auto& component : object->components_) {
            // The transform is left out because it takes no part in the frame loop.
            if (component.get() != object->transform_) scene.engine().AddComponent(*component);
        }
    }
    // Refresh waits until every object has its scene and every component is registered, so a
    // callback does not meet a neighbour that is only half entered.
    RefreshHierarchy();
}

void SceneObject::LeaveEngine() {
    for (SceneObject* object : HierarchyOf(*this)) {
        for (const auto& component : object->components_) {
            // The engine is reached through scene_, so this has to run while the scene pointer is
            // still set; a detached object is skipped.
            if (Engine* engine = object->owningEngine()) engine->RemoveComponent(*component);
        }
    }
}

void SceneObject::BeginDestroy() {
    const std::vector<SceneObject*> objects = HierarchyOf(*this);
    // Set on all objects before any callback runs: from here Attach refuses new components, and
    // DestroyImmediately on any of these objects returns at once.
    for (SceneObject* object : objects)
        object->destroying_ = true;
    // The whole hierarchy is disabled first, then destroyed, so no destroy callback meets a live neighbour.
    const std::vector<Handle<Component>> components = ComponentsOf(objects);
    std::vector<Handle<Component>> destroying;
    for (const Handle<Component>& component : components) {
        Component* alive = component.get();
        // A component whose destruction began elsewhere is left to whoever began it; the second
        // loop finishes only those begun here.
        if (!alive || alive->destroying_) continue;
        alive->BeginDestroy();
        destroying.push_back(component);
    }
    for (const Handle<Component>& component : destroying) {
        if (Component* alive = component.get()) alive->FinishDestroy();
    }
}

void SceneObject::DestroyImmediately() {
    if (destroying_) return;
    // A detached root belongs to a unique_ptr held elsewhere, and freeing it here would destroy it
    // twice. A child of a detached parent is allowed, because its parent can give it up.
    if (!scene_ && !transform_->parent_) {
        throw InvalidOperationError("'" + name() + "' is detached; whoever holds it releases it.");
    }
    // The handle shows after the callbacks whether this object still exists; without it the next
    // member access could touch freed memory.
    const Handle<Object> self(this);
    BeginDestroy();
    // A destroy callback may have destroyed an ancestor, and this object with it.
    if (!self) return;
    LeaveEngine();
    // Detach hands over ownership from the parent or the scene. The reset below then runs this
    // object's own destructor, so no member may be used after it.
    std::unique_ptr<SceneObject> owned = transform_->Detach();
    owned.reset();
}

}  // namespace engine
