#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/resources/resource_reader.h"

namespace engine {

class SceneObject;
class Transform;

// A scene-object template, authored as "<path>.template.json": a hierarchy of named objects with their
// placement, layer, active flag, children and components of registered types with their fields.
//   {
//     "name": "Panel", "layer": 5, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0, 1] or Euler degrees [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Speedometer", "enabled": true, "fields": { "limit": 120 } } ],
//     "children": [ { "name": "Button", ... } ]
//   }
// A field that refers to an object of the template holds its path from the template's root ("" for the
// root itself, "Button" or "Button/Label" below it); a field that refers to another resource holds its
// resource path. Every key is checked when the template is read, and so is every reference.
class Template final : public Object {
  public:
    explicit Template(std::unique_ptr<SceneObject> root);
    ~Template() override;

    // The template's objects: detached, built with their fields, never run.
    const SceneObject& root() const { return *root_; }

    // A running copy in the active scene (a root at the template's placement), or the last child of parent.
    SceneObject* Instantiate(Transform* parent = nullptr) const;

    static std::shared_ptr<Template> Read(const ResourceBytes& resource, const ResourceResolver& resolver);

  private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine
