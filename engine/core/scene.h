#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A scene of the running engine: a name and the root objects it owns (children belong to their parents).
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    std::vector<SceneObject*> rootObjects() const;

    // Puts a detached object (and its hierarchy) into the scene as its last root, and starts its components.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    // Destroys every object of the scene now, with their callbacks.
    void DestroyAll();

  private:
    friend class Transform;
    friend class SceneObject;

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
