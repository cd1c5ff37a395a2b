#pragma once

#include <string>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace orvane {

// The screens boot puts up come from templates packaged with the application.
class PackagedTemplate {
  public:
    // A running copy of the packaged template at path (a root, or the last child of parent);
    // engine::FileNotFoundError when it is not packaged.
    static engine::SceneObject* Instantiate(const std::string& path, engine::Transform* parent = nullptr);

  private:
    static void LinkScreenTypes(engine::SceneObject& object);
};

}  // namespace orvane
