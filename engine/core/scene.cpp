#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Destroy callbacks may create objects in a scene that is being emptied; after this many rounds the rest
// goes without callbacks, so that a component that always creates another cannot stop the teardown.
constexpr int kTeardownRounds = 8;

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    for (const auto& root : roots_)
        root->LeaveEngine();
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_)
        roots.push_back(root.get());
    return roots;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    if (!object) throw ArgumentNullError("object");
    if (object->scene() || object->transform().parent()) {
        throw InvalidOperationError("'" + object->name() + "' is not a detached root object.");
    }
    SceneObject& adopted = *object;
    roots_.push_back(std::move(object));
    adopted.EnterScene(*this);
    return adopted;
}

void Scene::DestroyAll() {
    for (int round = 0; round < kTeardownRounds && !roots_.empty(); ++round) {
        std::vector<Handle<SceneObject>> roots;
        for (const auto& root : roots_)
            roots.emplace_back(root.get());
        for (const Handle<SceneObject>& root : roots) {
            if (SceneObject* alive = root.get()) Object::DestroyNow(alive);
        }
    }
    for (const auto& root : roots_)
        root->LeaveEngine();
    roots_.clear();
}

}  // namespace engine
