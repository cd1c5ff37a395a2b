#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object_remap.h"

namespace engine {

class Component;
class SceneObject;

// Deep copies of scene objects, for Clone and for instances of templates.
class SceneObjectCloner {
  public:
    // A detached copy of `original` and its hierarchy; `remap` receives original → copy for every object
    // and component. Every component type must be registered: its factory makes the copy and its fields say
    // what to copy.
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original, ObjectRemap& remap);

  private:
    using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

    static std::unique_ptr<SceneObject> CopyHierarchy(const SceneObject& original, ObjectRemap& remap,
                                                      ComponentPairs& components);
    static void CopyFields(const Component& original, Component& copy, const ObjectRemap& remap);
};

}  // namespace engine
